// What a technician types into the inspector, typed as he types it: a refused panel rename leaves
// the tree naming the panel it holds, a renamed panel is named in the status bar, each editor
// opens with the whole value whatever editor was open before, a memo keeps what was typed around
// a refused character, the NAC rows follow a zone type at once, a click in an IP octet selects it,
// the first Alt+letter opens its menu; and a preview checks the zoom it shows.

#include "tests/ActiveWindow.h"
#include "CaseName.h"
#include "InspectorFixture.h"
#include "tests/app/WidgetSnapshot.h"

#include "app/faceplates/Faceplates.h"
#include "comm/session/CommStatusModel.h"
#include "core/ADXPropDecl.h"
#include "core/Latin1Text.h"
#include "core/PropBanner.h"
#include "core/PropDialer.h"
#include "core/PropPanelContact.h"
#include "editors/frames/PropFrames.h"
#include "editors/inspector/FormObjectInspector.h"
#include "editors/inspector/PropLineEdit.h"
#include "editors/inspector/PropPickers.h"
#include "editors/widgets/FormMemo.h"
#include "panels/PanelBase.h"
#include "reports/pipeline/ReportPreview.h"

#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QTest>
#include <QToolButton>

namespace zel::test {
namespace {

class TypedValues : public InspectorFixture {
protected:
    // Chooses the item of that text in the enumeration editor of the property, as a pick in its
    // list does.
    void Choose(const char* propName, const QString& item) const
    {
        auto* list = qobject_cast<TPropEnumEditor*>(ClickValue(propName));
        ASSERT_NE(list, nullptr) << propName;
        const int index = list->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
        QCoreApplication::processEvents();
    }

    // Runs the action; the first modal window of class W that opens meanwhile is handed to use,
    // which closes it as the technician does.
    template <class W>
    bool WhenModal(const std::function<void()>& action, const std::function<void(W&)>& use)
    {
        bool seen = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* window = qobject_cast<W*>(QApplication::activeModalWidget()); window && !seen) {
                seen = true;
                use(*window);
                if (window->isVisible())
                    window->close();
            }
        });
        poll.start();
        action();
        poll.stop();
        return seen;
    }

    QString StatusBarText() const { return Window->statusBar()->currentMessage(); }
    QString PanelFile(const QString& name) const { return TADXFiles::Instance().GetPanelFileName(name); }
};

// ---- Panel names ----

struct RefusedRenameCase {
    const char* name;
    const char* panel; // renamed
    int code;          // its node
    TPanelType model;
    const char* other; // the other panel, whose node the technician clicks next
    int otherCode;
    const char* typed; // over the whole name; empty: the name deleted
};
void PrintTo(const RefusedRenameCase& c, std::ostream* os) { *os << c.name; }

class RefusedRename : public TypedValues, public ::testing::WithParamInterface<RefusedRenameCase> {};

// A rename refused on leaving leaves the node with the panel's name, and the node then opens its
// own panel.
TEST_P(RefusedRename, LeavesTheNodeNamingItsOwnPanel)
{
    const RefusedRenameCase& c = GetParam();
    const QString name = QString::fromUtf8(c.panel);
    const QString other = QString::fromUtf8(c.other);
    StartWithPlant();
    Open(Node(name, c.code));
    auto* editor = qobject_cast<QLineEdit*>(ClickValue("Panel_Name"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasFocus());
    if (*c.typed) {
        QTest::keyClicks(editor, QString::fromUtf8(c.typed));
    } else {
        // Deleted a character at a time.
        QTest::keyClick(editor, Qt::Key_End);
        while (!editor->text().isEmpty())
            QTest::keyClick(editor, Qt::Key_Backspace);
    }
    Dialogs.Shown.clear();
    // The other panel: the editor is left, the rename refused with its reason.
    Open(Node(other, c.otherCode));
    Settle();
    EXPECT_FALSE(Dialogs.Shown.isEmpty()) << "the refusal is told";
    QTreeWidgetItem* own = Node(name, c.code);
    ASSERT_NE(own, nullptr) << "the node names its panel";
    EXPECT_EQ(Tree().findItems(other, Qt::MatchExactly | Qt::MatchRecursive).size(), 1);

    Dialogs.Shown.clear();
    Open(own);
    Settle();
    ASSERT_NE(Window->Model().Panel(), nullptr);
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), name);
    EXPECT_EQ(Window->Model().Panel()->Panel_Type(), c.model);
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
    EXPECT_EQ(StatusBarText(), QStringLiteral(" ") + Tr("PANEL") + QStringLiteral(":  ") + name);
    EXPECT_TRUE(QFile::exists(PanelFile(name)));
}

