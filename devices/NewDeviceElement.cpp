// The element of a new loop device, written from the device's own values in one pass.

#include "devices/NewDeviceElement.h"

#include "core/CommonRoutines.h"
#include "core/EnumNameTable.h"
#include "core/EnumNames.h"
#include "core/NameMap.h"
#include "devices/DeviceStorageNames.h"
#include "devices/EventNotificationDefaults.h"
#include "devices/PropDetector.h"
#include "devices/PropModule.h"
#include "panels/ADXBindingRoutines.h"
#include "schemas/ADXPanelDocument.h"
#include "schemas/XmlText.h"

#include <pugixml.hpp>

#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <vector>

namespace zel {

namespace {

// The detectors' and modules' attribute order of a new element.
const char* const kDetectorOrder[] = {
    "DevTypeListID", "DependentAddress", "NumberAddresses", "PanelModelID", "ModelID", "IsInput", "Family_Type",
    "Hardware_Type", "Personality", "Input_Type", "Trouble_Type", "Input_2_Type", "Input_3_Type", "Mod_Timers",
    "Mapped", "Verified", "Node_Type", "Balanced", "EOL_Anchor", "Next_Address", "Level", "M_Link_Id",
    "Card_Address", "Production_Date", "Maintenance_Date", "Dirty", "CoLifeTime", "Communicating", "Programmed",
    "Internal_Trouble_Bits", "State_Bits", "Mapping_Message_Counter", "Response_Current", "Daily_Retries",
    "Hourly_Retries", "Parent_Address", "Child_Address", "Start_Address", "Short_Address", "Device_Address", "Model",
    "Device_Type", "Serial_Number", "Correlation_IN1", "Correlation_IN2", "Correlation_OUT", "Trouble_Correlation",
    "Pre_Alarm_Correlation", "Zone", "SecZone", "Message_Line_1", "Message_Line_2", "Sensitivity", "Alt_Sensitivity",
    "Pre_Alarm", "Alt_Pre_Alarm", "Verification", "Alt_Verification", "Base", "Operation", "AltOperation",
    "Alt_Input_Type", "Alt_Input_3_Type", "Alt_Personality", "Latched", "Follow_CO", "Follow_Option", "User_Key",
    "User_Key_Type", "User_Key_Function", "Coder1", "Coder2", "Coder3", "Coder4", "Byte_Pool"};

const char* const kModuleOrder[] = {
    "DevTypeListID", "DependentAddress", "NumberAddresses", "PanelModelID", "ModelID", "IsInput", "Is_output",
    "Family_Type", "Hardware_Type", "Personality", "Input_Type", "Trouble_Type", "Input_2_Type", "Input_3_Type",
    "Mod_Timers", "Alt_Input_Type", "Alt_Input_3_Type", "Alt_Personality", "Operation", "AltOperation", "Mapped",
    "Verified", "Node_Type", "Balanced", "EOL_Anchor", "Next_Address", "Level", "M_Link_Id", "Card_Address",
    "Production_Date", "Maintenance_Date", "Dirty", "CoLifeTime", "Communicating", "Programmed",
    "Internal_Trouble_Bits", "State_Bits", "Mapping_Message_Counter", "Response_Current", "Daily_Retries",
    "Hourly_Retries", "Parent_Address", "Child_Address", "Start_Address", "Short_Address", "Device_Address", "Model",
    "Device_Type", "Serial_Number", "Correlation_IN1", "Correlation_IN2", "Correlation_OUT", "Trouble_Correlation",
    "Pre_Alarm_Correlation", "Zone", "SecZone", "Message_Line_1", "Message_Line_2", "Verification",
    "Alt_Verification", "User_Key", "User_Key_Type", "User_Key_Function", "Coder1", "Coder2", "Coder3", "Coder4",
    "Byte_Pool"};

QString TrueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// The text of a new element's attribute: a number, kept as one until it is written into the
// element, or a text.
struct TNewText {
    TNewText(QString t) : text(std::move(t)) {}
    qint64 number = 0;
    QString text;
    bool isNumber = false;
    QString Text() const { return isNumber ? QString::number(number) : text; }
};

// The text a new element stores for a property of the device, from its getters (the device is
// not bound yet, so they answer from its fields); null for a name without its own entry, which
// takes the property's text.
using TStoredText = TNewText (*)(TPropDevice*);

TPropDetector* Det(TPropDevice* d) { return static_cast<TPropDetector*>(d); }
template <typename T> TNewText Number(T value)
{
    TNewText number{QString()};
    number.number = qint64(value);
    number.isNumber = true;
    return number;
}
// The value name, as EnumToStr gives it, with the enumeration found once.
template <typename E> QString Name(E value)
{
    static const TEnumNames* const names = TEnumNames::Of(QMetaEnum::fromType<E>());
    return names ? names->NameOf(int(value)) : QString();
}

// Writes the attributes of a device element in their order: appended to a new element, or written
// over those of an element of the same form taken over from a device that went, where only the
// texts that differ are written. Texts go in the tree's form (plain ASCII text as it is, without
// a buffer of its own).
class TAttributeWriter {
public:
    // over: write over the element's attributes rather than append.
    TAttributeWriter(pugi::xml_node node, bool over)
        : fNode(node), fOver(over), fNext(over ? node.first_attribute() : pugi::xml_attribute())
    {
    }

