/*
 * Shows a found device and its expected device in a three-column grid and lets the expected values
 * be edited. Device changes and button clicks go to the model first and then to Refresh, which
 * rebuilds the whole grid and the button states from it. Entering the Expected column opens an
 * editor for that row; its value goes through StoreExpected into the expected device, and a refill
 * is queued. fFilling separates the grid's own cell changes during a refill from those of the
 * user.
 */
#include "app/FormActualExpected.h"

#include "app/AppLog.h"
#include "core/ADXPropDecl.h"
#include "core/PropText.h"
#include "core/UserDialogs.h"
#include "devices/LoopMapModel.h"
#include "devices/PropDevice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zel {

namespace {

// The enumeration of a published property; invalid for a property that is none.
QMetaEnum EnumOf(QObject* object, const QString& name)
{
    const QMetaObject* meta = object->metaObject();
    // Only properties declared in the meta-object are found. An unknown name gives -1 and so an
    // invalid enumeration, which OpenEditor answers with a text edit.
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    if (index < 0)
        return QMetaEnum();
    const QMetaProperty property = meta->property(index);
    return property.isEnumType() ? property.enumerator() : QMetaEnum();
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
    // The grid's own editing is off; values change only through the cell widgets that OpenEditor
    // places.
    fGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    fGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    fGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    fGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    fGrid->setColumnWidth(0, 170);
    layout->addWidget(fGrid);
    auto* buttons = new QHBoxLayout;
    fAccept = new QPushButton(Tr("Accept Actual"), this);
    fSelect = new QPushButton(Tr("Select Expected"), this);
    buttons->addWidget(fAccept);
    buttons->addWidget(fSelect);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(fAccept, &QPushButton::clicked, this, [this] { AcceptActualClick(); });
    connect(fSelect, &QPushButton::clicked, this, [this] { SelectExpectedClick(); });
    // At most the row being left loses its editor, and only when the old cell was in column 2. Qt
    // passes -1 as the old row when there was no current cell, hence the check.
    connect(fGrid, &QTableWidget::currentCellChanged, this, [this](int row, int col, int oldRow, int oldCol) {
        if (oldRow >= 0 && oldCol == 2)
            fGrid->removeCellWidget(oldRow, 2);
        if (!fFilling && row >= 0 && col == 2)
            OpenEditor(row);
    });
    resize(460, 520);
    EnableButtons();
}

void TFormActualExpected::SetActual(TPropDevice* device)
{
    fModel.SetActual(device);
    // Called before the refill, so the grid reads the device in its disabled state.
    if (device)
        device->DisableAll();
    Refresh();
}

void TFormActualExpected::SetExpected(TPropDevice* device)
{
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
    // Changing the rows and the current cell can raise currentCellChanged. The flag keeps that
    // handler from opening an editor on a half-filled grid, so it must be cleared only after the
    // current cell is set.
    fFilling = true;
    const int rows = fModel.RowCount();
    fGrid->clearContents();
    fGrid->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        auto* desc = new QTableWidgetItem(fModel.Description(row));
        // Same and BaseRelaySounder share one colour, so silver alone does not tell the two apart.
        switch (fModel.RowDifference(row)) {
        case TRowDifference::Same: desc->setBackground(MapColor(clSilver)); break;
        case TRowDifference::Error: desc->setBackground(MapColor(clRed)); break;
        case TRowDifference::Warning: desc->setBackground(MapColor(clYellow)); break;
        case TRowDifference::BaseRelaySounder: desc->setBackground(MapColor(clSilver)); break;
        }
        fGrid->setItem(row, 0, desc);
        fGrid->setItem(row, 1, new QTableWidgetItem(fModel.ActualText(row)));
        fGrid->setItem(row, 2, new QTableWidgetItem(fModel.ExpectedText(row)));
    }
    // The first row, on its found value: the description keeps its difference colour.
    fGrid->setCurrentCell(rows > 0 ? 0 : -1, 1);
    fFilling = false;
    EnableButtons();
}

void TFormActualExpected::OpenEditor(int row)
{
    TPropDevice* expected = fModel.Expected();
    const QString name = fModel.PropNameAt(row);
    // A row gets no editor when there is no expected device, when that device lacks the property,
    // or when the property is disabled there.
    if (!expected || !expected->PropNames().contains(name) || expected->IsDisable(name))
        return;
    const QString current = fModel.ExpectedText(row);
    if (const QMetaEnum e = EnumOf(expected, name); e.isValid()) {
        auto* combo = new QComboBox(fGrid);
        for (int i = 0; i < e.keyCount(); ++i) {
            const QString key = QString::fromLatin1(e.key(i));
            // Hidden keys are left out, and the list holds display texts rather than keys.
            // StoreExpected therefore receives display text from the list just as it does from the
            // text edit.
            if (!expected->IsEnumHidden(name, key))
                combo->addItem(expected->DisplayValue(name, key));
        }
        combo->setCurrentText(current);
        // The activated signal comes from a choice by the user, not from setCurrentText, so
        // opening the list stores nothing.
        connect(combo, &QComboBox::activated, this, [this, row, combo] { StoreExpected(row, combo->currentText()); });
        fGrid->setCellWidget(row, 2, combo);
        return;
    }
    auto* edit = new QLineEdit(current, fGrid);
    connect(edit, &QLineEdit::editingFinished, this, [this, row, edit] {
        // editingFinished also comes when the edit merely loses focus. The modified flag is set by
        // typing, not by the initial text, so passing through a cell does not write to the device.
        if (edit->isModified())
            StoreExpected(row, edit->text());
    });
    fGrid->setCellWidget(row, 2, edit);
}

// Turns the display text into a property value and writes it. False means that there is no
// expected device or that the conversion or the write threw a std::exception, which is logged and
// shown. True means the value is written while the refill is still waiting in the event queue.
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
    // Refilled later: the editor that raised this is still running.
    QMetaObject::invokeMethod(this, [this] { Refresh(); }, Qt::QueuedConnection);
    return true;
}

void TFormActualExpected::AcceptActualClick()
{
    fModel.AcceptActual();
    Refresh();
}

void TFormActualExpected::SelectExpectedClick()
{
    const QList<TPropDevice*> candidates = fModel.SelectCandidates();
    // No chooser and a cancelled choice are treated alike: the model is left as it was. With a
    // choice, the transfer comes before FinishSelectExpected, and the refill comes last.
    TPropDevice* chosen = ChooseExpected ? ChooseExpected(candidates) : nullptr;
    if (!chosen)
        return;
    fModel.TransferToChosen(chosen);
    fModel.FinishSelectExpected();
    Refresh();
}

void TFormActualExpected::moveEvent(QMoveEvent* event)
{
    // OnDock receives fDocked by reference, so the callback sets the docked state directly. Once
    // the window is embedded in another widget, isWindow() is false and its moves are no longer
    // reported.
    QDialog::moveEvent(event);
    // Only the technician's moves of the shown window count, not its placing before it shows.
    if (OnDock && isVisible() && isWindow())
        OnDock(this, fDocked);
}

} // namespace zel
