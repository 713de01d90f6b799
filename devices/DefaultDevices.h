#pragma once
// TDefaultDevices: the device catalog, one for the whole run of an addressable channel. It
// loads the nine catalog tables, indexes them, keeps one prototype device per model of the
// channel's brand, and applies the tables to any loop device: which models and device types it
// offers, which codes the panel gets for its device type, which detector and module settings
// are shown with which values and defaults, and whether the device is an input or an output.
//
// Brand rule: ADX_Qor and ADX_Sarn are brand 1, every other channel brand 2; a models row
// belongs to the brand when its Brand is the brand or 4. Market rule: a device-type list row
// applies when its Market is 3 or the ordinal of MarketPlace plus 1.
//
// The indexes key on the tuple of their parts (model 1 address 11 and model 11 address 1 are two
// keys); a second row under a key fails Initialize with "Duplicates not allowed".

#include "core/PropBase.h"
#include "devices/DeviceCatalogBindings.h"

#include <QHash>
#include <QList>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace zel {

class TPropDevice;
class TPropDetector;
class TPropModule;

// A catalog table that cannot be indexed.
class EDeviceCatalogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One entry of a model list: the model's display text and its prototype.
struct TCatalogEntry {
    QString text;
    TPropDevice* device = nullptr;
};

class TDefaultDevices : public TPropBase {
    Q_OBJECT
    ZPROP_S(zel::TChannel, Channel)
    ZPROP(zel::TCountry, MarketPlace)
public:
    explicit TDefaultDevices(QObject* owner = nullptr);
    ~TDefaultDevices() override;

    // The catalog of the run: the last one created that still exists (null when none).
    static TDefaultDevices* Instance();

    // Loads the tables from the program folder (the sensor-series models table while
    // FerrowSensors is on), builds the indexes and the prototypes. Raises the XML layer's
    // exception for a missing or malformed table and EDeviceCatalogError for colliding keys;
    // the catalog is then empty.
    void Initialize();
    // Rebuilds the prototypes for the current brand and market.
    void LoadModel();

    TPropDevice* GetDefaultDevice(TDeviceModel model) const;
    // A new device of the prototype's class, owned by owner, that is what Clone(prototype) makes
    // of a new device. Its values are copied from a clone kept per prototype, made again when the
    // prototype's values have changed since.
    TPropDevice* NewClone(TPropDevice* prototype, QObject* owner);
    TPropDetector* GetDefaultDetector(TDeviceModel model) const;
    TPropModule* GetDefaultModule(TDeviceModel model) const;

    bool GetDefaultDeviceTypeID(int aModelID, int aAddress, int& aDefaultDeviceTypeID) const;
    bool GetMatchKey(TPropModule* aParentModule, int& aMatchKey) const;
    // NumberAddresses of the model code's row whatever its brand; 1 when there is none.
    int GetModelNumAddress(int aPanelModelID) const;
    // The prototypes of one class in ascending model code.
    QList<TCatalogEntry> GetAllDetectors() const;
    QList<TCatalogEntry> GetAllModules() const;

    void SetDeviceProperties(TPropDevice* aDevice, int address);
    void SetProperties(TPropDevice* aDevice, bool setDefaultValue);
    bool AddModule(int modelId, TPropModule* aModule, int aAddress, bool clone);
    bool AddLinkedModule(TPropModule* aParentModule, TPropModule*& aLinkedModule, int aAddress);
    // Fits a linked sub-device to its parent's device type. False, changing nothing, when the
    // address has no row, or it depends on a parent type without a match key, or its dependency
    // is neither 0 nor 1.
    bool SetLinkModuleProperties(TPropModule* aParentModule, TPropModule* aLinkedModule);

    bool IsDeviceAnInput(int aPanelModelId, int aDeviceTypeID) const;
    bool IsDeviceAnOutput(int aPanelModelId, int aDeviceTypeID) const;
    bool IsValidDeviceType(int aPanelModelID, int aDeviceTypeID) const;

    // The loaded tables (both models tables are kept; the catalog uses the one FerrowSensors
    // named at Initialize).
    const IModels::IXMLModels& XMLModels() const { return fXMLModels; }
    const IModels::IXMLModels& XMLModelsPlain() const { return fXMLModelsPlain; }
    const IModels::IXMLModels& XMLModelsFerrow() const { return fXMLModelsFerrow; }
    int Brand() const { return fBrand; }
    int PrototypeCount() const { return int(fDefaults.size()); }

    // The display name the ADX_Wyd channel gives model 87.
    static QString WydModel87Name();