INSTANTIATE_TEST_SUITE_P(
    Names, RefusedRename,
    ::testing::Values(RefusedRenameCase{"Duplicate", "PANEL2", 4, TPanelType::TorB, "PANEL1", 9, "PANEL1"},
                      RefusedRenameCase{"Blank", "PANEL2", 4, TPanelType::TorB, "PANEL1", 9, ""},
                      RefusedRenameCase{"AddressableDuplicate", "PANEL1", 9, TPanelType::KvrC, "PANEL2", 4, "PANEL2"}),
    [](const auto& info) { return CaseName(info.param.name); });

// A panel renamed in the inspector is named so in the status bar at once, not only when its node
// is selected again.
TEST_F(TypedValues, TheStatusBarNamesARenamedPanel)
{
    StartWithPlant();
    Open(Node("PANEL2", 4));
    auto* editor = qobject_cast<QLineEdit*>(ClickValue("Panel_Name"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("LOBBY"));
    ClickCaption("Marketplace");
    Settle();
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), QStringLiteral("LOBBY"));
    EXPECT_TRUE(QFile::exists(PanelFile(QStringLiteral("LOBBY"))));
    EXPECT_EQ(StatusBarText(), QStringLiteral(" ") + Tr("PANEL") + QStringLiteral(":  LOBBY"));
    SnapshotWidget(*Window, QStringLiteral("RenamedPanelStatusBar"));
}

// ---- Editors opening ----

// The banner's line opens whole after the four-digit passcode's editor was open (and left with
// Esc), and what is typed after it is stored with it.
TEST_F(TypedValues, TheBannerOpensWholeAfterThePasscode)
{
    StartWithPlant();
    Tree().setCurrentItem(Tree().ProjectNode());
    ASSERT_EQ(Window->mnuAddPanelClick(6), QStringLiteral("PANEL3")); // VoxA
    TPropBanner* banner = Window->Model().Panel()->PropBanner();
    ASSERT_NE(banner, nullptr);
    banner->SetLine_1(QStringLiteral("Station 9"));
    // Another panel and back: the panel is opened afresh.
    Open(Node("PANEL1", 9));
    Open(Node("PANEL3", 6));
    QWidget* passcode = ClickValue("Passcode");
    ASSERT_NE(passcode, nullptr);
    QTest::keyClick(passcode, Qt::Key_Escape);

    QTabWidget* faceplate = Window->Faceplates().PageControl(TPanelType::VoxA);
    LeftClick(Window->Faceplates().LCD(faceplate, 1));
    ASSERT_EQ(Inspector().Rows().Prop(), Window->Model().Panel()->PropBanner());
    auto* line = qobject_cast<QLineEdit*>(ClickValue("Line_1"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("Station 9"));
    EXPECT_EQ(line->maxLength(), 16);
    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClicks(line, QStringLiteral(" West"));
    QTest::keyClick(line, Qt::Key_Return);
    SnapshotWidget(Inspector(), QStringLiteral("BannerAfterPasscode"));
    ClickCaption("Line_2");
    EXPECT_EQ(Window->Model().Panel()->PropBanner()->Line_1(), QStringLiteral("Station 9 West"));
}

// A memo typed with a character the files cannot hold is told, and stored without it.
TEST_F(TypedValues, AMemoKeepsWhatWasTypedAroundARefusedCharacter)
{
    StartWithPlant();
    Open(Node("PANEL2", 40)); // the panel contact
    ASSERT_NE(ClickValue("Comment"), nullptr);
    Dialogs.Shown.clear();
    const bool opened = WhenModal<TFormMemo>([&] { LeftClick(Inspector().InvokeButton()); }, [](TFormMemo& memo) {
        QPlainTextEdit* text = memo.Memo();
        text->setFocus();
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(text, QStringLiteral("Gate "));
        QKeyEvent euro(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("€"));
        QApplication::sendEvent(text, &euro);
        QTest::keyClicks(text, QStringLiteral("5 code"));
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, QStringLiteral("North"));
        SnapshotWidget(memo, QStringLiteral("MemoWithRefusedCharacter"));
        for (QPushButton* button : memo.findChildren<QPushButton*>())
            if (button->text() == Tr("OK"))
                button->click();
    });
    ASSERT_TRUE(opened);
    Settle();
    EXPECT_EQ(Dialogs.Shown, QStringList{RefusedCharactersMessage(QStringLiteral("€"))});
    ASSERT_NE(Window->Model().Panel(), nullptr);
    EXPECT_EQ(Window->Model().Panel()->PropPanelContact()->Comment(), QStringLiteral("Gate 5 code&#13;&#10;North&#13;&#10;"));
}

// ---- Configuration rules ----

