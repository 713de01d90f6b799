/*
 * Lists the devices of the history document and shows the selected one in detail, passing control
 * from one list to the next. ShowPage fills the device list, selecting a row there leads through
 * OnDeviceSelected to ShowDetails, and selecting a sample runs OnSampleSelected, which lists its
 * trouble bits. Items carry what the next step needs in Qt::UserRole of column 0: a document
 * position, the bits as text, or a description. The document is fetched again through
 * DeviceHistoryDocument() at each step and not kept in a member. A refresh goes out to the window
 * as a signal and comes back through RefreshDeviceHistory.
 */
#include "app/diagnostics/DeviceHistoryPage.h"
#include "core/ProgramDate.h"

#include "app/diagnostics/DeviceFaultsPage.h"
#include "app/dialogs/DialogParts.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/UserDialogs.h"
#include "diagnostics/DiagnosticsLog.h"
#include "editors/widgets/EntryMemo.h"
#include "editors/widgets/ListViewRoutines.h"

#include <QChartView>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace zel {

namespace {

// Rubber-band zoom; a double click goes back to the whole chart.
class THistoryChartView : public QChartView {
public:
    using QChartView::QChartView;

protected:
    // The reset returns the axes to the ranges they had before the rubber-band zooms; the base
    // class still receives the event afterwards.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        chart()->zoomReset();
        QChartView::mouseDoubleClickEvent(event);
    }
};

// The list is made without a parent; the layout it is added to later gives it one and with it an
// owner.
QTreeWidget* NewList(const char* objectName, const QStringList& columns)
{
    auto* list = new QTreeWidget;
    list->setObjectName(QString::fromLatin1(objectName));
    list->setRootIsDecorated(false);
    // The view then measures one row and uses its height for the whole list, which keeps long
    // sample lists quick. It holds only while the rows are equally high.
    list->setUniformRowHeights(true);
    list->setHeaderLabels(columns);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

// Call it after the rows are in, since the widths come from their contents. The given column is
// only ever widened: with a minimum of 200, contents of 140 pixels give 200 and contents of 260
// stay at 260.
void FitColumns(QTreeWidget* list, int column, int minimum)
{
    for (int c = 0; c < list->columnCount(); ++c)
        list->resizeColumnToContents(c);
    list->setColumnWidth(column, std::max(list->columnWidth(column), minimum));
}

// History points carry their time as a day count, while QDateTimeAxis works in milliseconds since
// the epoch, so one day apart becomes 86400000 apart on the axis.
qint64 ChartX(double dayCount) { return DayCountToDateTime(dayCount).toMSecsSinceEpoch(); }

} // namespace

