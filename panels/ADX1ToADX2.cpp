// The step from schema version 1 to 2: correlation masks in place of the single active group,
// 199 correlation groups with activation settings, the "Outputs Are Latched" event, the
// detectors' follow option and the two user keys with each point's key roles.

#include "core/ADXPropDecl.h"
#include "core/BitArrayHelper.h"
#include "panels/ADXUpgradeNodes.h"
#include "panels/DataCompatibility.h"

namespace zel {

using namespace upgrade;

namespace {

constexpr int kCorrelationGroups = 199;
// Valid mask offsets run from 0 to 198, so a full mask takes 199 / 4 + 1 = 50 hexadecimal digits.
constexpr int kMaskBits = 199;

// The comparison ignores case, so "True" counts as well; a module without the attribute reads as
// an empty string and is treated as an input.
bool IsOutputModule(pugi::xml_node module)
{
    return qstricmp(module.attribute("IsOutput").value(), "TRUE") == 0;
}

// Sets the bit at the offset (group offset + 1) in a hexadecimal mask attribute, written as the
// bit array helper writes masks: capital digits, no leading zeros.
void SetMaskBit(pugi::xml_node element, const char* name, int offset)
{
    QString hex = Get(element, name).toUpper();
    // Offset 0 is the lowest bit of the last digit, four bits to a digit: offset 33 is bit 1 of
    // the ninth digit from the right.
    const int digit = offset / 4;
    bool plain = hex.size() <= kMaskBits / 4 + 1;
    for (const QChar c : std::as_const(hex))
        plain = plain && ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'));
    // Text that is too long or holds a character other than a hexadecimal digit goes through the
    // bit array helper. Empty text counts as plain and is padded below.
    if (!plain) {
        TBitArrayHelper mask(hex, kMaskBits);
        mask.SetBit(offset, true);
        Set(element, name, mask.HexValue());
        return;
    }
    // Padding on the left makes sure the digit exists before it is indexed. With "0" and offset
    // 32, digit is 8, the text grows to nine zeros, and the result is "100000000".
    if (hex.size() <= digit)
        hex = QString(digit + 1 - hex.size(), u'0') + hex;
    const qsizetype at = hex.size() - 1 - digit;
    const int value = QStringView(hex).mid(at, 1).toInt(nullptr, 16) | (1 << (offset % 4));
    hex[at] = QChar(u"0123456789ABCDEF"[value]);
    qsizetype zeros = 0;
    while (zeros < hex.size() - 1 && hex[zeros] == u'0')
        ++zeros;
    Set(element, name, hex.mid(zeros));
}

// Rewrites a signed decimal number as capital hexadecimal digits: "10" gives "A", and "-1" gives
// sixteen F digits because the value is taken as unsigned 64 bit. Empty or non-numeric text
// throws, which leaves Apply before the document is saved.
QString Hex64(const QString& decimal)
{
    bool ok = false;
    const qint64 value = decimal.trimmed().toLongLong(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(decimal).toStdString());
    return QString::number(quint64(value), 16).toUpper();
}

// Works in two passes: every point first gets its old value as an input mask, then the outputs
// have that mask moved to the output side. The nodes are handles into one document, so an output
// listed in both vectors is the same element and the second pass sees what the first wrote.
void ConvertCorrelations(pugi::xml_node root, const std::vector<pugi::xml_node>& loops)
{
    std::vector<pugi::xml_node> points = Items(root.child("Zones"), "Zone");
    for (pugi::xml_node event : Items(root.child("SystemEvents"), "SystemEvent"))
        points.push_back(event);
    const std::vector<pugi::xml_node> nacZones = Items(root.child("NACZones"), "NACZone");
    points.insert(points.end(), nacZones.begin(), nacZones.end());
    std::vector<pugi::xml_node> outputs = nacZones;
    for (pugi::xml_node loop : loops) {
        for (pugi::xml_node detector : Items(loop.child("Detectors"), "Detector"))
            points.push_back(detector);
        for (pugi::xml_node module : Items(loop.child("Modules"), "Module")) {
            points.push_back(module);
            if (IsOutputModule(module))
                outputs.push_back(module);
        }
    }
    for (pugi::xml_node point : points) {
        const bool hadActive = Has(point, "ActiveCorrelation");
        // A point that never had the attribute gets an empty input mask rather than "0", and Hex64
        // is not called for it, since it would throw on the empty text.
        Set(point, "CorrelationIN1", hadActive ? Hex64(Get(point, "ActiveCorrelation")) : QString());
        Set(point, "CorrelationIN2", "0");
        Set(point, "CorrelationOUT", "0");
        Remove(point, "ActiveCorrelation");
    }
    // The copy to CorrelationOUT must come before CorrelationIN1 is cleared, or the output's mask
    // would be lost.
    for (pugi::xml_node output : outputs) {
        Set(output, "CorrelationOUT", Get(output, "CorrelationIN1"));
        Set(output, "CorrelationIN1", "0");
    }
}

// The notification every correlation group gets. Its name is the stored notification kind, so
// it stays untranslated like every other stored value.
constexpr TNotification kGroupDisable = {"Disable", "Yes", "Yes", "Account_1", "255", "570"};

void SetGroupDefaults(pugi::xml_node group)
{
    Set(group, "ActivationCount", "1");
    Set(group, "Delay", "0");
    Set(group, "InSuiteSignalSilence", "False");
    AddNotification(group, kGroupDisable);
}

// Existing groups keep their number and description and only receive the new settings; the list is
// then filled up to 199. With 64 groups present, 65 to 199 are appended. The next number comes
// from the count of groups, not from their Number attributes, and a list that already has 199 or
// more gets no additions.
void CompleteCorrelationGroups(pugi::xml_node root)
{
    pugi::xml_node list = Child(root, "Correlations");
    const std::vector<pugi::xml_node> groups = Items(list, "Correlation");
    for (pugi::xml_node group : groups)
        SetGroupDefaults(group);
    const QString description = Tr("Correlation") + u' ';
    for (int n = int(groups.size()) + 1; n <= kCorrelationGroups; ++n) {
        pugi::xml_node group = list.append_child("Correlation");
        Set(group, "Number", QString::number(n));
        Set(group, "Description", description + QString::number(n));
        SetGroupDefaults(group);
    }
}

void InsertOutputsLatched(pugi::xml_node root)
{
    InsertSystemEvent(Child(root, "SystemEvents"), 47, 3028, Tr("Outputs Are Latched"),
                      {{"Active", "No", "No", "Account_1", "255", "140"}});
}

// The fast group range depends on the position in the loop list: the first two loops get a value,
// later ones are left as they are.
void ConvertLoopsAndDetectors(const std::vector<pugi::xml_node>& loops)
{
    for (size_t i = 0; i < loops.size(); ++i) {
        if (i == 0)
            Set(loops[i], "FastGroupRange", "None");
        else if (i == 1)
            Set(loops[i], "FastGroupRange", "1To25");
        for (pugi::xml_node detector : Items(loops[i].child("Detectors"), "Detector")) {
            // The three old options collapse into one, and the last matching test wins:
            // verification overrides pre-alarm, which overrides alarm. Alarm and verification both
            // "Yes" give "Follow_Alarm_Verify". A detector whose base is not a relay gets
            // "Follow_None" whatever its old options were.
            const char* follow = "Follow_None";
            if (Is(detector, "BaseType", "Relay")) {
                if (Is(detector, "FollowLocalAlarm", "Yes"))
                    follow = "Follow_Alarm";
                if (Is(detector, "FollowPreAlarm", "Yes"))
                    follow = "Follow_Alarm_PreAlarm";
                if (Is(detector, "FollowVerification", "Yes"))
                    follow = "Follow_Alarm_Verify";
            }
            Set(detector, "FollowOption", follow);
            Set(detector, "Latched", "No");
            // The old options can go only now, after the tests above have read them.
            for (const char* old : {"FollowLocalAlarm", "FollowVerification", "FollowPreAlarm"})
                Remove(detector, old);
        }
    }
}

// The user-key roles of one point moved from its key selection and function (0 to 3) to a
// role byte per key, its membership bits and the keys' own settings.
class TUserKeyConversion {
public:
    // The enabled flags are read here once, because Finish later overwrites the same root
    // attributes with whether a point still uses each key.
    TUserKeyConversion(pugi::xml_node root, pugi::xml_node key1, pugi::xml_node key2)
        : fKey1(key1), fKey2(key2)
    {
        fK1 = Is(root, "UserKey1Enabled", "Yes");
        fK2 = Is(root, "UserKey2Enabled", "Yes");
    }

