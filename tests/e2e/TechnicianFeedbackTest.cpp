// What the program tells and shows the technician while he works on an addressable panel, clicked
// as he clicks it: help links that jump to a node and the help viewer over the window it was
// asked from, the reasons a panel's files cannot be opened, devices of the file left unlisted,
// the faceplate following a NAC change, the arrow keys of the inspector's editors and the spin
// edits of the correlation editor and of "Save As".

#include "CaseName.h"
#include "tests/app/mainwindow/TechnicianFixture.h"

#include "app/faceplates/FaceplateParts.h"
#include "app/faceplates/Faceplates.h"
#include "app/project/FormSaveAs.h"
#include "core/ADXPropDecl.h"
#include "core/PropADXCorrelation.h"
#include "core/PropADXNACZone.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/PropDevice.h"
#include "editors/inspector/FormObjectInspector.h"
#include "editors/inspector/FormWebHelp.h"
#include "editors/inspector/InspectorRows.h"
#include "editors/inspector/PropPickers.h"
#include "editors/relations/FormRelationEditors.h"
#include "editors/widgets/KVRSpinEdit.h"
#include "panels/ADXPanel.h"
#include "tests/app/MessageSnapshot.h"

#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBrowser>

namespace zel::test {
namespace {

// A key pressed and released in the widget.
void KeyClick(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
    QCoreApplication::processEvents();
}

class TechnicianFeedback : public TechnicianFixture {
protected:
    TADXPanel* OpenADXPanel() const { return dynamic_cast<TADXPanel*>(Window->Model().Panel()); }
    TFormObjectInspector& Inspector() const { return *Window->ObjectInspector(); }
    QString PanelFile(const char* extension) const
    {
        return TADXFiles::Instance().GetPanelFileName(QStringLiteral("PANEL1")).chopped(4) + QString::fromLatin1(extension);
    }

    // A left click on the value cell of an inspector row.
    void ClickValue(int row) const
    {
        QTableView* grid = Inspector().Grid();
        const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
        LeftClick(grid->viewport(), at);
        QCoreApplication::processEvents();
    }

