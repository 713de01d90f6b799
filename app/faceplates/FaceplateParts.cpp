/*
 * Fills the empty faceplate pages with their lamps, zone panels, pictures and buttons, then keeps
 * them in step with the panel's state. The constructor builds everything once and files the
 * widgets in maps, mostly keyed by page control and number, which the later lookup and apply
 * methods read. A press on a registered part reaches eventFilter, which passes the part, its index
 * and the Ctrl state to a callback. Callbacks are tested when they are due, so an owner may set
 * them after construction. While fApplying is set, guarded handlers stay silent, so showing state
 * is not reported as a user's change.
 */
#include "app/faceplates/FaceplateParts.h"

#include "app/mainwindow/CommandGuard.h"

#include "app/faceplates/ALed.h"
#include "app/faceplates/Faceplates.h"
#include "core/ADXPropDecl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zel {

namespace {

// The order must follow the model codes 3 to 8, because ModelWord indexes with the code minus 3
// and checks no range: code 5 takes entry 2, "TorC".
const char* const kModelWords[] = {"TorA", "TorB", "TorC", "VoxA", "VoxB", "VoxC"};

QString ModelWord(int c) { return QString::fromLatin1(kModelWords[c - 3]); }
// The count sets how many zone panels BuildConvFront makes: 3 for codes 3 and 6, 5 for codes 4 and
// 7, and 10 for the rest.
int IDCCountOf(int c) { return c == 3 || c == 6 ? 3 : c == 4 || c == 7 ? 5 : 10; }
int NACCountOf(int c) { return c == 5 || c == 8 ? 4 : 2; }
bool IsPlainCode(int c) { return c <= 5; }

QColor LedColour(TLedColour colour)
{
    switch (colour) {
    case TLedColour::Red: return Qt::red;
    case TLedColour::Yellow: return Qt::yellow;
    case TLedColour::Lime: return QColor(0, 255, 0);
    case TLedColour::Silver: break;
    }
    // Silver shares this grey with any value outside the enumeration.
    return QColor(192, 192, 192);
}

QFrame* NewFrame(QWidget* parent, const QString& name, const QString& hint, const char* style)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setToolTip(hint);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    // The selector names this one frame. A bare rule would also colour the children, since a style
    // sheet is inherited and a QLabel is itself a QFrame.
    frame->setStyleSheet(QStringLiteral("QFrame#%1{%2}").arg(name, QString::fromLatin1(style)));
    return frame;
}

QLabel* SmallCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 0.8);
    label->setFont(f);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// The two line breaks of the lamp captions ("Batt\r\nTrouble") as the label shows them.
QString Caption(const char* english) { return Tr(english).remove(QLatin1Char('\r')); }

} // namespace

TFaceplateParts::TFaceplateParts(TFaceplates& faceplates) : QObject(&faceplates), fFaceplates(faceplates)
{
    // The page controls and their pages must exist before this loop, because the Build methods
    // only look pages up by code and fill them.
    for (int c = 3; c <= 8; ++c) {
        QTabWidget* pc = faceplates.PageControl(c == 3   ? TPanelType::TorA
                                                : c == 4 ? TPanelType::TorB
                                                : c == 5 ? TPanelType::TorC
                                                : c == 6 ? TPanelType::VoxA
                                                : c == 7 ? TPanelType::VoxB
                                                         : TPanelType::VoxC);
        BuildConvFront(pc, c);
        BuildConvDialer(pc, c);
        BuildPeripherals(pc, c);
        // Sizing comes after the three Build calls so that the size hint covers the widgets they
        // added.
        pc->adjustSize();
    }
    BuildADX(faceplates.ADX());
    QTabWidget* adx = faceplates.ADX();
    adx->adjustSize();
    // Every tab of the addressable pages shows without scrolling.
    adx->resize(qMax(adx->width(), adx->tabBar()->sizeHint().width() + 24), adx->height());
}

ThhALed* TFaceplateParts::NewLed(QTabWidget* pc, QWidget* parent, TFaciaLed led, int index)
{
    auto* lamp = new ThhALed(parent);
    lamp->ChangeStyle(TLEDStyle::LEDSmall);
    lamp->ChangeValue(false);
    lamp->setFixedSize(lamp->sizeHint());
    // Index 0 marks a lamp of the whole panel; zone and NAC lamps use their number. A second lamp
    // with the same three key values would replace this entry and could no longer be reached
    // through Led.
    fLeds[{pc, led, index}] = lamp;
    return lamp;
}

QLabel* TFaceplateParts::NewPicture(QWidget* parent, const QString& caption, int width, int height)
{
    auto* picture = new QLabel(caption, parent);
    picture->setAlignment(Qt::AlignCenter);
    picture->setWordWrap(true);
    picture->setFrameShape(QFrame::Box);
    picture->setMinimumSize(width, height);
    // SetIPAccountImage and SetAnnunciatorImage replace the whole style sheet and go back to this
    // same colour, so a change here must be made there too.
    picture->setStyleSheet(QStringLiteral("background:#dfe6ee;"));
    picture->setToolTip(caption);
    return picture;
}

void TFaceplateParts::Clickable(QWidget* widget, const TClickable& click)
{
    fClicks.insert(widget, click);
    widget->installEventFilter(this);
    // The entry goes with the widget; otherwise a later object at the same address would inherit
    // its click. By the time destroyed is emitted the widget part is gone, so the pointer serves
    // only as a key.
    connect(widget, &QObject::destroyed, this, [this](QObject* o) { fClicks.remove(o); });
}

