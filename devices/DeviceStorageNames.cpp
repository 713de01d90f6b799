#include "devices/DeviceStorageNames.h"

#include "core/NameMap.h"
#include "panels/ADXBindingRoutines.h"
#include "schemas/XmlText.h"

#include <pugixml.hpp>

#include <QHash>
#include <QVarLengthArray>

#include <cstring>
#include <unordered_map>

namespace zel {

namespace {

enum class TConv {
    None,
    Prefix,          // enumeration value name stored without its prefix
    ZeroIfAbsent,    // an absent or empty attribute reads "0"
    MaskOrZero,      // a detector's correlation mask: "0" when absent or empty
    Operation,       // written to Operation, read back as "dt" + DeviceType
    FollowCO,        // only for the CO models (ModelID 80, 82, 83, 84)
};

struct TDeviceName {
    const char* prop;
    const char* attr;
    TConv conv = TConv::None;
    const char* prefix = nullptr;
    bool detectorOnly = false;
};

const TDeviceName kDeviceNames[] = {
    {"DevTypeListID", "DevTypeListID"},
    {"DependentAddress", "DependentAddress"},
    {"NumberAddresses", "NumberAddresses"},
    {"PanelModelID", "PanelModelID"},
    {"ModelID", "ModelID"},
    {"IsInput", "IsInput"},
    {"Is_output", "IsOutput"},
    {"Family_Type", "FamilyType"},
    {"Hardware_Type", "HardwareType"},
    {"Personality", "Personality"},
    {"Input_Type", "InputType"},
    {"Trouble_Type", "TroubleType"},
    {"Input_2_Type", "Input2Type"},
    {"Mod_Timers", "ModTimers"},
    {"Mapped", "Mapped"},
    {"Verified", "Verified"},
    {"Node_Type", "NodeType"},
    {"Balanced", "Balanced"},
    {"EOL_Anchor", "EOLAnchor"},
    {"Next_Address", "NextAddr"},
    {"Level", "level"},
    {"M_Link_Id", "MLinkId"},
    {"Card_Address", "CardAddr"},
    {"Production_Date", "ProductionDate"},
    {"Maintenance_Date", "MaintenanceDate"},
    {"Dirty", "Dirty"},
    {"Communicating", "Communicating"},
    {"Programmed", "Programmed"},
    {"Internal_Trouble_Bits", "InternalTroubleBits"},
    {"State_Bits", "StateBits"},
    {"Short_Address", "ShortAddress", TConv::ZeroIfAbsent},
    {"Parent_Address", "ParentAddress", TConv::ZeroIfAbsent},
    {"Child_Address", "ChildAddress", TConv::ZeroIfAbsent},
    {"Device_Address", "Address"},
    {"Serial_Number", "SerialNumber"},
    {"Message_Line_1", "MessageLine1"},
    {"Message_Line_2", "MessageLine2"},
    {"Model", "Model"},
    {"Device_Type", "DeviceType", TConv::Prefix, "dt"},
    {"Sensitivity", "Sensitivity", TConv::Prefix, "sg", true},
    {"Alt_Sensitivity", "AltSensitivity", TConv::Prefix, "sg", true},
    {"Pre_Alarm", "PreAlarm", TConv::Prefix, "pa", true},
    {"Alt_Pre_Alarm", "AltPreAlarm", TConv::Prefix, "pa", true},
    {"Verification", "Verification"},
    {"Alt_Verification", "AltVerification"},
    {"Base", "BaseType", TConv::None, nullptr, true},
    {"Operation", "Operation", TConv::Operation, "dt"},
    {"AltOperation", "AltOperation"},
    {"Follow_Option", "FollowOption", TConv::Prefix, "fo", true},
    {"Latched", "Latched", TConv::None, nullptr, true},
    {"Correlation_IN1", "CorrelationIN1", TConv::MaskOrZero},
    {"Trouble_Correlation", "TroubleCorrelation"},
    {"Pre_Alarm_Correlation", "PreAlarmCorrelation"},
    {"Zone", "Zone"},
    {"User_Key", "UserKey"},
    {"User_Key_Type", "UserKeyType"},
    {"User_Key_Function", "UserKeyFunction"},
    {"Mapping_Message_Counter", "MappingMessageCounter"},
    {"Response_Current", "ResponseCurrent"},
    {"Daily_Retries", "DailyRetries"},
    {"Hourly_Retries", "HourlyRetries"},
    {"Coder1", "Coder1"},
    {"Coder2", "Coder2"},
    {"Coder3", "Coder3"},
    {"Coder4", "Coder4"},
    {"Byte_Pool", "BytePool"},
    {"Correlation_IN2", "CorrelationIN2", TConv::MaskOrZero},
    {"Correlation_OUT", "CorrelationOUT", TConv::MaskOrZero},
    {"Start_Address", "StartAddress", TConv::ZeroIfAbsent},
    {"Input_3_Type", "Input3Type"},
    {"Alt_Input_Type", "AltInputType"},
    {"Alt_Personality", "AltPersonality"},
    {"CoLifeTime", "CoLifeTime"},
    {"Alt_Input_3_Type", "AltInput3Type"},
    {"SecZone", "SecZone"},
    {"Follow_CO", "Follow_CO", TConv::FollowCO, nullptr, true},
};
static_assert(std::size(kDeviceNames) == 76);

// Name look-up without regard to case. Every spelling asked for is remembered with its answer,
// so a name is folded once.
template <size_t N, class Row> const Row* FindRow(const Row (&rows)[N], const QString& name)
{
    static TNameMap<int> bySpelling;
    static const TNameMap<int> folded = [&] {
        TNameMap<int> built;
        for (int i = 0; i < int(N); ++i)
            built.emplace(QString::fromLatin1(rows[i].prop).toLower(), i);
        return built;
    }();
    auto it = bySpelling.find(name);
    if (it == bySpelling.end()) {
        const auto f = folded.find(name.toLower());
        it = bySpelling.emplace(name, f == folded.end() ? -1 : f->second).first;
    }
    return it->second < 0 ? nullptr : &rows[it->second];
}

bool IsCOModel(const TXMLNode& element) { return IsCOModelID(element.GetAttribute("ModelID").toInt()); }

struct TNotificationName {
    const char* prop;
    const char* attr = nullptr;   // null: not stored
    int conv = 0;                 // 1: prefix "at", 2: selection byte
};

const TNotificationName kNotificationNames[] = {
    {"Event", "Name"},
    {"ID"},
    {"LCD", "LCD"},
    {"Printer", "Printer"},
    {"Telco_Account", "Account", 1},
    {"IP_Account", "IPAccount", 2},
    {"CID", "CID"},
    {"Correlation_IN1"},
    {"Trouble_Correlation"},
    {"Pre_Alarm_Correlation"},
    {"Zone"},
    {"Description"},
    {"Byte_Pool"},
    {"User_Key"},
    {"User_Key_Function"},
    {"Correlation_IN2"},
    {"Correlation_OUT"},
};
static_assert(std::size(kNotificationNames) == 17);

} // namespace

int DeviceNameCount() { return int(std::size(kDeviceNames)); }

bool IsCOModelID(int modelId) { return modelId == 80 || modelId == 82 || modelId == 83 || modelId == 84; }

TDeviceAttributeSlot DeviceAttributeSlot(const QString& propName, bool detector)
{
    const TDeviceName* row = FindRow(kDeviceNames, propName);
    if (!row || (row->detectorOnly && !detector))
        return {};
    const bool prefixed = row->conv == TConv::Prefix || row->conv == TConv::Operation;
    return {row->attr, prefixed ? row->prefix : nullptr, row->conv == TConv::FollowCO};
}

namespace {

constexpr int kRowCount = int(std::size(kDeviceNames));

int RowOfAttribute(const char* attr)
{
    for (int i = 0; i < kRowCount; ++i)
        if (std::strcmp(kDeviceNames[i].attr, attr) == 0)
            return i;
    return -1;
}

// The rows whose attributes other rows read: Operation reads DeviceType, the CO test ModelID.
const int kDeviceTypeRow = RowOfAttribute("DeviceType");
const int kModelIDRow = RowOfAttribute("ModelID");

// A device value with the conversions of its row, from the stored texts that get(row) answers
// (each row's attribute as the element holds it).
template <class Get> QString ReadRow(int rowIndex, bool detector, const Get& get)
{
    const TDeviceName* row = &kDeviceNames[rowIndex];
    if (row->detectorOnly && !detector)
        return {};
    switch (row->conv) {
    case TConv::Prefix: return AddEnumPrefix(get(rowIndex), row->prefix);
    case TConv::Operation: return AddEnumPrefix(get(kDeviceTypeRow), row->prefix);
    case TConv::ZeroIfAbsent: {
        const QString stored = get(rowIndex);
        return stored.isEmpty() ? QStringLiteral("0") : stored;
    }
    case TConv::MaskOrZero: {
        const QString stored = get(rowIndex);
        return stored.isEmpty() && detector ? QStringLiteral("0") : stored;
    }
    case TConv::FollowCO: return IsCOModelID(get(kModelIDRow).toInt()) ? get(rowIndex) : QString();
    case TConv::None: break;
    }
    return get(rowIndex);
}

// A text in the tree's form: plain ASCII as it is, in the buffer.
std::string_view TreeText(const QString& text, QVarLengthArray<char, 128>& buffer, QByteArray& other)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            other = xmltext::NarrowToTree(text);
            return std::string_view(other.constData(), size_t(other.size()));
        }
        buffer.append(char(c.unicode()));
    }
    return std::string_view(buffer.constData(), size_t(buffer.size()));
}

