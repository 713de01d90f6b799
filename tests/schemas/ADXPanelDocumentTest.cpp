/*
 * Checks the documents of an addressable panel through their typed interface: what a new panel's
 * template holds, how missing or unusual values are read, what the next save writes and which
 * errors loading raises. The tests put text into a file, load it with LoadADXPanel or
 * LoadADXPanelExtension and read it through the Get_ calls. Some then save through the owner
 * document and look at the file again. The tests of the template share one helper and one file
 * name, while the parameterized cases each bring a small document of their own. Reading can add
 * attributes and elements to the tree, so the order of reading, saving and comparing matters.
 */
#include "XmlTestFiles.h"

#include "core/FolderRoutines.h"
#include "core/RegIniObj.h"
#include "core/StringCipher.h"
#include "schemas/ADXPanelDocument.h"
#include "schemas/ADXPanelExtension.h"
#include "schemas/ADXPanelTemplate.h"

#include <QRegularExpression>
#include <QSettings>
#include <functional>
#include <vector>


using namespace zel;
using namespace zel::test;

namespace {

// The documents of an addressable panel (the user's settings are the sandbox's).
class ADXDocuments : public XmlFiles {
protected:

    // Goes through a real file, so the text passes the same loader as a stored panel, and a test
    // can save and reopen p.XML by name. A second call in one test overwrites that file. The check
    // is an EXPECT because ASSERT cannot be used in a function that returns a value.
    IXMLADXPanel NewPanel(const QString& name = QStringLiteral("North Wing"), const QString& model = QStringLiteral("KvrC"))
    {
        const QString file = PathOf(QStringLiteral("p.XML"));
        EXPECT_TRUE(WriteTextFile(file, GetADXPanelTemplate(name, model)));
        return LoadADXPanel(file);
    }
};

QStringList ChildTags(const TXMLNode& node)
{
    // Keeps document order, so comparing the result checks the sequence of the parts as well as
    // their presence. Text and comment nodes are skipped.
    QStringList tags;
    for (pugi::xml_node n = node.Node().first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element)
            tags << QString::fromUtf8(n.name());
    return tags;
}

// ---- the new-panel template ----

TEST_F(ADXDocuments, TemplateHoldsEveryPartWithItsCounts)
{
    IXMLADXPanel p = NewPanel();
    EXPECT_EQ(ChildTags(p), QStringList({"Contact", "Comment", "Zones", "NACZones", "Dialer", "IPSettings",
                                         "OffPremisesDefault", "Modem", "TCPIP", "ComPort", "Receiver", "Printer",
                                         "SystemEvents", "Annunciators", "Correlations", "UserKeys", "Devices"}));
    // Counted before the getters below run, since reading a missing attribute can add it to the
    // tree and change the number.
    EXPECT_EQ(std::distance(p.Node().attributes_begin(), p.Node().attributes_end()), 57);
    EXPECT_EQ(p.Get_Zones().Count(), 0);
    EXPECT_EQ(p.Get_Correlations().Count(), 0);
    EXPECT_EQ(p.Get_NACZones().Count(), 4);
    EXPECT_EQ(p.Get_Dialer().Get_Accounts().Count(), 2);
    EXPECT_EQ(p.Get_IPSettings().Count(), 8);
    EXPECT_EQ(p.Get_OffPremisesDefault().Get_Events().Count(), 9);
    EXPECT_EQ(p.Get_SystemEvents().Count(), 111);
    EXPECT_EQ(p.Get_Annunciators().Count(), 8);
    EXPECT_EQ(p.Get_UserKeys().Count(), 2);
    // Has to hold before the loop, because Items throws for an index outside the list.
    ASSERT_EQ(p.Get_Devices().Get_Loops().Count(), 4);
    for (int i = 0; i < 4; ++i) {
        IXMLLoop loop = p.Get_Devices().Get_Loops().Items(i);
        EXPECT_EQ(loop.Get_Num(), QString::number(i + 1));
        // The first loop differs from the other three in this one default.
        EXPECT_EQ(loop.Get_FastGroupRange(), i == 0 ? "None" : "1To25");
        EXPECT_EQ(loop.Get_Mapping(), "No");
        EXPECT_EQ(loop.Get_LoopClass(), "B");
        EXPECT_EQ(loop.Get_Detectors().Count(), 0);
        EXPECT_EQ(loop.Get_Modules().Count(), 0);
    }
    for (int i = 0; i < 2; ++i) {
        IXMLUserKey key = p.Get_UserKeys().Items(i);
        EXPECT_EQ(key.Get_Id(), QString::number(i + 1));
        EXPECT_EQ(key.Get_UserKeyFunction(), "None");
        EXPECT_EQ(key.Get_CorrelationGroups(), "0");
    }
}

TEST_F(ADXDocuments, TemplateRootAndLinkDefaults)
{
    IXMLADXPanel p = NewPanel(QStringLiteral("East"), QStringLiteral("QorB"));
    // Each row pairs a getter call with its expected text. The lambdas hold p by reference, so
    // they may run only while it is in scope. Items counts from 0, so Items(3) is the NAC zone
    // numbered 04 and Items(7) is annunciator 8.
    const std::vector<std::pair<std::function<QString()>, const char*>> values = {
        {[&] { return p.Get_PanelName(); }, "East"},
        {[&] { return p.Get_Model(); }, "QorB"},
        {[&] { return p.Get_Version(); }, "1.0.0"},
        {[&] { return p.Get_ACFailDelay(); }, "3_Hours"},
        {[&] { return p.Get_AutoSignalSilence(); }, "off"},
        {[&] { return p.Get_NumberOfLoop(); }, "1"},
        {[&] { return p.Get_Connection(); }, "ComPort"},
        {[&] { return p.Get_DSTStartMonth(); }, "March"},
        {[&] { return p.Get_IP(); }, "192.168.1.3"},
        {[&] { return p.Get_SubNetMask(); }, "255.255.255.0"},
        {[&] { return p.Get_BytePool(); }, "000000000000000000000000000000000000000000000000"},
        {[&] { return p.Get_CUDBVersion(); }, "6"},
        {[&] { return p.Get_InSuiteAutoSignalSilenceTimer(); }, "10"},
        {[&] { return p.Get_ADXExtended(); }, "0"},
        {[&] { return p.Get_StandAlone(); }, "No"},
        {[&] { return p.Get_Comment().Get_Comment(); }, "Panel Comment"},
        {[&] { return p.Get_Contact().Get_Country(); }, "US"},
        {[&] { return p.Get_Dialer().Get_Mode(); }, "Dual_Line"},
        {[&] { return p.Get_Dialer().Get_AC_Fail_Delay(); }, "6_hours"},
        {[&] { return p.Get_Dialer().Get_Accounts().Items(1).Get_Number(); }, "02"},
        {[&] { return p.Get_Dialer().Get_Accounts().Items(1).Get_AccountRestoration(); }, "yes"},
        {[&] { return p.Get_Modem().Get_CallBackEnable(); }, "no"},
        {[&] { return p.Get_TCPIP().Get_TCPIPPort(); }, "2505"},
        {[&] { return p.Get_ComPort().Get_Baud(); }, "115200"},
        {[&] { return p.Get_Receiver().Get_TCPPort(); }, "2505"},
        {[&] { return p.Get_Printer().Get_PrinterType(); }, "Unsupervised"},
        {[&] { return p.Get_NACZones().Items(3).Get_Number(); }, "04"},
        {[&] { return p.Get_NACZones().Items(3).Get_MessageLine1(); }, "NAC 4"},
        {[&] { return p.Get_NACZones().Items(3).Get_Events().Items(0).Get_CID(); }, "527"},
        {[&] { return p.Get_NACZones().Items(0).Get_Events().Items(2).Get_CID(); }, "321"},
        {[&] { return p.Get_Annunciators().Items(7).Get_LabelLine1(); }, "Annunciator 8"},
    };
    for (const auto& [read, expected] : values)
        EXPECT_EQ(read(), QString::fromLatin1(expected));
    // A new panel carries the same time stamp in all three attributes.
    EXPECT_EQ(p.Get_StartDate(), p.Get_LastModified());
    EXPECT_EQ(p.Get_StartDate(), p.Get_Date());
    bool isNumber = false;
    EXPECT_GT(p.Get_StartDate().toDouble(&isNumber), 40000.0);
    EXPECT_TRUE(isNumber);
}

TEST_F(ADXDocuments, TemplateIPChannelsHaveTheirOwnPorts)
{
    IXMLADXPanel p = NewPanel();
    // The position in this list is the channel's index. The ports differ by channel, while the
    // address and the inactive receiver type are the same in all eight.
    const char* const ports[] = {"9999", "2222", "3333", "4444", "5555", "6666", "7777", "8888"};
    for (int i = 0; i < 8; ++i) {
        IXMLIPSetting s = p.Get_IPSettings().Items(i);
        EXPECT_EQ(s.Get_IPAccount().Get_TCPIPPort(), ports[i]);
        EXPECT_EQ(s.Get_IPAccount().Get_IP(), "192.168.1.254");
        EXPECT_EQ(s.Get_IPDialer().Get_ReceiverType(), "Inactive");
    }
}

TEST_F(ADXDocuments, TemplateOffPremisesEvents)
{
    // The panel is a temporary that is gone after this statement, so the loop relies on the event
    // list keeping the document alive.
    IXMLEvents events = NewPanel().Get_OffPremisesDefault().Get_Events();
    // The columns are name, account, IP account and CID. Monitor is the one row that reports to no
    // account and has 0 for the IP account.
    const char* const rows[9][4] = {
        {"Alarm", "Account_1", "255", "110"},           {"Alarm_Verify", "Account_1", "255", "118"},
        {"Disable", "Account_1", "255", "570"},         {"Maintenance_Alert", "Account_1", "255", "393"},
        {"Monitor", "None", "0", "570"},                {"Pre_Alarm", "Account_1", "255", "118"},
        {"Supervisory", "Account_1", "255", "570"},     {"Test", "Account_1", "255", "614"},
        {"Trouble", "Account_1", "255", "373"}};
    for (int i = 0; i < 9; ++i) {
        IXMLEvent e = events.Items(i);
        EXPECT_EQ(e.Get_Name(), rows[i][0]);
        EXPECT_EQ(e.Get_Account(), rows[i][1]);
        EXPECT_EQ(e.Get_IPAccount(), rows[i][2]);
        EXPECT_EQ(e.Get_CID(), rows[i][3]);
        EXPECT_EQ(e.Get_LCD(), "Yes");
        EXPECT_EQ(e.Get_Printer(), "Yes");
    }
}

TEST_F(ADXDocuments, TemplateSystemEventsStandInIDOrder)
{
    IXMLSystemEvents events = NewPanel().Get_SystemEvents();
    // The expected IDs are built from ranges: four blocks of 10 give 40, and the seven ranges give
    // 32 + 2 + 7 + 17 + 4 + 1 + 8 = 71, together 111. The order is not numeric, since the 12000
    // and 13000 blocks stand before 3001.
    std::vector<int> expected;
    for (int base : {1000, 2000, 12000, 13000})
        for (int k = 1; k <= 10; ++k)
            expected.push_back(base + k);
    for (auto [first, last] : {std::pair{3001, 3032}, {4001, 4002}, {5001, 5007}, {6001, 6017}, {7001, 7004},
                               {8001, 8001}, {9001, 9008}})
        for (int id = first; id <= last; ++id)
            expected.push_back(id);
    // Guards the loop, which indexes the list up to 110.
    ASSERT_EQ(expected.size(), 111u);
    for (int i = 0; i < 111; ++i) {
        IXMLSystemEvent e = events.Items(i);
        // The message counts from 1, as the positions of the samples below do.
        EXPECT_EQ(e.Get_ID(), QString::number(expected[size_t(i)])) << "position " << i + 1;
        EXPECT_GE(e.Get_Events().Count(), 1);
        EXPECT_LE(e.Get_Events().Count(), 3);
        EXPECT_EQ(e.Get_UserKeyFunction(), "17");
        EXPECT_EQ(e.Get_BytePool().size(), 96);
    }
    // Position 43 (the releasing check's) is the Reset event.
    EXPECT_EQ(events.Items(42).Get_ID(), "3003");
    EXPECT_EQ(events.Items(42).Get_Name(), "Reset");
    // The position counts from 1, and the last field is the CID of the event's last entry. For
    // example, 40 + 32 + 2 + 7 + 17 = 98 events stand before 7001, so position 102 is 7004, the
    // fault of NAC 4.
    struct Sample {
        int position;
        const char* name;
        const char* description;
        int eventCount;
        const char* lastCID;
    };
    for (const Sample& s : {Sample{4, "Loop 1 Interface Card Fault", "Loop 1 Card Fault", 2, "333"},
                            Sample{29, "Loop 3 Address Zero", "Loop 3 Device 000", 1, "331"},
                            Sample{41, "System Startup", "System Startup", 1, "000"},
                            Sample{63, "Common Alarm", "Common Alarm", 1, "110"},
                            Sample{82, "Net Receiver 1 Communication Trouble", "Net Recvr 1 Comm Fault", 1, "354"},
                            Sample{97, "Net Receiver 8 Configuration Trouble", "Net Recvr 8 Conf Fault", 2, "354"},
                            Sample{102, "NAC 4 Fault", "NAC 4", 3, "327"},
                            Sample{111, "Annunciator 8 Fault", "Annunciator 8", 1, "334"}}) {
        IXMLSystemEvent e = events.Items(s.position - 1);
        EXPECT_EQ(e.Get_Name(), s.name);
        EXPECT_EQ(e.Get_Description(), s.description);
        // The last entry is read at eventCount - 1, so a wrong count has to end the test here.
        ASSERT_EQ(e.Get_Events().Count(), s.eventCount);
        EXPECT_EQ(e.Get_Events().Items(s.eventCount - 1).Get_CID(), s.lastCID);
    }
}

TEST_F(ADXDocuments, TemplateCodesAreEncipheredDefaults)
{
    IXMLADXPanel p = NewPanel();
    // The panel, old and level 2 codes share one default; level 1 and the annunciator have their
    // own.
    EXPECT_EQ(DecryptText(p.Get_Password()), ADXPanelPasswordDefault);
    EXPECT_EQ(DecryptText(p.Get_OldPassword()), ADXPanelPasswordDefault);
    EXPECT_EQ(DecryptText(p.Get_Level2Password()), ADXPanelPasswordDefault);
    EXPECT_EQ(DecryptText(p.Get_Level1Password()), ADXLevel1PasswordDefault);
    EXPECT_EQ(DecryptText(p.Get_AnnunciatorPassword()), ADXAnnunciatorPasswordDefault);
    // If the defaults were equal, the checks above could not tell a code filled from the wrong
    // default.
    EXPECT_NE(QString(ADXLevel1PasswordDefault), QString(ADXPanelPasswordDefault));
    EXPECT_NE(QString(ADXAnnunciatorPasswordDefault), QString(ADXPanelPasswordDefault));
    // Each code is enciphered on its own.
    EXPECT_NE(p.Get_Password(), p.Get_OldPassword());
    // The three attributes hold the same code, yet their stored texts differ. Compare codes only
    // after deciphering them.
    EXPECT_NE(p.Get_Password(), p.Get_Level2Password());
}

TEST_F(ADXDocuments, TemplateCodesFollowTheSettings)
{
    // The settings are written before NewPanel because the codes are put into the text when the
    // template is built. The panel setting feeds both the panel and the level 2 code.
    TRegIniObj::WriteString(ADXPanelPasswordSetting, QStringLiteral("9876"));
    TRegIniObj::WriteString(ADXLevel1PasswordSetting, QString());   // empty: the built-in code
    TRegIniObj::WriteString(ADXAnnunciatorPasswordSetting, QStringLiteral("5555"));
    IXMLADXPanel p = NewPanel();
    EXPECT_EQ(DecryptText(p.Get_Password()), "9876");
    EXPECT_EQ(DecryptText(p.Get_Level2Password()), "9876");
    EXPECT_EQ(DecryptText(p.Get_Level1Password()), ADXLevel1PasswordDefault);
    EXPECT_EQ(DecryptText(p.Get_AnnunciatorPassword()), "5555");
}

TEST_F(ADXDocuments, TemplateArgumentsAreEscaped)
{
    // The name holds the characters that have a meaning in XML, and a tab. A bare tab in an
    // attribute value is turned into a space by attribute normalization, so it comes back intact
    // only if it is written as a character reference.
    const QString name = QStringLiteral("A \"B\" <C> & D's\tE");
    IXMLADXPanel p = NewPanel(name, QStringLiteral("Kvr\"C"));
    EXPECT_EQ(p.Get_PanelName(), name);
    EXPECT_EQ(p.Get_Model(), "Kvr\"C");
}

TEST_F(ADXDocuments, ExtensionTemplateIsEmpty)
{
    const QString file = PathOf(QStringLiteral("p.EXT"));
    ASSERT_TRUE(WriteTextFile(file, GetADXPanelExtensionTemplate()));
    // Compared byte for byte, so the CR LF line ends, the tabs and the final line end are part of
    // the expected text.
    EXPECT_EQ(Read(QStringLiteral("p.EXT")),
              QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<ADXPanelExtension>\r\n\t<Correlations>\r\n"
                         "\t</Correlations>\r\n\t<Zones>\r\n\t</Zones>\r\n</ADXPanelExtension>\r\n"));
    IXMLADXPanelExtensionType ext = LoadADXPanelExtension(file);
    EXPECT_EQ(ChildTags(ext), QStringList({"Correlations", "Zones"}));
    EXPECT_EQ(ext.Get_Correlations().Count(), 0);
    EXPECT_EQ(ext.Get_Zones().Count(), 0);
    ext.Get_Zones().Add().Set_ZoneName(QStringLiteral("Lobby"));
    // The next line loads the file again, so the new zone is visible there only after this save.
    ext.OwnerDocument().Save();
    EXPECT_EQ(LoadADXPanelExtension(file).Get_Zones().Items(0).Get_ZoneName(), "Lobby");
    // A file that is absent and a file with another root element raise different exceptions.
    EXPECT_THROW(LoadADXPanelExtension(PathOf(QStringLiteral("missing.EXT"))), EXmlFileError);
    EXPECT_THROW(LoadADXPanelExtension(Write(QStringLiteral("x.EXT"), "<ADXPanel/>")), EXmlInterfaceError);
}

