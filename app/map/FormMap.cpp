/*
 * Lays out the found devices of one loop on a grid of cells and wires and puts a selected device
 * beside its expected one in the comparison window. BuildAndFill is the path that the first show,
 * a loop change and a finished mapping read share: it sizes the grid, has the model build the map,
 * then fills in texts, colours and counts. Pictures, wires and frames are looked up in the model's
 * map by callbacks while the grid paints. A selected cell goes through SelectCell; fSelecting and
 * fWheelScrolled mark the moves that must not open a device.
 */
#include "app/map/FormMap.h"

#include "app/AppLog.h"
#include "app/commands/ExecTransferWindow.h"
#include "app/map/FormActualExpected.h"
#include "app/map/FormDeviceMismatches.h"
#include "comm/session/ADXSessionManager.h"
#include "comm/session/CommStatusModel.h"
#include "core/ADXPropDecl.h"
#include "core/UserDialogs.h"
#include "devices/EnabledMap.h"
#include "devices/PropDevice.h"
#include "devices/ShortAddressAllocation.h"
#include "editors/widgets/KVRColorStringGrid.h"
#include "editors/loopdevices/LoopDeviceChangeHandlers.h"
#include "panels/ADXPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace zel {

namespace {

// The message the completion of a mapping read posts to the window.
constexpr QEvent::Type kMappingUploadedEvent = QEvent::Type(QEvent::User + 1);
// The side of the square pictures in pixels. SizeGrid adds it to the height of a device row, so a
// larger picture makes those rows taller as well.
constexpr int kImageSize = 24;

// The three pictures of the map: 0 the panel, 1 a detector, 2 a module.
QList<QPixmap> MapImages()
{
    // The position in this list is the index OnGetBitmap computes, so the cases here and the
    // lookup there have to change together.
    QList<QPixmap> images;
    for (int kind = 0; kind < 3; ++kind) {
        QPixmap pixmap(kImageSize, kImageSize);
        // A new pixmap has undefined contents; the transparent fill lets the cell's background
        // colour show around the shape.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.5));
        switch (kind) {
        case 0:
            p.setBrush(QColor(0xC0, 0x30, 0x30));
            p.drawRoundedRect(QRectF(3, 2, 18, 20), 2, 2);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(7, 6, 10, 5));
            break;
        case 1:
            p.setBrush(QColor(0xF0, 0xF0, 0xF0));
            p.drawEllipse(QRectF(3, 3, 18, 18));
            p.drawEllipse(QRectF(9, 9, 6, 6));
            break;
        default:
            p.setBrush(QColor(0xF0, 0xF0, 0xF0));
            p.drawRect(QRectF(4, 4, 16, 16));
            p.drawLine(QPointF(8, 12), QPointF(16, 12));
            break;
        }
        images.append(pixmap);
    }
    return images;
}

// Translates the map's connector code into the wire style the grid paints. A code without a case
// here gives wsNONE.
TBrennWireStyle WireStyleOf(int code)
{
    switch (code) {
    case wcOnlyChild: return TBrennWireStyle::wsVERT_BAR;
    case wcFiller: return TBrennWireStyle::wsHORI_BAR;
    case wcMiddleChild: return TBrennWireStyle::wsT;
    case wcMiddleChildOnEOLPath: return TBrennWireStyle::wsT_NO_RIGHT;
    case wcMiddleChildPassedByEOLPath: return TBrennWireStyle::wsT_NO_BOTTOM;
    case wcFirstChild: return TBrennWireStyle::wsSIDEWAYS_T;
    case wcFirstChildOnEOLPath: return TBrennWireStyle::wsSIDEWAYS_T_NO_RIGHT;
    case wcFirstChildPassedByEOLPath: return TBrennWireStyle::wsSIDEWAYS_T_NO_BOTTOM;
    case wcLastChild: return TBrennWireStyle::wsSIDEWAYS_L;
    case wcMultiLink: return TBrennWireStyle::wsMULTI_LINK;
    default: return TBrennWireStyle::wsNONE;
    }
}

// Device cells lie on odd indices, so an even last index ends the grid on a narrow strip: 25
// becomes 26, 16 stays 16.
int RoundUpEven(int n) { return n % 2 ? n + 1 : n; }

} // namespace

