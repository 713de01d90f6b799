// A panel renamed in the property inspector is opened again from its renamed files before the
// loop device window shows it, with every change made before the rename.

#include "tests/app/users/StartupFixture.h"
#include "app/faceplates/ADXPages.h"
#include "app/mainwindow/FormZelcor.h"
#include "app/project/ProjectTree.h"
#include "core/ADXFiles.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/PropDevice.h"
#include "editors/loopdevices/FormConfig.h"
#include "editors/widgets/KVRColorStringGrid.h"
#include "panels/ADXPanel.h"
#include "panels/PropProject.h"
#include "tests/app/project/PlantProject.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QTreeWidgetItem>

namespace zel::test {
namespace {

class RenamedPanel : public StartupFixture {
protected:
    void TearDown() override
    {
        Window.reset();
        StartupFixture::TearDown();
    }

    // The window with the new project "Plant" and one addressable panel on show.
    TADXPanel* StartWithPanel()
    {
        Answers = std::make_unique<TScriptedAnswers>();
        Answers->LoadText(FirstRun());
        Window = std::make_unique<TFormZelcor>(Dialogs, LogonFactory(), Home("zelcor"));
        TFormZelcor& w = *Window;
        StartWithNewProjectPlant(w);
        PanelName = w.mnuAddPanelClick(9);
        EXPECT_FALSE(PanelName.isEmpty());
        return dynamic_cast<TADXPanel*>(w.Model().Panel());
    }

    // What the loop device window showed when it opened (it is closed at once).
    struct TShown {
        TADXPanel* Panel = nullptr;
        QString Row5Message;
        bool Opened = false;
    };
    TShown OpenLoopDeviceWindow()
    {
        TShown shown;
        // Polled: the reload may show its own waiting window before the loop device window.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&shown, &poll] {
            auto* form = qobject_cast<TFormConfig*>(QApplication::activeModalWidget());
            if (!form)
                return;
            poll.stop();
            shown.Opened = true;
            shown.Panel = &form->Core().Panel();
            shown.Row5Message = form->Grid(1)->Cell(3, 5);
            form->reject();
        });
        poll.start();
        Window->EditorOpeners().OpenEditor(TADXEditor::LoopDevices, Window->Model().Panel(), Dialogs);
        poll.stop();
        return shown;
    }

    std::unique_ptr<TFormZelcor> Window;
    QString PanelName;
};

TEST_F(RenamedPanel, LoopDeviceWindowGetsThePanelReopenedFromItsRenamedFiles)
{
    TADXPanel* before = StartWithPanel();
    ASSERT_NE(before, nullptr);
    // A device saved before the rename.
    TPropDevice* device = TADXDeviceStorage::Of(before)->AddDevice(1, 5, TDeviceModel::Sarna_PHOTO, true, 1);
    ASSERT_NE(device, nullptr);
    device->SetMessage_Line_1(QStringLiteral("Boiler room"));
    ASSERT_TRUE(Window->Model().SaveOpenPanels(false));
    before->setProperty("probe", true); // only the object of before the reload carries it
    Dialogs.Shown.clear();

    QString oldName = PanelName;
    QString newName = QStringLiteral("Hall");
    ASSERT_TRUE(Window->Model().RenamePanelFromInspector(oldName, newName));
    ASSERT_TRUE(Window->Model().PanelRenamed());

    const TShown shown = OpenLoopDeviceWindow();
    ASSERT_TRUE(shown.Opened);
    auto* current = dynamic_cast<TADXPanel*>(Window->Model().Panel());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(shown.Panel, current) << "the window edits the panel on show";
    EXPECT_FALSE(current->property("probe").isValid()) << "the panel was opened again";
    EXPECT_EQ(current->GetPanelName(), QStringLiteral("Hall"));
    TPropDevice* kept = TADXDeviceStorage::Of(current)->GetDeviceByAddr(1, 5);
    ASSERT_NE(kept, nullptr) << "the device added before the rename is kept";
    EXPECT_EQ(kept->Message_Line_1(), QStringLiteral("Boiler room"));
    EXPECT_EQ(shown.Row5Message, kept->Message_Line_1()) << "the window shows it";
    EXPECT_FALSE(Window->Model().PanelRenamed());
    EXPECT_TRUE(QFileInfo::exists(TADXFiles::Instance().GetPanelFileName(QStringLiteral("Hall"))));
    EXPECT_EQ(TProjectTree::PanelNodeOf(Window->ProjectTree()->currentItem())->text(0), QStringLiteral("Hall"));

    // Without a new rename the next opening keeps the panel object.
    current->setProperty("probe", true);
    const TShown again = OpenLoopDeviceWindow();
    ASSERT_TRUE(again.Opened);
    EXPECT_TRUE(Window->Model().Panel()->property("probe").isValid());
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace zel::test
