/*
 * Shows the faulty devices of a panel's loops as a list, with totals above it, and turns a double
 * click on a row into a request for that device's history. Ticking a loop or calling Rebuild
 * computes a fresh result from the stored panel, history file and ticked loops. The result is kept
 * in fFaults beside the list, because each list item holds only an index into its rows. SetPanel
 * must therefore be followed by a Rebuild before the page shows the new panel.
 */
#include "app/diagnostics/DeviceFaultsPage.h"

#include "app/mainwindow/CheckBoxRoutines.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "devices/PropDevice.h"
#include "editors/widgets/FormProgress.h"
#include "editors/widgets/ListViewRoutines.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zel {

namespace {

// Status image colours by image index (2 green, 3 yellow, 4 red, 5 grey).
QColor ImageColour(int image)
{
    switch (image) {
    case 2: return QColor(0, 170, 0);
    case 3: return QColor(230, 190, 0);
    case 4: return QColor(210, 0, 0);
    // Any index other than 2, 3 or 4 ends up grey, not only 5.
    default: return QColor(150, 150, 150);
    }
}

} // namespace

QIcon StatusImageIcon(int image)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(ImageColour(image));
    return QIcon(pixmap);
}

// A loop that is not selected is unticked as well as hidden, so an invisible box never counts as
// chosen. With true, false, true, false only boxes 1 and 3 stay visible and ticked. All four
// pointers must be set.
void ShowLoopSelections(const std::array<QCheckBox*, 4>& boxes, const std::array<bool, 4>& selected)
{
    for (std::size_t i = 0; i < 4; ++i) {
        boxes[i]->setVisible(selected[i]);
        SetCheckedSilently(*boxes[i], selected[i]);
    }
}

