// The migration of a QorB to a QorC from the panel's pop-up menu, as the Qor program ships: the
// technician is told how the module addresses move and which devices above 125 went.

#include "ChangedByHand.h"
#include "ProgramFixture.h"

#include "app/project/ProjectTree.h"
#include "comm/session/CommStatusModel.h"
#include "core/ADXPropDecl.h"
#include "core/ConvPropRules.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/PropDevice.h"
#include "panels/ADXPanel.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTreeWidgetItem>

namespace zel::test {
namespace {

class PanelMigration : public ProgramFixture {
protected:
    // Migrate from the pop-up menu of the selected panel's node, as the right mouse button opens it.
    void MigrateFromThePopupMenu()
    {
        TProjectTree& tree = *Window->ProjectTree();
        QTreeWidgetItem* node = TProjectTree::PanelNodeOf(tree.currentItem());
        ASSERT_NE(node, nullptr);
        Window->SetPopupMenus(node);
        QAction* migrate = Window->PopupAction(QStringLiteral("migrate"));
        ASSERT_NE(migrate, nullptr);
        ASSERT_TRUE(migrate->isVisible() && migrate->isEnabled());
        migrate->trigger();
        Settle();
    }
};

TEST_F(PanelMigration, QorBToQorCWarnsAndListsTheDevicesItDeleted)
{
    ASSERT_NO_FATAL_FAILURE(Start("Qor-CU"));
    const QString name = AddPanel("QorB");
    ASSERT_FALSE(name.isEmpty());
    auto* panel = dynamic_cast<TADXPanel*>(Window->Model().Panel());
    ASSERT_NE(panel, nullptr);
    TADXDeviceStorage* store = TADXDeviceStorage::Of(panel);
    ASSERT_NE(store, nullptr);
    // Detectors at 100 and above 125, a module at 110, all on loop 1.
    for (int address : {100, 126, 127})
        ASSERT_NE(store->AddDevice(1, address, TDeviceModel::Qor_PHOTO, true, 1), nullptr);
    ASSERT_NE(store->AddDevice(1, 110, TDeviceModel::Qor_INPUT, true, 1), nullptr) << "the module";
    ASSERT_TRUE(panel->SavePanel());
    ClearDialogs();

    ASSERT_NO_FATAL_FAILURE(MigrateFromThePopupMenu());

    auto* migrated = dynamic_cast<TADXPanel*>(Window->Model().Panel());
    ASSERT_NE(migrated, nullptr);
    EXPECT_EQ(migrated->Panel_Type(), TPanelType::QorC);
    ASSERT_EQ(Dialogs.Shown.size(), 2) << Dialogs.Shown.join('\n').toStdString();
    EXPECT_TRUE(Dialogs.Shown[0].contains(Tr("New module address in QorC project = old module address in QorB project + 200.")));
    const QString& deleted = Dialogs.Shown[1];
    EXPECT_TRUE(deleted.contains(QStringLiteral("(address 126)"))) << deleted.toStdString();
    EXPECT_TRUE(deleted.contains(Tr("Address") + QStringLiteral(" 127)"))) << deleted.toStdString();
    EXPECT_TRUE(deleted.contains(FormatTr(" of Loop %d", {1}))) << deleted.toStdString();
    TADXDeviceStorage* after = TADXDeviceStorage::Of(migrated);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetDeviceByAddr(1, 126), nullptr);
    EXPECT_NE(after->GetDeviceByAddr(1, 310), nullptr) << "the module moved up by 200";
}

// The project's file changed on disk behind the program (a comment added by hand): the migration
// cannot save the project, says so and puts the panel back; the project in memory is as it was,
// so nothing writes over the other change afterwards and E&xit asks nothing.
TEST_F(PanelMigration, RefusedOverAProjectFileChangedOnDiskWritesNothingAfterwards)
{
    ASSERT_NO_FATAL_FAILURE(Start("Qor-CU"));
    ASSERT_FALSE(AddPanel("QorB").isEmpty());
    const QString projectFile = ProjectFolder() + QStringLiteral("Project.XML");
    const QByteArray other = AddCommentByHand(projectFile, "by hand");
    ASSERT_FALSE(other.isEmpty());
    ClearDialogs();

    ASSERT_NO_FATAL_FAILURE(MigrateFromThePopupMenu());

    ASSERT_FALSE(Dialogs.Shown.isEmpty());
    EXPECT_EQ(Dialogs.Shown.last(), Tr("Cannot save the project")) << Dialogs.Shown.join(u'|').toStdString();
    ASSERT_NE(Window->Model().Panel(), nullptr);
    EXPECT_EQ(Window->Model().Panel()->Panel_Type(), TPanelType::QorB);
    const auto bytes = [&projectFile] {
        QFile f(projectFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(bytes(), other);

    Window->MenuAction(QStringLiteral("E&xit"))->trigger();
    ASSERT_TRUE(RunUntil([this] { return Window->Model().IsShutDown(); }));
    EXPECT_TRUE(Dialogs.ChangedOnDisk.isEmpty()) << Dialogs.ChangedOnDisk.join(u'|').toStdString();
    EXPECT_FALSE(Window->ExitFailed()) << Window->ExitError().toStdString();
    EXPECT_EQ(bytes(), other);
}

// The migration the link offers after a model mismatch reports itself in the status window in
// bold blue, each time it starts: a second one (refused, the panel is a QorC now) is listed too.
TEST_F(PanelMigration, TheStatusWindowListsEveryMigrationInBoldBlue)
{
    ASSERT_NO_FATAL_FAILURE(Start("Qor-CU"));
    ASSERT_FALSE(AddPanel("QorB").isEmpty());
    Window->Session().PanelMigration(true);
    Window->Session().PanelMigration(true);
    Settle();
    QStringList migrationLines;
    for (const TStatusLine& line : Window->Model().StatusWindow().Lines())
        if (line.Text.startsWith(QLatin1String("Migration"))) {
            migrationLines << line.Text;
            EXPECT_EQ(line.Style, TStatusLineStyle::Bold) << line.Text.toStdString();
        }
    EXPECT_EQ(migrationLines, (QStringList{QStringLiteral("Migration Started..."), QStringLiteral("Migration Completed."),
                                           QStringLiteral("Migration Started...")}));
}

} // namespace
} // namespace zel::test
