#pragma once
// TPropDevice: one detector or module on a loop of an addressable panel. The published
// properties are the device's editable settings; the public properties below them hold what the
// catalog and the panel tell about the device (codes, addresses, mapping state, counters). The
// device keeps no document: the panel binds it to its element through four value events
// (OnGetDetector / OnSetDetector for a detector, OnGetModule / OnSetModule for a module), so
// every read asks the element and every change is written to it. Without handlers the device
// answers from its own fields.
//
// Only the two descendants are made (TPropDetector, TPropModule), through CreateProp.

#include "core/PropADXNotifications.h"

#include <QIODevice>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zel {

class TPropDevice;

using TOnGetDevice = std::function<QString(TPropDevice* sender, int loop, int deviceAddress, const QString& propName)>;
using TOnSetDevice = std::function<bool(TPropDevice* sender, int loop, int deviceAddress, const QString& propName,
                                        const QString& propValue)>;
using TOnDuplicateSerialNumber = std::function<bool(TPropDevice* sender, const QString& serialNumber)>;
// The values of one device read and written as its get and set events would, through one look
// into where they are stored, for the length of a hold (see TPropDevice::THeldStore).
class TDeviceValueAccess {
public:
    virtual ~TDeviceValueAccess() = default;
    virtual QString Read(const QString& propName) = 0;
    virtual bool Write(const QString& propName, const QString& propValue) = 0;
    // Whether every value a read may ask for is stored already (so that no read adds one).
    virtual bool StoresEveryValue() = 0;
};
using TOnOpenDeviceAccess = std::function<std::unique_ptr<TDeviceValueAccess>(TPropDevice* sender)>;
using TBeforeDeviceTypeChange = std::function<void(TPropDevice* sender, TDeviceTypes newValue, bool& abortChange)>;

