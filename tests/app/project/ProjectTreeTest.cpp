// The project tree over a real project: its nodes and placeholders, dispatching nodes, the zone
// and NAC rules on real zone objects, read-only users, selecting by code, multi-selection,
// deleting with rights and the files deleted, the migration command and the tree buttons.

#include "ProjectTreeFixture.h"
#include "tests/app/WidgetSnapshot.h"
#include "app/project/ProjectNodeCodes.h"
#include "core/PropText.h"

using namespace zel;
using namespace zel::test;

namespace {

QStringList Outline(QTreeWidgetItem* node, int depth = 0, int maxDepth = 3)
{
    QStringList lines;
    if (depth > maxDepth)
        return lines;
    lines << QString(depth * 2, QLatin1Char(' ')) + node->text(0) + QLatin1Char(' ')
                 + QString::number(TProjectTree::NodeCode(node)) + QLatin1Char('/')
                 + QString::number(TProjectTree::ImageIndex(node));
    if (TProjectTree::ImageIndex(node) <= kSiteImage)
        for (int i = 0; i < node->childCount(); ++i)
            lines << Outline(node->child(i), depth + 1, maxDepth);
    return lines;
}

// A project of every family: a named region with a named site, a placeholder region holding a
// named site, a placeholder region and site holding one panel, a named region holding a panel
// in a placeholder site, and a placeholder region with two sites (not shown).
class ProjectTreeTest : public TreeFixture {
protected:
    void SetUp() override
    {
        TPropProject& p = *Store.Project;
        ASSERT_TRUE(p.AddRegion(0, QStringLiteral("North")));
        ASSERT_TRUE(p.AddSite(0, 0, QStringLiteral("Mill")));
        Store.Panel(0, 0, 0, QStringLiteral("Tor1"), TPanelType::TorB);
        Store.Panel(0, 0, 1, QStringLiteral("Vox1"), TPanelType::VoxC);
        Store.Panel(0, 0, 2, QStringLiteral("Qor1"), TPanelType::QorB);
        ASSERT_TRUE(p.AddSiteAsRegion(1, QStringLiteral("Depot")));
        Store.Panel(1, 0, 0, QStringLiteral("Kvr1"), TPanelType::KvrA);
        ASSERT_TRUE(p.AddPanelAsRegion(2, QStringLiteral("Wyd1"), TPanelType::WydC));
        ASSERT_TRUE(p.NewPanel(TPanelType::WydC, QStringLiteral("Wyd1")));
        ASSERT_TRUE(p.AddRegion(3, QStringLiteral("South")));
        ASSERT_TRUE(p.AddPanelAsSite(3, 0, QStringLiteral("Sarn1"), TPanelType::SarnA));
        ASSERT_TRUE(p.NewPanel(TPanelType::SarnA, QStringLiteral("Sarn1")));
        TreeFixture::SetUp();
        Tree->RebuildProjectTree(QStringLiteral("Plant"));
    }
};

} // namespace

TEST_F(ProjectTreeTest, BuildsRegionsSitesAndPanelsWithPlaceholders)
{
    EXPECT_EQ(Outline(Tree->ProjectNode(), 0, 3),
              (QStringList{"Plant 0/0",
                           "  North 1/1", "    Mill 2/2", "      Tor1 4/5", "      Vox1 8/13", "      Qor1 9/20",
                           "  Depot 2/2", "    Kvr1 9/17",
                           "  Wyd1 9/25",
                           "  South 1/1", "    Sarn1 9/15"}));
    EXPECT_EQ(Tree->NodePosition(Find("Qor1")), (TNodePosition{0, 0, 2}));
    EXPECT_EQ(Tree->NodePosition(Find("Kvr1", 9421)), (TNodePosition{1, 0, 0}));
    EXPECT_EQ(Tree->NodePosition(Find("Wyd1")), (TNodePosition{2, 0, 0}));
    EXPECT_EQ(Tree->NodePosition(Find("Sarn1")), (TNodePosition{3, 0, 0}));
    EXPECT_EQ(Tree->NodePosition(Find("Depot")), (TNodePosition{1, 0, -1}));
    // Sub-nodes: texts, codes, no image; the panel node and container of a sub-node.
    QTreeWidgetItem* idc = Find("Tor1", 424);
    ASSERT_NE(idc, nullptr);
    EXPECT_EQ(idc->text(0), "IDC 5");
    EXPECT_EQ(TProjectTree::ImageIndex(idc), kNoImage);
    EXPECT_EQ(TProjectTree::PanelNodeOf(idc), Find("Tor1"));
    EXPECT_EQ(TProjectTree::ContainerNodeOf(idc), Find("Mill"));
    EXPECT_EQ(Tree->selectedItems(), QList<QTreeWidgetItem*>{Tree->ProjectNode()});
}