// Whether two short texts are the same (attribute names and the values of an event's
// attributes), compared in line.
inline bool SameShortText(const char* a, const char* b)
{
    for (; *a == *b; ++a, ++b)
        if (*a == 0)
            return true;
    return false;
}

} // namespace

TDeviceAttributes::TDeviceAttributes(const TXMLNode& element, bool detector) : fElement(element), fDetector(detector)
{
    static const std::unordered_map<std::string_view, int> byAttribute = [] {
        std::unordered_map<std::string_view, int> built;
        for (int i = 0; i < kRowCount; ++i)
            built.emplace(kDeviceNames[i].attr, i);
        return built;
    }();
    // The row that followed each row last time (slot 0: the first attribute), tried before the
    // table: the elements of one kind mostly hold their attributes in one order, so that a pass
    // costs about one comparison per attribute.
    static int following[2][kRowCount + 1] = {};
    int* next = following[detector ? 1 : 0];
    if (fElement.IsNull())
        return;
    int last = -1;
    for (pugi::xml_attribute a = fElement.Node().first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        int row = next[last + 1] - 1;
        if (row < 0 || !SameShortText(kDeviceNames[row].attr, name)) {
            const auto it = byAttribute.find(name);
            row = it == byAttribute.end() ? -1 : it->second;
            next[last + 1] = row + 1;
        }
        // Of two attributes of one name, a look-up by name finds the first.
        if (row >= 0 && !fAttributes[size_t(row)])
            fAttributes[size_t(row)] = a;
        last = row;
    }
}