// Decides from the distance in pixels between the window and the left edge of the screen. Up to 9
// counts as at the edge, and so does a negative distance: 9 with an undocked window gives Dock, 10
// with a docked one gives Undock. Once the dock really holds the window the answer is None at any
// distance, because leaving the dock is then up to Undock().
TDockAction DockDecision(bool dockHoldsWindow, int leftFromScreenEdge, bool docked)
{
    if (dockHoldsWindow)
        return TDockAction::None;
    if (leftFromScreenEdge > 9)
        return docked ? TDockAction::Undock : TDockAction::None;
    return docked ? TDockAction::None : TDockAction::Dock;
}

TFormMap::TFormMap(TADXPanel* expectedPanel, TADXPanel* actualPanel, TServices services, QWidget* parent)
    : QDialog(parent)
    , fServices(std::move(services))
    , fExpected(expectedPanel)
    , fActual(actualPanel)
{
    setWindowTitle(Tr("Map"));
    fChangeHandlers = std::make_unique<TLoopDeviceChangeHandlers>(nullptr, *fServices.Dialogs);
    // The checks are reached through the model class, not through fModel, so they can outlast this
    // window. The lambdas capture this, which is why the destructor has to clear them.
    TDeviceChangeChecks& checks = TLoopMapModel::ChangeChecks();
    checks.BeforeDeviceTypeChange = [this](TPropDevice* sender, TDeviceTypes value, bool& abortChange) {
        fChangeHandlers->OnBeforeDeviceTypeChange(sender, value, abortChange);
    };
    checks.BeforeBaseTypeChange = [this](TPropDetector* sender, TSarnaBaseType value, bool& abortChange) {
        fChangeHandlers->OnBeforeBaseTypeChange(sender, value, abortChange);
    };
    fComparison = new TFormActualExpected(fModel, *fServices.Dialogs, this);
    fComparison->ShowHelpContext = fServices.ShowHelp;
    // Cancel gives null, and so does an empty candidate list, for which exec() answers Rejected
    // without showing the dialog.
    fComparison->ChooseExpected = [this](const QList<TPropDevice*>& candidates) -> TPropDevice* {
        TFormSelectExpected dialog(candidates, this);
        return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : nullptr;
    };
    // The session's close-communication event is held while the window is open.
    if (fServices.Session)
        fHeldCloseCommunication = std::exchange(fServices.Session->OnCloseCommnunication, nullptr);

    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    // The dock for the comparison window, empty and without width until it is docked.
    fDock = new QWidget(this);
    auto* dockLayout = new QVBoxLayout(fDock);
    dockLayout->setContentsMargins(0, 0, 0, 0);
    auto* dockBar = new QPushButton(Tr("Setting(s)"), fDock);
    dockBar->setFlat(true);
    connect(dockBar, &QPushButton::released, this, [this] { Undock(); });
    dockLayout->addWidget(dockBar);
    fDock->setFixedWidth(0);
    body->addWidget(fDock);

    auto* left = new QVBoxLayout;
    body->addLayout(left);
    // The loop selection stays usable for every user: it lies outside the legend panel.
    left->addWidget(new QLabel(Tr("Loop Selection"), this));
    fLoopSelection = new QComboBox(this);
    for (const char* loop : {"Loop 1", "Loop 2", "Loop 3", "Loop 4"})
        fLoopSelection->addItem(Tr(loop));
    left->addWidget(fLoopSelection);
    fLegendPanel = new QWidget(this);
    auto* legendLayout = new QVBoxLayout(fLegendPanel);
    legendLayout->setContentsMargins(0, 0, 0, 0);
    fMatchBy = new QGroupBox(Tr("Match by"), fLegendPanel);
    auto* matchLayout = new QVBoxLayout(fMatchBy);
    fBySerial = new QRadioButton(Tr("Serial Number"), fMatchBy);
    fByAddress = new QRadioButton(Tr("Address"), fMatchBy);
    matchLayout->addWidget(fBySerial);
    matchLayout->addWidget(fByAddress);
    legendLayout->addWidget(fMatchBy);
    fAcceptAll = new QPushButton(Tr("Accept All"), fLegendPanel);
    fMismatches = new QPushButton(Tr("Mismatches ..."), fLegendPanel);
    fRetrieve = new QPushButton(Tr("Retrieve Data"), fLegendPanel);
    for (QPushButton* b : {fAcceptAll, fMismatches, fRetrieve})
        legendLayout->addWidget(b);
    auto* legend = new QGroupBox(Tr("Legend"), fLegendPanel);
    auto* legendGrid = new QVBoxLayout(legend);
    for (const TLegendEntry& entry : MapLegend()) {
        auto* swatch = new QLabel(Tr(entry.Caption), legend);
        swatch->setAlignment(Qt::AlignCenter);
        swatch->setFrameShape(QFrame::Panel);
        swatch->setFrameShadow(QFrame::Sunken);
        // A label fills its area with the palette's Window colour only when this is set; without
        // it the legend would have captions but no colours.
        swatch->setAutoFillBackground(true);
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, MapColor(entry.Color));
        palette.setColor(QPalette::WindowText, Qt::black);
        swatch->setPalette(palette);
        swatch->setMinimumHeight(22);
        legendGrid->addWidget(swatch);
    }
    legendLayout->addWidget(legend);
    left->addWidget(fLegendPanel);
    left->addStretch();

    fGrid = new TKVRColorStringGrid(this);
    fGrid->SetImages(MapImages());
    fGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The wheel events of a table arrive at its viewport, so the filter has to sit there for
    // eventFilter to see them.
    fGrid->viewport()->installEventFilter(this);
    body->addWidget(fGrid, 1);

    auto* statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    // Six labels, in the order in which ShowCounts lists its six texts.
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(this);
        label->setMinimumWidth(130);
        statusBar->addWidget(label);
        fStatus.append(label);
    }
    outer->addWidget(statusBar);
    auto* bottom = new QHBoxLayout;
    auto* help = new QPushButton(Tr("&Help"), this);
    auto* close = new QPushButton(Tr("Close"), this);
    fProgress = new QProgressBar(this);
    fProgress->hide();
    bottom->addWidget(help);
    bottom->addWidget(fProgress, 1);
    bottom->addStretch();
    bottom->addWidget(close);
    outer->addLayout(bottom);
    connect(help, &QPushButton::clicked, this, [this] {
        if (fServices.ShowHelp)
            fServices.ShowHelp(5);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // ---- Grid callbacks ----
    fGrid->OnGetBitmap = [this](TKVRColorStringGrid*, int row, int col, TGridDrawState, QPixmap& bitmap, TKVRAlign& align,
                                bool& drawBackground, QColor& background) {
        // The grid hands over row before column, while the map is asked for column before row. A
        // position without a map object returns early and leaves the picture, alignment and
        // background as the grid passed them in.
        TMapObj* cell = nullptr;
        if (!fModel.Map() || !fModel.Map()->FindColRow(col, row, cell))
            return;
        background = MapColor(cell->fColor);
        drawBackground = true;
        align = col == 1 && row == 1 && fModel.ShowDevicesAsMapped() ? TKVRAlign::bBottomCenter : TKVRAlign::bTopCenter;
        const QList<QPixmap>& images = fGrid->Images();
        // Module is tested before detector, and an object that is neither gets picture 0, the
        // panel.
        const int index = cell->fIsModule ? 2 : cell->fIsDetector ? 1 : 0;
        bitmap = images.value(index);
    };
    fGrid->OnGetCellColor = [this](TKVRColorStringGrid*, int row, int col, TGridDrawState state, TCellCanvas& canvas) {
        // Fixed and selected cells keep the grid's own brush, so the selection stays visible on a
        // coloured cell.
        TMapObj* cell = nullptr;
        if (!state.fixed && !state.selected && fModel.Map() && fModel.Map()->FindColRow(col, row, cell)
            && fModel.FoundDeviceOf(cell))
            canvas.brush = MapColor(cell->fColor);
    };
    fGrid->OnGetWireStyle = [this](TKVRColorStringGrid*, int row, int col, TBrennWireStyle& style, QColor& color) {
        // Connectors are looked up in a TEnabledMap. With another kind of map, or none, the cast
        // gives null and the wire style stays as it was passed in.
        auto* map = dynamic_cast<TEnabledMap*>(fModel.Map());
        TConnector* connector = nullptr;
        if (!map || !map->FindConnector(col, row, connector))
            return;
        color = MapColor(connector->WireColor());
        style = WireStyleOf(connector->WireStyle());
    };
    // Puts one frame together from several cells: a multi-link module gets the top of the box, a
    // submodule the bottom, and a multi-link connector the middle part.
    fGrid->OnGetBindStyle = [this](TKVRColorStringGrid*, int row, int col, TBrennBindStyle& bind, QColor& color) {
        color = Qt::black;
        TMapObj* cell = nullptr;
        if (fModel.Map() && fModel.Map()->FindColRow(col, row, cell)) {
            if (cell->IsMultiLinkModule())
                bind = TBrennBindStyle{TBrennBind::bsBOX_TOP};
            else if (cell->IsSubModule())
                bind = TBrennBindStyle{TBrennBind::bsBOX_BOTTOM};
            return;
        }
        // Reached for positions without a map object. The code starts at a value of its own, and
        // the test below needs both a connector and the multi-link code.
        int code = -1;
        if (auto* map = dynamic_cast<TEnabledMap*>(fModel.Map()); map && map->FindConnector(col, row, code)
                                                                   && code == wcMultiLink)
            bind = TBrennBindStyle{TBrennBind::bsBOX_MIDDLE};
    };
    // Runs on every change of the current cell. When SelectCell refuses the new cell, the
    // selection goes back to the old one, with fSelecting set so that this second change is
    // ignored here. A row or column of -1 means that there is no current cell.
    connect(fGrid, &QTableWidget::currentCellChanged, this, [this](int row, int col, int oldRow, int oldCol) {
        if (fSelecting || row < 0 || col < 0)
            return;
        // The wheel only moves the marker: the position is kept for a later reselect, but no
        // device is opened in the comparison window.
        if (fWheelScrolled) {
            fCol = col;
            fRow = row;
            return;
        }
        if (!SelectCell(col, row) && oldRow >= 0 && oldCol >= 0) {
            fSelecting = true;
            fGrid->setCurrentCell(oldRow, oldCol);
            fSelecting = false;
        }
    });

    // ---- Controls ----
    connect(fLoopSelection, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Until the first show this is false, so filling the box, removing surplus loops and
        // setting index 0 in the constructor do not build a map.
        if (fShown)
            LoopChanged(index);
    });
    // The two buttons exclude each other, so the signal of this one covers both directions: on
    // means by serial number, off means by address.
    connect(fBySerial, &QRadioButton::toggled, this, [this](bool on) {
        if (fShown)
            MatchModeChanged(on ? TMatchMode::mmBySerial : TMatchMode::mmByAddress);
    });
    connect(fAcceptAll, &QPushButton::clicked, this, [this] { AcceptAllClick(); });
    connect(fMismatches, &QPushButton::clicked, this, [this] { MismatchesClick(); });
    connect(fRetrieve, &QPushButton::clicked, this, [this] { RetrieveDataClick(); });

    fComparison->Model().OnUpdateCellColor = [this](int shortAddress) { ColorCellOfAddress(shortAddress); };
    fComparison->OnDock = [this](TFormActualExpected* window, bool& docked) { Dock(window, docked); };
    fModel.OnReselect = [this] { SelectCell(fCol, fRow); };
    // The catalog re-defaulted the expected device shown (the first address of a pair changed
    // its type): the comparison shows its new values.
    fModel.OnInspectorRefresh = [this] { fComparison->ScheduleUpdate(); };
    fModel.OnIncompleteMapping = [this] {
        fServices.Dialogs->ShowMessage(
            TDialogKind::Warning,
            Tr("Although Mapping is enabled for this loop, ")
                + Tr("the mapping information retrieved from the panel is incomplete. ")
                + Tr("The loop devices will be displayed in an unmapped format.") + QStringLiteral("\r\r")
                + Tr("Wait for the panel to finish mapping and retrieve data again ")
                + Tr("to display loop devices in a mapped format."));
    };

    fModel.SetExpectedPanel(fExpected);
    fModel.SetActualPanel(fActual);
    // Only the configured panel's loops are offered.
    while (fLoopSelection->count() > fModel.LoopCount())
        fLoopSelection->removeItem(fLoopSelection->count() - 1);
    fLoopSelection->setCurrentIndex(0);
    // Switches off the match mode and the three buttons together for an operator or a visitor. The
    // click handlers of the buttons test MayChange themselves as well.
    fLegendPanel->setEnabled(MayChange());
    resize(1100, 720);
}