    // ---- Table rows, as read at Initialize ----
    struct TModelRow {
        int modelId, panelModelId, brand, detector, numberAddresses, familyType, hardwareType;
        QString name;
    };
    struct TModelAddressRow {
        int modelId, address, devTypeListId, dependentAddress, defaultDeviceTypeId;
    };
    struct TModelPropertyRow {
        int panelModelId, deviceTypeId, propertyListId, outputInput, personality, activeType, active2Type,
            active3Type, troubleType, modTimer, altActiveType, altPersonality, altActive3Type;
    };
    struct TDevTypeListRow {
        int devTypeListId, deviceTypeId, market, matchKeyId, panelModelId;
    };
    struct TDeviceTypeRow {
        int deviceTypeId;
        QString userDeviceType;
    };
    struct TPropertyListRow {
        int propertyListId, propertyTypeId, propertySetId, defaultIndex;
    };
    struct TPropertyTypeRow {
        int propertyTypeId;
        QString name;
    };
    struct TPropertyValueRow {
        int propertyTypeId, propertySetId, index;
        QString name;
    };
    struct TKey {
        int a = 0, b = 0, c = 0;
        bool operator==(const TKey&) const = default;
    };

public:
    // Rows the device record writer takes: the first model row of the table in use with the
    // model code, the model property row of model and device type, the model code a device type
    // list gives a device type.
    const TModelRow* FirstModelRow(int panelModelId) const;
    const TModelPropertyRow* ModelPropertyRow(int panelModelId, int deviceType) const
    {
        return FindModelProperty(panelModelId, deviceType);
    }
    std::optional<int> ListPanelModelID(int devTypeListId, int deviceType) const
    {
        return FindListPanelModelID(devTypeListId, deviceType);
    }

private:
    bool BelongsToBrand(const TModelRow& row) const;
    QList<TCatalogEntry> Prototypes(bool detectors) const;
    bool MarketApplies(int market) const;
    void BuildIndexes();
    void ClearPrototypes();
    void ApplyModelList(TPropDevice* device);
    void ApplyDeviceTypeList(TPropDevice* device, int list, bool withOperation);
    void ApplyPropertyValues(TPropDevice* device, const QString& prop, int set, int type);
    void ApplyPropertyList(TPropDevice* device, int list, bool setDefaults);
    void ApplyCodes(TPropDevice* device, const TModelPropertyRow& row);

    const TModelAddressRow* FindModelAddress(int modelId, int address) const;
    std::optional<int> FindDevTypeListID(int modelId, int address) const;
    const TModelPropertyRow* FindModelProperty(int model, int deviceType) const;
    std::optional<int> FindPropertyListID(int model, int deviceType) const;
    std::optional<int> FindListPanelModelID(int list, int deviceType) const;
    // The model code's row when it belongs to the brand.
    const TModelRow* FindBrandModel(int model) const;
    std::optional<int> FindModelID(int model) const;
    std::optional<int> FindHardwareType(int model) const;
    std::optional<QString> FindPropertyTypeName(int typeId) const;

    // The lists ApplyPropertyValues changed lately, as they were before and after, for the
    // property of that class, type and set: a device that starts from the very same lists (the
    // same storage, kept alive here) takes the lists left then, so the devices of one model keep
    // sharing them. Emptied whenever the prototypes are made again.
    struct TOfferedChange {
        const QMetaObject* cls = nullptr;
        QString prop;
        int type = 0, set = 0;
        TSortedNameList hiddenBefore, hiddenAfter;
        TMetaList<QString> textsBefore, textsAfter;
    };
    std::vector<TOfferedChange> fOfferedChanges;
    size_t fNextOfferedChange = 0;

    bool fClone = false;
    std::map<int, TPropDevice*> fDefaults;   // by model code
    // Per prototype: its values when the clone was made, and the clone.
    struct TKeptClone {
        std::unique_ptr<TPropDevice> values;
        std::unique_ptr<TPropDevice> clone;
    };
    std::map<const TPropDevice*, TKeptClone> fKeptClones;
    IModels::IXMLModels fXMLModels;
    IModels::IXMLModels fXMLModelsPlain;
    IModels::IXMLModels fXMLModelsFerrow;
    IModelAddress::IXMLModelAddress fXMLModelAddress;
    IModelProperties::IXMLModelProperties fXMLModelProperties;
    IDeviceTypes::IXMLDeviceTypes fXMLDeviceTypes;
    IDevTypeLists::IXMLDevTypeLists fXMLDevTypeLists;
    IPropertyLists::IXMLPropertyLists fXMLPropertyLists;
    IPropertyTypes::IXMLPropertyTypes fXMLPropertyTypes;
    IPropertyValues::IXMLPropertyValues fXMLPropertyValues;
    int fBrand = 2;

    std::vector<TModelRow> fModels;
    std::vector<TModelAddressRow> fModelAddress;
    std::vector<TModelPropertyRow> fModelProperties;
    std::vector<TDevTypeListRow> fDevTypeLists;
    std::vector<TDeviceTypeRow> fDeviceTypes;
    std::vector<TPropertyListRow> fPropertyLists;
    std::vector<TPropertyTypeRow> fPropertyTypes;
    std::vector<TPropertyValueRow> fPropertyValues;

    // Index of a row in its table by key.
    QHash<TKey, int> dicModels, dicModelAddress, dicDeviceTypes, dicDeviceTypeLists, dicModelProperties,
        dicPropertyTypes, dicPropertyLists, dicPropertyValues;
};

size_t qHash(const TDefaultDevices::TKey& key, size_t seed = 0) noexcept;

} // namespace zel