// Only builds the widgets; the lists stay empty until ShowPage runs. Widgets and layouts created
// here without a parent are taken over when their layout ends up in the page's main layout.
TDeviceHistoryPage::TDeviceHistoryPage(IUserDialogs& dialogs, QWidget* parent) : QWidget(parent), fDialogs(dialogs)
{
    // Devices ever seen, with the loop boxes.
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(Tr("History of all devices that have been or are a part of this panel")));
    head->addStretch();
    head->addWidget(new QLabel(Tr("Loops :")));
    for (int i = 0; i < 4; ++i) {
        QCheckBox*& box = fLoops[std::size_t(i)];
        box = new QCheckBox(QString::number(i + 1));
        box->setObjectName(QStringLiteral("DHLoop%1").arg(i + 1));
        // Checked before the connect below: a toggled signal at this point would run ShowPage
        // while the lists and charts do not exist yet.
        box->setChecked(true);
        head->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this] { ShowPage(); });
    }
    auto* refresh = new QPushButton(Tr("Refresh"));
    connect(refresh, &QPushButton::clicked, this, &TDeviceHistoryPage::Refresh);
    head->addWidget(refresh);
    // ShowPage builds its rows in this column order, so the two lists of columns must change
    // together.
    fDevices = NewList("lvDevices", {Tr("Device"), Tr("Model"), Tr("Loop"), Tr("S/N"), Tr("Message 1"), Tr("Message 2")});
    fDevices->setSelectionBehavior(QAbstractItemView::SelectRows);
    UseListViewRoutines(*fDevices, 4, 200);
    connect(fDevices, &QTreeWidget::itemSelectionChanged, this, &TDeviceHistoryPage::OnDeviceSelected);

    // Details of the selected device.
    auto* details = new QGridLayout;
    // The order is shared with the values list in ShowDetails, which fills the labels by index.
    // Detail finds them by the translated caption instead.
    const QStringList captions = {Tr("Device:"),          Tr("Model:"),           Tr("Loop:"),
                                  Tr("S/N:"),             Tr("Message 1:"),       Tr("Message 2:"),
                                  Tr("Prod. Date:"),      Tr("Current % Dirty:"), Tr("Current Quality:"),
                                  Tr("Current Sensitivity:"), Tr("CO Running Days:"), Tr("Last Update:")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* value = new QLabel(QStringLiteral("_"));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        fDetails << qMakePair(captions[i], value);
        // The last update value sits 5 pixels right of its own caption; the other values in
        // the column 10 pixels right of the widest caption.
        if (i == captions.size() - 1) {
            QHBoxLayout* row = NewRightOfRow(new QLabel(captions[i]), value, 5);
            row->addStretch(1);
            details->addLayout(row, i % 6, (i / 6) * 2, 1, 2);
            continue;
        }
        // Six captions go into each pair of grid columns, the caption left and its value right:
        // index 7 lands in row 1, columns 2 and 3.
        details->addWidget(new QLabel(captions[i]), i % 6, (i / 6) * 2);
        details->addWidget(value, i % 6, (i / 6) * 2 + 1);
    }
    details->setHorizontalSpacing(10);
    details->setColumnStretch(1, 1);
    details->setColumnStretch(3, 1);
    auto* commentsBox = new QGroupBox(Tr("Comments"));
    // The comment goes into the history's file as it is: the box holds only what the file can,
    // typed or pasted whole, and tells what it refuses.
    auto* comments = new TEntryMemo(-1);
    comments->SetRefuseUnstorable(true);
    comments->setTabChangesFocus(true);
    comments->OnRefused = [this](const QString& text) { fDialogs.ShowMessage(TDialogKind::Error, text); };
    fComments = comments;
    fComments->setObjectName(QStringLiteral("memComments"));
    fComments->setMaximumHeight(60);
    fUpdate = new QPushButton(Tr("Update"));
    connect(fUpdate, &QPushButton::clicked, this, &TDeviceHistoryPage::UpdateComments);
    fClear = new QPushButton(Tr("Clear"));
    fClear->setObjectName(QStringLiteral("btnClearDeviceStatusHistory"));
    connect(fClear, &QPushButton::clicked, this, &TDeviceHistoryPage::ClearHistory);
    auto* commentsLayout = new QHBoxLayout(commentsBox);
    commentsLayout->addWidget(fComments, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(fUpdate);
    buttons->addWidget(fClear);
    buttons->addStretch();
    commentsLayout->addLayout(buttons);

    // Samples and internal trouble bits.
    fSamples = NewList("lvDeviceHistory", {Tr("Status"), Tr("Condition"), Tr("Date Time")});
    connect(fSamples, &QTreeWidget::itemSelectionChanged, this, &TDeviceHistoryPage::OnSampleSelected);
    UseListViewRoutines(*fSamples, 1, 100);
    fTroubleBits = NewList("lvInternalTroublebits", {Tr("Description")});
    UseListViewRoutines(*fTroubleBits, 0, 0);
    fBitDescription = new QPlainTextEdit;
    fBitDescription->setObjectName(QStringLiteral("memITBDescription"));
    fBitDescription->setReadOnly(true);
    fBitDescription->setMaximumHeight(50);
    // Emptying or reloading the bits list leaves nothing selected, and the description is then
    // emptied too. The text was stored on the item by OnSampleSelected.
    connect(fTroubleBits, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = fTroubleBits->selectedItems();
        fBitDescription->setPlainText(selected.isEmpty() ? QString() : selected[0]->data(0, Qt::UserRole).toString());
    });
    auto* samplesBox = new QGroupBox(Tr("Device Status History"));
    (new QVBoxLayout(samplesBox))->addWidget(fSamples);
    auto* bitsBox = new QGroupBox(Tr("Internal Trouble Bits"));
    auto* bitsLayout = new QVBoxLayout(bitsBox);
    bitsLayout->addWidget(fTroubleBits, 1);
    bitsLayout->addWidget(new QLabel(Tr("Internal Trouble Bit Description")));
    bitsLayout->addWidget(fBitDescription);

    // Charts: one line per chart, fixed ranges.
    struct ChartDef {
        const char* name;
        const char* title;
        const char* axis;
        int max;
        int ticks;
    };
    // The tick counts include both ends and so give round steps: 11 ticks over 0 to 100 are 10
    // apart, 12 ticks over 0 to 2200 are 200 apart. ShowDetails relies on this order: dirty,
    // quality, CO days.
    const ChartDef defs[3] = {{"chDirty", "% Dirty Analysis", "% Dirty", 100, 11},
                              {"chQuality", "Quality Analysis", "Quality", 100, 11},
                              {"ChCoLife", "CO Running Days", "Days", 2200, 12}};
    // The program's short date and time, the time below the date so that both show whole at the
    // charts' width.
    const QString format = ProgramDateFormat() + QStringLiteral("'<br>'") + ProgramTimeFormat();
    auto* charts = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* chart = new QChart;
        chart->setTitle(Tr(defs[i].title));
        chart->legend()->hide();
        // Narrow margins and level date labels leave the plot room for a label at every step.
        chart->setMargins(QMargins(4, 0, 4, 0));
        chart->layout()->setContentsMargins(0, 0, 0, 0);
        auto* series = new QLineSeries;
        series->setPen(QPen(Qt::red, 2));
        series->setPointsVisible(false);
        chart->addSeries(series);
        auto* x = new QDateTimeAxis;
        x->setTitleText(Tr("Date Time"));
        // The single quotes in the format keep the line break tag as literal text, so the date
        // formatter does not read its letters as date fields.
        x->setFormat(format);
        // Two ticks label just the start and the end of the time range.
        x->setTickCount(2);
        auto* y = new QValueAxis;
        y->setTitleText(Tr(defs[i].axis));
        y->setRange(0, defs[i].max);
        y->setTickCount(defs[i].ticks);
        y->setLabelFormat(QStringLiteral("%d"));
        y->setTruncateLabels(false);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        // attachAxis needs a series and an axis that already belong to the chart, hence addSeries
        // and addAxis first. The time axis must also be attached before the value axis:
        // ShowDetails takes the first attached axis and casts it to QDateTimeAxis.
        series->attachAxis(x);
        series->attachAxis(y);
        auto* view = new THistoryChartView(chart);
        view->setObjectName(QString::fromLatin1(defs[i].name));
        view->setRubberBand(QChartView::RectangleRubberBand);
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(300, 220);
        // Charts stay hidden until ShowDetails has a device to draw.
        view->hide();
        charts->addWidget(view);
        fCharts[std::size_t(i)] = view;
        fSeries[std::size_t(i)] = series;
    }

    auto* upper = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(head);
    left->addWidget(fDevices, 1);
    upper->addLayout(left, 3);
    auto* right = new QVBoxLayout;
    right->addLayout(details);
    right->addWidget(commentsBox);
    upper->addLayout(right, 2);
    auto* middle = new QHBoxLayout;
    middle->addWidget(samplesBox, 3);
    middle->addWidget(bitsBox, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper, 2);
    layout->addLayout(middle, 2);
    layout->addLayout(charts, 3);
}