pugi::xml_attribute TDeviceAttributes::Added(const char* attr) const
{
    // Mostly the one just appended.
    const pugi::xml_node node = fElement.Node();
    const pugi::xml_attribute last = node.last_attribute();
    return std::strcmp(last.name(), attr) == 0 ? last : node.attribute(attr);
}

QString TDeviceAttributes::Stored(int row)
{
    pugi::xml_attribute& a = fAttributes[size_t(row)];
    if (!a) {
        // Not held: the element's own read, which adds it.
        const QString text = fElement.GetAttribute(kDeviceNames[row].attr);
        a = Added(kDeviceNames[row].attr);
        return text;
    }
    return xmltext::TreeToNarrow(a.value());
}

const char* TDeviceAttributes::Raw(int row) const
{
    const pugi::xml_attribute a = Held(row);
    return a ? a.value() : "";
}

pugi::xml_attribute TDeviceAttributes::Held(int row) const
{
    return row >= 0 && row < kRowCount ? fAttributes[size_t(row)] : pugi::xml_attribute();
}

bool TDeviceAttributes::HoldsEvery()
{
    if (fElement.IsNull())
        return false;
    for (int i = 0; i < kRowCount; ++i) {
        const TDeviceName& row = kDeviceNames[i];
        if (fAttributes[size_t(i)] || (row.detectorOnly && !fDetector))
            continue;
        // Follow_CO is read only for the CO models; a detector's output follows its base, and
        // its IsOutput is written but never read.
        if (row.conv == TConv::FollowCO && !IsCOModelID(Stored(kModelIDRow).toInt()))
            continue;
        if (fDetector && std::strcmp(row.prop, "Is_output") == 0)
            continue;
        return false;
    }
    return true;
}