// A TorC zone set to Monitor_nonLatching has its NAC outputs No and read only; set back to an
// alarm type they are offered again at once, while the zone stays on show.
TEST_F(TypedValues, TheNACRowsFollowAZoneTypeSetBack)
{
    StartWithPlant();
    Tree().setCurrentItem(Tree().ProjectNode());
    ASSERT_EQ(Window->mnuAddPanelClick(5), QStringLiteral("PANEL3")); // TorC
    Open(Node("PANEL3", 520)); // IDC 1
    const char* const outputs[] = {"NAC_Zone_1", "NAC_Zone_2", "NAC_Zone_3", "NAC_Zone_4"};
    ASSERT_NO_FATAL_FAILURE(Choose("Zone_Type", Tr("Monitor nonLatching")));
    Settle();
    for (const char* name : outputs)
        EXPECT_TRUE(Inspector().Rows().IsDisabled(Row(name))) << name;

    ASSERT_NO_FATAL_FAILURE(Choose("Zone_Type", Tr("Alarm verified")));
    Settle();
    for (const char* name : outputs) {
        EXPECT_FALSE(Inspector().Rows().IsDisabled(Row(name))) << name;
        EXPECT_EQ(Inspector().Rows().ValueText(Row(name)), Tr("No")) << name;
    }
    SnapshotWidget(Inspector(), QStringLiteral("TorCZoneBackFromMonitor"));
}

// The TorC dialer's CallBack Number while CallBack is off is a read-only row as the others are: it
// shows so with nothing in it too (on the colour of the panel's read-only rows, not on an empty
// row's white), opens no editor, and what is typed there is stored nowhere and told as on any
// read-only row. CallBack on, it is an empty row like the phone number above it and takes a number.
TEST_F(TypedValues, TheTorCCallBackNumberIsReadOnlyWhileCallBackIsOff)
{
    StartWithPlant();
    Tree().setCurrentItem(Tree().ProjectNode());
    ASSERT_EQ(Window->mnuAddPanelClick(5), QStringLiteral("PANEL3")); // TorC
    const auto valueColour = [this](const char* propName) {
        QTableView* grid = Inspector().Grid();
        const QRect cell = grid->visualRect(grid->model()->index(Row(propName), 1));
        return grid->viewport()->grab().toImage().pixelColor(cell.right() - 3, cell.center().y());
    };
    Open(Node("PANEL3", 5)); // the panel
    const QColor readOnly = valueColour("Version");
    Open(Node("PANEL3", 5411)); // the dialer's basic configuration
    auto* dialer = dynamic_cast<TPropDialer*>(Inspector().Rows().Prop());
    ASSERT_NE(dialer, nullptr);
    ASSERT_EQ(dialer->CallBack_Enable(), TNoYes::No);
    ASSERT_TRUE(Inspector().Rows().IsDisabled(Row("CallBack_Number")));
    const QColor typeable = valueColour("Phone_Number");
    ASSERT_NE(readOnly, typeable);
    EXPECT_EQ(valueColour("CallBack_Number"), readOnly);
    SnapshotWidget(Inspector(), QStringLiteral("TorCCallBackOff"));

    Dialogs.Shown.clear();
    EXPECT_EQ(ClickValue("CallBack_Number"), nullptr);
    Type(QStringLiteral("5551234"));
    Settle();
    EXPECT_EQ(dialer->CallBack_Number(), QString());
    EXPECT_EQ(Inspector().Rows().ValueText(Row("CallBack_Number")), QString());
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();

    ASSERT_NO_FATAL_FAILURE(Choose("CallBack_Enable", Tr("Yes")));
    Settle();
    EXPECT_FALSE(Inspector().Rows().IsDisabled(Row("CallBack_Number")));
    EXPECT_EQ(valueColour("CallBack_Number"), typeable);
    ASSERT_NE(ClickValue("CallBack_Number"), nullptr);
    Type(QStringLiteral("5551234"));
    ClickCaption("Phone_Number");
    EXPECT_EQ(dialer->CallBack_Number(), QStringLiteral("5551234"));
}

// ---- Frames ----

// One click in an octet of an IP address selects it: "127" typed over it replaces it.
TEST_F(TypedValues, AClickInAnOctetSelectsItSoTypingReplacesIt)
{
    StartWithPlant();
    Open(Node("PANEL1", 953)); // TCP/IP
    auto* frame = qobject_cast<TPropFrameIP*>(ClickValue("IP1"));
    ASSERT_NE(frame, nullptr);
    TPropLineEdit* octet = frame->Box(2);
    QTest::mouseClick(octet, Qt::LeftButton, Qt::NoModifier, octet->rect().center());
    ASSERT_TRUE(octet->hasFocus());
    QTest::keyClicks(octet, QStringLiteral("127"));
    EXPECT_EQ(octet->text(), QStringLiteral("127"));
    SnapshotWidget(Inspector(), QStringLiteral("IPOctetTypedOver"));
    ClickCaption("TCP_IP_Port");
    EXPECT_EQ(Inspector().Rows().ValueText(Row("IP1")).section(QLatin1Char('.'), 1, 1), QStringLiteral("127"));
}