// ---- reading the value kinds of the panel document ----

struct DocRead {
    // Also becomes the test's name once other characters are replaced, so the labels have to stay
    // distinct after that.
    const char* label;
    const char* xml;                                   // the whole document
    std::function<QString(IXMLADXPanel&)> read;
    // An empty string is a real expectation, that the getter returns empty text, and differs from
    // nullptr.
    const char* expected;                              // nullptr: the conversion error
    // Always set, because the search in the saved file is made in every case, including those
    // where the read throws.
    const char* savedContains;                         // what the next save holds
};

void PrintTo(const DocRead& c, std::ostream* os) { *os << c.label; }

class ADXDocumentRead : public XmlFiles, public ::testing::WithParamInterface<DocRead> {};

// Each case makes one read, then saves and searches the file. The save shows what the read left in
// the tree, even when the read threw: a module without an address ends in a conversion error, yet
// the file then holds an empty Address attribute.
TEST_P(ADXDocumentRead, ReadsAndCompletesTheTree)
{
    const DocRead& c = GetParam();
    IXMLADXPanel p = LoadADXPanel(Write(QStringLiteral("p.XML"), c.xml));
    if (c.expected)
        EXPECT_EQ(c.read(p), QString::fromUtf8(c.expected)) << c.label;
    else
        EXPECT_THROW(c.read(p), EXmlConversionError) << c.label;
    // Has to follow the read, or attributes added by the getter would not be in the file.
    p.OwnerDocument().Save();
    EXPECT_TRUE(Read(QStringLiteral("p.XML")).contains(c.savedContains)) << c.label << ": " << Read("p.XML").constData();
}

