// What the technician typed in the rows of the project, a region or a site is in the project's
// file after every way of leaving the project: "&Close", "&Open..." and "&New..." of "&Project",
// E&xit, the window's close and a signal. The rows live in the project document, which is saved
// with the panels as "&Save" saves them; the value is typed and Enter pressed as the last thing
// before leaving, so no other save of the project (a node selected) comes in between.

#include "CaseName.h"
#include "InspectorFixture.h"

#include "app/project/ProjectNodeCodes.h"
#include "core/ADXFiles.h"

#include <QFile>
#include <QLineEdit>

namespace zel::test {
namespace {

enum class TNode { Project, Region, Site };

struct TKeptCase {
    const char* Name;
    const char* Way; // "close", "open", "new", "exit", "windowClose", "signal"
    TNode Node;
    const char* Row;
    const char* Typed;
};
void PrintTo(const TKeptCase& c, std::ostream* os) { *os << c.Name; }

class ProjectChangesAtLeaving : public InspectorFixture, public ::testing::WithParamInterface<TKeptCase> {
protected:
    // The node of the kind: the project's, or the region and the site added to it.
    QTreeWidgetItem* NodeOf(TNode node)
    {
        QTreeWidgetItem* project = Tree().ProjectNode();
        if (node == TNode::Project)
            return project;
        Open(project);
        Window->mnuAddRegionClick();
        QTreeWidgetItem* region = nullptr;
        for (int i = 0; i < project->childCount() && !region; ++i)
            if (TProjectTree::NodeCode(project->child(i)) == kRegionCode)
                region = project->child(i);
        if (!region || node == TNode::Region)
            return region;
        Open(region);
        Window->mnuAddSiteClick();
        for (int i = 0; i < region->childCount(); ++i)
            if (TProjectTree::NodeCode(region->child(i)) == kSiteCode)
                return region->child(i);
        return nullptr;
    }
};

TEST_P(ProjectChangesAtLeaving, AreInTheProjectFile)
{
    const TKeptCase& c = GetParam();
    StartWithPlant();
    const QString file = TADXFiles::Instance().GetProjectFileName(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
    QTreeWidgetItem* node = NodeOf(c.Node);
    ASSERT_NE(node, nullptr);
    Open(node);
    QWidget* editor = ClickValue(c.Row);
    ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr) << c.Row;
    Type(QString::fromUtf8(c.Typed) + QStringLiteral("\r"));
    ASSERT_EQ(qobject_cast<QLineEdit*>(editor)->text(), QString::fromUtf8(c.Typed));
    Dialogs.Said.clear();

    const std::string way = c.Way;
    if (way == "close")
        Window->MenuAction(QStringLiteral("&Close"))->trigger();
    else if (way == "open")
        Window->MenuAction(QStringLiteral("&Open..."))->trigger();
    else if (way == "new")
        Window->MenuAction(QStringLiteral("&New..."))->trigger();
    else if (way == "exit")
        Window->MenuAction(QStringLiteral("E&xit"))->trigger();
    else if (way == "windowClose")
        Window->close();
    else
        Program->Close();
    if (way == "exit" || way == "windowClose" || way == "signal") {
        ASSERT_TRUE(RunUntil([this] { return !Window->isVisible(); }));
    }
    Settle();

    EXPECT_EQ(Dialogs.Said, QStringList()) << "nothing is asked or told";
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
    // The file names the address line "Address1".
    const QByteArray name = QByteArray(c.Row) == "Address_Line_1" ? QByteArray("Address1") : QByteArray(c.Row);
    const QByteArray attribute = name + "=\"" + c.Typed + '"';
    EXPECT_TRUE(in.readAll().contains(attribute)) << attribute.constData();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ProjectChangesAtLeaving,
    ::testing::Values(TKeptCase{"CloseProjectCity", "close", TNode::Project, "City", "Gent"},
                      TKeptCase{"CloseProjectAddress", "close", TNode::Project, "Address_Line_1", "Kouter 1"},
                      TKeptCase{"CloseRegion", "close", TNode::Region, "City", "Brugge"},
                      TKeptCase{"CloseSite", "close", TNode::Site, "City", "Aalst"},
                      TKeptCase{"OpenProjectCity", "open", TNode::Project, "City", "Gent"},
                      TKeptCase{"OpenProjectAddress", "open", TNode::Project, "Address_Line_1", "Kouter 1"},
                      TKeptCase{"OpenRegion", "open", TNode::Region, "City", "Brugge"},
                      TKeptCase{"NewProjectCity", "new", TNode::Project, "City", "Gent"},
                      TKeptCase{"NewSite", "new", TNode::Site, "City", "Aalst"},
                      TKeptCase{"ExitProjectCity", "exit", TNode::Project, "City", "Gent"},
                      TKeptCase{"ExitRegion", "exit", TNode::Region, "City", "Brugge"},
                      TKeptCase{"WindowCloseProjectAddress", "windowClose", TNode::Project, "Address_Line_1", "Kouter 1"},
                      TKeptCase{"WindowCloseSite", "windowClose", TNode::Site, "City", "Aalst"},
                      TKeptCase{"SignalProjectCity", "signal", TNode::Project, "City", "Gent"},
                      TKeptCase{"SignalRegion", "signal", TNode::Region, "City", "Brugge"}),
    [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