TFormMap::~TFormMap()
{
    // The comparison window goes first: it works on the model this window owns.
    delete fComparison;
    // The checks hold lambdas that point at this window; left in place, a later device change
    // would call into a destroyed object.
    TLoopMapModel::ChangeChecks() = {};
    // Puts back the handler taken in the constructor, so the session's event has its earlier
    // receiver again.
    if (fServices.Session)
        fServices.Session->OnCloseCommnunication = std::move(fHeldCloseCommunication);
}

bool TFormMap::MayChange() const
{
    // The authority is asked for at each call, so a change of user while the window is open counts
    // from the next action on.
    const TAuthority authority = fServices.Dialogs ? fServices.Dialogs->CurrentAuthority() : TAuthority::Visitor;
    return authority != TAuthority::auOperator && authority != TAuthority::Visitor;
}

QStringList TFormMap::StatusTexts() const
{
    QStringList texts;
    for (QLabel* label : fStatus)
        texts.append(label->text());
    return texts;
}

void TFormMap::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can get further show events, for example when it is restored after being minimised;
    // the map is built on the first one.
    if (fShown)
        return;
    fShown = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fModel.SetLoopNumber(1);
    const bool serials = fModel.SerialNumbersSupported();
    fBySerial->setChecked(serials);
    fByAddress->setChecked(!serials);
    fMatchBy->setVisible(serials);
    // Needed besides the buttons: without serial numbers fBySerial stays unchecked as it was
    // created, sends no toggled signal, and MatchModeChanged does not run.
    fModel.SetMatchMode(serials ? TMatchMode::mmBySerial : TMatchMode::mmByAddress);
    BuildAndFill();
    QApplication::restoreOverrideCursor();
}

