// New conventional and Vox panel files: every model's template against its counts and values,
// the access code setting, the escaping of the model name, and the document bindings'
// behaviour on files that lack parts.

#include "XmlTestFiles.h"

#include "core/CommonRoutines.h"
#include "core/EnumNames.h"
#include "core/FolderRoutines.h"
#include "core/RegIniObj.h"
#include "core/StringCipher.h"
#include "schemas/ConvPanelDocument.h"
#include "schemas/ConvPanelTemplates.h"
#include "schemas/VoxPanelDocument.h"
#include "schemas/XmlTemplateWriter.h"

#include <QDateTime>

using namespace zel;
using namespace zel::test;

namespace {

// The plain models first, then the Vox file models.
struct TemplateCase {
    // Also the expected Model attribute and the test's name suffix, both through EnumToStr, so
    // each type may stand in the table once.
    TPanelType type;
    bool vox;
    // Also the number of the last zone: zones are numbered from 1, so the item at index idcZones -
    // 1 carries this value in its name.
    int idcZones;
    int nacZones;
    const char* dialerAcFailDelay; // AC_Fail_Delay of Dialer
};

// The order matters: the plain and Vox suites below split this array at index 3. A new plain model
// goes among the first rows and both offsets move with it; a new Vox model can simply be added at
// the end. Among the Vox file models the 5-zone ones expect "3_hours", the 3- and 10-zone ones
// "6_hours".
const TemplateCase kTemplateCases[] = {
    {TPanelType::TorA, false, 3, 2, "6_hours"},    {TPanelType::TorB, false, 5, 2, "6_hours"},
    {TPanelType::TorC, false, 10, 4, "6_hours"},   {TPanelType::QorD, true, 3, 2, "6_hours"},
    {TPanelType::QorE, true, 5, 2, "3_hours"},     {TPanelType::QorF, true, 10, 4, "6_hours"},
    {TPanelType::VoxA, true, 3, 2, "6_hours"},     {TPanelType::VoxB, true, 5, 2, "3_hours"},
    {TPanelType::VoxC, true, 10, 4, "6_hours"},    {TPanelType::TornelA, true, 3, 2, "6_hours"},
    {TPanelType::TornelB, true, 5, 2, "3_hours"},  {TPanelType::TornelC, true, 10, 4, "6_hours"},
};

// googletest accepts only letters, digits and underscores in these names and wants them unique
// within a suite, which the enum names satisfy.
std::string CaseName(const ::testing::TestParamInfo<TemplateCase>& info)
{
    return EnumToStr(info.param.type).toStdString();
}

// Walks the attribute list to its end. Tests compare the total so that an attribute added to or
// dropped from a template shows up even when no getter is checked for it.
int AttributeCount(const TXMLNode& node)
{
    int n = 0;
    for (pugi::xml_attribute a = node.Node().first_attribute(); a; a = a.next_attribute())
        ++n;
    return n;
}

// Gives the element children in document order and keeps duplicates, so comparing the result
// checks order as well as presence. Text and comment nodes are passed over.
QStringList ChildTags(const TXMLNode& node)
{
    QStringList tags;
    for (pugi::xml_node c = node.Node().first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            tags << QString::fromUtf8(c.name());
    return tags;
}

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TemplateCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TemplateCase& c, std::ostream* os) { *os << EnumToStr(c.type).toStdString(); }

// XmlFiles is already a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NewPanelFile : public XmlFiles, public ::testing::WithParamInterface<TemplateCase> {
protected:
    // Puts the template on disk because the Load functions take a path. The check is an EXPECT
    // since ASSERT macros return without a value and do not compile in a function that returns
    // one.
    QString WriteTemplate()
    {
        const QString path = PathOf(QStringLiteral("P.XML"));
        EXPECT_TRUE(WriteTextFile(path, GetConvPanelTemplate(GetParam().type)));
        return path;
    }
};

// Belongs to the base suite and therefore runs for all twelve models; the derived suites below do
// not repeat it.
TEST_P(NewPanelFile, IsWellFormedLatin1WithTheDeclaration)
{
    const QString text = GetConvPanelTemplate(GetParam().type);
    ASSERT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")));
    // The declaration promises ISO-8859-1, so the parser must be given Latin-1 bytes; UTF-8 bytes
    // would be misread for characters beyond ASCII.
    const auto doc = TXMLDocument::LoadFromData(text.toLatin1());
    EXPECT_EQ(doc->Encoding(), QStringLiteral("ISO-8859-1"));
    EXPECT_STREQ(doc->DocumentElement().name(), "Panel");
}