// Builds the frame shared by zones and NACs and returns its grid with the label in row 0 and the
// Disable button in row 2. Row 1 is left for the caller's lamps, and the caller reaches the frame
// through the grid's parentWidget.
QGridLayout* TFaceplateParts::NewZonePanel(QTabWidget* pc, QWidget* area, int c, bool nac, int k)
{
    const QString word = ModelWord(c);
    const QString kind = nac ? QStringLiteral("NAC") : QStringLiteral("IDC");
    // The first arg call fills the two words and the second the number, so zone 2 of TorA becomes
    // pnlTorAIDC2.
    QFrame* zone = NewFrame(area, QStringLiteral("pnl%1%2%3").arg(word, kind).arg(k),
                            nac ? FormatTr("NAC Zone %d", {k}) : FormatTr("IDC Zone %d", {k}),
                            nac ? "background:#e6e0f0;" : "background:#efebe0;");
    zone->setProperty("Tag", k);
    Clickable(zone, ConvClickable(c, nac ? TConvPart::NACZone : TConvPart::IDCZone, k));
    fZonePanels[{pc, nac, k}] = zone;
    auto* g = new QGridLayout(zone);
    g->setContentsMargins(2, 2, 2, 2);
    g->setSpacing(1);
    // The label panel on top: the zone's number or the NAC's name.
    QFrame* label = NewFrame(zone, QStringLiteral("pnl%1%2Label%3").arg(word, nac ? kind : QString()).arg(k), QString(),
                             "background:#fff;");
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* labelLayout = new QHBoxLayout(label);
    labelLayout->setContentsMargins(2, 0, 2, 0);
    labelLayout->addWidget(SmallCaption(nac ? FormatTr("NAC %d", {k}) : QString::number(k), label), 0, Qt::AlignCenter);
    // The label is registered apart from its zone because it answers differently by model. Where
    // ConvClick gives it no target, it still uses up the press, so the zone around it is not
    // selected either.
    Clickable(label, ConvClickable(c, nac ? TConvPart::NACLabel : TConvPart::IDCLabel, k));
    g->addWidget(label, 0, 0, 1, 3);
    // A button takes a left press for itself, so pressing Disable does not also select the zone
    // underneath.
    auto* disable = new QPushButton(Tr("Disable"), zone);
    disable->setObjectName(QStringLiteral("btn%1%2Disable%3").arg(word, kind).arg(k));
    QFont f = disable->font();
    f.setPointSizeF(f.pointSizeF() * 0.75);
    disable->setFont(f);
    fDisableButtons[{pc, nac, k}] = disable;
    g->addWidget(disable, 2, 0, 1, 3);
    return g;
}

void TFaceplateParts::BuildConvFront(QTabWidget* pc, int c)
{
    const QString word = ModelWord(c);
    QWidget* page = TFaceplates::PageByCode(pc, c);
    // The cast is unchecked: the page must already have a QVBoxLayout, which the other Build
    // methods rely on as well.
    auto* pageLayout = static_cast<QVBoxLayout*>(page->layout());
    QFrame* outer = NewFrame(page, QStringLiteral("pnl%1Contact").arg(word), Tr("Panel Contact"), "background:#c8c2b4;");
    Clickable(outer, ConvClickable(c, TConvPart::OuterContact, 0));
    auto* outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(8, 8, 8, 8);
    // The LCD lines of the page go into the front.
    if (QLabel* lcd = fFaceplates.LCD(pc, 1))
        outerLayout->addWidget(lcd->parentWidget());
    // The inner contact is made for codes 3 to 5 only, the same models for which ConvClick gives
    // InnerContact a node.
    if (IsPlainCode(c)) {
        QFrame* inner = NewFrame(outer, QStringLiteral("pnl%1InnerContact").arg(word), Tr("Panel Contact"),
                                 "background:#b7b09f;");
        auto* innerLayout = new QHBoxLayout(inner);
        innerLayout->setContentsMargins(4, 2, 4, 2);
        innerLayout->addWidget(SmallCaption(Tr("Panel Contact"), inner));
        Clickable(inner, ConvClickable(c, TConvPart::InnerContact, 0));
        outerLayout->addWidget(inner);
    }

    auto* body = new QHBoxLayout;
    outerLayout->addLayout(body);
    QFrame* leds = NewFrame(outer, QStringLiteral("pnl%1Leds").arg(word), Tr("Panel"), "background:#2f3b4a;");
    Clickable(leds, ConvClickable(c, TConvPart::LedArea, 0));
    auto* ledGrid = new QGridLayout(leds);
    ledGrid->setContentsMargins(4, 4, 4, 4);
    ledGrid->setSpacing(2);
    struct Common {
        TFaciaLed led;
        const char* caption;
    };
    std::vector<Common> common{{TFaciaLed::Alarm, "Alarm"},
                               {TFaciaLed::Trouble, "Trouble"},
                               {TFaciaLed::Supervisory, "Sup"},
                               {TFaciaLed::Power, "Power"},
                               {TFaciaLed::Disable, "Disable"},
                               {TFaciaLed::AnnunTrouble, "Annun Trouble"},
                               {TFaciaLed::BattTrouble, "Batt\r\nTrouble"},
                               {TFaciaLed::GndFault, "Gnd\r\nFault"},
                               {TFaciaLed::WalkTest, "Walk\r\nTest"},
                               {TFaciaLed::AlarmSilence, "Signal Silenced"}};
    // Codes 6 to 8 show three more lamps, 13 in place of 10. On the other models Led returns null
    // for these three, and ApplyFacia passes over them.
    if (!IsPlainCode(c)) {
        common.push_back({TFaciaLed::WaterFlow, "Water Flow"});
        common.push_back({TFaciaLed::RemoteDisconnect, "Remote Disconnect"});
        common.push_back({TFaciaLed::ServiceDetector, "Service Detector"});
    }
    for (std::size_t i = 0; i < common.size(); ++i) {
        ThhALed* lamp = NewLed(pc, leds, common[i].led, 0);
        if (common[i].led == TFaciaLed::Alarm)
            lamp->setObjectName(QStringLiteral("LED%1Alarm").arg(word));
        // Caption strips the carriage return after Tr has run, so Tr receives the English text
        // exactly as it stands in the table.
        auto* caption = SmallCaption(Caption(common[i].caption), leds);
        caption->setStyleSheet(QStringLiteral("color:white;"));
        ledGrid->addWidget(lamp, int(i), 0, Qt::AlignCenter);
        ledGrid->addWidget(caption, int(i), 1, Qt::AlignLeft);
    }
    body->addWidget(leds);

    QFrame* zones = NewFrame(outer, QStringLiteral("pnl%1Zones").arg(word), Tr("Panel"), "background:#d9d4c7;");
    Clickable(zones, ConvClickable(c, TConvPart::ZoneArea, 0));
    auto* zoneGrid = new QGridLayout(zones);
    zoneGrid->setContentsMargins(4, 4, 4, 4);
    zoneGrid->setSpacing(3);
    const int idcs = IDCCountOf(c);
    for (int k = 1; k <= idcs; ++k) {
        QGridLayout* g = NewZonePanel(pc, zones, c, false, k);
        g->addWidget(NewLed(pc, g->parentWidget(), TFaciaLed::IDCAlarm, k), 1, 0);
        g->addWidget(NewLed(pc, g->parentWidget(), TFaciaLed::IDCTrouble, k), 1, 1);
        g->addWidget(NewLed(pc, g->parentWidget(), TFaciaLed::IDCSupervisory, k), 1, 2);
        // Five zones fill a row, so zone 7 lands in row 1, column 1.
        zoneGrid->addWidget(g->parentWidget(), (k - 1) / 5, (k - 1) % 5);
    }
    const int nacs = NACCountOf(c);
    for (int k = 1; k <= nacs; ++k) {
        QGridLayout* g = NewZonePanel(pc, zones, c, true, k);
        // A NAC has one lamp, which spans the three columns that a zone uses for alarm, trouble
        // and supervisory.
        g->addWidget(NewLed(pc, g->parentWidget(), TFaciaLed::NACTrouble, k), 1, 0, 1, 3, Qt::AlignCenter);
        // NACs start at row 2 because ten zones take up rows 0 and 1. On models with three or five
        // zones row 1 stays empty. NAC 4 sits in row 2, column 3.
        zoneGrid->addWidget(g->parentWidget(), 2 + (k - 1) / 5, (k - 1) % 5);
    }
    body->addWidget(zones, 1);

    QFrame* buttons = NewFrame(outer, QStringLiteral("pnl%1Buttons").arg(word), QString(), "background:#c8c2b4;");
    Clickable(buttons, ConvClickable(c, TConvPart::ButtonArea, 0));
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(2, 2, 2, 2);
    // The doubled ampersand is shown as a single one; a lone one would turn the next character
    // into a keyboard shortcut.
    for (const char* caption : {"Remote Disconnect", "Walk Test", "Reset", "Signal Silence && Drill", "Panel Silence"}) {
        auto* b = new QPushButton(Tr(caption), buttons);
        QFont f = b->font();
        f.setPointSizeF(f.pointSizeF() * 0.8);
        b->setFont(f);
        row->addWidget(b);
    }
    outerLayout->addWidget(buttons);
    // Position 0 puts the front above whatever the page already holds.
    pageLayout->insertWidget(0, outer);
}