// Rebuilds the display for the model's current loop. The order matters: the columns need their
// width before the number passed to BuildMap can be worked out from it, and the cells can be
// filled only from the map that BuildMap has made.
void TFormMap::BuildAndFill()
{
    fGrid->clearContents();
    SizeGrid();
    const int colWidth = std::max(1, fGrid->columnWidth(1));
    // A device column is counted with 17 extra pixels, which covers the 15 of the strip beside it.
    // With a viewport of 907 pixels and a column width of 83 the model is given (907 - 7) / (83 +
    // 17) = 9.
    fModel.BuildMap((fGrid->viewport()->width() - 7) / (colWidth + 17));
    FillCells();
    fModel.RefreshLinkedModules();
    fGrid->viewport()->update();
}

// Sets the counts, sizes and header texts of rows and columns from the map, or from a least extent
// when there is no map. Index 0 is the header, odd indices hold devices, and even ones are strips
// of 15 pixels between them.
void TFormMap::SizeGrid()
{
    const QFontMetrics metrics(fGrid->font());
    // As wide as a model name of seven characters, and wider where a cell's model name needs it.
    int w = metrics.horizontalAdvance(QStringLiteral("RZI-16W"));
    // A cell's text can have several lines, so they are measured one by one; the width of the
    // whole text would be too large.
    if (TMap* map = fModel.Map())
        for (int i = 0; i < map->MapObjCount(); ++i)
            for (const QString& line : fModel.CellText(map->GetMapObj(i)).split(QStringLiteral("\r\n")))
                w = std::max(w, metrics.horizontalAdvance(line));
    w += 12;
    const int h = metrics.height();
    int maxRow = 16, maxCol = 25;
    if (TMap* map = fModel.Map()) {
        // The rounded extent is written back, so that map and grid agree on the last row and
        // column. A map of 19 rows gets 20, one of 5 rows gets 16.
        map->SetMaxRow(RoundUpEven(std::max(map->MaxRow(), 16)));
        map->SetMaxCol(RoundUpEven(std::max(map->MaxCol(), 25)));
        maxRow = map->MaxRow();
        maxCol = map->MaxCol();
    } else {
        maxRow = RoundUpEven(maxRow);
        maxCol = RoundUpEven(maxCol);
    }
    // One more than the highest index, because the header takes index 0.
    fGrid->setRowCount(maxRow + 1);
    fGrid->setColumnCount(maxCol + 1);
    fGrid->setColumnWidth(0, 22);
    fGrid->setRowHeight(0, 15);
    for (int r = 1; r <= maxRow; ++r) {
        // Room for three lines of text and the picture: with a line height of 16 a device row is 3
        // * 16 + 24 = 72 pixels high. The label is half the index, rounded down, so row 1 is
        // headed 0 and row 3 is headed 1.
        fGrid->setRowHeight(r, r % 2 ? 3 * h + kImageSize : 15);
        fGrid->SetCell(0, r, r % 2 ? QString::number(r / 2) : QString());
    }
    for (int c = 1; c <= maxCol; ++c) {
        fGrid->setColumnWidth(c, c % 2 ? w : 15);
        fGrid->SetCell(c, 0, c % 2 ? QStringLiteral("%1").arg(c / 2, 6) : QString());
    }
}