// Empty on purpose: a TEST_P belongs to the suite it names, so two suites let plain and Vox models
// have different expectations and their own share of the table.
class NewPlainPanelFile : public NewPanelFile {};
class NewVoxPanelFile : public NewPanelFile {};

TEST_P(NewPlainPanelFile, HasTheCountsAndDefaults)
{
    const TemplateCase& c = GetParam();
    const IXMLConvPanel p = LoadConvPanel(WriteTemplate());
    // The counts and child tags are taken before any getter is called. Getters can add a missing
    // part to the document, as the tests on incomplete files further down show, and would then
    // hide a gap in the template.
    EXPECT_EQ(AttributeCount(p), 19);
    EXPECT_EQ(ChildTags(p), QStringList({"Contact", "Comment", "Dialer", "VoxDialer", "NACZones", "IDCZones",
                                          "Events", "Peripherals"}));
    EXPECT_EQ(p.Get_Model(), EnumToStr(c.type));
    EXPECT_EQ(p.Get_PanelName(), "description");
    EXPECT_EQ(p.Get_Dialer_Model(), "TorDact");
    EXPECT_EQ(p.Get_LCDMessage1(), "Torvane");
    EXPECT_EQ(p.Get_LCDMessage2(), "Fire Control");
    // The attribute holds cipher text, so it is decrypted before the comparison. The expected
    // value is the built-in code, which holds as long as the settings name no other one.
    EXPECT_EQ(DecryptText(p.Get_AccessCode()), "3958624");
    EXPECT_EQ(DecryptText(p.Get_OldAccessCode()), "3958624");
    // The same code gives two different cipher texts here, so compare access codes only after
    // DecryptText, never as stored.
    EXPECT_NE(p.Get_AccessCode(), p.Get_OldAccessCode()) << "each enciphered on its own";

    EXPECT_EQ(p.Get_NACZones().Count(), c.nacZones);
    EXPECT_EQ(p.Get_IDCZones().Count(), c.idcZones);
    for (int i = 0; i < c.idcZones; ++i) {
        const auto z = p.Get_IDCZones().Items(i);
        // Items counts from 0 but Number from 1, padded to two digits: i = 0 gives "01" and i = 9
        // gives "10".
        EXPECT_EQ(z.Get_Number(), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(z.Get_IDCName(), QStringLiteral("IDC Zone %1").arg(i + 1));
        // The two further attributes make 10 instead of 8 on TorC, which is also the one plain
        // model with four NAC zones.
        EXPECT_EQ(AttributeCount(z), c.type == TPanelType::TorC ? 10 : 8) << "NAC3/NAC4 only on TorC";
    }
    // Checking the last item covers the numbering too: on TorC, Items(3) must be "NAC Zone 4".
    EXPECT_EQ(p.Get_NACZones().Items(c.nacZones - 1).Get_NACName(), QStringLiteral("NAC Zone %1").arg(c.nacZones));

    EXPECT_EQ(p.Get_Dialer().Get_AC_Fail_Delay(), c.dialerAcFailDelay);
    EXPECT_EQ(p.Get_Dialer().Get_AdvancedConfiguration().Get_LineCut1Duration(), "180");
    // The two dialers write the attribute of this name differently: Dialer has a text such as
    // "6_hours", VoxDialer a bare number.
    EXPECT_EQ(p.Get_VoxDialer().Get_AC_Fail_Delay(), "3");
    EXPECT_EQ(p.Get_VoxDialer().Get_VoxAdvancedConfiguration().Get_DialToneTimeOut(), "10");
    EXPECT_EQ(AttributeCount(p.Get_Dialer()), 14);
    EXPECT_EQ(AttributeCount(p.Get_VoxDialer()), 28);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(p.Get_Dialer().Get_Accounts().Items(i).Get_AccountCode(), "FFFF");
        EXPECT_EQ(p.Get_VoxDialer().Get_VoxAccounts().Items(i).Get_AccountCode(), "FFFF");
    }
    EXPECT_EQ(p.Get_Dialer().Get_Accounts().Count(), 2);
    EXPECT_EQ(p.Get_VoxDialer().Get_VoxAccounts().Count(), 2);

    const auto e = p.Get_Events();
    // Again read before the getters below, since asking for a missing event group appends it.
    EXPECT_EQ(ChildTags(e), QStringList({"System", "IDC", "NAC", "Restore", "VoxSystem", "VoxIDC", "VoxNAC"}));
    // The System list of a plain file has one event fewer than its VoxSystem list. These totals
    // are also the upper bound for the item numbers in kEventRows.
    EXPECT_EQ(e.Get_System().Count(), 21);
    EXPECT_EQ(e.Get_IDC().Count(), 5);
    EXPECT_EQ(e.Get_VoxSystem().Count(), 22);
    EXPECT_EQ(e.Get_VoxIDC().Count(), 6);
    EXPECT_EQ(e.Get_VoxNAC().Count(), 2);
    // In a plain file NAC holds a single NACEvent reached by its own getter, whereas VoxNAC is a
    // list with a count.
    EXPECT_EQ(e.Get_NAC().Get_NACEvent().Get_CID(), "320");
    EXPECT_EQ(e.Get_Restore().Get_IDC_Restore_Code(), "E");
    EXPECT_EQ(AttributeCount(p.Get_Peripherals()), 12) << "no RRM3_A, RRM3_B";
}