    void Put(const char* name, const char* value, size_t size)
    {
        if (!fOver) {
            fNode.append_attribute(name).set_value(value, size);
            return;
        }
        if (pugi::xml_attribute over = Over(name); over && !Same(over.value(), value, size))
            over.set_value(value, size);
    }

    void Put(const char* name, QStringView text)
    {
        if (!fOver) {
            SetText(fNode.append_attribute(name), text);
            return;
        }
        // A text the attribute holds already is not converted.
        if (const pugi::xml_attribute over = Over(name); over && !Same(over.value(), text))
            SetText(over, text);
    }

    // A new element's text, less the first skip characters of a text (an enumeration prefix);
    // a number goes in as its decimal digits.
    void Put(const char* name, const TNewText& text, qsizetype skip = 0)
    {
        if (!text.isNumber) {
            Put(name, QStringView(text.text).mid(qMin(skip, text.text.size())));
            return;
        }
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, text.number).ptr;
        Put(name, digits, size_t(end - digits));
    }

    // Whether the element had the form: every attribute put over one of that name, none left.
    bool Fits() const { return !fOver || (fFits && !fNext); }

private:
    // Writing over: the next attribute when it has the name (the one after it is next then);
    // null, the element then of another form, when it has not.
    pugi::xml_attribute Over(const char* name)
    {
        if (!fFits)
            return {};
        const pugi::xml_attribute over = fNext;
        if (!over || std::strcmp(over.name(), name) != 0) {
            fFits = false;
            return {};
        }
        fNext = over.next_attribute();
        return over;
    }
    Q_NEVER_INLINE static void SetText(pugi::xml_attribute target, QStringView text)
    {
        char ascii[128];
        const qsizetype size = text.size();
        const char16_t* units = text.utf16();
        if (size <= qsizetype(sizeof ascii)) {
            char16_t all = 0;
            for (qsizetype i = 0; i < size; ++i) {
                all |= units[i];
                ascii[i] = char(units[i]);
            }
            if (all < 0x80) {
                target.set_value(ascii, size_t(size));
                return;
            }
        }
        const QByteArray stored = xmltext::NarrowToTree(text.toString());
        target.set_value(stored.constData(), size_t(stored.size()));
    }
    static bool Same(const char* old, const char* value, size_t size)
    {
        for (size_t i = 0; i < size; ++i)
            if (old[i] != value[i] || old[i] == '\0')
                return false;
        return old[size] == '\0';
    }
    // Compares ASCII text only: any other is taken as differing (its tree form is not compared).
    static bool Same(const char* old, QStringView text)
    {
        const char16_t* units = text.utf16();
        for (qsizetype i = 0; i < text.size(); ++i)
            if (units[i] >= 0x80 || char16_t(old[i]) != units[i] || old[i] == '\0')
                return false;
        return old[text.size()] == '\0';
    }

