// The inspector window: editors placed over the selected row, a failed value reported and
// restored through ValidateValues, the frames bound to the first object only, marked controls.

#include "tests/editors/EditTestProp.h"
#include "TestDialogs.h"
#include "core/PropADXNACZone.h"
#include "panels/ADXPanel.h"
#include "panels/ADXPanelFixture.h"
#include "tests/app/WidgetSnapshot.h"
#include "editors/inspector/FormObjectInspector.h"
#include "editors/frames/PropFrames.h"
#include "editors/inspector/PropLineEdit.h"

#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QStatusBar>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

int RowOf(TFormObjectInspector& inspector, const QString& name)
{
    for (int row = 0; row < inspector.Rows().RowCount(); ++row)
        if (inspector.Rows().PropName(row) == name)
            return row;
    return -1;
}

struct InspectorWindow {
    InspectorWindow() : inspector(&dialogs, dir.path(), dir.path() + "/EN_US_ADX_CU.CHM")
    {
        inspector.resize(320, 480);
        inspector.show();
    }
    QTemporaryDir dir;
    TTestDialogs dialogs;
    TFormObjectInspector inspector;
};

} // namespace

TEST(ObjectInspector, ValidateValuesReportsRestoresAndStillProceeds)
{
    TEditTestSelection sel;   // outlives the window, which lets go of it when it closes
    InspectorWindow w;
    QStringList errors;
    w.inspector.SetOnShowError([&](QWidget*, const QString& text) { errors << text; });
    w.inspector.SetProp(&sel[0]);
    ASSERT_TRUE(w.inspector.AddProp(&sel[1]));
    w.inspector.SelectRow(RowOf(w.inspector, "Level"));
    auto* editor = qobject_cast<TPropLineEdit*>(w.inspector.ActiveEditor());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    editor->Core().UserTextChanged(QStringLiteral("5"));
    editor->Core().WriteValue();
    EXPECT_EQ(sel[1].Level(), 5) << "every selected object takes the edit";

    EXPECT_TRUE(w.inspector.ValidateValues());
    EXPECT_EQ(errors, QStringList{"Level must be 10 or more"});
    EXPECT_EQ(sel[0].Level(), 50);
    EXPECT_EQ(sel[1].Level(), 50);
}

TEST(ObjectInspector, FramesEditTheFirstObjectOnlyAndDisabledRowsGetNoEditor)
{
    TEditTestSelection sel;   // outlives the window, which lets go of it when it closes
    InspectorWindow w;
    for (int i = 0; i < 2; ++i) {
        sel[i].AddBaseType(QStringLiteral("Coder1"), TBaseType::btCoder);
        sel[i].Disable(QStringLiteral("Phone"));
    }
    w.inspector.SetProp(&sel[0]);
    w.inspector.AddProp(&sel[1]);
    w.inspector.SelectRow(RowOf(w.inspector, "Coder1"));
    auto* coder = qobject_cast<TPropFrameCoder*>(w.inspector.ActiveEditor());
    ASSERT_NE(coder, nullptr);
    coder->Core().Box(1).SetText(QStringLiteral("7"));
    coder->Core().Box(1).WriteValue();
    EXPECT_EQ(sel[0].Coder1(), 7);
    EXPECT_EQ(sel[1].Coder1(), 0);

    w.inspector.SelectRow(RowOf(w.inspector, "Phone"));
    EXPECT_EQ(w.inspector.ActiveEditor(), nullptr);
    EXPECT_FALSE(coder->isVisible());
}

TEST(ObjectInspector, ObjectWithoutPropertiesEmptiesTheGridAndMarksGoBack)
{
    TEditTestSelection sel;   // outlives the window, which lets go of it when it closes
    InspectorWindow w;
    QWidget faceplate;
    const QColor before = faceplate.palette().color(QPalette::Window);
    w.inspector.SetProp(&sel[0]);
    w.inspector.SetControl(&faceplate);
    EXPECT_EQ(faceplate.palette().color(QPalette::Window), QColor(Qt::red));
    sel[1].HideAll();
    w.inspector.SetProp(&sel[1]);
    EXPECT_EQ(w.inspector.Rows().RowCount(), 0);
    EXPECT_EQ(w.inspector.Grid()->model()->rowCount(), 0);
    EXPECT_EQ(w.inspector.Selector()->count(), 0);
    EXPECT_EQ(faceplate.palette().color(QPalette::Window), before);
    EXPECT_EQ(w.inspector.ActiveEditor(), nullptr);
}