void TFormMap::FillCells()
{
    // Held during the fill, so that making 1, 1 the current cell does not count as a selection and
    // open the comparison window.
    fSelecting = true;
    if (TMap* map = fModel.Map())
        for (int i = 0; i < map->MapObjCount(); ++i) {
            const TMapObj* cell = map->GetMapObj(i);
            if (fModel.FoundDeviceOf(cell))
                fGrid->SetCell(cell->fCol, cell->fRow, fModel.CellText(cell));
        }
    // Sized a second time because the extent and the texts now come from the map just built; the
    // call before BuildMap saw the earlier map or none.
    SizeGrid();
    ShowCounts();
    fModel.ColorAllCells();
    fGrid->setCurrentCell(1, 1);
    fCol = fRow = 1;
    fSelecting = false;
}

void TFormMap::ShowCounts()
{
    const TLoopMapModel::TCounts actual = fModel.ActualCounts();
    const TLoopMapModel::TCounts expected = fModel.ExpectedCounts();
    const QStringList texts{
        Tr("Actual: ") + QString::number(actual.Total()),      Tr("Actual Detector: ") + QString::number(actual.Detectors),
        Tr("Actual Module: ") + QString::number(actual.Modules), Tr("Expected: ") + QString::number(expected.Total()),
        Tr("Expected Detector: ") + QString::number(expected.Detectors),
        Tr("Expected Module: ") + QString::number(expected.Modules)};
    // Labels and texts are paired by position; a label without a text would be emptied, as value()
    // gives an empty string beyond the list.
    for (int i = 0; i < fStatus.size(); ++i)
        fStatus[i]->setText(texts.value(i));
}