    pugi::xml_node fNode;
    bool fOver;
    pugi::xml_attribute fNext;
    bool fFits = true;
};

// Verification or Alt_Verification of a detector or module (each class has its own).
TNewText VerificationText(TPropDevice* x, bool alt)
{
    if (auto* d = qobject_cast<TPropDetector*>(x))
        return Name(alt ? d->Alt_Verification() : d->Verification());
    if (auto* m = qobject_cast<TPropModule*>(x))
        return Name(alt ? m->Alt_Verification() : m->Verification());
    return x->PropValue(alt ? QStringLiteral("Alt_Verification") : QStringLiteral("Verification"));
}

TStoredText StoredTextOf(const QString& name)
{
    static const TNameMap<TStoredText> texts = {
        {QStringLiteral("DevTypeListID"), [](TPropDevice* x) -> TNewText { return Number(x->DevTypeListID()); }},
        {QStringLiteral("DependentAddress"), [](TPropDevice* x) -> TNewText { return Number(x->DependentAddress()); }},
        {QStringLiteral("NumberAddresses"), [](TPropDevice* x) -> TNewText { return Number(x->NumberAddresses()); }},
        {QStringLiteral("PanelModelID"), [](TPropDevice* x) -> TNewText { return Number(x->PanelModelID()); }},
        {QStringLiteral("ModelID"), [](TPropDevice* x) -> TNewText { return Number(x->ModelID()); }},
        {QStringLiteral("IsInput"), [](TPropDevice* x) -> TNewText { return TrueFalse(x->IsInput()); }},
        {QStringLiteral("Is_output"), [](TPropDevice* x) -> TNewText { return TrueFalse(x->IsOutput()); }},
        {QStringLiteral("Family_Type"), [](TPropDevice* x) -> TNewText { return Number(x->Family_Type()); }},
        {QStringLiteral("Hardware_Type"), [](TPropDevice* x) -> TNewText { return Number(x->Hardware_Type()); }},
        {QStringLiteral("Personality"), [](TPropDevice* x) -> TNewText { return Number(x->Personality()); }},
        {QStringLiteral("Input_Type"), [](TPropDevice* x) -> TNewText { return Number(x->Input_Type()); }},
        {QStringLiteral("Trouble_Type"), [](TPropDevice* x) -> TNewText { return Number(x->Trouble_Type()); }},
        {QStringLiteral("Input_2_Type"), [](TPropDevice* x) -> TNewText { return Number(x->Input_2_Type()); }},
        {QStringLiteral("Input_3_Type"), [](TPropDevice* x) -> TNewText { return Number(x->Input_3_Type()); }},
        {QStringLiteral("Mod_Timers"), [](TPropDevice* x) -> TNewText { return Number(x->Mod_Timers()); }},
        {QStringLiteral("Mapped"), [](TPropDevice* x) -> TNewText { return Name(x->Mapped()); }},
        {QStringLiteral("Verified"), [](TPropDevice* x) -> TNewText { return Name(x->Verified()); }},
        {QStringLiteral("Node_Type"), [](TPropDevice* x) -> TNewText { return Number(x->Node_Type()); }},
        {QStringLiteral("Balanced"), [](TPropDevice* x) -> TNewText { return Name(x->Balanced()); }},
        {QStringLiteral("EOL_Anchor"), [](TPropDevice* x) -> TNewText { return Name(x->Eol_Anchor()); }},
        {QStringLiteral("Next_Address"), [](TPropDevice* x) -> TNewText { return Number(x->Next_Address()); }},
        {QStringLiteral("Level"), [](TPropDevice* x) -> TNewText { return Number(x->Level()); }},
        {QStringLiteral("M_Link_Id"), [](TPropDevice* x) -> TNewText { return Number(x->M_Link_Id()); }},
        {QStringLiteral("Card_Address"), [](TPropDevice* x) -> TNewText { return Number(x->Card_Address()); }},
        {QStringLiteral("Production_Date"), [](TPropDevice* x) -> TNewText { return FloatToUSText(x->Production_Date()); }},
        {QStringLiteral("Maintenance_Date"), [](TPropDevice* x) -> TNewText { return FloatToUSText(x->Maintenance_Date()); }},
        {QStringLiteral("Dirty"), [](TPropDevice* x) -> TNewText { return Number(x->Dirty()); }},
        {QStringLiteral("CoLifeTime"), [](TPropDevice* x) -> TNewText { return Number(x->CoLifeTime()); }},
        {QStringLiteral("Communicating"), [](TPropDevice* x) -> TNewText { return Name(x->Communicating()); }},
        {QStringLiteral("Programmed"), [](TPropDevice* x) -> TNewText { return Name(x->Programmed()); }},
        {QStringLiteral("Internal_Trouble_Bits"), [](TPropDevice* x) -> TNewText { return Number(x->Internal_Trouble_Bits()); }},
        {QStringLiteral("State_Bits"), [](TPropDevice* x) -> TNewText { return Number(x->State_Bits()); }},
        {QStringLiteral("Mapping_Message_Counter"), [](TPropDevice* x) -> TNewText { return Number(x->Mapping_Message_Counter()); }},
        {QStringLiteral("Response_Current"), [](TPropDevice* x) -> TNewText { return Number(x->Response_Current()); }},
        {QStringLiteral("Daily_Retries"), [](TPropDevice* x) -> TNewText { return Number(x->Daily_Retries()); }},
        {QStringLiteral("Hourly_Retries"), [](TPropDevice* x) -> TNewText { return Number(x->Hourly_Retries()); }},
        {QStringLiteral("Parent_Address"), [](TPropDevice* x) -> TNewText { return Number(x->Parent_Address()); }},
        {QStringLiteral("Child_Address"), [](TPropDevice* x) -> TNewText { return Number(x->Child_Address()); }},
        {QStringLiteral("Start_Address"), [](TPropDevice* x) -> TNewText { return Number(x->Start_Address()); }},
        {QStringLiteral("Short_Address"), [](TPropDevice* x) -> TNewText { return Number(x->Short_Address()); }},
        {QStringLiteral("Alt_Input_Type"), [](TPropDevice* x) -> TNewText { return Number(x->Alt_Input_Type()); }},
        {QStringLiteral("Alt_Input_3_Type"), [](TPropDevice* x) -> TNewText { return Number(x->Alt_Input_3_Type()); }},
        {QStringLiteral("Alt_Personality"), [](TPropDevice* x) -> TNewText { return Number(x->Alt_Personality()); }},
        // Published values, as their text.
        {QStringLiteral("Device_Address"), [](TPropDevice* x) -> TNewText { return Number(x->Device_Address()); }},
        {QStringLiteral("Model"), [](TPropDevice* x) -> TNewText { return Name(x->Model()); }},
        {QStringLiteral("Device_Type"), [](TPropDevice* x) -> TNewText { return Name(x->Device_Type()); }},
        {QStringLiteral("Serial_Number"), [](TPropDevice* x) -> TNewText { return x->Serial_Number(); }},
        {QStringLiteral("Correlation_IN1"), [](TPropDevice* x) -> TNewText { return x->Correlation_IN1(); }},
        {QStringLiteral("Correlation_IN2"), [](TPropDevice* x) -> TNewText { return x->Correlation_IN2(); }},
        {QStringLiteral("Correlation_OUT"), [](TPropDevice* x) -> TNewText { return x->Correlation_OUT(); }},
        {QStringLiteral("Trouble_Correlation"), [](TPropDevice* x) -> TNewText { return Number(x->Trouble_Correlation()); }},
        {QStringLiteral("Pre_Alarm_Correlation"), [](TPropDevice* x) -> TNewText { return Number(x->PRE_ALARM_Correlation()); }},
        {QStringLiteral("Zone"), [](TPropDevice* x) -> TNewText { return Number(x->Zone()); }},
        {QStringLiteral("SecZone"), [](TPropDevice* x) -> TNewText { return Number(x->SecZone()); }},
        {QStringLiteral("Message_Line_1"), [](TPropDevice* x) -> TNewText { return x->Message_Line_1(); }},
        {QStringLiteral("Message_Line_2"), [](TPropDevice* x) -> TNewText { return x->Message_Line_2(); }},
        {QStringLiteral("Operation"), [](TPropDevice* x) -> TNewText { return Name(x->Operation()); }},
        {QStringLiteral("AltOperation"), [](TPropDevice* x) -> TNewText { return Name(x->AltOperation()); }},
        {QStringLiteral("User_Key"), [](TPropDevice* x) -> TNewText { return Number(x->User_Key()); }},
        {QStringLiteral("User_Key_Type"), [](TPropDevice* x) -> TNewText { return Name(x->User_Key_Type()); }},
        {QStringLiteral("User_Key_Function"), [](TPropDevice* x) -> TNewText { return Number(x->User_Key_Function()); }},
        {QStringLiteral("Coder1"), [](TPropDevice* x) -> TNewText { return Number(x->Coder1()); }},
        {QStringLiteral("Coder2"), [](TPropDevice* x) -> TNewText { return Number(x->Coder2()); }},
        {QStringLiteral("Coder3"), [](TPropDevice* x) -> TNewText { return Number(x->Coder3()); }},
        {QStringLiteral("Coder4"), [](TPropDevice* x) -> TNewText { return Number(x->Coder4()); }},
        {QStringLiteral("Byte_Pool"), [](TPropDevice* x) -> TNewText { return x->Byte_Pool(); }},
        {QStringLiteral("Verification"), [](TPropDevice* x) -> TNewText { return VerificationText(x, false); }},
        {QStringLiteral("Alt_Verification"), [](TPropDevice* x) -> TNewText { return VerificationText(x, true); }},
        {QStringLiteral("Sensitivity"), [](TPropDevice* x) -> TNewText { return Name(Det(x)->Sensitivity()); }},
        {QStringLiteral("Alt_Sensitivity"), [](TPropDevice* x) -> TNewText { return Name(Det(x)->Alt_Sensitivity()); }},
        {QStringLiteral("Pre_Alarm"), [](TPropDevice* x) -> TNewText { return Name(Det(x)->Pre_Alarm()); }},
        {QStringLiteral("Alt_Pre_Alarm"), [](TPropDevice* x) -> TNewText { return Name(Det(x)->Alt_Pre_Alarm()); }},
        {QStringLiteral("Base"), [](TPropDevice* x) -> TNewText { return Name(Det(x)->Base()); }},
        {QStringLiteral("Follow_Option"), [](TPropDevice* x) -> TNewText { return Name(Det(x)->Follow_Option()); }},
        {QStringLiteral("Follow_CO"), [](TPropDevice* x) -> TNewText { return Name(Det(x)->Follow_CO()); }},
        {QStringLiteral("Latched"), [](TPropDevice* x) -> TNewText { return Name(Det(x)->Latched()); }},
    };
    const auto it = texts.find(name);
    return it == texts.end() ? nullptr : it->second;
}

// One attribute of a new device element, resolved once per kind.
struct TNewAttribute {
    QString name;
    TDeviceAttributeSlot slot;
    TStoredText text;
    quint8 given;   // the given-flag bit of the name (TPropDevice::TAwaitedElement::flags); 0 for others
};

// The attributes of a new element of the kind, in their stored order.
const std::vector<TNewAttribute>& NewAttributes(bool detector)
{
    const auto build = [](const char* const* names, size_t count, bool forDetector) {
        std::vector<TNewAttribute> attributes;
        for (size_t i = 0; i < count; ++i) {
            const QString name = QString::fromLatin1(names[i]);
            const TDeviceAttributeSlot slot = DeviceAttributeSlot(name, forDetector);
            const quint8 given = name == QLatin1String("IsInput")     ? quint8(TPropDevice::GivenIsInput)
                                 : name == QLatin1String("Is_output") ? quint8(TPropDevice::GivenIsOutput)
                                                                      : quint8(0);
            if (slot.attr)
                attributes.push_back({name, slot, StoredTextOf(name), given});
        }
        return attributes;
    };
    static const std::vector<TNewAttribute> detectors = build(kDetectorOrder, std::size(kDetectorOrder), true);
    static const std::vector<TNewAttribute> modules = build(kModuleOrder, std::size(kModuleOrder), false);
    return detector ? detectors : modules;
}

// given: the device's given flags.
TNewText NewAttributeText(const TNewAttribute& a, TPropDevice* device, quint8 given)
{
    if (a.given & given)
        return TPropDevice::FlagText(given & (a.given == TPropDevice::GivenIsInput ? TPropDevice::GivenInputValue
                                                                                    : TPropDevice::GivenOutputValue));
    return a.text ? a.text(device) : device->PropValue(a.name);
}

// The eight event entries of a new device element, in their stored order.
// Hands the texts of the eight events of a new device element to put(event, texts), in their
// stored order, each with the texts of its stored attributes in theirs.
template <typename PutEvent>
void ForNewEvents(TPropDevice* device, const TPropDevice::TAwaitedElement* awaited, PutEvent&& put)
{
    const int type = int(device->Device_Type());
    // The entries after the first take the defaults of their kind, the same for every device.
    static const std::array<TEventNotificationRec, 7> byKind = [] {
        std::array<TEventNotificationRec, 7> made;
        const quint8 kinds[7] = {1, 2, 3, 5, 7, 8, 9};
        for (size_t i = 0; i < made.size(); ++i)
            NotificationDefaultsByKind(kinds[i], made[i]);
        return made;
    }();
    // The first and last entries may differ by device; the others are the kind's as they are.
    // An entry given every text but its name (as a read gives them) takes no defaults.
    static_assert(TPropDevice::TAwaitedElement::EventAttributes == 6);
    const auto givenAllButName = [awaited](size_t entry) {
        return awaited && (awaited->eventsGiven[entry] & 0x3E) == 0x3E;
    };
    TEventNotificationRec first, last;
    const bool firstDefaults = !givenAllButName(0), lastDefaults = !givenAllButName(7);
    if (firstDefaults)
        DeviceTypeNotificationDefaults(quint8(type), first);
    if (lastDefaults)
        last = byKind[6];
    const bool detector = device->IsDetector();
    const bool co = detector && (type == 103 || type == 104 || (type >= 110 && type <= 129) || (type >= 132 && type <= 146));
    if (co) {
        for (TEventNotificationRec* r : {&first, &last}) {
            r->Account = QStringLiteral("Account_1");
            r->IPAccount = QStringLiteral("255");
        }
    } else if (lastDefaults && detector && type == int(TDeviceTypes::dtCO_Supv_Latching)) {
        last.Account = QStringLiteral("Account_1");
        last.IPAccount = QStringLiteral("255");
        last.Printer = QStringLiteral("Yes");
        last.CID = QStringLiteral("200");
    } else if (lastDefaults) {
        last.Account = LocalizeText(QStringLiteral("None"));
        last.IPAccount = QStringLiteral("0");
        last.Printer = QStringLiteral("No");
        last.CID = QStringLiteral("000");
    }
    const TEventNotificationRec* const recs[8] = {&first,     &byKind[0], &byKind[1], &byKind[2],
                                                  &byKind[3], &byKind[4], &byKind[5], &last};
    static const QString names[8] = {QStringLiteral("Active"),    QStringLiteral("Alarm Verify"),
                                     QStringLiteral("Disable"),   QStringLiteral("Maintenance Alert"),
                                     QStringLiteral("Pre Alarm"), QStringLiteral("Test"),
                                     QStringLiteral("Trouble"),   QStringLiteral("Active3")};
    // The texts the device was given before it had its element replace the defaults.
    static_assert(TPropDevice::TAwaitedElement::Events == 8
                  && TPropDevice::TAwaitedElement::EventAttributes == StoredNotificationCount);
    for (int i = 0; i < 8; ++i) {
        const TEventNotificationRec& r = *recs[i];
        const QString name = LocalizeText(names[i]);
        const QString* const defaults[StoredNotificationCount] = {&name, &r.LCD, &r.Printer, &r.Account, &r.IPAccount, &r.CID};
        std::array<QStringView, StoredNotificationCount> texts;
        for (int a = 0; a < StoredNotificationCount; ++a)
            texts[size_t(a)] = awaited && (awaited->eventsGiven[size_t(i)] >> a & 1u)
                                   ? QStringView(awaited->eventTexts[size_t(i)][size_t(a)])
                                   : QStringView(*defaults[a]);
        put(texts);
    }
}

// The eight event entries of a new device element, appended in their stored order.
void AppendDefaultNotifications(const TXMLNode& element, TPropDevice* device,
                                const TPropDevice::TAwaitedElement* awaited)
{
    // The Events list of the new element is filled here at once; its document learns of the
    // entries once, when they are all there.
    pugi::xml_node events = element.ChildNode("Events").Node();
    // Each entry is new: its attributes are appended in order, with no search for each.
    ForNewEvents(device, awaited, [&events](const std::array<QStringView, StoredNotificationCount>& texts) {
        TAttributeWriter writer(events.append_child("Event"), false);
        for (int a = 0; a < StoredNotificationCount; ++a)
            writer.Put(StoredNotificationAttribute(a), texts[size_t(a)]);
    });
    element.OwnerDocument().ChildAdded(events);
}

// The attributes of a new device element, in their stored order; false when the detector's
// output flag, given before the element was written, has no attribute name to go in.
bool PutNewAttributes(TAttributeWriter& writer, TPropDevice* device, bool detector, quint8 given)
{
    const bool co = IsCOModelID(device->ModelID());
    for (const TNewAttribute& a : NewAttributes(detector)) {
        if (a.slot.coOnly && !co)
            continue;
        // An enumeration's name is stored without its prefix (StripEnumPrefix).
        writer.Put(a.slot.attr, NewAttributeText(a, device, given), a.slot.prefix ? qsizetype(std::strlen(a.slot.prefix)) : 0);
    }
    // A detector's output flag is no attribute of a new element; set before the element
    // was written, it is stored after the others, as its setter would have added it.
    if (detector && (given & TPropDevice::GivenIsOutput)) {
        static const char* const isOutput = DeviceAttributeSlot(QStringLiteral("Is_output"), true).attr;
        if (!isOutput)
            return false;
        writer.Put(isOutput, QStringView(TPropDevice::FlagText(given & TPropDevice::GivenOutputValue)));
    }
    return true;
}

} // namespace