TEST(ProjectTreePlaceholder, OnlyPanelOfUnnamedRegionAndSiteStandsUnderTheProject)
{
    TreeProject store;
    TPropProject& p = *store.Project;
    ASSERT_TRUE(p.AddPanelAsRegion(0, QStringLiteral("Only"), TPanelType::VoxA));
    TRecordingInspector inspector;
    TTestDialogs dialogs;
    TProjectTree tree(p, inspector, dialogs);
    tree.RebuildProjectTree(QStringLiteral("Solo"));
    ASSERT_EQ(tree.ProjectNode()->childCount(), 1);
    EXPECT_EQ(tree.ProjectNode()->child(0)->text(0), "Only");
    EXPECT_EQ(TProjectTree::NodeCode(tree.ProjectNode()->child(0)), 6);
}

TEST_F(ProjectTreeTest, DispatchOpensThePanelTurnsThePageAndShowsTheObject)
{
    Select(Find("Vox1", 843));
    EXPECT_EQ(Log.last(), QStringLiteral("display %1 0/0/1").arg(static_cast<int>(TPanelType::VoxC)));
    EXPECT_EQ(Pages.last(), "Dialer/System");
    EXPECT_EQ(Inspector.Help, "TOR_VOX\\Events");
    EXPECT_FALSE(Inspector.Visible);

    Select(Find("Qor1", 9458));
    EXPECT_EQ(Log.last(), QStringLiteral("display %1 0/0/2").arg(static_cast<int>(TPanelType::QorB)));
    EXPECT_EQ(Pages.last(), "CMS/");
    EXPECT_EQ(Inspector.Objects, QList<TPropBase*>{Object(TNodeObject::IpAccount, 8)});
    EXPECT_TRUE(Inspector.Visible);
    EXPECT_EQ(Tree->SelectedNode(), Find("Qor1", 9458));

    // A window node leaves the panel node selected with the panel object shown.
    Select(Find("Kvr1", 93));
    EXPECT_EQ(Tree->SelectedNode(), Find("Kvr1"));
    EXPECT_EQ(Inspector.Objects, QList<TPropBase*>{Object(TNodeObject::Panel, 0)});

    // An addressable panel that does not open does nothing more.
    DisplayOk = false;
    Pages.clear();
    Select(Find("Sarn1", 97));
    EXPECT_TRUE(Pages.isEmpty());
    EXPECT_FALSE(Inspector.HasObject());
    EXPECT_EQ(Tree->SelectedNode(), Find("Kvr1")); // still the last node shown

    // A container node shows its object and help; invalid inspector values keep the user put.
    Select(Find("Mill"));
    EXPECT_EQ(Inspector.Help, "Site");
    EXPECT_EQ(Inspector.Objects, QList<TPropBase*>{Object(TNodeObject::Site, 0)});
    Inspector.Valid = false;
    Select(Find("North"));
    EXPECT_EQ(Tree->SelectedNode(), Find("Mill"));
}

TEST_F(ProjectTreeTest, TheIPAccountsNodeShowsTheAccountsPageOfTheProgramsHelpFile)
{
    Select(Find("Qor1", 945));
    const TADXFiles& files = TADXFiles::Instance();
    EXPECT_EQ(Inspector.Help, QStringLiteral("its:") + files.AppPath() + files.HelpLangPrefix()
                                  + QStringLiteral("ADX_CU_EMBED.chm::\\Embedded_Topics\\ADX\\Accounts.HTM"));
}

