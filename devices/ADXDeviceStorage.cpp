#include "devices/ADXDeviceStorage.h"

#include "core/CommonRoutines.h"
#include "core/DocumentGeneration.h"
#include "core/EnumNameTable.h"
#include "core/EnumNames.h"
#include "core/NameMap.h"
#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "devices/DefaultDevices.h"
#include "devices/DeviceStorageNames.h"
#include "devices/DevicesLog.h"
#include "devices/EventNotificationDefaults.h"
#include "devices/PropDetector.h"
#include "devices/PropModule.h"
#include "panels/ADXBindingRoutines.h"
#include "panels/ADXPanel.h"
#include "panels/RemoteZoneModels.h"
#include "schemas/XmlText.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace zel {

namespace {

// The list key of an address: three digits with leading zeros ("005").
QString KeyOf(int addr)
{
    if (addr >= 0 && addr <= 999) {
        const char16_t digits[3] = {char16_t(u'0' + addr / 100), char16_t(u'0' + addr / 10 % 10),
                                    char16_t(u'0' + addr % 10)};
        return QString(reinterpret_cast<const QChar*>(digits), 3);
    }
    return QStringLiteral("%1").arg(addr, 3, 10, QLatin1Char('0'));
}

// A name of the device at loop and address: the text before, the loop number, the text between
// and the address (digits as they are, or as KeyOf gives them when keyed).
QString NameAt(QLatin1StringView before, int loop, QLatin1StringView between, int addr, bool keyed)
{
    char digits[16];
    QString name;
    name.reserve(before.size() + between.size() + 16);
    name.append(before);
    name.append(QLatin1StringView(digits, std::to_chars(digits, digits + sizeof digits, loop).ptr - digits));
    name.append(between);
    if (keyed)
        name.append(KeyOf(addr));
    else
        name.append(QLatin1StringView(digits, std::to_chars(digits, digits + sizeof digits, addr).ptr - digits));
    return name;
}

// A listed device shows its model, type and message lines, and its serial number where the
// channel's devices have one.
void ShowListedValues(TPropDevice* device)
{
    const QString model = QStringLiteral("Model"), type = QStringLiteral("Device_Type");
    const QString line1 = QStringLiteral("Message_Line_1"), line2 = QStringLiteral("Message_Line_2");
    if (CurrentChannel() != TChannel::ADX_Qor && CurrentChannel() != TChannel::ADX_Sarn)
        device->ShowEach({model, type, line1, line2, QStringLiteral("Serial_Number")});
    else
        device->ShowEach({model, type, line1, line2});
}

bool ValidLoop(int loop) { return loop >= 1 && loop <= TADXPanel::DeviceListCount; }

TPropDevice* AsDevice(TPropBase* object) { return qobject_cast<TPropDevice*>(object); }

// Removes an element from its parent and tells its document.
void RemoveElement(const TXMLNode& element)
{
    if (element.IsNull())
        return;
    pugi::xml_node node = element.Node();
    node.parent().remove_child(node);
    element.OwnerDocument().ChildRemoved();
}

// A child element when it exists (a look that adds nothing to the document).
pugi::xml_node ExistingChild(pugi::xml_node node, const char* tag) { return node ? node.child(tag) : pugi::xml_node(); }

QString RawAttribute(pugi::xml_node node, const char* name)
{
    return QString::fromUtf8(node.attribute(name).value());
}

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

// Appends an attribute to an element being filled, its text in the tree's form (plain ASCII
// text as it is, without a buffer of its own).
void AppendAttribute(pugi::xml_node node, const char* attribute, QStringView text)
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
            node.append_attribute(attribute).set_value(ascii, size_t(size));
            return;
        }
    }
    const QByteArray stored = xmltext::NarrowToTree(text.toString());
    node.append_attribute(attribute).set_value(stored.constData(), size_t(stored.size()));
}