// The static is shared by every instance and outlives the page, so a page made later in the same
// run can restore the row. A reference is returned so that Refresh can assign to it.
int& TDeviceHistoryPage::RememberedRow()
{
    static int row = -1;
    return row;
}

// The caption must be the translated text with its colon, as the constructor stored it; an unknown
// caption gives an empty string.
QString TDeviceHistoryPage::Detail(const QString& caption) const
{
    for (const auto& d : fDetails)
        if (d.first == caption)
            return d.second->text();
    return {};
}

void TDeviceHistoryPage::ShowPage()
{
    // Holds back the device list's selection signal until the function returns, so
    // OnDeviceSelected does not run while the rows are being removed and added.
    const QSignalBlocker block(fDevices);
    fDevices->clear();
    fSamples->clear();
    fTroubleBits->clear();
    fComments->clear();
    for (std::size_t i = 0; i < 3; ++i) {
        fSeries[i]->clear();
        fCharts[i]->hide();
    }
    std::array<bool, 4> loops{};
    for (std::size_t i = 0; i < 4; ++i)
        loops[i] = fLoops[i]->isChecked();
    for (const THistoryDeviceRow& r : ListHistoryDevices(DeviceHistoryDocument(), loops)) {
        auto* item = new QTreeWidgetItem(QStringList{r.Device, r.Model, r.Loop, r.Serial, r.M1, r.M2});
        // The document position is kept because it differs from the row once a loop is left out:
        // if the first two elements are on an unchecked loop, the third one is row 0 with index 2.
        item->setData(0, Qt::UserRole, r.Index);
        fDevices->addTopLevelItem(item);
    }
    FitColumns(fDevices, 4, 200);
    // A visitor may read the history but not clear it. ClearHistory tests the authority again, as
    // it can also be called directly.
    fClear->setEnabled(fDialogs.CurrentAuthority() != TAuthority::Visitor);
}

