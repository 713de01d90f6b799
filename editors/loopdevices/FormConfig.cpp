/*
 * Builds and runs the dialog in which a panel's loop devices are set up: a page per grid with its
 * model list, quantity box and address table, an event notification area and a property inspector.
 * The constructor makes the widgets, and Prepare, on the first show, fills in rows, captions and
 * models. Decisions about devices go to fCore, which has the dialog as its view and is handed what
 * the user clicks, types or drops. Clicks, keys, the wheel and page changes meet in ClickCell,
 * which asks fCore to select the cell and then binds one of two shared in-place editors and lays
 * it over the cell. Grid numbers count from 1, while the arrays of widgets and the tab indexes
 * count from 0.
 */
#include "editors/loopdevices/FormConfig.h"

#include "core/ADXPropDecl.h"
#include "core/ADXFiles.h"
#include "core/ProgramValues.h"
#include "core/UserDialogs.h"
#include "devices/DefaultDevices.h"
#include "devices/PropDevice.h"
#include "devices/ShortAddressAllocation.h"
#include "editors/EditorsLog.h"
#include "editors/notifications/FormEventNotification.h"
#include "editors/widgets/FormNumeric.h"
#include "editors/inspector/FormObjectInspector.h"
#include "editors/widgets/KVRColorStringGrid.h"
#include "editors/widgets/KVRSpinEdit.h"
#include "editors/inspector/PropLineEdit.h"
#include "editors/inspector/PropPickers.h"
#include "panels/ADXPanel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDrag>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace zel {

namespace {

// Pixels for a table row; the notification area's least height is reckoned from it too.
constexpr int kRowHeight = 20;
// The narrowest each column gets; wider grids share their width out by GridColumnWidths.
constexpr int kDesignWidths[TLoopGridLayout::ColumnCount] = {40, 110, 120, 100, 100};
// A message column shows a whole message line: the 20 characters a device's message holds, in the
// grid's font (a digit stands for an average character), with the cell's padding.
constexpr int kMessageCharacters = 20;
constexpr int kCellPadding = 8;

// With a digit 7 pixels wide the result is 20 * 7 + 8 = 148, which then overrides the 100 in
// kDesignWidths for the two message columns.
int MessageColumnWidth(const QFontMetrics& metrics)
{
    return metrics.horizontalAdvance(QString(kMessageCharacters, QLatin1Char('0'))) + kCellPadding;
}
const char* const kGridMime = "application/x-zelcor-loop-address";

// An inspector error on its way to the window.
class TInspectorErrorEvent : public QEvent {
public:
    // The text is held by value, so it is still there when the event loop delivers the event after
    // the reporting call has returned.
    explicit TInspectorErrorEvent(QString text) : QEvent(TFormConfig::InspectorErrorEvent), Text(std::move(text)) {}
    QString Text;
};

// The two pictures of the model lists: 0 detector, 1 module.
QIcon ModelIcon(int index)
{
    QPixmap pixmap(16, 16);
    // A new pixmap starts with undefined pixels; without this fill the corners round the shape
    // would show them.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 1));
    if (index == 0) {
        painter.setBrush(QColor(236, 236, 236));
        // The half-pixel edges let the one-pixel pen fall on whole pixels: the left edge at 1.5 is
        // painted from 1 to 2.
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        painter.setBrush(QColor(200, 40, 40));
        painter.drawEllipse(QRectF(6, 6, 4, 4));
    } else {
        painter.setBrush(QColor(70, 110, 180));
        painter.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
    }
    return QIcon(pixmap);
}

// True for the panel types that FillModelLists treats as one group: detectors go to the odd grid,
// and modules join them there except on QorC, where they get the grid after it.
bool IsSplitQorSarn(TPanelType type)
{
    switch (type) {
    case TPanelType::QorA:
    case TPanelType::QorB:
    case TPanelType::QorC:
    case TPanelType::SarnA:
    case TPanelType::SarnB: return true;
    default: return false;
    }
}

} // namespace

