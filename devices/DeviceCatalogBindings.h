/*
 * Gives typed access to the device catalog's XML tables, with one namespace for each table. Each
 * namespace pairs a row class with a collection class of those rows, and its load function passes
 * the collection to LoadDocument, which settles the root element that is accepted. The IXML names
 * are plain aliases of the classes, and the bound root is returned by value. Rows hold no links to
 * one another: tables can be joined only by equal numbers in shared ID attributes such as ModelID.
 * Because a bad integer raises only when it is read, a successful load does not prove the rows
 * complete.
 */
#pragma once
// Bindings of the nine device catalog tables (the files written from the built-in texts of
// schemas/DeviceCatalogTables.h). Each table is one root element whose children are rows; a row
// holds its data in attributes, integers as decimal text. Reading an integer attribute that is
// missing or not a number raises EXmlConversionError; a missing text attribute reads as "".
// Each load function takes a file name and returns the bound root; a missing or malformed file
// raises EXmlFileError, a file of another root EXmlInterfaceError.

#include "schemas/XmlNode.h"

namespace zel {

namespace IModels {
// The attribute macros receive a bare name, and that name is the only tie to the file. XML names
// are case-sensitive, so an accessor can be renamed only together with the attribute in the table.
class TXMLModelType : public TXMLNode {
    ZEL_XML_ELEMENT("Model")
    ZEL_XML_INTEGER(ModelID)
    ZEL_XML_INTEGER(PanelModelID)
    ZEL_XML_INTEGER(SlideSwitch)
    ZEL_XML_INTEGER(Brand)
    ZEL_XML_TEXT(Name)
    ZEL_XML_INTEGER(Detector)
    ZEL_XML_INTEGER(NumberAddresses)
    ZEL_XML_INTEGER(FamilyType)
    ZEL_XML_INTEGER(HardwareType)
    ZEL_XML_TEXT(ModelName)
};
using IXMLModel = TXMLModelType;
// The plural tag is the root and the singular one its row. With the two exchanged, the loader
// would refuse the table as a file of another root.
class TXMLModelsType : public TXMLNodeCollection<TXMLModelType> {
    ZEL_XML_ELEMENT("Models")
};
using IXMLModels = TXMLModelsType;
inline IXMLModels LoadModels(const QString& fileName) { return LoadDocument<TXMLModelsType>(fileName); }
} // namespace IModels

namespace IModelAddress {
// Shares its class name and its Model tag with the row class of IModels but has other attributes.
// Only the namespace keeps the two apart, so opening both namespaces in one scope makes the name
// ambiguous.
class TXMLModelType : public TXMLNode {
    ZEL_XML_ELEMENT("Model")
    ZEL_XML_INTEGER(ModelID)
    ZEL_XML_INTEGER(Address)
    ZEL_XML_INTEGER(DevTypeListID)
    ZEL_XML_INTEGER(DependentAddress)
    ZEL_XML_INTEGER(DefaultDeviceTypeID)
};
using IXMLModel = TXMLModelType;
// The root tag is singular here, and its rows are tagged Model, not ModelAddress.
class TXMLModelAddressType : public TXMLNodeCollection<TXMLModelType> {
    ZEL_XML_ELEMENT("ModelAddress")
};
using IXMLModelAddress = TXMLModelAddressType;
inline IXMLModelAddress LoadModelAddress(const QString& fileName)
{
    return LoadDocument<TXMLModelAddressType>(fileName);
}
} // namespace IModelAddress

namespace IModelProperties {
// A row belongs to a pair of panel model and device type. The device record is filled from catalog
// fields of the same names, such as Personality, ActiveType and ModTimer, looked up by such a
// pair.
class TXMLModelPropertyType : public TXMLNode {
    ZEL_XML_ELEMENT("ModelProperty")
    ZEL_XML_INTEGER(PanelModelID)
    ZEL_XML_INTEGER(DeviceTypeID)
    ZEL_XML_INTEGER(PropertyListID)
    ZEL_XML_INTEGER(OutputInput)
    ZEL_XML_INTEGER(Personality)
    ZEL_XML_INTEGER(ActiveType)
    ZEL_XML_INTEGER(Active2Type)
    ZEL_XML_INTEGER(Active3Type)
    ZEL_XML_INTEGER(TroubleType)
    ZEL_XML_INTEGER(ModTimer)
    ZEL_XML_INTEGER(AltActiveType)
    ZEL_XML_INTEGER(AltPersonality)
    ZEL_XML_INTEGER(AltActive3Type)
};
using IXMLModelProperty = TXMLModelPropertyType;
class TXMLModelPropertiesType : public TXMLNodeCollection<TXMLModelPropertyType> {
    ZEL_XML_ELEMENT("ModelProperties")
};
using IXMLModelProperties = TXMLModelPropertiesType;
inline IXMLModelProperties LoadModelProperties(const QString& fileName)
{
    return LoadDocument<TXMLModelPropertiesType>(fileName);
}
} // namespace IModelProperties

namespace IDevTypeLists {
// DevTypeListID is also an attribute of the IModelAddress rows, and DeviceTypeID of the
// IDeviceTypes rows.
class TXMLDevTypeListType : public TXMLNode {
    ZEL_XML_ELEMENT("DevTypeList")
    ZEL_XML_INTEGER(DevTypeListID)
    ZEL_XML_INTEGER(DeviceTypeID)
    ZEL_XML_INTEGER(Market)
    ZEL_XML_INTEGER(MatchKeyID)
    ZEL_XML_INTEGER(PanelModelID)
};
using IXMLDevTypeList = TXMLDevTypeListType;
class TXMLDevTypeListsType : public TXMLNodeCollection<TXMLDevTypeListType> {
    ZEL_XML_ELEMENT("DevTypeLists")
};
using IXMLDevTypeLists = TXMLDevTypeListsType;
inline IXMLDevTypeLists LoadDevTypeLists(const QString& fileName)
{
    return LoadDocument<TXMLDevTypeListsType>(fileName);
}
} // namespace IDevTypeLists

namespace IDeviceTypes {
// DeviceType is both the tag of the row and a text attribute inside it. A missing text attribute
// goes unnoticed as an empty text, while a missing DeviceTypeID raises on reading.
class TXMLDeviceType : public TXMLNode {
    ZEL_XML_ELEMENT("DeviceType")
    ZEL_XML_INTEGER(DeviceTypeID)
    ZEL_XML_TEXT(DeviceType)
    ZEL_XML_TEXT(UserDeviceType)
};
using IXMLDeviceType = TXMLDeviceType;
class TXMLDeviceTypesType : public TXMLNodeCollection<TXMLDeviceType> {
    ZEL_XML_ELEMENT("DeviceTypes")
};
using IXMLDeviceTypes = TXMLDeviceTypesType;
inline IXMLDeviceTypes LoadDeviceTypes(const QString& fileName) { return LoadDocument<TXMLDeviceTypesType>(fileName); }
} // namespace IDeviceTypes

namespace IPropertyLists {
// PropertyTypeID and PropertySetID occur together here and in the IPropertyValues rows, so the
// pair has to be numbered alike in both tables for a join.
class TXMLPropertyListType : public TXMLNode {
    ZEL_XML_ELEMENT("PropertyList")
    ZEL_XML_INTEGER(PropertyListID)
    ZEL_XML_INTEGER(PropertyTypeID)
    ZEL_XML_INTEGER(PropertySetID)
    ZEL_XML_INTEGER(DefaultIndex)
};
using IXMLPropertyList = TXMLPropertyListType;
class TXMLPropertyListsType : public TXMLNodeCollection<TXMLPropertyListType> {
    ZEL_XML_ELEMENT("PropertyLists")
};
using IXMLPropertyLists = TXMLPropertyListsType;
inline IXMLPropertyLists LoadPropertyLists(const QString& fileName)
{
    return LoadDocument<TXMLPropertyListsType>(fileName);
}
} // namespace IPropertyLists

namespace IPropertyTypes {
class TXMLPropertyType : public TXMLNode {
    ZEL_XML_ELEMENT("PropertyType")
    ZEL_XML_INTEGER(PropertyTypeID)
    ZEL_XML_TEXT(Name)
};
using IXMLPropertyType = TXMLPropertyType;
class TXMLPropertyTypesType : public TXMLNodeCollection<TXMLPropertyType> {
    ZEL_XML_ELEMENT("PropertyTypes")
};
using IXMLPropertyTypes = TXMLPropertyTypesType;
inline IXMLPropertyTypes LoadPropertyTypes(const QString& fileName)
{
    return LoadDocument<TXMLPropertyTypesType>(fileName);
}
} // namespace IPropertyTypes

namespace IPropertyValues {
// Value is an integer attribute: a row with a word such as "off" in it raises when Value is read.
// Wording belongs in Name.
class TXMLPropertyValueType : public TXMLNode {
    ZEL_XML_ELEMENT("PropertyValue")
    ZEL_XML_INTEGER(PropertyTypeID)
    ZEL_XML_INTEGER(PropertySetID)
    ZEL_XML_INTEGER(Index)
    ZEL_XML_TEXT(Name)
    ZEL_XML_INTEGER(Value)
};
using IXMLPropertyValue = TXMLPropertyValueType;
class TXMLPropertyValuesType : public TXMLNodeCollection<TXMLPropertyValueType> {
    ZEL_XML_ELEMENT("PropertyValues")
};
using IXMLPropertyValues = TXMLPropertyValuesType;
inline IXMLPropertyValues LoadPropertyValues(const QString& fileName)
{
    return LoadDocument<TXMLPropertyValuesType>(fileName);
}
} // namespace IPropertyValues

} // namespace zel