// The cases separate the kinds of values. Some getters supply a default and store it, such as 17
// for UserKeyFunction. Text getters give empty text for a missing attribute and store it empty,
// while value text cannot be empty and throws. Masks differ by owner: a zone reads 123 as 0123, a
// NAC zone reads it as stored, and the file keeps 123 in both. A missing mask reads as 0 on a
// detector but throws on a module. A missing Dialer element is created after Contact by reading
// from it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ADXDocumentRead,
    ::testing::Values(
        DocRead{"no schema version", "<ADXPanel/>", [](auto& p) { return p.Get_CUDBVersion(); }, "1", "CUDBVersion=\"1\""},
        DocRead{"empty schema version", "<ADXPanel CUDBVersion=\"\"/>", [](auto& p) { return p.Get_CUDBVersion(); }, "1",
                "CUDBVersion=\"1\""},
        DocRead{"lower-case off", "<ADXPanel AutoSignalSilence=\"off\"/>", [](auto& p) { return p.Get_AutoSignalSilence(); },
                "off", "AutoSignalSilence=\"off\""},
        DocRead{"empty password", "<ADXPanel Password=\"\"/>", [](auto& p) { return p.Get_Password(); }, nullptr,
                "Password=\"\""},
        DocRead{"empty old password", "<ADXPanel OldPassword=\"\"/>", [](auto& p) { return p.Get_OldPassword(); }, "",
                "OldPassword=\"\""},
        DocRead{"missing byte pool", "<ADXPanel/>", [](auto& p) { return p.Get_BytePool(); }, "", "BytePool=\"\""},
        DocRead{"dialer missing: value text", "<ADXPanel><Contact/></ADXPanel>",
                [](auto& p) { return p.Get_Dialer().Get_AnswerOnRingNumber(); }, nullptr,
                "<Contact/><Dialer AnswerOnRingNumber=\"\"/>"},
        DocRead{"dialer missing: text", "<ADXPanel><Contact/></ADXPanel>", [](auto& p) { return p.Get_Dialer().Get_Mode(); },
                "", "<Contact/><Dialer Mode=\"\"/>"},
        DocRead{"wide text keeps Greek", "<ADXPanel ADXExtended=\"\xCE\xA9\"/>", [](auto& p) { return p.Get_ADXExtended(); },
                "\xCE\xA9", "ADXExtended=\"\xCE\xA9\""},
        DocRead{"8-bit text does not", "<ADXPanel PanelName=\"\xCE\xA9\"/>", [](auto& p) { return p.Get_PanelName(); }, "?",
                "PanelName="},
        DocRead{"zone mask odd length", "<ADXPanel><Zones><Zone CorrelationOUT=\"123\"/></Zones></ADXPanel>",
                [](auto& p) { return p.Get_Zones().Items(0).Get_CorrelationOUT(); }, "0123", "CorrelationOUT=\"123\""},
        DocRead{"zone mask empty", "<ADXPanel><Zones><Zone CorrelationOUT=\"\"/></Zones></ADXPanel>",
                [](auto& p) { return p.Get_Zones().Items(0).Get_CorrelationOUT(); }, nullptr, "CorrelationOUT=\"\""},
        DocRead{"NAC mask as stored", "<ADXPanel><NACZones><NACZone CorrelationIN1=\"123\"/></NACZones></ADXPanel>",
                [](auto& p) { return p.Get_NACZones().Items(0).Get_CorrelationIN1(); }, "123", "CorrelationIN1=\"123\""},
        DocRead{"zone byte pool missing", "<ADXPanel><Zones><Zone/></Zones></ADXPanel>",
                [](auto& p) { return p.Get_Zones().Items(0).Get_BytePool(); }, "", "<Zone BytePool=\"\""},
        DocRead{"annunciator byte pool missing", "<ADXPanel><Annunciators><Annunciator/></Annunciators></ADXPanel>",
                [](auto& p) { return p.Get_Annunciators().Items(0).Get_BytePool(); }, "", "<Annunciator BytePool=\"\""},
        DocRead{"system event user key function", "<ADXPanel><SystemEvents><SystemEvent/></SystemEvents></ADXPanel>",
                [](auto& p) { return p.Get_SystemEvents().Items(0).Get_UserKeyFunction(); }, "17", "UserKeyFunction=\"17\""},
        DocRead{"system event user key written empty", "<ADXPanel><SystemEvents><SystemEvent UserKey=\"3\"/></SystemEvents></ADXPanel>",
                [](auto& p) {
                    // Setting an empty key replaces the stored 3. Reading back gives 0, and the
                    // saved file holds 0 too.
                    p.Get_SystemEvents().Items(0).Set_UserKey(QString());
                    return p.Get_SystemEvents().Items(0).Get_UserKey();
                },
                "0", "UserKey=\"0\""},
        DocRead{"detector without Latched", "<ADXPanel><Devices><Loops><Loop><Detectors><Detector/></Detectors></Loop></Loops></Devices></ADXPanel>",
                [](auto& p) { return p.Get_Devices().Get_Loops().Items(0).Get_Detectors().Items(0).Get_Latched(); }, "No",
                "Latched=\"No\""},
        DocRead{"detector without FollowOption", "<ADXPanel><Devices><Loops><Loop><Detectors><Detector/></Detectors></Loop></Loops></Devices></ADXPanel>",
                [](auto& p) { return p.Get_Devices().Get_Loops().Items(0).Get_Detectors().Items(0).Get_FollowOption(); },
                "Follow_Head", "FollowOption=\"Follow_Head\""},
        DocRead{"detector keeps Follow_Riser", "<ADXPanel><Devices><Loops><Loop><Detectors><Detector FollowOption=\"Follow_Riser\"/></Detectors></Loop></Loops></Devices></ADXPanel>",
                [](auto& p) { return p.Get_Devices().Get_Loops().Items(0).Get_Detectors().Items(0).Get_FollowOption(); },
                "Follow_Riser", "FollowOption=\"Follow_Riser\""},
        DocRead{"detector without Follow_CO", "<ADXPanel><Devices><Loops><Loop><Detectors><Detector/></Detectors></Loop></Loops></Devices></ADXPanel>",
                [](auto& p) { return p.Get_Devices().Get_Loops().Items(0).Get_Detectors().Items(0).Get_Follow_CO(); }, "No",
                "Follow_CO=\"No\""},
        DocRead{"detector mask missing", "<ADXPanel><Devices><Loops><Loop><Detectors><Detector/></Detectors></Loop></Loops></Devices></ADXPanel>",
                [](auto& p) { return p.Get_Devices().Get_Loops().Items(0).Get_Detectors().Items(0).Get_CorrelationIN1(); },
                "0", "<Detector CorrelationIN1=\"\"/>"},
        DocRead{"module mask missing", "<ADXPanel><Devices><Loops><Loop><Modules><Module/></Modules></Loop></Loops></Devices></ADXPanel>",
                [](auto& p) { return p.Get_Devices().Get_Loops().Items(0).Get_Modules().Items(0).Get_CorrelationIN1(); },
                nullptr, "<Module CorrelationIN1=\"\"/>"},
        DocRead{"module address is value text", "<ADXPanel><Devices><Loops><Loop><Modules><Module/></Modules></Loop></Loops></Devices></ADXPanel>",
                [](auto& p) { return p.Get_Devices().Get_Loops().Items(0).Get_Modules().Items(0).Get_Address(); },
                nullptr, "<Module Address=\"\"/>"},
        DocRead{"user key id", "<ADXPanel><UserKeys><UserKey/></UserKeys></ADXPanel>",
                [](auto& p) { return p.Get_UserKeys().Items(0).Get_Id(); }, nullptr, "<UserKey Id=\"\"/>"}),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.label);
        // GoogleTest allows letters, digits and underscores in a test name. Each other character
        // becomes one underscore, so "dialer missing: text" turns into dialer_missing__text.
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return name.toStdString();
    });