    // Takes one point through the change: sets its membership bits, replaces its function by a
    // role, and notes which keys it still uses. The correlation masks must already be in their new
    // form, and Finish must follow the last call. Key function settings are written directly to
    // the keys, so a later point overrides an earlier one.
    void Convert(pugi::xml_node point, bool output)
    {
        const int function = IntOr(point, "UserKeyFunction", 0);
        const int keyValue = IntOr(point, "UserKey", 0);
        // This check also keeps function within the four entries of the role table below. Points
        // without a key, or in a panel with both keys disabled, end up with no key.
        if (function < 0 || function > 3 || keyValue <= 0 || (!fK1 && !fK2)) {
            Reset(point);
            Note(point);
            return;
        }
        const char* mask = output ? "CorrelationOUT" : "CorrelationIN1";
        // Each key has one bit for inputs and one for outputs: 32 and 33 for the first key, 34 and
        // 35 for the second.
        const int offset1 = output ? 33 : 32;
        const int offset2 = output ? 35 : 34;
        if (keyValue == 1 || keyValue == 3) {
            SetMaskBit(point, mask, offset1);
            // The same bit is remembered for the key's own mask, which Finish writes; repeated
            // points just set it again.
            fKeyBits[0][offset1] = true;
        }
        if (keyValue == 2 || keyValue == 3) {
            SetMaskBit(point, mask, offset2);
            fKeyBits[1][offset2] = true;
        }
        // With both keys, bit 0 of the function decides the first key and bit 1 the second.
        // Function 1 gives role "35", the first key "Activate" and the second "Disable".
        if (Is(point, "UserKey", "3") && fK1 && fK2) {
            static const char* const role[4] = {"51", "35", "50", "34"};
            Set(point, "UserKeyFunction", role[function]);
            Set(fKey1, "UserKeyFunction", function & 1 ? "Activate" : "Disable");
            Set(fKey2, "UserKeyFunction", function & 2 ? "Activate" : "Disable");
        } else if (function == 0) {
            if (Is(point, "UserKey", "1") && fK1)
                Assign(point, "49", fKey1, "Disable");
            else if (Is(point, "UserKey", "2") && fK2)
                Assign(point, "19", fKey2, "Disable");
            else
                Reset(point);
        } else if (function == 1) {
            fK1 ? Assign(point, "33", fKey1, "Activate") : Reset(point);
        } else if (function == 2) {
            fK2 ? Assign(point, "18", fKey2, "Activate") : Reset(point);
        }
        // Must come after the role is settled, since Note reads UserKey again and a point that was
        // reset must not count as using a key.
        Note(point);
    }