TEST_F(ProjectTreeTest, ZoneAndNacRulesLockThePartnerOfAClassAPair)
{
    SetPropText(Object(TNodeObject::IdcZone, 3), QStringLiteral("IDC_Class"), QStringLiteral("A"));
    Select(Find("Tor1", 423)); // IDC 4
    TPropBase* zone4 = Object(TNodeObject::IdcZone, 4);
    EXPECT_TRUE(zone4->IsDisable(QStringLiteral("Zone_Type")));
    EXPECT_FALSE(zone4->IsDisable(QStringLiteral("Description")));

    SetPropText(Object(TNodeObject::NacZone, 1), QStringLiteral("NAC_Class"), QStringLiteral("A"));
    Select(Find("Tor1", 432)); // NAC 2, its own class B
    EXPECT_FALSE(Object(TNodeObject::NacZone, 2)->IsDisable(QStringLiteral("NAC_Class")));
    SetPropText(Object(TNodeObject::NacZone, 2), QStringLiteral("NAC_Class"), QStringLiteral("A"));
    Select(Find("Tor1", 432));
    EXPECT_TRUE(Object(TNodeObject::NacZone, 2)->IsDisable(QStringLiteral("NAC_Class")));
    EXPECT_FALSE(Object(TNodeObject::NacZone, 2)->IsDisable(QStringLiteral("Description")));
}

TEST_F(ProjectTreeTest, ReadOnlyForOperatorAndVisitor)
{
    const std::pair<TAuthority, bool> rows[] = {{TAuthority::Administrator, false}, {TAuthority::Owner, false},
                                                {TAuthority::Editor, false}, {TAuthority::auOperator, true},
                                                {TAuthority::Visitor, true}};
    for (const auto& [authority, readOnly] : rows) {
        SCOPED_TRACE(static_cast<int>(authority));
        Dialogs.Authority = authority;
        Select(Find("Tor1", 40));
        EXPECT_EQ(Inspector.ReadOnly, readOnly);
    }
}

TEST_F(ProjectTreeTest, SelectNodeByCodeSearchesFromTheCurrentPanel)
{
    // Vox1 has no code 424 of its own: the search goes on to the following panel (Qor1) only,
    // never back to Tor1; code 96 is found first under Vox1's next sibling.
    Select(Find("Vox1"));
    Tree->SelectNodeByCode(424, false);
    EXPECT_EQ(Tree->SelectedNode(), Find("Vox1"));
    Tree->SelectNodeByCode(96, false);
    EXPECT_EQ(Tree->SelectedNode(), Find("Qor1", 96));
    // From a sub-node the own panel is searched first.
    Select(Find("Tor1", 40));
    Tree->SelectNodeByCode(424, false);
    EXPECT_EQ(Tree->SelectedNode(), Find("Tor1", 424));
    EXPECT_EQ(Tree->selectedItems().size(), 1);
    // Adding keeps the anchor on the same level.
    Tree->SelectNodeByCode(423, true);
    EXPECT_EQ(Tree->selectedItems().size(), 2);
    EXPECT_EQ(Inspector.Objects, (QList<TPropBase*>{Object(TNodeObject::IdcZone, 5), Object(TNodeObject::IdcZone, 4)}));
}

TEST_F(ProjectTreeTest, RefusedMultiSelectClearsTheSelection)
{
    Select(Find("Tor1", 424));
    Inspector.RefuseAdd = true;
    Tree->SelectNodeByCode(40, true);
    EXPECT_TRUE(Tree->selectedItems().isEmpty());
    EXPECT_EQ(Inspector.Objects, QList<TPropBase*>{Object(TNodeObject::IdcZone, 5)});
}

TEST_F(ProjectTreeTest, DeleteNeedsAdministratorOrOwner)
{
    for (const TAuthority a : {TAuthority::Editor, TAuthority::auOperator, TAuthority::Visitor}) {
        Dialogs.Authority = a;
        Select(Find("Tor1"));
        Tree->DeleteSelectedNode();
        EXPECT_EQ(Dialogs.Shown.last(), "Insufficient privilege to delete node");
    }
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
    EXPECT_NE(Find("Tor1"), nullptr);
    EXPECT_EQ(Store.Project->NumPanel(0, 0), 3);
}

TEST_F(ProjectTreeTest, PanelIsNotDeletedWhileConnectedOrWhenNotConfirmed)
{
    const QStringList files = Store.Files();
    Connected = true;
    Select(Find("Qor1", 96));
    Tree->DeleteSelectedNode();
    EXPECT_EQ(Dialogs.Shown.last(), "Cannot delete panel while connected");
    Connected = false;
    Dialogs.Answer = false;
    Tree->DeleteSelectedNode();
    EXPECT_EQ(Dialogs.Asked, QStringList{"Are you sure to delete the panel?"});
    EXPECT_EQ(Store.Files(), files);
    EXPECT_EQ(Store.Project->NumPanel(0, 0), 3);
}