TEST_F(ADXDocuments, ItemsOutsideTheListsAreIndexErrors)
{
    IXMLADXPanel p = NewPanel();
    // The template has four loops and two user keys, so 4 and 2 are the first indexes past the
    // end.
    EXPECT_THROW(p.Get_Devices().Get_Loops().Items(4), EXmlIndexError);
    EXPECT_THROW(p.Get_UserKeys().Items(2), EXmlIndexError);
    // The template's zone list is empty; Add creates the element with its tag, and the count
    // follows at once.
    EXPECT_EQ(p.Get_Zones().Add().NodeName(), "Zone");
    EXPECT_EQ(p.Get_Zones().Count(), 1);
}

TEST_F(ADXDocuments, DevicesStayInTheOrderAdded)
{
    IXMLADXPanel p = NewPanel();
    IXMLDetectors detectors = p.Get_Devices().Get_Loops().Items(1).Get_Detectors();
    // 5 is added before 3 so that a list sorted by address would fail the checks below.
    detectors.Add().Set_Address(QStringLiteral("5"));
    detectors.Add().Set_Address(QStringLiteral("3"));
    // Writes back to p.XML, from which the next line loads a new document.
    p.OwnerDocument().Save();
    IXMLDetectors reread = LoadADXPanel(PathOf(QStringLiteral("p.XML"))).Get_Devices().Get_Loops().Items(1).Get_Detectors();
    ASSERT_EQ(reread.Count(), 2);
    EXPECT_EQ(reread.Items(0).Get_Address(), "5");
    EXPECT_EQ(reread.Items(1).Get_Address(), "3");
}

TEST_F(ADXDocuments, WrongRootOrDamagedFileFailsToLoad)
{
    // A well-formed file with the wrong root is an interface error; a file that does not parse or
    // does not exist is a file error.
    EXPECT_THROW(LoadADXPanel(Write(QStringLiteral("a.XML"), "<Panel/>")), EXmlInterfaceError);
    EXPECT_THROW(LoadADXPanel(Write(QStringLiteral("b.XML"), "<ADXPanel>")), EXmlFileError);
    EXPECT_THROW(LoadADXPanel(PathOf(QStringLiteral("none.XML"))), EXmlFileError);
}

} // namespace
