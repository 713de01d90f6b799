/*
 * Shows two devices' properties side by side in three columns and lets the user edit the expected
 * one. The texts and differences come from TLoopMapModel, so the grid is only a view that can be
 * redrawn at will. Selecting an expected cell lays an in-place editor over it; an edit queues a
 * light redraw through ScheduleUpdate, while a change of device, an accept or a selection rebuilds
 * the rows through Refresh. SetActual and SetExpected end the editing first, while the model still
 * holds the old devices.
 */
#include "app/map/FormActualExpected.h"

#include "app/AppLog.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/PropText.h"
#include "core/UserDialogs.h"
#include "devices/LoopMapModel.h"
#include "devices/PropDevice.h"
#include "editors/inspector/ComparisonEditorRules.h"
#include "editors/inspector/FormWebHelp.h"
#include "editors/inspector/InPlaceEditorSet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zel {

namespace {

constexpr int kExpectedColumn = 2;

QString ProgramHelpFile()
{
    // Without a file-name object the help file name is empty, while the program path below falls
    // back on a static default.
    return TADXFiles::Exists() ? TADXFiles::Instance().HelpFile() : QString();
}

QString ProgramPath()
{
    return TADXFiles::Exists() ? TADXFiles::Instance().AppPath() : TADXFiles::DefaultAppPath();
}

} // namespace

TFormActualExpected::TFormActualExpected(TLoopMapModel& map, IUserDialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , fModel(map)
    , fDialogs(dialogs)
{
    setWindowTitle(Tr("Actual vs Expected Data"));
    auto* layout = new QVBoxLayout(this);
    fGrid = new QTableWidget(0, 3, this);
    fGrid->setHorizontalHeaderLabels({Tr("Description"), Tr("Actual"), Tr("Expected")});
    fGrid->verticalHeader()->hide();
    // The table's own editing stays off because the expected values are edited by separate widgets
    // placed over the cells.
    fGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    fGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    fGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    fGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    fGrid->setColumnWidth(0, 170);
    // The help pane under the rows shows the selected property's topic.
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(fGrid);
    fHelp = new TFormWebHelp(ProgramPath(), ProgramHelpFile(), split);
    split->addWidget(fHelp);
    // Extra height is shared three to one: of 40 more pixels the rows get about 30 and the help
    // pane 10.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    auto* buttons = new QHBoxLayout;
    fAccept = new QPushButton(Tr("Accept Actual"), this);
    fSelect = new QPushButton(Tr("Select Expected"), this);
    fHelpButton = new QPushButton(Tr("&Help"), this);
    buttons->addWidget(fAccept);
    buttons->addWidget(fSelect);
    buttons->addStretch();
    buttons->addWidget(fHelpButton);
    layout->addLayout(buttons);
    connect(fAccept, &QPushButton::clicked, this, [this] { AcceptActualClick(); });
    connect(fSelect, &QPushButton::clicked, this, [this] { SelectExpectedClick(); });
    connect(fHelpButton, &QPushButton::clicked, this, [this] {
        if (ShowHelpContext)
            ShowHelpContext(HelpContext);
    });

    // The editors are children of the viewport, so the cell rectangle from visualRect, which is in
    // viewport coordinates, can be used for them as it is.
    fEditors = new TInPlaceEditorSet(fGrid->viewport(), &fDialogs);
    fEditors->OnMoveUp = [this] { ProcessOnMoveUp(); };
    fEditors->OnMoveDown = [this] { ProcessOnMoveDown(); };
    fEditors->OnEdited = [this] { ScheduleUpdate(); };
    connect(fGrid, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        // Refresh moves the current cell while it rebuilds the rows; reacting then would open
        // editors and show help over a half-filled grid.
        if (fFilling)
            return;
        // The editing ends before the editors are hidden and before another row's editor is
        // placed, so the old row's value is dealt with first.
        fEditors->EndEditing();
        fEditors->HideAll();
        if (row < 0)
            return;
        if (TPropDevice* actual = fModel.Actual())
            fHelp->ShowHelp(actual->HelpFileName(fModel.PropNameAt(row)));
        if (col == kExpectedColumn)
            OpenEditor(row);
    });
    // The editor follows its cell when the rows scroll or the columns are resized.
    auto follow = [this] {
        // Placing the editor again makes it read the cell's new rectangle. With no editor open,
        // scrolling opens none.
        if (fEditors->Active() && fGrid->currentColumn() == kExpectedColumn) {
            fEditors->EndEditing();
            OpenEditor(fGrid->currentRow());
        }
    };
    connect(fGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(fGrid->horizontalHeader(), &QHeaderView::sectionResized, this, follow);
    resize(460, 620);
    EnableButtons();
}

void TFormActualExpected::SetActual(TPropDevice* device)
{
    // A value being typed is stored before the devices change; then the editors go.
    fEditors->EndEditing();
    fEditors->HideAll();
    fModel.SetActual(device);
    if (device)
        device->DisableAll();
    Refresh();
}

void TFormActualExpected::SetExpected(TPropDevice* device)
{
    fEditors->EndEditing();
    fEditors->HideAll();
    fModel.SetExpected(device);
    Refresh();
}

void TFormActualExpected::EnableButtons()
{
    fAccept->setEnabled(fModel.AcceptActualEnabled());
    fSelect->setEnabled(fModel.SelectExpectedEnabled());
}

void TFormActualExpected::Refresh()
{
    fFilling = true;
    fEditors->HideAll();
    const int rows = fModel.RowCount();
    fGrid->clearContents();
    fGrid->setRowCount(rows);
    // UpdateRows writes through item() without a null check, so every cell needs an item before it
    // is called.
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < 3; ++col)
            fGrid->setItem(row, col, new QTableWidgetItem);
    UpdateRows();
    // The first row, on its found value: the description keeps its difference colour.
    fGrid->setCurrentCell(rows > 0 ? 0 : -1, 1);
    fGrid->verticalScrollBar()->setValue(0);
    fFilling = false;
    // The selection handler was blocked by fFilling, so the first row's help topic is shown here
    // instead.
    if (rows > 0 && fModel.Actual())
        fHelp->ShowHelp(fModel.Actual()->HelpFileName(fModel.PropNameAt(0)));
    EnableButtons();
}

