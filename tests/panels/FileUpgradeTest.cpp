// The upgrade of an addressable panel's files to the current schema version: the hand-made
// files of versions 1 to 5 against their reviewed results, documents of mixed versions, the
// loop status history, a panel that is current, and a failure in the middle put back whole.

#include "CaseName.h"
#include "panels/ADXPanelFixture.h"
#include "panels/DataCompatibility.h"
#include "schemas/LoopStatusDocument.h"

#include <pugixml.hpp>

namespace zel::test {
namespace {

// Puts old panel documents into the fixture's folder, runs UpgradePanelFiles on the panel named
// Plant and checks what is left there. The proof of a good result has two halves: upgraded files
// are compared element by element with expected documents from the test resources, and single
// values of those expected documents are compared with tables worked out by hand. Runs that must
// change nothing are judged by a snapshot of file names and bytes, which has to be taken after the
// test has written its files and before the upgrade.
QByteArray Fixture(const QString& name)
{
    // A resource that cannot be opened comes back as an empty array, not as an error, so the
    // version test asserts that both its documents have content before it uses them.
    QFile file(QStringLiteral(":/upgrade/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first difference between two element trees, attribute by attribute (attribute order is
// not compared; text between elements is ignored); empty when they are the same.
QString FirstDifference(pugi::xml_node a, pugi::xml_node b, const QString& path)
{
    // Positions in the path count from 0 over the child elements of whatever name:
    // /ADXPanel[2]/Loops would be the third child element of ADXPanel. They are not XPath
    // positions, which start at 1 and here count elements of one name.
    const QString here = path + u'/' + QString::fromUtf8(a.name());
    if (qstrcmp(a.name(), b.name()) != 0)
        return here + QStringLiteral(": element %1 instead").arg(QString::fromUtf8(b.name()));
    // The loop sees only the attributes of a, so one that only b has would slip through. The count
    // catches it: two attributes in a, both matched, against three in b is still a difference.
    int count = 0;
    for (pugi::xml_attribute attribute : a.attributes()) {
        ++count;
        // A missing attribute is a null handle whose value reads as an empty string, so the handle
        // is tested first to keep a missing attribute apart from an empty one.
        const pugi::xml_attribute other = b.attribute(attribute.name());
        if (!other || qstrcmp(attribute.value(), other.value()) != 0)
            return here + QStringLiteral(" @%1: \"%2\" against \"%3\"")
                              .arg(QString::fromUtf8(attribute.name()), QString::fromUtf8(attribute.value()),
                                   other ? QString::fromUtf8(other.value()) : QStringLiteral("(missing)"));
    }
    if (count != std::distance(b.attributes_begin(), b.attributes_end()))
        return here + QStringLiteral(": attributes differ in number");
    pugi::xml_node ca = a.first_child(), cb = b.first_child();
    int index = 0;
    // Children are paired by order, so two unlike elements that changed places count as a
    // difference. The walk ends as soon as one side runs out, and the nodes match only if both run
    // out together.
    for (;;) {
        while (ca && ca.type() != pugi::node_element)
            ca = ca.next_sibling();
        while (cb && cb.type() != pugi::node_element)
            cb = cb.next_sibling();
        if (!ca || !cb)
            return ca || cb ? here + QStringLiteral(": child %1 only on one side").arg(index) : QString();
        // A difference found deeper down is passed up unchanged, since it already carries its full
        // path, and the rest of the tree is not visited.
        const QString difference = FirstDifference(ca, cb, here + QStringLiteral("[%1]").arg(index));
        if (!difference.isEmpty())
            return difference;
        ca = ca.next_sibling();
        cb = cb.next_sibling();
        ++index;
    }
}

// An empty result means equal. An empty buffer has no document element and fails to load, so two
// empty inputs are reported as not well-formed instead of passing as the same document.
QString CompareDocuments(const QByteArray& actual, const QByteArray& expected)
{
    pugi::xml_document a, b;
    if (!a.load_buffer(actual.constData(), size_t(actual.size())) || !b.load_buffer(expected.constData(), size_t(expected.size())))
        return QStringLiteral("not well-formed");
    return FirstDifference(a.document_element(), b.document_element(), QString());
}

class FileUpgrade : public ADXPanelFiles {
protected:
    void SetUp() override
    {
        // This override replaces the base set-up, so the base one has to be called here, before
        // the first write into the folder.
        ADXPanelFiles::SetUp();
        // Files of the folder the upgrade has no business with.
        Write(QStringLiteral("Notes.BAK"), "kept");
        Write(QStringLiteral("Other.XML.BAK"), "other panel");
    }

    // The extension includes its dot, and no separator is added after Folder: ".XML" gives Folder
    // followed by Plant.XML.
    QString Path(const char* extension) const { return Folder + QStringLiteral("Plant") + QLatin1String(extension); }
    // ASSERT_TRUE leaves only this helper, not the test that called it: after a failed write the
    // test is marked as failed but runs on.
    void Write(const QString& name, const QByteArray& bytes) const
    {
        ASSERT_TRUE(WriteFileAtomically(Folder + name, {bytes}));
    }
    void WritePanel(const char* extension, const QByteArray& bytes) const
    {
        ASSERT_TRUE(WriteFileAtomically(Path(extension), {bytes}));
    }
    bool Upgrade()
    {
        // Cleared first, so that a text found in Error afterwards comes from this run.
        Error.clear();
        return UpgradePanelFiles(Folder, QStringLiteral("Plant"), Error);
    }
    // The folder's files and their bytes.
    QMap<QString, QByteArray> Snapshot() const
    {
        // Keyed by name, so comparing two snapshots shows a file that was added or removed as well
        // as one whose bytes changed.
        QMap<QString, QByteArray> files;
        for (const QString& name : FolderFiles())
            files.insert(name, ReadAll(Folder + name));
        return files;
    }
    // The list of backups must match exactly, so a copy the upgrade left behind fails here even if
    // both unrelated files are intact. A test that puts in a further .BAK file of its own has to
    // compare snapshots instead.
    void ExpectUnrelatedFilesKept() const
    {
        EXPECT_EQ(ReadAll(Folder + QStringLiteral("Notes.BAK")), "kept");
        EXPECT_EQ(ReadAll(Folder + QStringLiteral("Other.XML.BAK")), "other panel");
        const QStringList backups = QDir(Folder).entryList({QStringLiteral("*.BAK")}, QDir::Files, QDir::Name);
        EXPECT_EQ(backups, QStringList({QStringLiteral("Notes.BAK"), QStringLiteral("Other.XML.BAK")}));
    }

    QString Error;
};

// WithParamInterface adds only the parameter. FileUpgrade already brings the gtest base class, and
// TestWithParam would bring it in a second time.
class FileUpgradeFromVersion : public FileUpgrade, public ::testing::WithParamInterface<int> {};

TEST_P(FileUpgradeFromVersion, EndsAtTheReviewedResult)
{
    const int version = GetParam();
    const QByteArray old = Fixture(QStringLiteral("Panel_v%1.XML").arg(version));
    const QByteArray expected = Fixture(QStringLiteral("Panel_v%1.expected.XML").arg(version));
    ASSERT_FALSE(old.isEmpty());
    ASSERT_FALSE(expected.isEmpty());
    WritePanel(".XML", old);
    WritePanel(".DIA", old);

    ASSERT_TRUE(Upgrade()) << Error.toStdString();

    EXPECT_EQ(CompareDocuments(ReadAll(Path(".XML")), expected), QString());
    // The same old bytes went in under both extensions and must come out byte for byte alike, a
    // stricter comparison than the element by element one above.
    EXPECT_EQ(ReadAll(Path(".DIA")), ReadAll(Path(".XML")));
    EXPECT_FALSE(QFile::exists(Path(".ACT")));   // missing documents are skipped, not made
    EXPECT_FALSE(QFile::exists(Path(".DLS")));
    // Only the step from version 1 writes the missing extension document.
    EXPECT_EQ(QFile::exists(Path(".EXT")), version == 1);
    ExpectUnrelatedFilesKept();
}

// Each number picks a pair of resources: 3 reads Panel_v3.XML and Panel_v3.expected.XML. A version
// added here needs both.
INSTANTIATE_TEST_SUITE_P(Versions, FileUpgradeFromVersion, ::testing::Values(1, 2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return CaseName("version " + std::to_string(info.param));
                         });

// Values of the upgraded version-1 file worked out by hand from the old values.
struct TExpectedValue {
    const char* name;
    const char* xpath;       // the element
    const char* attribute;
    const char* value;
};
// gtest finds this overload through the argument's type and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const TExpectedValue& row, std::ostream* os) { *os << row.name; }

// The values are compared as text. The long masks are hexadecimal with bits counted from 0:
// 2000000FF is bit 33 over the low eight bits, 5000000FF has bits 32 and 34, A00000001 has bits
// 33, 35 and 0. The device masks of the two keys fit this: 300000000 is bits 32 and 33, C00000000
// bits 34 and 35. The old receiver takes place 1, so the default ports begin at place 2 with 2222
// and reach 8888 at place 8.
const TExpectedValue kVersion1Values[] = {
    {"NAC group moves to its output mask with user key 1 bit", "/ADXPanel/NACZones/NACZone[1]", "CorrelationOUT", "2000000FF"},
    {"NAC input mask cleared", "/ADXPanel/NACZones/NACZone[1]", "CorrelationIN1", "0"},
    {"NAC type renamed", "/ADXPanel/NACZones/NACZone[2]", "NACType", "Pallow_Audible_Visible_Silence"},
    {"NAC without key is reset", "/ADXPanel/NACZones/NACZone[2]", "UserKeyFunction", "17"},
    {"detector keeps group in input mask with both key bits", "//Loop[1]/Detectors/Detector[1]", "CorrelationIN1", "5000000FF"},
    {"both keys function 1", "//Loop[1]/Detectors/Detector[1]", "UserKeyFunction", "35"},
    {"relay detector follows verify", "//Loop[1]/Detectors/Detector[1]", "FollowOption", "Follow_Alarm_Verify"},
    {"standard detector follows none", "//Loop[1]/Detectors/Detector[2]", "FollowOption", "Follow_None"},
    {"start address from parent", "//Loop[1]/Detectors/Detector[1]", "StartAddress", "8"},
    {"start address own", "//Loop[1]/Detectors/Detector[2]", "StartAddress", "20"},
    {"start address from child", "//Loop[2]/Detectors/Detector[1]", "StartAddress", "9"},
    {"function 7 is reset", "//Loop[2]/Detectors/Detector[1]", "UserKey", "0"},
    {"output module key 1 function 0", "//Loop[1]/Modules/Module[1]", "UserKeyFunction", "49"},
    {"input module key 2 function 2", "//Loop[1]/Modules/Module[2]", "UserKeyFunction", "18"},
    {"output module both keys bits 33 and 35", "//Loop[2]/Modules/Module[1]", "CorrelationOUT", "A00000001"},
    {"zone key 2 function 0", "/ADXPanel/Zones/Zone[2]", "UserKeyFunction", "19"},
    {"key 1 devices", "/ADXPanel/UserKeys/UserKey[1]", "CorrelationDevices", "300000000"},
    {"key 2 devices", "/ADXPanel/UserKeys/UserKey[2]", "CorrelationDevices", "C00000000"},
    {"key 1 function of the last point", "/ADXPanel/UserKeys/UserKey[1]", "UserKeyFunction", "Disable"},
    {"key 2 enabled", "/ADXPanel", "UserKey2Enabled", "Yes"},
    {"new group numbered", "/ADXPanel/Correlations/Correlation[199]", "Number", "199"},
    {"new group described", "/ADXPanel/Correlations/Correlation[3]", "Description", "Correlation 3"},
    {"outputs latched after the panel events", "/ADXPanel/SystemEvents/SystemEvent[68]", "ID", "3028"},
    {"firmware events follow", "/ADXPanel/SystemEvents/SystemEvent[69]", "ID", "3029"},
    {"loop 3 events after loop 2", "/ADXPanel/SystemEvents/SystemEvent[21]", "ID", "12001"},
    {"loop 4 events", "/ADXPanel/SystemEvents/SystemEvent[40]", "ID", "13010"},
    {"loop 3 event name", "/ADXPanel/SystemEvents/SystemEvent[22]", "Name", "Loop 3 Fault"},
    {"old receiver kept first", "/ADXPanel/IPSettings/IPSetting[1]/IPAccount", "TCPIPPort", "3061"},
    {"default receivers count ports from 2", "/ADXPanel/IPSettings/IPSetting[2]/IPAccount", "TCPIPPort", "2222"},
    {"last default receiver", "/ADXPanel/IPSettings/IPSetting[8]/IPAccount", "TCPIPPort", "8888"},
    {"default receiver address", "/ADXPanel/IPSettings/IPSetting[8]/IPAccount", "IP", "192.168.1.254"},
    {"IP account none", "/ADXPanel/OffPremisesDefault/Events/Event[2]", "IPAccount", "0"},
    {"IP account 1", "/ADXPanel/OffPremisesDefault/Events/Event[1]", "IPAccount", "255"},
    {"test frequency in hours", "/ADXPanel/Dialer", "TransmissionTestFrequency", "168"},
    {"fourth loop added", "//Loop[4]", "Num", "4"},
    {"second loop fast groups", "//Loop[2]", "FastGroupRange", "1To25"},
    {"extended", "/ADXPanel", "ADXExtended", "1"},
};

// No upgrade runs here: the rows check the expected file itself. They say something about the
// upgrade only together with EndsAtTheReviewedResult, which ties the upgraded file to this one.
class Version1Values : public ::testing::TestWithParam<TExpectedValue> {
protected:
    // Runs once before the first row, so the document is parsed a single time and shared. The rows
    // only read it; one that changed it would affect those after it.
    static void SetUpTestSuite()
    {
        const QByteArray bytes = Fixture(QStringLiteral("Panel_v1.expected.XML"));
        fDocument.load_buffer(bytes.constData(), size_t(bytes.size()));
    }
    static pugi::xml_document fDocument;
};
// The nodes the rows select are handles into this document's memory, so it has to outlive each
// test, which a static member does.
pugi::xml_document Version1Values::fDocument;

TEST_P(Version1Values, AsWorkedOut)
{
    const TExpectedValue& row = GetParam();
    const pugi::xml_node element = fDocument.select_node(row.xpath).node();
    // A path that finds nothing stops the row here. A missing attribute would read as an empty
    // string, which fails the comparison below because no row expects an empty value.
    ASSERT_TRUE(element) << row.xpath;
    EXPECT_STREQ(element.attribute(row.attribute).value(), row.value);
}

INSTANTIATE_TEST_SUITE_P(Rows, Version1Values, ::testing::ValuesIn(kVersion1Values),
                         [](const ::testing::TestParamInfo<TExpectedValue>& info) { return CaseName(info.param.name); });

TEST(FileUpgradeResults, OtherVersionsAsWorkedOut)
{
    struct TRow {
        int version;
        const char* xpath;
        const char* attribute;
        const char* value;
    };
    const TRow rows[] = {
        {2, "/ADXPanel/Dialer", "TransmissionTestFrequency", "240"},
        {3, "/ADXPanel/Dialer", "TransmissionTestFrequency", "24"},
        {4, "/ADXPanel/Dialer", "TransmissionTestFrequency", "72"},
        {5, "/ADXPanel/Dialer", "TransmissionTestFrequency", "0"},
        // A WydA panel drops its old receiver: eight defaults, ports 2222 to 9999.
        {2, "/ADXPanel/IPSettings/IPSetting[1]/IPAccount", "TCPIPPort", "2222"},
        {2, "/ADXPanel/IPSettings/IPSetting[8]/IPAccount", "TCPIPPort", "9999"},
        {2, "//Loop[1]/Detectors/Detector[1]", "StartAddress", "8"},
        {4, "//Loop[1]/Detectors/Detector[1]/Events/Event[2]", "Name", "Active3"},
        {5, "/ADXPanel", "CUDBVersion", "6"},
    };
    // A failed ASSERT ends the whole test, so the rows after it are not reached, while a wrong
    // value is reported and the loop goes on. Version and path are added to the messages because
    // the rows share one test.
    for (const TRow& row : rows) {
        const QByteArray bytes = Fixture(QStringLiteral("Panel_v%1.expected.XML").arg(row.version));
        pugi::xml_document document;
        ASSERT_TRUE(document.load_buffer(bytes.constData(), size_t(bytes.size())));
        const pugi::xml_node element = document.select_node(row.xpath).node();
        ASSERT_TRUE(element) << row.version << " " << row.xpath;
        EXPECT_STREQ(element.attribute(row.attribute).value(), row.value) << row.version << " " << row.xpath;
        // Lengths are checked as well as values, since a path such as IPSetting[8] would still be
        // found if a ninth receiver followed it.
        EXPECT_EQ(document.select_nodes("//Correlations/Correlation").size(), row.version == 1 ? 199u : 2u);
        EXPECT_EQ(document.select_nodes("//IPSettings/IPSetting").size(), 8u);
        EXPECT_EQ(document.select_nodes("//Loops/Loop").size(), 4u);
    }
}

TEST_F(FileUpgrade, DocumentsOfDifferentVersionsEachGoTheirOwnWay)
{
    WritePanel(".XML", Fixture(QStringLiteral("Panel_v1.XML")));
    WritePanel(".ACT", Fixture(QStringLiteral("Panel_v5.XML")));
    QByteArray future = Fixture(QStringLiteral("Panel_v5.XML"));
    // If this text were not found the document would stay at version 5 and be upgraded, and the
    // byte comparison at the end would fail.
    future.replace("CUDBVersion=\"5\"", "CUDBVersion=\"7\"");
    WritePanel(".DIA", future);

    ASSERT_TRUE(Upgrade()) << Error.toStdString();

    EXPECT_EQ(CompareDocuments(ReadAll(Path(".XML")), Fixture(QStringLiteral("Panel_v1.expected.XML"))), QString());
    EXPECT_EQ(CompareDocuments(ReadAll(Path(".ACT")), Fixture(QStringLiteral("Panel_v5.expected.XML"))), QString());
    EXPECT_EQ(ReadAll(Path(".DIA")), future);
    ExpectUnrelatedFilesKept();
}

// The .XML file alone decides whether the panel is current: it is, so even an .ACT file still at
// version 2 stays untouched.
TEST_F(FileUpgrade, CurrentPanelIsLeftAloneWithoutBackups)
{
    WritePanel(".XML", Fixture(QStringLiteral("Panel_v1.expected.XML")));
    WritePanel(".ACT", Fixture(QStringLiteral("Panel_v2.XML")));   // not looked at
    const QMap<QString, QByteArray> before = Snapshot();
    const QDateTime written = QFileInfo(Path(".XML")).lastModified();

    ASSERT_TRUE(Upgrade()) << Error.toStdString();

    EXPECT_EQ(Snapshot(), before);
    // Equal bytes do not show that nothing was written; the unchanged time also rules out a
    // rewrite with the same content.
    EXPECT_EQ(QFileInfo(Path(".XML")).lastModified(), written);
}

TEST_F(FileUpgrade, FailureOnTheActualMapPutsEveryFileBack)
{
    const QByteArray v1 = Fixture(QStringLiteral("Panel_v1.XML"));
    QByteArray damaged = v1;
    damaged.replace("ParentAddress=\"8\"", "ParentAddress=\"eight\"");   // fails the step to version 3
    // Makes sure the replacement found its text; otherwise the .AMP file would be sound and the
    // upgrade would have no reason to fail.
    ASSERT_NE(damaged, v1);
    WritePanel(".XML", v1);
    WritePanel(".ACT", v1);
    WritePanel(".AMP", damaged);
    WritePanel(".DLS", "<?xml version=\"1.0\"?><LoopStatus><LoopStatusItem DateTime=\"N/A\" B1=\"1\"/></LoopStatus>");
    // An earlier copy of this panel's own file is no copy of this run.
    Write(QStringLiteral("Plant.XML.BAK"), "earlier copy");
    const QMap<QString, QByteArray> before = Snapshot();

    EXPECT_FALSE(Upgrade());
    EXPECT_FALSE(Error.isEmpty());

    // The snapshot includes the earlier Plant.XML.BAK, so that file must survive with its own
    // bytes, neither overwritten nor removed with the copies of this run.
    EXPECT_EQ(Snapshot(), before);   // byte for byte, no ".EXT" left, no copy of this run left
}

// The .XML file is a sound version 2 that could be upgraded by itself, so the unchanged folder
// shows that one unreadable version in another document holds back the whole panel.
TEST_F(FileUpgrade, NonNumericVersionIsRefusedWithNothingChanged)
{
    QByteArray odd = Fixture(QStringLiteral("Panel_v5.XML"));
    odd.replace("CUDBVersion=\"5\"", "CUDBVersion=\"five\"");
    WritePanel(".XML", Fixture(QStringLiteral("Panel_v2.XML")));
    WritePanel(".DIA", odd);
    const QMap<QString, QByteArray> before = Snapshot();

    EXPECT_FALSE(Upgrade());
    EXPECT_EQ(Snapshot(), before);
}

// Only the two unrelated files from SetUp are in the folder, so there is no Plant.XML to start
// from; the upgrade must return false and give a reason.
TEST_F(FileUpgrade, MissingConfigurationFails)
{
    EXPECT_FALSE(Upgrade());
    EXPECT_FALSE(Error.isEmpty());
    ExpectUnrelatedFilesKept();
}

TEST_F(FileUpgrade, LoopStatusItemsAreWidenedOnce)
{
    WritePanel(".XML", Fixture(QStringLiteral("Panel_v4.XML")));
    WritePanel(".ACT", Fixture(QStringLiteral("Panel_v4.XML")));
    // Builds an item that already has B1 to B21, each holding its own number, so that a value
    // lost, moved or reset by the widening shows up.
    QByteArray full = "<LoopStatusItem DateTime=\"N/A\"";
    for (int n = 1; n <= 21; ++n)
        full += " B" + QByteArray::number(n) + "=\"" + QByteArray::number(n) + "\"";
    full += "/>";
    WritePanel(".DLS", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<LoopStatus LastUpdate=\"N/A\">"
                       "<LoopStatusItem DateTime=\"45000\" B1=\"1\" B2=\"2\" B3=\"3\" B4=\"4\" B5=\"5\" B6=\"6\" B7=\"7\" B8=\"8\"/>"
                           + full + "</LoopStatus>\r\n");

    ASSERT_TRUE(Upgrade()) << Error.toStdString();

    const IXMLLoopStatusType history = LoadLoopStatus(Path(".DLS"));
    ASSERT_EQ(history.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        // 22 is DateTime plus B1 to B21. The first item has to grow from 9 attributes to reach it,
        // the second has to stay at the number it came with.
        EXPECT_EQ(history.Items(i).AttributeCount(), 22);
        for (int n = 1; n <= 21; ++n)
            EXPECT_EQ(history.Items(i).Get_B(n), i == 1 || n <= 8 ? n : 0) << i << " B" << n;
    }
}

} // namespace
} // namespace zel::test
