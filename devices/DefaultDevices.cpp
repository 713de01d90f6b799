/*
 * Holds the device catalog: it loads the catalog tables, indexes them and builds one prototype
 * device per model of the channel's brand. Initialize reads the tables, BuildIndexes copies them
 * into row vectors and maps keys to row positions, and LoadModel makes the prototypes, which
 * SetDeviceProperties fills. The Find methods look rows up; the Apply methods turn those rows into
 * visible properties, offered values and codes of a device. Brand, market place and the fClone
 * flag steer which rows and steps apply. The catalog owns the prototypes and replaces them on each
 * LoadModel.
 */
#include "devices/DefaultDevices.h"

#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/EnumNames.h"
#include "core/ProgramValues.h"
#include "core/PropText.h"
#include "devices/DeviceComparison.h"
#include "devices/DevicesLog.h"
#include "devices/PropDetector.h"
#include "devices/PropModule.h"

#include <QPointer>
#include <QVarLengthArray>

#include <algorithm>

namespace zel {

namespace {

QPointer<TDefaultDevices>& CurrentCatalog()
{
    // A QPointer becomes null when its object is deleted, so Instance gives null instead of a
    // dangling pointer. The catalog constructed last is the current one.
    static QPointer<TDefaultDevices> catalog;
    return catalog;
}

// The remote zone interfaces whose device type may switch the model code.
bool IsSwitchingRemoteZone(int model)
{
    return model == 73 || model == 74 || model == 76 || model == 77 || model == 78 || model == 79 || model == 85
        || model == 86;
}

// The name of the value with that ordinal of the enumeration of the device's published property;
// empty when the class has no such property or the ordinal is outside the type.
QString ValueName(TPropDevice* device, const QString& prop, int ordinal)
{
    const TPropInfo* info = FindProperty(device->metaObject(), prop);
    // Callers take an empty name as the sign to pass over the table value.
    if (!info || info->kind != TPropKind::Enumeration)
        return {};
    return EnumNameOf(info->enumeration, ordinal);
}

// Maps the key of each row to the row's position in the vector. Since positions are stored, the
// vector must not be reordered or shortened without indexing again. A repeated key throws instead
// of replacing the earlier row, and Initialize then empties the catalog.
template <class Row, class Key>
void Index(QHash<TDefaultDevices::TKey, int>& index, const std::vector<Row>& rows, Key key)
{
    index.clear();
    index.reserve(qsizetype(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const TDefaultDevices::TKey k = key(rows[size_t(i)], i);
        if (index.contains(k))
            throw EDeviceCatalogError(LocalizeText(QStringLiteral("Duplicates not allowed")).toStdString());
        index.insert(k, i);
    }
}

// Position within a run of rows that share an id, from 1; restarts when the id changes.
template <class Row, class Id> std::vector<int> RunPositions(const std::vector<Row>& rows, Id id)
{
    // Ids 5, 5, 7 give positions 1, 2, 1. Rows of one id must stand together: 5, 7, 5 gives 1, 1,
    // 1, so the key {5, 1} comes up twice and Index throws.
    std::vector<int> positions(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        positions[i] = (i > 0 && id(rows[i - 1]) == id(rows[i])) ? positions[i - 1] + 1 : 1;
    return positions;
}

} // namespace

// All three parts enter the hash, because the keys of one list differ only in the last part they
// use, the position.
size_t qHash(const TDefaultDevices::TKey& key, size_t seed) noexcept
{
    return qHashMulti(seed, key.a, key.b, key.c);
}

QString TDefaultDevices::WydModel87Name() { return QStringLiteral("Wyd Dual Smoke CO"); }

TDefaultDevices::TDefaultDevices(QObject* owner) : TPropBase(owner)
{
    CurrentCatalog() = this;
}

TDefaultDevices::~TDefaultDevices() { ClearPrototypes(); }

TDefaultDevices* TDefaultDevices::Instance() { return CurrentCatalog().data(); }

void TDefaultDevices::SetChannel(const TChannel& value)
{
    fChannel = value;
    // Set before AfterSetProperty, so that whatever reacts to the new channel already finds the
    // matching brand.
    fBrand = (value == TChannel::ADX_Qor || value == TChannel::ADX_Sarn) ? 1 : 2;
    AfterSetProperty(QStringLiteral("Channel"));
}

// Rows of brand 4 belong to both brands.
bool TDefaultDevices::BelongsToBrand(const TModelRow& row) const { return row.brand == fBrand || row.brand == 4; }

// Market 3 applies everywhere. Otherwise the table counts from 1 and the enumeration from 0, so
// the market place with ordinal 0 matches market 1.
bool TDefaultDevices::MarketApplies(int market) const { return market == 3 || market == int(fMarketPlace) + 1; }

// ---------------------------------------------------------------- loading

void TDefaultDevices::Initialize()
{
    // The old prototypes go before anything can fail, so a failed load leaves none behind that
    // were built from earlier tables.
    ClearPrototypes();
    const TADXFiles& files = TADXFiles::Instance();
    try {
        // Both variants of the models table are loaded, and fXMLModels takes the one in use. The
        // row vectors are copied from fXMLModels, so a switch between the two shows only after
        // BuildIndexes has run again.
        fXMLModelsPlain = IModels::LoadModels(files.ModelsFile());
        fXMLModelsFerrow = IModels::LoadModels(files.ModelsFileFerrow());
        fXMLModels = FerrowSensors() ? fXMLModelsFerrow : fXMLModelsPlain;
        fXMLModelAddress = IModelAddress::LoadModelAddress(files.ModelAddressFile());
        fXMLModelProperties = IModelProperties::LoadModelProperties(files.ModelPropertiesFile());
        fXMLDevTypeLists = IDevTypeLists::LoadDevTypeLists(files.DevTypeListsFile());
        fXMLDeviceTypes = IDeviceTypes::LoadDeviceTypes(files.DeviceTypesFile());
        fXMLPropertyLists = IPropertyLists::LoadPropertyLists(files.PropertyListsFile());
        fXMLPropertyTypes = IPropertyTypes::LoadPropertyTypes(files.PropertyTypesFile());
        fXMLPropertyValues = IPropertyValues::LoadPropertyValues(files.PropertyValuesFile());
        BuildIndexes();
    } catch (...) {
        // Nothing half-indexed stays behind: the catalog is empty until the next Initialize.
        fModels.clear();
        fModelAddress.clear();
        fModelProperties.clear();
        fDevTypeLists.clear();
        fDeviceTypes.clear();
        fPropertyLists.clear();
        fPropertyTypes.clear();
        fPropertyValues.clear();
        for (auto* index : {&dicModels, &dicModelAddress, &dicDeviceTypes, &dicDeviceTypeLists, &dicModelProperties,
                            &dicPropertyTypes, &dicPropertyLists, &dicPropertyValues})
            index->clear();
        // Passed on so that the caller learns of the failure. LoadModel is not reached, and there
        // are no prototypes.
        throw;
    }
    LoadModel();
}

void TDefaultDevices::BuildIndexes()
{
    // Rows are copied in table order, and that order matters: the run positions below and the type
    // texts in ApplyDeviceTypeList depend on it. The braces fill each row struct by position, so a
    // new column has to stand at the same place in the struct and here.
    fModels.clear();
    for (int i = 0; i < fXMLModels.Count(); ++i) {
        const IModels::IXMLModel r = fXMLModels.Items(i);
        fModels.push_back({r.Get_ModelID(), r.Get_PanelModelID(), r.Get_Brand(), r.Get_Detector(),
                           r.Get_NumberAddresses(), r.Get_FamilyType(), r.Get_HardwareType(), r.Get_Name()});
    }
    fModelAddress.clear();
    for (int i = 0; i < fXMLModelAddress.Count(); ++i) {
        const IModelAddress::IXMLModel r = fXMLModelAddress.Items(i);
        fModelAddress.push_back({r.Get_ModelID(), r.Get_Address(), r.Get_DevTypeListID(), r.Get_DependentAddress(),
                                 r.Get_DefaultDeviceTypeID()});
    }
    fModelProperties.clear();
    for (int i = 0; i < fXMLModelProperties.Count(); ++i) {
        const IModelProperties::IXMLModelProperty r = fXMLModelProperties.Items(i);
        fModelProperties.push_back({r.Get_PanelModelID(), r.Get_DeviceTypeID(), r.Get_PropertyListID(),
                                    r.Get_OutputInput(), r.Get_Personality(), r.Get_ActiveType(), r.Get_Active2Type(),
                                    r.Get_Active3Type(), r.Get_TroubleType(), r.Get_ModTimer(), r.Get_AltActiveType(),
                                    r.Get_AltPersonality(), r.Get_AltActive3Type()});
    }
    fDevTypeLists.clear();
    for (int i = 0; i < fXMLDevTypeLists.Count(); ++i) {
        const IDevTypeLists::IXMLDevTypeList r = fXMLDevTypeLists.Items(i);
        fDevTypeLists.push_back(
            {r.Get_DevTypeListID(), r.Get_DeviceTypeID(), r.Get_Market(), r.Get_MatchKeyID(), r.Get_PanelModelID()});
    }
    fDeviceTypes.clear();
    for (int i = 0; i < fXMLDeviceTypes.Count(); ++i) {
        const IDeviceTypes::IXMLDeviceType r = fXMLDeviceTypes.Items(i);
        fDeviceTypes.push_back({r.Get_DeviceTypeID(), r.Get_UserDeviceType()});
    }
    fPropertyLists.clear();
    for (int i = 0; i < fXMLPropertyLists.Count(); ++i) {
        const IPropertyLists::IXMLPropertyList r = fXMLPropertyLists.Items(i);
        fPropertyLists.push_back(
            {r.Get_PropertyListID(), r.Get_PropertyTypeID(), r.Get_PropertySetID(), r.Get_DefaultIndex()});
    }
    fPropertyTypes.clear();
    for (int i = 0; i < fXMLPropertyTypes.Count(); ++i) {
        const IPropertyTypes::IXMLPropertyType r = fXMLPropertyTypes.Items(i);
        fPropertyTypes.push_back({r.Get_PropertyTypeID(), r.Get_Name()});
    }
    fPropertyValues.clear();
    for (int i = 0; i < fXMLPropertyValues.Count(); ++i) {
        const IPropertyValues::IXMLPropertyValue r = fXMLPropertyValues.Items(i);
        r.Get_Value();   // an integer column like the others: a damaged table fails here
        fPropertyValues.push_back({r.Get_PropertyTypeID(), r.Get_PropertySetID(), r.Get_Index(), r.Get_Name()});
    }

    // Two ids are in play. This index goes by panelModelId, the device model code, while the
    // address table goes by modelId; FindModelID leads from the first to the second.
    Index(dicModels, fModels, [](const TModelRow& r, int) { return TKey{r.panelModelId}; });
    Index(dicModelAddress, fModelAddress, [](const TModelAddressRow& r, int) { return TKey{r.modelId, r.address}; });
    Index(dicDeviceTypes, fDeviceTypes, [](const TDeviceTypeRow& r, int) { return TKey{r.deviceTypeId}; });
    // The lists have no position column, so the place within the run completes the key. Readers
    // ask for {list, 1}, {list, 2} and so on until the first miss.
    const std::vector<int> listPos = RunPositions(fDevTypeLists, [](const TDevTypeListRow& r) { return r.devTypeListId; });
    Index(dicDeviceTypeLists, fDevTypeLists,
          [&](const TDevTypeListRow& r, int i) { return TKey{r.devTypeListId, listPos[size_t(i)]}; });
    Index(dicModelProperties, fModelProperties,
          [](const TModelPropertyRow& r, int) { return TKey{r.panelModelId, r.deviceTypeId}; });
    Index(dicPropertyTypes, fPropertyTypes, [](const TPropertyTypeRow& r, int) { return TKey{r.propertyTypeId}; });
    const std::vector<int> propPos =
        RunPositions(fPropertyLists, [](const TPropertyListRow& r) { return r.propertyListId; });
    Index(dicPropertyLists, fPropertyLists,
          [&](const TPropertyListRow& r, int i) { return TKey{r.propertyListId, propPos[size_t(i)]}; });
    // Type and set together bound a run of values: when (4, 1) is followed by (4, 2), the position
    // starts at 1 again.
    const std::vector<int> valuePos = RunPositions(fPropertyValues, [](const TPropertyValueRow& r) {
        return std::pair<int, int>(r.propertyTypeId, r.propertySetId);
    });
    Index(dicPropertyValues, fPropertyValues, [&](const TPropertyValueRow& r, int i) {
        return TKey{r.propertyTypeId, r.propertySetId, valuePos[size_t(i)]};
    });
}

void TDefaultDevices::ClearPrototypes()
{
    // Kept clones are filed under the prototype's pointer, so they have to go together with the
    // prototypes: a later device could be given the same address. The map is emptied before the
    // deletes, so no look-up made meanwhile can find a deleted device.
    fKeptClones.clear();
    fOfferedChanges.clear();
    fNextOfferedChange = 0;
    const std::map<int, TPropDevice*> prototypes = std::exchange(fDefaults, {});
    for (const auto& entry : prototypes)
        delete entry.second;
}

void TDefaultDevices::LoadModel()
{
    ClearPrototypes();
    // The first row of the table gets no prototype, and ApplyModelList passes over it too, though
    // it is indexed like the others.
    for (size_t i = 1; i < fModels.size(); ++i) {
        const TModelRow& row = fModels[i];
        if (!BelongsToBrand(row))
            continue;
        // The code is cast to TDeviceModel below, so one outside the enumeration is logged and
        // passed over. The other models still load.
        if (row.panelModelId < 0 || row.panelModelId >= EnumCount<TDeviceModel>()) {
            qCWarning(lcDevices) << "models table: no device model of code" << row.panelModelId;
            continue;
        }
        if (fDefaults.count(row.panelModelId)) {
            qCWarning(lcDevices) << "models table: second row of model code" << row.panelModelId;
            continue;
        }
        // Made without an owner, since ClearPrototypes deletes them. A detector value other than 1
        // gives a module.
        TPropDevice* device = row.detector == 1 ? static_cast<TPropDevice*>(CreateProp<TPropDetector>(nullptr))
                                                : static_cast<TPropDevice*>(CreateProp<TPropModule>(nullptr));
        // These values have to be in place before SetDeviceProperties, which finds its rows by
        // ModelID, Model and Device_Type.
        device->SetModel(TDeviceModel(row.panelModelId));
        device->SetModelID(row.modelId);
        device->SetFamily_Type(row.familyType);
        device->SetHardware_Type(row.hardwareType);
        // The default type is the one the table gives for address 1. If there is none, or it lies
        // outside the enumeration, the device keeps the type it was created with.
        int deviceType = -1;
        if (GetDefaultDeviceTypeID(row.modelId, 1, deviceType) && deviceType >= 0
            && deviceType < EnumCount<TDeviceTypes>()) {
            device->SetDevice_Type(TDeviceTypes(deviceType));
            device->SetOperation(TDeviceTypes(deviceType));
        }
        if (row.detector != 1) {
            if (const TModelAddressRow* address = FindModelAddress(row.modelId, 1))
                device->SetDependentAddress(address->dependentAddress);
        }
        device->SetNumberAddresses(row.numberAddresses);
        // Stored before SetDeviceProperties, so the map already holds the device should that call
        // throw. The key is the table's code; SetDeviceProperties may give a switching remote zone
        // another model, so the device's Model can differ from its key.
        fDefaults[row.panelModelId] = device;
        // A detector with a parent address takes the lists of address 2, the others those of
        // address 1.
        SetDeviceProperties(device, row.detector == 1 && device->Parent_Address() != 0 ? 2 : 1);
    }
}

// ---------------------------------------------------------------- look-ups

const TDefaultDevices::TModelAddressRow* TDefaultDevices::FindModelAddress(int modelId, int address) const
{
    // A row in the table comes first. The fallback goes one step only, address 6 asking for 4, and
    // the row it returns still bears address 4, so callers must go on with the address they asked
    // for.
    const auto it = dicModelAddress.constFind(TKey{modelId, address});
    if (it != dicModelAddress.constEnd())
        return &fModelAddress[size_t(*it)];
    // A releasing module is abort, manual, then two output pairs: release and pre-release. The
    // tables describe the first four addresses; the pre-release pair (5 and 6) is built like the
    // release pair (3 and 4): a supervised output and its partner.
    if (modelId == ReleasingModel && (address == 5 || address == 6))
        return FindModelAddress(modelId, address - 2);
    return nullptr;
}

std::optional<int> TDefaultDevices::FindDevTypeListID(int modelId, int address) const
{
    if (const TModelAddressRow* row = FindModelAddress(modelId, address))
        return row->devTypeListId;
    return std::nullopt;
}

const TDefaultDevices::TModelPropertyRow* TDefaultDevices::FindModelProperty(int model, int deviceType) const
{
    const auto it = dicModelProperties.constFind(TKey{model, deviceType});
    return it == dicModelProperties.constEnd() ? nullptr : &fModelProperties[size_t(*it)];
}

std::optional<int> TDefaultDevices::FindPropertyListID(int model, int deviceType) const
{
    if (const TModelPropertyRow* row = FindModelProperty(model, deviceType))
        return row->propertyListId;
    return std::nullopt;
}

std::optional<int> TDefaultDevices::FindListPanelModelID(int list, int deviceType) const
{
    // Positions run without gaps, so the first miss is the end of the list. The first row of this
    // type whose market applies decides, which makes the table order count when several would fit.
    for (int pos = 1;; ++pos) {
        const auto it = dicDeviceTypeLists.constFind(TKey{list, pos});
        if (it == dicDeviceTypeLists.constEnd())
            return std::nullopt;
        const TDevTypeListRow& row = fDevTypeLists[size_t(*it)];
        if (row.devTypeListId == list && row.deviceTypeId == deviceType && MarketApplies(row.market))
            return row.panelModelId;
    }
}

const TDefaultDevices::TModelRow* TDefaultDevices::FindBrandModel(int model) const
{
    // The index holds one row per code whatever its brand, so a row of the other brand is found
    // here and then treated as missing.
    const auto it = dicModels.constFind(TKey{model});
    if (it == dicModels.constEnd())
        return nullptr;
    const TModelRow& row = fModels[size_t(*it)];
    return row.panelModelId == model && BelongsToBrand(row) ? &row : nullptr;
}

const TDefaultDevices::TModelRow* TDefaultDevices::FirstModelRow(int panelModelId) const
{
    // Searches from the first row on and does not look at the brand, unlike FindBrandModel.
    for (const TModelRow& row : fModels)
        if (row.panelModelId == panelModelId)
            return &row;
    return nullptr;
}

std::optional<int> TDefaultDevices::FindModelID(int model) const
{
    const TModelRow* row = FindBrandModel(model);
    return row ? std::optional<int>(row->modelId) : std::nullopt;
}

std::optional<int> TDefaultDevices::FindHardwareType(int model) const
{
    const TModelRow* row = FindBrandModel(model);
    return row ? std::optional<int>(row->hardwareType) : std::nullopt;
}

std::optional<QString> TDefaultDevices::FindPropertyTypeName(int typeId) const
{
    const auto it = dicPropertyTypes.constFind(TKey{typeId});
    if (it == dicPropertyTypes.constEnd())
        return std::nullopt;
    return fPropertyTypes[size_t(*it)].name;
}

TPropDevice* TDefaultDevices::GetDefaultDevice(TDeviceModel model) const
{
    // The device stays the catalog's property. It is null when the brand has no such model, and
    // the pointer is invalid after the next LoadModel or Initialize; NewClone gives a device of
    // the caller's own.
    const auto it = fDefaults.find(int(model));
    return it == fDefaults.end() ? nullptr : it->second;
}

TPropDevice* TDefaultDevices::NewClone(TPropDevice* prototype, QObject* owner)
{
    const auto make = [prototype](QObject* o) -> TPropDevice* {
        if (prototype->IsDetector())
            return CreateProp<TPropDetector>(o);
        return CreateProp<TPropModule>(o);
    };
    TPropDevice* device = make(owner);
    // A device that cannot be cloned by class gets a full Clone each time. For the others one
    // finished clone per prototype is kept, and TakeClone fills the new device from it.
    if (!device->ClonesByClass(*prototype)) {
        device->Clone(prototype);
        return device;
    }
    TKeptClone& kept = fKeptClones[prototype];
    // kept.values is a snapshot of the prototype's fields, taken when the kept clone was made. If
    // the prototype has changed since, both are made again, so that new devices do not get old
    // values. The clone is tested first because values is still null on the first call for a
    // prototype.
    if (!kept.clone || !kept.values->SameFields(*prototype)) {
        kept.values.reset(make(nullptr));
        kept.values->CopyFields(*prototype);
        kept.clone.reset(make(nullptr));
        kept.clone->Clone(prototype);
    }
    device->TakeClone(*kept.clone, *prototype);
    return device;
}

TPropDetector* TDefaultDevices::GetDefaultDetector(TDeviceModel model) const
{
    return qobject_cast<TPropDetector*>(GetDefaultDevice(model));
}

TPropModule* TDefaultDevices::GetDefaultModule(TDeviceModel model) const
{
    return qobject_cast<TPropModule*>(GetDefaultDevice(model));
}

bool TDefaultDevices::GetDefaultDeviceTypeID(int aModelID, int aAddress, int& aDefaultDeviceTypeID) const
{
    // Set before the look-up, so that the caller never sees an old value when the result is false.
    aDefaultDeviceTypeID = -1;
    const TModelAddressRow* row = FindModelAddress(aModelID, aAddress);
    if (!row)
        return false;
    aDefaultDeviceTypeID = row->defaultDeviceTypeId;
    return true;
}

bool TDefaultDevices::GetMatchKey(TPropModule* aParentModule, int& aMatchKey) const
{
    if (!aParentModule)
        return false;
    // The list of the parent's address 1 is searched for the type the parent has now.
    // SetLinkModuleProperties uses the key found as the list id of a dependent address, so the
    // linked module's choices follow the parent's type. On false aMatchKey keeps its value.
    const std::optional<int> list = FindDevTypeListID(aParentModule->ModelID(), 1);
    if (!list)
        return false;
    const int deviceType = int(aParentModule->Device_Type());
    for (const TDevTypeListRow& row : fDevTypeLists) {
        if (row.devTypeListId == *list && row.deviceTypeId == deviceType && MarketApplies(row.market)) {
            aMatchKey = row.matchKeyId;
            return true;
        }
    }
    return false;
}

int TDefaultDevices::GetModelNumAddress(int aPanelModelID) const
{
    const auto it = dicModels.constFind(TKey{aPanelModelID});
    // An unknown model counts as having one address. The brand is not checked.
    return it == dicModels.constEnd() ? 1 : fModels[size_t(*it)].numberAddresses;
}

QList<TCatalogEntry> TDefaultDevices::Prototypes(bool detectors) const
{
    QList<TCatalogEntry> result;
    // The table's own name of model 87 is needed below to recognize that entry by its text, which
    // the ADX_Wyd channel replaces with another name.
    const auto it87 = dicModels.constFind(TKey{87});
    const QString model87 = it87 == dicModels.constEnd() ? QString() : fModels[size_t(*it87)].name;
    // Entries come in ascending order of the model code. They point at the prototypes themselves,
    // so they last only as long as those do.
    for (const auto& [code, device] : fDefaults) {
        if (device->IsDetector() != detectors)
            continue;
        QString text = device->DisplayValue(QStringLiteral("Model"), EnumToStr(device->Model()));
        if (fChannel == TChannel::ADX_Wyd && !model87.isEmpty() && text == model87)
            text = WydModel87Name();
        result.append({text, device});
    }
    return result;
}

QList<TCatalogEntry> TDefaultDevices::GetAllDetectors() const { return Prototypes(true); }
QList<TCatalogEntry> TDefaultDevices::GetAllModules() const { return Prototypes(false); }

bool TDefaultDevices::IsDeviceAnInput(int aPanelModelId, int aDeviceTypeID) const
{
    // An outputInput of 0 means output, 1 input and 3 both; any other value is neither.
    // IsDeviceAnOutput, ApplyCodes and SetProperties read the column the same way.
    for (const TModelPropertyRow& row : fModelProperties)
        if (row.panelModelId == aPanelModelId && row.deviceTypeId == aDeviceTypeID)
            return row.outputInput == 1 || row.outputInput == 3;
    return false;
}

bool TDefaultDevices::IsDeviceAnOutput(int aPanelModelId, int aDeviceTypeID) const
{
    const TModelPropertyRow* row = FindModelProperty(aPanelModelId, aDeviceTypeID);
    return row && row->panelModelId == aPanelModelId && row->deviceTypeId == aDeviceTypeID
        && (row->outputInput == 0 || row->outputInput == 3);
}

bool TDefaultDevices::IsValidDeviceType(int aPanelModelID, int aDeviceTypeID) const
{
    // A type is valid for a model when the property table has a row for the pair; neither brand
    // nor market is asked.
    const TModelPropertyRow* row = FindModelProperty(aPanelModelID, aDeviceTypeID);
    return row && row->panelModelId == aPanelModelID && row->deviceTypeId == aDeviceTypeID;
}

// ---------------------------------------------------------------- applying the tables

void TDefaultDevices::ApplyModelList(TPropDevice* device)
{
    // With fClone set the device keeps the Model choices it already has. AddModule sets the flag
    // for a single SetDeviceProperties call.
    if (fClone)
        return;
    const QString prop = QStringLiteral("Model");
    device->HideAllEnum(prop);
    const bool detector = device->IsDetector();
    for (size_t i = 1; i < fModels.size(); ++i) {
        const TModelRow& row = fModels[i];
        if (!BelongsToBrand(row) || row.panelModelId < 0 || row.panelModelId >= EnumCount<TDeviceModel>())
            continue;
        // Detectors are offered detector models only, and modules only module models. A row whose
        // detector value is neither 0 nor 1 is offered to no device.
        if ((row.detector == 1) != detector || (row.detector != 1 && row.detector != 0))
            continue;
        const QString name = EnumToStr(TDeviceModel(row.panelModelId));
        device->ShowEnum(prop, name);
        device->AddValueDisplayStr(prop, name, row.name);
    }
}

void TDefaultDevices::ApplyDeviceTypeList(TPropDevice* device, int list, bool withOperation)
{
    const QString type = QStringLiteral("Device_Type");
    const QString operation = QStringLiteral("Operation");
    // The position p in the table, not the row's deviceTypeId, picks the enumeration value that
    // gets the text, so the table has to list the types in the order of TDeviceTypes. In clone
    // mode the texts are left as they are.
    if (!fClone) {
        const int count = EnumCount<TDeviceTypes>();
        for (int p = 0; p < int(fDeviceTypes.size()) && p < count; ++p) {
            const QString name = EnumToStr(TDeviceTypes(p));
            device->AddValueDisplayStr(type, name, fDeviceTypes[size_t(p)].userDeviceType);
            if (withOperation)
                device->AddValueDisplayStr(operation, name, fDeviceTypes[size_t(p)].userDeviceType);
        }
    }
    // Everything is hidden first, so that types offered by an earlier list do not stay on. This
    // happens in clone mode too.
    device->HideAllEnum(type);
    if (withOperation)
        device->HideAllEnum(operation);
    for (int pos = 1;; ++pos) {
        const auto it = dicDeviceTypeLists.constFind(TKey{list, pos});
        if (it == dicDeviceTypeLists.constEnd())
            break;
        const int deviceType = fDevTypeLists[size_t(*it)].deviceTypeId;
        // A type without a row in the types table or a value in the enumeration is not offered,
        // but the walk goes on to the next position.
        if (!dicDeviceTypes.contains(TKey{deviceType}) || deviceType < 0 || deviceType >= EnumCount<TDeviceTypes>())
            continue;
        const QString name = EnumToStr(TDeviceTypes(deviceType));
        device->ShowEnum(type, name);
        if (withOperation)
            device->ShowEnum(operation, name);
    }
}

void TDefaultDevices::ApplyPropertyValues(TPropDevice* device, const QString& prop, int set, int type)
{
    // Looks for a remembered change first. An entry fits when class, property, type and set agree
    // and the device still shares both lists with the state before that change; the outcome must
    // then be the same, so the finished lists are taken over without walking the values.
    const QMetaObject* cls = device->metaObject();
    for (const TOfferedChange& change : fOfferedChanges)
        if (change.cls == cls && change.type == type && change.set == set && change.prop == prop
            && change.hiddenBefore.SharesWith(device->EnumHiddenList())
            && change.textsBefore.SharesWith(device->ValueDisplayList())) {
            device->TakeOfferedValues(change.hiddenAfter, change.textsAfter);
            return;
        }
    // Copies taken before any change. They keep the old lists alive, so a change below gives the
    // device lists of its own, and SharesWith can tell afterwards whether anything was altered.
    const TSortedNameList hiddenBefore = device->EnumHiddenList();
    const TMetaList<QString> textsBefore = device->ValueDisplayList();

    // The set's values with their display texts; every other value of the property is hidden.
    // This leaves what hiding every value and then showing the set's one by one would leave, but
    // changes only what differs: the devices of one model mostly offer these values already and
    // keep sharing their lists, and a device that differs takes its own copy.
    QVarLengthArray<std::pair<QString, const QString*>, 16> shown;
    // The row's index is the ordinal in the property's enumeration; one outside it yields an empty
    // name and is dropped. The entries point at the names inside fPropertyValues, which stays
    // unchanged during the call.
    for (int pos = 1;; ++pos) {
        const auto it = dicPropertyValues.constFind(TKey{type, set, pos});
        if (it == dicPropertyValues.constEnd())
            break;
        const TPropertyValueRow& row = fPropertyValues[size_t(*it)];
        QString name = ValueName(device, prop, row.index);
        if (!name.isEmpty())
            shown.append({std::move(name), &row.name});
    }
    const TPropInfo* info = FindProperty(device->metaObject(), prop);
    if (info && info->kind == TPropKind::Enumeration)
        for (const QString& value : EnumNames(info->enumeration)) {
            const bool offered = std::any_of(shown.cbegin(), shown.cend(),
                                             [&value](const auto& s) { return SameName(s.first, value); });
            if (!offered)
                device->HideEnum(prop, value);   // a value hidden already is left as it is
            else if (device->IsEnumHidden(prop, value))
                device->ShowEnum(prop, value);
        }
    for (const auto& [value, text] : shown) {
        // Texts are looked up under the property and value names joined by a hyphen. This key has
        // to stay in step with the one AddValueDisplayStr files them under, or every text would
        // look missing.
        const QString* current = device->ValueDisplayList().Find(prop + u'-' + value);
        if (!current || *current != *text)
            device->AddValueDisplayStr(prop, value, *text);
    }
    // A call that altered nothing is not remembered, as it would take one of the limited places
    // from a real change.
    if (hiddenBefore.SharesWith(device->EnumHiddenList()) && textsBefore.SharesWith(device->ValueDisplayList()))
        return;
    TOfferedChange change{cls, prop, type, set, hiddenBefore, device->EnumHiddenList(), textsBefore,
                          device->ValueDisplayList()};
    // At most 64 changes are kept. Once full, the store is overwritten in turn: the 65th change
    // goes to place 0, the 66th to place 1, and the 129th to place 0 again.
    constexpr size_t kKept = 64;
    if (fOfferedChanges.size() < kKept)
        fOfferedChanges.push_back(std::move(change));
    else
        fOfferedChanges[fNextOfferedChange++ % kKept] = std::move(change);
}

void TDefaultDevices::ApplyPropertyList(TPropDevice* device, int list, bool setDefaults)
{
    for (int pos = 1;; ++pos) {
        const auto it = dicPropertyLists.constFind(TKey{list, pos});
        if (it == dicPropertyLists.constEnd())
            break;
        const TPropertyListRow& row = fPropertyLists[size_t(*it)];
        const std::optional<QString> typeName = FindPropertyTypeName(row.propertyTypeId);
        if (!typeName)
            continue;
        QString prop = *typeName;
        // Type names in the table may hold blanks where property names have underscores: "Serial
        // Number" would become "Serial_Number".
        prop.replace(u' ', u'_');
        device->Show(prop, true);
        ApplyPropertyValues(device, prop, row.propertySetId, row.propertyTypeId);
        // Without setDefaults only visibility and the offered values change, and the device keeps
        // its settings.
        if (!setDefaults)
            continue;
        const QString value = ValueName(device, prop, row.defaultIndex);
        if (value.isEmpty())
            continue;
        // A default the property refuses is logged, and the rest of the list is still applied.
        // Other kinds of exception go through to the caller.
        try {
            SetPropText(device, prop, value);
        } catch (const EPropertyError& e) {
            qCWarning(lcDevices) << "catalog default not applied:" << prop << e.what();
        }
    }
}

void TDefaultDevices::ApplyCodes(TPropDevice* device, const TModelPropertyRow& row)
{
    // Personality is not among the codes set here; both callers set it themselves just before.
    device->SetIsInput(row.outputInput == 1 || row.outputInput == 3);
    device->SetIsOutput(row.outputInput == 0 || row.outputInput == 3);
    device->SetInput_Type(row.activeType);
    device->SetInput_2_Type(row.active2Type);
    device->SetInput_3_Type(row.active3Type);
    device->SetTrouble_Type(row.troubleType);
    device->SetMod_Timers(row.modTimer);
    device->SetAlt_Personality(row.altPersonality);
    device->SetAlt_Input_Type(row.altActiveType);
    device->SetAlt_Input_3_Type(row.altActive3Type);
}

void TDefaultDevices::SetDeviceProperties(TPropDevice* aDevice, int address)
{
    if (!aDevice)
        return;
    // The handler is taken off the device while its properties are hidden and shown, so it is not
    // called for the states in between. It is given back at the end without being called.
    TSeldomHandler<TNotifyEvent> visible = std::move(aDevice->OnVisibleUpdate);
    struct TRestore {
        TPropDevice* device;
        TSeldomHandler<TNotifyEvent>& visible;
        bool& clone;
        // Runs on every way out, exceptions included. It also ends clone mode, so fClone holds for
        // one call and has to be set again before the next.
        ~TRestore()
        {
            device->OnVisibleUpdate = std::move(visible);
            clone = false;
        }
    } restore{aDevice, visible, fClone};

    // The steps below show again what this model and type use, so a property that no later step
    // shows stays hidden.
    aDevice->HideAll();
    ApplyModelList(aDevice);
    // The list id is stored in the device because FindListPanelModelID below reads it from there.
    // If the address has no list, the id and type choices the device already had stay in use.
    if (const std::optional<int> list = FindDevTypeListID(aDevice->ModelID(), address)) {
        aDevice->SetDevTypeListID(*list);
        ApplyDeviceTypeList(aDevice, *list, true);
    }
    const int deviceType = int(aDevice->Device_Type());
    if (const TModelPropertyRow* row = FindModelProperty(int(aDevice->Model()), deviceType)) {
        // The row of codes is found by the device's Model, but the type list may name another
        // panel model for this type and market. That one becomes PanelModelID, which picks the
        // property list below.
        const std::optional<int> listModel = FindListPanelModelID(aDevice->DevTypeListID(), deviceType);
        aDevice->SetPanelModelID(listModel ? *listModel : int(aDevice->Model()));
        aDevice->SetPersonality(row->personality);
        // These models change their model code with the device type. row still points at the row
        // found under the former code, so the codes applied below come from there. If the new
        // model is not of this brand, the hardware type stays as it was.
        if (IsSwitchingRemoteZone(int(aDevice->Model())) && listModel && *listModel >= 0
            && *listModel < EnumCount<TDeviceModel>()) {
            aDevice->SetModel(TDeviceModel(*listModel));
            if (const std::optional<int> hardware = FindHardwareType(*listModel))
                aDevice->SetHardware_Type(*hardware);
        }
        ApplyCodes(aDevice, *row);
        if (const std::optional<int> propertyList = FindPropertyListID(aDevice->PanelModelID(), deviceType))
            ApplyPropertyList(aDevice, *propertyList, true);
        // Done after the defaults, so Operation follows the type the device ends up with.
        aDevice->SetOperation(aDevice->Device_Type());
    }
    // HideAll above has hidden the address as well, so it needs showing whatever the property list
    // held.
    const QString address_ = QStringLiteral("Device_Address");
    aDevice->Show(address_, true);
    aDevice->Disable(address_);
    // Read again, since the switch above may have changed the model.
    const int model = int(aDevice->Model());
    if (model == 73 || model == 74 || model == 78 || model == 79)
        aDevice->Disable(QStringLiteral("Serial_Number"));
}

void TDefaultDevices::SetProperties(TPropDevice* aDevice, bool setDefaultValue)
{
    if (!aDevice)
        return;
    // Relies on the PanelModelID that SetDeviceProperties or SetLinkModuleProperties stored
    // earlier. Nothing is hidden first, so properties already shown stay visible. Of the codes
    // only the input and output flags are renewed.
    const int model = aDevice->PanelModelID();
    const int deviceType = int(aDevice->Device_Type());
    if (const std::optional<int> list = FindPropertyListID(model, deviceType))
        ApplyPropertyList(aDevice, *list, setDefaultValue);
    if (const TModelPropertyRow* row = FindModelProperty(model, deviceType)) {
        aDevice->SetIsInput(row->outputInput == 1 || row->outputInput == 3);
        aDevice->SetIsOutput(row->outputInput == 0 || row->outputInput == 3);
    }
}

bool TDefaultDevices::SetLinkModuleProperties(TPropModule* aParentModule, TPropModule* aLinkedModule)
{
    if (!aParentModule || !aLinkedModule)
        return false;
    // With a two-address parent the linked module is always at position 2. Otherwise the position
    // is the distance from the start address plus one: start 10 and address 12 give 3. Both
    // addresses must therefore be set before this call.
    const int position = aParentModule->NumberAddresses() == 2
        ? 2
        : std::abs(aLinkedModule->Device_Address() - aLinkedModule->Start_Address()) + 1;
    const TModelAddressRow* r0 = FindModelAddress(aParentModule->ModelID(), position);
    if (!r0)
        return false;
    int list = 0;
    // With 0 the position has a type list of its own; with 1 the list depends on the type chosen
    // at the parent, through its match key. Another value is logged and refused.
    if (r0->dependentAddress == 0) {
        list = r0->devTypeListId;
    } else if (r0->dependentAddress == 1) {
        if (!GetMatchKey(aParentModule, list)) {
            qCWarning(lcDevices) << "no match key for the dependent address of model" << aParentModule->ModelID();
            return false;
        }
    } else {
        qCWarning(lcDevices) << "dependent address" << r0->dependentAddress << "of model" << aParentModule->ModelID();
        return false;
    }
    // Up to here the linked module is untouched, so a false result leaves it as it was. Operation
    // choices are not changed by this call.
    ApplyDeviceTypeList(aLinkedModule, list, false);
    aLinkedModule->SetDevTypeListID(list);
    aLinkedModule->SetDependentAddress(r0->dependentAddress);
    const int deviceType = int(aLinkedModule->Device_Type());
    if (const TModelPropertyRow* row = FindModelProperty(int(aLinkedModule->Model()), deviceType)) {
        const std::optional<int> listModel = FindListPanelModelID(list, deviceType);
        // When the list names no panel model for the type, the parent's is used, and likewise the
        // parent's ModelID when p has no row of this brand. The codes come from the row of the
        // module's Model, the property list from p.
        const int p = listModel ? *listModel : aParentModule->PanelModelID();
        aLinkedModule->SetPanelModelID(p);
        const std::optional<int> modelId = FindModelID(p);
        aLinkedModule->SetModelID(modelId ? *modelId : aParentModule->ModelID());
        aLinkedModule->SetPersonality(row->personality);
        ApplyCodes(aLinkedModule, *row);
        if (const std::optional<int> propertyList = FindPropertyListID(p, deviceType))
            ApplyPropertyList(aLinkedModule, *propertyList, true);
    }
    return true;
}

bool TDefaultDevices::AddLinkedModule(TPropModule* aParentModule, TPropModule*& aLinkedModule, int aAddress)
{
    if (!aParentModule)
        return false;
    // Checked before a module is created, so a false result leaves nothing to delete and
    // aLinkedModule unchanged.
    const TModelAddressRow* r0 = FindModelAddress(aParentModule->ModelID(), aAddress);
    if (!r0 || r0->modelId < 0 || r0->modelId >= EnumCount<TDeviceModel>())
        return false;
    // Owned by the parent module's owner, so the two are siblings and deleting the parent module
    // does not delete this one.
    auto* linked = CreateProp<TPropModule>(aParentModule->parent());
    // The addresses come first because SetLinkModuleProperties works out the position from them.
    // Start 10 and aAddress 3 give device address 12, and 12 - 10 + 1 leads back to 3.
    linked->SetStart_Address(aParentModule->Start_Address());
    linked->SetDevice_Address(aParentModule->Start_Address() + aAddress - 1);
    linked->SetNumberAddresses(aParentModule->NumberAddresses());
    linked->HideAll();
    linked->SetModel(TDeviceModel(r0->modelId));
    ApplyModelList(linked);
    linked->SetModelID(r0->modelId);
    if (r0->defaultDeviceTypeId >= 0 && r0->defaultDeviceTypeId < EnumCount<TDeviceTypes>())
        linked->SetDevice_Type(TDeviceTypes(r0->defaultDeviceTypeId));
    linked->SetOperation(linked->Device_Type());
    SetLinkModuleProperties(aParentModule, linked);
    const QString address = QStringLiteral("Device_Address");
    linked->Show(address, true);
    linked->Disable(address);
    linked->Disable(QStringLiteral("Serial_Number"));
    aLinkedModule = linked;
    return true;
}

bool TDefaultDevices::AddModule(int modelId, TPropModule* aModule, int aAddress, bool clone)
{
    if (!aModule)
        return false;
    const TModelAddressRow* r0 = FindModelAddress(modelId, aAddress);
    if (!r0 || r0->modelId < 0 || r0->modelId >= EnumCount<TDeviceModel>())
        return false;
    // Model and type are set first, since SetDeviceProperties finds the property row by that pair.
    aModule->SetModel(TDeviceModel(r0->modelId));
    if (r0->defaultDeviceTypeId >= 0 && r0->defaultDeviceTypeId < EnumCount<TDeviceTypes>())
        aModule->SetDevice_Type(TDeviceTypes(r0->defaultDeviceTypeId));
    // Set directly before the call it is meant for, because SetDeviceProperties clears the flag
    // when it returns or throws.
    fClone = clone;
    SetDeviceProperties(aModule, aAddress);
    // The serial number is disabled for each module set up here, whereas SetDeviceProperties does
    // so for four models only.
    const QString address = QStringLiteral("Device_Address");
    aModule->Show(address, true);
    aModule->Disable(address);
    aModule->Disable(QStringLiteral("Serial_Number"));
    fClone = false;
    return true;
}

} // namespace zel