namespace {

// The colour in the middle of the widget as it paints itself.
QColor MiddleColour(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

struct MarkCase {
    const char* name;
    const char* sheet; // the control's own style sheet
};

class MarkedControl : public ::testing::TestWithParam<MarkCase> {};

} // namespace

// However the control is styled it turns red while marked, and gets its own look back.
TEST_P(MarkedControl, TurnsRedAndGetsItsLookBack)
{
    TEditTestSelection sel;
    InspectorWindow w;
    QFrame control;
    control.setObjectName(QStringLiteral("pnlZone"));
    control.setAutoFillBackground(true);
    control.setStyleSheet(QString::fromLatin1(GetParam().sheet));
    control.resize(40, 20);
    const QColor before = MiddleColour(control);
    ASSERT_NE(before, QColor(Qt::red));
    w.inspector.SetProp(&sel[0]);
    w.inspector.SetControl(&control);
    w.inspector.SetControl(&control); // marked once, however often it is asked
    EXPECT_EQ(MiddleColour(control), QColor(Qt::red));
    w.inspector.SetProp(&sel[1]);
    EXPECT_EQ(control.styleSheet(), QString::fromLatin1(GetParam().sheet));
    EXPECT_EQ(MiddleColour(control), before);
}

INSTANTIATE_TEST_SUITE_P(Sheets, MarkedControl,
                         ::testing::Values(MarkCase{"NoSheet", ""}, MarkCase{"PlainSheet", "background:#dfe6ee;"},
                                           MarkCase{"SheetOfTheFrameAlone", "QFrame#pnlZone{background:#efebe0;}"},
                                           MarkCase{"SheetWithoutBackground", "color:white"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture that changes its look while marked (an account set unused) keeps the new look.
TEST(ObjectInspector, AControlRestyledWhileMarkedKeepsItsNewLook)
{
    TEditTestSelection sel;
    InspectorWindow w;
    QFrame control;
    control.setStyleSheet(QStringLiteral("background:#dfe6ee;"));
    w.inspector.SetProp(&sel[0]);
    w.inspector.SetControl(&control);
    control.setStyleSheet(QStringLiteral("background:#b0b0b0;"));
    w.inspector.SetProp(nullptr);
    EXPECT_EQ(control.styleSheet(), QStringLiteral("background:#b0b0b0;"));
}

TEST(ObjectInspector, MultiSelectionSnapshot)
{
    TEditTestSelection sel;   // outlives the window, which lets go of it when it closes
    InspectorWindow w;
    w.inspector.SetProp(&sel[0]);
    w.inspector.AddProp(&sel[1]);
    w.inspector.AddProp(&sel[2]);
    w.inspector.SelectRow(RowOf(w.inspector, "Connection"));
    EXPECT_EQ(w.inspector.Selector()->count(), 3);
    EXPECT_FALSE(SnapshotWidget(w.inspector, "InspectorMultiSelection").isEmpty());
}

TEST(ObjectInspector, ColumnSplitterMovesTheColumnsAndTheEditorWithinTheirMinimumWidths)
{
    TEditTestSelection sel;   // outlives the window, which lets go of it when it closes
    InspectorWindow w;
    w.inspector.SetProp(&sel[0]);
    w.inspector.SelectRow(RowOf(w.inspector, "Label"));
    const int width = w.inspector.Grid()->viewport()->width();
    struct Move {
        const char* what;
        int x;
        int split;
    };
    for (const Move& m : {Move{"inside", 120, 120}, Move{"caption at least 50", 10, 52},
                          Move{"value at least 100", width, width - 105}}) {
        w.inspector.SetColumnSplit(m.x);
        EXPECT_EQ(w.inspector.ColumnSplit(), m.split) << m.what;
        EXPECT_EQ(w.inspector.Grid()->columnWidth(0), m.split - 2) << m.what;
        ASSERT_NE(w.inspector.ActiveEditor(), nullptr) << m.what;
        EXPECT_GE(w.inspector.ActiveEditor()->x(), m.split - 2) << "the editor follows the value column: " << m.what;
    }
    w.inspector.SetColumnSplit(120);
    w.inspector.resize(500, 480);
    EXPECT_EQ(w.inspector.ColumnSplit(), 120) << "resizing keeps the splitter where it was put";
    EXPECT_FALSE(SnapshotWidget(w.inspector, "InspectorColumnSplitter").isEmpty());
}

TEST(ObjectInspector, MinimizeGivesTheGridTheHelpPageAndMaximizeHalfTheWindow)
{
    TEditTestSelection sel;   // outlives the window, which lets go of it when it closes
    InspectorWindow w;
    w.inspector.SetProp(&sel[0]);
    const int helpBefore = w.inspector.HelpPanel()->height();
    const int gridBefore = w.inspector.GridAreaHeight();
    w.inspector.MinimizeHelp();
    EXPECT_GT(w.inspector.GridAreaHeight(), gridBefore);
    EXPECT_LE(w.inspector.HelpWindow()->height(), 2) << "the help page gives its height to the grid";
    EXPECT_EQ(w.inspector.GridAreaHeight() + w.inspector.HelpPanel()->height(), gridBefore + helpBefore);

    w.inspector.MaximizeHelp();
    EXPECT_EQ(w.inspector.GridAreaHeight(), w.inspector.height() / 2);
    EXPECT_TRUE(w.inspector.HelpWindow()->isVisible());
}

TEST(ObjectInspector, HelpLinksShowTheTopicUnderTheHelpAndAClickCopiesIt)
{
    InspectorWindow w;
    EXPECT_FALSE(w.inspector.HelpStatusBar()->isVisible()) << "hidden without help links";
    w.inspector.SetHelpLinks(true);
    const QString topic = QStringLiteral("its:/opt/zelcor/EN_US_ADX_CU_EMBED.chm::/Embedded_Topics/ADX/Zone.HTM");
    w.inspector.ShowHelp(topic);
    EXPECT_TRUE(w.inspector.HelpStatusBar()->isVisible());
    EXPECT_EQ(w.inspector.HelpStatusBar()->currentMessage(), topic);
    EXPECT_EQ(w.inspector.HelpWindow()->LastHelpTopic(), topic);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w.inspector.HelpStatusBar(), &release);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), topic);
}

// A zone digit row (btZone) takes "Z" as a digit in the inspector as in the comparison window;
// a plain hexadecimal row refuses it.
TEST(ObjectInspector, ZoneRowsTakeZAsADigitAndHexadecimalRowsDoNot)
{
    TEditTestSelection sel;   // outlives the window, which lets go of it when it closes
    InspectorWindow w;
    sel[0].AddBaseType(QStringLiteral("Hex_Code"), TBaseType::btZone);
    sel[1].AddBaseType(QStringLiteral("Hex_Code"), TBaseType::btZone);
    sel[2].AddBaseType(QStringLiteral("Hex_Code"), TBaseType::btHex);
    w.inspector.SetProp(&sel[0]);
    ASSERT_TRUE(w.inspector.AddProp(&sel[1]));
    w.inspector.SelectRow(RowOf(w.inspector, "Hex_Code"));
    auto* zone = qobject_cast<TPropLineEdit*>(w.inspector.ActiveEditor());
    ASSERT_NE(zone, nullptr);
    QChar z(u'z');
    EXPECT_EQ(zone->Core().KeyPress(z), TKeyAction::Accept);
    EXPECT_EQ(z, QChar(u'Z'));

    w.inspector.SetProp(&sel[2]);
    w.inspector.SelectRow(RowOf(w.inspector, "Hex_Code"));
    auto* hex = qobject_cast<TPropLineEdit*>(w.inspector.ActiveEditor());
    ASSERT_NE(hex, nullptr);
    QChar plain(u'Z');
    EXPECT_EQ(hex->Core().KeyPress(plain), TKeyAction::Refuse);
}

// NAC 1 shown, then NAC 3 added before it was ever shown: the selection offers no circuit
// class, which only NAC zones 1 and 2 have.
class InspectorNACZones : public ADXPanelFiles {};

TEST_F(InspectorNACZones, NACOneAndThreeTogetherOfferNoClass)
{
    std::unique_ptr<TADXPanel> panel =
        OpenInitialized(TPanelType::QorB, NewPanelFile(QStringLiteral("Nac"), TPanelType::QorB));
    InspectorWindow w;
    w.inspector.resize(460, 480);   // wide enough for the longest output type
    w.inspector.SetProp(panel->GetPropADXNACZone(1));
    EXPECT_GE(RowOf(w.inspector, "NAC_Class"), 0);
    ASSERT_TRUE(w.inspector.AddProp(panel->GetPropADXNACZone(3)));
    EXPECT_EQ(RowOf(w.inspector, "NAC_Class"), -1);
    ASSERT_GE(RowOf(w.inspector, "NAC_Type"), 0);
    w.inspector.SelectRow(RowOf(w.inspector, "NAC_Type"));
    EXPECT_EQ(w.inspector.Selector()->count(), 2);
    EXPECT_FALSE(SnapshotWidget(w.inspector, "InspectorNACOneAndThree").isEmpty());
}
