// New-document texts read back through their bindings, and the project and activity log
// documents on files that lack parts.

#include "XmlTestFiles.h"

#include "core/CommonRoutines.h"
#include "core/FolderRoutines.h"
#include "schemas/ActivitiesDocument.h"
#include "schemas/ProjectDocument.h"
#include "schemas/SmallDocumentTemplates.h"
#include "schemas/StatusDocument.h"
#include "schemas/XmlError.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <functional>


using namespace zel;
using namespace zel::test;

namespace {

// Checks the texts for new documents, both as raw text and as parsed trees, and then the project,
// status and activity log bindings on top of files. A text is either parsed into the fixture's
// document by Parse(), or written to a test file and loaded through its binding. The fixture holds
// one parsed tree at a time, so a second Parse() ends the life of nodes from the first. The last
// two tests load files with missing or empty attributes and check what the getters return, throw
// and add to the tree.
const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n");

// Names are listed in document order, so comparing two lists checks the order of the attributes as
// well as their presence.
QStringList AttributeNames(const pugi::xml_node& node)
{
    QStringList names;
    for (const pugi::xml_attribute& a : node.attributes())
        names << QString::fromUtf8(a.name());
    return names;
}

// Steps over text, comments and other nodes that are not elements; the comparison adds 0 or 1.
int ChildElements(const pugi::xml_node& node)
{
    int n = 0;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        n += c.type() == pugi::node_element;
    return n;
}

class SmallTemplates : public XmlFiles {
protected:
    // Converts to Latin-1 because that is the encoding the declaration names. The returned node is
    // a handle into fDoc and stays valid until the next call. A text that does not parse is
    // reported here without stopping the test.
    pugi::xml_node Parse(const QString& text)
    {
        fBytes = text.toLatin1();
        EXPECT_TRUE(fDoc.load_buffer(fBytes.constData(), fBytes.size())) << text.toStdString();
        return fDoc.document_element();
    }
    pugi::xml_document fDoc;
    QByteArray fBytes;
};

struct EmptyCase {
    std::function<QString()> text;
    const char* root;
    const char* lastUpdate; // nullptr: no attributes at all
    // Null means that NextID must be absent. It is judged apart from lastUpdate: Users expects no
    // LastUpdate, yet needs NextID to be "0".
    const char* nextId;
};

TEST_F(SmallTemplates, EmptyDocumentsHoldOneRootAndNothingElse)
{
    const std::vector<EmptyCase> cases = {
        {GetUsersTemplate, "Users", nullptr, "0"},
        {GetActivitiesTemplate, "Activities", nullptr, nullptr},
        {GetEventHistoriesTemplate, "EventHistories", nullptr, nullptr},
        {GetLoopsTemplate, "Loops", nullptr, nullptr},
        {GetTrainingTemplate, "Training", nullptr, nullptr},
        {GetHistoryReportTemplate, "History", nullptr, nullptr},
        {GetDeviceStatusReportTemplate, "Status", nullptr, nullptr},
        {GetSensitivityReportTemplate, "Sensitivity", nullptr, nullptr},
        {GetProjectValidationTemplate, "ProjectValidation", nullptr, nullptr},
        {GetMappingErrorsTemplate, "MappingErrors", "N/A", nullptr},
        {GetMessageCountersTemplate, "MessageCounters", "N/A", nullptr},
        {GetAnalogStatusTemplate, "AnalogStatus", "N/A", nullptr},
        {GetDeviceStatusHistoryTemplate, "DeviceStatusHistory", nullptr, nullptr},
        {GetUserKeysTemplate, "UserKeys", nullptr, nullptr},
        {GetCorrelationsTemplate, "Correlations", nullptr, nullptr},
    };
    for (const EmptyCase& c : cases) {
        const QString text = c.text();
        // Adds the root name to failures in this round, as the checks are the same lines for each
        // document.
        SCOPED_TRACE(c.root);
        EXPECT_TRUE(text.startsWith(kDeclaration));
        // An empty root is a start tag and an end tag on two lines.
        EXPECT_TRUE(text.contains(QStringLiteral("</%1>").arg(QLatin1String(c.root))));
        EXPECT_FALSE(text.contains(QStringLiteral("/>")));
        // Looks for a line feed with something other than a carriage return before it, so "\r\n"
        // passes and a bare "\n" after a letter or tag fails.
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
        const pugi::xml_node root = Parse(text);
        EXPECT_STREQ(root.name(), c.root);
        EXPECT_EQ(ChildElements(root), 0);
        // The expected list is built in file order, LastUpdate before NextID. Comparing whole
        // lists also rejects an attribute nobody asked for.
        QStringList attributes;
        if (c.lastUpdate)
            attributes << "LastUpdate";
        if (c.nextId)
            attributes << "NextID";
        EXPECT_EQ(AttributeNames(root), attributes);
        if (c.lastUpdate) {
            EXPECT_STREQ(root.attribute("LastUpdate").value(), c.lastUpdate);
        }
        if (c.nextId) {
            EXPECT_STREQ(root.attribute("NextID").value(), c.nextId);
        }
    }
}

TEST_F(SmallTemplates, NewProjectFileReadsThroughTheProjectBinding)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // "," would be the user's separator
    // Taken before the template is made, as the reference for the start date checked at the end.
    const double now = DateTimeToDayCount(QDateTime::currentDateTime());
    // The name holds an ampersand, quotes and angle brackets, which must be escaped in an
    // attribute. Reading it back through the binding below must give the same characters.
    const QString text = GetProjectTemplate(QStringLiteral("Plant & \"Mill\" <A>"), QStringLiteral("01_00_00"));
    // The default locale belongs to the whole process, so it is put back before the checks; left
    // German, it would carry over into later tests.
    QLocale::setDefault(QLocale::system());
    EXPECT_TRUE(text.startsWith(kDeclaration));
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(AttributeNames(Parse(text)),
              (QStringList{"Name", "Version", "StartDate", "ContactName", "Address1", "Address2", "City", "State",
                           "PostalCode", "Country", "Phone", "FAX", "EMail", "Comment", "Changes", "RegionCounter",
                           "SiteCounter", "PanelCounter"}));