void TFormActualExpected::UpdateRows()
{
    // The model may have gained or lost rows since the last Refresh. Only rows present in both are
    // written: with 12 in the model and 10 in the grid, 10 are updated.
    const int rows = qMin(fModel.RowCount(), fGrid->rowCount());
    for (int row = 0; row < rows; ++row) {
        QTableWidgetItem* desc = fGrid->item(row, 0);
        desc->setText(fModel.Description(row));
        switch (fModel.RowDifference(row)) {
        case TRowDifference::Same: desc->setBackground(MapColor(clSilver)); break;
        case TRowDifference::Error: desc->setBackground(MapColor(clRed)); break;
        case TRowDifference::Warning: desc->setBackground(MapColor(clYellow)); break;
        case TRowDifference::BaseRelaySounder: desc->setBackground(MapColor(clSilver)); break;
        }
        fGrid->item(row, 1)->setText(fModel.ActualText(row));
        fGrid->item(row, 2)->setText(fModel.ExpectedText(row));
    }
}

void TFormActualExpected::ScheduleUpdate()
{
    // Several edits before the event loop runs share one redraw.
    if (fUpdateQueued)
        return;
    fUpdateQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the redraw, so that a change raised during it can queue another one.
            fUpdateQueued = false;
            UpdateRows();
            EnableButtons();
        },
        Qt::QueuedConnection);
}

void TFormActualExpected::SelectRow(int row)
{
    if (row < 0 || row >= fGrid->rowCount())
        return;
    // Changing the current cell is enough: its handler ends the old editor and opens the one for
    // the new row.
    fGrid->setCurrentCell(row, kExpectedColumn);
}

void TFormActualExpected::ProcessOnMoveUp()
{
    const int row = fGrid->currentRow();
    // Also true for -1, when no row is current.
    if (row <= 0) {
        QApplication::beep();
        return;
    }
    SelectRow(row - 1);
}

void TFormActualExpected::ProcessOnMoveDown()
{
    const int row = fGrid->currentRow();
    // With 5 rows, row 4 is the last and beeps. An empty grid beeps too, since -1 >= -1.
    if (row >= fGrid->rowCount() - 1) {
        QApplication::beep();
        return;
    }
    SelectRow(row + 1);
}

QWidget* TFormActualExpected::ActiveEditor() const { return fEditors->Active(); }

QToolButton* TFormActualExpected::InvokeButton() const { return fEditors->InvokeButton(); }

void TFormActualExpected::OpenEditor(int row)
{
    TPropDevice* expected = fModel.Expected();
    const QString name = fModel.PropNameAt(row);
    const TInspectorEditor kind = ComparisonEditorFor(expected, name);
    // A property without an editor kind leaves its cell selected but not editable.
    if (kind == TInspectorEditor::None)
        return;
    const QRect cell = fGrid->visualRect(fGrid->model()->index(row, kExpectedColumn));
    fEditors->Place(kind, expected, name, cell);
}

// Converts the display text to the property's value and stores it in the expected device. Returns
// false when there is no expected device or when the conversion or the storing throws; a refusal
// is logged and shown as a warning, and no redraw is queued.
bool TFormActualExpected::StoreExpected(int row, const QString& displayText)
{
    TPropDevice* expected = fModel.Expected();
    if (!expected)
        return false;
    const QString name = fModel.PropNameAt(row);
    try {
        SetPropText(expected, name, expected->Value(name, displayText));
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "The value of" << name << "was refused:" << e.what();
        fDialogs.ShowMessage(TDialogKind::Warning, QString::fromLocal8Bit(e.what()));
        return false;
    }
    // Redrawn later: the editor that raised this may still be running.
    ScheduleUpdate();
    return true;
}

void TFormActualExpected::AcceptActualClick()
{
    fModel.AcceptActual();
    // A full rebuild rather than UpdateRows, so that the row count, the selection and the help
    // follow the model too.
    Refresh();
}

void TFormActualExpected::SelectExpectedClick()
{
    const QList<TPropDevice*> candidates = fModel.SelectCandidates();
    // Without a ChooseExpected callback, or when it returns null, the model stays untouched.
    TPropDevice* chosen = ChooseExpected ? ChooseExpected(candidates) : nullptr;
    if (!chosen)
        return;
    // The transfer comes before the finish, and the grid is rebuilt only after both, so it shows
    // the completed selection.
    fModel.TransferToChosen(chosen);
    fModel.FinishSelectExpected();
    Refresh();
}

// Reports moves to OnDock only while the form is a window of its own; embedded in another widget,
// its position is relative to that parent.
void TFormActualExpected::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // Only the technician's moves of the shown window count, not its placing before it shows.
    if (OnDock && isVisible() && isWindow())
        OnDock(this, fDocked);
}

} // namespace zel