    // Call once after all points. If inputs and outputs both belong to the first key, bits 32 and
    // 33 turn its "0" into "300000000". A key that was enabled but that no point uses any more is
    // switched to "No".
    void Finish(pugi::xml_node root) const
    {
        // The keys' member masks, written once with every bit the points set.
        for (int k = 0; k < 2; ++k)
            for (int offset = 0; offset < kMaskBits; ++offset)
                if (fKeyBits[k][offset])
                    SetMaskBit(k == 0 ? fKey1 : fKey2, "CorrelationDevices", offset);
        Set(root, "UserKey1Enabled", fUses1 ? "Yes" : "No");
        Set(root, "UserKey2Enabled", fUses2 ? "Yes" : "No");
    }

private:
    static void Reset(pugi::xml_node point)
    {
        Set(point, "UserKey", "0");
        Set(point, "UserKeyFunction", "17");
    }
    static void Assign(pugi::xml_node point, const char* role, pugi::xml_node key, const char* keyFunction)
    {
        Set(point, "UserKeyFunction", role);
        Set(key, "UserKeyFunction", keyFunction);
    }
    void Note(pugi::xml_node point)
    {
        const int key = IntOr(point, "UserKey", 0);
        fUses1 = fUses1 || key == 1 || key == 3;
        fUses2 = fUses2 || key == 2 || key == 3;
    }

