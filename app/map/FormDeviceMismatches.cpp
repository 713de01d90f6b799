/*
 * Shows the devices of a loop that lack their counterpart as two read-only tables, and offers a
 * table from which one expected device is picked. Both dialogs fill their tables through
 * NewListGrid once, in the constructor, from texts taken at that moment, so a later change to a
 * device does not appear in an open dialog. The picking dialog keeps its candidates in row order,
 * and Chosen() turns the current row back into a device once exec() has ended.
 */
#include "app/map/FormDeviceMismatches.h"

#include "core/ADXPropDecl.h"
#include "core/ProgramValues.h"
#include "devices/DeviceMismatches.h"
#include "devices/PropDevice.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zel {

namespace {

// Cells are filled up to the shorter of header and row, so a row of three texts under four
// headings leaves its last cell empty.
QTableWidget* NewListGrid(QWidget* parent, const QStringList& header, const QList<QStringList>& rows)
{
    auto* grid = new QTableWidget(int(rows.size()), int(header.size()), parent);
    grid->setHorizontalHeaderLabels(header);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < header.size() && c < rows[r].size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    // The 10 pixels of padding are added to the widths measured here, so the measuring has to come
    // first.
    grid->resizeColumnsToContents();
    for (int c = 0; c < header.size(); ++c)
        grid->setColumnWidth(c, grid->columnWidth(c) + 10);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// The width the columns of a grid need together.
int ColumnsWidth(const QTableWidget* grid)
{
    int width = 0;
    for (int c = 0; c < grid->columnCount(); ++c)
        width += grid->columnWidth(c);
    return width;
}

} // namespace

TFormDeviceMismatches::TFormDeviceMismatches(TADXPanel* actualPanel, TADXPanel* expectedPanel, int loop, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(Tr("Device Mismatches"));
    const TDeviceMismatches lists = ListDeviceMismatches(actualPanel, expectedPanel, loop, CurrentChannel());
    auto* layout = new QVBoxLayout(this);
    // The grid and the bar come in by reference: each call sets two of the window's fields, which
    // the total methods and the resize below read.
    const auto addGroup = [&](const QString& caption, QTableWidget*& grid, QStatusBar*& bar, const QStringList& header,
                              const QList<QStringList>& rows) {
        auto* box = new QGroupBox(caption, this);
        auto* inner = new QVBoxLayout(box);
        grid = NewListGrid(box, header, rows);
        bar = new QStatusBar(box);
        bar->setSizeGripEnabled(false);
        bar->showMessage(MismatchTotalText(int(rows.size())));
        inner->addWidget(grid);
        inner->addWidget(bar);
        layout->addWidget(box);
    };
    addGroup(Tr("Unconfigured Devices (Actual without Expected)"), fUnconfigured, fUnconfiguredBar, lists.UnconfiguredHeader,
             lists.Unconfigured);
    addGroup(Tr("Uninstalled Devices (Expected without Actual)"), fUninstalled, fUninstalledBar, lists.UninstalledHeader,
             lists.Uninstalled);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Columns of 400 pixels make the window 460 wide; with 300 it keeps the least width of 420.
    resize(std::max(420, ColumnsWidth(fUninstalled) + 60), 460);
}

QString TFormDeviceMismatches::UnconfiguredTotal() const { return fUnconfiguredBar->currentMessage(); }
QString TFormDeviceMismatches::UninstalledTotal() const { return fUninstalledBar->currentMessage(); }

TFormSelectExpected::TFormSelectExpected(const QList<TPropDevice*>& candidates, QWidget* parent)
    : QDialog(parent)
    , fCandidates(candidates)
{
    setWindowTitle(Tr("Select Expected"));
    QList<QStringList> rows;
    // Row n shows candidate n. Chosen() relies on this order, so the table must not be sorted.
    for (TPropDevice* d : candidates)
        rows.append({QString::number(d->Device_Address()), d->Serial_Number(), d->Message_Line_1(), d->Message_Line_2()});
    auto* layout = new QVBoxLayout(this);
    fGrid = NewListGrid(this, {Tr("Address"), Tr("Serial Number"), Tr("Line 1"), Tr("Line 2")}, rows);
    fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // With the first row selected, OK gives a device without a click in the table.
    if (!rows.isEmpty())
        fGrid->selectRow(0);
    layout->addWidget(fGrid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(fGrid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(std::max(360, ColumnsWidth(fGrid) + 75), 320);
}

TPropDevice* TFormSelectExpected::Chosen() const
{
    // The row is -1 when the table has no current cell, which gives null below.
    const int row = fGrid->currentRow();
    return row >= 0 && row < fCandidates.size() ? fCandidates.at(row) : nullptr;
}

int TFormSelectExpected::exec()
{
    // Without candidates no dialog appears, and the caller sees the same result as after Cancel.
    if (fCandidates.isEmpty())
        return QDialog::Rejected;
    return QDialog::exec();
}

} // namespace zel