// The order of building matters: fCore gets its view first, the pages come before the tab signal
// is connected, and the in-place editors come last. The grids stay without address rows until
// Prepare runs.
TFormConfig::TFormConfig(TADXPanel& panel, IUserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), fCore(panel, dialogs), fHandlers(&panel, dialogs, this)
{
    setObjectName(QStringLiteral("FormConfig"));
    setWindowTitle(Tr("Configuration"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setSizeGripEnabled(true);
    fCore.SetView(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    outer->addWidget(splitter, 1);

    // Left: the pages, the command panel and the event notifications.
    auto* configArea = new QWidget(splitter);
    configArea->setMinimumSize(672, 458);
    auto* left = new QVBoxLayout(configArea);
    left->setContentsMargins(0, 0, 0, 0);
    pcDeviceConfig = new QTabWidget(configArea);
    pcDeviceConfig->setObjectName(QStringLiteral("pcDeviceConfig"));
    left->addWidget(pcDeviceConfig, 3);
    // Pages are added in grid order, so the tab index is the grid number less 1. ShowGrid, Prepare
    // and the currentChanged handler rely on that.
    for (int grid = 1; grid <= TLoopGridLayout::GridCount; ++grid)
        CreatePage(grid);

    auto* pnlCommand = new QWidget(configArea);
    pnlCommand->setObjectName(QStringLiteral("pnlCommand"));
    auto* commands = new QHBoxLayout(pnlCommand);
    commands->setContentsMargins(0, 2, 0, 2);
    btbnChangeDevAddr = new QPushButton(Tr("C&hange Address"), pnlCommand);
    BitBtnAddDevice = new QPushButton(Tr("&Add Device"), pnlCommand);
    btbnSelectAll = new QPushButton(Tr("&Select All"), pnlCommand);
    btbnDeleteOneDevice = new QPushButton(Tr("&Delete Selected"), pnlCommand);
    btnClose = new QPushButton(Tr("Close"), pnlCommand);
    for (QPushButton* button : {btbnChangeDevAddr, BitBtnAddDevice, btbnSelectAll, btbnDeleteOneDevice, btnClose}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one while a cell is being edited.
        button->setAutoDefault(false);
        // A click on a button leaves the keyboard focus where it is, so the cell editor does not
        // lose it.
        button->setFocusPolicy(Qt::NoFocus);
        commands->addWidget(button);
    }
    commands->addStretch(1);
    left->addWidget(pnlCommand);

    auto* notificationBox = new QGroupBox(Tr("Event Notifications"), configArea);
    pnlNotification = new QWidget(notificationBox);
    pnlNotification->setObjectName(QStringLiteral("pnlNotification"));
    // Room for nine rows: 9 * 20 + 6 = 186 pixels. ResetNotificationRows keeps the same nine rows
    // in the grid.
    pnlNotification->setMinimumHeight(9 * kRowHeight + 6);
    auto* notificationLayout = new QVBoxLayout(notificationBox);
    notificationLayout->setContentsMargins(4, 4, 4, 4);
    notificationLayout->addWidget(pnlNotification);
    left->addWidget(notificationBox, 0);
    EventNotification = new TFormEventNotification(this);
    EventNotification->SetDialogs(&dialogs);
    EventNotification->Embed(pnlNotification);

    // Right: the property inspector.
    pcPropertyCorrelation = new QTabWidget(splitter);
    pcPropertyCorrelation->setObjectName(QStringLiteral("pcPropertyCorrelation"));
    auto* tsProperties = new QWidget;
    tsProperties->setObjectName(QStringLiteral("tsProperties"));
    pcPropertyCorrelation->addTab(tsProperties, Tr("Properties"));
    // Without the files object the inspector gets an empty help file name.
    const QString helpFile = TADXFiles::Exists() ? TADXFiles::Instance().HelpFile() : QString();
    ObjectInspector = new TFormObjectInspector(&dialogs, ProgramFolder(), helpFile, tsProperties);
    ObjectInspector->SetAllowSameClass(true);
    ObjectInspector->EditorProcessArrowKey();
    // Errors take the way through InspectorError, which puts the message off until the inspector's
    // own call is over.
    ObjectInspector->SetOnShowError([this](QWidget*, const QString& text) { InspectorError(text); });
    // The filter watches for the focus entering the inspector, which ends keyboard control of the
    // grid and hides the cell editor.
    ObjectInspector->installEventFilter(this);
    auto* inspectorLayout = new QVBoxLayout(tsProperties);
    inspectorLayout->setContentsMargins(0, 0, 0, 0);
    inspectorLayout->addWidget(ObjectInspector);
    pcPropertyCorrelation->setMinimumWidth(320);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({800, 340});
    // The notifications are created before the inspector, so this link can be made only now that
    // both exist.
    EventNotification->OnShowHelp = [this](const QString& topic) { ObjectInspector->ShowHelp(topic); };

    // Bottom: the status bar, two panels.
    auto* statusBar = new QWidget(this);
    auto* statusLayout = new QHBoxLayout(statusBar);
    statusLayout->setContentsMargins(2, 1, 2, 1);
    for (size_t i = 0; i < fStatus.size(); ++i) {
        fStatus[i] = new QLabel(statusBar);
        fStatus[i]->setFrameShape(QFrame::Panel);
        fStatus[i]->setFrameShadow(QFrame::Sunken);
        fStatus[i]->setFixedWidth(i == 0 ? 200 : 220);
        statusLayout->addWidget(fStatus[i]);
    }
    statusLayout->addStretch(1);
    outer->addWidget(statusBar);

    // The in-place editors, moved over the active grid's current cell.
    fEnumEditor = new TPropEnumEditor(this);
    fStringEditor = new TPropStringEditor(this);
    // Tab does not stop at this editor; it gets the focus by a click or from PlaceEditor.
    fStringEditor->setFocusPolicy(Qt::ClickFocus);
    // The cast gives both items one type, which a braced list in a range-for needs. Both cores
    // share the handlers, so an arrow key that leaves an editor moves the grid's cell through
    // MoveCell.
    for (TPropEditorCore* core : {static_cast<TPropEditorCore*>(&fEnumEditor->Core()), &fStringEditor->Core()}) {
        core->Dialogs = &dialogs;
        core->OnMoveUp = [this](TPropEditorCore*) { MoveCell(&TGridCursor::RowUp); };
        core->OnMoveDown = [this](TPropEditorCore*) { MoveCell(&TGridCursor::RowDown); };
        core->OnMoveLeft = [this](TPropEditorCore*) { MoveCell(&TGridCursor::MoveColumnLeft); };
        core->OnMoveRight = [this](TPropEditorCore*) { MoveCell(&TGridCursor::MoveColumnRight); };
    }
    fEnumEditor->hide();
    fStringEditor->hide();

    connect(pcDeviceConfig, &QTabWidget::currentChanged, this, [this](int index) {
        // Hiding pages in Prepare can change the current tab; until the grids have their rows such
        // changes are ignored.
        if (fPrepared)
            ShowGrid(index + 1);
    });
    connect(BitBtnAddDevice, &QPushButton::clicked, this, &TFormConfig::AddDeviceClicked);
    connect(btbnChangeDevAddr, &QPushButton::clicked, this, &TFormConfig::ChangeAddressClicked);
    connect(btbnSelectAll, &QPushButton::clicked, this, [this] { fCore.SelectAll(); });
    connect(btbnDeleteOneDevice, &QPushButton::clicked, this, [this] { fCore.DeleteSelectedDevices(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(1100, 720);
}

// The devices belong to the panel and outlive the dialog, so the update handlers set on them must
// come off before fHandlers is destroyed. The editors are unbound here because child widgets are
// deleted later, in the base class destructor, when this class's members are already gone.
TFormConfig::~TFormConfig()
{
    DetachDeviceUpdateHandlers(&fCore.Panel());
    fEnumEditor->Unbind();
    fStringEditor->Unbind();
}

// Builds the page of one grid, numbered from 1, and stores its table, model list and quantity box
// at index grid - 1. It runs before the inspector and the cell editors exist, so they may be used
// inside the handlers below but not in the building itself.
void TFormConfig::CreatePage(int grid)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsLoop%1%2").arg(TLoopGridLayout::LoopOfGrid(grid))
                            .arg(TLoopGridLayout::IsDetectorGrid(grid) ? QStringLiteral("Detectors") : QStringLiteral("Modules")));
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* leftColumn = new QVBoxLayout;
    auto* quantityRow = new QHBoxLayout;
    quantityRow->addWidget(new QLabel(Tr("Quantity :"), page));
    // The program's own number box: a key or a paste the quantity cannot take (no number, one out
    // of the grid's range) is refused and told, by the check of every field.
    auto* quantity = new TKVRSpinEdit(page);
    quantity->setObjectName(QStringLiteral("edGrid%1Quantity").arg(grid));
    quantity->Core().SetMinValue(1);
    // A range of 1 to 1 holds until Prepare knows how many address rows the panel has.
    quantity->Core().SetMaxValue(1);
    quantity->SetValue(1);
    quantity->setFixedWidth(64);
    quantity->OnRefused = [this](const QString& text) { fCore.Dialogs().ShowMessage(TDialogKind::Error, text); };
    // Connected after the first SetValue, so that value is not taken for typing. Text changing on
    // a page that is not the active one is left alone; ShowGrid passes that page's number on when
    // it is opened.
    connect(quantity, &QLineEdit::textChanged, this, [this, grid](const QString& text) {
        if (grid == fCore.GridNum())
            fCore.TypeQuantity(text);
    });
    quantityRow->addWidget(quantity);
    quantityRow->addStretch(1);
    leftColumn->addLayout(quantityRow);
    auto* modelsBox = new QGroupBox(Tr("Models"), page);
    auto* modelsLayout = new QVBoxLayout(modelsBox);
    auto* models = new QListWidget(modelsBox);
    models->setObjectName(QStringLiteral("lvLoop%1").arg(grid));
    models->setDragEnabled(true);
    models->setDragDropMode(QAbstractItemView::DragOnly);
    models->setEditTriggers(QAbstractItemView::NoEditTriggers);
    models->setIconSize(QSize(16, 16));
    connect(models, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The model's help page: its caption with "_" for every blank.
        fCore.ScrolledSinceSelect = false;
        if (!item || !TADXFiles::Exists())
            return;
        // For a caption "ABC 12" the page asked for ends in ADX/Device_Model_ABC_12.HTM.
        const QString name = item->text().replace(QLatin1Char(' '), QLatin1Char('_'));
        ObjectInspector->ShowHelp(QStringLiteral("its:") + TADXFiles::Instance().EmbbedTopic()
                                  + QStringLiteral("ADX/Device_Model_") + name + QStringLiteral(".HTM"));
    });
    modelsLayout->addWidget(models);
    leftColumn->addWidget(modelsBox, 1);
    layout->addLayout(leftColumn, 0);
    models->setFixedWidth(240);

    auto* devicesBox = new QGroupBox(Tr("Devices"), page);
    auto* devicesLayout = new QVBoxLayout(devicesBox);
    auto* sg = new TKVRColorStringGrid(devicesBox);
    sg->setObjectName(QStringLiteral("sgLoop%1").arg(grid));
    sg->SetFixedRows(1);
    sg->SetFixedCols(1);
    sg->SetFixedColor(palette().color(QPalette::Midlight));
    sg->setColumnCount(TLoopGridLayout::ColumnCount);
    sg->setRowCount(1);
    sg->verticalHeader()->setDefaultSectionSize(kRowHeight);
    for (int col = 0; col < TLoopGridLayout::ColumnCount; ++col)
        sg->setColumnWidth(col, kDesignWidths[col]);
    sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // eventFilter moves the cell on Tab. When it lets the key through, the table must not move the
    // cell by itself, past ClickCell.
    sg->setTabKeyNavigation(false);
    sg->setAcceptDrops(true);
    sg->viewport()->setAcceptDrops(true);
    // A table's mouse, wheel and drag events arrive at its viewport, its keys and focus changes at
    // the table itself, so the filter goes on both.
    sg->viewport()->installEventFilter(this);
    sg->installEventFilter(this);
    // Colours a cell as it is drawn. The multiple selection shows in the address column alone; the
    // other columns always get the plain base and text colours. The title row and rows without an
    // address keep what the grid gives them.
    sg->OnGetCellColor = [this](TKVRColorStringGrid* g, int row, int col, TGridDrawState, TCellCanvas& canvas) {
        if (row == 0 || g->Cell(0, row).isEmpty())
            return;
        if (col == 0) {
            const int address = g->Cell(0, row).toInt();
            // The grid number comes from the table's place in fGrids: index 2 is grid 3.
            const int gridNumber = int(std::find(fGrids.begin(), fGrids.end(), g) - fGrids.begin()) + 1;
            if (fCore.Selection().IsAddressSelected(gridNumber, address)) {
                canvas.brush = palette().color(QPalette::Highlight);
                canvas.fontColor = palette().color(QPalette::HighlightedText);
            } else {
                canvas.brush = g->FixedColor();
            }
        } else {
            canvas.brush = g->palette().color(QPalette::Base);
            canvas.fontColor = g->palette().color(QPalette::Text);
        }
    };
    // The signal gives the row first, ClickCell takes the column first. fSelecting is set while
    // the code moves the current cell itself, which stops ClickCell from being entered a second
    // time from its own setCurrentCell.
    connect(sg, &QTableWidget::currentCellChanged, this, [this, grid](int row, int col, int, int) {
        if (!fSelecting && grid == fCore.GridNum())
            ClickCell(col, row, QApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
    });
    // The open editor does not scroll with the rows by itself, so it is laid over its cell again
    // after each step.
    connect(sg->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, grid] {
        if (grid != fCore.GridNum())
            return;
        fCore.ScrolledSinceSelect = true;
        PlaceEditor();
    });
    devicesLayout->addWidget(sg);
    layout->addWidget(devicesBox, 1);

    fGrids[size_t(grid - 1)] = sg;
    fModels[size_t(grid - 1)] = models;
    fQuantity[size_t(grid - 1)] = quantity;
    pcDeviceConfig->addTab(page, fCore.Layout().PageCaption(grid));
}

// ---------------------------------------------------------------- showing

void TFormConfig::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Prepare();
}

// Does its work once, although showEvent may come again. It gives the grids their rows and texts,
// fills the model lists and opens grid 1.
void TFormConfig::Prepare()
{
    if (fPrepared)
        return;
    HideEditors();
    if (fCore.ReadOnly())
        SetReadOnly();
    const TLoopGridLayout& layout = fCore.Layout();
    const QStringList titles = TLoopGridLayout::ColumnTitles();
    for (int grid = 1; grid <= TLoopGridLayout::GridCount; ++grid) {
        TKVRColorStringGrid* sg = Grid(grid);
        // One row more than there are addresses: table row 0 holds the titles, so address rows run
        // from 1 to AddressRows(). With 99 addresses the table has 100 rows.
        sg->setRowCount(layout.AddressRows() + 1);
        for (int col = 0; col < TLoopGridLayout::ColumnCount; ++col)
            sg->SetCell(col, 0, titles[col]);
        // The title row stays in view while the rows scroll: it is drawn by the header.
        sg->setHorizontalHeaderLabels(titles);
        sg->horizontalHeader()->setVisible(true);
        sg->horizontalHeader()->setHighlightSections(false);
        // Row 0 is hidden, not removed: row numbers all over this class count on the addresses
        // starting at row 1.
        sg->setRowHidden(0, true);
        for (int row = 1; row <= layout.AddressRows(); ++row)
            sg->SetCell(0, row, TLoopGridLayout::AddressText(layout.AddressOfRow(grid, row)));
        pcDeviceConfig->setTabText(grid - 1, layout.PageCaption(grid));
        pcDeviceConfig->setTabVisible(grid - 1, layout.PageVisible(grid));
        // A layout without address rows would give a maximum of 0, below the minimum of 1.
        QuantityEdit(grid)->Core().SetMaxValue(qMax(1, layout.AddressRows()));
    }
    FillModelLists();
    // From here on a tab change reaches ShowGrid. If tab 0 is already current, setCurrentIndex
    // sends no signal, so the lines after it open grid 1 themselves.
    fPrepared = true;
    pcDeviceConfig->setCurrentIndex(0);
    fCore.SetActiveGrid(1);
    RefreshGrid();
    UpdateStatusBar();
    SizeColumns();
}

// Turns off the controls that change devices. Dragging an address is barred separately, in
// eventFilter.
void TFormConfig::SetReadOnly()
{
    for (int grid = 1; grid <= TLoopGridLayout::GridCount; ++grid) {
        ModelList(grid)->setEnabled(false);
        QuantityEdit(grid)->setEnabled(false);
    }
    // Close is left out of this list, so the dialog can still be left by its button.
    for (QPushButton* button : {btbnChangeDevAddr, BitBtnAddDevice, btbnSelectAll, btbnDeleteOneDevice})
        button->setEnabled(false);
    pnlNotification->setEnabled(false);
    pcPropertyCorrelation->setEnabled(false);
}

// Shares the catalog's detectors and modules out over the pages by panel type. The row clicked
// later is known by the model number stored with each item, not by its caption.
void TFormConfig::FillModelLists()
{
    TDefaultDevices* catalog = TDefaultDevices::Instance();
    if (!catalog) {
        qCWarning(lcEditors) << "No device catalog: the model lists stay empty";
        return;
    }
    const TPanelType type = fCore.Layout().PanelType();
    const QList<TCatalogEntry> detectors = catalog->GetAllDetectors();
    const QList<TCatalogEntry> modules = catalog->GetAllModules();
    const bool wyd = CurrentChannel() == TChannel::ADX_Wyd;
    const auto add = [&](int grid, const QList<TCatalogEntry>& entries, int icon) {
        QListWidget* list = ModelList(grid);
        for (const TCatalogEntry& entry : entries) {
            if (!entry.device)
                continue;
            const int model = int(entry.device->Model());
            const bool detectorList = TLoopGridLayout::IsDetectorGrid(grid);
            // On the ADX_Wyd channel models 80, 82 and 84 are kept out of the detector lists; a
            // list on a module grid would still take them.
            if (detectorList && wyd && (model == 80 || model == 82 || model == 84))
                continue;
            // Model 8 in a detector list is drawn with the module picture; the other entries get
            // the picture passed in.
            const int picture = detectorList && model == 8 ? 1 : icon;
            auto* item = new QListWidgetItem(ModelIcon(picture), entry.text, list);
            item->setData(Qt::UserRole, model);
        }
    };
    for (int grid = 1; grid <= TLoopGridLayout::GridCount; ++grid)
        ModelList(grid)->clear();
    // Grids come in pairs, an odd one and the even one after it: 1 and 2, then 3 and 4.
    for (int grid = 1; grid <= TLoopGridLayout::GridCount; grid += 2) {
        const int loop = TLoopGridLayout::LoopOfGrid(grid);
        if (IsSplitQorSarn(type)) {
            add(grid, detectors, 0);
            // QorC puts modules on the even grid; for the other four types of this group they
            // follow the detectors in the odd grid's list.
            add(type == TPanelType::QorC ? grid + 1 : grid, modules, 1);
        } else if (type == TPanelType::KvrA || type == TPanelType::WydA) {
            // Both kinds share the odd grid here, and pairs beyond loop 2 get no models.
            if (loop <= 2) {
                add(grid, detectors, 0);
                add(grid, modules, 1);
            }
        } else {
            add(grid, detectors, 0);
            add(grid + 1, modules, 1);
        }
    }
    // A first model is chosen at once, so Add Device has one to work with before the user clicks
    // in the list. An empty list keeps no current item, and ModelOfList then gives -1.
    for (QListWidget* list : fModels)
        if (list->count() > 0)
            list->setCurrentRow(0);
}

void TFormConfig::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    SizeColumns();
}

// Starts from the shares of GridColumnWidths, raises each column to its least width and gives the
// rest to column 2. If no share is above its least width and a message needs 148, the others take
// 40 + 110 + 148 + 148 = 446: a viewport of 700 leaves 700 - 446 - 2 = 252 for column 2, while one
// of 500 would leave 52, so column 2 stays at 120 and the columns run wider than the view.
void TFormConfig::SizeColumns()
{
    // An open editor would keep the old cell's place and width.
    HideEditors();
    TKVRColorStringGrid* sg = Grid(fCore.GridNum());
    const int width = sg->viewport()->width();
    auto widths = GridColumnWidths(width);
    // A narrow grid keeps each column readable; the device type takes what is left.
    const int message = MessageColumnWidth(sg->fontMetrics());
    int others = 0;
    for (int col : {0, 1, 3, 4}) {
        widths[size_t(col)] = qMax(col >= 3 ? qMax(kDesignWidths[col], message) : kDesignWidths[col], widths[size_t(col)]);
        others += widths[size_t(col)];
    }
    widths[2] = qMax(kDesignWidths[2], width - others - 2);
    for (int col = 0; col < TLoopGridLayout::ColumnCount; ++col)
        sg->setColumnWidth(col, widths[size_t(col)]);
}

// ---------------------------------------------------------------- grids

void TFormConfig::ShowGrid(int grid)
{
    // Opens a page. When called for a tab that is not current, it just switches the tab and does
    // the work in the second call, which comes through currentChanged.
    HideEditors();
    if (pcDeviceConfig->currentIndex() != grid - 1) {
        pcDeviceConfig->setCurrentIndex(grid - 1);   // comes back here through currentChanged
        return;
    }
    // The active grid must be set first: RefreshGrid, UpdateStatusBar, SizeColumns and ClickCell
    // all read it from fCore.
    fCore.SetActiveGrid(grid);
    fCore.SetQuantity(QuantityEdit(grid)->Value());
    // RefreshGrid sets this flag, so true means the grid has been filled already. The first visit
    // reads the devices, later visits keep the cells as they are.
    if (!fDirty[size_t(grid - 1)])
        RefreshGrid();
    UpdateStatusBar();
    SizeColumns();
    ClearNotifications();
    TKVRColorStringGrid* sg = Grid(grid);
    // The page remembers its current cell; selecting it again brings fCore and the cell editor
    // into line with the page now shown.
    if (sg->currentRow() >= 1)
        ClickCell(sg->currentColumn(), sg->currentRow());
}

// Reads the devices of the active grid into columns 1 to 4. Column 0 keeps the address that
// Prepare wrote, so a free address shows as a number with blanks after it.
void TFormConfig::RefreshGrid()
{
    const int grid = fCore.GridNum();
    TKVRColorStringGrid* sg = Grid(grid);
    fDirty[size_t(grid - 1)] = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TLoopGridLayout& layout = fCore.Layout();
    // Painting is held back until all rows are written; otherwise each changed cell could cause a
    // repaint.
    sg->setUpdatesEnabled(false);
    for (int row = 1; row <= layout.AddressRows(); ++row) {
        TPropDevice* device = fCore.DeviceAt(layout.AddressOfRow(grid, row));
        if (!device) {
            for (int col = 1; col < TLoopGridLayout::ColumnCount; ++col)
                sg->SetCell(col, row, QString());
            continue;
        }
        // The type question is not asked while a row is read.
        TBeforeDeviceTypeChange before = std::exchange(device->OnBeforeDeviceTypeChange, nullptr);
        sg->SetCell(1, row, device->DisplayValue(QStringLiteral("Model"), device->PropValue(QStringLiteral("Model"))));
        sg->SetCell(2, row, LocalizeText(device->DisplayValue(QStringLiteral("Device_Type"),
                                                              device->PropValue(QStringLiteral("Device_Type")))));
        sg->SetCell(3, row, device->Message_Line_1());
        sg->SetCell(4, row, device->Message_Line_2());
        // The handler was moved out of the device above and must be given back before the next
        // row. A new early exit between the two lines would leave the device without it.
        device->OnBeforeDeviceTypeChange = std::move(before);
    }
    sg->setUpdatesEnabled(true);
    sg->viewport()->update();
    QApplication::restoreOverrideCursor();
}

// Redraws from the texts already in the cells, which is enough when just the selection colours
// change; RefreshGrid is the one that reads the devices again.
void TFormConfig::RepaintGrid() { Grid(fCore.GridNum())->viewport()->update(); }

void TFormConfig::UpdateStatusBar()
{
    // Panel 0 counts the whole panel, panel 1 the active loop, so the second also changes when
    // another page is opened.
    fStatus[0]->setText(TotalDevicesText(fCore.Panel()));
    fStatus[1]->setText(LoopDevicesText(fCore.Panel(), fCore.LoopNum()));
}

QString TFormConfig::StatusText(int panel) const { return fStatus[size_t(panel)]->text(); }

// Moves the current cell without selecting it in fCore or opening an editor: fSelecting keeps the
// currentCellChanged handler quiet. An address without a row in the active grid changes nothing.
void TFormConfig::MakeRowCurrent(int address)
{
    const int row = fCore.Layout().RowOfAddress(fCore.GridNum(), address);
    if (row < 1)
        return;
    TKVRColorStringGrid* sg = Grid(fCore.GridNum());
    fSelecting = true;
    // Without a current cell the column is -1, and it becomes 1; the address column 0 is moved to
    // 1 as well.
    sg->setCurrentCell(row, qMax(1, sg->currentColumn()));
    fSelecting = false;
}

// The one way to select a cell. It hides the old editor, makes the cell current, lets fCore select
// the device and say which editor belongs there, then binds that editor and places it.
void TFormConfig::ClickCell(int col, int row, bool ctrl)
{
    // From now on arrow keys, Tab and the wheel steer the grid, until the focus goes into the
    // inspector.
    fOnEnterGrid = true;
    HideEditors();
    if (row < 1)
        return;
    TKVRColorStringGrid* sg = Grid(fCore.GridNum());
    // PlaceEditor works from the table's current cell, so that has to be the clicked cell before
    // it runs.
    if (sg->currentRow() != row || sg->currentColumn() != col) {
        fSelecting = true;
        sg->setCurrentCell(row, col);
        fSelecting = false;
    }
    // An exception must not travel out through Qt's event handling, so a failure in selecting or
    // binding is logged and told here.
    try {
        fOpenEditor = fCore.SelectCell(col, row, ctrl);
        TPropDevice* device = fCore.DeviceOfRow(row);
        // Both editors are released before one is bound, so the one not used keeps no hold on the
        // device selected before.
        fEnumEditor->Unbind();
        fStringEditor->Unbind();
        fStringEditor->clear();
        switch (fOpenEditor) {
        case TCellEditor::Model: fEnumEditor->SetProp(device, QStringLiteral("Model")); break;
        case TCellEditor::DeviceType: fEnumEditor->SetProp(device, QStringLiteral("Device_Type")); break;
        case TCellEditor::MessageLine1: fStringEditor->SetProp(device, QStringLiteral("Message_Line_1")); break;
        case TCellEditor::MessageLine2: fStringEditor->SetProp(device, QStringLiteral("Message_Line_2")); break;
        case TCellEditor::None: break;
        }
        PlaceEditor();
    } catch (const std::exception& e) {
        qCWarning(lcEditors) << "Cell selection failed:" << e.what();
        fCore.Dialogs().ShowMessage(TDialogKind::Error, Tr("sgSelectCell ") + QString::fromLocal8Bit(e.what()));
    }
    ResetNotificationRows();
}

QWidget* TFormConfig::ActiveEditor() const
{
    if (fEnumEditor->isVisible())
        return fEnumEditor;
    if (fStringEditor->isVisible())
        return fStringEditor;
    return nullptr;
}

// Puts the editor named by fOpenEditor over the current cell; called after a selection and on each
// scroll step. With no editor open it does nothing.
void TFormConfig::PlaceEditor()
{
    TKVRColorStringGrid* sg = Grid(fCore.GridNum());
    QWidget* editor = nullptr;
    if (fOpenEditor == TCellEditor::Model || fOpenEditor == TCellEditor::DeviceType)
        editor = fEnumEditor;
    else if (fOpenEditor == TCellEditor::MessageLine1 || fOpenEditor == TCellEditor::MessageLine2)
        editor = fStringEditor;
    if (!editor)
        return;
    const QRect cell = sg->visualRect(sg->model()->index(sg->currentRow(), sg->currentColumn()));
    // Once the cell's centre is out of view the editor is hidden. fOpenEditor stays set, so
    // scrolling back brings it up again.
    if (!cell.isValid() || !sg->viewport()->rect().contains(cell.center())) {
        editor->hide();
        return;
    }
    // The two editors serve all grids, and their geometry is given in viewport coordinates, so
    // they move into the active grid's viewport. setParent hides a widget, which is why show
    // follows.
    if (editor->parentWidget() != sg->viewport())
        editor->setParent(sg->viewport());
    // One pixel more in height covers the grid line under the cell.
    editor->setGeometry(cell.left(), cell.top(), cell.width(), cell.height() + 1);
    editor->show();
    editor->raise();
    // On a model cell the focus stays in the table, whose arrow keys eventFilter handles; the
    // other editors get it so that typing goes straight into them.
    if (fOpenEditor == TCellEditor::Model)
        sg->setFocus();
    else
        editor->setFocus();
}

// Hides without unbinding and without resetting fOpenEditor, so PlaceEditor can show the same
// editor again.
void TFormConfig::HideEditors()
{
    for (QWidget* editor : {static_cast<QWidget*>(fEnumEditor), static_cast<QWidget*>(fStringEditor)})
        if (editor && editor->isVisible())
            editor->hide();
}

// Takes the step as a TGridCursor member function, applies it to a copy of the current position
// and selects the cell it ends on. A table with no current cell reports -1 and -1, and the step
// then starts from column 1, row 1.
void TFormConfig::MoveCell(void (TGridCursor::*move)())
{
    TKVRColorStringGrid* sg = Grid(fCore.GridNum());
    TGridCursor cursor{qMax(1, sg->currentColumn()), qMax(1, sg->currentRow()), fCore.Layout().AddressRows()};
    (cursor.*move)();
    HideEditors();
    // The target is scrolled into view first, because PlaceEditor hides the editor of a cell whose
    // centre lies outside the viewport.
    sg->scrollToItem(sg->item(cursor.row, cursor.col));
    ClickCell(cursor.col, cursor.row);
}

// Fills the notification grid up to nine rows when it has fewer, and never takes rows away.
void TFormConfig::ResetNotificationRows()
{
    if (EventNotification->Grid()->rowCount() < 9)
        EventNotification->Grid()->setRowCount(9);
}

// ---------------------------------------------------------------- ILoopGridView

void TFormConfig::ShowInInspector(TPropDevice* device) { ObjectInspector->SetProp(device); }

void TFormConfig::AddToInspector(TPropDevice* device) { ObjectInspector->AddProp(device); }

// Hands over the device's notifications without clearing the old ones; that is the separate call
// ClearNotifications.
void TFormConfig::ShowNotifications(TPropDevice* device)
{
    if (!device)
        return;
    EventNotification->AddProps(device->Event_Notifications());
    EventNotification->Repaint();
}

void TFormConfig::ClearNotifications() { EventNotification->Clear(); }

// A new device gets just the update handler; the full set comes with DeviceSelected.
void TFormConfig::DeviceCreated(TPropDevice* device) { fHandlers.AttachUpdate(device); }

void TFormConfig::DeviceSelected(TPropDevice* device)
{
    fHandlers.Attach(device);
    // Recorded at selection, so the handlers know which type the device had before the user
    // changes it.
    fHandlers.SetLastDeviceType(device->Device_Type());
}

void TFormConfig::DetachConfirmations(TPropDevice* device) { TLoopDeviceChangeHandlers::DetachConfirmations(device); }

void TFormConfig::RefreshInspector() { ObjectInspector->Refresh(); }

void TFormConfig::ReshowNotifications()
{
    EventNotification->hide();
    EventNotification->show();
    EventNotification->Repaint();
}

void TFormConfig::SetInspectorValuesEnabled(bool enabled) { ObjectInspector->Grid()->setEnabled(enabled); }

// Override cursors are stacked by Qt, so each true needs its own false. RefreshGrid may put its
// cursor on top, as it takes it off again itself.
void TFormConfig::SetBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- commands

int TFormConfig::ModelOfList(QListWidget* list) const
{
    // Gives the model number that FillModelLists stored with the item, or -1 when there is no list
    // or nothing is chosen in it.
    QListWidgetItem* item = list ? list->currentItem() : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void TFormConfig::AddDeviceClicked()
{
    TKVRColorStringGrid* sg = Grid(fCore.GridNum());
    const int address = fCore.Layout().AddressOfRow(fCore.GridNum(), sg->currentRow());
    const int model = ModelOfList(ModelList(fCore.GridNum()));
    // Address 0 goes along when no model is chosen or the row has no address: model 8 at address 5
    // passes (8, 5), model 8 without an address (8, 0), and no model (-1, 0).
    if (fCore.AddModelAt(model, model < 0 ? 0 : (address > 0 ? address : 0)))
        ResetNotificationRows();
}

void TFormConfig::ChangeAddressClicked()
{
    TKVRColorStringGrid* sg = Grid(fCore.GridNum());
    const int from = fCore.Layout().AddressOfRow(fCore.GridNum(), sg->currentRow());
    if (!fCore.DeviceAt(from))
        return;
    // Below the current cell, or above it when the cell below is out of view.
    QRect cell = sg->visualRect(sg->model()->index(sg->currentRow(), sg->currentColumn()));
    QPoint at = sg->viewport()->mapToGlobal(cell.bottomLeft());
    // In a viewport 400 high, a cell 20 high with its bottom at 395 gives 415, so the dialog
    // starts 40 pixels above the cell's top.
    if (cell.bottom() + cell.height() > sg->viewport()->height())
        at = sg->viewport()->mapToGlobal(cell.topLeft() - QPoint(0, 2 * cell.height()));
    int to = from;
    // The number goes in and comes back through "to", which starts as the present address; a
    // cancelled dialog or an unchanged number moves nothing. The position is passed top first,
    // then left.
    if (ShowNumericDialog(at.y(), at.x(), Tr("Address"), fCore.FirstGridAddress(), fCore.LastGridAddress(), to, this)
        && to != from)
        fCore.RelocateDevice(from, to);
}

// Takes drags that began in one of this dialog's model lists or grids. A drag from another
// application has a null source, which matches none of them.
bool TFormConfig::DropAllowed(QObject* source) const
{
    const bool known = std::find(fModels.begin(), fModels.end(), source) != fModels.end()
        || std::find(fGrids.begin(), fGrids.end(), source) != fGrids.end();
    return known && fCore.CanDrop();
}

// Carries out a drop on a table row and tells whether it was taken. rowAt gives -1 below the last
// row, which is refused here; true does not mean that a device was added or moved.
bool TFormConfig::DropOnRow(QObject* source, int row)
{
    if (!DropAllowed(source) || row < 1 || row > fCore.Layout().AddressRows())
        return false;
    const int to = fCore.Layout().AddressOfRow(fCore.GridNum(), row);
    if (auto* list = qobject_cast<QListWidget*>(source)) {
        fCore.AddModelAt(ModelOfList(list), to);
        ResetNotificationRows();
        return true;
    }
    auto* sg = qobject_cast<TKVRColorStringGrid*>(source);
    // The dragged device is the one in the current row, which eventFilter made current before the
    // drag began. Dropped on its own row, from equals to and nothing moves.
    const int from = sg ? fCore.Layout().AddressOfRow(fCore.GridNum(), sg->currentRow()) : 0;
    if (from > 0 && from != to)
        fCore.RelocateDevice(from, to);
    return true;
}

// ---------------------------------------------------------------- events

void TFormConfig::keyPressEvent(QKeyEvent* event)
{
    // No dialog keys: Enter and Escape press no button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Sees the events of the inspector, the tables and their viewports before they do; returning true
// keeps the event from its target. Table events count for the active grid alone, and not before
// Prepare has run.
bool TFormConfig::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ObjectInspector && event->type() == QEvent::FocusIn) {
        fOnEnterGrid = false;
        HideEditors();
    }
    TKVRColorStringGrid* sg = Grid(fCore.GridNum());
    if (!sg || !fPrepared)
        return QDialog::eventFilter(watched, event);
    // While the inspector has control these keys pass on to the table as usual.
    if (watched == sg && event->type() == QEvent::KeyPress && fOnEnterGrid) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Tab: MoveCell(&TGridCursor::MoveColumnRight); return true;
        case Qt::Key_Backtab: MoveCell(&TGridCursor::MoveColumnLeft); return true;
        case Qt::Key_Left: MoveCell(&TGridCursor::MoveColumnLeft); return true;
        case Qt::Key_Right: MoveCell(&TGridCursor::MoveColumnRight); return true;
        case Qt::Key_Up: MoveCell(&TGridCursor::RowUp); return true;
        case Qt::Key_Down: MoveCell(&TGridCursor::RowDown); return true;
        default: break;
        }
    }
    if (watched == sg && event->type() == QEvent::FocusOut)
        fCore.ScrolledSinceSelect = false;
    if (watched == sg->viewport()) {
        switch (event->type()) {
        case QEvent::Wheel:
            // The wheel moves the current row, a step towards the user going down.
            if (fOnEnterGrid) {
                // A notch towards the user gives a delta of -120 and goes one row down, +120 one
                // row up. The event is then used up, so the table does not scroll on its own as
                // well.
                if (static_cast<QWheelEvent*>(event)->angleDelta().y() <= 0)
                    MoveCell(&TGridCursor::RowDown);
                else
                    MoveCell(&TGridCursor::RowUp);
                return true;
            }
            break;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const int row = sg->rowAt(int(mouse->position().y()));
            const int col = sg->columnAt(int(mouse->position().x()));
            fOnEnterGrid = true;
            // A press on the address of a device starts a drag at once. Other presses go on to the
            // table, which reports the new cell through currentCellChanged.
            if (col == 0 && row >= 1 && fCore.DeviceOfRow(row) && !fCore.ReadOnly()) {
                // Must come before the drag: DropOnRow takes the current row as the place the
                // device comes from.
                ClickCell(0, row, mouse->modifiers().testFlag(Qt::ControlModifier));
                auto* drag = new QDrag(sg);
                auto* mime = new QMimeData;
                mime->setData(QString::fromLatin1(kGridMime), QByteArray::number(row));
                drag->setMimeData(mime);
                // Runs until the button is let go and handles the drag and drop events below
                // meanwhile. The drag owns the mime data.
                drag->exec(Qt::MoveAction);
                return true;
            }
            break;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (DropAllowed(drag->source()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (DropOnRow(drop->source(), sg->rowAt(int(drop->position().y()))))
                drop->acceptProposedAction();
            // The table must not handle the drop too, or it could put the dropped data into its
            // cells itself.
            return true;
        }
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The message is posted, not shown here, so that its modal window opens after the inspector has
// finished the call that found the error. The event queue owns and deletes the event.
void TFormConfig::InspectorError(const QString& text)
{
    fError = text;
    QCoreApplication::postEvent(this, new TInspectorErrorEvent(text));
}

void TFormConfig::customEvent(QEvent* event)
{
    if (event->type() == InspectorErrorEvent) {
        fCore.Dialogs().ShowMessage(TDialogKind::Error, static_cast<TInspectorErrorEvent*>(event)->Text);
        return;
    }
    QDialog::customEvent(event);
}

// Runs the dialog modally and returns when it is closed. The form lives on the stack, so its
// handlers are off the panel's devices before the caller goes on.
void ShowDeviceConfiguration(TADXPanel& panel, IUserDialogs& dialogs, QWidget* parent)
{
    TFormConfig form(panel, dialogs, parent);
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    form.exec();
}

} // namespace zel