TEST_F(ProjectTreeTest, DeletingRemovesExactlyTheFilesOfThePanelsInside)
{
    auto withStem = [this](const QString& stem) {
        QStringList out;
        for (const QString& f : Store.Files())
            if (f.section(QLatin1Char('.'), 0, 0) == stem)
                out << f;
        return out;
    };
    ASSERT_FALSE(withStem("Qor1").isEmpty());
    // A sub-node deletes its panel; the later panels and regions keep working positions.
    Select(Find("Vox1", 85));
    Tree->DeleteSelectedNode();
    EXPECT_EQ(Find("Vox1"), nullptr);
    EXPECT_TRUE(withStem("Vox1").isEmpty());
    EXPECT_FALSE(withStem("Tor1").isEmpty());
    EXPECT_EQ(Tree->NodePosition(Find("Qor1")), (TNodePosition{0, 0, 1}));
    EXPECT_EQ(Tree->SelectedNode(), Tree->ProjectNode());

    // A site under the project is its placeholder region: the regions after it move up.
    Select(Find("Depot"));
    Tree->DeleteSelectedNode();
    EXPECT_TRUE(withStem("Kvr1").isEmpty());
    EXPECT_EQ(Tree->NodePosition(Find("Sarn1")), (TNodePosition{2, 0, 0}));
    EXPECT_EQ(Store.Project->GetPanelInfo(2, 0, 0, QStringLiteral("ItemName")), "Sarn1");

    // A panel in a placeholder site goes with its site; the region stays.
    Select(Find("Sarn1"));
    Tree->DeleteSelectedNode();
    EXPECT_TRUE(withStem("Sarn1").isEmpty());
    EXPECT_EQ(Store.Project->NumSite(2), 0);
    EXPECT_NE(Find("South"), nullptr);

    // A region takes all its panels' files and nothing else.
    Select(Find("North"));
    Tree->DeleteSelectedNode();
    EXPECT_EQ(Store.Files(), withStem("Wyd1"));
    EXPECT_EQ(Dialogs.Asked.count("Are you sure to delete the region?"), 1);
    EXPECT_EQ(Outline(Tree->ProjectNode(), 0, 1), (QStringList{"Plant 0/0", "  Wyd1 9/25", "  South 1/1"}));
}

TEST_F(ProjectTreeTest, MigrationTakesTheLargestModelOfTheBrand)
{
    Select(Find("Qor1", 90));
    Tree->PanelMigration(true);
    EXPECT_EQ(Log.mid(Log.size() - 3),
              (QStringList{"Migration Started...",
                           QStringLiteral("migrate 0/0/2 to %1").arg(static_cast<int>(TPanelType::QorC)),
                           "Migration Completed."}));
    Select(Find("Kvr1"));
    Tree->PanelMigration(false);
    EXPECT_EQ(Dialogs.Shown.last(), "Invalid Paneltype Cannot able to Migrate!");
    const int logged = Log.size();
    Dialogs.Authority = TAuthority::Owner;
    Select(Find("Qor1"));
    Tree->PanelMigration(true);
    EXPECT_FALSE(Log.mid(logged).join(QLatin1Char(',')).contains("migrate"));
}

TEST_F(ProjectTreeTest, ButtonsExpandAndCollapseBranches)
{
    Select(Find("North"));
    Tree->ExpandBranch();
    EXPECT_TRUE(Find("Tor1", 44)->isExpanded());
    Tree->CollapseBranch();
    EXPECT_FALSE(Find("Mill")->isExpanded());
    Tree->ExpandAll();
    EXPECT_TRUE(Find("Sarn1", 94)->isExpanded());
    Tree->CollapseAll();
    EXPECT_FALSE(Tree->ProjectNode()->isExpanded());
}

TEST_F(ProjectTreeTest, NodeTextsFollowRenames)
{
    Store.Project->SetPanelInfo(0, 0, 0, QStringLiteral("ItemName"), QStringLiteral("Boiler"));
    Store.Project->SetSiteInfo(1, 0, QStringLiteral("ItemName"), QStringLiteral("Yard"));
    Tree->RefreshNodeTexts();
    EXPECT_NE(Find("Boiler"), nullptr);
    EXPECT_NE(Find("Yard"), nullptr);
}

TEST_F(ProjectTreeTest, Snapshot)
{
    Tree->resize(320, 520);
    Tree->expandAll();
    Find("Qor1", 94)->setExpanded(false);
    Find("Tor1", 44)->setExpanded(false);
    Tree->scrollToTop();
    EXPECT_FALSE(SnapshotWidget(*Tree, QStringLiteral("ProjectTree")).isEmpty());
}