    pugi::xml_node fKey1, fKey2;
    bool fK1 = false, fK2 = false;
    bool fUses1 = false, fUses2 = false;
    bool fKeyBits[2][kMaskBits] = {};
};

// Both key elements are created before any point is converted, because the conversion writes to
// them as it goes. Their device masks start at "0" and are filled by Finish.
void ConvertUserKeys(pugi::xml_node root, const std::vector<pugi::xml_node>& loops)
{
    pugi::xml_node keys = Child(root, "UserKeys");
    pugi::xml_node added[2];
    for (int id = 1; id <= 2; ++id) {
        pugi::xml_node key = keys.append_child("UserKey");
        Set(key, "Id", QString::number(id));
        Set(key, "UserKeyFunction", "None");
        Set(key, "CorrelationGroups", "0");
        Set(key, "CorrelationDevices", "0");
        added[id - 1] = key;
    }
    TUserKeyConversion conversion(root, added[0], added[1]);
    for (pugi::xml_node loop : loops) {
        for (pugi::xml_node detector : Items(loop.child("Detectors"), "Detector"))
            conversion.Convert(detector, false);
        // Output modules, like the NAC zones below, carry their key bits in CorrelationOUT;
        // detectors, zones and other modules carry them in CorrelationIN1.
        for (pugi::xml_node module : Items(loop.child("Modules"), "Module"))
            conversion.Convert(module, IsOutputModule(module));
    }
    for (pugi::xml_node zone : Items(root.child("Zones"), "Zone"))
        conversion.Convert(zone, false);
    for (pugi::xml_node nac : Items(root.child("NACZones"), "NACZone"))
        conversion.Convert(nac, true);
    conversion.Finish(root);
}

} // namespace

// Runs the steps on the document in memory and saves it at the end, so an exception on the way
// leaves this step unsaved. The correlation masks come before the user keys, since
// ConvertCorrelations overwrites both masks and would wipe the key bits. They also come before the
// new system event is inserted, which therefore is not treated as an old point without an active
// correlation.
void TADX1ToADX2::Apply()
{
    pugi::xml_node root = fXMLADXPanel.Node();
    const std::vector<pugi::xml_node> loops = Loops(root);
    Set(root, "InSuiteAutoSignalSilenceTimer", "10");
    for (pugi::xml_node nac : Items(root.child("NACZones"), "NACZone")) {
        const QString type = Get(nac, "NACType");
        // Two older spellings merge into one value; other types stay unchanged.
        if (type == QLatin1String("Pallow_Audible_Visual_Silence") || type == QLatin1String("Pallow_Audio_Visual_Silence"))
            Set(nac, "NACType", "Pallow_Audible_Visible_Silence");
    }
    ConvertCorrelations(root, loops);
    CompleteCorrelationGroups(root);
    InsertOutputsLatched(root);
    ConvertLoopsAndDetectors(loops);
    ConvertUserKeys(root, loops);
    Set(root, "CUDBVersion", "2");
    SaveDocument();
}

} // namespace zel