void TFaceplateParts::BuildConvDialer(QTabWidget* pc, int c)
{
    QTabWidget* dialer = TFaceplates::DialerPages(pc);
    // A page control without dialer pages is skipped and simply gets no event lists, so EventList
    // returns null for it.
    if (!dialer)
        return;
    const QString word = ModelWord(c);
    // Page codes are built from this number. For TorA it is 34, which gives 341 for the
    // configuration page, 342 for the accounts and 3431 to 3434 for the event pages.
    const int d = c * 10 + 4;
    QWidget* config = TFaceplates::PageByCode(dialer, d * 10 + 1);
    auto* configRow = new QHBoxLayout;
    QLabel* basic = NewPicture(config, Tr("Basic Configuration"), 140, 70);
    QLabel* advance = NewPicture(config, Tr("Advance Configuration"), 140, 70);
    Clickable(basic, ConvClickable(c, TConvPart::BasicConfiguration, 0));
    Clickable(advance, ConvClickable(c, TConvPart::AdvanceConfiguration, 0));
    configRow->addWidget(basic);
    configRow->addWidget(advance);
    configRow->addStretch();
    static_cast<QVBoxLayout*>(config->layout())->addLayout(configRow);
    static_cast<QVBoxLayout*>(config->layout())->addStretch();

    // Unlike the event pages below, the configuration and accounts pages are used without a null
    // test, so a dialer control must contain both.
    QWidget* accounts = TFaceplates::PageByCode(dialer, d * 10 + 2);
    auto* accountRow = new QHBoxLayout;
    for (int k = 1; k <= 2; ++k) {
        QLabel* account = NewPicture(accounts, FormatTr("Account %d", {k}), 140, 70);
        account->setProperty("Tag", k);
        Clickable(account, ConvClickable(c, TConvPart::Account, k));
        accountRow->addWidget(account);
    }
    accountRow->addStretch();
    static_cast<QVBoxLayout*>(accounts->layout())->addLayout(accountRow);
    static_cast<QVBoxLayout*>(accounts->layout())->addStretch();

    static const char* const kKinds[] = {"System", "IDC", "NAC", "Restore"};
    // The kind is 1 to 4 in the order of kKinds, and it serves as page code offset, as map key and
    // as callback argument, so that order must not change. A dialer may lack some of these pages.
    for (int kind = 1; kind <= 4; ++kind) {
        QWidget* page = TFaceplates::PageByCode(dialer, d * 100 + 30 + kind);
        if (!page)
            continue;
        auto* list = new QListWidget(page);
        list->setObjectName(QStringLiteral("lb%1Events%2").arg(word, QString::fromLatin1(kKinds[kind - 1])));
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        page->layout()->addWidget(list);
        fEventLists[{pc, kind}] = list;
        // The handler passes on only the model and the kind, not the clicked row; the receiver has
        // to read the selection from the list itself.
        connect(list, &QListWidget::itemClicked, this, [this, c, kind] {
            if (OnConvEventListClick)
                OnConvEventListClick(c, kind);
        });
    }
}