    // The first row of the inspector whose editor is of that kind; -1 when none.
    int RowOfEditor(TInspectorEditor kind) const
    {
        TInspectorRows& rows = Inspector().Rows();
        for (int r = 0; r < rows.RowCount(); ++r)
            if (rows.EditorFor(r) == kind && !rows.IsDisabled(r))
                return r;
        return -1;
    }
};

// ---- Help ----

// A link of a help page to a numbered node selects that node of the panel on show.
TEST_F(TechnicianFeedback, AHelpLinkToANodeSelectsItWhileAPanelIsShown)
{
    StartWithPlant();
    QTextBrowser* page = Inspector().HelpWindow()->Browser();
    const auto clickLink = [page] {
        page->setHtml(QStringLiteral("<p><a href=\"its:/Embedded_Topics/Shortcut_topics/92.htm\">NACs</a></p>"));
        QCoreApplication::processEvents();
        QTextCursor cursor(page->document());
        cursor.setPosition(1);
        const QPoint at = page->cursorRect(cursor).center();
        LeftClick(page->viewport(), at);
        QCoreApplication::processEvents();
    };

    // Without a faceplate on show the link goes nowhere.
    Click(Tree().ProjectNode());
    Window->HideFaceplates();
    clickLink();
    EXPECT_EQ(Tree().currentItem(), Tree().ProjectNode());

    Click(Node("PANEL1", 9));
    clickLink();
    EXPECT_EQ(Tree().currentItem(), Node("PANEL1", 92));
}

// "&Help" of the correlation editor opens the help viewer as a tool window of the editor, so it
// shows over it and takes input while the editor is modal, wholly on the screen.
TEST_F(TechnicianFeedback, TheHelpViewerOpensOverTheCorrelationEditorOnTheScreen)
{
    StartWithPlant();
    Click(Node("PANEL1", 9));
    QPointer<QWidget> viewerOwner;
    bool tool = false;
    bool onScreen = false;
    const bool seen = CatchWindow<TFormCorrelation>([&] { Click(Node("PANEL1", 910)); }, [&](TFormCorrelation& editor) {
        QPushButton* help = nullptr;
        for (QPushButton* b : editor.findChildren<QPushButton*>())
            if (b->text() == Tr("&Help"))
                help = b;
        ASSERT_NE(help, nullptr);
        LeftClick(help);
        QTextBrowser* viewer = Inspector().HelpWindow()->Viewer();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(viewer->isVisible());
        viewerOwner = viewer->parentWidget();
        tool = viewer->isWindow() && (viewer->windowFlags() & Qt::Tool) == Qt::Tool;
        const QRect screen = (viewer->screen() ? viewer->screen() : QGuiApplication::primaryScreen())->availableGeometry();
        onScreen = screen.contains(viewer->frameGeometry());
    });
    ASSERT_TRUE(seen);
    EXPECT_TRUE(tool);
    EXPECT_TRUE(onScreen);
    EXPECT_TRUE(viewerOwner.isNull()) << "owned by the editor, it went with it";
    EXPECT_EQ(Inspector().HelpWindow()->Viewer(), nullptr);
}

// ---- Opening a panel ----

struct OpenFailureCase {
    const char* name;
    const char* extension;
    const char* content; // null: the file is removed
    const char* reason;
    const char* meaning; // what the technician does without
};
void PrintTo(const OpenFailureCase& c, std::ostream* os) { *os << c.name; }

class PanelFileFailures : public TechnicianFeedback, public ::testing::WithParamInterface<OpenFailureCase> {};

// A file beside the configuration that cannot be used: the panel opens, and one message names the
// file, why, and what is not shown; the file stays as it was.
TEST_P(PanelFileFailures, OpenThePanelAndNameTheFile)
{
    const OpenFailureCase& c = GetParam();
    StartWithPlant();
    // A second addressable panel: the technician comes to PANEL1 from it, so that every file of
    // PANEL1 is read afresh, as on another day.
    Tree().setCurrentItem(Tree().ProjectNode());
    ASSERT_EQ(Window->mnuAddPanelClick(11), QStringLiteral("PANEL3"));
    Click(Node("PANEL2", 4));
    const QString file = PanelFile(c.extension);
    if (c.content) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
    } else {
        ASSERT_TRUE(QFile::remove(file));
    }
    Click(Node("PANEL3", 9));
    Dialogs.Shown.clear();
    Click(Node("PANEL1", 9));
    EXPECT_NE(OpenADXPanel(), nullptr) << "the configuration stays usable";
    ASSERT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join('\n').toStdString();
    const QString message = Dialogs.Shown[0];
    EXPECT_TRUE(message.contains(QStringLiteral("PANEL1") + QString::fromLatin1(c.extension))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.meaning))) << message.toStdString();
    EXPECT_FALSE(message.contains(Tr("Cannot open panel: ")));
    SnapshotMessage(TDialogKind::Warning, message, QStringLiteral("PanelFileFailure") + QString::fromUtf8(c.name));

    // Leaving the panel saves it; the file that could not be used is not written over.
    Click(Node("PANEL2", 4));
    if (c.content) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(c.content));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PanelFileFailures,
    ::testing::Values(
        OpenFailureCase{"MissingDiagnostics", ".DIA", nullptr, "PANEL1.DIA File does not exist!",
                        "The diagnostics data last read from the panel is not shown"},
        OpenFailureCase{"UnreadableActual", ".ACT", "<ADXPanel", "Not a well-formed XML document",
                        "The configuration last read from the panel is not shown"},
        OpenFailureCase{"UnreadableDeviceList", ".AMP",
                        "<ADXPanel NumberOfLoop=\"1\"><Devices><Loops><Loop><Detectors>"
                        "<Detector Address=\"x\" Model=\"Sarna_PHOTO\"/></Detectors></Loop></Loops>"
                        "</Devices></ADXPanel>",
                        "is no number", "The devices found by the last loop mapping are not shown"},
        OpenFailureCase{"UnreadableDiagnostics", ".DIA", "\x01\x02garbage", "Not a well-formed XML document",
                        "The diagnostics data last read from the panel is not shown"},
        OpenFailureCase{"UnreadableExtension", ".EXT", "<ADXPanelExtension><Zones>", "Not a well-formed XML document",
                        "The zone and correlation group names of"},
        OpenFailureCase{"UnreadableLoopStatus", ".DLS", "<LoopStatus LastUpdate=", "Not a well-formed XML document",
                        "The loop status history is not shown or kept"},
        OpenFailureCase{"ActualOfAnotherModel", ".ACT", "<ADXPanel Model=\"KvrA\" NumberOfLoop=\"1\"/>",
                        "holds a panel of model KvrA, but the project's panel is a KvrC",
                        "The configuration last read from the panel is not shown"},
        OpenFailureCase{"MapOfAnotherModel", ".AMP", "<ADXPanel Model=\"QorC\" NumberOfLoop=\"1\"/>",
                        "holds a panel of model QorC, but the project's panel is a KvrC",
                        "The devices found by the last loop mapping are not shown"},
        OpenFailureCase{"DiagnosticsOfAnotherModel", ".DIA", "<ADXPanel Model=\"WydC\" NumberOfLoop=\"1\"/>",
                        "holds a panel of model WydC, but the project's panel is a KvrC",
                        "The diagnostics data last read from the panel is not shown"}),
    [](const auto& info) { return CaseName(info.param.name); });