// The same for a new element's text, less the first skip characters of a text (an enumeration
// prefix); a number goes in as its decimal digits.
void AppendNewAttribute(pugi::xml_node node, const char* attribute, const TNewText& text, qsizetype skip = 0)
{
    if (!text.isNumber) {
        AppendAttribute(node, attribute, QStringView(text.text).mid(qMin(skip, text.text.size())));
        return;
    }
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, text.number).ptr;
    node.append_attribute(attribute).set_value(digits, size_t(end - digits));
}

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
    quint8 given;   // the device's given-flag bit of the name (TPropDevice::TakeGivenFlags); 0 for others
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
void AppendDefaultNotifications(const TXMLNode& element, TPropDevice* device)
{
    IXMLEvents events(element.DocumentPtr(), element.ChildNode("Events").Node());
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
    TEventNotificationRec first, last = byKind[6];
    DeviceTypeNotificationDefaults(quint8(type), first);
    const bool detector = device->IsDetector();
    const bool co = detector && (type == 103 || type == 104 || (type >= 110 && type <= 129) || (type >= 132 && type <= 146));
    if (co) {
        for (TEventNotificationRec* r : {&first, &last}) {
            r->Account = QStringLiteral("Account_1");
            r->IPAccount = QStringLiteral("255");
        }
    } else if (detector && type == int(TDeviceTypes::dtCO_Supv_Latching)) {
        last.Account = QStringLiteral("Account_1");
        last.IPAccount = QStringLiteral("255");
        last.Printer = QStringLiteral("Yes");
        last.CID = QStringLiteral("200");
    } else {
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
    const std::unique_ptr<TPropDevice::TNewEventTexts> given = device->TakeNewEventTexts();
    static_assert(TPropDevice::TNewEventTexts::Count == 8 && TPropDevice::TNewEventTexts::Attributes == StoredNotificationCount);
    // Each entry is new: its attributes are appended in order, with no search for each.
    for (int i = 0; i < 8; ++i) {
        const pugi::xml_node e = events.Add().Node();
        const TEventNotificationRec& r = *recs[i];
        const QString name = LocalizeText(names[i]);
        const QString* const defaults[StoredNotificationCount] = {&name, &r.LCD, &r.Printer, &r.Account, &r.IPAccount, &r.CID};
        for (int a = 0; a < StoredNotificationCount; ++a)
            AppendAttribute(e, StoredNotificationAttribute(a),
                            given && (given->given[size_t(i)] >> a & 1u) ? given->texts[size_t(i)][size_t(a)] : *defaults[a]);
    }
    element.OwnerDocument().MarkModified();
}

// The published properties of a device class that a read pulls from the element by their own
// name, each with its key and stored-name row, in the order a new element holds the attributes
// (so that each look-up starts where the last one ended); made once per class. Base and
// Follow_Option are left to their getters, which hold back the change hooks while they pull.
struct TTakenProperty {
    TPropKey key;
    int row;
    const TPropInfo* info;   // as FindProperty finds the key's name for the class
};

const std::vector<TTakenProperty>& TakenDeviceProperties(const QMetaObject* cls, bool detector)
{
    static QHash<const QMetaObject*, std::vector<TTakenProperty>> byClass[2];
    QHash<const QMetaObject*, std::vector<TTakenProperty>>& known = byClass[detector ? 1 : 0];
    auto it = known.find(cls);
    if (it != known.end())
        return *it;
    const auto position = [detector](const QString& name) {
        const char* const* order = detector ? kDetectorOrder : kModuleOrder;
        const size_t count = detector ? std::size(kDetectorOrder) : std::size(kModuleOrder);
        for (size_t i = 0; i < count; ++i)
            if (name.compare(QLatin1String(order[i]), Qt::CaseInsensitive) == 0)
                return int(i);
        return int(count);
    };
    std::vector<std::pair<int, TTakenProperty>> ordered;
    for (const TPropInfo& info : PublishedProperties(cls)) {
        if (info.kind == TPropKind::Other || info.name == QLatin1String("Base")
            || info.name == QLatin1String("Follow_Option"))
            continue;
        // The relation's pre-alarm correlation is stored, and pulled, under another spelling.
        const QString name =
            info.name == QLatin1String("PRE_ALARM_Correlation") ? QStringLiteral("Pre_Alarm_Correlation") : info.name;
        ordered.push_back({position(name), TTakenProperty{TPropKey(name), DeviceNameRow(name), FindProperty(cls, name)}});
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TTakenProperty> taken;
    for (auto& entry : ordered)
        taken.push_back(std::move(entry.second));
    return *known.insert(cls, std::move(taken));
}

// Takes every value a read of the device would pull from its element, in one pass, so that the
// reads that follow find them pulled.
void TakeStoredValues(TPropDevice* device, TDeviceAttributes& attributes, bool detector)
{
    thread_local TDeviceTextCache texts;
    for (const TTakenProperty& p : TakenDeviceProperties(device->metaObject(), detector))
        device->TakePulledText(p.key, attributes.Read(p.row, texts), p.info);
}

} // namespace

namespace {

// A device's values through its element's attributes, found once for the length of a hold.
class TElementAccess : public TDeviceValueAccess {
public:
    TElementAccess(TADXPanel& panel, const TXMLNode& element, bool detector)
        : fPanel(panel), fAttributes(element, detector)
    {
    }
    QString Read(const QString& propName) override { return fAttributes.Read(DeviceNameRow(propName)); }
    bool Write(const QString& propName, const QString& value) override
    {
        return fPanel.Stored(fAttributes.Write(propName, value));
    }
    bool StoresEveryValue() override { return fAttributes.HoldsEvery(); }

private:
    TADXPanel& fPanel;
    TDeviceAttributes fAttributes;
};

} // namespace

TXMLNode& DeviceElement(TPropDevice* device)
{
    // The device's own handle, so that its look-up hint carries from one read to the next. The
    // null handle answers devices without an element (nothing writes through a null handle).
    if (device && device->IsDetector())
        return static_cast<TPropDetector*>(device)->XMLDetector;
    if (auto* m = qobject_cast<TPropModule*>(device))
        return m->XMLModule;
    static TXMLNode none;
    none = TXMLNode();
    return none;
}

namespace {
void SetDeviceElement(TPropDevice* device, const TXMLNode& element)
{
    if (auto* d = qobject_cast<TPropDetector*>(device))
        d->XMLDetector = element.IsNull() ? IXMLDetector() : IXMLDetector(element.DocumentPtr(), element.Node());
    else if (auto* m = qobject_cast<TPropModule*>(device))
        m->XMLModule = element.IsNull() ? IXMLModule() : IXMLModule(element.DocumentPtr(), element.Node());
}
} // namespace

TADXDeviceStorage::TADXDeviceStorage(TADXPanel& panel) : fPanel(panel) {}

TADXDeviceStorage::~TADXDeviceStorage() = default;

void TADXDeviceStorage::Install()
{
    TADXPanel::SetDeviceStoreFactory(
        [](TADXPanel& panel) -> std::unique_ptr<IADXDeviceStore> { return std::make_unique<TADXDeviceStorage>(panel); });
}

TADXDeviceStorage* TADXDeviceStorage::Of(const TADXPanel* panel)
{
    return panel ? dynamic_cast<TADXDeviceStorage*>(panel->DeviceStore()) : nullptr;
}

// ---------------------------------------------------------------- queries

int TADXDeviceStorage::GetNumDevices(int aLoop) const { return int(fPanel.DeviceList(aLoop).size()); }

int TADXDeviceStorage::GetNumDetectors(int aLoop) const
{
    int n = 0;
    for (TPropBase* d : fPanel.DeviceList(aLoop))
        n += qobject_cast<TPropDetector*>(d) ? 1 : 0;
    return n;
}

int TADXDeviceStorage::GetNumModules(int aLoop) const
{
    int n = 0;
    for (TPropBase* d : fPanel.DeviceList(aLoop))
        n += qobject_cast<TPropModule*>(d) ? 1 : 0;
    return n;
}

TPropDevice* TADXDeviceStorage::GetDevice(int aLoop, int idx) const
{
    const TADXPanel::TDeviceList& list = fPanel.DeviceList(aLoop);
    if (idx < 0 || idx >= list.size())
        return nullptr;
    TLastPosition& last = fLastPosition;
    if (last.loop == aLoop && last.index <= idx && last.list.isSharedWith(list)) {
        last.at = std::next(last.at, idx - last.index);
    } else {
        last.list = list;
        last.loop = aLoop;
        last.at = std::next(std::as_const(last.list).cbegin(), idx);
    }
    last.index = idx;
    return AsDevice(*last.at);
}

TPropDevice* TADXDeviceStorage::GetDeviceByAddr(int aLoop, int addr) const
{
    TPropDevice* device = nullptr;
    FindDevice(aLoop, addr, device);
    return device;
}

TPropDevice* TADXDeviceStorage::GetDeviceByShortAddr(int aLoop, int aShortAddr) const
{
    for (TPropBase* b : fPanel.DeviceList(aLoop))
        if (TPropDevice* d = AsDevice(b); d && d->Short_Address() == aShortAddr)
            return d;
    return nullptr;
}

TPropDevice* TADXDeviceStorage::GetDeviceBySerialNum(int aLoop, const QString& aSerialNum) const
{
    for (TPropBase* b : fPanel.DeviceList(aLoop))
        if (TPropDevice* d = AsDevice(b); d && d->Serial_Number() == aSerialNum)
            return d;
    return nullptr;
}

int TADXDeviceStorage::GetDeviceIdx(int aLoop, int addr) const
{
    int i = 0;
    for (TPropBase* b : fPanel.DeviceList(aLoop)) {
        if (TPropDevice* d = AsDevice(b); d && d->Device_Address() == addr)
            return i;
        ++i;
    }
    return -1;
}

bool TADXDeviceStorage::FindDevice(int aLoop, int aAddr, TPropDevice*& aDevice) const
{
    const TADXPanel::TDeviceList& list = fPanel.DeviceList(aLoop);
    const auto it = list.constFind(KeyOf(aAddr));
    aDevice = it == list.constEnd() ? nullptr : AsDevice(*it);
    return it != list.constEnd();
}

bool TADXDeviceStorage::FindDevice(int aLoop, int aAddr) const { return fPanel.DeviceList(aLoop).contains(KeyOf(aAddr)); }

bool TADXDeviceStorage::IsSerialNumberInUse(TPropDevice* aDevice, const QString& serialNumber) const
{
    for (int loop = 1; loop <= TADXPanel::DeviceListCount; ++loop)
        for (TPropBase* b : fPanel.DeviceList(loop))
            if (TPropDevice* d = AsDevice(b); d && d != aDevice && d->Serial_Number() == serialNumber)
                return true;
    return false;
}

// ---------------------------------------------------------------- binding

void TADXDeviceStorage::BindEvents(TPropDevice* device)
{
    // Its values come from its element alone.
    device->SetPullsFromDocuments(true);
    device->OnSetDetector = [this](TPropDevice* s, int l, int a, const QString& n, const QString& v) {
        return SetDetectorToStorage(s, l, a, n, v);
    };
    device->OnGetDetector = [this](TPropDevice* s, int l, int a, const QString& n) {
        return GetDetectorFromStorage(s, l, a, n);
    };
    device->OnSetModule = [this](TPropDevice* s, int l, int a, const QString& n, const QString& v) {
        return SetModuleToStorage(s, l, a, n, v);
    };
    device->OnGetModule = [this](TPropDevice* s, int l, int a, const QString& n) {
        return GetModuleFromStorage(s, l, a, n);
    };
    device->OnOpenAccess = [this](TPropDevice* s) -> std::unique_ptr<TDeviceValueAccess> {
        return std::make_unique<TElementAccess>(fPanel, DeviceElement(s), s->IsDetector());
    };
    device->OnDuplicateSerialNumber = [this](TPropDevice* s, const QString& serial) {
        return IsSerialNumberInUse(s, serial);
    };
}

void TADXDeviceStorage::BindNotifications(TPropDevice* device)
{
    device->SetOnGetNotification([this](TPropBase* s, const QString& n) { return GetDeviceNotification(s, n); }, true);
    device->SetOnSetNotification(
        [this](TPropBase* s, const QString& n, const QString& v) { return SetDeviceNotification(s, n, v); });
}

bool TADXDeviceStorage::SetDetectorToStorage(TPropDevice* sender, int, int, const QString& propName, const QString& value)
{
    TXMLNode& element = DeviceElement(sender);
    return fPanel.Stored(WriteDeviceAttribute(element, true, propName, value));
}

bool TADXDeviceStorage::SetModuleToStorage(TPropDevice* sender, int, int, const QString& propName, const QString& value)
{
    TXMLNode& element = DeviceElement(sender);
    return fPanel.Stored(WriteDeviceAttribute(element, false, propName, value));
}

QString TADXDeviceStorage::GetDetectorFromStorage(TPropDevice* sender, int, int, const QString& propName)
{
    return ReadDeviceAttribute(DeviceElement(sender), true, propName);
}

QString TADXDeviceStorage::GetModuleFromStorage(TPropDevice* sender, int, int, const QString& propName)
{
    return ReadDeviceAttribute(DeviceElement(sender), false, propName);
}

// ---------------------------------------------------------------- adding

TPropDevice* TADXDeviceStorage::NewDeviceOfModel(TDeviceModel model, int modelAddress, int kind)
{
    TDefaultDevices* catalog = TDefaultDevices::Instance();
    TPropDevice* prototype = catalog ? catalog->GetDefaultDevice(model) : nullptr;
    if (prototype && kind >= 0 && prototype->IsDetector() != (kind == 1))
        prototype = nullptr;
    if (!prototype)
        return nullptr;
    TPropDevice* device = catalog->NewClone(prototype, &fPanel);
    if (auto* module = qobject_cast<TPropModule*>(device); module && modelAddress > 1)
        catalog->AddModule(prototype->ModelID(), module, modelAddress, true);
    return device;
}

bool TADXDeviceStorage::AddDevice(int aLoop, int aAddr, TPropDevice* aDevice, bool aAddToStorage, int aStartAddr)
{
    if (!aDevice || !ValidLoop(aLoop) || FindDevice(aLoop, aAddr)) {
        qCWarning(lcDevices) << "device not added: loop" << aLoop << "address" << aAddr << "is taken or invalid";
        return false;
    }
    aDevice->LoopNum = aLoop;
    aDevice->SetDevice_Address(aAddr);
    aDevice->setObjectName(NameAt(QLatin1StringView("Device_"), aLoop, QLatin1StringView("_"), aAddr, false));
    aDevice->SetMessage_Line_1(NameAt(QLatin1StringView("Loop "), aLoop, QLatin1StringView(" Device "), aAddr, true));
    aDevice->SetStart_Address(aStartAddr > 0 ? aStartAddr : aAddr);
    TADXPanel::TDeviceList& list = fPanel.MutableDeviceList(aLoop);
    list.insert(KeyOf(aAddr), aDevice);
    if (aAddToStorage && !AddDeviceToStorage(aLoop, aAddr, aDevice)) {
        list.remove(KeyOf(aAddr));
        return false;
    }
    return true;
}

TPropDevice* TADXDeviceStorage::AddDevice(int aLoop, int aAddr, TDeviceModel aModel, bool aAddToStorage,
                                          int aModelAddress)
{
    if (!ValidLoop(aLoop))
        return nullptr;
    TPropDevice* device = NewDeviceOfModel(aModel, aModelAddress, -1);
    if (!device)
        return nullptr;
    if (FindDevice(aLoop, aAddr))
        DeleteDevice(aLoop, aAddr, true);
    if (!AddDevice(aLoop, aAddr, device, aAddToStorage, 0)) {
        delete device;
        return nullptr;
    }
    // AddDevice gave it its name. A device without its element keeps its values as its own
    // until StoreAddedDevice writes them.
    if (aAddToStorage)
        BindEvents(device);
    ShowListedValues(device);
    return device;
}

bool TADXDeviceStorage::StoreAddedDevice(int aLoop, int aAddr, TPropDevice* aDevice)
{
    TPropDevice* listed = nullptr;
    if (!aDevice || !FindDevice(aLoop, aAddr, listed) || listed != aDevice || !DeviceElement(aDevice).IsNull())
        return false;
    if (!AddDeviceToStorage(aLoop, aAddr, aDevice)) {
        // It has no element: only its list entry goes (another element at its address stays).
        fPanel.MutableDeviceList(aLoop).remove(KeyOf(aAddr));
        delete aDevice;
        return false;
    }
    BindEvents(aDevice);
    return true;
}

bool TADXDeviceStorage::AddDeviceToStorage(int aLoop, int aAddr, TPropDevice* aDevice)
{
    if (!aDevice)
        return false;
    const bool detector = aDevice->IsDetector();
    // The new element takes the object's own values: its get events stay detached meanwhile.
    struct TDetached {
        TPropDevice* device;
        TOnGetDevice detector, module;
        explicit TDetached(TPropDevice* d)
            : device(d), detector(std::exchange(d->OnGetDetector, nullptr)), module(std::exchange(d->OnGetModule, nullptr))
        {
        }
        ~TDetached()
        {
            device->OnGetDetector = std::move(detector);
            device->OnGetModule = std::move(module);
        }
    } detached(aDevice);
    TXMLNode element;
    try {
        IXMLADXPanel doc = fPanel.XMLADXPanel();
        if (doc.IsNull())
            throw EXmlError(LocalizeText(QStringLiteral("No panel document is open")));
        IXMLLoop loop = doc.Get_Devices().Get_Loops().Items(aLoop - 1);
        element = detector ? TXMLNode(loop.Get_Detectors().Add()) : TXMLNode(loop.Get_Modules().Add());
        // The element is new: its attributes are appended in order, in one pass.
        pugi::xml_node node = element.Node();
        const std::vector<TNewAttribute>& attributes = NewAttributes(detector);
        const quint8 given = aDevice->TakeGivenFlags();
        const bool fresh = !node.first_attribute();
        if (fresh) {
            const bool co = IsCOModelID(aDevice->ModelID());
            for (const TNewAttribute& a : attributes) {
                if (a.slot.coOnly && !co)
                    continue;
                // An enumeration's name is stored without its prefix (StripEnumPrefix).
                AppendNewAttribute(node, a.slot.attr, NewAttributeText(a, aDevice, given),
                                a.slot.prefix ? qsizetype(std::strlen(a.slot.prefix)) : 0);
            }
            element.OwnerDocument().MarkModified();
        } else {
            TAttributeNames present;
            for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
                present.insert(a.name());
            for (const TNewAttribute& a : attributes)
                WriteNewDeviceAttribute(element, detector, a.name, NewAttributeText(a, aDevice, given).Text(), present);
        }
        // A detector's output flag is no attribute of a new element; set before the element
        // was written, it is stored after the others, as its setter would have added it.
        if (detector && (given & TPropDevice::GivenIsOutput)) {
            static const char* const isOutput = DeviceAttributeSlot(QStringLiteral("Is_output"), true).attr;
            const QString text = TPropDevice::FlagText(given & TPropDevice::GivenOutputValue);
            if (fresh && isOutput)
                AppendAttribute(node, isOutput, text);   // not among a new detector's attributes
            else
                WriteDeviceAttribute(element, true, QStringLiteral("Is_output"), text);
        }
        AppendDefaultNotifications(element, aDevice);
    } catch (const std::exception& e) {
        qCWarning(lcDevices) << "device element not written, loop" << aLoop << "address" << aAddr << ":" << e.what();
        RemoveElement(element);
        SetDeviceElement(aDevice, {});
        return false;
    }
    SetDeviceElement(aDevice, element);
    fPanel.Stored(true);
    BindNotifications(aDevice);
    return true;
}

// ---------------------------------------------------------------- loading

bool TADXDeviceStorage::LoadElement(int loop, const TXMLNode& element, bool detector, bool version6,
                                    TRemoteZoneGroups& groups, QString& error)
{
    // The element's attributes, found in one pass.
    TDeviceAttributes attributes(element, detector);
    static const int modelRow = DeviceNameRow(QStringLiteral("Model"));
    static const int addressRow = DeviceNameRow(QStringLiteral("Device_Address"));
    static const int startRow = DeviceNameRow(QStringLiteral("Start_Address"));
    static const int countRow = DeviceNameRow(QStringLiteral("NumberAddresses"));
    static const int parentRow = DeviceNameRow(QStringLiteral("Parent_Address"));
    const auto raw = [&attributes](int row) { return QString::fromUtf8(attributes.Raw(row)); };
    const QString modelName = raw(modelRow);
    const QString addressText = raw(addressRow);
    bool ok = false;
    const int address = addressText.toInt(&ok);
    if (!ok) {
        error = LocalizeText(QStringLiteral("Loop %1: the address \"%2\" is no number")).arg(loop).arg(addressText);
        return false;
    }
    const std::optional<TDeviceModel> model = StrToEnum<TDeviceModel>(modelName);
    if (!model) {
        error = LocalizeText(QStringLiteral("Loop %1, address %2: unknown device model \"%3\""))
                    .arg(loop)
                    .arg(address)
                    .arg(modelName);
        return false;
    }
    if (FindDevice(loop, address)) {
        const QString line =
            LocalizeText(QStringLiteral("Loop %1, address %2: a second device at this address is not listed"))
                .arg(loop)
                .arg(address);
        qCWarning(lcDevices) << line;
        fLoadReport << line;
        return true;
    }
    int modelAddresses = 1;
    if (!detector && version6) {
        const int start = raw(startRow).toInt();
        if (raw(countRow).toInt() == 2)
            modelAddresses = start == raw(parentRow).toInt() ? 2 : 1;
        else
            modelAddresses = std::abs(start - address) + 1;
    }
    TPropDevice* device = NewDeviceOfModel(*model, modelAddresses, detector ? 1 : 0);
    if (!device) {
        qCWarning(lcDevices) << "loop" << loop << "address" << address << ": no catalog model" << modelName;
        device = detector ? static_cast<TPropDevice*>(CreateProp<TPropDetector>(&fPanel))
                          : static_cast<TPropDevice*>(CreateProp<TPropModule>(&fPanel));
        device->SetModel(*model);
    }
    if (!AddDevice(loop, address, device, false, 0)) {
        delete device;
        error = LocalizeText(QStringLiteral("Loop %1, address %2: the device cannot be listed")).arg(loop).arg(address);
        return false;
    }
    SetDeviceElement(device, element);
    BindEvents(device);
    BindNotifications(device);
    ShowListedValues(device);
    TakeStoredValues(device, attributes, detector);

    if (detector) {
        // Base and Follow_Option are left to their first reads, which find their attributes
        // from Base's on.
        static const int baseRow = DeviceNameRow(QStringLiteral("Base"));
        DeviceElement(device).StartLookupsAt(attributes.Held(baseRow));
        return true;
    }
    const QString serial = QStringLiteral("Serial_Number");
    const int m = int(*model);
    if (IsRemoteZoneModel(m)) {
        if (IsRemoteZoneInputModel(m)) {
            if (groups.inputCount % 16 == 0)
                groups.inputStart = address;
            else
                device->Disable(serial);
            device->SetStart_Address(groups.inputStart);
            ++groups.inputCount;
        } else {
            if (groups.otherCount % 2 == 0)
                groups.otherStart = address;
            device->Disable(serial);
            device->SetStart_Address(groups.otherStart);
            ++groups.otherCount;
        }
    } else if (raw(parentRow).toInt() != 0) {
        device->Disable(serial);
    }
    return true;
}

bool TADXDeviceStorage::LoadDevices(QString& error)
{
    FreeDevices();
    fLoadReport.clear();
    const IXMLADXPanel doc = fPanel.XMLADXPanel();
    if (doc.IsNull())
        return true;
    const pugi::xml_node root = doc.Node();
    const QString loopsText = RawAttribute(root, "NumberOfLoop");
    bool ok = false;
    const int numberOfLoop = loopsText.toInt(&ok);
    if (!ok) {
        error = LocalizeText(QStringLiteral("The number of loops \"%1\" is no number")).arg(loopsText);
        return false;
    }
    std::vector<pugi::xml_node> loops;
    for (pugi::xml_node l = ExistingChild(ExistingChild(root, "Devices"), "Loops").child("Loop"); l;
         l = l.next_sibling("Loop"))
        loops.push_back(l);
    const int count = std::min({numberOfLoop, int(loops.size()), 4});
    if (numberOfLoop > count)
        qCWarning(lcDevices) << "NumberOfLoop" << numberOfLoop << "with" << loops.size() << "loop elements: loading"
                             << count;
    const bool version6 = RawAttribute(root, "CUDBVersion") == QLatin1String("6");
    const std::shared_ptr<TXMLDocument> owner = doc.DocumentPtr();
    for (int k = 1; k <= count; ++k) {
        std::vector<pugi::xml_node> detectors, modules;
        for (pugi::xml_node d = ExistingChild(loops[size_t(k - 1)], "Detectors").child("Detector"); d;
             d = d.next_sibling("Detector"))
            detectors.push_back(d);
        for (pugi::xml_node m = ExistingChild(loops[size_t(k - 1)], "Modules").child("Module"); m;
             m = m.next_sibling("Module"))
            modules.push_back(m);
        TRemoteZoneGroups groups;
        const size_t rows = std::max(detectors.size(), modules.size());
        for (size_t l = 0; l < rows; ++l) {
            if ((l < detectors.size() && !LoadElement(k, TXMLNode(owner, detectors[l]), true, version6, groups, error))
                || (l < modules.size() && !LoadElement(k, TXMLNode(owner, modules[l]), false, version6, groups, error))) {
                qCWarning(lcDevices) << error;
                FreeDevices();
                return false;
            }
        }
    }
    return true;
}

void TADXDeviceStorage::FreeDevices()
{
    for (int loop = 1; loop <= TADXPanel::DeviceListCount; ++loop) {
        TADXPanel::TDeviceList& list = fPanel.MutableDeviceList(loop);
        const TADXPanel::TDeviceList devices = std::exchange(list, {});
        qDeleteAll(devices);
    }
}

void TADXDeviceStorage::PanelInitializing()
{
    TDefaultDevices* catalog = TDefaultDevices::Instance();
    TPropADXPanel* panel = fPanel.PropPanel();
    if (!catalog || !panel)
        return;
    const TCountry market = panel->Marketplace();
    if (catalog->MarketPlace() == market)
        return;
    catalog->SetChannel(CurrentChannel());
    catalog->SetMarketPlace(market);
    catalog->LoadModel();
}

// ---------------------------------------------------------------- deleting and moving

bool TADXDeviceStorage::DeleteStorageElement(int aLoop, int aAddr, const char* listTag)
{
    const IXMLADXPanel doc = fPanel.XMLADXPanel();
    if (doc.IsNull())
        return false;
    pugi::xml_node loop = ExistingChild(ExistingChild(doc.Node(), "Devices"), "Loops").child("Loop");
    for (int i = 1; loop && i < aLoop; ++i)
        loop = loop.next_sibling("Loop");
    const char* itemTag = std::strcmp(listTag, "Detectors") == 0 ? "Detector" : "Module";
    for (pugi::xml_node e = ExistingChild(loop, listTag).child(itemTag); e; e = e.next_sibling(itemTag)) {
        bool ok = false;
        if (RawAttribute(e, "Address").toInt(&ok) == aAddr && ok) {
            RemoveElement(TXMLNode(doc.DocumentPtr(), e));
            return true;
        }
    }
    return false;
}

bool TADXDeviceStorage::SetXMLDetector(TXMLNode& element, const QString& propName, const QString& value)
{
    return WriteDeviceAttribute(element, true, propName, value);
}

bool TADXDeviceStorage::SetXMLModule(TXMLNode& element, const QString& propName, const QString& value)
{
    return WriteDeviceAttribute(element, false, propName, value);
}

bool TADXDeviceStorage::DeleteStorageDetector(int aLoop, int aAddr) { return DeleteStorageElement(aLoop, aAddr, "Detectors"); }
bool TADXDeviceStorage::DeleteStorageModule(int aLoop, int aAddr) { return DeleteStorageElement(aLoop, aAddr, "Modules"); }

void TADXDeviceStorage::DeleteDevice(int aLoop, int aAddr, bool freeDevice)
{
    TPropDevice* device = nullptr;
    if (!FindDevice(aLoop, aAddr, device))
        return;
    if (device) {
        // The device's own element goes; a second element at the address stays.
        const TXMLNode element = DeviceElement(device);
        if (!element.IsNull())
            RemoveElement(element);
        else if (device->IsDetector())
            DeleteStorageDetector(aLoop, aAddr);
        else
            DeleteStorageModule(aLoop, aAddr);
        SetDeviceElement(device, {});
    }
    fPanel.MutableDeviceList(aLoop).remove(KeyOf(aAddr));
    if (freeDevice)
        delete device;
}

void TADXDeviceStorage::DeleteLoopDevices(int aLoop)
{
    if (!ValidLoop(aLoop))
        return;
    // The loop empties as a whole: the list goes at once, its devices are freed, and every
    // element of the loop's lists (listed or not) is removed in one pass.
    const TADXPanel::TDeviceList list = std::exchange(fPanel.MutableDeviceList(aLoop), {});
    for (TPropBase* item : list)
        if (TPropDevice* device = AsDevice(item)) {
            SetDeviceElement(device, {});
            delete device;
        }
    const IXMLADXPanel doc = fPanel.XMLADXPanel();
    if (doc.IsNull())
        return;
    pugi::xml_node loop = ExistingChild(ExistingChild(doc.Node(), "Devices"), "Loops").child("Loop");
    for (int i = 1; loop && i < aLoop; ++i)
        loop = loop.next_sibling("Loop");
    bool removed = false;
    for (const char* tag : {"Detectors", "Modules"}) {
        pugi::xml_node parent = ExistingChild(loop, tag);
        while (pugi::xml_node child = parent.first_child()) {
            parent.remove_child(child);
            removed = true;
        }
    }
    if (removed)
        doc.OwnerDocument().ChildRemoved();
}

void TADXDeviceStorage::DeleteAllDevices()
{
    for (int loop = 1; loop <= fPanel.GetNumOfLoop(); ++loop)
        DeleteLoopDevices(loop);
}

bool TADXDeviceStorage::MoveDevice(int aLoop, int fromAddr, int toAddr)
{
    TPropDevice* device = nullptr;
    if (!FindDevice(aLoop, fromAddr, device) || !device)
        return false;
    return MoveDevice(device, toAddr);
}

bool TADXDeviceStorage::MoveDevice(TPropDevice* aDevice, int toAddr)
{
    if (!aDevice)
        return false;
    const int loop = aDevice->LoopNum;
    if (!ValidLoop(loop))
        return false;
    TADXPanel::TDeviceList& list = fPanel.MutableDeviceList(loop);
    const QString fromKey = list.key(aDevice);
    if (fromKey.isEmpty())
        return false;
    const QString toKey = KeyOf(toAddr);
    if (fromKey == toKey)
        return true;
    if (list.contains(toKey)) {
        qCWarning(lcDevices) << "device not moved: loop" << loop << "address" << toAddr << "is taken";
        return false;
    }
    const int fromAddr = fromKey.toInt();
    list.remove(fromKey);
    list.insert(toKey, aDevice);
    aDevice->SetDevice_Address(toAddr);
    aDevice->SetStart_Address(toAddr);
    aDevice->SetShort_Address(int(quint32(aDevice->Short_Address()) | 0x80000000u));
    aDevice->setObjectName(NameAt(QLatin1StringView("Device_"), loop, QLatin1StringView("_"), toAddr, false));
    aDevice->ChangeEventNotificationAddress(toAddr);
    for (TPropBase* b : list)
        if (TPropDevice* other = AsDevice(b); other && other != aDevice && other->Next_Address() == fromAddr)
            other->SetNext_Address(toAddr);
    return true;
}

} // namespace zel