// Shows the device at a position in the comparison window. False refuses the selection, and the
// grid goes back to the old cell: there is no map, the user may not change anything, or the
// position has no map object, as on a wire. True lets the selection stand, even when there is
// nothing to compare.
bool TFormMap::SelectCell(int col, int row)
{
    fCol = col;
    fRow = row;
    if (!fModel.Map() || !MayChange())
        return false;
    TMapObj* cell = nullptr;
    if (!fModel.Map()->FindColRow(col, row, cell))
        return false;
    TPropDevice* found = fModel.FoundDeviceOf(cell);
    // An object without a found device can be selected, but the comparison window keeps the pair
    // it showed before.
    if (!found)
        return true;
    TPropDevice* expected = fModel.ExpectedOf(found);
    // Tested before the comparison window is touched, so after the message it still shows the
    // earlier pair.
    if (ClassesDiffer(found, expected)) {
        fServices.Dialogs->ShowMessage(TDialogKind::Information, Tr("A module cannot be compared to a detector!"));
        return true;
    }
    fComparison->SetActual(found);
    fModel.AttachExpected(expected);
    fComparison->SetExpected(expected);
    fComparison->setWindowTitle(Tr("Actual vs Expected Data"));
    if (!fComparison->Docked())
        fComparison->show();
    return true;
}