// A second device stored at an address in use is named when the panel opens.
TEST_F(TechnicianFeedback, ADeviceStoredTwiceAtOneAddressIsNamedOnOpening)
{
    StartWithPlant();
    Click(Node("PANEL1", 9));
    TADXDeviceStorage* store = TADXDeviceStorage::Of(OpenADXPanel());
    ASSERT_NE(store, nullptr);
    ASSERT_NE(store->AddDevice(1, 5, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
    // PANEL1 is left (and saved), then its file gets the detector twice.
    Click(Node("PANEL2", 4));
    QFile f(PanelFile(".XML"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString text = QString::fromLatin1(f.readAll());
    f.close();
    const QRegularExpressionMatch detector =
        QRegularExpression(QStringLiteral("<Detector [^>]*Address=\"5\".*?</Detector>"),
                           QRegularExpression::DotMatchesEverythingOption)
            .match(text);
    ASSERT_TRUE(detector.hasMatch());
    text.insert(detector.capturedEnd(), detector.captured());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toLatin1());
    f.close();

    Dialogs.Shown.clear();
    Click(Node("PANEL1", 9));
    EXPECT_TRUE(Dialogs.Shown.contains(Tr("Loop %1, address %2: a second device at this address is not listed").arg(1).arg(5)))
        << Dialogs.Shown.join('\n').toStdString();
    EXPECT_EQ(TADXDeviceStorage::Of(OpenADXPanel())->GetNumDevices(1), 1);
}

// ---- Faceplate ----

// NAC 3 shows only while NAC 1 is of class B: choosing class A for NAC 1 in the inspector hides
// it at once and clears its correlation outputs.
TEST_F(TechnicianFeedback, TheFaceplateFollowsANACClassChangeAtOnce)
{
    StartWithPlant();
    Click(Node("PANEL1", 92));
    TADXPanel* panel = OpenADXPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_GE(panel->NumNACZones(), 3);
    panel->GetPropADXNACZone(3)->SetCorrelation_OUT(QStringLiteral("5"));
    QWidget* nac1 = Window->FaceplateParts().ADXNACPicture(1);
    QWidget* nac3 = Window->FaceplateParts().ADXNACPicture(3);
    ASSERT_TRUE(nac1 && nac3);
    ASSERT_FALSE(nac3->isHidden());

    LeftClick(nac1);
    ASSERT_EQ(Inspector().Rows().Prop(), panel->GetPropADXNACZone(1));
    int row = -1;
    for (int r = 0; r < Inspector().Rows().RowCount(); ++r)
        if (Inspector().Rows().PropName(r) == QLatin1String("NAC_Class"))
            row = r;
    ASSERT_GE(row, 0);
    ClickValue(row);
    auto* list = qobject_cast<TPropEnumEditor*>(Inspector().ActiveEditor());
    ASSERT_NE(list, nullptr);
    const int classA = list->findText(Tr("A"));
    ASSERT_GE(classA, 0);
    list->setCurrentIndex(classA);
    Q_EMIT list->activated(classA);
    QCoreApplication::processEvents();

    EXPECT_EQ(panel->GetPropADXNACZone(1)->NAC_Class(), TClassType::A);
    EXPECT_TRUE(nac3->isHidden());
    EXPECT_EQ(panel->GetPropADXNACZone(3)->Correlation_OUT(), QStringLiteral("0"));
}

// ---- Inspector keys ----

struct ArrowCase {
    const char* name;
    int node;
    TInspectorEditor editor;
};
void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

class InspectorArrowKeys : public TechnicianFeedback, public ::testing::WithParamInterface<ArrowCase> {};

// Down in an editor goes to the next row, Up back to the row before, as in every other editor.
TEST_P(InspectorArrowKeys, MoveToTheNextAndThePreviousRow)
{
    const ArrowCase& c = GetParam();
    StartWithPlant();
    Click(Node("PANEL1", c.node));
    const int row = RowOfEditor(c.editor);
    ASSERT_GE(row, 0);
    ASSERT_LT(row + 1, Inspector().Rows().RowCount());
    ClickValue(row);
    QWidget* editor = Inspector().ActiveEditor();
    ASSERT_NE(editor, nullptr);
    // The key goes where the focus is: the editor itself, or the first box of a frame.
    QWidget* target = editor;
    if (const QList<QLineEdit*> boxes = editor->findChildren<QLineEdit*>(); !boxes.isEmpty() && !qobject_cast<QLineEdit*>(editor))
        target = boxes.first();
    KeyClick(target, Qt::Key_Down);
    EXPECT_EQ(Inspector().Rows().Row(), row + 1);

    ClickValue(row);
    QWidget* again = Inspector().ActiveEditor();
    ASSERT_EQ(again, editor);
    KeyClick(target, Qt::Key_Down);
    KeyClick(Inspector().ActiveEditor() ? Inspector().ActiveEditor() : Inspector().Grid(), Qt::Key_Up);
    EXPECT_EQ(Inspector().Rows().Row(), row);
}

INSTANTIATE_TEST_SUITE_P(Editors, InspectorArrowKeys,
                         ::testing::Values(ArrowCase{"IPFrame", 953, TInspectorEditor::IP},
                                           ArrowCase{"Enumeration", 9, TInspectorEditor::Enumeration}),
                         [](const auto& info) { return CaseName(info.param.name); });

// ---- Text the panel file cannot hold ----

// A character beyond what the panel file holds (ISO-8859-1) is refused as it is typed, with a
// message naming it once the editor is left; the rest of the typing is kept and the file gets
// exactly that.
TEST_F(TechnicianFeedback, ACharacterThePanelFileCannotHoldIsRefusedAsTyped)
{
    StartWithPlant();
    Click(Node("PANEL2", 41)); // the banner
    TInspectorRows& rows = Inspector().Rows();
    int row = -1;
    for (int r = 0; r < rows.RowCount() && row < 0; ++r)
        if (rows.PropName(r) == QLatin1String("Line_1"))
            row = r;
    ASSERT_GE(row, 0);
    ClickValue(row);
    auto* editor = qobject_cast<QLineEdit*>(Inspector().ActiveEditor());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    Dialogs.Shown.clear();
    for (const QString& typed : {QStringLiteral("H"), QStringLiteral("I"), QStringLiteral("€"), QStringLiteral("X")}) {
        QKeyEvent press(QEvent::KeyPress, typed == QStringLiteral("€") ? Qt::Key_unknown : Qt::Key(typed[0].unicode()),
                        Qt::NoModifier, typed);
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, typed);
        QApplication::sendEvent(editor, &release);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(editor->text(), QStringLiteral("HIX"));
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << "nothing takes the keyboard from the editor";

    // Leaving the panel leaves the editor, which tells the refused character, and saves the panel.
    Click(Node("PANEL1", 9));
    ASSERT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join('\n').toStdString();
    EXPECT_TRUE(Dialogs.Shown[0].endsWith(QStringLiteral(": €"))) << Dialogs.Shown[0].toStdString();
    SnapshotMessage(TDialogKind::Error, Dialogs.Shown[0], QStringLiteral("RefusedCharacters"));
    QFile f(TADXFiles::Instance().GetPanelFileName(QStringLiteral("PANEL2")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("\"HIX\"")) << "the banner holds what was taken";
    EXPECT_FALSE(bytes.contains("HI?")) << "nothing was stored as a question mark";
}

// ---- Spin edits ----

// The correlation editor's activation count and delay are spin edits: Up in the delay raises the
// group's delay.
TEST_F(TechnicianFeedback, TheCorrelationEditorStepsItsDelayWithTheSpinEdit)
{
    StartWithPlant();
    Click(Node("PANEL1", 9));
    TADXPanel* panel = OpenADXPanel();
    ASSERT_NE(panel, nullptr);
    const int before = panel->GetCorrelation(0)->Delay();
    int spins = 0;
    const bool seen = CatchWindow<TFormCorrelation>([&] { Click(Node("PANEL1", 910)); }, [&](TFormCorrelation& editor) {
        const QList<TKVRSpinEdit*> spinEdits = editor.findChildren<TKVRSpinEdit*>();
        spins = int(spinEdits.size());
        ASSERT_EQ(spins, 2);
        TKVRSpinEdit* delay = spinEdits[1];
        KeyClick(delay, Qt::Key_Up);
        SnapshotWidget(editor, QStringLiteral("CorrelationEditorSpinEdits"));
    });
    ASSERT_TRUE(seen);
    EXPECT_EQ(spins, 2);
    EXPECT_EQ(panel->GetCorrelation(0)->Delay(), before + 1);
}

// "Save As" shows the version numbers with two digits; Up on the major number gives the next
// major version with minor and build at 00.
TEST_F(TechnicianFeedback, SaveAsShowsTwoDigitVersionsInSpinEdits)
{
    StartWithPlant();
    QStringList texts;
    const bool seen = CatchWindow<TFormSaveAs>(
        [&] {
            QAction* saveAs = Window->MenuAction(QStringLiteral("Save &As"));
            ASSERT_NE(saveAs, nullptr);
            saveAs->trigger();
        },
        [&](TFormSaveAs& dialog) {
            const QList<TKVRSpinEdit*> spins = dialog.findChildren<TKVRSpinEdit*>();
            ASSERT_EQ(spins.size(), 3);
            KeyClick(dialog.seMajorVersion, Qt::Key_Up);
            texts = {dialog.seMajorVersion->text(), dialog.seMinorVersion->text(), dialog.seBuildVersion->text()};
            SnapshotWidget(dialog, QStringLiteral("FormSaveAsSpinEdits"));
        });
    ASSERT_TRUE(seen);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("02"), QStringLiteral("00"), QStringLiteral("00")}));
}

} // namespace
} // namespace zel::test