    ASSERT_TRUE(WriteTextFile(PathOf("Project.XML"), text));
    const IXMLProject project = LoadProject(PathOf("Project.XML"));
    EXPECT_EQ(project.Get_Name(), "Plant & \"Mill\" <A>");
    EXPECT_EQ(project.Get_Version(), "01_00_00");
    EXPECT_EQ(project.Get_Country(), "US");
    // The three counters start at 1 although the new project has no regions yet, so they are not
    // element counts.
    EXPECT_EQ(project.Get_RegionCounter(), 1);
    EXPECT_EQ(project.Get_SiteCounter(), 1);
    EXPECT_EQ(project.Get_PanelCounter(), 1);
    EXPECT_EQ(project.Count(), 0);
    const QString startDate = project.Get_StartDate();
    EXPECT_TRUE(startDate.contains(u'.')) << startDate.toStdString();
    EXPECT_FALSE(startDate.contains(u','));
    EXPECT_NEAR(startDate.toDouble(), now, 1.0 / 24);
}

TEST_F(SmallTemplates, ConventionalStatusReadsThroughTheStatusBinding)
{
    // Unlike the documents above, this text starts directly with its root and has no XML
    // declaration.
    const QString text = GetPanelStatusTemplate();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<Status>\r\n")));
    ASSERT_TRUE(WriteTextFile(PathOf("P.STA"), text));
    const IXMLStatus status = LoadStatus(PathOf("P.STA"));
    EXPECT_EQ(status.Get_StatusPanel().Get_UnattendedDownload(), "Disabled");
    EXPECT_EQ(status.Get_StatusPanel().Get_Jumper(), "Normal");
    EXPECT_EQ(status.Get_StatusNACs().Count(), 4);
    EXPECT_EQ(status.Get_StatusIDCs().Count(), 10);
    // Items() counts from 0, so item 3 is zone 4 and item 9 below is zone 10.
    EXPECT_EQ(status.Get_StatusNACs().Items(3).Get_NACName(), "NAC Zone 4");
    EXPECT_EQ(status.Get_StatusIDCs().Items(9).Get_IDCName(), "IDC Zone 10");
    EXPECT_EQ(status.Get_StatusIDCs().Items(9).Get_Number(), "10");
    EXPECT_EQ(status.Get_StatusSystem().Get_RemoteDisconnect(), "No");

    // Exactly the tree the status document expects of a new file.
    pugi::xml_document expected;
    // The reference goes into a document of its own, because Parse() fills fDoc and both trees
    // must be alive during the comparison.
    const QByteArray reference = StatusTemplateText();
    ASSERT_TRUE(expected.load_buffer(reference.constData(), reference.size()));
    const pugi::xml_node mine = Parse(text);
    // Walks both trees in step, comparing names, attributes and then child elements. It is a
    // std::function because the lambda calls itself, which a variable declared with auto could not
    // do in its own initializer.
    std::function<void(pugi::xml_node, pugi::xml_node)> same = [&](pugi::xml_node a, pugi::xml_node b) {
        EXPECT_STREQ(a.name(), b.name());
        EXPECT_EQ(AttributeNames(a), AttributeNames(b)) << a.name();
        for (pugi::xml_attribute at : a.attributes())
            EXPECT_STREQ(at.value(), b.attribute(at.name()).value()) << a.name() << " " << at.name();
        // Both cursors are moved to the first element child, so differences in whitespace or
        // comments do not matter.
        pugi::xml_node ca = a.first_child();
        pugi::xml_node cb = b.first_child();
        while (ca && ca.type() != pugi::node_element) ca = ca.next_sibling();
        while (cb && cb.type() != pugi::node_element) cb = cb.next_sibling();
        // The do loops step at least once, to leave the child just compared, and then pass over
        // anything that is not an element.
        while (ca && cb) {
            same(ca, cb);
            do ca = ca.next_sibling(); while (ca && ca.type() != pugi::node_element);
            do cb = cb.next_sibling(); while (cb && cb.type() != pugi::node_element);
        }
        // At the end both cursors must be null. If one tree has an extra child, its cursor is
        // still set and the node is reported.
        EXPECT_EQ(bool(ca), bool(cb)) << a.name();
    };
    same(mine, expected.document_element());
}