// ---- Menu keys ----

struct MenuKeyCase {
    const char* name;
    const char* panel;
    int node;
    const char* menu; // the object name of the menu Alt+C opens
    bool statusWindowClosed; // the communication status window was shown and closed before
};
void PrintTo(const MenuKeyCase& c, std::ostream* os) { *os << c.name; }

class MenuKeys : public TypedValues, public ::testing::WithParamInterface<MenuKeyCase> {};

// With an editor of the inspector holding the keyboard, the first Alt+C opens the panel family's
// "&Communication" menu, every time.
TEST_P(MenuKeys, TheFirstAltLetterOpensTheMenu)
{
    const MenuKeyCase& c = GetParam();
    StartWithPlant();
    Open(Node(QString::fromUtf8(c.panel), c.node));
    if (c.statusWindowClosed) {
        // As a transfer shows it: the tool windows make way, and come back when it is closed.
        TCommStatusModel& model = Window->Model().StatusWindow();
        Window->Model().HideToolWindows();
        model.Show();
        QCoreApplication::processEvents();
        QPushButton* close = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("CommStatusForm") && window->isVisible())
                for (QPushButton* button : window->findChildren<QPushButton*>())
                    if (button->text() == model.ButtonCaption())
                        close = button;
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        zel::test::MakeActiveWindow(Window);
        QCoreApplication::processEvents();
        ASSERT_FALSE(model.Visible());
    }
    ASSERT_TRUE(Inspector().isVisible());
    ASSERT_NE(ClickValue("Panel_Name"), nullptr);
    for (int press = 1; press <= 2; ++press) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(qobject_cast<TPropLineEdit*>(focused), nullptr) << "press " << press;
        QTest::keyClick(focused, Qt::Key_C, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << "press " << press;
        EXPECT_EQ(popup->objectName(), QString::fromUtf8(c.menu));
        if (press == 1)
            SnapshotWidget(*Window, QStringLiteral("AltCOpens") + QString::fromUtf8(c.name));
        // Esc closes the menu, a second Esc leaves the menu bar: the editor has the keyboard again.
        QTest::keyClick(popup, Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
}

INSTANTIATE_TEST_SUITE_P(Families, MenuKeys,
                         ::testing::Values(MenuKeyCase{"Conventional", "PANEL2", 4, "mnuCommunication", false},
                                           MenuKeyCase{"Addressable", "PANEL1", 9, "mnuADXCommunication", false},
                                           MenuKeyCase{"AddressableAfterTheStatusWindow", "PANEL1", 9,
                                                       "mnuADXCommunication", true}),
                         [](const auto& info) { return CaseName(info.param.name); });

// ---- Report preview ----

// The validation report opens at the page width with "Fit width" checked; a click on "Fit page"
// fits the whole page and moves the check.
TEST_F(TypedValues, ThePreviewChecksTheZoomItShows)
{
    StartWithPlant();
    Open(Node("PANEL1", 9));
    QAction* validate = Window->MenuAction(QStringLiteral("Validate Project"));
    ASSERT_NE(validate, nullptr);
    const bool seen = CatchWindow<TReportPreview>([&] { validate->trigger(); }, [&](TReportPreview& preview) {
        auto* width = preview.findChild<QAction*>(QStringLiteral("fitWidthAction"));
        auto* page = preview.findChild<QAction*>(QStringLiteral("fitPageAction"));
        auto* pages = preview.findChild<QPrintPreviewWidget*>();
        auto* toolbar = preview.findChild<QToolBar*>();
        ASSERT_TRUE(width && page && pages && toolbar);
        EXPECT_EQ(pages->zoomMode(), QPrintPreviewWidget::FitToWidth);
        EXPECT_TRUE(width->isChecked());
        EXPECT_FALSE(page->isChecked());
        SnapshotWidget(preview, QStringLiteral("ValidationPreviewFitWidth"));

        QWidget* button = toolbar->widgetForAction(page);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(pages->zoomMode(), QPrintPreviewWidget::FitInView);
        EXPECT_TRUE(page->isChecked());
        EXPECT_FALSE(width->isChecked());
    });
    EXPECT_TRUE(seen) << "the validation report is shown";
}

} // namespace
} // namespace zel::test