std::span<const char* const> NewDeviceAttributeOrder(bool detector)
{
    if (detector)
        return kDetectorOrder;
    return kModuleOrder;
}

void WriteNewDeviceElement(TXMLNode& element, TPropDevice* device, bool detector,
                           const TPropDevice::TAwaitedElement* awaited)
{
    pugi::xml_node node = element.Node();
    const quint8 given = awaited ? awaited->flags : quint8(0);
    const bool fresh = !node.first_attribute();
    bool outputWritten = false;
    if (fresh) {
        // The element is new: its attributes are appended in order, in one pass.
        TAttributeWriter writer(node, false);
        outputWritten = PutNewAttributes(writer, device, detector, given);
        element.OwnerDocument().MarkModified();
    } else {
        TAttributeNames present;
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
            present.insert(a.name());
        for (const TNewAttribute& a : NewAttributes(detector))
            WriteNewDeviceAttribute(element, detector, a.name, NewAttributeText(a, device, given).Text(), present);
    }
    if (detector && (given & TPropDevice::GivenIsOutput) && !outputWritten)
        WriteDeviceAttribute(element, true, QStringLiteral("Is_output"),
                             TPropDevice::FlagText(given & TPropDevice::GivenOutputValue));
    AppendDefaultNotifications(element, device, awaited);
}

