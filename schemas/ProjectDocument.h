#pragma once
// The project file ("Project.XML" in each version folder, root Project): the project with its
// contact data and three running-number counters, its regions, their sites and the panel entries
// of each site (name, model, status). Each panel's own configuration is a file named after it.
//
// A region or site whose Name is empty is a level the user did not create: an unnamed region
// wraps exactly one site that stands directly under the project, an unnamed site wraps exactly
// one panel that stands directly under its region.
//
// The counters are integers (missing, empty or no number raises EXmlConversionError); every other
// attribute is text. The element classes live in a namespace of their own (the conventional and
// Vox panel documents have a TXMLPanelType too); the interfaces IXMLProject, IXMLRegion, IXMLSite
// and IXMLPanel are in zel.

#include "schemas/XmlNode.h"

namespace zel::projectdoc {

// Contact attributes shared by the project, a region and a site, after Name.
#define ZEL_XML_CONTACT_ATTRS_                                                                     \
    ZEL_XML_TEXT(ContactName)                                                                      \
    ZEL_XML_TEXT(Address1)                                                                         \
    ZEL_XML_TEXT(Address2)                                                                         \
    ZEL_XML_TEXT(City)                                                                             \
    ZEL_XML_TEXT(State)                                                                            \
    ZEL_XML_TEXT(PostalCode)                                                                       \
    ZEL_XML_TEXT(Country)                                                                          \
    ZEL_XML_TEXT(Phone)                                                                            \
    ZEL_XML_TEXT(FAX)                                                                              \
    ZEL_XML_TEXT(EMail)                                                                            \
    ZEL_XML_TEXT(Comment)

class TXMLPanelType : public TXMLNode {
    ZEL_XML_ELEMENT("Panel")
    ZEL_XML_TEXT(Name)
    ZEL_XML_TEXT(PanelType)
    ZEL_XML_TEXT(Status)
};

class TXMLSiteType : public TXMLNodeCollection<TXMLPanelType> {
    ZEL_XML_ELEMENT("Site")
    ZEL_XML_TEXT(Name)
    ZEL_XML_TEXT(StartDate)
    ZEL_XML_CONTACT_ATTRS_
};

class TXMLRegionType : public TXMLNodeCollection<TXMLSiteType> {
    ZEL_XML_ELEMENT("Region")
    ZEL_XML_TEXT(Name)
    ZEL_XML_TEXT(StartDate)
    ZEL_XML_CONTACT_ATTRS_
};

class TXMLProjectType : public TXMLNodeCollection<TXMLRegionType> {
    ZEL_XML_ELEMENT("Project")
    ZEL_XML_TEXT(Name)
    ZEL_XML_TEXT(Version)
    ZEL_XML_TEXT(StartDate)
    ZEL_XML_CONTACT_ATTRS_
    ZEL_XML_TEXT(Changes)
    ZEL_XML_INTEGER(RegionCounter)
    ZEL_XML_INTEGER(SiteCounter)
    ZEL_XML_INTEGER(PanelCounter)
};

#undef ZEL_XML_CONTACT_ATTRS_

} // namespace zel::projectdoc

namespace zel {

using IXMLProject = projectdoc::TXMLProjectType;
using IXMLRegion = projectdoc::TXMLRegionType;
using IXMLSite = projectdoc::TXMLSiteType;
using IXMLPanel = projectdoc::TXMLPanelType;

// Loads a project file. EXmlFileError when it cannot be read or parsed, EXmlInterfaceError when
// its root is not Project.
inline IXMLProject LoadProject(const QString& fileName)
{
    return LoadDocument<IXMLProject>(fileName);
}

} // namespace zel