QString TDeviceAttributes::Read(int row)
{
    if (row < 0 || row >= kRowCount || fElement.IsNull())
        return {};
    return ReadRow(row, fDetector, [this](int r) { return Stored(r); });
}

QString TDeviceAttributes::Read(int row, TDeviceTextCache& cache)
{
    if (row < 0 || row >= kRowCount || fElement.IsNull())
        return {};
    const TDeviceName& name = kDeviceNames[row];
    // The one attribute the value depends on: Operation reads DeviceType's. Follow_CO reads two,
    // and a missing attribute is added by its read.
    const pugi::xml_attribute a = fAttributes[size_t(name.conv == TConv::Operation ? kDeviceTypeRow : row)];
    if (!a || (name.detectorOnly && !fDetector) || name.conv == TConv::FollowCO)
        return Read(row);
    TDeviceTextCache::TEntry& entry = cache.rows[fDetector ? 1 : 0][size_t(row)];
    const char* stored = a.value();
    if (!entry.known || entry.stored != stored) {
        entry.read = Read(row);
        entry.stored = stored;
        entry.known = true;
    }
    return entry.read;
}

bool HoldsEveryDeviceAttribute(const TXMLNode& element, bool detector)
{
    return TDeviceAttributes(element, detector).HoldsEvery();
}

int DeviceNameRow(const QString& propName)
{
    const TDeviceName* row = FindRow(kDeviceNames, propName);
    return row ? int(row - kDeviceNames) : -1;
}

QString ReadDeviceAttribute(const TXMLNode& element, bool detector, const QString& propName)
{
    return ReadDeviceAttributeRow(element, detector, DeviceNameRow(propName));
}

QString ReadDeviceAttributeRow(const TXMLNode& element, bool detector, int rowIndex)
{
    if (rowIndex < 0 || rowIndex >= kRowCount || element.IsNull())
        return {};
    return ReadRow(rowIndex, detector, [&element](int r) { return element.GetAttribute(kDeviceNames[r].attr); });
}

namespace {

// The attribute a device property write goes to and the text it stores there; attr stays null
// when nothing is written (FollowCO of a model without CO). False for a name that is not stored.
bool DeviceWrite(const TXMLNode& element, bool detector, const QString& propName, const QString& value,
                 const TDeviceName*& row, QString& text)
{
    row = FindRow(kDeviceNames, propName);
    if (!row || (row->detectorOnly && !detector) || element.IsNull())
        return false;
    switch (row->conv) {
    case TConv::Prefix:
    case TConv::Operation: text = StripEnumPrefix(value, row->prefix); break;
    default: text = value; break;
    }
    return true;
}

} // namespace

