// The "Configuration" window over its rules: pages and address columns per model, the status
// bar, drops, in-place editors, read-only users, inspector errors; rendered to PNG files.

#include "CaseName.h"
#include "LoopDeviceFixture.h"
#include "app/WidgetSnapshot.h"
#include "editors/PasteRoutes.h"
#include "tests/ActiveWindow.h"
#include "editors/loopdevices/FormConfig.h"
#include "editors/notifications/FormEventNotification.h"
#include "editors/widgets/KVRColorStringGrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace zel::test {
namespace {

// Keeps the window next to the panel of the base fixture. Tests call OpenPanel before Open,
// because Open dereferences Panel to build the form.
class ConfigWindow : public LoopDevicePanel {
protected:
    void TearDown() override
    {
        // The form was built on *Panel and Dialogs, so it is destroyed before the base class runs
        // its own TearDown.
        Form.reset();
        LoopDevicePanel::TearDown();
    }
    TFormConfig& Open()
    {
        Form = std::make_unique<TFormConfig>(*Panel, Dialogs);
        Form->resize(1200, 760);
        Form->show();
        // Delivers the events that show() and resize() left queued, so a test does not start on a
        // window that still has them pending.
        QApplication::processEvents();
        return *Form;
    }
    // Model list of the grid: the row of the model value.
    static int RowOfModel(QListWidget* list, int model)
    {
        // The search goes by the number stored under Qt::UserRole, not by the caption. A model
        // that is not in the list gives -1, which setCurrentRow would take as no current row.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toInt() == model)
                return i;
        return -1;
    }
    std::unique_ptr<TFormConfig> Form;
};

struct WindowCase {
    const char* name;
    TPanelType type;
    TNumLoop loops;
    // QorB names grid 1 here, the same grid that holds its detectors, so its first address cell
    // reads 001.
    int moduleGrid;         // the grid that shows modules of loop 1
    QString moduleFirst;    // its first address cell
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class ConfigWindowModels : public ConfigWindow, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ConfigWindowModels, ShowsTheLoopsDevicesAndRenders)
{
    const WindowCase& c = GetParam();
    OpenPanel(c.type, c.loops);
    // A separate rules object fills the panel before the window exists, so the window has to show
    // devices it did not add itself.
    TLoopDeviceConfig rules(*Panel, Dialogs);
    rules.SetQuantity(3);
    ASSERT_NE(rules.AddModelAt(SingleAddressModel(), 10), nullptr);
    rules.SetActiveGrid(c.moduleGrid);
    rules.SetQuantity(1);
    // This is row 20 of the module grid: address 220 on QorC, 145 on KvrB and 20 on QorB. On QorB
    // it shares the grid with the devices at 10 to 12 and stays clear of them.
    ASSERT_NE(rules.AddModelAt(PairModel(), rules.FirstGridAddress() + 19), nullptr);

    TFormConfig& form = Open();
    // Cell takes the column first and then the row. Row 0 holds no address, so on grid 1 the row
    // number equals the address.
    EXPECT_EQ(form.Grid(1)->Cell(0, 1), QStringLiteral("001"));
    EXPECT_EQ(form.Grid(1)->Cell(3, 10), QStringLiteral("Loop 1 Device 010"));
    EXPECT_EQ(form.Grid(1)->Cell(3, 12), QStringLiteral("Loop 1 Device 012"));
    // A message line holds 20 characters: both message columns show them whole.
    const QFontMetrics metrics = form.Grid(1)->fontMetrics();
    for (int col : {3, 4}) {
        EXPECT_GT(form.Grid(1)->columnWidth(col), metrics.horizontalAdvance(QStringLiteral("Loop 1 Device 010")));
        EXPECT_GT(form.Grid(1)->columnWidth(col), metrics.horizontalAdvance(QString(20, QLatin1Char('0'))));
    }
    EXPECT_EQ(form.Grid(c.moduleGrid)->Cell(0, 1), c.moduleFirst);
    // Three single devices and the two halves of one pair make 5. The status bar counts addresses
    // in use, not units added.
    EXPECT_EQ(form.StatusText(0), QStringLiteral("Total Devices : 5"));
    EXPECT_EQ(form.StatusText(1), QStringLiteral("(loop 1) Number of Devices : 5"));

    // A click on the message line opens the string editor over the cell.
    form.ClickCell(3, 10);
    ASSERT_NE(form.ActiveEditor(), nullptr);
    EXPECT_TRUE(form.Core().IsAddressSelected(10));
    EXPECT_EQ(form.Notifications()->Grid()->rowCount(), 9);
    SnapshotWidget(form, QStringLiteral("FormConfig_%1").arg(EnumToStr(c.type)));

    form.ShowGrid(c.moduleGrid);
    // Grids are numbered from 1 and tab pages from 0.
    EXPECT_EQ(form.Pages()->currentIndex(), c.moduleGrid - 1);
    // The address is padded to three digits, so QorB expects "020" where QorC expects "220".
    EXPECT_EQ(form.Grid(c.moduleGrid)->Cell(3, 20),
              QStringLiteral("Loop 1 Device %1").arg(rules.FirstGridAddress() + 19, 3, 10, QLatin1Char('0')));
    form.ClickCell(2, 20);
    EXPECT_TRUE(form.Core().IsAddressSelected(rules.FirstGridAddress() + 19));
    SnapshotWidget(form, QStringLiteral("FormConfig_%1_Modules").arg(EnumToStr(c.type)));
}

INSTANTIATE_TEST_SUITE_P(Models, ConfigWindowModels,
                         ::testing::Values(WindowCase{"QorC", TPanelType::QorC, TNumLoop::nl2, 2, "201"},
                                           WindowCase{"KvrB", TPanelType::KvrB, TNumLoop::nl2, 2, "126"},
                                           WindowCase{"QorB", TPanelType::QorB, TNumLoop::nl2, 1, "001"}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return CaseName(info.param.name); });

TEST_F(ConfigWindow, DropOfAModelAddsUntilTheGridScrolls)
{
    OpenPanel(TPanelType::KvrB);
    TFormConfig& form = Open();
    QListWidget* models = form.ModelList(1);
    const int row = RowOfModel(models, SingleAddressModel());
    ASSERT_GE(row, 0);
    // DropOnRow gets only the list and the target row, so the model to add has to be the current
    // row of the list beforehand.
    models->setCurrentRow(row);
    EXPECT_TRUE(form.DropOnRow(models, 4));
    EXPECT_NE(At(4), nullptr);
    EXPECT_FALSE(form.Grid(1)->Cell(1, 4).isEmpty());

    // Set by hand in place of a real scroll. While it is set the drop on row 6 is refused and
    // nothing is added; after a click on a cell the same drop is taken.
    form.Core().ScrolledSinceSelect = true;
    EXPECT_FALSE(form.DropOnRow(models, 6));
    EXPECT_EQ(At(6), nullptr);
    form.ClickCell(1, 6);
    EXPECT_TRUE(form.DropOnRow(models, 6));
    EXPECT_NE(At(6), nullptr);

    // A device dragged by its address within the grid moves there.
    form.ClickCell(0, 4);
    // The grid itself is the source here, so the device to move is the one whose address cell was
    // clicked just before.
    EXPECT_TRUE(form.DropOnRow(form.Grid(1), 9));
    EXPECT_EQ(At(4), nullptr);
    ASSERT_NE(At(9), nullptr);
    EXPECT_FALSE(form.Grid(1)->Cell(1, 9).isEmpty());
    EXPECT_TRUE(form.Grid(1)->Cell(1, 4).isEmpty());
}

TEST_F(ConfigWindow, OperatorGetsNoEditorAndNoDrop)
{
    OpenPanel(TPanelType::QorC);
    // Added before the authority is lowered, so that the operator's window opens on a device that
    // can be selected.
    TLoopDeviceConfig(*Panel, Dialogs).AddDevices(1, 5, SingleAddressModel());
    Dialogs.Authority = TAuthority::auOperator;
    TFormConfig& form = Open();
    form.ClickCell(3, 5);
    EXPECT_TRUE(form.Core().IsAddressSelected(5));
    EXPECT_EQ(form.ActiveEditor(), nullptr);
    EXPECT_FALSE(form.AddButton()->isEnabled());
    EXPECT_FALSE(form.ModelList(1)->isEnabled());
    QListWidget* models = form.ModelList(1);
    models->setCurrentRow(0);
    // Calls the drop directly, although the list is disabled: the refusal has to come from the
    // drop itself and not only from the greyed widget. The count of 1 below is the device placed
    // at the start.
    EXPECT_FALSE(form.DropOnRow(models, 7));
    EXPECT_EQ(Panel->GetNumDevices(1), 1);
    SnapshotWidget(form, QStringLiteral("FormConfig_Operator"));
}

TEST_F(ConfigWindow, InspectorErrorArrivesPosted)
{
    OpenPanel(TPanelType::KvrB);
    TFormConfig& form = Open();
    form.InspectorError(QStringLiteral("Value out of range"));
    EXPECT_TRUE(Dialogs.Shown.isEmpty());   // not inside the inspector's own handling
    // Lets the event loop run the posted call. Only after this may the message appear in Shown.
    QApplication::processEvents();
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Value out of range")});
}

// A quantity pasted by every way a technician pastes: a number of the grid's range is taken whole
// and Add Device adds that many; one out of the range or no number is refused and told, the
// quantity stays as it was and Add Device adds that many.
struct PastedQuantityCase {
    const char* name;
    const char* pasted;
    // Must not be null: the test reads its first character to choose between the refused and the
    // taken branch.
    const char* told; // empty: taken
    int added;        // devices Add Device adds afterwards
};
void PrintTo(const PastedQuantityCase& c, std::ostream* os) { *os << c.name; }

class PastedQuantity : public ConfigWindow,
                       public ::testing::WithParamInterface<std::tuple<TPasteRoute, PastedQuantityCase>> {};

TEST_P(PastedQuantity, IsTakenWholeOrToldAndAddsThatMany)
{
    const auto& [route, c] = GetParam();
    if (!RouteAvailable(route))
        GTEST_SKIP() << "no selection to paste on this window system";
    OpenPanel(TPanelType::KvrB); // 125 rows on a grid
    TFormConfig& form = Open();
    // Qt gives keyboard focus only within the active window, so this comes before setFocus.
    MakeActiveWindow(&form);
    auto* field = form.findChild<QWidget*>(QStringLiteral("edGrid1Quantity"));
    // The field is looked up by object name as a plain QWidget and used through its "text"
    // property and "selectAll", so the test does not depend on its class.
    ASSERT_NE(field, nullptr);
    field->setFocus();
    // The field starts at 1. Without the selection the pasted text would go in beside that 1
    // instead of replacing it.
    QMetaObject::invokeMethod(field, "selectAll");
    PasteBy(route, field, QString::fromUtf8(c.pasted));
    if (*c.told) {
        EXPECT_EQ(field->property("text").toString(), QStringLiteral("1"));
        EXPECT_EQ(Dialogs.Shown, QStringList{QString::fromUtf8(c.told)});
    } else {
        EXPECT_EQ(field->property("text").toString(), QString::fromUtf8(c.pasted).trimmed());
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
    }
    // One route is enough for the picture. The three refused cases all use this one name.
    if (route == TPasteRoute::CtrlV && *c.told)
        SnapshotWidget(form, QStringLiteral("FormConfig_QuantityRefused"));

    QListWidget* models = form.ModelList(1);
    models->setCurrentRow(RowOfModel(models, SingleAddressModel()));
    // The click supplies the address for Add Device. With a quantity of 3 the devices start at row
    // 10; after a refused paste only one is added.
    form.ClickCell(1, 10);
    form.AddButton()->click();
    EXPECT_EQ(Panel->GetNumDevices(1), c.added);
}

// 126 is one above the 125 rows of the grid. For "2x" the digit is not kept either: the message
// names only the x, but the quantity stays 1 and one device is added, not two.
const PastedQuantityCase kQuantityCases[] = {
    {"Taken", " 3\r\n", "", 3},
    {"AboveTheGrid", "126", "Value must be between 1 and 125", 1},
    {"Negative", "-5", "Value must be between 1 and 125", 1},
    {"NoNumber", "2x", "The value pasted was not taken; only digits can be typed here, not: \"x\"", 1},
};

INSTANTIATE_TEST_SUITE_P(Routes, PastedQuantity,
                         ::testing::Combine(::testing::ValuesIn(kPasteRoutes), ::testing::ValuesIn(kQuantityCases)),
                         [](const auto& info) {
                             // Both parts go into the name, because each case runs once for each
                             // paste route and test names within a suite must be unique.
                             return std::string(RouteName(std::get<0>(info.param))) + '_'
                                    + CaseName(std::get<1>(info.param).name);
                         });

TEST_F(ConfigWindow, OpenerShowsTheLaidOutWindowModally)
{
    OpenPanel(TPanelType::KvrB);
    int rows = 0;
    bool modal = false;
    // ShowDeviceConfiguration blocks in its own event loop until the window closes, so the check
    // is queued before the call and runs inside that loop.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TFormConfig*>(top); form && form->isVisible()) {
                rows = form->Grid(1)->rowCount();
                modal = form->isModal();
                // Ends the modal loop; without it the call below would not return. The values are
                // copied out first because the form may be gone afterwards.
                form->accept();
            }
    });
    ShowDeviceConfiguration(*Panel, Dialogs, nullptr);
    EXPECT_TRUE(modal);
    // The 125 addresses of a KvrB grid and the title row.
    EXPECT_EQ(rows, 126);
}

} // namespace
} // namespace zel::test
