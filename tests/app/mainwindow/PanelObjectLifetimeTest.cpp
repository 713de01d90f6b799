// Every way a technician frees the open panel's objects while the windows still show them: the
// inspector, the event notification window and the faceplate lists let go of them first, so that
// nothing is written into or read from a freed object afterwards (under AddressSanitizer such a
// use is reported; without it the heap is silently corrupted).

#include "CaseName.h"
#include "tests/app/mainwindow/TechnicianFixture.h"

#include "app/faceplates/FaceplateParts.h"
#include "app/faceplates/Faceplates.h"
#include "core/PropADXEvent.h"
#include "core/PropNotification.h"
#include "editors/inspector/FormObjectInspector.h"
#include "editors/inspector/InspectorRows.h"
#include "editors/notifications/FormEventNotification.h"
#include "panels/ADXPanel.h"

#include <QListWidget>
#include <QPointer>

namespace zel::test {
namespace {

enum class TFree { OtherPanel, Project, CloseProject, DeletePanel, Exit };

struct TFreeCase {
    const char* Name;
    TFree Path; // the technician's action that frees the open panel's objects
};
void PrintTo(const TFreeCase& c, std::ostream* os) { *os << c.Name; }

class PanelObjectLifetime : public TechnicianFixture, public ::testing::WithParamInterface<TFreeCase> {
protected:
    TPropBase* InspectorObject() const { return Window->ObjectInspector()->Rows().Prop(); }

    void Free(TFree path)
    {
        switch (path) {
        case TFree::OtherPanel: Click(Node(QStringLiteral("PANEL2"), 4)); break;
        case TFree::Project: Click(Tree().ProjectNode()); break;
        case TFree::CloseProject: ASSERT_NE(Window->MenuAction(QStringLiteral("&Close")), nullptr);
            Window->MenuAction(QStringLiteral("&Close"))->trigger();
            break;
        case TFree::DeletePanel:
            Dialogs.Reply = [](const QString& q) { return q == QLatin1String("Are you sure to delete the panel?"); };
            ASSERT_NE(Window->MenuAction(QStringLiteral("&Delete")), nullptr);
            Window->MenuAction(QStringLiteral("&Delete"))->trigger();
            break;
        case TFree::Exit: Window->close(); break;
        }
        QCoreApplication::processEvents();
    }
};

TEST_P(PanelObjectLifetime, WindowsLetGoOfTheFreedObjectsFirst)
{
    StartWithPlant();
    // The KvrC's panel object in the inspector, with a row's editor open over it, and the
    // notifications of its first system event in the program's notification window.
    Click(Node(QStringLiteral("PANEL1"), 9));
    auto* panel = dynamic_cast<TADXPanel*>(Window->Model().Panel());
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(InspectorObject(), nullptr);
    TFormObjectInspector* inspector = Window->ObjectInspector();
    inspector->SelectRow(1);
    ASSERT_FALSE(panel->PropEvents().empty());
    TPropADXEvent* event = panel->PropEvents().front();
    Window->ShowEventNotifications(event->Event_Notifications(), QStringLiteral("System_Event"));
    ASSERT_FALSE(Window->EventNotificationWindow()->GetNotificationsList().isEmpty());
    QPointer<TADXPanel> alive(panel);

    Free(GetParam().Path);

    ASSERT_TRUE(alive.isNull() || Window->Model().Panel() != panel) << "the panel was not freed";
    // Nothing on show belongs to the freed panel (the inspector's objects are checked by the
    // sanitizer: it reports the write of a freed object's handler when the inspector lets go).
    EXPECT_TRUE(Window->EventNotificationWindow()->GetNotificationsList().isEmpty())
        << "notifications of the freed panel kept";

    // The next clicks (while the program runs) and its end run over the windows as they were left.
    if (GetParam().Path != TFree::Exit && Window->ProjectOpen() && Node(QStringLiteral("PANEL2"), 4)) {
        Click(Node(QStringLiteral("PANEL2"), 4));
        Click(Node(QStringLiteral("PANEL2"), 40));
    }
    Program.reset();
}

// The Events node shows the faceplate's event list with a current event; emptying that list when
// another panel is opened moves its current row, which shows that event's notifications again:
// the notification window must not keep them once the panel has gone.
TEST_F(PanelObjectLifetime, TheEventsNodesNotificationsGoWithThePanel)
{
    StartWithPlant();
    Click(Node(QStringLiteral("PANEL1"), 9));
    Click(Node(QStringLiteral("PANEL1"), 96));
    ASSERT_FALSE(Window->EventNotificationWindow()->GetNotificationsList().isEmpty());

    Click(Node(QStringLiteral("PANEL2"), 4));

    EXPECT_TRUE(Window->EventNotificationWindow()->GetNotificationsList().isEmpty())
        << "notifications of the freed panel kept";
    Window->EventNotificationWindow()->grab();
}

INSTANTIATE_TEST_SUITE_P(Paths, PanelObjectLifetime,
                         ::testing::Values(TFreeCase{"Selecting another panel", TFree::OtherPanel},
                                           TFreeCase{"Selecting the project", TFree::Project},
                                           TFreeCase{"Closing the project", TFree::CloseProject},
                                           TFreeCase{"Deleting the panel", TFree::DeletePanel},
                                           TFreeCase{"Exit", TFree::Exit}),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
