/*
 * Shows the diagnostics documents of a panel on six tabs and keeps them current while the panel is
 * polled. ShowDiagnostics creates the window, and Load binds the document holders to the panel's
 * files, fills the pages and starts the polling. From then on UploadDispatched refreshes loop
 * status, loop progress and analog values, while mapping errors, counters and the device pages
 * wait for the longer read that StartDiagnosticsUpload begins and DiagnosticsUploadDone ends. The
 * loops chosen for a page are kept in fSelected, and the two device pages are reached through the
 * OnRefresh callbacks. Closing stops the polling before the documents are saved.
 */
#include "app/diagnostics/FormDiagnostics.h"

#include "app/faceplates/ALed.h"
#include "app/AppLog.h"
#include "app/commands/ExecTransferWindow.h"
#include "app/diagnostics/DeviceFaultsPage.h"
#include "app/diagnostics/DeviceHistoryPage.h"
#include "app/diagnostics/FormLoopStatusHistory.h"
#include "app/dialogs/DialogParts.h"
#include "app/diagnostics/LoopPanelArea.h"
#include "comm/session/ADXSessionManager.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "core/RegIniObj.h"
#include "core/UserDialogs.h"
#include "diagnostics/AnalogStatus.h"
#include "diagnostics/DiagnosticsPolling.h"
#include "diagnostics/DeviceStatusHistory.h"
#include "diagnostics/LoopProgress.h"
#include "diagnostics/MappingError.h"
#include "diagnostics/MessageCounter.h"
#include "diagnostics/PanelStatus.h"
#include "diagnostics/StatusType.h"
#include "editors/widgets/FormProgress.h"
#include "editors/widgets/ListViewRoutines.h"
#include "panels/ADXPanel.h"