// A row that is negative or past the end changes nothing. Otherwise the selection change itself
// loads the details, through OnDeviceSelected.
void TDeviceHistoryPage::SelectRow(int row)
{
    QTreeWidgetItem* item = row >= 0 ? fDevices->topLevelItem(row) : nullptr;
    if (!item)
        return;
    fDevices->setCurrentItem(item);
    item->setSelected(true);
    fDevices->scrollToItem(item);
}

// Works on the rows now listed, so a device whose loop is unchecked gives false. After a change of
// the document, ShowPage must run first to bring the stored positions up to date.
bool TDeviceHistoryPage::SelectElement(int elementIndex)
{
    for (int i = 0; i < fDevices->topLevelItemCount(); ++i)
        if (fDevices->topLevelItem(i)->data(0, Qt::UserRole).toInt() == elementIndex) {
            SelectRow(i);
            fDevices->setFocus();
            return true;
        }
    return false;
}

// value(0) gives null for an empty selection, which is remembered as -1. The row has to be stored
// before the signal, because the rebuild at the end of the read drops the selection.
void TDeviceHistoryPage::Refresh()
{
    QTreeWidgetItem* current = fDevices->selectedItems().value(0);
    RememberedRow() = current ? fDevices->indexOfTopLevelItem(current) : -1;
    Q_EMIT RefreshRequested();
}

// The selection comes second because ShowPage empties the list. What is remembered is a row
// number, not a device; if the list has become shorter than that, SelectRow does nothing.
void TDeviceHistoryPage::RefreshDeviceHistory()
{
    ShowPage();
    if (RememberedRow() != -1)
        SelectRow(RememberedRow());
}

// Losing the selection leaves the details of the last device on show.
void TDeviceHistoryPage::OnDeviceSelected()
{
    const QList<QTreeWidgetItem*> selected = fDevices->selectedItems();
    if (selected.isEmpty())
        return;
    ShowDetails(selected[0]->data(0, Qt::UserRole).toInt());
}