TEST_P(NewVoxPanelFile, HasTheCountsAndDefaults)
{
    const TemplateCase& c = GetParam();
    const IXMLVoxPanel p = LoadVoxPanel(WriteTemplate());
    EXPECT_EQ(AttributeCount(p), 24) << "no Phone";
    // A Vox file has no VoxDialer and no Vox event groups; its one Dialer takes that role.
    EXPECT_EQ(ChildTags(p), QStringList({"Contact", "Comment", "Dialer", "NACZones", "IDCZones", "Events",
                                          "Peripherals"}));
    EXPECT_EQ(p.Get_Model(), EnumToStr(c.type));
    EXPECT_EQ(p.Get_LCDMessage1(), "T-Line");
    EXPECT_EQ(p.Get_WaterFlowDelay(), "15");
    EXPECT_EQ(p.Get_DisableLockOut(), "None");
    EXPECT_EQ(DecryptText(p.Get_AccessCode()), QLatin1String(VoxAccessCodeDefault));
    EXPECT_EQ(DecryptText(p.Get_OldAccessCode()), QLatin1String(VoxAccessCodeDefault));
    // Pins the length of the built-in Vox code at four characters, against seven for the
    // conventional one.
    EXPECT_EQ(QString::fromLatin1(VoxAccessCodeDefault).size(), 4);

    EXPECT_EQ(p.Get_NACZones().Count(), c.nacZones);
    EXPECT_EQ(p.Get_IDCZones().Count(), c.idcZones);
    // One zone stands for the list here. With 3 zones it is Items(2), named "IDC 3" and numbered
    // "03"; with 10 zones the number is "10".
    const auto last = p.Get_IDCZones().Items(c.idcZones - 1);
    EXPECT_EQ(last.Get_IDCName(), QStringLiteral("IDC %1").arg(c.idcZones));
    EXPECT_EQ(last.Get_Number(), QStringLiteral("%1").arg(c.idcZones, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(AttributeCount(last), 17);
    EXPECT_EQ(p.Get_NACZones().Items(0).Get_NACType(), "Pallow_AV_Silence");
    EXPECT_EQ(p.Get_NACZones().Items(c.nacZones - 1).Get_NACName(), QStringLiteral("NAC %1").arg(c.nacZones));

    // As many attributes as the VoxDialer of a plain file, twice those of the plain Dialer.
    EXPECT_EQ(AttributeCount(p.Get_Dialer()), 28);
    EXPECT_EQ(p.Get_Dialer().Get_AC_Fail_Delay(), c.dialerAcFailDelay);
    EXPECT_EQ(p.Get_Dialer().Get_AdvancedConfiguration().Get_DialToneTimeOut(), "20");
    EXPECT_EQ(p.Get_Dialer().Get_Accounts().Count(), 2);
    EXPECT_EQ(p.Get_Dialer().Get_Accounts().Items(1).Get_Number(), "02");

    const auto e = p.Get_Events();
    EXPECT_EQ(ChildTags(e), QStringList({"System", "IDC", "NAC"}));
    EXPECT_EQ(e.Get_System().Count(), 22);
    EXPECT_EQ(e.Get_IDC().Count(), 6);
    EXPECT_EQ(e.Get_NAC().Count(), 2);
    EXPECT_EQ(AttributeCount(p.Get_Peripherals()), 14);
}

TEST_P(NewPanelFile, DatesAreDayCountsOfNowWithAPoint)
{
    // Taken before the template is made, so the template's own time is slightly later. The
    // tolerance of 1/24 is one hour, as the counts are in days.
    const double now = DateTimeToDayCount(QDateTime::currentDateTime());
    const QString text = GetConvPanelTemplate(GetParam().type);
    const auto doc = TXMLDocument::LoadFromData(text.toLatin1());
    for (const char* attr : {"StartDate", "LastModified"}) {
        const QString value = QString::fromUtf8(doc->DocumentElement().attribute(attr).value());
        // A decimal comma from the user's locale would make the conversion fail and leave this
        // false, which is what the test is after.
        bool ok = false;
        const double count = value.toDouble(&ok); // QString::toDouble is always the C locale
        ASSERT_TRUE(ok) << attr << " " << value.toStdString();
        EXPECT_NEAR(count, now, 1.0 / 24);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryModel, NewPanelFile, ::testing::ValuesIn(kTemplateCases), CaseName);
// The end pointer is exclusive, so this takes the three rows TorA, TorB and TorC.
INSTANTIATE_TEST_SUITE_P(PlainModels, NewPlainPanelFile, ::testing::ValuesIn(kTemplateCases, kTemplateCases + 3),
                         CaseName);
// Takes the nine remaining rows, from QorD to the end of the table.
INSTANTIATE_TEST_SUITE_P(VoxModels, NewVoxPanelFile, ::testing::ValuesIn(kTemplateCases + 3, std::end(kTemplateCases)),
                         CaseName);

// ---- event codes that differ between the templates ----

struct EventRowCase {
    TPanelType type;
    const char* list;      // tag of the list element below Events
    int item;              // 1-based
    const char* name;
    const char* cid;
    const char* digits;    // the digit attributes in order, concatenated
    const char* dialer;    // "" for lists without Dialer
};

// Near-identical lists differ on purpose: item 19 of System has the digits "CA" on TorA but "00"
// on TorB, and item 20 of VoxSystem has "CA00" on TorB but "C000" on TorC. Sharing one list
// between models would fail here. Type, list and item together form the test name, so no two rows
// may agree in all three.
const EventRowCase kEventRows[] = {
    {TPanelType::TorA, "System", 9, "Phone_Delivery_Failure", "354", "67", "Account_1"},
    {TPanelType::TorA, "System", 10, "Phone_Disabled", "551", "AE", "Account_1"},
    {TPanelType::TorA, "System", 19, "Trouble_Silenced", "315", "CA", "None"},
    {TPanelType::TorB, "System", 9, "Dialer_Delivery_Failure", "354", "67", "Account_1"},
    {TPanelType::TorB, "System", 19, "Trouble_Silenced", "315", "00", "None"},
    {TPanelType::TorC, "System", 21, "Xfrmr_2_Trouble", "301", "6A", "Account_1"},
    {TPanelType::TorB, "IDC", 5, "WaterFlow", "113", "2Z", ""},
    {TPanelType::TorA, "VoxSystem", 9, "Dialer_Delivery_Failure", "354", "67D7", "Account_1"},
    {TPanelType::TorB, "VoxSystem", 20, "Panel_Silenced", "315", "CA00", "None"},
    {TPanelType::TorC, "VoxSystem", 20, "Panel_Silenced", "315", "C000", "None"},
    {TPanelType::TorC, "VoxIDC", 2, "Disable", "570", "8Z9Z", ""},
    {TPanelType::TorA, "VoxNAC", 1, "Disable", "520", "AZBZ", ""},
    {TPanelType::VoxA, "System", 1, "AC_Failure", "301", "69D9", "Account_1"},
    {TPanelType::VoxB, "System", 9, "Dialer_Delivery_Trouble", "354", "67D7", "Account_1"},
    {TPanelType::VoxC, "System", 11, "Drill", "601", "ADBD", "None"},
    {TPanelType::VoxC, "System", 16, "Program_Mode", "627", "C1C2", "Account_1"},
    {TPanelType::VoxC, "System", 20, "Panel_Silenced", "315", "CA00", "None"},
    {TPanelType::TornelA, "System", 22, "Transformer_2_Trouble", "301", "6ADA", "Account_1"},
    {TPanelType::QorE, "IDC", 5, "Trouble", "373", "7ZFZ", ""},
    {TPanelType::QorF, "NAC", 2, "Trouble", "320", "6ZDZ", ""},
};

void PrintTo(const EventRowCase& c, std::ostream* os)
{
    *os << EnumToStr(c.type).toStdString() << " " << c.list << " item " << c.item;
}

class TemplateEventRow : public ::testing::TestWithParam<EventRowCase> {};

TEST_P(TemplateEventRow, HoldsItsCodes)
{
    const EventRowCase& c = GetParam();
    // Reads through pugixml instead of the typed bindings, so one test serves both panel kinds and
    // no getter can add anything to the document.
    const auto doc = TXMLDocument::LoadFromData(GetConvPanelTemplate(c.type).toLatin1());
    pugi::xml_node item;
    int position = 0;
    // The type test comes first, so position advances on elements alone and matches the 1-based
    // item. A missing Events or list yields an empty range, which leaves item null for the
    // assertion below.
    for (pugi::xml_node n : doc->DocumentElement().child("Events").child(c.list).children())
        if (n.type() == pugi::node_element && ++position == c.item)
            item = n;
    ASSERT_TRUE(item);
    EXPECT_STREQ(item.attribute("Name").value(), c.name);
    EXPECT_STREQ(item.attribute("CID").value(), c.cid);
    // Joins the values of the attributes whose name contains "Digit", in document order. Plain
    // lists give two characters, such as "67", and lists for the Vox dialer four, such as "67D7".
    std::string digits;
    for (pugi::xml_attribute a = item.first_attribute(); a; a = a.next_attribute()) {
        const std::string n = a.name();
        if (n.find("Digit") != std::string::npos)
            digits += a.value();
    }
    EXPECT_EQ(digits, c.digits);
    // pugixml returns "" for an attribute that does not exist, which is how rows with an empty
    // dialer match lists without one.
    EXPECT_STREQ(item.attribute("Dialer").value(), c.dialer);
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplateEventRow, ::testing::ValuesIn(kEventRows),
                         [](const ::testing::TestParamInfo<EventRowCase>& info) {
                             // Gives names such as TorA_System_9.
                             return EnumToStr(info.param.type).toStdString() + "_" + info.param.list + "_"
                                 + std::to_string(info.param.item);
                         });

// ---- access code settings and escaping ----

TEST(ConvPanelTemplates, AccessCodesComeFromTheSettings)
{
    // Needs a name to live until the end of the test; an unnamed temporary would be gone before
    // the first setting is written.
    const TestSandbox sandbox;
    TRegIniObj::WriteString(QLatin1String(ConvAccessCodeSetting), QStringLiteral("1112223"));
    TRegIniObj::WriteString(QLatin1String(VoxAccessCodeSetting), QStringLiteral("9876"));
    // The settings are read while the template is built, so they must be written first. The two
    // kinds have separate settings, and different codes show that neither takes the other's.
    const auto plain = TXMLDocument::LoadFromData(GetTorBPanelTemplate().toLatin1());
    const auto vox = TXMLDocument::LoadFromData(GetVoxPanel3ZoneTemplate("VoxA").toLatin1());
    EXPECT_EQ(DecryptText(QString::fromUtf8(plain->DocumentElement().attribute("AccessCode").value())), "1112223");
    EXPECT_EQ(DecryptText(QString::fromUtf8(vox->DocumentElement().attribute("OldAccessCode").value())), "9876");

    // An emptied setting falls back to the built-in code.
    TRegIniObj::WriteString(QLatin1String(ConvAccessCodeSetting), QString());
    EXPECT_EQ(DefaultConvAccessCode(), QLatin1String(ConvAccessCodeDefault));
    TRegIniObj::WriteString(QLatin1String(VoxAccessCodeSetting), QString());
    EXPECT_EQ(DefaultVoxAccessCode(), QLatin1String(VoxAccessCodeDefault));
}

TEST_F(XmlFiles, ModelNameWithMarkupCharactersReadsBackAsGiven)
{
    // Besides the markup characters this has a line break and a tab, which an XML parser turns
    // into spaces in an attribute unless they are written as character references. U+00E9 exists
    // in ISO-8859-1, U+03A9 does not.
    const QString model = QStringLiteral("A\"B<C>&D'E\r\nF\tG\u00e9\u03a9");
    const QString path = PathOf(QStringLiteral("M.XML"));
    ASSERT_TRUE(WriteTextFile(path, GetVoxPanel10ZoneTemplate(model)));
    const IXMLVoxPanel p = LoadVoxPanel(path);
    // 8-bit text: the character beyond ISO-8859-1 comes back as "?", nothing else changes.
    EXPECT_EQ(p.Get_Model(), QStringLiteral("A\"B<C>&D'E\r\nF\tG\u00e9?"));
    // An unescaped quote or angle bracket would have damaged the markup after the name, so the
    // zones are counted as well.
    EXPECT_EQ(p.Get_IDCZones().Count(), 10);
}

TEST(XmlTemplateWriter, EscapesAndClosesOpenElements)
{
    TXmlTemplateWriter w(false);
    w.Open("A", {{"x", QStringLiteral("1&2")}});
    w.Empty("B", {{"y", QStringLiteral("<\"")}});
    // No call closes A; Text() supplies the end tag. Children are indented by two spaces and lines
    // end in CR LF.
    EXPECT_EQ(w.Text(), QStringLiteral("<A x=\"1&amp;2\">\r\n  <B y=\"&lt;&quot;\"/>\r\n</A>\r\n"));
    // QString holds this character as the surrogate pair D83D DE00. The two halves must be joined
    // before the reference is written: 65536 + 61 * 1024 + 512 = 128512.
    EXPECT_EQ(XmlEscapeAttribute(QStringLiteral("\U0001F600")), QStringLiteral("&#128512;"));
}

// ---- the bindings on incomplete or foreign files ----

TEST_F(XmlFiles, ReadingAMissingPeripheralAddsItAndTheSaveWritesIt)
{
    const QString path = PathOf(QStringLiteral("T.XML"));
    ASSERT_TRUE(WriteTextFile(path, GetTorAPanelTemplate()));
    IXMLConvPanel p = LoadConvPanel(path);
    // Reading is not free of effects: the new file has no RRM3_A, and the getter adds it with an
    // empty value.
    EXPECT_EQ(p.Get_Peripherals().Get_RRM3_A(), "");
    p.OwnerDocument().Save();
    EXPECT_TRUE(Read(QStringLiteral("T.XML")).contains("RRM3_A=\"\""));
    // RRM3_B was not read, so the save must not contain it.
    EXPECT_FALSE(Read(QStringLiteral("T.XML")).contains("RRM3_B"));
}

TEST_F(XmlFiles, MissingDialerOrEventGroupIsAppendedEmpty)
{
    const QString path = Write(QStringLiteral("S.XML"),
                               "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                               "<Panel Model=\"TorA\"><Contact/><Events><System/></Events><Peripherals/></Panel>");
    IXMLConvPanel p = LoadConvPanel(path);
    EXPECT_EQ(p.Get_VoxDialer().Get_VoxAccounts().Count(), 0);
    EXPECT_EQ(p.Get_Events().Get_VoxIDC().Count(), 0);
    // The added element goes to the end, not to its place in the template. Dialer is still absent
    // because nothing has asked for it yet, so this check has to stay ahead of the Get_Dialer call
    // below.
    EXPECT_EQ(ChildTags(p), QStringList({"Contact", "Events", "Peripherals", "VoxDialer"}));
    EXPECT_EQ(ChildTags(p.Get_Events()), QStringList({"System", "VoxIDC"}));
    // The Dialer appended by this call has no accounts, so an index into them raises an error
    // instead of creating an entry.
    EXPECT_THROW(p.Get_Dialer().Get_Accounts().Items(1), EXmlIndexError);
}

TEST_F(XmlFiles, ForeignRootIsRefusedAndBothPanelKindsShareTheRoot)
{
    const QString adx = Write(QStringLiteral("A.XML"), "<?xml version=\"1.0\"?><ADXPanel PanelName=\"x\"/>");
    EXPECT_THROW(LoadConvPanel(adx), EXmlInterfaceError);
    EXPECT_THROW(LoadVoxPanel(adx), EXmlInterfaceError);
    const QString vox = PathOf(QStringLiteral("V.XML"));
    ASSERT_TRUE(WriteTextFile(vox, GetVoxPanel3ZoneTemplate("VoxA")));
    // Vox files load through the conventional binding too, since both have the root Panel. The
    // root alone cannot tell the kinds apart; the model can.
    EXPECT_EQ(LoadConvPanel(vox).Get_Model(), "VoxA");
    // Text that is not well-formed raises the file error, as opposed to the interface error for a
    // readable file with another root.
    EXPECT_THROW(LoadVoxPanel(Write(QStringLiteral("D.XML"), "<Panel><Contact>")), EXmlFileError);
}

} // namespace