#include <functional>
#include <utility>

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zel {

namespace {

// The QPointer turns null by itself when the window is destroyed, so OpenDiagnosticsWindow needs
// no cleanup to report that none is open.
QPointer<TFormDiagnostics>& WindowRef()
{
    static QPointer<TFormDiagnostics> window;
    return window;
}

// The upload kinds UploadDispatched acts on; any other kind only lights the communication LED.
constexpr quint8 kLoopProgressKind = 0;
constexpr quint8 kPanelStatusKind = 1;
constexpr quint8 kAnalogStatusKind = 4;

// The font is copied, changed and set again, because the one a label returns cannot be changed in
// place.
QLabel* Bold(const QString& text)
{
    auto* label = new QLabel(text);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// A list of rows; a click on a column header sorts it by that column, and column fitIndex takes
// the width left over, at least minWidth.
QTreeWidget* ReportList(const QStringList& columns, const QList<int>& widths, int fitIndex, int minWidth)
{
    auto* list = new QTreeWidget;
    list->setRootIsDecorated(false);
    list->setHeaderLabels(columns);
    // Columns beyond the given widths keep their default width.
    for (int i = 0; i < widths.size(); ++i)
        list->setColumnWidth(i, widths[i]);
    UseListViewRoutines(*list, fitIndex, minWidth);
    return list;
}

// The documents store the time of their last update as a day count in text form.
QString LastUpdateText(const QString& dayCount) { return FloatTextToDateTimeText(dayCount); }

// "Last Update:", its value and the LED that flashes when the data is refreshed.
void AddLastUpdate(QHBoxLayout* row, QLabel*& value, ThhALed*& led)
{
    // Both pointers refer to the caller's members, which are set here. The refresh methods and
    // LedsOff use them without a null check, so the pages must be built before any of those run.
    value = new QLabel;
    // The value 5 pixels right of its caption.
    row->addLayout(NewRightOfRow(new QLabel(Tr("Last Update:")), value, 5));
    led = new ThhALed;
    row->addWidget(led);
}

} // namespace

// Null while no diagnostics window exists.
TFormDiagnostics* OpenDiagnosticsWindow() { return WindowRef().data(); }

// Builds the widgets and registers the window, but loads no data: Load does that, so a caller must
// run it before showing the window.
TFormDiagnostics::TFormDiagnostics(TADXPanel* diagnosticsPanel, TServices services, QWidget* parent)
    : QDialog(parent), fPanel(diagnosticsPanel), fServices(std::move(services))
{
    setWindowTitle(Tr("Diagnostics"));
    setMinimumSize(640, 480);
    resize(1000, 700);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    WindowRef() = this;

    fPages = new QTabWidget;
    fLoopStatusPage = MakeLoopStatusPage();
    fDeviceFaultsPage = new QWidget;
    fAnalogPage = MakeAnalogPage();
    fMappingPage = MakeMappingPage();
    fCountersPage = MakeCountersPage();
    fDeviceHistoryPage = new QWidget;
    // The device pages bring their own loop boxes and Refresh; the window's boxes for them stay
    // hidden and drive the same rebuilds.
    {
        auto* lay = new QVBoxLayout(fDeviceFaultsPage);
        lay->setContentsMargins(0, 0, 0, 0);
        // Even hidden, these boxes are needed: they fill this page's entries in fLoopBoxes, which
        // UpdateLoopSelections sets for all three loop pages without a null check. The null
        // argument means no Refresh button.
        QWidget* faultBoxes = MakeLoopBoxes(lpDeviceFaults, nullptr);
        faultBoxes->hide();
        lay->addWidget(faultBoxes);
        auto* hist = new QVBoxLayout(fDeviceHistoryPage);
        hist->setContentsMargins(0, 0, 0, 0);
        QWidget* historyBoxes = MakeLoopBoxes(lpDeviceHistory, nullptr);
        historyBoxes->hide();
        hist->addWidget(historyBoxes);
        // Needs fPages, whose page changes it connects to, and both layouts; it also sets the
        // callbacks that later rebuild the device pages.
        AddDevicePages(lay, hist);
    }
    fPages->addTab(fLoopStatusPage, Tr("Loop Status"));
    fPages->addTab(fDeviceFaultsPage, Tr("Device Faults"));
    fPages->addTab(fAnalogPage, Tr("Analog Status"));
    fPages->addTab(fMappingPage, Tr("Mapping Errors"));
    fPages->addTab(fCountersPage, Tr("Advanced Counters"));
    fPages->addTab(fDeviceHistoryPage, Tr("Device History"));

    auto* comm = new QHBoxLayout;
    comm->addWidget(new QLabel(Tr("Comm Status:")));
    fCommStatus = new QLabel(Tr("N/A"));
    comm->addWidget(fCommStatus, 1);
    fCommLed = new ThhALed;
    fCommLed->setToolTip(Tr("New data received"));
    comm->addWidget(fCommLed);
    fRefreshRate = new QLabel(Tr("(Refresh rate) "));
    comm->addWidget(fRefreshRate);
    fConnect = new QPushButton(Tr("Connect"));
    auto* help = new QPushButton(Tr("&Help"));
    auto* close = new QPushButton(Tr("Close"));
    comm->addWidget(fConnect);
    comm->addWidget(help);
    comm->addWidget(close);
    connect(fConnect, &QPushButton::clicked, this, [this] { btnConnectClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(help, &QPushButton::clicked, this, [this] {
        // Help contexts by page: Loop Status 6, Device Faults 7, Analog Status 8, Mapping
        // Errors 9, Advanced Counters 6, Device History 12.
        static const QList<int> contexts{6, 7, 8, 9, 6, 12};
        // The contexts are indexed by tab, so the list must follow the order of the addTab calls;
        // a hidden tab keeps its index. An index outside the list, such as -1 with no current tab,
        // falls back to 6.
        if (fServices.Help)
            fServices.Help(contexts.value(fPages->currentIndex(), 6));
    });

    auto* main = new QVBoxLayout(this);
    main->addWidget(fPages, 1);
    main->addLayout(comm);

    // One timer turns off all the LEDs, so a flash lasts until the next tick and not a full
    // second: an LED lit 300 ms after a tick goes dark about 700 ms later.
    fLedTimer = new QTimer(this);
    fLedTimer->setInterval(1000);
    connect(fLedTimer, &QTimer::timeout, this, [this] { LedsOff(); });
    fLedTimer->start();
    // Registered last, when the labels, lists and LEDs an upload may touch all exist.
    AddUploadListener(this);
}

// Undoes what is still open, whether or not closeEvent has run. The listener goes first so that no
// upload is sent to a window being torn down, and fPolling keeps the polling from being stopped
// twice.
TFormDiagnostics::~TFormDiagnostics()
{
    RemoveUploadListener(this);
    if (fPolling)
        StopStatusPolling();
    RestoreHintPause();
}

QWidget* TFormDiagnostics::MakeLoopStatusPage()
{
    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    fLoopArea = new TLoopPanelArea;
    QHBoxLayout* loops = fLoopArea->PanelRow();
    // The order is shared with the value pairs in Refresh_LoopProgress. Rows 2 and 3 are the ones
    // ShowLoopStatus hides when a loop shows no mapping.
    static const char* rows[] = {"Communicating", "Device Information", "Mapping", "Checking EOL"};
    for (int l = 0; l < 4; ++l) {
        TLoopPanel& panel = fLoops[std::size_t(l)];
        panel.Box = new QGroupBox(Tr("LOOP ") + QString::number(l + 1));
        auto* grid = new QGridLayout(panel.Box);
        grid->addWidget(Bold(Tr("Actual/Expected Devices")), 0, 0, 1, 2);
        panel.Led = new ThhALed;
        panel.Led->setFixedSize(16, 16);
        panel.Led->setToolTip(Tr("Refresh on loop progress"));
        grid->addWidget(panel.Led, 0, 2);
        grid->setColumnStretch(1, 1);
        // Row 5 holds no widget and takes the spare height, which keeps the heading and the four
        // gauge rows together at the top.
        grid->setRowStretch(5, 1);
        for (int r = 0; r < 4; ++r) {
            panel.Captions[std::size_t(r)] = new QLabel(Tr(rows[r]));
            auto* gauge = new QProgressBar;
            gauge->setTextVisible(false);
            gauge->setMinimumWidth(30);
            gauge->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: #2eb82e; }"));
            // A range of 0 to 1 with value 0 draws an empty bar; a range of 0 to 0 would show the
            // busy animation.
            gauge->setMaximum(1);
            gauge->setValue(0);
            panel.Gauges[std::size_t(r)] = gauge;
            panel.Values[std::size_t(r)] = new QLabel(QStringLiteral("000/000"));
            grid->addWidget(panel.Captions[std::size_t(r)], 1 + r, 0);
            grid->addWidget(gauge, 1 + r, 1);
            grid->addWidget(panel.Values[std::size_t(r)], 1 + r, 2);
        }
        // The hidden "Checking EOL" row keeps its place: the area is cut at its top.
        for (QWidget* w : {static_cast<QWidget*>(panel.Captions[3]), static_cast<QWidget*>(panel.Gauges[3]),
                           static_cast<QWidget*>(panel.Values[3])}) {
            QSizePolicy policy = w->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            w->setSizePolicy(policy);
        }
        loops->addWidget(panel.Box);
    }
    lay->addWidget(fLoopArea);
    auto* head = new QHBoxLayout;
    head->addWidget(Bold(Tr("Loop Status")));
    head->addStretch();
    AddLastUpdate(head, fLoopStatusUpdate, fLoopStatusLed);
    auto* history = new QPushButton(Tr("Show History"));
    connect(history, &QPushButton::clicked, this, [this] { btnShowLoopStatusHistoryClick(); });
    head->addWidget(history);
    lay->addLayout(head);
    // The widths are for type, loop, description and time; the description, column 2, takes the
    // spare width and keeps at least 100 pixels.
    fLoopStatusList = ReportList({Tr("Type"), Tr("Loop"), Tr("Description"), Tr("Date Time")}, {85, 75, 305, 300},
                                 2, 100);
    lay->addWidget(fLoopStatusList, 1);
    auto* progress = new QHBoxLayout;
    AddLastUpdate(progress, fLoopProgressUpdate, fLoopProgressLed);
    progress->addStretch();
    // Built last but placed at index 1, directly below the loop boxes and above the "Loop Status"
    // heading.
    lay->insertLayout(1, progress);
    return page;
}

QWidget* TFormDiagnostics::MakeAnalogPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    struct TDesign {
        const char* Header;
        const char* Unit;
        const char* Axis;
        double Max;
    };
    // Fixed left axis ranges: AC 0 to 260 V, battery 0 to 40 V, charge current 0 to 726 mA.
    static const TDesign designs[] = {{"AC Voltage", "Volt", "Voltage(V)", 260},
                                      {"Battery Voltage", "Volt", "Voltage(V)", 40},
                                      {"Charge Current", "mA", "Current(mA)", 726}};
    // The index k ties a design to its entry in fCharts. AddAnalogSample fills the charts by the
    // same index, so the order AC, battery, charge must stay the same in both.
    for (int k = 0; k < 3; ++k) {
        TChart& c = fCharts[std::size_t(k)];
        c.View = new TAnalogChart(Tr(designs[k].Axis), designs[k].Max);
        auto* box = new QWidget;
        auto* v = new QVBoxLayout(box);
        auto* top = new QHBoxLayout;
        // The value 10 pixels right of its header, the unit 10 pixels right of the value.
        top->setSpacing(10);
        top->addWidget(Bold(Tr(designs[k].Header)));
        c.Value = new QLabel(QStringLiteral("0"));
        c.Value->setObjectName(QStringLiteral("lblAnalogValue%1").arg(k + 1));
        top->addWidget(c.Value);
        top->addWidget(new QLabel(Tr(designs[k].Unit)));
        top->addStretch();
        v->addLayout(top);
        v->addWidget(c.View, 1);
        // Fills a grid of two columns: k = 0, 1 and 2 give cells (0,0), (0,1) and (1,0), which
        // leaves (1,1) for the last update and the buttons.
        grid->addWidget(box, k / 2, k % 2);
    }
    auto* last = new QWidget;
    auto* v = new QVBoxLayout(last);
    auto* row = new QHBoxLayout;
    AddLastUpdate(row, fAnalogUpdate, fAnalogLed);
    row->addStretch();
    v->addLayout(row);
    auto* clear = new QPushButton(Tr("&Clear"));
    connect(clear, &QPushButton::clicked, this, [this] { btnClearClick(); });
    v->addWidget(clear, 0, Qt::AlignLeft);
    // "&Print" prints the page; the button stays hidden.
    fPrint = new QPushButton(Tr("&Print"));
    fPrint->hide();
    connect(fPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    v->addWidget(fPrint, 0, Qt::AlignLeft);
    v->addStretch();
    grid->addWidget(last, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    return page;
}

QWidget* TFormDiagnostics::MakeMappingPage()
{
    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    auto* lists = new QHBoxLayout;
    for (int l = 0; l < 4; ++l) {
        auto* box = new QGroupBox(Tr("LOOP ") + QString::number(l + 1));
        auto* v = new QVBoxLayout(box);
        v->addWidget(new QLabel(Tr("Map Error History")));
        auto* list = new QListWidget;
        v->addWidget(list);
        // The item holds the error's position in the document, not its text. The position is
        // checked again at the click, because the document may have been cleared or bound to
        // another file since the list was filled.
        connect(list, &QListWidget::itemClicked, this, [this, list] {
            const QListWidgetItem* item = list->currentItem();
            if (!item)
                return;
            const int index = item->data(Qt::UserRole).toInt();
            TMappingError& holder = TMappingError::Instance();
            if (holder.IsBound() && index >= 0 && index < holder.Document().Count())
                fMappingMemo->setPlainText(LocalizeText(holder.GetMappingErrorDescription(holder.Document().Items(index))));
        });
        fMappingLists[std::size_t(l)] = list;
        fMappingBoxes[std::size_t(l)] = box;
        lists->addWidget(box);
    }
    lay->addLayout(lists, 1);
    auto* row = new QHBoxLayout;
    AddLastUpdate(row, fMappingUpdate, fMappingLed);
    row->addStretch();
    // fRefreshButtons holds the device faults button at 0, this one at 1 and the counters button
    // at 2; EnableControls switches them together.
    fRefreshButtons[1] = new QPushButton(Tr("Refresh"));
    connect(fRefreshButtons[1], &QPushButton::clicked, this, [this] { StartDiagnosticsUpload(); });
    row->addWidget(fRefreshButtons[1]);
    lay->addLayout(row);
    fMappingMemo = new QPlainTextEdit(Tr("No Selection"));
    fMappingMemo->setReadOnly(true);
    fMappingMemo->setMaximumHeight(90);
    lay->addWidget(fMappingMemo);
    return page;
}

QWidget* TFormDiagnostics::MakeCountersPage()
{
    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(Bold(Tr("Message Counters")));
    AddLastUpdate(row, fCountersUpdate, fCountersLed);
    row->addStretch();
    lay->addLayout(row);
    // The boxes on this page are visible, unlike those of the device pages, and come with the
    // page's Refresh button.
    lay->addWidget(MakeLoopBoxes(lpAdvancedCounters, &fRefreshButtons[2]));
    fCounters = ReportList({Tr("Message Description"), Tr("Loop"), Tr("Count"), Tr("Error")}, {410, 75, 100, 100}, 0,
                           100);
    lay->addWidget(fCounters, 1);
    return page;
}

// Creates the boxes of one loop page and records them in fLoopBoxes. With a null refresh no button
// is made; otherwise the new button is handed back through the pointer.
QWidget* TFormDiagnostics::MakeLoopBoxes(TLoopPage page, QPushButton** refresh)
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(Tr("Loop")));
    for (int l = 1; l <= 4; ++l) {
        auto* box = new QCheckBox(QString::number(l));
        // The click has already changed the box: its state is the new selection (mouse and
        // space alike).
        connect(box, &QCheckBox::clicked, this, [this, page, l](bool on) { LoopSelectionChanged(page, l, on); });
        // Loops count from 1 in calls and captions and from 0 in the arrays. The signal connected
        // above is clicked, which setChecked does not emit, so UpdateLoopSelections can set the
        // boxes without starting a rebuild.
        fLoopBoxes[std::size_t(page)][std::size_t(l - 1)] = box;
        row->addWidget(box);
    }
    row->addStretch();
    if (refresh) {
        *refresh = new QPushButton(Tr("Refresh"));
        connect(*refresh, &QPushButton::clicked, this, [this] { StartDiagnosticsUpload(); });
        row->addWidget(*refresh);
    }
    return bar;
}

// ---- Pages shown ----

void TFormDiagnostics::SetPageShown(QWidget* page, bool shown) { fPages->setTabVisible(fPages->indexOf(page), shown); }

// Pages are hidden and not removed, so indexOf still finds them and the indexes of the others do
// not move.
bool TFormDiagnostics::PageShown(QWidget* page) const { return fPages->isTabVisible(fPages->indexOf(page)); }

// Compares with the caption as displayed, so it must be passed translated. Hidden pages are found
// too; an unknown caption gives null.
QWidget* TFormDiagnostics::Page(const QString& caption) const
{
    for (int i = 0; i < fPages->count(); ++i)
        if (fPages->tabText(i) == caption)
            return fPages->widget(i);
    return nullptr;
}

// isHidden tells whether the box itself was hidden, so the answer does not depend on which tab is
// in front or whether the window is on screen yet.
bool TFormDiagnostics::LoopPanelShown(int loop) const { return !fLoops[std::size_t(loop - 1)].Box->isHidden(); }

// One caption is enough to ask: ShowLoopStatus switches rows 2 and 3 together, with their gauges
// and values.
bool TFormDiagnostics::MappingRowsShown(int loop) const { return !fLoops[std::size_t(loop - 1)].Captions[3]->isHidden(); }

bool TFormDiagnostics::LoopBoxShown(TLoopPage page, int loop) const
{
    // The device pages show their own boxes.
    const TDeviceFaultsPage* faults = page == lpDeviceFaults ? findChild<TDeviceFaultsPage*>() : nullptr;
    const TDeviceHistoryPage* history = page == lpDeviceHistory ? findChild<TDeviceHistoryPage*>() : nullptr;
    // The window's own box answers for the counters page, and also for the history page when that
    // was not created for want of a dialogs service.
    const QCheckBox* box = faults    ? faults->LoopBox(loop)
                           : history ? history->LoopBox(loop)
                                     : fLoopBoxes[std::size_t(page)][std::size_t(loop - 1)];
    return !box->isHidden();
}

// The loop counts from 1 and the row from 0, so (2, 2) is the mapping text of loop 2, with the
// actual count before the expected one.
QString TFormDiagnostics::LoopProgressText(int loop, int row) const
{
    return fLoops[std::size_t(loop - 1)].Values[std::size_t(row)]->text();
}

QString TFormDiagnostics::RefreshRateText() const { return fRefreshRate->text(); }

QString TFormDiagnostics::ConnectCaption() const { return fConnect->text(); }

// ---- Opening ----

void TFormDiagnostics::BindHolders()
{
    if (!fPanel)
        return;
    const QString name = fPanel->PanelName();
    TADXFiles& files = TADXFiles::Instance();
    // Each holder is bound on its own: one file that cannot be opened must not leave the others
    // on the previous panel's files, where the next Refresh would clear and save them.
    const std::pair<const char*, std::function<void()>> binds[] = {
        {"loop progress", [&] { TLoopProgress::Instance().SetFilename(files.GetDiagLoopProgressFileName(name)); }},
        {"loop status",
         [&] {
             // The status holder is created anew for the panel given by RatePanel, with null
             // properties if there is none, and only then gets its file name, which comes from
             // fPanel.
             TPanelStatus& status = TPanelStatus::Create(RatePanel() ? RatePanel()->PropPanel() : nullptr);
             status.SetFileName(files.GetDiagLoopStatusFileName(name));
         }},
        {"analog status", [&] { TAnalogStatus::Instance().SetFilename(files.GetDiagAnalogStatusFileName(name)); }},
        {"mapping errors", [&] { TMappingError::Create().SetFilename(files.GetDiagMappingErrorsFileName(name)); }},
        {"message counters", [&] { TMessageCounter::Create().SetFilename(files.GetDiagMessageCountersFileName(name)); }},
    };
    QStringList errors;
    for (const auto& [what, bind] : binds) {
        // A failing bind is logged and the loop goes on with the next holder; the texts are
        // collected so that the user gets one message for all of them.
        try {
            bind();
        } catch (const std::exception& e) {
            qCWarning(lcApp) << "The" << what << "document could not be opened:" << e.what();
            errors << QString::fromLocal8Bit(e.what());
        }
    }
    if (!errors.isEmpty() && fServices.Dialogs)
        fServices.Dialogs->ShowMessage(TDialogKind::Error, errors.join(QLatin1Char('\n')));
    // The device status history: the state bits lookup of the shown panel's model, and the
    // panel's ".DSH" (written empty first when missing) as the document the device pages record
    // into. A damaged file is left as it is and no history is recorded while the window is open.
    SetDeviceHistoryDocument({});
    // The document was reset just above, so if anything here throws, the device pages are left
    // with that empty document and not with the one of the panel shown before.
    try {
        const QString historyFile = files.GetDiagDeviceStatusHistory(name);
        // RatePanel cannot be null here: it falls back to fPanel, which was tested at the top. Its
        // properties can be, and then the lookups are opened for KvrC.
        TPropADXPanel* props = RatePanel()->PropPanel();
        // Comes before the load, because it is the step that writes a missing history file.
        OpenDeviceStatusLookups(props ? props->Model() : TPanelType::KvrC, historyFile);
        SetDeviceHistoryDocument(LoadDeviceStatusHistory(historyFile));
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "The device status history could not be opened:" << e.what();
        if (fServices.Dialogs)
            fServices.Dialogs->ShowMessage(TDialogKind::Error, QString::fromLocal8Bit(e.what()));
    }
}

// The panel whose refresh rate, properties and model count: the current one if the services name
// it, otherwise the diagnostics panel. It can be null when both are.
TADXPanel* TFormDiagnostics::RatePanel() const { return fServices.CurrentPanel ? fServices.CurrentPanel : fPanel; }

// Without a panel or a session the matching fields keep their defaults. A session that is still
// trying to connect counts as connected.
TLoopStatusView::TContext TFormDiagnostics::LoopContext() const
{
    TLoopStatusView::TContext context;
    TADXPanel* panel = RatePanel();
    if (panel && panel->PropPanel())
        context.DatabaseVersion = panel->PropPanel()->Database_Version().toInt();
    context.Channel = CurrentChannel();
    if (fServices.Session) {
        const TConnectionStatusType s = fServices.Session->SMConnectionStatus();
        context.Connected = s == TConnectionStatusType::ctConnected || s == TConnectionStatusType::ctTryingToConnect;
    }
    return context;
}

// The order matters: the holders must be bound before the pages read them, and polling starts once
// the pages are filled. The saved hint pause is put back by closeEvent or the destructor.
void TFormDiagnostics::Load(bool withProgress)
{
    SaveHintPause();
    fSampleCounter = 0;
    SetPageShown(fCountersPage, TRegIniObj().Diagnostics());
    BindHolders();
    // With the progress form the same loading runs as its task; the ShowProgressInfo calls inside
    // then report each stage.
    if (withProgress)
        ShowProgressForm(Tr("Initializing Diagnostics..."), true, [this] { InitializeDiagnostics(); });
    else
        InitializeDiagnostics();
    if (fServices.Session && fServices.Session->SMConnectionStatus() == TConnectionStatusType::ctConnected)
        fConnect->setText(Tr("Disconnect"));
    fPages->setCurrentWidget(fLoopStatusPage);
    StartStatusPolling();
}

void TFormDiagnostics::InitializeDiagnostics()
{
    const QString panelName = fServices.CurrentPanel ? fServices.CurrentPanel->PanelName() : QString();
    setWindowTitle(Tr("Diagnostics for ") + panelName);
    ShowProgressInfo(Tr("Loading Loop Status"));
    LoadLoopStatusPage();
    Refresh_LoopProgress();
    // Must follow the loop status, because the selection is worked out by fLoopView, and must come
    // before the device pages and the counters, which list only the selected loops.
    UpdateLoopSelections(true);
    ShowProgressInfo(Tr("Loading Device Status"));
    // The callback is set by AddDevicePages and rebuilds the device faults page.
    if (OnRefreshDeviceStatus)
        OnRefreshDeviceStatus();
    ShowProgressInfo(Tr("Loading Mapping Status"));
    Refresh_MappingErrors();
    ShowProgressInfo(Tr("Loading Message Counters"));
    Refresh_MessageCounters();
    ShowProgressInfo(Tr("Loading Analog Status..."));
    LoadAnalogCharts();
}

// ---- Loop status ----

void TFormDiagnostics::ShowLoopStatus()
{
    // Redraws everything that depends on fLoopView: the condition rows, the loop boxes, the
    // mapping rows and lists, and the mapping tab. The view must have been loaded or refreshed
    // just before.
    fLoopStatusList->clear();
    for (const TLoopConditionRow& row : fLoopView.Rows()) {
        auto* item = new QTreeWidgetItem(fLoopStatusList, QStringList{row.Caption} + row.SubItems);
        // A row without a known condition gets -1 in place of an ID.
        item->setData(0, Qt::UserRole, row.Found ? row.ID : -1);
    }
    for (int loop = 1; loop <= 4; ++loop) {
        TLoopPanel& panel = fLoops[std::size_t(loop - 1)];
        panel.Box->setVisible(fLoopView.LoopShown(loop));
        const bool mapping = fLoopView.MappingShown(loop);
        // Rows 2 and 3, "Mapping" and "Checking EOL", are shown only for a loop with mapping, and
        // the loop's list on the mapping page follows the same flag.
        for (int r = 2; r < 4; ++r) {
            panel.Captions[std::size_t(r)]->setVisible(mapping);
            panel.Gauges[std::size_t(r)]->setVisible(mapping);
            panel.Values[std::size_t(r)]->setVisible(mapping);
        }
        fMappingBoxes[std::size_t(loop - 1)]->setVisible(mapping);
    }
    SetPageShown(fMappingPage, fLoopView.MappingPageVisible());
    fLoopStatusUpdate->setText(fLoopView.LastUpdate());
    UpdateMappingLayout();
}

// First load of the page, used while the window opens; later changes go through
// Refresh_LoopStatus, which also lights the LED.
void TFormDiagnostics::LoadLoopStatusPage()
{
    if (!TPanelStatus::Exists())
        return;
    const TPanelStatus& status = TPanelStatus::Instance();
    fLoopView.Load(status, LoopContext());
    // The bar counts the record's bits, whose length the load has just chosen.
    const int bits = fLoopView.Extended() ? TLoopStatusRecord::kSize * 8 : TLoopStatusRecord::kShortSize * 8;
    // Maximum and position are the same, so the bar goes to full in one step once the record has
    // been decoded.
    SetProgressMax(bits);
    SetProgressPosition(bits);
    ShowLoopStatus();
}

// The context is built again for each refresh, because the connection state and the channel can
// change while the window is open.
void TFormDiagnostics::Refresh_LoopStatus()
{
    if (!TPanelStatus::Exists())
        return;
    fLoopStatusLed->ChangeValue(true);
    fLoopView.Refresh(TPanelStatus::Instance(), LoopContext());
    ShowLoopStatus();
}

// The LEDs light even when no document is bound. A loop that has no item in the document keeps the
// numbers it showed before.
void TFormDiagnostics::Refresh_LoopProgress()
{
    fLoopProgressLed->ChangeValue(true);
    for (TLoopPanel& p : fLoops)
        p.Led->ChangeValue(true);
    TLoopProgress& holder = TLoopProgress::Instance();
    if (!holder.IsBound())
        return;
    const IXMLLoopProgressType& doc = holder.Document();
    fLoopProgressUpdate->setText(LastUpdateText(doc.Get_LastUpdate()));
    for (int i = 0; i < doc.Count(); ++i) {
        const IXMLLoopProgressItemType item = doc.Items(i);
        const int loop = item.Get_Loop();
        // The loop number comes from the file and is used as an array index, so anything outside 1
        // to 4 is skipped.
        if (loop < 1 || loop > 4)
            continue;
        TLoopPanel& panel = fLoops[std::size_t(loop - 1)];
        // Each pair is the expected count, then the actual one, in the row order of
        // MakeLoopStatusPage. The first two rows share the expected number of devices.
        const int values[4][2] = {{item.Get_expDevices(), item.Get_ActDevices()},
                                  {item.Get_expDevices(), item.Get_ActSerial()},
                                  {item.Get_expMapping(), item.Get_actMapping()},
                                  {item.Get_expEOL(), item.Get_ActEOL()}};
        for (int r = 0; r < 4; ++r) {
            // An empty range would turn the bar into a busy indicator: 0 expected shows empty.
            panel.Gauges[std::size_t(r)]->setMaximum(std::max(values[r][0], 1));
            // The value is held to the expected count because QProgressBar ignores a value above
            // its maximum. With 20 expected and 22 found the bar is full at 20 while the text says
            // 22/20.
            panel.Gauges[std::size_t(r)]->setValue(std::min(values[r][1], values[r][0]));
            panel.Values[std::size_t(r)]->setText(QString::number(values[r][1]) + QLatin1Char('/') + QString::number(values[r][0]));
        }
    }
}

// Replaces the selection of the three loop pages with the one fLoopView works out, including
// choices made by clicks. Only the state and the boxes change; rebuilding the pages is left to the
// caller.
void TFormDiagnostics::UpdateLoopSelections(bool isFormShow)
{
    if (!TPanelStatus::Exists())
        return;
    const std::array<bool, 4> selected = fLoopView.LoopSelections(TPanelStatus::Instance(), isFormShow);
    for (int page = 0; page < 3; ++page)
        for (int l = 0; l < 4; ++l) {
            fSelected[std::size_t(page)][std::size_t(l)] = selected[std::size_t(l)];
            QCheckBox* box = fLoopBoxes[std::size_t(page)][std::size_t(l)];
            box->setVisible(selected[std::size_t(l)]);
            box->setChecked(selected[std::size_t(l)]);
        }
    // The device pages' own boxes follow; the pages are rebuilt later.
    if (auto* faults = findChild<TDeviceFaultsPage*>())
        faults->SetLoopSelections(selected);
    if (auto* history = findChild<TDeviceHistoryPage*>())
        history->SetLoopSelections(selected);
}

// The range test comes first and guards the array index, so a loop number read from a document can
// be passed in as it is; outside 1 to 4 it counts as not selected.
bool TFormDiagnostics::LoopSelected(TLoopPage page, int loop) const
{
    return loop >= 1 && loop <= 4 && fSelected[std::size_t(page)][std::size_t(loop - 1)];
}

// The new state is stored before the refresh, because Refresh_MessageCounters reads it back
// through LoopSelected.
void TFormDiagnostics::LoopSelectionChanged(TLoopPage page, int loop, bool selected)
{
    if (loop < 1 || loop > 4)
        return;
    fSelected[std::size_t(page)][std::size_t(loop - 1)] = selected;
    switch (page) {
    case lpDeviceFaults:
        if (OnRefreshDeviceStatus)
            OnRefreshDeviceStatus();
        break;
    case lpAdvancedCounters: Refresh_MessageCounters(); break;
    case lpDeviceHistory:
        if (OnRefreshDeviceHistory)
            OnRefreshDeviceHistory();
        break;
    }
}

// ---- Mapping errors and counters ----

void TFormDiagnostics::Refresh_MappingErrors()
{
    // The LED lights and the lists are emptied before the holder is tested, so without a bound
    // document the page shows no errors.
    fMappingLed->ChangeValue(true);
    for (QListWidget* list : fMappingLists)
        list->clear();
    if (!TMappingError::Exists() || !TMappingError::Instance().IsBound())
        return;
    TMappingError& holder = TMappingError::Instance();
    const IXMLMappingErrorsType& doc = holder.Document();
    fMappingUpdate->setText(LastUpdateText(doc.Get_LastUpdate()));
    const TLookupDataSet* lookup = holder.Lookup();
    SetProgressMax(doc.Count());
    for (int i = 0; i < doc.Count(); ++i) {
        SetProgressPosition(i + 1);
        const IXMLMappingErrorType error = doc.Items(i);
        const int loop = error.Get_Loop();
        if (loop < 1 || loop > 4)
            continue;
        // Both the lookup table and the row for this error code may be missing; the error is then
        // still listed, under a fixed text.
        const TXmlRow* row = lookup ? lookup->FindKey(error.Get_Error()) : nullptr;
        // Passing the list to the constructor adds the item to it and makes the list its owner.
        auto* item = new QListWidgetItem(row ? LocalizeText(row->Text(QStringLiteral("MapError"))) : Tr("Lookup not found"),
                                         fMappingLists[std::size_t(loop - 1)]);
        // The document position is needed for the description, as it differs from the row: errors
        // on loops 1, 2 and 1 give list 1 the rows 0 and 1 with positions 0 and 2.
        item->setData(Qt::UserRole, i);
    }
}

void TFormDiagnostics::Refresh_MessageCounters()
{
    fCounters->clear();
    fCountersLed->ChangeValue(true);
    if (!TMessageCounter::Exists() || !TMessageCounter::Instance().IsBound())
        return;
    TMessageCounter& holder = TMessageCounter::Instance();
    const IXMLMessageCountersType& doc = holder.Document();
    fCountersUpdate->setText(LastUpdateText(doc.Get_LastUpdate()));
    const TLookupDataSet* lookup = holder.Lookup();
    for (int i = 0; i < doc.Count(); ++i) {
        const IXMLMessageCounterType counter = doc.Items(i);
        // Drops counters of loops that are not checked, and also those with a loop number outside
        // 1 to 4.
        if (!LoopSelected(lpAdvancedCounters, counter.Get_Loop()))
            continue;
        const TXmlRow* row = lookup ? lookup->FindKey(counter.Get_ID()) : nullptr;
        // A counter whose ID is not in the lookup gets a row with the first column only.
        if (!row) {
            new QTreeWidgetItem(fCounters, QStringList{Tr("Lookup not found")});
            continue;
        }
        auto* item = new QTreeWidgetItem(fCounters, QStringList{LocalizeText(row->Text(QStringLiteral("Msg"))),
                                                                QString::number(counter.Get_Loop()),
                                                                QString::number(counter.Get_Count()),
                                                                QString::number(counter.Get_Error())});
        // A single error is enough to mark the row as a fault; the image number is stored on the
        // item.
        item->setData(0, Qt::UserRole, StatusTypeImage(counter.Get_Error() > 0 ? TStatusType::Fault : TStatusType::Normal));
    }
}

// ---- Analog charts ----

void TFormDiagnostics::AddAnalogSample(int index)
{
    // Adds one sample to all three charts at the same position, fSampleCounter. Index 0 is the
    // newest sample, and only that one also redraws the charts and updates the value labels.
    TAnalogStatus& holder = TAnalogStatus::Instance();
    if (!holder.IsBound() || index < 0 || index >= holder.Document().Count())
        return;
    const TAnalogSample sample = AnalogSampleOf(holder.Document().Items(index));
    const double values[3] = {sample.AC, sample.Battery, sample.Charge};
    for (int k = 0; k < 3; ++k)
        fCharts[std::size_t(k)].View->AddSample(fSampleCounter, values[k], sample.Time);
    fSampleCounter += 1;
    if (index != 0)
        return;
    // The newest sample fits the axes and shows the values.
    for (int k = 0; k < 3; ++k) {
        fCharts[std::size_t(k)].View->ShowSamples(true);
        fCharts[std::size_t(k)].Value->setText(FloatToUSText(values[k]));
    }
}

// The document is ordered newest first and the charts oldest first, so it is read backwards: with
// 3 samples, indexes 2, 1 and 0 get the positions 0, 1 and 2.
void TFormDiagnostics::LoadAnalogCharts()
{
    TAnalogStatus& holder = TAnalogStatus::Instance();
    if (!holder.IsBound())
        return;
    const IXMLAnalogStatusType& doc = holder.Document();
    fAnalogUpdate->setText(LastUpdateText(doc.Get_LastUpdate()));
    const int count = doc.Count();
    if (count == 0)
        return;
    SetProgressMax(count);
    // The older samples are only kept; the newest then fits the axes and the values, and each
    // series is filled in one replace.
    for (int i = count - 1; i > 0; --i) {
        const TAnalogSample sample = AnalogSampleOf(doc.Items(i));
        fCharts[ckACVoltage].View->AddSample(fSampleCounter, sample.AC, sample.Time);
        fCharts[ckBatteryVoltage].View->AddSample(fSampleCounter, sample.Battery, sample.Time);
        fCharts[ckChargeCurrent].View->AddSample(fSampleCounter, sample.Charge, sample.Time);
        fSampleCounter += 1;
        // The bar moves once per 256 samples, at 256, 512 and so on, since an update per sample
        // would slow down a long load. The last position is set after the loop.
        if ((count - i) % 256 == 0)
            SetProgressPosition(count - i);
    }
    AddAnalogSample(0);
    SetProgressPosition(count);
}

// Every call appends the document's newest sample as another point, so it should run once for each
// analog status received.
void TFormDiagnostics::Refresh_AnalogStatus()
{
    fAnalogLed->ChangeValue(true);
    TAnalogStatus& holder = TAnalogStatus::Instance();
    if (holder.IsBound())
        fAnalogUpdate->setText(LastUpdateText(holder.Document().Get_LastUpdate()));
    AddAnalogSample(0);
}

// The document and the charts are emptied together, so the older samples do not return when the
// window is opened again.
void TFormDiagnostics::btnClearClick()
{
    TAnalogStatus::Instance().ClearXML();
    for (TChart& c : fCharts)
        c.View->Clear();
}

void TFormDiagnostics::ResetZoom(TChartKind kind) { fCharts[kind].View->ResetZoom(); }

// ---- Dispatcher ----

void TFormDiagnostics::UploadDispatched(quint8 kind, bool changed)
{
    fCommLed->ChangeValue(true);
    switch (kind) {
    case kPanelStatusKind:
        // A status that has changed redraws the page and then the loop selections, which are
        // worked out from the refreshed view. An unchanged one moves only the time of the last
        // update.
        if (changed) {
            Refresh_LoopStatus();
            UpdateLoopSelections(false);
        } else if (TPanelStatus::Exists() && !TPanelStatus::Instance().XMLLoopStatus().IsNull()) {
            fLoopStatusLed->ChangeValue(true);
            fLoopStatusUpdate->setText(LastUpdateText(TPanelStatus::Instance().XMLLoopStatus().Get_LastUpdate()));
        }
        break;
    case kLoopProgressKind: Refresh_LoopProgress(); break;
    case kAnalogStatusKind: Refresh_AnalogStatus(); break;
    default: break;
    }
}

// ---- Polling and reads ----

void TFormDiagnostics::StartStatusPolling()
{
    // fRefreshMs keeps the panel's normal rate, 3000 ms without a panel, for StopStatusPolling to
    // put back. While the window is open the session polls at PollInterval and asks for all status
    // types.
    TADXPanel* panel = RatePanel();
    fRefreshMs = panel ? panel->GetRefreshRate() : 3000;
    if (fServices.Session) {
        fServices.Session->SetPanelStatusTimerInterval(PollInterval());
        fServices.Session->SetPanelStatus_UploadType(TPanelStatus_UploadType::ptAll);
    }
    fRefreshRate->setText(RefreshRateLabel(PollInterval()));
    // Set with or without a session; closeEvent and the destructor test it to see whether
    // StopStatusPolling is still due.
    fPolling = true;
}

void TFormDiagnostics::StopStatusPolling()
{
    // Cleared before the session is tested, so the destructor does not stop the polling again
    // after closeEvent has done so.
    fPolling = false;
    if (!fServices.Session)
        return;
    fServices.Session->SetPanelStatusTimerInterval(fRefreshMs);
    fServices.Session->SetPanelStatus_UploadType(TPanelStatus_UploadType::ptStatusOnly);
    // Only a status read still waiting is dropped; a write, read or report goes on.
    fServices.Session->DropStatusPollReply();
}

// Tells a visitor why nothing happens, so callers just return on false. Without a dialogs service
// there is no authority to ask for, and the action is allowed.
bool TFormDiagnostics::MayCommunicate()
{
    if (!fServices.Dialogs || fServices.Dialogs->CurrentAuthority() != TAuthority::Visitor)
        return true;
    fServices.Dialogs->ShowMessage(TDialogKind::Information, Tr("You are not allowed to communicate with the panel."));
    return false;
}

void TFormDiagnostics::btnConnectClick()
{
    if (!MayCommunicate())
        return;
    if (fServices.ConnectDisconnect)
        fServices.ConnectDisconnect();
    // Comes after the connect or disconnect, so the interval of this window is the one that stands
    // in the session.
    if (fServices.Session)
        fServices.Session->SetPanelStatusTimerInterval(PollInterval());
}

// Starts the full read. The old mapping errors and counters are cleared first so that the new read
// does not add to them, and the pages stay disabled until DiagnosticsUploadDone.
void TFormDiagnostics::StartDiagnosticsUpload()
{
    if (!MayCommunicate() || !fServices.Session)
        return;
    if (TMappingError::Exists())
        TMappingError::Instance().ClearXML();
    if (TMessageCounter::Exists())
        TMessageCounter::Instance().ClearXML();
    fPages->setEnabled(false);
    // The window can be gone by the time the read ends; the guarded pointer is then null and the
    // callback does nothing.
    QPointer<TFormDiagnostics> self(this);
    fServices.Session->PanelDiagnostic_Upload([self] {
        if (self)
            self->DiagnosticsUploadDone();
    });
    // If the session is disconnected after the call, the pages are given back at once and do not
    // wait for the callback.
    if (fServices.Session->SMConnectionStatus() == TConnectionStatusType::ctDisconnected)
        fPages->setEnabled(true);
}

void TFormDiagnostics::DiagnosticsUploadDone()
{
    // The pages are enabled before anything is saved, so an error while saving cannot leave the
    // window locked.
    fPages->setEnabled(true);
    if (fServices.EnableCommunicationGUI)
        fServices.EnableCommunicationGUI(true);
    try {
        if (TADXPanel* diag = fServices.Session ? fServices.Session->DiagnosticPanel() : nullptr)
            diag->SavePanel();
        if (TMappingError::Exists())
            TMappingError::Instance().Save();
        if (TMessageCounter::Exists())
            TMessageCounter::Instance().Save();
    } catch (const std::exception& e) {
        // A failed save is reported, and the pages below are still refreshed from the documents in
        // memory.
        qCWarning(lcApp) << "The diagnostics read could not be saved:" << e.what();
        if (fServices.Dialogs)
            fServices.Dialogs->ShowMessage(TDialogKind::Error, QString::fromLocal8Bit(e.what()));
    }
    // The faults page must be rebuilt before the history page at the end: its rebuild records a
    // history sample for each listed device, and the history page then shows it.
    if (OnRefreshDeviceStatus)
        OnRefreshDeviceStatus();
    Refresh_MessageCounters();
    Refresh_MappingErrors();
    if (OnRefreshDeviceHistory)
        OnRefreshDeviceHistory();
}

void TFormDiagnostics::SetConnectCaption(const QString& caption) { fConnect->setText(LocalizeText(caption)); }

// The history page has its own Refresh button, which is not in fRefreshButtons and is switched
// with fPages as its child.
void TFormDiagnostics::EnableControls(bool enabled)
{
    fPages->setEnabled(enabled);
    fConnect->setEnabled(enabled);
    for (QPushButton* b : fRefreshButtons)
        if (b)
            b->setEnabled(enabled);
}

void TFormDiagnostics::ShowCommStatus(const QString& text) { fCommStatus->setText(text); }

void TFormDiagnostics::btnShowLoopStatusHistoryClick()
{
    // A modal dialog on the stack: exec returns when it is closed, and the dialog is destroyed
    // with this function.
    TFormLoopStatusHistory history(fServices.Dialogs, this);
    if (fServices.CurrentPanel)
        history.setWindowTitle(Tr("LoopStatus History for ") + fServices.CurrentPanel->PanelName());
    history.exec();
}

// Runs on every tick of fLedTimer. An LED added to the window must be listed here too, or it stays
// lit after its first flash.
void TFormDiagnostics::LedsOff()
{
    for (ThhALed* led : {fCommLed, fLoopStatusLed, fAnalogLed, fMappingLed, fCountersLed, fLoopProgressLed})
        led->ChangeValue(false);
    for (TLoopPanel& p : fLoops)
        p.Led->ChangeValue(false);
}

// Saves the documents that polling changes; mapping errors and counters are saved at the end of
// their read. Exceptions are caught here because closeEvent calls this, and an exception must not
// leave a Qt event handler.
void TFormDiagnostics::SaveHolders()
{
    try {
        if (TPanelStatus::Exists())
            TPanelStatus::Instance().Save();
        if (TLoopProgress::Instance().IsBound())
            TLoopProgress::Instance().Save();
        if (TAnalogStatus::Instance().IsBound())
            TAnalogStatus::Instance().Save();
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "The diagnostics documents could not be saved:" << e.what();
        if (fServices.Dialogs)
            fServices.Dialogs->ShowMessage(TDialogKind::Error, QString::fromLocal8Bit(e.what()));
    }
}

void TFormDiagnostics::closeEvent(QCloseEvent* event)
{
    // Polling ends before the documents are saved. The flag is false if it has already been
    // stopped.
    if (fPolling)
        StopStatusPolling();
    fLedTimer->stop();
    SaveHolders();
    RestoreHintPause();
    QDialog::closeEvent(event);
}

// Returns only when the window is closed. The window lives on the stack, so its destructor removes
// the upload listener before control goes back to the caller.
void ShowDiagnostics(TADXPanel& diagnosticsPanel, TFormDiagnostics::TServices services, QWidget* parent)
{
    TFormDiagnostics window(&diagnosticsPanel, std::move(services), parent);
    window.Load(true);
    ExecTransferWindow(window);
}

// ---- Device pages ----

void TFormDiagnostics::AddDevicePages(QVBoxLayout* faultsLayout, QVBoxLayout* historyLayout)
{
    // The same path BindHolders loads the history from, so the device pages write to the file that
    // was read. Without a panel it stays empty.
    const QString historyFile = fPanel ? TADXFiles::Instance().GetDiagDeviceStatusHistory(fPanel->PanelName()) : QString();
    auto* faults = new TDeviceFaultsPage;
    faults->SetPanel(fPanel, historyFile);
    faultsLayout->addWidget(faults, 1);
    fRefreshButtons[0] = faults->RefreshButton();
    connect(faults, &TDeviceFaultsPage::RefreshRequested, this, [this] { StartDiagnosticsUpload(); });
    // The plain pointer is enough: the layout has made the page a child of this window, which also
    // owns the callback.
    OnRefreshDeviceStatus = [faults] { faults->Rebuild(); };
    // The history page needs a dialogs service by reference. Without one it is left out and
    // OnRefreshDeviceHistory stays empty, which is why callers test it first.
    if (!fServices.Dialogs) {
        historyLayout->addStretch();
        return;
    }
    auto* history = new TDeviceHistoryPage(*fServices.Dialogs);
    history->SetHistoryFile(historyFile);
    historyLayout->addWidget(history, 1);
    connect(history, &TDeviceHistoryPage::RefreshRequested, this, [this] { StartDiagnosticsUpload(); });
    OnRefreshDeviceHistory = [history] { history->RefreshDeviceHistory(); };
    // A double click on a faulty device shows its history.
    connect(faults, &TDeviceFaultsPage::HistoryRequested, this, [this, history](int element) {
        fPages->setCurrentWidget(fDeviceHistoryPage);
        history->ShowPage();
        // Selecting comes last because ShowPage rebuilds the list and drops the selection. If the
        // device's loop is not checked on the history page, no row is selected.
        history->SelectElement(element);
    });
    connect(fPages, &QTabWidget::currentChanged, history, [this, history](int index) {
        // The list is rebuilt whenever the tab comes to the front, so it shows samples recorded
        // while another page was open.
        if (fPages->widget(index) == fDeviceHistoryPage)
            history->ShowPage();
    });
}

} // namespace zel