void TFaceplateParts::BuildPeripherals(QTabWidget* pc, int c)
{
    QWidget* page = TFaceplates::PageByCode(pc, c * 10 + 5);
    // The page is registered for all six models, though ConvClick answers PeripheralsBackground
    // with a node only for codes 3 to 5.
    Clickable(page, ConvClickable(c, TConvPart::PeripheralsBackground, 0));
    auto* row = new QHBoxLayout;
    const TPanelType type = c == 3   ? TPanelType::TorA
                            : c == 4 ? TPanelType::TorB
                            : c == 5 ? TPanelType::TorC
                            : c == 6 ? TPanelType::VoxA
                            : c == 7 ? TPanelType::VoxB
                                     : TPanelType::VoxC;
    QGroupBox* groups[2] = {new QGroupBox(Tr("Group 1 (Jumper On)"), page),
                            new QGroupBox(Tr("Group 2 (Jumper Off)"), page)};
    // The group layouts must exist before the boxes are added, as the next loop reaches them
    // through layout().
    for (QGroupBox* g : groups) {
        new QVBoxLayout(g);
        row->addWidget(g);
    }
    for (const TRemoteModuleBox& box : RemoteModuleBoxes(type)) {
        // Group must be 1 or 2, because it indexes the two-element array without a check.
        QGroupBox* group = groups[box.Group - 1];
        auto* module = new QLabel(Tr(box.Caption.toUtf8().constData()), group);
        module->setObjectName(QStringLiteral("gb%1").arg(box.Property));
        module->setFrameShape(QFrame::Box);
        module->setAlignment(Qt::AlignCenter);
        module->setMinimumHeight(24);
        // A module box starts hidden and appears when ShowRemoteModules finds it by its property
        // name. The name is the map key, so both sides must spell it alike.
        module->hide();
        group->layout()->addWidget(module);
        fRemoteBoxes[{pc, box.Property}] = module;
    }
    for (QGroupBox* g : groups)
        static_cast<QVBoxLayout*>(g->layout())->addStretch();
    static_cast<QVBoxLayout*>(page->layout())->addLayout(row);
    static_cast<QVBoxLayout*>(page->layout())->addStretch();
}

