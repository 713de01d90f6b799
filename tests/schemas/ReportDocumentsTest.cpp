// The report, validation, training and loop status documents: new files from their empty
// texts, every attribute written, saved and read back under its exact name, wrong roots
// refused, and the readings that differ from plain text.

#include "XmlTestFiles.h"

#include "core/FolderRoutines.h"
#include "schemas/CorrelationsDocument.h"
#include "schemas/AnalogStatusDocument.h"
#include "schemas/DeviceListDocument.h"
#include "schemas/DeviceStatusHistoryDocument.h"
#include "schemas/DocumentWriters.h"
#include "schemas/LoopProgressDocument.h"
#include "schemas/LoopStatusDocument.h"
#include "schemas/MappingErrorsDocument.h"
#include "schemas/MessageCountersDocument.h"
#include "schemas/ProjectValidationDocument.h"
#include "schemas/SmallDocumentTemplates.h"
#include "schemas/TrainingCommands.h"
#include "schemas/TrainingDocument.h"
#include "schemas/UserKeysDocument.h"
#include "schemas/XmlError.h"

#include <functional>
#include <string>
#include <ostream>
#include <vector>

using namespace zel;
using namespace zel::test;

namespace {

// ---- the documents ----

struct DocumentKind {
    const char* name;
    std::function<QString()> emptyText;
    // Loads the file with the document's load function and returns its root's item count.
    std::function<int(const QString&)> loadCount;
    // LoopStatus starts with one baseline item and LoopProgress with one item for each of its four
    // loops; the other documents start with none.
    int newCount;  // items of a new file
};

void PrintTo(const DocumentKind& k, std::ostream* os) { *os << k.name; }

const std::vector<DocumentKind>& Kinds()
{
    // A local static is built on the first call, so the list exists when the test registration
    // asks for it during start-up and when a test body walks it later.
    static const std::vector<DocumentKind> kinds = {
        {"ProjectValidation", GetProjectValidationTemplate,
         [](const QString& f) { return LoadProjectValidation(f).Count(); }, 0},
        {"Training", GetTrainingTemplate, [](const QString& f) { return LoadTraining(f).Count(); }, 0},
        {"UserKeys", GetUserKeysTemplate, [](const QString& f) { return LoadUserKeys(f).Count(); }, 0},
        {"Correlations", GetCorrelationsTemplate, [](const QString& f) { return LoadCorrelations(f).Count(); }, 0},
        {"DeviceList", GetLoopsTemplate, [](const QString& f) { return LoadLoops(f).Count(); }, 0},
        {"LoopStatus", GetLoopStatusTemplate, [](const QString& f) { return LoadLoopStatus(f).Count(); }, 1},
        {"LoopProgress", GetLoopProgressTemplate, [](const QString& f) { return LoadLoopProgress(f).Count(); }, 4},
        {"MappingErrors", GetMappingErrorsTemplate, [](const QString& f) { return LoadMappingErrors(f).Count(); }, 0},
        {"MessageCounters", GetMessageCountersTemplate,
         [](const QString& f) { return LoadMessageCounters(f).Count(); }, 0},
        {"AnalogStatus", GetAnalogStatusTemplate, [](const QString& f) { return LoadAnalogStatus(f).Count(); }, 0},
        {"DeviceStatusHistory", GetDeviceStatusHistoryTemplate,
         [](const QString& f) { return LoadDeviceStatusHistory(f).Count(); }, 0},
    };
    return kinds;
}

std::string KindName(const ::testing::TestParamInfo<DocumentKind>& info) { return info.param.name; }

class NewDocument : public XmlFiles, public ::testing::WithParamInterface<DocumentKind> {};

// One file name serves nearly all steps: a write replaces the previous content and a load reads it
// afresh. The steps show two kinds of refusal: well-formed text with another root raises the
// interface error, while a missing or unparsable file raises the file error.
TEST_P(NewDocument, LoadsFromItsEmptyTextAndRefusesOtherRoots)
{
    const DocumentKind& kind = GetParam();
    const QString file = PathOf(QStringLiteral("new.xml"));
    ASSERT_TRUE(WriteTextFile(file, kind.emptyText()));
    EXPECT_EQ(kind.loadCount(file), kind.newCount);

    // Every other document's empty text, and a file whose root is a list item.
    for (const DocumentKind& other : Kinds()) {
        // The parameter is a copy of its list entry, so the kind is recognised by name and not by
        // address. Without the skip, its own text would load and the expected exception would not
        // come.
        if (std::string(other.name) == kind.name)
            continue;
        ASSERT_TRUE(WriteTextFile(file, other.emptyText()));
        EXPECT_THROW(kind.loadCount(file), EXmlInterfaceError) << "root of " << other.name;
    }
    ASSERT_TRUE(WriteTextFile(file, QStringLiteral("<Record/>")));
    EXPECT_THROW(kind.loadCount(file), EXmlInterfaceError);
    EXPECT_THROW(kind.loadCount(PathOf(QStringLiteral("missing.xml"))), EXmlFileError);
    // Cutting three characters damages the closing markup at the end of the text, so this is
    // refused as an unreadable file and not as a wrong root.
    ASSERT_TRUE(WriteTextFile(file, kind.emptyText().chopped(3)));
    EXPECT_THROW(kind.loadCount(file), EXmlFileError) << "truncated";
}

INSTANTIATE_TEST_SUITE_P(Documents, NewDocument, ::testing::ValuesIn(Kinds()), KindName);

// ---- every attribute under its exact name ----

// Writes distinct values through every setter, or reads them back through every getter. Text
// values carry a Latin-1 letter and XML's special characters; each integer is its own.
class Walker {
public:
    // A writing and a reading walker must see the same calls in the same order, because the
    // expected values come from the call counter and not from a stored list. Both start at 0.
    explicit Walker(bool write) : fWrite(write) {}