bool WriteDeviceAttribute(TXMLNode& element, bool detector, const QString& propName, const QString& value)
{
    const TDeviceName* row = nullptr;
    QString text;
    if (!DeviceWrite(element, detector, propName, value, row, text))
        return false;
    if (row->conv != TConv::FollowCO || IsCOModel(element))
        element.SetAttribute(row->attr, text);
    return true;
}

bool TDeviceAttributes::Write(const QString& propName, const QString& value)
{
    const TDeviceName* row = nullptr;
    QString text;
    if (!DeviceWrite(fElement, fDetector, propName, value, row, text))
        return false;
    if (row->conv == TConv::FollowCO && !IsCOModelID(Stored(kModelIDRow).toInt()))
        return true;
    pugi::xml_attribute& a = fAttributes[size_t(row - kDeviceNames)];
    if (!a) {
        // Not held: the element's own write, which adds it.
        fElement.SetAttribute(row->attr, text);
        a = Added(row->attr);
        return true;
    }
    QVarLengthArray<char, 128> buffer;
    QByteArray other;
    const std::string_view stored = TreeText(text, buffer, other);
    // The same text again leaves the document as it was.
    if (std::string_view(a.value()) != stored) {
        a.set_value(stored.data(), stored.size());
        fElement.OwnerDocument().MarkModified();
    }
    return true;
}

bool WriteNewDeviceAttribute(TXMLNode& element, bool detector, const QString& propName, const QString& value,
                             TAttributeNames& present)
{
    const TDeviceName* row = nullptr;
    QString text;
    if (!DeviceWrite(element, detector, propName, value, row, text))
        return false;
    if (row->conv == TConv::FollowCO) {
        // The model test reads (and so may add) ModelID: the plain path, and both names noted.
        if (IsCOModel(element)) {
            element.SetAttribute(row->attr, text);
            present.insert(row->attr);
        }
        present.insert("ModelID");
        return true;
    }
    if (present.insert(row->attr).second) {
        const QByteArray stored = xmltext::NarrowToTree(text);
        element.Node().append_attribute(row->attr).set_value(stored.constData(), size_t(stored.size()));
        element.OwnerDocument().MarkModified();
    } else
        element.SetAttribute(row->attr, text);
    return true;
}

bool IsStoredNotificationName(const QString& propName)
{
    const TNotificationName* row = FindRow(kNotificationNames, propName);
    return row && row->attr;
}

namespace {

// The text a read of a stored notification property gives for the attribute's stored text.
QString NotificationText(const TNotificationName& row, const QString& stored)
{
    switch (row.conv) {
    case 1: return AddEnumPrefix(stored, "at");
    case 2: {
        bool ok = false;
        const int bits = stored.toInt(&ok);
        return ok && bits >= 0 && bits <= 255 ? BitsToNumberList(quint8(bits)) : QString();
    }
    default: return stored;
    }
}

// The rows of the stored notification properties, in the order ReadNotificationAttributes gives
// them.
constexpr int kStoredNotificationRows[StoredNotificationCount] = {0, 2, 3, 4, 5, 6};

} // namespace

int StoredNotificationIndex(const QString& propName)
{
    // Asked with the same few name texts again and again (the keys of the getters and setters):
    // the answer is kept by where the text lies, with its own copy of the name, and taken while
    // a name at that place is still the same.
    struct TRecent {
        const QChar* text = nullptr;
        QString name;
        int index = -1;
    };
    static TRecent recent[16];
    TRecent& slot = recent[(quintptr(propName.constData()) >> 4) & 15];
    if (slot.text && slot.text == propName.constData() && slot.name == propName)
        return slot.index;
    int found = -1;
    if (const TNotificationName* row = FindRow(kNotificationNames, propName); row && row->attr) {
        const int rowIndex = int(row - kNotificationNames);
        for (int i = 0; i < StoredNotificationCount; ++i)
            if (kStoredNotificationRows[i] == rowIndex)
                found = i;
    }
    slot = TRecent{propName.constData(), QString(propName.constData(), propName.size()), found};
    return found;
}