TEST_F(SmallTemplates, LoopStatusAndLoopProgress)
{
    const pugi::xml_node status = Parse(GetLoopStatusTemplate());
    EXPECT_STREQ(status.name(), "LoopStatus");
    EXPECT_STREQ(status.attribute("LastUpdate").value(), "N/A");
    EXPECT_EQ(AttributeNames(status),
              (QStringList{"LastUpdate", "PanelType", "PanelDBRev", "DACTDBRev", "OHReceiverRev", "OPNotifierRev",
                           "LoopDeviceRev", "PseudoDeviceRev", "Unattended", "PanelBrand", "PanelOptions"}));
    for (const char* a : {"PanelType", "PanelOptions", "Unattended"})
        EXPECT_STREQ(status.attribute(a).value(), "0");
    EXPECT_EQ(ChildElements(status), 1);
    const pugi::xml_node item = status.child("LoopStatusItem");
    // The item is expected to have 22 attributes: DateTime, followed by B1 to B21 in ascending
    // order.
    QStringList names = {"DateTime"};
    for (int b = 1; b <= 21; ++b)
        names << QStringLiteral("B%1").arg(b);
    EXPECT_EQ(AttributeNames(item), names);
    EXPECT_STREQ(item.attribute("DateTime").value(), "N/A");
    for (int b = 1; b <= 21; ++b)
        EXPECT_STREQ(item.attribute(QStringLiteral("B%1").arg(b).toLatin1().constData()).value(), "0");

    // This replaces the tree in fDoc, so status and item from above must not be used from here on.
    const pugi::xml_node progress = Parse(GetLoopProgressTemplate());
    EXPECT_STREQ(progress.name(), "LoopProgress");
    EXPECT_STREQ(progress.attribute("LastUpdate").value(), "N/A");
    EXPECT_EQ(ChildElements(progress), 4);
    // Counts along with the items, so the Loop attributes must run upwards from 1 in document
    // order.
    int loop = 1;
    for (pugi::xml_node i = progress.child("LoopProgressItem"); i; i = i.next_sibling("LoopProgressItem"), ++loop) {
        // XML names are case-sensitive, so the mixed spelling, such as ActDevices beside
        // actMapping, has to match exactly.
        EXPECT_EQ(AttributeNames(i), (QStringList{"Loop", "LastUpdate", "ActDevices", "ActSerial", "actMapping",
                                                  "ActEOL", "expDevices", "expMapping", "expEOL"}));
        EXPECT_EQ(i.attribute("Loop").as_int(), loop);
        EXPECT_STREQ(i.attribute("expEOL").value(), "0");
    }
}