TDeviceFaultsPage::TDeviceFaultsPage(QWidget* parent) : QWidget(parent)
{
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(Tr("Device Faults"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    fLed = new QLabel;
    fLed->setFixedSize(14, 14);
    fLed->setStyleSheet(QStringLiteral("background: #808080; border-radius: 7px;"));
    fSummary = new QLabel(QStringLiteral("0/0/0"));
    fLastUpdate = new QLabel(QStringLiteral("N/A"));
    top->addWidget(caption);
    top->addWidget(fLed);
    top->addSpacing(12);
    top->addWidget(new QLabel(Tr("Total/Faults/Warnings")));
    top->addWidget(fSummary);
    top->addSpacing(12);
    top->addWidget(new QLabel(Tr("Last Update:")));
    top->addWidget(fLastUpdate);
    top->addStretch();
    top->addWidget(new QLabel(Tr("Loops :")));
    for (int i = 0; i < 4; ++i) {
        fLoops[std::size_t(i)] = new QCheckBox(QString::number(i + 1));
        fLoops[std::size_t(i)]->setObjectName(QStringLiteral("DFLoop%1").arg(i + 1));
        // Ticked before the signal is connected: otherwise this would call Rebuild while fList
        // does not exist yet.
        fLoops[std::size_t(i)]->setChecked(true);
        top->addWidget(fLoops[std::size_t(i)]);
        connect(fLoops[std::size_t(i)], &QCheckBox::toggled, this, [this] { Rebuild(); });
    }

    fList = new QTreeWidget;
    fList->setObjectName(QStringLiteral("lvDeviceStatus"));
    fList->setRootIsDecorated(false);
    fList->setUniformRowHeights(true);
    fList->setHeaderLabels(DeviceFaultColumns());
    fList->setSelectionBehavior(QAbstractItemView::SelectRows);
    fList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fList->header()->setStretchLastSection(false);
    UseListViewRoutines(*fList, 1, 100);
    connect(fList, &QTreeWidget::itemDoubleClicked, this, [this] { OnDoubleClick(); });

    fRefresh = new QPushButton(Tr("Refresh"));
    connect(fRefresh, &QPushButton::clicked, this, &TDeviceFaultsPage::RefreshRequested);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(fRefresh);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fList, 1);
    layout->addLayout(bottom);
}

// Only stores the values. Until the next Rebuild the list and its double clicks still use the
// previous rows.
void TDeviceFaultsPage::SetPanel(TPanelBase* panel, const QString& historyFile)
{
    fPanel = panel;
    fHistoryFile = historyFile;
}

std::array<bool, 4> TDeviceFaultsPage::LoopsSelected() const
{
    // Index 0 stands for loop 1.
    std::array<bool, 4> loops{};
    for (std::size_t i = 0; i < 4; ++i)
        loops[i] = fLoops[i]->isChecked();
    return loops;
}

QString TDeviceFaultsPage::Summary() const { return fSummary->text(); }

void TDeviceFaultsPage::Rebuild()
{
    fLed->setStyleSheet(QStringLiteral("background: #00c000; border-radius: 7px;"));
    const QString now = FloatToUSText(DateTimeToDayCount(QDateTime::currentDateTime()));
    // Inside the window's first load the progress box counts the devices of each loop.
    TDeviceFaults faults = BuildDeviceFaults(fPanel, LoopsSelected(), DeviceHistoryDocument(), now, fHistoryFile,
                                             [](int done, int count) {
                                                 // A call of (0, 40) sets the maximum to 40 and then
                                                 // the position to 0; (7, 40) moves the position
                                                 // only.
                                                 if (done == 0)
                                                     SetProgressMax(count);
                                                 SetProgressPosition(done);
                                             });
    // Set before the early return, so the totals are refreshed even when the list and its update
    // time stay as they were.
    fSummary->setText(faults.Summary());
    if (!faults.Rebuilt)
        return;
    // Replaced together with the items below; their stored indexes would otherwise point into
    // other rows.
    fFaults = std::move(faults);
    fLastUpdate->setText(fFaults.LastUpdate);
    fList->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(fFaults.Rows.size());
    for (int i = 0; i < fFaults.Rows.size(); ++i) {
        const TDeviceFaultRow& row = fFaults.Rows[i];
        auto* item = new QTreeWidgetItem(row.Cells());
        item->setIcon(0, StatusImageIcon(row.Bit.Image));
        // The index into fFaults.Rows travels with the item, so finding the row does not depend on
        // the item's place in the list.
        item->setData(0, Qt::UserRole, i);
        item->setToolTip(0, DeviceFaultInfoTip(row).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        items << item;
    }
    fList->addTopLevelItems(items);
    // Sized after the items are in, since the width is taken from their contents.
    for (int c = 0; c < fList->columnCount(); ++c)
        fList->resizeColumnToContents(c);
    // Column 1 keeps at least 100 pixels: 60 becomes 100, 140 stays.
    fList->setColumnWidth(1, std::max(fList->columnWidth(1), 100));
}

void TDeviceFaultsPage::OnDoubleClick()
{
    QTreeWidgetItem* item = fList->currentItem();
    if (!item)
        return;
    const int i = item->data(0, Qt::UserRole).toInt();
    // Rows without a device have no history to open.
    if (i < 0 || i >= fFaults.Rows.size() || !fFaults.Rows[i].Device)
        return;
    const IXMLDeviceStatusHistoryType history = DeviceHistoryDocument();
    if (history.IsNull())
        return;
    TPropDevice& device = *fFaults.Rows[i].Device;
    const IXMLDeviceStatusType element = FindDeviceHistory(history, device, fFaults.Rows[i].Loop.toInt());
    if (element.IsNull())
        return;
    // The request carries the element's position, so the found element is searched for again by
    // its node; a match at the third place emits 2.
    for (int e = 0, n = history.Count(); e < n; ++e)
        if (history.Items(e).Node() == element.Node()) {
            Q_EMIT HistoryRequested(e);
            return;
        }
}

} // namespace zel
