// The steps from schema version 2 to 3, 3 to 4, and 4 or 5 to 6 (the step from 1 to 2 is in
// ADX1ToADX2.cpp).

#include "core/ADXPropDecl.h"
#include "panels/ADXUpgradeNodes.h"
#include "panels/DataCompatibility.h"
#include "panels/PanelsLog.h"
#include "schemas/LoopStatusDocument.h"

#include <QFileInfo>

namespace zel {

using namespace upgrade;

namespace {

// The receiver address of the IP accounts the step to version 3 adds (the one new panel files
// carry).
constexpr const char* kDefaultReceiverIP = "192.168.1.254";
// The step to version 3 appends this many IPSetting items: the old dialer's settings and seven
// defaults, or eight defaults.
constexpr int kIPSettings = 8;

// StartAddress is the lower address of a linked pair, or the device's own address when no link
// points lower. Address 12 with ParentAddress 10 gives 10; Address 10 with ParentAddress 0 and
// ChildAddress 11 stays 10.
void SetStartAddresses(const std::vector<pugi::xml_node>& loops)
{
    for (pugi::xml_node loop : loops) {
        for (const char* list : {"Detectors", "Modules"}) {
            const char* tag = list[0] == 'D' ? "Detector" : "Module";
            for (pugi::xml_node device : Items(loop.child(list), tag)) {
                // StrictInt raises EConvertError for a missing attribute too, because Get reads it
                // as "". The exception leaves Apply before the version is set and the document
                // saved.
                const int address = StrictInt(Get(device, "Address"));
                const int parent = StrictInt(Get(device, "ParentAddress"));
                const int child = StrictInt(Get(device, "ChildAddress"));
                int start = address;
                // The parent is tested first, so it wins even over a lower child: Address 10,
                // ParentAddress 8 and ChildAddress 5 give 8. A link of 0 counts as none.
                if (parent > 0 && parent < address)
                    start = parent;
                else if (child > 0 && child < address)
                    start = child;
                Set(device, "StartAddress", QString::number(start));
            }
        }
    }
}

// A portDigit of 0 means copy the old dialer and account; other digits build an inactive default
// and leave the two old nodes unused, so those callers may pass empty ones.
void AppendIPSetting(pugi::xml_node settings, pugi::xml_node oldDialer, pugi::xml_node oldAccount, int portDigit)
{
    pugi::xml_node setting = settings.append_child("IPSetting");
    pugi::xml_node dialer = setting.append_child("IPDialer");
    pugi::xml_node account = setting.append_child("IPAccount");
    if (portDigit == 0) {
        for (const char* name : {"ReceiverType", "ReceiverNumber", "LineNumber", "HelloTime", "TimeOut", "BytePool"})
            Set(dialer, name, Get(oldDialer, name));
        // An attribute the old element lacks is read as "" and still written, so the copied item
        // carries all the names listed here.
        for (const char* name : {"Number", "IP", "TCPIPPort", "AccountRestoration", "AccountReporting"})
            Set(account, name, Get(oldAccount, name));
        return;
    }
    Set(dialer, "ReceiverType", "Inactive");
    Set(dialer, "ReceiverNumber", "2");
    Set(dialer, "LineNumber", "2");
    Set(dialer, "HelloTime", "25");
    Set(dialer, "TimeOut", "40");
    Set(dialer, "BytePool", QString(32, u'0'));
    Set(account, "Number", "FFFF");
    Set(account, "IP", kDefaultReceiverIP);
    // The port is the digit four times, 2 giving "2222". The digit must stay within 1 to 9, since
    // it is added to the character 0.
    Set(account, "TCPIPPort", QString(4, QChar(u'0' + portDigit)));
    Set(account, "AccountRestoration", "Yes");
    Set(account, "AccountReporting", "Device");
}

void ConvertIPSettings(pugi::xml_node root)
{
    pugi::xml_node oldDialer = root.child("IPDialer");
    pugi::xml_node oldAccount = oldDialer.child("IPAccounts").child("IPAccount");
    // Child returns an IPSettings element that is already there, so the new items are appended
    // after whatever it holds.
    pugi::xml_node settings = Child(root, "IPSettings");
    const QString model = Get(root, "Model");
    // For these two models the old values are not carried over, yet their IPDialer element is
    // removed below like that of other models.
    const bool keepOld = model != QLatin1String("WydA") && model != QLatin1String("WydB");
    if (keepOld)
        AppendIPSetting(settings, oldDialer, oldAccount, 0);
    // Removal has to follow the copy: oldAccount lies inside this element and its node is gone
    // with it.
    if (oldDialer)
        root.remove_child(oldDialer);
    // With the old settings kept, seven defaults use ports 2222 to 8888; without them eight run
    // from 2222 to 9999.
    const int defaults = keepOld ? kIPSettings - 1 : kIPSettings;
    for (int i = 0; i < defaults; ++i)
        AppendIPSetting(settings, {}, {}, 2 + i);
}

// The ten events of a loop, in id order.
struct TLoopEvent {
    // An entry with a single notification leaves second as {}, whose empty name tells
    // InsertNewSystemEvents to pass first alone.
    TNotification first;
    TNotification second;
};
// Row j - 1 belongs to LoopEventName(j) and to the id ending in j, so rows, names and ids must be
// reordered together. The third row, for example, is the map fault, 12003 on loop 3 and 13003 on
// loop 4.
const TLoopEvent kLoopEvents[10] = {
    {{"Active", "Yes", "Yes", "None", "0", "000"}, {}},
    {{"Disable", "Yes", "Yes", "None", "0", "500"}, {"Trouble", "Yes", "Yes", "Account_1", "255", "331"}},
    {{"Trouble", "Yes", "Yes", "Account_1", "255", "331"}, {}},
    {{"Disable", "Yes", "Yes", "None", "0", "500"},
     {"Trouble", "Yes", "Yes", "Account_1", "255", "333"}},
    {{"Active", "Yes", "Yes", "Account_1", "255", "110"},
     {"Disable", "yes", "yes", "None", "0", "500"}},
    {{"Disable", "No", "No", "None", "0", "500"}, {"Trouble", "No", "No", "None", "0", "331"}},
    {{"Trouble", "Yes", "Yes", "None", "0", "331"}, {}},
    {{"Trouble", "Yes", "Yes", "None", "0", "331"}, {}},
    {{"Trouble", "Yes", "Yes", "None", "0", "331"}, {}},
    {{"Active", "Yes", "Yes", "None", "0", "000"}, {}},
};

// Paired by position with FirmwareEventName: row k - 1 holds the notification of event 3028 + k.
const TNotification kFirmwareNotifications[4] = {
    {"Active", "No", "No", "None", "0", "000"},
    {"Trouble", "No", "No", "Account_1", "0", "000"},
    {"Trouble", "No", "No", "Account_1", "255", "000"},
    {"Active", "Yes", "No", "None", "0", "000"},
};

// Event 10 takes the default branch, as does any number outside 1 to 9.
QString LoopEventName(int j, int loop)
{
    switch (j) {
    case 1: return FormatTr("Loop %d Initializing", {loop});
    case 2: return FormatTr("Loop %d Fault", {loop});
    case 3: return FormatTr("Loop %d Map Fault", {loop});
    case 4: return FormatTr("Loop %d Interface Card Fault", {loop});
    case 5: return FormatTr("Loop %d Unconfigured Alarm", {loop});
    case 6: return FormatTr("Loop %d Unconfigured Trouble", {loop});
    case 7: return FormatTr("Loop %d Map Mismatch", {loop});
    case 8: return FormatTr("Loop %d Device Limit Exceeded", {loop});
    case 9: return FormatTr("Loop %d Address Zero", {loop});
    default: return FormatTr("Loop %d Map In Progress", {loop});
    }
}

QString FirmwareEventName(int k)
{
    switch (k) {
    case 1: return Tr("Firmware Download Progress");
    case 2: return Tr("Firmware Download Aborted");
    case 3: return Tr("Firmware Download Failed");
    default: return Tr("Firmware Download Completed");
    }
}

// Inserts at fixed positions, so the list must already be long enough: InsertItem raises
// EXmlIndexError past the end. The insert at 68 comes after twenty others, so at least 48 events
// must be there beforehand.
void InsertNewSystemEvents(pugi::xml_node root)
{
    pugi::xml_node list = Child(root, "SystemEvents");
    // Each insert at 20 pushes the earlier ones down, so both loops and events run backwards to
    // end in rising order: 12001 to 12010 at 20 to 29, then 13001 to 13010 at 30 to 39.
    for (int loop : {4, 3}) {
        for (int j = 10; j >= 1; --j) {
            const TLoopEvent& e = kLoopEvents[j - 1];
            const int id = (loop == 3 ? 12000 : 13000) + j;
            if (e.second.name)
                InsertSystemEvent(list, 20, id, LoopEventName(j, loop), {e.first, e.second});
            else
                InsertSystemEvent(list, 20, id, LoopEventName(j, loop), {e.first});
        }
    }
    // Index 68 counts the twenty loop events just inserted, so this must follow them. Running down
    // from 4 leaves 3029 to 3032 at 68 to 71.
    for (int k = 4; k >= 1; --k)
        InsertSystemEvent(list, 68, 3028 + k, FirmwareEventName(k), {kFirmwareNotifications[k - 1]});
}

// Loops are added until there are four, numbered by their position.
void AddMissingLoops(pugi::xml_node root)
{
    pugi::xml_node list = Child(Child(root, "Devices"), "Loops");
    // A document with two loops gains loops 3 and 4; one with four or more is left alone. Loops
    // already present keep their Num.
    for (int n = int(Items(list, "Loop").size()) + 1; n <= 4; ++n) {
        pugi::xml_node loop = list.append_child("Loop");
        Set(loop, "Num", QString::number(n));
        Set(loop, "Mapping", "No");
        Set(loop, "LoopClass", "B");
        Set(loop, "FastGroupRange", "None");
        loop.append_child("Detectors");
        loop.append_child("Modules");
    }
}

// Older loop status items hold 8 status bytes; the missing ones are added as 0. Bytes an item
// has keep their values.
void WidenLoopStatus(const QString& fileName)
{
    // A panel without a status file has nothing to widen, which is not an error.
    if (!QFileInfo::exists(fileName))
        return;
    IXMLLoopStatusType history = LoadLoopStatus(fileName);
    bool changed = false;
    for (pugi::xml_node item : Items(history.Node(), "LoopStatusItem")) {
        for (int n = 9; n <= TXMLLoopStatusItemType::kByteCount; ++n) {
            const QByteArray name = "B" + QByteArray::number(n);
            // Testing for the attribute makes a second run harmless to recorded bytes, and a file
            // with nothing missing is not saved again.
            if (!Has(item, name.constData())) {
                Set(item, name.constData(), "0");
                changed = true;
            }
        }
    }
    if (changed) {
        // The bytes were set directly on the nodes, so the document is marked as modified by hand
        // before saving.
        history.OwnerDocument().MarkModified();
        history.OwnerDocument().Save();
    }
}

} // namespace

// Addresses are converted first because they can raise; the version is set last, just before
// saving, so a step that fails on the way writes no document marked as version 3.
void TADX2ToADX3::Apply()
{
    pugi::xml_node root = fXMLADXPanel.Node();
    SetStartAddresses(Loops(root));
    ForEachNotification(root, [](pugi::xml_node event) {
        Remove(event, "Act42");
        Remove(event, "Res42");
    });
    ConvertIPSettings(root);
    ForEachNotification(root, [](pugi::xml_node event) {
        // Account names become numbers here; any other text stays as it is.
        const QString account = Get(event, "IPAccount");
        if (account == QLatin1String("None"))
            Set(event, "IPAccount", "0");
        else if (account == QLatin1String("Account_1"))
            Set(event, "IPAccount", "255");
    });
    Set(root, "CUDBVersion", "3");
    SaveDocument();
}

void TADX3ToADX4::Apply()
{
    pugi::xml_node root = fXMLADXPanel.Node();
    // Only the first NumberOfLoop loops are converted, and further Loop elements stay unchanged. A
    // count of 3 with two elements raises EXmlIndexError(2) after two loops were changed in
    // memory, before the save.
    const int loopCount = StrictInt(Get(root, "NumberOfLoop"));
    const std::vector<pugi::xml_node> loops = Loops(root);
    for (int i = 0; i < loopCount; ++i) {
        if (i >= int(loops.size()))
            throw EXmlIndexError(i);
        for (const char* list : {"Detectors", "Modules"}) {
            std::vector<pugi::xml_node> devices = Items(loops[size_t(i)].child(list), list[0] == 'D' ? "Detector" : "Module");
            // Devices are taken from last to first, but each pass changes just its own device, so
            // the result does not depend on the order.
            for (auto it = devices.rbegin(); it != devices.rend(); ++it) {
                for (const char* name : {"Input3Type", "AltInputType", "AltPersonality", "AltInput3Type"})
                    Set(*it, name, "0");
                Set(*it, "AltOperation", "No");
                Set(*it, "SecZone", "0");
                AddNotification(*it, {"Active3", "Yes", "No", "None", "0", "000"});
            }
        }
    }
    Set(root, "CUDBVersion", "4");
    SaveDocument();
}

// Missing loops are added before the list of loops is read, so the new ones get their
// FastGroupRange below as well.
void TADXToADXExtended::Apply()
{
    pugi::xml_node root = fXMLADXPanel.Node();
    AddMissingLoops(root);
    InsertNewSystemEvents(root);
    Set(root, "StandAlone", "No");
    const std::vector<pugi::xml_node> loops = Loops(root);
    // This overwrites the value AddMissingLoops gave: loop 1 ends with "None", loops 2 to 4 with
    // "1To25".
    for (size_t i = 0; i < loops.size() && i < 4; ++i)
        Set(loops[i], "FastGroupRange", i == 0 ? "None" : "1To25");
    for (pugi::xml_node loop : loops)
        for (pugi::xml_node detector : Items(loop.child("Detectors"), "Detector"))
            Set(detector, "Follow_CO", "No");
    // The status file's path comes from the owner, so without one it is left alone. The flag is
    // set after the widening succeeds, so an exception leaves it open to another try.
    if (Owner() && !fLoopStatusWidened) {
        WidenLoopStatus(Owner()->PanelFile(".DLS"));
        fLoopStatusWidened = true;
    }
    pugi::xml_node dialer = Child(root, "Dialer");
    // Values up to 45 are multiplied by 24, and a product above 240 becomes 24: 10 gives 240, 11
    // gives 24. Missing or unreadable text counts as 0 and is written as "0"; 46 and above stay.
    const int frequency = IntOr(Get(dialer, "TransmissionTestFrequency"), 0);
    if (frequency <= 45)
        Set(dialer, "TransmissionTestFrequency", QString::number(frequency * 24 <= 240 ? frequency * 24 : 24));
    // A missing or non-numeric count raises here, after the status file may already have been
    // saved.
    if (StrictInt(Get(root, "NumberOfLoop")) < 1)
        Set(root, "NumberOfLoop", "1");
    Set(root, "ADXExtended", "1");
    Set(root, "CUDBVersion", "6");
    SaveDocument();
}

} // namespace zel