// ---- the project and activity log documents ----

TEST_F(SmallTemplates, ActivityLogEntriesAndMissingAttributes)
{
    ASSERT_TRUE(WriteTextFile(PathOf("Activity.XML"), GetActivitiesTemplate()));
    IXMLActivities log = LoadActivities(PathOf("Activity.XML"));
    EXPECT_EQ(log.Count(), 0);
    IXMLActivity entry = log.Add();
    entry.Set_Date("01/02/2024");
    entry.Set_Time("10:11:12");
    entry.Set_UserName("admin");
    entry.Set_Action("User Logon");
    // The entry is changed in memory first; saving the owning document is what puts it into the
    // file that is read back below.
    log.OwnerDocument().Save();
    // A plain pugixml document shows what is really in the file, without the binding in between.
    pugi::xml_document doc;
    const QByteArray bytes = Read("Activity.XML");
    ASSERT_TRUE(doc.load_buffer(bytes.constData(), bytes.size()));
    EXPECT_EQ(AttributeNames(doc.child("Activities").child("Activity")),
              (QStringList{"Date", "Time", "UserName", "Action"}));

    Write("Old.XML", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Activities><Activity Date=\"d\"/></Activities>");
    IXMLActivities old = LoadActivities(PathOf("Old.XML"));
    // The getter runs before the next line looks for the attribute, which the file itself does not
    // contain.
    EXPECT_EQ(old.Items(0).Get_UserName(), "");
    EXPECT_TRUE(old.Items(0).Node().attribute("UserName")); // added, empty
    // The root is Activities and not Project, so loading already fails, before any attribute is
    // asked for.
    EXPECT_THROW(LoadProject(PathOf("Old.XML")), EXmlInterfaceError);
}

TEST_F(SmallTemplates, ProjectFileThatLacksParts)
{
    // Covers three states of a counter: RegionCounter has a number, SiteCounter is present but
    // empty, and PanelCounter is missing.
    Write("Project.XML", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                         "<Project Name=\"P\" RegionCounter=\"4\" SiteCounter=\"\">"
                         "<Region Name=\"R\"><Site Name=\"\"><Panel Name=\"A\" PanelType=\"KvrA\" Status=\"Read\"/>"
                         "</Site></Region></Project>");
    IXMLProject project = LoadProject(PathOf("Project.XML"));
    // A text getter answers a missing attribute with an empty string, while the number getters
    // below throw for both an empty and a missing value, since neither converts to a number.
    EXPECT_EQ(project.Get_Changes(), "");
    EXPECT_TRUE(project.Node().attribute("Changes"));
    EXPECT_EQ(project.Get_RegionCounter(), 4);
    EXPECT_THROW(project.Get_SiteCounter(), EXmlConversionError);
    EXPECT_THROW(project.Get_PanelCounter(), EXmlConversionError);
    EXPECT_TRUE(project.Node().attribute("PanelCounter")); // added, empty, by the failed read
    // The chain goes from project to region, site and panel. The empty site name does not stand in
    // the way, as items are found by position.
    const IXMLPanel panel = project.Items(0).Items(0).Items(0);
    EXPECT_EQ(panel.Get_PanelType(), "KvrA");
    EXPECT_EQ(panel.Get_Status(), "Read");
    // The file has one region, so index 0 is the last valid one and 1 is out of range.
    EXPECT_THROW(project.Items(1), EXmlIndexError);
    EXPECT_THROW(project.Items(0).Items(0).Items(1), EXmlIndexError);

    // Regions, sites and panels are inserted at a position or appended.
    project.Insert(0).Set_Name("First");
    project.Insert(2).Set_Name("Last");
    EXPECT_EQ(project.Count(), 3);
    EXPECT_EQ(project.Items(0).Get_Name(), "First");
    EXPECT_EQ(project.Items(1).Get_Name(), "R");
    EXPECT_EQ(project.Items(2).Get_Name(), "Last");
    // Deleting the first region moves the others down by one, so R is at position 0 again.
    project.Delete(0);
    EXPECT_EQ(project.Items(0).Get_Name(), "R");
}

} // namespace