// The position is checked against the document as it is now, since it was stored when the list was
// filled and the document can have been cleared or replaced in between.
void TDeviceHistoryPage::ShowDetails(int elementIndex)
{
    const IXMLDeviceStatusHistoryType history = DeviceHistoryDocument();
    if (history.IsNull() || elementIndex < 0 || elementIndex >= history.Count())
        return;
    const TDeviceHistoryDetails d = DeviceHistoryDetails(history.Items(elementIndex));
    // Must follow the order of the captions in the constructor.
    const QStringList values = {d.Device, d.Model,          d.Loop,  d.Serial,       d.M1,     d.M2,
                                d.ProductionDate, d.Dirty, d.Quality, d.Sensitivity, d.CODays, d.LastUpdate};
    for (int i = 0; i < fDetails.size(); ++i)
        fDetails[i].second->setText(values.value(i));
    fComments->setPlainText(d.Comments);
    // Kept for OnSampleSelected, which passes it on when it turns a sample's bits into rows.
    fSelectedIsSensor = d.IsSensor;
    fSamples->clear();
    fTroubleBits->clear();
    // The details and the comment are already filled at this point; just the curves are emptied
    // before the user is told.
    if (!d.Ok) {
        for (std::size_t i = 0; i < 3; ++i)
            fSeries[i]->clear();
        fDialogs.ShowMessage(TDialogKind::Information, Tr("Could not find any data"));
        return;
    }
    QList<QTreeWidgetItem*> items;
    for (const THistorySampleRow& r : d.Rows) {
        auto* item = new QTreeWidgetItem(QStringList{r.Bit.Status, r.Bit.Condition, r.DateTime});
        item->setIcon(0, StatusImageIcon(r.Bit.Image));
        item->setData(0, Qt::UserRole, r.TroubleBits);
        items << item;
    }
    fSamples->addTopLevelItems(items);
    FitColumns(fSamples, 1, 100);
    const std::array<const QList<QPointF>*, 3> points = {&d.DirtyPoints, &d.QualityPoints, &d.CoLifePoints};
    for (std::size_t i = 0; i < 3; ++i) {
        QList<QPointF> shown;
        shown.reserve(points[i]->size());
        for (const QPointF& p : *points[i])
            shown << QPointF(qreal(ChartX(p.x())), p.y());
        // replace swaps the whole curve in one update instead of redrawing for each point.
        fSeries[i]->replace(shown);
        if (!shown.isEmpty()) {
            // The first and last points become the ends of the axis, so the points must come in
            // time order. A single sample would give a range of no width, so its end is moved
            // 60000 ms on: a sample at 12:00 is drawn on an axis from 12:00 to 12:01.
            auto* x = static_cast<QDateTimeAxis*>(fSeries[i]->attachedAxes().value(0));
            if (x)
                x->setRange(QDateTime::fromMSecsSinceEpoch(qint64(shown.first().x())),
                            QDateTime::fromMSecsSinceEpoch(qint64(shown.last().x()) + (shown.size() == 1 ? 60000 : 0)));
        }
    }
    fCharts[0]->show();
    fCharts[1]->show();
    fCharts[2]->setVisible(d.IsCO);
}

void TDeviceHistoryPage::OnSampleSelected()
{
    fTroubleBits->clear();
    fBitDescription->clear();
    const QList<QTreeWidgetItem*> selected = fSamples->selectedItems();
    if (selected.isEmpty())
        return;
    bool ok = false;
    // The bits were stored as decimal text, so "5" stands for bits 0 and 2. Text that is no number
    // is logged and handled as 0 below.
    const quint32 bits = selected[0]->data(0, Qt::UserRole).toString().toUInt(&ok);
    if (!ok)
        qCWarning(lcDiagnostics) << "history sample trouble bits are no number";
    for (const TTroubleBitRow& r : InternalTroubleRows(ok ? bits : 0, fSelectedIsSensor)) {
        auto* item = new QTreeWidgetItem(QStringList{r.Name});
        item->setIcon(0, StatusImageIcon(r.Image));
        item->setData(0, Qt::UserRole, r.Description);
        fTroubleBits->addTopLevelItem(item);
    }
}

// The comment belongs to the element at the selected row's stored position; without a selection
// there is nothing to write to.
void TDeviceHistoryPage::UpdateComments()
{
    const QList<QTreeWidgetItem*> selected = fDevices->selectedItems();
    if (selected.isEmpty())
        return;
    IXMLDeviceStatusHistoryType history = DeviceHistoryDocument();
    UpdateDeviceHistoryComment(history, selected[0]->data(0, Qt::UserRole).toInt(), fComments->toPlainText(),
                               fHistoryFile);
}

void TDeviceHistoryPage::ClearHistory()
{
    if (fDialogs.CurrentAuthority() == TAuthority::Visitor)
        return;
    if (!fDialogs.AskYesNo(TDialogKind::Information,
                           Tr("Are you sure you want to delete the entire device history for this panel?")))
        return;
    // After the clear the list is rebuilt at once, because the positions stored on the old rows
    // refer to elements that are gone.
    IXMLDeviceStatusHistoryType history = DeviceHistoryDocument();
    ClearDeviceHistory(history, fHistoryFile);
    RefreshDeviceHistory();
}

// Does not rebuild the list; the caller follows with ShowPage or RefreshDeviceHistory when the
// rows should match the new boxes.
void TDeviceHistoryPage::SetLoopSelections(const std::array<bool, 4>& selected) { ShowLoopSelections(fLoops, selected); }

} // namespace zel