    template <class Get, class Set> void Text(const char* name, Get get, Set set)
    {
        // The counter makes each text its own: a Description walked as the second call ends in 2,
        // and the next item's in 4. A value read from a neighbouring item or attribute therefore
        // fails the comparison. The accented letter tests the encoding and the special characters
        // test the escaping.
        const QString value = QStringLiteral("%1 \u00e9<&\"%2").arg(QLatin1String(name)).arg(++fCounter);
        if (fWrite)
            set(value);
        else
            EXPECT_EQ(get(), value) << name;
    }
    template <class Get, class Set> void Integer(const char* name, Get get, Set set)
    {
        // Text and integer calls share the counter: in the validation walk the error types are
        // 1001 and 1003, as the descriptions take 2 and 4.
        const int value = 1000 + ++fCounter;
        if (fWrite)
            set(value);
        else
            EXPECT_EQ(get(), value) << name;
    }
    bool Writing() const { return fWrite; }

private:
    bool fWrite;
    int fCounter = 0;
};

// Name is pasted into the accessor and also turned into the text used in messages: Description
// calls Get_Description or Set_Description. The lambdas capture e by reference, so it must outlive
// the call; the walker runs one of them at once and keeps neither.
#define WALK_TEXT(w, e, Name) w.Text(#Name, [&] { return e.Get_##Name(); }, [&](const QString& v) { e.Set_##Name(v); })
#define WALK_INT(w, e, Name) w.Integer(#Name, [&] { return e.Get_##Name(); }, [&](int v) { e.Set_##Name(v); })

// A list's item at a position, added when writing.
template <class List> auto ItemOf(Walker& w, List list, int index)
{
    // Add appends and ignores index, so a writing walk has to start from an empty list for
    // position and index to agree. The loop status and loop progress walks start with items
    // present and therefore choose their item themselves.
    return w.Writing() ? list.Add() : list.Items(index);
}

void WalkValidation(Walker& w, IXMLProjectValidationType root)
{
    for (int i = 0; i < 2; ++i) {
        validationdoc::IXMLRecordType r = ItemOf(w, root, i);
        WALK_INT(w, r, ErrorType);
        WALK_TEXT(w, r, Description);
    }
}

// A command is itself the list of its parameters, so the inner loop passes c as the list. The
// attribute value is written in lower case because the macro pastes it unchanged into Get_value
// and Set_value.
void WalkTraining(Walker& w, IXMLTraining root)
{
    for (int i = 0; i < 2; ++i) {
        trainingdoc::IXMLCommand c = ItemOf(w, root, i);
        WALK_TEXT(w, c, Name);
        WALK_TEXT(w, c, ControlName);
        for (int j = 0; j < 2; ++j) {
            trainingdoc::IXMLParam p = ItemOf(w, c, j);
            WALK_TEXT(w, p, Name);
            WALK_TEXT(w, p, value);
        }
    }
}

// The correlations of a key are held in a child element, reached through Get_correlations, and not
// directly below the key as the parameters of a training command are.
void WalkUserKeys(Walker& w, IXMLUserKeysType root)
{
    for (int i = 0; i < 2; ++i) {
        userkeysdoc::IXMLUserKeyType k = ItemOf(w, root, i);
        WALK_TEXT(w, k, Id);
        WALK_TEXT(w, k, UserKeyFunction);
        for (int j = 0; j < 2; ++j) {
            userkeysdoc::IXMLCorrelationType c = ItemOf(w, k.Get_correlations(), j);
            WALK_INT(w, c, number);
            WALK_TEXT(w, c, option);
            WALK_TEXT(w, c, exist);
        }
    }
}

// The device type is a template parameter, so detectors and modules go through the same six
// attributes whether or not they share an item type.
template <class Device> void WalkCorrelationDevice(Walker& w, Device d)
{
    WALK_TEXT(w, d, Loop);
    WALK_TEXT(w, d, Address);
    WALK_TEXT(w, d, DeviceType);
    WALK_TEXT(w, d, MessageLine1);
    WALK_TEXT(w, d, MessageLine2);
    WALK_TEXT(w, d, Model);
}

// One correlation with two Members elements is written, and each of these gets one entry in each
// of its five groups. No step creates the group elements explicitly: asking for a group and adding
// to it is enough.
void WalkCorrelations(Walker& w, correlationsdoc::IXMLCorrelationsType root)
{
    using namespace correlationsdoc;
    IXMLCorrelationType c = ItemOf(w, root, 0);
    WALK_TEXT(w, c, Number);
    WALK_TEXT(w, c, Description);
    WALK_TEXT(w, c, ActivationCount);
    WALK_TEXT(w, c, Delay);
    WALK_TEXT(w, c, InSuiteSignalSilence);
    for (int i = 0; i < 2; ++i) {
        IXMLMembersType m = ItemOf(w, c, i);
        WALK_TEXT(w, m, MemberType);
        WalkCorrelationDevice(w, ItemOf(w, m.Get_Detectors(), 0));
        WalkCorrelationDevice(w, ItemOf(w, m.Get_Modules(), 0));
        IXMLZoneType z = ItemOf(w, m.Get_Zones(), 0);
        WALK_TEXT(w, z, Number);
        WALK_TEXT(w, z, ZoneName);
        WALK_TEXT(w, z, ZoneType);
        WALK_TEXT(w, z, MessageLine1);
        WALK_TEXT(w, z, MessageLine2);
        IXMLNACZoneType n = ItemOf(w, m.Get_NACZones(), 0);
        WALK_TEXT(w, n, Number);
        WALK_TEXT(w, n, NacType);
        WALK_TEXT(w, n, MessageLine1);
        WALK_TEXT(w, n, MessageLine2);
        IXMLSystemEventType s = ItemOf(w, m.Get_SystemEvents(), 0);
        WALK_TEXT(w, s, ID);
        WALK_TEXT(w, s, Name);
        WALK_TEXT(w, s, Description);
    }
}

// The order of the calls is part of the expectation: the attributes appear in the file in the
// order they are first set, and kDeviceNames lists them in that order. A new attribute needs its
// call and its name at the same place in both.
void WalkDeviceList(Walker& w, devicelistdoc::IXMLLoops root)
{
    using namespace devicelistdoc;
    for (int l = 0; l < 2; ++l) {
        IXMLLoop loop = ItemOf(w, root, l);
        WALK_TEXT(w, loop, Num);
        WALK_TEXT(w, loop, Mapping);
        WALK_TEXT(w, loop, LoopClass);
        WALK_TEXT(w, loop, FastGroupRange);
        IXMLDevice d = ItemOf(w, loop.Get_Devices(), 0);
        WALK_TEXT(w, d, Kind);
        WALK_TEXT(w, d, Address);
        WALK_TEXT(w, d, Model);
        WALK_TEXT(w, d, DeviceType);
        WALK_TEXT(w, d, SerialNumber);
        WALK_TEXT(w, d, MessageLine1);
        WALK_TEXT(w, d, MessageLine2);
        WALK_TEXT(w, d, Sensitivity);
        WALK_TEXT(w, d, AltSensitivity);
        WALK_TEXT(w, d, PreAlarm);
        WALK_TEXT(w, d, AltPreAlarm);
        WALK_TEXT(w, d, Verification);
        WALK_TEXT(w, d, AltVerification);
        WALK_TEXT(w, d, BaseType);
        WALK_TEXT(w, d, Operation);
        WALK_TEXT(w, d, AltOperation);
        WALK_TEXT(w, d, FollowOption);
        WALK_TEXT(w, d, Latched);
        WALK_TEXT(w, d, Coder1);
        WALK_TEXT(w, d, Coder2);
        WALK_TEXT(w, d, Coder3);
        WALK_TEXT(w, d, Coder4);
        // The masks are read to an even length: even values come back as written.
        if (w.Writing()) {
            // These masks bypass the walker and leave its counter alone in both directions, so the
            // texts that follow still match. The generated texts could not serve here: one of odd
            // length would come back with a leading 0, as ABC does as 0ABC.
            d.Set_CorrelationIN1(QStringLiteral("0102"));
            d.Set_CorrelationIN2(QStringLiteral("A0B0C0"));
            d.Set_CorrelationOUT(QStringLiteral("FF"));
        } else {
            EXPECT_EQ(d.Get_CorrelationIN1(), "0102");
            EXPECT_EQ(d.Get_CorrelationIN2(), "A0B0C0");
            EXPECT_EQ(d.Get_CorrelationOUT(), "FF");
        }
        WALK_TEXT(w, d, TroubleCorrelation);
        WALK_TEXT(w, d, PreAlarmCorrelation);
        WALK_TEXT(w, d, Zone);
        WALK_TEXT(w, d, SecZone);
        WALK_TEXT(w, d, UserKey);
        WALK_TEXT(w, d, UserKeyType);
        WALK_TEXT(w, d, UserKeyFunction);
        WALK_TEXT(w, d, Follow_CO);
        IXMLEvent e = ItemOf(w, d.Get_Events(), 0);
        WALK_TEXT(w, e, Name);
        WALK_TEXT(w, e, LCD);
        WALK_TEXT(w, e, Printer);
        WALK_TEXT(w, e, Account);
        WALK_TEXT(w, e, IPAccount);
        WALK_TEXT(w, e, CID);
        WALK_TEXT(w, e, Act42);
        WALK_TEXT(w, e, Res42);
    }
}

void WalkLoopStatus(Walker& w, IXMLLoopStatusType root)
{
    WALK_TEXT(w, root, LastUpdate);
    WALK_INT(w, root, PanelType);
    WALK_INT(w, root, PanelDBRev);
    WALK_INT(w, root, DACTDBRev);
    WALK_INT(w, root, OHReceiverRev);
    WALK_INT(w, root, OPNotifierRev);
    WALK_INT(w, root, LoopDeviceRev);
    WALK_INT(w, root, PseudoDeviceRev);
    WALK_INT(w, root, Unattended);
    WALK_INT(w, root, PanelBrand);
    WALK_INT(w, root, PanelOptions);
    // Item 0 is the baseline of the empty document; item 1 is written here.
    IXMLLoopStatusItemType item = w.Writing() ? root.Add() : root.Items(1);
    WALK_TEXT(w, item, DateTime);
    // The named accessors are walked one by one, since each pair could be bound to a wrong
    // attribute on its own; access by number through Get_B and Set_B has its own test.
    WALK_INT(w, item, B1);
    WALK_INT(w, item, B2);
    WALK_INT(w, item, B3);
    WALK_INT(w, item, B4);
    WALK_INT(w, item, B5);
    WALK_INT(w, item, B6);
    WALK_INT(w, item, B7);
    WALK_INT(w, item, B8);
    WALK_INT(w, item, B9);
    WALK_INT(w, item, B10);
    WALK_INT(w, item, B11);
    WALK_INT(w, item, B12);
    WALK_INT(w, item, B13);
    WALK_INT(w, item, B14);
    WALK_INT(w, item, B15);
    WALK_INT(w, item, B16);
    WALK_INT(w, item, B17);
    WALK_INT(w, item, B18);
    WALK_INT(w, item, B19);
    WALK_INT(w, item, B20);
    WALK_INT(w, item, B21);
}

// The mixed case is part of the names: ActDevices has a capital, actMapping and expDevices have
// none. XML names are case-sensitive, so evening them out would turn them into different
// attributes.
void WalkLoopProgress(Walker& w, IXMLLoopProgressType root)
{
    WALK_TEXT(w, root, LastUpdate);
    // Items 0 to 3 are the four loops of the empty document; item 4 is written here.
    IXMLLoopProgressItemType item = w.Writing() ? root.Add() : root.Get_LoopProgressItem(4);
    WALK_INT(w, item, Loop);
    WALK_TEXT(w, item, DateTime);
    WALK_INT(w, item, ActDevices);
    WALK_INT(w, item, ActSerial);
    WALK_INT(w, item, actMapping);
    WALK_INT(w, item, ActEOL);
    WALK_INT(w, item, expDevices);
    WALK_INT(w, item, expMapping);
    WALK_INT(w, item, expEOL);
}

void WalkMappingErrors(Walker& w, IXMLMappingErrorsType root)
{
    WALK_TEXT(w, root, LastUpdate);
    for (int i = 0; i < 2; ++i) {
        IXMLMappingErrorType e = ItemOf(w, root, i);
        WALK_TEXT(w, e, DateTime);
        WALK_INT(w, e, Loop);
        WALK_INT(w, e, Error);
        WALK_INT(w, e, Data1);
        WALK_INT(w, e, Data2);
    }
}

// LastUpdate takes the first count, so the first counter gets ID 1002 and the second 1006; the ID
// is an ordinary value here and not a position.
void WalkMessageCounters(Walker& w, IXMLMessageCountersType root)
{
    WALK_TEXT(w, root, LastUpdate);
    for (int i = 0; i < 2; ++i) {
        IXMLMessageCounterType c = ItemOf(w, root, i);
        WALK_INT(w, c, ID);
        WALK_INT(w, c, Loop);
        WALK_INT(w, c, Count);
        WALK_INT(w, c, Error);
    }
}

void WalkAnalogStatus(Walker& w, IXMLAnalogStatusType root)
{
    WALK_TEXT(w, root, LastUpdate);
    for (int i = 0; i < 2; ++i) {
        IXMLAnalogStatusItemType a = ItemOf(w, root, i);
        WALK_TEXT(w, a, DateTime);
        WALK_INT(w, a, AC);
        WALK_INT(w, a, BV);
        WALK_INT(w, a, CC);
        WALK_INT(w, a, GI);
    }
}

// The status element is the list of its own samples, so the inner loop passes d as the list. One
// status advances the counter by 11 + 2 * 6 = 23, so the second one starts at 24.
void WalkDeviceStatusHistory(Walker& w, IXMLDeviceStatusHistoryType root)
{
    for (int i = 0; i < 2; ++i) {
        IXMLDeviceStatusType d = ItemOf(w, root, i);
        WALK_TEXT(w, d, Model);
        WALK_TEXT(w, d, Serial);
        WALK_TEXT(w, d, S);
        WALK_TEXT(w, d, M1);
        WALK_TEXT(w, d, Loop);
        WALK_TEXT(w, d, Device);
        WALK_TEXT(w, d, IsSensor);
        WALK_TEXT(w, d, IsModule);
        WALK_TEXT(w, d, PD);
        WALK_TEXT(w, d, Comments);
        WALK_TEXT(w, d, M2);
        for (int j = 0; j < 2; ++j) {
            IXMLValueType sample = ItemOf(w, d, j);
            WALK_TEXT(w, sample, DT);
            WALK_TEXT(w, sample, D);
            WALK_TEXT(w, sample, L);
            WALK_TEXT(w, sample, SB);
            WALK_TEXT(w, sample, TB);
            WALK_TEXT(w, sample, Q);
        }
    }
}

#undef WALK_TEXT
#undef WALK_INT

// The attribute names of one element of the saved file, in order.
struct ElementNames {
    // Square brackets in a path count from 1, so Record[2] is the item at position 1 in the walk.
    const char* path;   // XPath from the document
    const char* names;  // blank-separated
};

struct RoundTrip {
    const char* name;
    std::function<QString()> emptyText;
    // Loads the file, walks it (writing or reading) and, when writing, saves it.
    std::function<void(const QString&, bool)> walk;
    std::vector<ElementNames> layout;
};

void PrintTo(const RoundTrip& r, std::ostream* os) { *os << r.name; }

// Root is deduced from both functions, so pairing a loader with the walk of another document does
// not compile. The returned function loads the file anew on each call and starts a new Walker, so
// the reading pass sees what was saved, with its counter back at 0.
template <class Root> std::function<void(const QString&, bool)> Walk(Root (*load)(const QString&),
                                                                      void (*walk)(Walker&, Root))
{
    return [load, walk](const QString& file, bool write) {
        Root root = load(file);
        Walker w(write);
        // The walk receives its own copy of root, yet the save below writes its changes: the
        // copies refer to one document.
        walk(w, root);
        if (write)
            root.OwnerDocument().Save();
    };
}

// The names stand in the order of the calls in WalkDeviceList, with the three masks between Coder4
// and TroubleCorrelation, as the comparison is made on the joined text.
const char* const kDeviceNames =
    "Kind Address Model DeviceType SerialNumber MessageLine1 MessageLine2 Sensitivity AltSensitivity PreAlarm "
    "AltPreAlarm Verification AltVerification BaseType Operation AltOperation FollowOption Latched Coder1 Coder2 "
    "Coder3 Coder4 CorrelationIN1 CorrelationIN2 CorrelationOUT TroubleCorrelation PreAlarmCorrelation Zone SecZone "
    "UserKey UserKeyType UserKeyFunction Follow_CO";

const char* const kLoopStatusItemNames =
    "DateTime B1 B2 B3 B4 B5 B6 B7 B8 B9 B10 B11 B12 B13 B14 B15 B16 B17 B18 B19 B20 B21";

// A path checks the attributes of its last element alone, so parents with attributes have entries
// of their own. The last item written is the one examined: LoopStatusItem[2] follows the baseline
// and LoopProgressItem[5] the four loops of the empty text.
const RoundTrip kRoundTrips[] = {
    {"ProjectValidation", GetProjectValidationTemplate, Walk(&LoadProjectValidation, &WalkValidation),
     {{"/ProjectValidation/Record[2]", "ErrorType Description"}}},
    {"Training", GetTrainingTemplate, Walk(&LoadTraining, &WalkTraining),
     {{"/Training/Command[2]", "Name ControlName"}, {"/Training/Command[2]/Param[2]", "Name value"}}},
    {"UserKeys", GetUserKeysTemplate, Walk(&LoadUserKeys, &WalkUserKeys),
     {{"/UserKeys/UserKey[2]", "Id UserKeyFunction"},
      {"/UserKeys/UserKey[2]/correlations/correlation[2]", "number option exist"}}},
    {"Correlations", GetCorrelationsTemplate, Walk(&LoadCorrelations, &WalkCorrelations),
     {{"/Correlations/Correlation", "Number Description ActivationCount Delay InSuiteSignalSilence"},
      {"/Correlations/Correlation/Members[2]", "MemberType"},
      {"/Correlations/Correlation/Members[2]/Detectors/Detector", "Loop Address DeviceType MessageLine1 MessageLine2 Model"},
      {"/Correlations/Correlation/Members[2]/Modules/Module", "Loop Address DeviceType MessageLine1 MessageLine2 Model"},
      {"/Correlations/Correlation/Members[2]/Zones/Zone", "Number ZoneName ZoneType MessageLine1 MessageLine2"},
      {"/Correlations/Correlation/Members[2]/NACZones/NACZone", "Number NacType MessageLine1 MessageLine2"},
      {"/Correlations/Correlation/Members[2]/SystemEvents/SystemEvent", "ID Name Description"}}},
    {"DeviceList", GetLoopsTemplate, Walk(&LoadLoops, &WalkDeviceList),
     {{"/Loops/Loop[2]", "Num Mapping LoopClass FastGroupRange"},
      {"/Loops/Loop[2]/Devices/Device", kDeviceNames},
      {"/Loops/Loop[2]/Devices/Device/Events/Event", "Name LCD Printer Account IPAccount CID Act42 Res42"}}},
    {"LoopStatus", GetLoopStatusTemplate, Walk(&LoadLoopStatus, &WalkLoopStatus),
     {{"/LoopStatus",
       "LastUpdate PanelType PanelDBRev DACTDBRev OHReceiverRev OPNotifierRev LoopDeviceRev PseudoDeviceRev "
       "Unattended PanelBrand PanelOptions"},
      {"/LoopStatus/LoopStatusItem[2]", kLoopStatusItemNames}}},
    {"LoopProgress", GetLoopProgressTemplate, Walk(&LoadLoopProgress, &WalkLoopProgress),
     {{"/LoopProgress", "LastUpdate"},
      {"/LoopProgress/LoopProgressItem[5]",
       "Loop DateTime ActDevices ActSerial actMapping ActEOL expDevices expMapping expEOL"}}},
    {"MappingErrors", GetMappingErrorsTemplate, Walk(&LoadMappingErrors, &WalkMappingErrors),
     {{"/MappingErrors", "LastUpdate"}, {"/MappingErrors/MappingError[2]", "DateTime Loop Error Data1 Data2"}}},
    {"MessageCounters", GetMessageCountersTemplate, Walk(&LoadMessageCounters, &WalkMessageCounters),
     {{"/MessageCounters", "LastUpdate"}, {"/MessageCounters/MessageCounter[2]", "ID Loop Count Error"}}},
    {"AnalogStatus", GetAnalogStatusTemplate, Walk(&LoadAnalogStatus, &WalkAnalogStatus),
     {{"/AnalogStatus", "LastUpdate"}, {"/AnalogStatus/AnalogStatusItem[2]", "DateTime AC BV CC GI"}}},
    {"DeviceStatusHistory", GetDeviceStatusHistoryTemplate, Walk(&LoadDeviceStatusHistory, &WalkDeviceStatusHistory),
     {{"/DeviceStatusHistory/DeviceStatus[2]", "Model Serial S M1 Loop Device IsSensor IsModule PD Comments M2"},
      {"/DeviceStatusHistory/DeviceStatus[2]/Value[2]", "DT D L SB TB Q"}}},
};

class AttributeRoundTrip : public XmlFiles, public ::testing::WithParamInterface<RoundTrip> {};

// The reading pass alone could not notice a misspelt name, as getter and setter might agree on the
// same wrong one. The saved bytes are therefore parsed again with pugixml and the names compared
// with the layout.
TEST_P(AttributeRoundTrip, EveryAttributeIsSavedUnderItsNameAndReadsBack)
{
    const RoundTrip& r = GetParam();
    const QString file = PathOf(QStringLiteral("doc.xml"));
    ASSERT_TRUE(WriteTextFile(file, r.emptyText()));
    r.walk(file, true);
    r.walk(file, false);

    const QByteArray saved = Read(QStringLiteral("doc.xml"));
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")) << saved.constData();
    // The accented letter is the single byte E9 in Latin-1 and the pair C3 A9 in UTF-8, so this
    // byte would be absent from a file saved as UTF-8 under the ISO-8859-1 prolog.
    EXPECT_TRUE(saved.contains("\xe9")) << "Latin-1 bytes expected";
    pugi::xml_document doc;
    // The encoding is given explicitly, and pugixml converts to UTF-8 while parsing, which is why
    // the names are read with fromUtf8 below. The assertion keeps the path checks from running on
    // a document that did not parse.
    ASSERT_TRUE(doc.load_buffer(saved.constData(), saved.size(), pugi::parse_default, pugi::encoding_latin1));
    for (const ElementNames& e : r.layout) {
        const pugi::xml_node node = doc.select_node(e.path).node();
        ASSERT_TRUE(node) << e.path;
        QStringList names;
        for (const pugi::xml_attribute& a : node.attributes())
            names << QString::fromUtf8(a.name());
        // Joining the names makes the comparison cover number, order, spelling and case at once;
        // an extra attribute fails it as well as a missing one.
        EXPECT_EQ(names.join(u' '), QString::fromLatin1(e.names)) << e.path;
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, AttributeRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// ---- readings that differ from plain text ----

const char* const kNullInteger = "Could not convert variant of type (Null) into type (Integer)";
// Text that is present but is no whole number is reported as a String, while a missing or empty
// attribute counts as Null. The tests compare the wording exactly.
const char* const kNotInteger = "Could not convert variant of type (String) into type (Integer)";
const char* const kNullString = "Could not convert variant of type (Null) into type (String)";

// Exactly one of expected and error is set in a case: expected selects the comparison of the
// value, and a null expected selects the comparison of the exception's message.
struct ReadCase {
    const char* name;
    const char* content;                          // the whole file
    std::function<QString(const QString&)> read;  // loads the file and reads one value
    const char* expected;                         // nullptr: the read fails with error
    const char* error;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

QString ValidationErrorType(const QString& f)
{
    return QString::number(LoadProjectValidation(f).Items(0).Get_ErrorType());
}
QString UserKeyNumber(const QString& f)
{
    return QString::number(LoadUserKeys(f).Items(0).Get_correlations().Items(0).Get_number());
}
// The loaded root is a temporary that ends with this statement. The returned device is still read
// afterwards, so it has to keep the document alive on its own.
devicelistdoc::IXMLDevice FirstDevice(const QString& f)
{
    return LoadLoops(f).Items(0).Get_Devices().Items(0);
}

// Missing text usually reads as empty, but a loop's Num refuses both a missing and an empty value
// with the Null to String message. Integers refuse missing, empty and non-numeric text. A mask of
// odd length gets a leading 0, so ABC reads as 0ABC, while 0ABC stays as it is and a missing mask
// reads as empty.
const ReadCase kReadCases[] = {
    {"ErrorTypeNumber", "<ProjectValidation><Record ErrorType=\"3\"/></ProjectValidation>", ValidationErrorType, "3",
     nullptr},
    {"ErrorTypeNoNumber", "<ProjectValidation><Record ErrorType=\"x\"/></ProjectValidation>", ValidationErrorType,
     nullptr, kNotInteger},
    {"ErrorTypeEmpty", "<ProjectValidation><Record ErrorType=\"\"/></ProjectValidation>", ValidationErrorType, nullptr,
     kNullInteger},
    {"ErrorTypeMissing", "<ProjectValidation><Record/></ProjectValidation>", ValidationErrorType, nullptr,
     kNullInteger},
    {"DescriptionMissing", "<ProjectValidation><Record ErrorType=\"1\"/></ProjectValidation>",
     [](const QString& f) { return LoadProjectValidation(f).Items(0).Get_Description(); }, "", nullptr},
    {"CorrelationNumber", "<UserKeys><UserKey><correlations><correlation number=\"12\"/></correlations></UserKey></UserKeys>",
     UserKeyNumber, "12", nullptr},
    {"CorrelationNumberEmpty", "<UserKeys><UserKey><correlations><correlation number=\"\"/></correlations></UserKey></UserKeys>",
     UserKeyNumber, nullptr, kNullInteger},
    {"CorrelationNumberNoNumber", "<UserKeys><UserKey><correlations><correlation number=\"1a\"/></correlations></UserKey></UserKeys>",
     UserKeyNumber, nullptr, kNotInteger},
    {"UserKeyIdMissing", "<UserKeys><UserKey/></UserKeys>",
     [](const QString& f) { return LoadUserKeys(f).Items(0).Get_Id(); }, "", nullptr},
    {"MaskOddLength", "<Loops><Loop Num=\"1\"><Devices><Device CorrelationOUT=\"ABC\"/></Devices></Loop></Loops>",
     [](const QString& f) { return FirstDevice(f).Get_CorrelationOUT(); }, "0ABC", nullptr},
    {"MaskEvenLength", "<Loops><Loop Num=\"1\"><Devices><Device CorrelationIN1=\"0ABC\"/></Devices></Loop></Loops>",
     [](const QString& f) { return FirstDevice(f).Get_CorrelationIN1(); }, "0ABC", nullptr},
    {"MaskMissing", "<Loops><Loop Num=\"1\"><Devices><Device/></Devices></Loop></Loops>",
     [](const QString& f) { return FirstDevice(f).Get_CorrelationIN2(); }, "", nullptr},
    {"DeviceZoneMissing", "<Loops><Loop Num=\"1\"><Devices><Device Kind=\"None\" Address=\"5\"/></Devices></Loop></Loops>",
     [](const QString& f) { return FirstDevice(f).Get_Zone(); }, "", nullptr},
    {"LoopNum", "<Loops><Loop Num=\"2\"/></Loops>", [](const QString& f) { return LoadLoops(f).Items(0).Get_Num(); },
     "2", nullptr},
    {"LoopNumMissing", "<Loops><Loop Mapping=\"Auto\"/></Loops>",
     [](const QString& f) { return LoadLoops(f).Items(0).Get_Num(); }, nullptr, kNullString},
    {"LoopNumEmpty", "<Loops><Loop Num=\"\"/></Loops>",
     [](const QString& f) { return LoadLoops(f).Items(0).Get_Num(); }, nullptr, kNullString},
    {"ParamValueMissing", "<Training><Command Name=\"Delay\"><Param Name=\"ms\"/></Command></Training>",
     [](const QString& f) { return LoadTraining(f).Items(0).Items(0).Get_value(); }, "", nullptr},
    {"ShortLoopStatusItem", "<LoopStatus><LoopStatusItem DateTime=\"N/A\" B1=\"1\" B8=\"8\"/></LoopStatus>",
     [](const QString& f) { return QString::number(LoadLoopStatus(f).Items(0).Get_B(9)); }, nullptr, kNullInteger},
    {"LoopStatusByteByNumber", "<LoopStatus><LoopStatusItem DateTime=\"N/A\" B1=\"1\" B8=\"255\"/></LoopStatus>",
     [](const QString& f) { return QString::number(LoadLoopStatus(f).Items(0).Get_B(8)); }, "255", nullptr},
    {"LoopStatusHeaderMissing", "<LoopStatus LastUpdate=\"N/A\"/>",
     [](const QString& f) { return QString::number(LoadLoopStatus(f).Get_PanelType()); }, nullptr, kNullInteger},
};

class ValueRead : public XmlFiles, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ValueRead, ReadsOrFailsAsTheDocumentSays)
{
    const ReadCase& c = GetParam();
    const QString file = Write(QStringLiteral("doc.xml"), QByteArray(c.content));
    if (c.expected) {
        EXPECT_EQ(c.read(file), QString::fromLatin1(c.expected));
        return;
    }
    // The message is to be compared, so the exception is caught by hand instead of by
    // EXPECT_THROW. A read that succeeds reaches ADD_FAILURE and shows its value; an exception of
    // another type leaves the test and is reported by GoogleTest.
    try {
        const QString value = c.read(file);
        ADD_FAILURE() << "read " << value.toStdString();
    } catch (const EXmlConversionError& e) {
        EXPECT_EQ(e.Message(), QString::fromLatin1(c.error));
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, ValueRead, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// ---- the documents as their owners use them ----

class ReportDocuments : public XmlFiles {};

TEST_F(ReportDocuments, IntegersAreStoredAsDecimalText)
{
    const QString val = PathOf(QStringLiteral("P.VAL"));
    ASSERT_TRUE(WriteTextFile(val, GetProjectValidationTemplate()));
    IXMLProjectValidationType validation = LoadProjectValidation(val);
    validation.Add().Set_ErrorType(7);
    validation.OwnerDocument().Save();
    // The searched text ends with the closing quote, so 70 would not pass for 7; what follows the
    // value, such as further attributes, is left open.
    EXPECT_TRUE(Read(QStringLiteral("P.VAL")).contains("<Record ErrorType=\"7\""));

    const QString euk = PathOf(QStringLiteral("P.EUK"));
    ASSERT_TRUE(WriteTextFile(euk, GetUserKeysTemplate()));
    IXMLUserKeysType keys = LoadUserKeys(euk);
    keys.Add().Get_correlations().Add().Set_number(7);
    keys.OwnerDocument().Save();
    EXPECT_TRUE(Read(QStringLiteral("P.EUK")).contains("<correlation number=\"7\""));
}

// A later run must not inherit findings. The file exists, so WriteDocumentIfMissing leaves the
// three records in place, as the count of 3 shows; Clear and a save are what empty it.
TEST_F(ReportDocuments, AValidationRunWithoutFindingsLeavesTheEmptyRoot)
{
    const QString val = PathOf(QStringLiteral("P.VAL"));
    ASSERT_TRUE(WriteTextFile(val, GetProjectValidationTemplate()));
    {
        IXMLProjectValidationType earlier = LoadProjectValidation(val);
        for (int i = 1; i <= 3; ++i) {
            validationdoc::IXMLRecordType r = earlier.Add();
            r.Set_ErrorType(i);
            r.Set_Description(QStringLiteral("Finding %1").arg(i));
        }
        earlier.OwnerDocument().Save();
    }
    WriteDocumentIfMissing(val, GetProjectValidationTemplate());
    IXMLProjectValidationType run = LoadProjectValidation(val);
    EXPECT_EQ(run.Count(), 3);
    run.Clear();
    run.OwnerDocument().Save();
    EXPECT_EQ(LoadProjectValidation(val).Count(), 0);
    EXPECT_FALSE(Read(QStringLiteral("P.VAL")).contains("Finding"));
}

TEST_F(ReportDocuments, CorrelationGroupsListTheirMembersByPosition)
{
    const QString file = Write(QStringLiteral("P.COR"),
                               "<Correlations><Correlation Number=\"1\"/>"
                               "<Correlation Number=\"2\"><Members MemberType=\"Input\"/>"
                               "<Members MemberType=\"Output\"><Zones><Zone Number=\"4\"/></Zones></Members>"
                               "</Correlation></Correlations>");
    const correlationsdoc::IXMLCorrelationsType root = LoadCorrelations(file);
    ASSERT_EQ(root.Count(), 2);
    // A correlation without Members is a list of length 0 and not an error.
    EXPECT_EQ(root.Items(0).Count(), 0);
    const correlationsdoc::IXMLCorrelationType second = root.Items(1);
    ASSERT_EQ(second.Count(), 2);
    EXPECT_EQ(second.Items(0).Get_MemberType(), "Input");
    EXPECT_EQ(second.Items(1).Get_MemberType(), "Output");
    EXPECT_EQ(second.Items(1).Get_Zones().Items(0).Get_Number(), "4");
    // The first member has no Detectors element at all; asking for the group still gives a list,
    // with no entries, so callers need no check beforehand.
    EXPECT_EQ(second.Items(0).Get_Detectors().Count(), 0);
    EXPECT_THROW(second.Items(2), EXmlIndexError);
}

TEST_F(ReportDocuments, ANewMacroIsEmptyAndAnExistingOneKeepsItsCommands)
{
    const QString mac = PathOf(QStringLiteral("Tour.MAC"));
    WriteDocumentIfMissing(mac, GetTrainingTemplate());
    IXMLTraining macro = LoadTraining(mac);
    EXPECT_EQ(macro.Count(), 0);
    // The engine inserts a command at an index and appends its parameters.
    trainingdoc::IXMLCommand sound = macro.Insert(0);
    sound.Set_Name(QStringLiteral("PlaySoundFile"));
    trainingdoc::IXMLParam p = sound.Add();
    p.Set_Name(QStringLiteral("anything"));
    p.Set_value(QStringLiteral("bell.wav"));
    // Inserting at 0 again puts blink ahead of the sound command, which moves to position 1. That
    // is why the reopened file is read with blink at 0 and the parameter bell.wav under position
    // 1.
    trainingdoc::IXMLCommand first = macro.Insert(0);
    first.Set_Name(QStringLiteral("blink"));
    first.Set_ControlName(QStringLiteral("btnRead"));
    macro.OwnerDocument().Save();

    // The file exists now, so this call has to leave it alone; an overwrite would show as a count
    // of 0 below.
    WriteDocumentIfMissing(mac, GetTrainingTemplate());
    const IXMLTraining reopened = LoadTraining(mac);
    ASSERT_EQ(reopened.Count(), 2);
    EXPECT_EQ(reopened.Items(0).Get_ControlName(), "btnRead");
    EXPECT_EQ(reopened.Items(0).Count(), 0);
    EXPECT_THROW(reopened.Items(0).Items(0), EXmlIndexError);  // a Blink without its flag
    // Parameters by position, whatever their names.
    EXPECT_EQ(reopened.Items(1).Items(0).Get_value(), "bell.wav");
}

TEST_F(ReportDocuments, LoopStatusItemsAreWidenedByByteNumber)
{
    const QString file = Write(QStringLiteral("P.DLS"),
                               "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<LoopStatus LastUpdate=\"N/A\">"
                               "<LoopStatusItem DateTime=\"45000.5\" B1=\"1\" B2=\"2\" B3=\"3\" B4=\"4\" B5=\"5\" "
                               "B6=\"6\" B7=\"7\" B8=\"8\"/></LoopStatus>");
    IXMLLoopStatusType status = LoadLoopStatus(file);
    IXMLLoopStatusItemType item = status.Items(0);
    // DateTime and B1 to B8 make 9 attributes. The loop adds the 13 from B9 to B21, which gives
    // 22.
    EXPECT_EQ(item.AttributeCount(), 9);
    for (int n = 9; n <= TXMLLoopStatusItemType::kByteCount; ++n)
        item.Set_B(n, 0);
    EXPECT_EQ(item.AttributeCount(), 22);
    // Byte numbers run from 1 to 21. A number just outside either end is refused with an index
    // error, so these calls cannot add an attribute named B0 or B22.
    EXPECT_THROW(item.Get_B(0), EXmlIndexError);
    EXPECT_THROW(item.Set_B(22, 0), EXmlIndexError);
    status.OwnerDocument().Save();

    // Widening has to keep the old bytes: B1 and B8 hold their values and DateTime its text after
    // a fresh load, while the added B21 is 0.
    const IXMLLoopStatusItemType widened = LoadLoopStatus(file).Items(0);
    EXPECT_EQ(widened.Get_B(1), 1);
    EXPECT_EQ(widened.Get_B8(), 8);
    EXPECT_EQ(widened.Get_B21(), 0);
    EXPECT_EQ(widened.Get_DateTime(), "45000.5");

    const QString fresh = PathOf(QStringLiteral("new.DLS"));
    ASSERT_TRUE(WriteTextFile(fresh, GetLoopStatusTemplate()));
    const IXMLLoopStatusItemType baseline = LoadLoopStatus(fresh).Items(0);
    // A new file already has its full baseline of 22 attributes, so it needs no widening.
    EXPECT_EQ(baseline.AttributeCount(), 22);
    EXPECT_EQ(baseline.Get_DateTime(), "N/A");
    for (int n = 1; n <= TXMLLoopStatusItemType::kByteCount; ++n)
        EXPECT_EQ(baseline.Get_B(n), 0) << n;

    // B<n> by number is the attribute of that name.
    IXMLLoopStatusItemType numbered = baseline;
    for (int n = 1; n <= TXMLLoopStatusItemType::kByteCount; ++n)
        numbered.Set_B(n, 100 + n);
    // The attributes are read through pugixml and not through Get_B, so a wrong numbering shared
    // by Set_B and Get_B would show. B8, for example, must hold 108.
    for (int n = 1; n <= TXMLLoopStatusItemType::kByteCount; ++n)
        EXPECT_EQ(numbered.Node().attribute(QStringLiteral("B%1").arg(n).toLatin1().constData()).as_int(), 100 + n)
            << n;
    EXPECT_EQ(numbered.AttributeCount(), 22);
}

// A failed load leaves the folder as it was; a caller that wants a new file has to write the
// template first.
TEST_F(ReportDocuments, LoadingAMissingLoopStatusWritesNothing)
{
    EXPECT_THROW(LoadLoopStatus(PathOf(QStringLiteral("P.DLS"))), EXmlFileError);
    EXPECT_TRUE(Entries().isEmpty());
}

// ---- training command words ----

struct WordCase {
    // Kept apart from word, because a test name may not contain blanks or be empty, and some of
    // the words are exactly that.
    const char* name;
    const char* word;
    TTrainingCommand command;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

// Whole words are compared with case ignored and nothing trimmed: DELAY matches, but Blink with a
// trailing blank, the prefix Display and the unlisted DisplayLine3 all give tcUnknown, as does
// empty text.
const WordCase kWords[] = {
    {"Blink", "Blink", TTrainingCommand::tcBlink},
    {"BlinkLowerCase", "blink", TTrainingCommand::tcBlink},
    {"Delay", "DELAY", TTrainingCommand::tcDelay},
    {"DisplayLine1", "DisplayLine1", TTrainingCommand::tcDisplayLine1},
    {"DisplayLine2", "displayline2", TTrainingCommand::tcDisplayLine2},
    {"PlaySoundFile", "PlaySoundFile", TTrainingCommand::tcPlaySoundFile},
    {"PressButton", "pressButton", TTrainingCommand::tcPressButton},
    {"Narrate", "Narrate", TTrainingCommand::tcNarrate},
    {"OtherWord", "Speak", TTrainingCommand::tcUnknown},
    {"Empty", "", TTrainingCommand::tcUnknown},
    {"WordWithBlank", "Blink ", TTrainingCommand::tcUnknown},
    {"WordPrefix", "Display", TTrainingCommand::tcUnknown},
    {"DisplayLine3", "DisplayLine3", TTrainingCommand::tcUnknown},
};

// The words need no files, so this suite rests directly on TestWithParam and not on XmlFiles.
class TrainingWord : public ::testing::TestWithParam<WordCase> {};

TEST_P(TrainingWord, MatchesWithoutRegardToCase)
{
    EXPECT_EQ(TrainingCommandFromName(QString::fromLatin1(GetParam().word)), GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(Words, TrainingWord, ::testing::ValuesIn(kWords),
                         [](const ::testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

// Text other than the word true gives false and raises no error, including 1, yes and the word
// with a blank on either side, as nothing is trimmed.
TEST(TrainingFlags, OnlyTrueInAnyCaseSetsTheFlag)
{
    for (const char* set : {"TRUE", "true", "True", "tRuE"})
        EXPECT_TRUE(TrainingFlag(QString::fromLatin1(set))) << set;
    for (const char* clear : {"yes", "1", "", " true", "TRUE ", "T", "truely", "False"})
        EXPECT_FALSE(TrainingFlag(QString::fromLatin1(clear))) << clear;
}

} // namespace