QString ReadNotificationAttribute(const TXMLNode& event, const QString& propName)
{
    const TNotificationName* row = FindRow(kNotificationNames, propName);
    if (!row || !row->attr || event.IsNull())
        return {};
    return NotificationText(*row, event.GetAttribute(row->attr));
}

unsigned ReadNotificationAttributes(const TXMLNode& event, std::span<const QString*, StoredNotificationCount> texts,
                                   TNotificationTextCache& cache)
{
    constexpr size_t kKnownTexts = 32;   // per property; a text past them is made each time
    const auto textOf = [&cache](int i, const TNotificationName& row, const char* stored) -> const QString* {
        std::vector<std::pair<std::string, QString>>& known = cache.known[i];
        // The events of a device follow one another in the same order on every device: the
        // search starts where the last one for the property ended, and goes round once.
        const size_t count = known.size();
        size_t at = cache.lastFound[i];
        for (size_t k = 0; k < count; ++k, ++at) {
            if (at >= count)
                at = 0;
            if (SameShortText(known[at].first.c_str(), stored)) {
                cache.lastFound[i] = at;
                return &known[at].second;
            }
        }
        QString read = NotificationText(row, xmltext::TreeToNarrow(stored));
        if (count < kKnownTexts) {
            known.emplace_back(stored, std::move(read));
            cache.lastFound[i] = count;
            return &known.back().second;
        }
        cache.made[i] = std::move(read);
        return &cache.made[i];
    };
    if (event.IsNull())
        return 0;
    unsigned found = 0;
    constexpr unsigned all = (1u << StoredNotificationCount) - 1;
    int expected = 0;   // an element written here holds the attributes in the order of the six
    for (pugi::xml_attribute a = event.Node().first_attribute(); a && found != all; a = a.next_attribute()) {
        const char* name = a.name();
        int match = -1;
        if (expected < StoredNotificationCount && !(found >> expected & 1u)
            && SameShortText(name, kNotificationNames[kStoredNotificationRows[expected]].attr))
            match = expected;
        else
            for (int i = 0; i < StoredNotificationCount; ++i)
                // The first attribute of a name is the one a read finds.
                if (!(found >> i & 1u) && SameShortText(name, kNotificationNames[kStoredNotificationRows[i]].attr)) {
                    match = i;
                    break;
                }
        if (match < 0)
            continue;
        texts[size_t(match)] = textOf(match, kNotificationNames[kStoredNotificationRows[match]], a.value());
        found |= 1u << match;
        expected = match + 1;
    }
    return found;
}

namespace {

QString StoredRowText(const TNotificationName& row, const QString& value)
{
    switch (row.conv) {
    case 1: return StripEnumPrefix(value, "at");
    case 2: return QString::number(NumberListToBits(value));
    default: return value;
    }
}

void WriteNotificationRow(TXMLNode& event, const TNotificationName& row, const QString& value)
{
    event.SetAttribute(row.attr, StoredRowText(row, value));
}

} // namespace

const char* StoredNotificationAttribute(int index)
{
    return index >= 0 && index < StoredNotificationCount ? kNotificationNames[kStoredNotificationRows[index]].attr
                                                         : nullptr;
}

QString StoredNotificationText(int index, const QString& value)
{
    if (index < 0 || index >= StoredNotificationCount)
        return {};
    return StoredRowText(kNotificationNames[kStoredNotificationRows[index]], value);
}

bool WriteNotificationAttribute(TXMLNode& event, const QString& propName, const QString& value)
{
    const TNotificationName* row = FindRow(kNotificationNames, propName);
    if (!row || !row->attr || event.IsNull())
        return false;
    WriteNotificationRow(event, *row, value);
    return true;
}

void WriteNotificationAttribute(TXMLNode& event, int index, const QString& value)
{
    if (index >= 0 && index < StoredNotificationCount && !event.IsNull())
        WriteNotificationRow(event, kNotificationNames[kStoredNotificationRows[index]], value);
}

} // namespace zel