void TFormMap::LoopChanged(int index)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The box counts from 0 and the loops from 1, so index 2 is loop 3.
    fModel.SetLoopNumber(index + 1);
    // Emptied before the rebuild, so the comparison does not go on showing a device of the loop
    // just left.
    fComparison->SetActual(nullptr);
    fComparison->SetExpected(nullptr);
    // Qt stacks override cursors, and each one set needs its own restore. Without this path an
    // exception would leave the wait cursor on for the whole program.
    try {
        BuildAndFill();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

void TFormMap::MatchModeChanged(TMatchMode mode)
{
    // The mode affects how found and expected devices are paired and therefore the colours. The
    // cells stay where they are, so recolouring is enough and the map is not rebuilt.
    fModel.SetMatchMode(mode);
    fModel.ColorAllCells();
    fGrid->viewport()->update();
}

void TFormMap::AcceptAllClick()
{
    if (!MayChange())
        return;
    if (!fServices.Dialogs->AskYesNo(TDialogKind::Warning, Tr("Accepting All may result in the modification of expected devices.")
                                                               + QStringLiteral("\r\n") + Tr("Do you wish to proceed?")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // One step for each found device; AcceptAll reports the number done through the callback. A
    // total of 0 gives the range 0 to 0, which Qt shows as a busy bar.
    fProgress->setRange(0, fModel.ActualCounts().Total());
    fProgress->setValue(0);
    fProgress->show();
    // Shared by the normal end and the exception path, so the bar and the cursor are reset in
    // both.
    const auto restore = [this] {
        fProgress->hide();
        QApplication::restoreOverrideCursor();
    };
    try {
        fModel.AcceptAll([this](int done) { fProgress->setValue(done); });
    } catch (...) {
        restore();
        throw;
    }
    restore();
    // The counts, the painted cells and an open comparison still show the state before the run and
    // are brought up to date here.
    ShowCounts();
    fGrid->viewport()->update();
    if (fComparison->isVisible())
        fComparison->Refresh();
}

void TFormMap::MismatchesClick()
{
    if (!MayChange())
        return;
    TFormDeviceMismatches dialog(fActual, fExpected, fModel.LoopNumber(), this);
    // When set, this takes the dialog in place of the blocking exec().
    if (ShowModalDialog)
        ShowModalDialog(dialog);
    else
        dialog.exec();
}

void TFormMap::RetrieveDataClick()
{
    if (!MayChange())
        return;
    if (!fServices.Session) {
        qCWarning(lcApp) << "Retrieve Data: no session manager";
        return;
    }
    // The read frees the found devices: the comparison window lets go of the one it shows.
    fComparison->SetActual(nullptr);
    fComparison->SetExpected(nullptr);
    // What was done to the found devices (Accept All reconciles them) reaches the file first: a
    // read that does not end puts the mapping panel back as its file holds it.
    SaveMappingPanel();
    fServices.Session->SetMapPanels(fExpected, fActual);
    // The read may end after the window has closed: it then finds no window to fill.
    fServices.Session->Mapping_Upload([window = QPointer<TFormMap>(this)] {
        if (window)
            window->MappingUploadDone();
    });
}

void TFormMap::MappingUploadDone()
{
    // Posting the event and sending it at once delivers it before the next line runs, so the
    // status line is added ahead of the save and the rebuild.
    QCoreApplication::postEvent(this, new QEvent(kMappingUploadedEvent));
    QCoreApplication::sendPostedEvents(this, kMappingUploadedEvent);
    SaveMappingPanel();
    // Taken from the box, so the map rebuilt below belongs to the loop that the box names.
    fModel.SetLoopNumber(fLoopSelection->currentIndex() + 1);
    ShowCoder1OnPanel(fActual, false);
    // RetrieveDataClick has emptied the comparison already, but a cell selected while the read was
    // running would have filled it again.
    fComparison->SetActual(nullptr);
    fComparison->SetExpected(nullptr);
    BuildAndFill();
}

bool TFormMap::event(QEvent* event)
{
    if (event->type() == kMappingUploadedEvent) {
        if (fServices.Status)
            fServices.Status->AddStatusLine(Tr("Mapping upload successful"));
        return true;
    }
    return QDialog::event(event);
}

bool TFormMap::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != fGrid->viewport() || event->type() != QEvent::Wheel)
        return QDialog::eventFilter(watched, event);
    // Steps of two lead from one device row to the next, past the strip between them. With 17
    // rows, row 13 goes down to 15 and stops there, since 17 is not below the row count; upwards
    // row 3 goes to 1, and row 1 stays.
    const int step = static_cast<QWheelEvent*>(event)->angleDelta().y() < 0 ? 2 : -2;
    const int row = fGrid->currentRow() + step;
    const bool moves = step > 0 ? row < fGrid->rowCount() : fGrid->currentRow() > 2;
    if (moves) {
        fWheelScrolled = true;
        fGrid->setCurrentCell(row, std::max(0, fGrid->currentColumn()));
        fWheelScrolled = false;
    }
    // Reported as handled even when no move was possible, so the table does not scroll by its own
    // rule as well.
    return true;
}

void TFormMap::ColorCellOfAddress(int shortAddress)
{
    // An address of 0 or less cannot name a cell, so the cell that is current in the grid is
    // recoloured instead.
    if (shortAddress > 0) {
        fModel.ColorCellOfAddress(shortAddress);
    } else if (TMap* map = fModel.Map()) {
        TMapObj* cell = nullptr;
        if (map->FindColRow(fGrid->currentColumn(), fGrid->currentRow(), cell))
            fModel.ColorCell(cell);
    }
    ShowCounts();
    fGrid->viewport()->update();
}

void TFormMap::Dock(TFormActualExpected* window, bool& docked)
{
    // The distance is taken from the left edge of the window's own screen: on a second screen that
    // starts at 1920, a window at 1925 is 5 pixels from the edge and docks.
    const QScreen* screen = window->screen();
    const int screenLeft = screen ? screen->geometry().left() : 0;
    // Asks for the real parentage. Between the decision to dock and the delayed reparenting,
    // docked is already true while the dock is still empty, and further moves at the edge then
    // give None.
    const bool holds = fDock->findChild<TFormActualExpected*>() != nullptr;
    switch (DockDecision(holds, window->frameGeometry().left() - screenLeft, docked)) {
    case TDockAction::None: break;
    case TDockAction::Undock:
        docked = false;
        fDock->setFixedWidth(0);
        break;
    case TDockAction::Dock:
        docked = true;
        // Kept from before docking, because the layout of the dock resizes the window; Undock
        // gives it this size back.
        fOrigRect = window->geometry();
        // Reparented once the move that asked for it has finished.
        QTimer::singleShot(0, this, [this, window] {
            fDock->setFixedWidth(window->width() + 5);
            window->setParent(fDock, Qt::Widget);
            fDock->layout()->addWidget(window);
            window->show();
        });
        break;
    }
}

void TFormMap::Undock()
{
    if (!fComparison->Docked())
        return;
    fDock->layout()->removeWidget(fComparison);
    // Giving the window a parent with these flags makes it a window of its own again and also
    // hides it, hence the show() at the end.
    fComparison->setParent(this, Qt::Tool | Qt::WindowStaysOnTopHint);
    fComparison->SetDocked(false);
    const QPoint bar = fDock->mapToGlobal(QPoint(0, 0));
    const QScreen* screen = fComparison->screen();
    fComparison->setGeometry(QRect(QPoint(screen ? screen->geometry().left() : 0, bar.y()), fOrigRect.size()));
    fDock->setFixedWidth(0);
    fComparison->show();
}

void TFormMap::SaveMappingPanel()
{
    // A mapping panel that holds what its file holds (a read that did not end put it back) is
    // left as it is on disk.
    if (!fActual || fActual->XMLADXPanel().IsNull())
        return;
    const TXMLDocument& document = fActual->XMLADXPanel().OwnerDocument();
    if (!document.HasUnsavedChanges())
        return;
    // A failure is logged and shown here, since the method returns nothing that its callers could
    // test.
    if (!fActual->SavePanel()) {
        qCWarning(lcApp) << "The mapping panel could not be saved:" << fActual->GetLastError();
        fServices.Dialogs->ShowMessage(TDialogKind::Error, fActual->GetLastError());
    }
}

// OK, Cancel and closing a dialog all lead here, so changes to the mapping panel are saved
// whichever way the user leaves.
void TFormMap::done(int result)
{
    SaveMappingPanel();
    if (fComparison)
        fComparison->hide();
    QDialog::done(result);
}

} // namespace zel

namespace zel {

void ShowLoopMap(TADXPanel& expectedPanel, TADXPanel* mapPanel, TFormMap::TServices services, QWidget* parent)
{
    // This wait cursor covers the constructor; the map itself is built in the first showEvent,
    // which sets its own.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The window is a local object, so its destructor, which clears the change checks and restores
    // the session's event, runs before this function returns.
    TFormMap window(&expectedPanel, mapPanel, std::move(services), parent);
    QApplication::restoreOverrideCursor();
    window.setWindowState(Qt::WindowMaximized);
    ExecTransferWindow(window);
}

} // namespace zel