void TFaceplateParts::BuildADX(QTabWidget* pc)
{
    // ---- Panel: the brand front ----
    QWidget* panel = TFaceplates::PageByCode(pc, 9);
    // The page around the front and the front itself lead to different nodes, 90 and 9, which is
    // why both are registered.
    Clickable(panel, ADXClickable(TADXPart::Background, 0));
    QFrame* front = NewFrame(panel, QStringLiteral("pnlADXFront"), Tr("Panel"), "background:#2f3b4a;");
    Clickable(front, ADXClickable(TADXPart::FrontPicture, 0));
    auto* frontLayout = new QVBoxLayout(front);
    fBrand = new QLabel(front);
    fBrand->setObjectName(QStringLiteral("lblADXBrand"));
    fBrand->setStyleSheet(QStringLiteral("color:white;font-weight:bold;"));
    frontLayout->addWidget(fBrand);
    auto* grid = new QGridLayout;
    frontLayout->addLayout(grid);
    struct Lamp {
        TFaciaLed led;
        const char* caption;
    };
    const Lamp lamps[] = {{TFaciaLed::Alarm, "Alarm"},
                          {TFaciaLed::Supervisory, "Supervisory"},
                          {TFaciaLed::Trouble, "Trouble"},
                          {TFaciaLed::Power, "Power"},
                          {TFaciaLed::Disable, "Disable"},
                          {TFaciaLed::GndFault, "Ground Fault"},
                          {TFaciaLed::WalkTest, "Walk Test"},
                          {TFaciaLed::AlarmSilence, "Alarm Silence"},
                          {TFaciaLed::ADXRemoteDisconnect, "Remote Disconnect"},
                          {TFaciaLed::ADXServiceDetector, "Service Detector"},
                          {TFaciaLed::UserKey1, "User Key 1"},
                          {TFaciaLed::UserKey2, "User Key 2"},
                          {TFaciaLed::ADXMonitor, "Monitor"},
                          {TFaciaLed::ADXReset, "Reset"},
                          {TFaciaLed::ADXPanelSilence, "Panel Silence"},
                          {TFaciaLed::ADXDrill, "Drill"}};
    int i = 0;
    for (const Lamp& lamp : lamps) {
        ThhALed* led = NewLed(pc, front, lamp.led, 0);
        auto* caption = SmallCaption(Tr(lamp.caption), front);
        caption->setStyleSheet(QStringLiteral("color:white;"));
        // ShowBrandLamps finds the caption again by this name, made from the lamp's enumeration
        // value, as captions are not kept in a map.
        caption->setObjectName(QStringLiteral("lblADXLamp%1").arg(int(lamp.led)));
        // Lamps run down in two blocks of eight, each with a lamp column and a caption column.
        // Lamp 10, counted from 0, goes to row 2, column 2, with its caption in column 3.
        grid->addWidget(led, i % 8, (i / 8) * 2, Qt::AlignCenter);
        grid->addWidget(caption, i % 8, (i / 8) * 2 + 1, Qt::AlignLeft);
        ++i;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* panelLayout = static_cast<QVBoxLayout*>(panel->layout());
    panelLayout->insertWidget(0, front);

    // Makes one registered picture per entry and sets them out perRow to a line; with 4 per row,
    // entry 5 (from 0) is in row 1, column 1. The grid goes in at the top of the page, above
    // anything added earlier.
    auto picturesRow = [this](QWidget* page, QList<std::tuple<TADXPart, int, QString>> pictures, int perRow) {
        auto* g = new QGridLayout;
        int n = 0;
        for (const auto& [part, index, caption] : pictures) {
            QLabel* picture = NewPicture(page, caption);
            picture->setProperty("Tag", index);
            Clickable(picture, ADXClickable(part, index));
            fADXPictures[{part, index}] = picture;
            g->addWidget(picture, n / perRow, n % perRow);
            ++n;
        }
        static_cast<QVBoxLayout*>(page->layout())->insertLayout(0, g);
        return g;
    };

    // ---- NACs ----
    QWidget* nacs = TFaceplates::PageByCode(pc, 92);
    auto* nacRow = new QHBoxLayout;
    for (int k = 1; k <= 4; ++k) {
        QLabel* picture = NewPicture(nacs, FormatTr("NAC %d", {k}));
        picture->setProperty("Tag", k);
        // The part given here is only a filler: adxNAC makes eventFilter call OnADXNACClick before
        // it looks at the part.
        TClickable click = ADXClickable(TADXPart::FrontPicture, k);
        click.adxNAC = true;
        Clickable(picture, click);
        fADXNACs[std::size_t(k - 1)] = picture;
        nacRow->addWidget(picture);
    }
    static_cast<QVBoxLayout*>(nacs->layout())->insertLayout(0, nacRow);

    // ---- Zones ----
    // Turning to this tab selects the Zones node, which opens the zone editor.
    picturesRow(TFaceplates::PageByCode(pc, 93), {{TADXPart::Zones, 0, Tr("Zones")}}, 1);

    // ---- CMS ----
    QList<std::tuple<TADXPart, int, QString>> cms{{TADXPart::TelcoDialer, 0, Tr("Telco Dialer")},
                                                  {TADXPart::TelcoAccount, 1, Tr("Telco Account 1")},
                                                  {TADXPart::TelcoAccount, 2, Tr("Telco Account 2")},
                                                  {TADXPart::OffPremisesDefaults, 0, Tr("Off Premises Defaults")}};
    // With four pictures to a row, the Telco entries fill row 0, the IP dialers rows 1 and 2, and
    // the IP accounts rows 3 and 4. Adding an entry before them would shift this alignment.
    for (int k = 1; k <= 8; ++k)
        cms.append({TADXPart::IPDialer, k, FormatTr("IP Dialer %d", {k})});
    for (int k = 1; k <= 8; ++k)
        cms.append({TADXPart::IPAccount, k, FormatTr("IP Account %d", {k})});
    picturesRow(TFaceplates::PageByCode(pc, 94), cms, 4);

    // ---- Communication ----
    QWidget* comm = TFaceplates::PageByCode(pc, 95);
    picturesRow(comm,
                {{TADXPart::Modem, 0, Tr("Modem")}, {TADXPart::ComPort, 0, Tr("Com Port")},
                 {TADXPart::TcpIp, 0, Tr("TCP/IP")}},
                3);
    fMethodGroup = new QGroupBox(Tr("Connection Method"), comm);
    fMethodGroup->setObjectName(QStringLiteral("rgADXConnectionMethod"));
    auto* methods = new QHBoxLayout(fMethodGroup);
    fMethods = new QButtonGroup(fMethodGroup);
    const char* const kMethods[] = {"Modem", "COM Port", "TCP/IP"};
    for (int m = 0; m < 3; ++m) {
        auto* radio = new QRadioButton(Tr(kMethods[m]), fMethodGroup);
        // The button id is cast straight to TConnectionType and back in SetConnectionMethod, so
        // the captions must stay in the order of that enumeration.
        fMethods->addButton(radio, m);
        methods->addWidget(radio);
    }
    connect(fMethods, &QButtonGroup::idClicked, this, [this](int id) {
        if (!fApplying && OnConnectionMethod)
            OnConnectionMethod(TConnectionType(id));
    });
    auto* commLayout = static_cast<QVBoxLayout*>(comm->layout());
    commLayout->addWidget(fMethodGroup);
    auto* buttons = new QHBoxLayout;
    fConnect = new QPushButton(Tr("Connect"), comm);
    fConnect->setObjectName(QStringLiteral("btnConnect"));
    fRead = new QPushButton(Tr("Read From Panel"), comm);
    fRead->setObjectName(QStringLiteral("btnReadFromPanel"));
    fWrite = new QPushButton(Tr("Write To Panel"), comm);
    fWrite->setObjectName(QStringLiteral("btnWriteToPanel"));
    auto* help = new QPushButton(Tr("Help"), comm);
    for (QPushButton* b : {fConnect, fRead, fWrite, help})
        buttons->addWidget(b);
    commLayout->addLayout(buttons);
    connect(fConnect, &QPushButton::clicked, this, GuardedCommand(QString(), [this] { if (OnConnectClick) OnConnectClick(); }));
    connect(fRead, &QPushButton::clicked, this, GuardedCommand(QString(), [this] { if (OnReadClick) OnReadClick(); }));
    connect(fWrite, &QPushButton::clicked, this, GuardedCommand(QString(), [this] { if (OnWriteClick) OnWriteClick(); }));
    connect(help, &QPushButton::clicked, this, GuardedCommand(QString(), [this] { if (OnCommunicationHelp) OnCommunicationHelp(); }));
    // Both hints start hidden; ShowCommHint sets either one, and the pointer over the Write button
    // brings up the password hint.
    fHintPassword = new QLabel(Tr("Logon to the panel with a level 2 password before writing to panel"), comm);
    fHintPassword->setObjectName(QStringLiteral("lblADXCommPassword"));
    fHintRS232 = new QLabel(Tr("Set the \"RS232 CU Enable\" option on the panel before communicating"), comm);
    fHintRS232->setObjectName(QStringLiteral("lblADXCommRS232Enable"));
    for (QLabel* hint : {fHintPassword, fHintRS232}) {
        hint->setStyleSheet(QStringLiteral("color:#a00000;"));
        hint->hide();
        commLayout->addWidget(hint);
    }
    fWrite->installEventFilter(this);
    // Without tracking, the page would get move events only while a button is held, and
    // eventFilter could not hide the password hint once the pointer has left the Write button.
    comm->setMouseTracking(true);
    comm->installEventFilter(this);
    commLayout->addStretch();

    // ---- Events ----
    QWidget* events = TFaceplates::PageByCode(pc, 96);
    auto* multi = new QPushButton(Tr("Multi-Select Event Notifications"), events);
    multi->setObjectName(QStringLiteral("btnMultiSelectEvents"));
    events->layout()->addWidget(multi);
    connect(multi, &QPushButton::clicked, this, GuardedCommand(QString(), [this] { if (OnMultiSelectEvents) OnMultiSelectEvents(); }));

    // ---- Printer ----
    picturesRow(TFaceplates::PageByCode(pc, 97), {{TADXPart::Printer, 0, Tr("Printer")}}, 1);
    static_cast<QVBoxLayout*>(TFaceplates::PageByCode(pc, 97)->layout())->addStretch();

    // ---- Annunciators ----
    QWidget* annunciators = TFaceplates::PageByCode(pc, 98);
    // Cells and gaps are not registered themselves, so a press beside a picture travels up to the
    // page and selects the annunciators node.
    Clickable(annunciators, ADXClickable(TADXPart::AnnunciatorsBackground, 0));
    auto* annGrid = new QGridLayout;
    for (int k = 1; k <= 8; ++k) {
        auto* cell = new QWidget(annunciators);
        auto* v = new QVBoxLayout(cell);
        v->setContentsMargins(0, 0, 0, 0);
        QLabel* picture = NewPicture(cell, FormatTr("Annunciator %d", {k}));
        picture->setProperty("Tag", k);
        Clickable(picture, ADXClickable(TADXPart::Annunciator, k));
        fADXPictures[{TADXPart::Annunciator, k}] = picture;
        auto* box = new QCheckBox(Tr("Enabled"), cell);
        box->setProperty("Tag", k);
        fAnnunciatorBoxes[std::size_t(k - 1)] = box;
        connect(box, &QCheckBox::clicked, this, [this, k](bool on) {
            if (!fApplying && OnAnnunciatorEnabled)
                OnAnnunciatorEnabled(k, on);
        });
        v->addWidget(picture);
        v->addWidget(box);
        // Four annunciators form a row, so number 6 is placed in row 1, column 1.
        annGrid->addWidget(cell, (k - 1) / 4, (k - 1) % 4);
    }
    static_cast<QVBoxLayout*>(annunciators->layout())->insertLayout(0, annGrid);
    static_cast<QVBoxLayout*>(annunciators->layout())->addStretch();

    // ---- Devices ----
    QWidget* devices = TFaceplates::PageByCode(pc, 99);
    Clickable(devices, ADXClickable(TADXPart::DevicesBackground, 0));
    for (int loop = 1; loop <= 4; ++loop) {
        // The loop's group box already exists and belongs to the faceplates; only its contents are
        // made here.
        QGroupBox* group = fFaceplates.LoopGroup(loop);
        auto* row = new QHBoxLayout(group);
        auto* mapping = new QCheckBox(Tr("Enable Mapping"), group);
        auto* classA = new QRadioButton(Tr("Class A"), group);
        auto* classB = new QRadioButton(Tr("Class B"), group);
        auto* classes = new QButtonGroup(group);
        classes->addButton(classA);
        classes->addButton(classB);
        fMapping[std::size_t(loop - 1)] = mapping;
        fClassA[std::size_t(loop - 1)] = classA;
        fClassB[std::size_t(loop - 1)] = classB;
        row->addWidget(mapping);
        row->addWidget(classA);
        row->addWidget(classB);
        // toggled also fires when code changes the box, unlike clicked, so the fApplying test is
        // what keeps ApplyLoopPage from reporting its own changes.
        connect(mapping, &QCheckBox::toggled, this, [this, loop](bool on) {
            if (!fApplying && OnLoopMapping)
                OnLoopMapping(loop, on);
        });
        // Only Class A is connected. Choosing Class B unchecks A in the exclusive group and so
        // arrives here once, with on false.
        connect(classA, &QRadioButton::toggled, this, [this, loop](bool on) {
            if (!fApplying && OnLoopClass)
                OnLoopClass(loop, on);
        });
        // Loop 1 has no range to choose, so no group is stored for it and ApplyLoopPage tests the
        // entry for null.
        if (loop >= 2) {
            auto* fast = new QGroupBox(Tr("Fast Group Range"), group);
            auto* fastRow = new QHBoxLayout(fast);
            auto* items = new QButtonGroup(fast);
            const char* second = loop == 2 ? "101 To 125" : loop == 3 ? "126 To 150" : "151 To 175";
            int id = 0;
            for (const QString& caption : {Tr("1 To 25"), Tr(second)}) {
                auto* radio = new QRadioButton(caption, fast);
                // Item 0 is the range 1 to 25 and item 1 the loop's own second range, for example
                // 126 to 150 on loop 3. ApplyLoopPage compares against these ids.
                items->addButton(radio, id++);
                fastRow->addWidget(radio);
            }
            fFastGroup[std::size_t(loop - 1)] = items;
            connect(items, &QButtonGroup::idClicked, this, [this, loop](int item) {
                if (!fApplying && OnLoopFastGroup)
                    OnLoopFastGroup(loop, item);
            });
            row->addWidget(fast);
        }
        row->addStretch();
    }
    fFerrow = new QCheckBox(Tr("Ferrow Series Sensors"), devices);
    fFerrow->setObjectName(QStringLiteral("chkFerrowSensors"));
    static_cast<QVBoxLayout*>(devices->layout())->addWidget(fFerrow);
    // clicked comes from the user alone, so ShowFerrowSensors can set the box without the callback
    // running, and no fApplying test is needed.
    connect(fFerrow, &QCheckBox::clicked, this, [this](bool on) {
        if (OnFerrowSensors)
            OnFerrowSensors(on);
    });
    auto* deviceButtons = new QHBoxLayout;
    auto* configure = new QPushButton(Tr("Device Configuration"), devices);
    auto* map = new QPushButton(Tr("Map"), devices);
    deviceButtons->addWidget(configure);
    deviceButtons->addWidget(map);
    deviceButtons->addStretch();
    static_cast<QVBoxLayout*>(devices->layout())->addLayout(deviceButtons);
    static_cast<QVBoxLayout*>(devices->layout())->addStretch();
    connect(configure, &QPushButton::clicked, this, GuardedCommand(QString(), [this] { if (OnDeviceConfiguration) OnDeviceConfiguration(); }));
    connect(map, &QPushButton::clicked, this, GuardedCommand(QString(), [this] { if (OnLoopMap) OnLoopMap(); }));
}

bool TFaceplateParts::eventFilter(QObject* watched, QEvent* event)
{
    // Watched widgets can already send events while the pages are being built, hence the null test
    // on fWrite before it is used.
    if (fWrite && watched == fWrite && event->type() == QEvent::Enter) {
        fHintPassword->show();
        return false;
    }
    if (fWrite && watched == fWrite->parentWidget() && event->type() == QEvent::MouseMove) {
        fHintPassword->hide();
        return false;
    }
    // The second press of a double click arrives as its own event type, so a double click counts
    // as one click here.
    if (event->type() != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    auto it = fClicks.constFind(watched);
    if (it == fClicks.constEnd())
        return false;
    // The press goes on to the parts around this one (and to the faceplate's drag): only the
    // innermost part answers it.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A press that a widget does not accept is sent on to its parent with the same time and screen
    // position, so this pair recognises it. A later press at the same spot has a new time and
    // counts again.
    const auto stamp = std::make_pair(mouse->timestamp(), mouse->globalPosition().toPoint());
    if (stamp == fLastPress)
        return false;
    fLastPress = stamp;
    const bool ctrl = mouse->modifiers() & Qt::ControlModifier;
    // The entry is copied because a handler may destroy the clicked widget, which removes the
    // entry from fClicks and would leave the iterator invalid.
    const TClickable click = it.value();
    // The lambda captures locals by reference, so it has to finish before this method returns.
    RunCommand(QString(), [&] {
        if (click.conv) {
            if (OnConvClick)
                OnConvClick(click.modelCode, click.convPart, click.index, ctrl);
        } else if (click.adxNAC) {
            if (OnADXNACClick)
                OnADXNACClick(click.index, ctrl);
        } else if (OnADXClick) {
            OnADXClick(click.adxPart, click.index, ctrl);
        }
    });
    return false;
}

// ---- Applying state ----

ThhALed* TFaceplateParts::Led(QTabWidget* pc, TFaciaLed led, int index) const
{
    auto it = fLeds.find({pc, led, index});
    // Null covers both a lamp that the model never had and an entry whose pointer is empty;
    // callers must test for it.
    return it == fLeds.end() ? nullptr : it->second.data();
}

QPushButton* TFaceplateParts::DisableButton(QTabWidget* pc, bool nac, int index) const
{
    auto it = fDisableButtons.find({pc, nac, index});
    return it == fDisableButtons.end() ? nullptr : it->second.data();
}

QWidget* TFaceplateParts::ZonePanel(QTabWidget* pc, bool nac, int index) const
{
    auto it = fZonePanels.find({pc, nac, index});
    return it == fZonePanels.end() ? nullptr : it->second.data();
}

void TFaceplateParts::ApplyFacia(QTabWidget* pc, const TFaciaState& state)
{
    // Only lamps named in the state are touched; one that is left out keeps its last colour and
    // value, so a full refresh has to list them all.
    for (const auto& [key, value] : state.Leds) {
        // A lamp the model lacks is skipped.
        if (ThhALed* lamp = Led(pc, key.first, key.second)) {
            lamp->SetTrueColor(LedColour(value.Colour));
            lamp->ChangeValue(value.On);
        }
    }
    auto colourButtons = [&](const std::map<int, bool>& disabled, bool nac) {
        for (const auto& [n, on] : disabled)
            if (QPushButton* b = DisableButton(pc, nac, n))
                b->setStyleSheet(on ? QStringLiteral("color:red;") : QString());
    };
    colourButtons(state.IDCDisabled, false);
    colourButtons(state.NACDisabled, true);
}

void TFaceplateParts::ShowBrandLamps(TChannel channel)
{
    // Two channels show all sixteen lamps of the addressable front; for the others the last four,
    // together with their captions, are hidden.
    const bool all = channel == TChannel::ADX_KVR || channel == TChannel::ADX_Wyd;
    for (TFaciaLed led : {TFaciaLed::ADXMonitor, TFaciaLed::ADXReset, TFaciaLed::ADXPanelSilence, TFaciaLed::ADXDrill}) {
        if (ThhALed* lamp = Led(fFaceplates.ADX(), led))
            lamp->setVisible(all);
        if (auto* caption = fFaceplates.ADX()->findChild<QLabel*>(QStringLiteral("lblADXLamp%1").arg(int(led))))
            caption->setVisible(all);
    }
}

QListWidget* TFaceplateParts::EventList(QTabWidget* pc, int kind) const
{
    auto it = fEventLists.find({pc, kind});
    return it == fEventLists.end() ? nullptr : it->second.data();
}

void TFaceplateParts::ClearEventLists()
{
    // This empties the lists of every model, not only those of the open panel.
    for (const auto& [key, list] : fEventLists)
        if (list)
            list->clear();
}

void TFaceplateParts::ShowRemoteModules(QTabWidget* pc, const std::vector<std::pair<TRemoteModuleBox, bool>>& boxes)
{
    // A box missing from the list keeps its present visibility, and a property unknown to this
    // page control is passed over.
    for (const auto& [box, visible] : boxes) {
        auto it = fRemoteBoxes.find({pc, box.Property});
        if (it != fRemoteBoxes.end() && it->second)
            it->second->setVisible(visible);
    }
}

void TFaceplateParts::ApplyConnectionControls(const TConnectionControls& controls)
{
    fConnect->setText(Tr(controls.ConnectCaption.toUtf8().constData()));
    fConnect->setEnabled(controls.ConnectButton);
    fRead->setEnabled(controls.ReadButton);
    fWrite->setEnabled(controls.WriteButton);
    fMethodGroup->setEnabled(controls.MethodGroup);
}

void TFaceplateParts::SetConnectionMethod(TConnectionType method)
{
    // fApplying is a simple switch that ends as false rather than going back to its earlier value,
    // so methods that set it must not be called inside one another.
    fApplying = true;
    // An id outside 0 to 2 finds no button and leaves the present choice as it was.
    if (QAbstractButton* b = fMethods->button(int(method)))
        b->setChecked(true);
    fApplying = false;
}

void TFaceplateParts::ShowCommHint(bool rs232, bool password)
{
    // This overrides whatever the pointer has shown or hidden, until the next Enter or move event
    // changes the password hint again.
    fHintRS232->setVisible(rs232);
    fHintPassword->setVisible(password);
}

void TFaceplateParts::ApplyLoopPage(const TLoopPage& page)
{
    fApplying = true;
    for (int n = 1; n <= 4; ++n) {
        const TLoopView& view = page[std::size_t(n - 1)];
        const std::size_t i = std::size_t(n - 1);
        fFaceplates.LoopGroup(n)->setVisible(view.GroupVisible);
        fMapping[i]->setChecked(view.MappingChecked);
        fMapping[i]->setVisible(view.MappingVisible);
        fClassA[i]->setChecked(view.ClassA);
        // Both calls are needed: an exclusive group refuses to uncheck its checked button, so
        // going from A to B takes effect only when B is checked here, which then unchecks A.
        fClassB[i]->setChecked(!view.ClassA);
        if (QButtonGroup* items = fFastGroup[i]) {
            // Exclusivity is lifted for the same reason, so that both ranges can be cleared. Item
            // 1 checks the second range, while a value that matches neither id, such as -1, leaves
            // both unchecked.
            items->setExclusive(false);
            for (QAbstractButton* b : items->buttons())
                b->setChecked(items->id(b) == view.FastGroupItem);
            items->setExclusive(true);
        }
    }
    fApplying = false;
}

void TFaceplateParts::EnableLoopGroups(bool enabled)
{
    // Disabling a group box also disables the controls inside it. The sensor box lies outside the
    // groups and is handled separately.
    for (int n = 1; n <= 4; ++n)
        fFaceplates.LoopGroup(n)->setEnabled(enabled);
    fFerrow->setEnabled(enabled);
}

void TFaceplateParts::ShowFerrowSensors(bool on)
{
    fFerrow->setChecked(on);
    // Only loops 1 and 2 have their mapping locked while the sensor option is on; their check
    // marks are left alone here.
    for (QCheckBox* mapping : {fMapping[0], fMapping[1]})
        mapping->setEnabled(!on);
}

void TFaceplateParts::DisableMappingForFerrow(bool on)
{
    for (QCheckBox* mapping : {fMapping[0], fMapping[1]}) {
        // Unchecking happens with fApplying clear, so a box that was checked reports the change
        // through OnLoopMapping. Turning the option off again unlocks the boxes but does not
        // restore their marks.
        if (on)
            mapping->setChecked(false);
        mapping->setEnabled(!on);
    }
}

QWidget* TFaceplateParts::ADXPicture(TADXPart part, int index) const
{
    // Parts that exist once must be asked for with index 0; the addressable NACs are not in this
    // map.
    auto it = fADXPictures.find({part, index});
    return it == fADXPictures.end() ? nullptr : it->second.data();
}

QWidget* TFaceplateParts::ADXNACPicture(int nac) const
{
    // Numbers outside 1 to 4 give null instead of reading past the array.
    return nac >= 1 && nac <= 4 ? fADXNACs[std::size_t(nac - 1)] : nullptr;
}

void TFaceplateParts::SetIPAccountImage(int account, int image)
{
    if (QWidget* picture = ADXPicture(TADXPart::IPAccount, account)) {
        picture->setProperty("ImageIndex", image);
        // Image 0 greys an IP account. Annunciators work the other way round: image 1 greys them
        // and image 0 is the enabled look.
        picture->setStyleSheet(image == 0 ? QStringLiteral("background:#b0b0b0;color:#606060;")
                                          : QStringLiteral("background:#dfe6ee;"));
    }
}

void TFaceplateParts::SetAnnunciatorImage(int annunciator, int image)
{
    if (QWidget* picture = ADXPicture(TADXPart::Annunciator, annunciator)) {
        picture->setProperty("ImageIndex", image);
        picture->setStyleSheet(image == 1 ? QStringLiteral("background:#b0b0b0;color:#606060;")
                                          : QStringLiteral("background:#dfe6ee;"));
    }
    if (QCheckBox* box = AnnunciatorBox(annunciator)) {
        fApplying = true;
        // The Enabled box follows the image, so setting image 0 checks it and another value clears
        // it.
        box->setChecked(image == 0);
        fApplying = false;
    }
}

QCheckBox* TFaceplateParts::AnnunciatorBox(int annunciator) const
{
    return annunciator >= 1 && annunciator <= 8 ? fAnnunciatorBoxes[std::size_t(annunciator - 1)] : nullptr;
}

void TFaceplateParts::EnableAnnunciatorBoxes(bool enabled)
{
    for (QCheckBox* box : fAnnunciatorBoxes)
        box->setEnabled(enabled);
}

void TFaceplateParts::ShowADXNACPanels(const std::array<bool, 2>& nac3And4)
{
    // NACs 1 and 2 are never hidden here; the two flags belong to NAC 3 and NAC 4, held at
    // positions 2 and 3.
    fADXNACs[2]->setVisible(nac3And4[0]);
    fADXNACs[3]->setVisible(nac3And4[1]);
}

void TFaceplateParts::SetBrandCaption(const QString& brand) { fBrand->setText(brand); }

} // namespace zel