bool OverwriteDeviceElement(pugi::xml_node node, TPropDevice* device, bool detector,
                            const TPropDevice::TAwaitedElement* awaited)
{
    TAttributeWriter writer(node, true);
    if (!PutNewAttributes(writer, device, detector, awaited ? awaited->flags : quint8(0)) || !writer.Fits())
        return false;
    // Its one child is the Events list, with no attribute, of eight entries without children.
    const pugi::xml_node events = node.first_child();
    if (!events || events.type() != pugi::node_element || std::strcmp(events.name(), "Events") != 0
        || events.first_attribute() || events.next_sibling())
        return false;
    pugi::xml_node entry = events.first_child();
    bool fits = true;
    ForNewEvents(device, awaited, [&](const std::array<QStringView, StoredNotificationCount>& texts) {
        if (!fits)
            return;
        if (!entry || entry.type() != pugi::node_element || std::strcmp(entry.name(), "Event") != 0
            || entry.first_child()) {
            fits = false;
            return;
        }
        TAttributeWriter entryWriter(entry, true);
        for (int a = 0; a < StoredNotificationCount; ++a)
            entryWriter.Put(StoredNotificationAttribute(a), texts[size_t(a)]);
        fits = entryWriter.Fits();
        entry = entry.next_sibling();
    });
    return fits && !entry;
}

} // namespace zel