// Public exchanged properties: the getter asks the device's get event for the attribute and
// converts the text (see ReadMode), the setter stores the field and sends its text.
#define ZEL_DEVICE_INT(Name, Attr, Mode)                                                           \
public:                                                                                            \
    int Name() { return PullInt(Name##Key(), f##Name, TReadMode::Mode); }                          \
    void Set##Name(int value)                                                                      \
    {                                                                                              \
        f##Name = value;                                                                           \
        PushPublicWith(Name##Key(), [value] { return QString::number(value); });                   \
    }                                                                                              \
    static const ::zel::TPropKey& Name##Key()                                                      \
    {                                                                                              \
        static const ::zel::TPropKey key(QStringLiteral(Attr));                                    \
        return key;                                                                                \
    }                                                                                              \
protected:                                                                                         \
    int f##Name = 0;

#define ZEL_DEVICE_BITS(Name)                                                                      \
public:                                                                                            \
    quint32 Name() { return PullBits(Name##Key(), f##Name); }                                      \
    void Set##Name(quint32 value)                                                                  \
    {                                                                                              \
        f##Name = value;                                                                           \
        PushPublicWith(Name##Key(), [value] { return QString::number(value); });                   \
    }                                                                                              \
    static const ::zel::TPropKey& Name##Key()                                                      \
    {                                                                                              \
        static const ::zel::TPropKey key(QStringLiteral(#Name));                                   \
        return key;                                                                                \
    }                                                                                              \
protected:                                                                                         \
    quint32 f##Name = 0;

#define ZEL_DEVICE_NOYES(Name, Attr)                                                               \
public:                                                                                            \
    TNoYes Name() { return PullNoYes(Name##Key(), f##Name); }                                      \
    void Set##Name(TNoYes value)                                                                   \
    {                                                                                              \
        f##Name = value;                                                                           \
        PushPublicWith(Name##Key(), [value] { return NoYesText(value); });                         \
    }                                                                                              \
    static const ::zel::TPropKey& Name##Key()                                                      \
    {                                                                                              \
        static const ::zel::TPropKey key(QStringLiteral(Attr));                                    \
        return key;                                                                                \
    }                                                                                              \
protected:                                                                                         \
    TNoYes f##Name = TNoYes::No;

#define ZEL_DEVICE_DATE(Name)                                                                      \
public:                                                                                            \
    double Name() { return PullDate(Name##Key(), f##Name); }                                       \
    void Set##Name(double value)                                                                   \
    {                                                                                              \
        f##Name = value;                                                                           \
        PushPublicWith(Name##Key(), [value] { return DateText(value); });                          \
    }                                                                                              \
    static const ::zel::TPropKey& Name##Key()                                                      \
    {                                                                                              \
        static const ::zel::TPropKey key(QStringLiteral(#Name));                                   \
        return key;                                                                                \
    }                                                                                              \
protected:                                                                                         \
    double f##Name = 0;

class TPropDevice : public TPropADXNotifications {
    Q_OBJECT
    ZPROP(zel::TDeviceModel, Model)
    ZPROP_GS(zel::TDeviceTypes, Device_Type)
    ZPROP_S(int, Device_Address)
    ZPROP(QString, Serial_Number)
    ZPROP(QString, Message_Line_1)
    ZPROP(QString, Message_Line_2)
    ZPROP(int, Coder1)
    ZPROP(int, Coder2)
    ZPROP(int, Coder3)
    ZPROP(int, Coder4)
    ZPROP(QString, Byte_Pool)
    ZPROP_GS(zel::TDeviceTypes, Operation)
    ZPROP(zel::TNoYes, AltOperation)

public:
    // How a public property reads a text that is not a number: Keep leaves the field, Zero
    // gives 0, Raise raises EConvertError.
    enum class TReadMode { Keep, Zero, Raise };

    explicit TPropDevice(QObject* owner = nullptr);

    // ---- Public properties exchanged with the panel document ----
    ZEL_DEVICE_INT(Family_Type, "Family_Type", Keep)
    ZEL_DEVICE_INT(Hardware_Type, "Hardware_Type", Keep)
    ZEL_DEVICE_INT(Personality, "Personality", Keep)
    ZEL_DEVICE_INT(Input_Type, "Input_Type", Keep)
    ZEL_DEVICE_INT(Trouble_Type, "Trouble_Type", Keep)
    ZEL_DEVICE_INT(Input_2_Type, "Input_2_Type", Keep)
    ZEL_DEVICE_INT(Input_3_Type, "Input_3_Type", Keep)
    ZEL_DEVICE_INT(Alt_Input_Type, "Alt_Input_Type", Keep)
    ZEL_DEVICE_INT(Alt_Input_3_Type, "Alt_Input_3_Type", Keep)
    ZEL_DEVICE_INT(Alt_Personality, "Alt_Personality", Keep)
    ZEL_DEVICE_INT(Mod_Timers, "Mod_Timers", Keep)
    ZEL_DEVICE_INT(Node_Type, "Node_Type", Keep)
    ZEL_DEVICE_INT(Next_Address, "Next_Address", Keep)
    ZEL_DEVICE_INT(Level, "Level", Keep)
    ZEL_DEVICE_INT(M_Link_Id, "M_Link_Id", Keep)
    ZEL_DEVICE_INT(Card_Address, "Card_Address", Keep)
    ZEL_DEVICE_INT(Dirty, "Dirty", Keep)
    ZEL_DEVICE_INT(CoLifeTime, "CoLifeTime", Keep)
    ZEL_DEVICE_INT(Short_Address, "Short_Address", Keep)
    ZEL_DEVICE_INT(DevTypeListID, "DevTypeListID", Zero)
    ZEL_DEVICE_INT(DependentAddress, "DependentAddress", Zero)
    ZEL_DEVICE_INT(NumberAddresses, "NumberAddresses", Zero)
    ZEL_DEVICE_INT(PanelModelID, "PanelModelID", Zero)
    ZEL_DEVICE_INT(ModelID, "ModelID", Zero)
    ZEL_DEVICE_INT(Parent_Address, "Parent_Address", Raise)
    ZEL_DEVICE_INT(Child_Address, "Child_Address", Raise)
    ZEL_DEVICE_INT(Start_Address, "Start_Address", Raise)
    ZEL_DEVICE_INT(Mapping_Message_Counter, "Mapping_Message_Counter", Raise)
    ZEL_DEVICE_INT(Response_Current, "Response_Current", Raise)
    ZEL_DEVICE_INT(Daily_Retries, "Daily_Retries", Raise)
    ZEL_DEVICE_INT(Hourly_Retries, "Hourly_Retries", Raise)
    ZEL_DEVICE_BITS(Internal_Trouble_Bits)
    ZEL_DEVICE_BITS(State_Bits)
    ZEL_DEVICE_NOYES(Mapped, "Mapped")
    ZEL_DEVICE_NOYES(Verified, "Verified")
    ZEL_DEVICE_NOYES(Balanced, "Balanced")
    ZEL_DEVICE_NOYES(Communicating, "Communicating")
    ZEL_DEVICE_NOYES(Programmed, "Programmed")
    ZEL_DEVICE_NOYES(Eol_Anchor, "EOL_Anchor")
    ZEL_DEVICE_DATE(Production_Date)
    ZEL_DEVICE_DATE(Maintenance_Date)

public:
    // "TRUE" (any letter case) reads as true; written "TRUE"/"FALSE".
    bool IsInput();
    void SetIsInput(bool value);
    // Read through the virtual GetIsOutput; stored under "Is_output".
    bool IsOutput() { return GetIsOutput(); }
    void SetIsOutput(bool value);

    // ---- State not exchanged with the document ----
    int LoopNum = 0;
    int Group = 0;
    TNoYes RevWire = TNoYes::No;
    TNoYes NotStable = TNoYes::No;
    // The Device_Address before its last change.
    int OrigAddr = 0;
    // Kept in Dirty: true exactly when Dirty is 1.
    bool Reconciled() { return Dirty() == 1; }
    void SetReconciled(bool value) { SetDirty(value ? 1 : 0); }
    // Device types 81 to 87, the latched outputs.
    bool IsLatchedOutput();

    bool IsDetector() const { return fDetector; }
    bool IsModule() const;
    // The Device_Address as held, without asking the store.
    int HeldDeviceAddress() const { return fDevice_Address; }

    // ---- Events ----
    TOnGetDevice OnGetDetector;
    TOnSetDevice OnSetDetector;
    TOnGetDevice OnGetModule;
    TOnSetDevice OnSetModule;
    // Optional, set with the get and set events: an access for the reads during a hold and the
    // many values it sends at once (so that their element is looked into once for all of them).
    TOnOpenDeviceAccess OnOpenAccess;
    TOnDuplicateSerialNumber OnDuplicateSerialNumber;
    TBeforeDeviceTypeChange OnBeforeDeviceTypeChange;
    // Gives each of the notifications the device's loop and address as keys, its position as
    // number and the handler.
    // fromDocuments: the handler reads only the panel document (pulls may be skipped while it
    // has not changed).
    void SetOnGetNotification(const TGetProperty& handler, bool fromDocuments = false);
    void SetOnSetNotification(const TSetProperty& handler);

private:
    struct THeldValue {
        QString name;
        QString text;
    };

public:
    // ---- Holding the store back ----
    // While a THeldStore of the device is open, its changes are noted instead of sent; a read of
    // a changed name answers the text it was last given, as the store would once it has it, and
    // other reads ask the store (through the device's access when it has one). Send, or the end
    // of the hold, sends each noted name once, with the text it was last given, in the order the
    // names were first changed: the store ends as the changes one by one would have left it. A
    // hold inside another of the same device does nothing.
    class THeldStore {
    public:
        explicit THeldStore(TPropDevice& device);
        ~THeldStore();
        THeldStore(const THeldStore&) = delete;
        THeldStore& operator=(const THeldStore&) = delete;
        // Ends the hold and sends, through the device's access when it has one. A value the store
        // refuses is kept as refused, as a change sent at once would be; the first refusal of a
        // public value is raised after the rest are sent.
        void Send();
        // Whether the device's access finds every value a read may ask for already stored.
        bool StoresEveryValue() const { return fAccess && fAccess->StoresEveryValue(); }

    private:
        static std::vector<THeldValue>& SpareRoom();
        TPropDevice& fDevice;
        bool fOpen = false;
        std::unique_ptr<TDeviceValueAccess> fAccess;
        std::vector<THeldValue> fValues;
    };

    // ---- A device that awaits its element ----
    // A device listed without its element, which is to be written from the values it is given
    // meanwhile (TADXDeviceStorage::AddDevice without storage, then StoreAddedDevice: a device read
    // from the panel), keeps what its element is to store in a form of its own: the texts given to
    // its events (by position 1 .. Events, the stored attributes of each in their order), written
    // over the defaults, and its flags as their setters write them (FlagText) rather than as a new
    // element's own values (bits GivenIsInput and GivenIsOutput, with the value last set in
    // GivenInputValue and GivenOutputValue).
    enum : quint8 { GivenIsInput = 1, GivenIsOutput = 2, GivenInputValue = 4, GivenOutputValue = 8 };
    struct TAwaitedElement {
        static constexpr int Events = 8;
        static constexpr int EventAttributes = 6;
        std::array<std::array<QString, EventAttributes>, Events> eventTexts;
        std::array<quint8, Events> eventsGiven{};   // bit i of position p: eventTexts[p - 1][i] was given
        quint8 flags = 0;
    };
    void AwaitElement() { fAwaited = std::make_unique<TAwaitedElement>(); }
    bool AwaitsElement() const { return fAwaited != nullptr; }
    // What the device was given for its element, taken away: it awaits it no longer (null when it
    // did not).
    std::unique_ptr<TAwaitedElement> TakeAwaitedElement() { return std::move(fAwaited); }
    // Keeps an event's text for the awaited element; nothing when the device awaits none.
    void GiveNewEventText(int position, int attribute, const QString& text);
    // Whether the panel has bound the device to its store.
    bool HasStore() const { return fDetector ? OnSetDetector != nullptr : OnSetModule != nullptr; }
    // While alive, the device's getters answer from its fields without asking for stored values:
    // for writing its element from them while its get events are detached (nothing to ask then).
    class TFieldsOnly {
    public:
        explicit TFieldsOnly(TPropDevice& device)
            : fDevice(device)
            , fWasSetting(std::exchange(device.fSetting, true))
            , fWasFieldsOnly(std::exchange(device.fFieldsOnly, true))
        {
        }
        ~TFieldsOnly()
        {
            fDevice.fSetting = fWasSetting;
            fDevice.fFieldsOnly = fWasFieldsOnly;
        }
        TFieldsOnly(const TFieldsOnly&) = delete;
        TFieldsOnly& operator=(const TFieldsOnly&) = delete;

    private:
        TPropDevice& fDevice;
        bool fWasSetting;
        bool fWasFieldsOnly;
    };
    // The text the flag setters store: "TRUE" or "FALSE".
    static QString FlagText(bool value);

    // ---- Operations ----
    // True for a serial number whose first two digits are the family code, or "0000000000".
    bool ValidateSerialNumber();
    bool IsDuplicateSerialNumber(const QString& serialNumber);
    // The value of a published property as text.
    QString PropValue(const QString& aPropName);
    // The first address of a dual-address device.
    static int CalcStartAddressForDual(int iDeviceAddress, int iParentAddress, int iChildAddress);
    // For the new types 5, 6, 15 and 16: clear Correlation_IN2 / SecZone.
    void RemoveCorrelationIN2DeviceType(TDeviceTypes newValue);
    void RemoveSecondaryZoneDeviceType(TDeviceTypes newValue);
    // A detector whose base is Relay or Sounder.
    virtual bool IsRelaySounder();
    // The rest of the stream as text, two upper-case hexadecimal digits per byte.
    static QString ReadBytePoolFromStream(QIODevice* s);
    // Writes the device's own Byte_Pool as bytes (the argument is not used). EConvertError for a
    // pair that is not hexadecimal.
    void WriteBytePoolToStream(QIODevice* s, const QString& bytePool = QString());

    // ---- Virtual operations ----
    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;
    void Clone(TPropBase* aProp) override;
    // Whether Clone(prototype) copies by class: the same class, and lists that the prototype's
    // begin with.
    bool ClonesByClass(const TPropDevice& prototype) const;
    // Becomes what Clone(prototype) makes of a new device, taking the values from kept, a device
    // of the same class that is such a clone, and sharing the prototype's lists. Only for a new
    // device, and only where ClonesByClass(prototype) holds.
    void TakeClone(const TPropDevice& kept, const TPropDevice& prototype);
    // Takes these hidden values and value texts as its own lists, shared with whoever holds them
    // until either side changes them (the catalog gives a device what it left on another device
    // that started from the very same lists).
    void TakeOfferedValues(const TSortedNameList& hidden, const TMetaList<QString>& texts);
    // Every value a clone takes (published and public values and the state kept beside them),
    // field by field: no setter, rule or store runs. Same class only.
    virtual void CopyFields(const TPropDevice& other);
    virtual bool SameFields(const TPropDevice& other) const;
    bool IsDuplicate(const QString& aPropName, const QString& value) override;
    QString HelpFileName(const QString& aPropName) override;
    void CreateDefaultNotifications() override;
    virtual bool GetIsOutput();
    virtual void DeviceTypeChanged(TDeviceTypes oldValue, TDeviceTypes newValue);

    // The check digit of nine serial-number digits: (10 - s mod 10) mod 10 of their sum
    // weighted 3, 1, 3, ... from the first; -1 for a text that is not nine digits.
    static int SerialCheckDigit(const QString& nineDigits);

protected:
    // The remembered CO capability of the detector classes (one value for the whole run).
    static bool& COCapability();

    // The device's get / set event for its kind; null when the panel has not bound it.
    bool AskStore(const QString& name, QString& text);
    void PushValue(const QString& name, const QString& text);
    // The public values pull as the published ones do: not again while no document changed
    // since, unless their setter ran.
    int PullInt(const TPropKey& key, int& field, TReadMode mode);
    quint32 PullBits(const TPropKey& key, quint32& field);
    TNoYes PullNoYes(const TPropKey& key, TNoYes& field);
    double PullDate(const TPropKey& key, double& field);
    void PushPublic(const TPropKey& key, const QString& text);
    // PushPublic of the text made by text(), made only when the device has a store to send it to.
    template <typename F> void PushPublicWith(const TPropKey& key, F&& text)
    {
        if (HasStore())
            PushPublic(key, text());
        else
            ForgetPulled(key.Id());
    }
    bool PulledPublic(const TPropKey& key) const { return fFieldsOnly || (PullsFromDocuments() && Pulled(key.Id())); }
    void NotePulledPublic(const TPropKey& key);
    static QString NoYesText(TNoYes value);
    static QString DateText(double value);

    // Whether the device type is being changed by the user rather than refreshed from storage.
    void ChangeDeviceType(TDeviceTypes& field, const TDeviceTypes& value, const char* name);

    // Gives every notification the device's loop and address and its position from 1.
    void KeyNotifications();
    // Keys the notifications and gives them the handlers, now and when the defaults are made.
    void BindNotificationHandlers();
    TGetProperty fOnGetNotification;
    bool fNotificationsFromDocuments = false;
    TSetProperty fOnSetNotification;
    // A prototype's copy of the same class: published values and the metadata lists.
    void CloneSameClass(TPropDevice* other);

    bool fIsInput = false;
    bool fIsOutput = false;
    bool fDetector = false;   // set by TPropDetector

private:
    // The changes noted while the store is held (null when it is not).
    std::vector<THeldValue>* fHeld = nullptr;
    // The access of the open hold (null when there is none).
    TDeviceValueAccess* fHeldAccess = nullptr;
    std::unique_ptr<TAwaitedElement> fAwaited;
    // Getters answer from the fields (TFieldsOnly).
    bool fFieldsOnly = false;
};

// The model of a model name; EPropertyError for a text that is no value name of TDeviceModel.
TDeviceModel DeviceModelFromName(const QString& name);

} // namespace zel

#undef ZEL_DEVICE_INT
#undef ZEL_DEVICE_BITS
#undef ZEL_DEVICE_NOYES
#undef ZEL_DEVICE_DATE
