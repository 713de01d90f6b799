/*
 * Builds the main window's tabbed panels and the modem picture as hidden children of the client
 * area and handles the mouse on them. The constructor makes six conventional page controls and the
 * addressable one through NewPageControl and AddPage, which tag the pages with a number and
 * install the event filter; later lookups rely on that tag and on object names. Mouse events pass
 * through eventFilter, which sorts them into modem drags, display clicks and faceplate drags.
 * fDrag carries the faceplate drag and is also ended by tab repaints and page changes. Showing one
 * page control hides the others listed in fAll.
 */
#include "app/faceplates/Faceplates.h"

#include "core/ADXPropDecl.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace zel {

namespace {

// On a page the property holds its node code, on a display label its line number; eventFilter
// tells the display labels from other labels by its presence.
const char* const kTag = "Tag";

// A tab strip that draws its own tabs: the active one red with a yellow caption.
class TFaceplateTabBar : public QTabBar {
public:
    explicit TFaceplateTabBar(QWidget* parent) : QTabBar(parent) {}

    std::function<void()> OnDrawTab;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (OnDrawTab)
            OnDrawTab();
        QPainter painter(this);
        for (int i = 0; i < count(); ++i) {
            const QRect r = tabRect(i);
            const TTabLook look = TabLook(i == currentIndex(), palette().color(QPalette::Button));
            painter.fillRect(r, look.Fill);
            painter.setPen(look.Text.isValid() ? look.Text : palette().color(QPalette::ButtonText));
            painter.drawText(r.adjusted(look.TextOffset.x(), look.TextOffset.y(), 0, 0),
                             Qt::AlignLeft | Qt::AlignTop, tabText(i));
        }
    }
    QSize tabSizeHint(int index) const override
    {
        const QSize size = QTabBar::tabSizeHint(index);
        // Room for the caption's offset, since paintEvent places the text itself: a base hint of
        // 60 by 20 becomes 66 by 24.
        return {size.width() + 6, size.height() + 4};
    }
};

// QTabWidget::setTabBar is protected, so a subclass is needed to install the own strip, which has
// to happen before the first tab is added.
class TPageControl : public QTabWidget {
public:
    explicit TPageControl(QWidget* parent) : QTabWidget(parent)
    {
        auto* bar = new TFaceplateTabBar(this);
        TabBar = bar;
        setTabBar(bar);
    }
    TFaceplateTabBar* TabBar;
};

QPixmap ModemPicture(int frame)
{
    // Frame 0 is the idle picture; the others light one more lamp each.
    QPixmap pixmap(48, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(QColor(90, 90, 90));
    painter.drawRoundedRect(0, 4, 47, 19, 4, 4);
    for (int lamp = 0; lamp < 3; ++lamp) {
        // Lamps 0 to frame - 1 are lit: frame 2 lights the first two and leaves the third dark.
        painter.setBrush(lamp < frame ? QColor(Qt::green) : QColor(30, 60, 30));
        painter.drawEllipse(8 + lamp * 12, 10, 7, 7);
    }
    return pixmap;
}

} // namespace

TFaceplates::TFaceplates(QWidget* clientArea) : QObject(clientArea), fClient(clientArea)
{
    // The position in conv is the index in fConv that PageControl uses, so rows cannot be
    // reordered alone. Page codes are built by appending digits: for code 3 the dialer page is 34,
    // its configuration page 341 and its system events page 3431.
    static const struct {
        const char* Name;
        int Code;
    } conv[6] = {{"pcTorA", 3}, {"pcTorB", 4}, {"pcTorC", 5}, {"pcVoxA", 6}, {"pcVoxB", 7}, {"pcVoxC", 8}};
    for (int i = 0; i < 6; ++i) {
        const int c = conv[i].Code;
        QTabWidget* pc = NewPageControl(QString::fromLatin1(conv[i].Name), Tr("Panel"), c);
        const int d = c * 10 + 4;
        AddPage(pc, Tr("Dialer"), d);
        AddPage(pc, Tr("Peripherals"), c * 10 + 5);
        // The dialer's own pages: configuration, accounts and the events lists.
        QWidget* dialer = PageByCode(pc, d);
        auto* sub = new TPageControl(dialer);
        sub->setObjectName(QString::fromLatin1(conv[i].Name) + QStringLiteral("Dialer"));
        // This inner control bypasses NewPageControl, so it needs its own callback; it also stays
        // out of fAll, so a press on its pages drags the outer page control.
        sub->TabBar->OnDrawTab = [this] { fDrag.End(); };
        AddPage(sub, Tr("Configuration"), d * 10 + 1);
        AddPage(sub, Tr("Accounts"), d * 10 + 2);
        AddPage(sub, Tr("System"), d * 100 + 31);
        AddPage(sub, Tr("IDC"), d * 100 + 32);
        AddPage(sub, Tr("NAC"), d * 100 + 33);
        // Codes 3 to 5, the pcTor controls, get the restore page. The three pages share the name
        // tsRestore, so it is the code that tells them apart.
        if (c <= 5)
            AddPage(sub, Tr("Restore"), d * 100 + 34, QStringLiteral("tsRestore"));
        dialer->layout()->addWidget(sub);
        fConv[i] = pc;
    }

    fADX = NewPageControl(QStringLiteral("pcADX"), Tr("Panel"), 9);
    AddPage(fADX, Tr("NACs"), 92);
    AddPage(fADX, Tr("Zones"), 93);
    AddPage(fADX, Tr("CMS"), 94);
    AddPage(fADX, Tr("Communication"), 95);
    AddPage(fADX, Tr("Events"), 96);
    AddPage(fADX, Tr("Printer"), 97);
    AddPage(fADX, Tr("Annunciators"), 98);
    AddPage(fADX, Tr("Devices"), 99);

    QWidget* events = PageByCode(fADX, 96);
    fADXEvents = new QListWidget(events);
    fADXEvents->setObjectName(QStringLiteral("lbADXEvents"));
    fADXEvents->setSelectionMode(QAbstractItemView::ExtendedSelection);
    events->layout()->addWidget(fADXEvents);

    QWidget* devices = PageByCode(fADX, 99);
    for (int loop = 0; loop < 4; ++loop) {
        fLoops[loop] = new QGroupBox(FormatTr("Loop %d", {loop + 1}), devices);
        fLoops[loop]->setObjectName(QStringLiteral("gbLoop%1").arg(loop + 1));
        fLoops[loop]->setMinimumHeight(40);
        devices->layout()->addWidget(fLoops[loop]);
    }
    // Connected after the pages are in, so filling the control calls nothing. Index -1 would give
    // a null page and the code -1.
    connect(fADX, &QTabWidget::currentChanged, this, [this](int index) {
        fDrag.End();
        if (OnADXPageChanged)
            OnADXPageChanged(CodeOf(fADX->widget(index)));
    });

    fModem = new QLabel(fClient);
    fModem->setObjectName(QStringLiteral("imgModem"));
    fModem->setPixmap(ModemPicture(0));
    fModem->adjustSize();
    fModem->hide();
    fModem->installEventFilter(this);
    fModemTimer = new QTimer(this);
    fModemTimer->setInterval(1000);
    connect(fModemTimer, &QTimer::timeout, this, [this] { TimerModemLightTimer(); });
}

QTabWidget* TFaceplates::NewPageControl(const QString& name, const QString& panelCaption, int panelCode)
{
    auto* pc = new TPageControl(fClient);
    pc->setObjectName(name);
    pc->TabBar->OnDrawTab = [this] { fDrag.End(); };
    AddPage(pc, panelCaption, panelCode);
    QWidget* panelPage = pc->widget(0);
    auto* display = new QWidget(panelPage);
    auto* row = new QVBoxLayout(display);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(0);
    for (int line = 1; line <= 2; ++line) {
        auto* label = new QLabel(display);
        label->setObjectName(QStringLiteral("fcLabelDisplay%1").arg(line));
        label->setProperty(kTag, line);
        label->setMinimumWidth(20 * label->fontMetrics().horizontalAdvance(QLatin1Char('W')));
        label->setStyleSheet(QStringLiteral("background:#7a9a3a;color:black;font-family:monospace;"));
        label->installEventFilter(this);
        row->addWidget(label);
    }
    display->setStyleSheet(QStringLiteral("background:#7a9a3a;"));
    panelPage->layout()->addWidget(display);
    // The cast holds because AddPage gives each page a QVBoxLayout; the stretch keeps the display
    // at the top of the page.
    static_cast<QVBoxLayout*>(panelPage->layout())->addStretch();
    pc->resize(520, 300);
    pc->hide();
    fAll.append(pc);
    return pc;
}

void TFaceplates::AddPage(QTabWidget* pageControl, const QString& caption, int code, const QString& name)
{
    auto* page = new QWidget(pageControl);
    page->setObjectName(name.isEmpty() ? QStringLiteral("ts%1").arg(code) : name);
    page->setProperty(kTag, code);
    new QVBoxLayout(page);
    page->installEventFilter(this);
    pageControl->addTab(page, caption);
}

QTabWidget* TFaceplates::PageControl(TPanelType type) const
{
    switch (type) {
    case TPanelType::TorA: return fConv[0];
    case TPanelType::TorB: return fConv[1];
    case TPanelType::TorC: return fConv[2];
    case TPanelType::VoxA:
    case TPanelType::QorD:
    case TPanelType::TornelA: return fConv[3];
    case TPanelType::VoxB:
    case TPanelType::QorE:
    case TPanelType::TornelB: return fConv[4];
    case TPanelType::VoxC:
    case TPanelType::QorF:
    case TPanelType::TornelC: return fConv[5];
    default: return fADX;
    }
}

QTabWidget* TFaceplates::DialerPages(QTabWidget* pageControl)
{
    // The inner control is found by its object name, the outer name plus Dialer, as in
    // pcTorADialer; pcADX has no such child.
    return pageControl ? pageControl->findChild<QTabWidget*>(pageControl->objectName() + QStringLiteral("Dialer"))
                       : nullptr;
}

QWidget* TFaceplates::PageByCode(QTabWidget* pageControl, int code)
{
    for (int i = 0; pageControl && i < pageControl->count(); ++i)
        if (CodeOf(pageControl->widget(i)) == code)
            return pageControl->widget(i);
    return nullptr;
}

int TFaceplates::CodeOf(QWidget* page)
{
    // A null page gives -1, a page without the property 0.
    return page ? page->property(kTag).toInt() : -1;
}

QLabel* TFaceplates::LCD(QTabWidget* pageControl, int line) const
{
    return pageControl ? pageControl->findChild<QLabel*>(QStringLiteral("fcLabelDisplay%1").arg(line)) : nullptr;
}

QGroupBox* TFaceplates::LoopGroup(int loop) const
{
    return loop >= 1 && loop <= 4 ? fLoops[loop - 1] : nullptr;
}

void TFaceplates::ShowLoopGroups(int loops)
{
    // Loop 1 keeps its state. With loops = 3 the tests are 3 > 1, 3 > 2 and 3 > 3, so groups 2 and
    // 3 show and 4 is hidden.
    for (int loop = 2; loop <= 4; ++loop)
        fLoops[loop - 1]->setVisible(loops > loop - 1);
    GrowToContents(fADX);
}

void TFaceplates::GrowToContents(QTabWidget* pageControl)
{
    // Width and height are enlarged separately: 520 by 300 against a hint of 480 by 340 gives 520
    // by 340.
    pageControl->resize(pageControl->size().expandedTo(pageControl->sizeHint()));
}

void TFaceplates::HideFaceplates()
{
    for (QTabWidget* pc : fAll)
        pc->hide();
}

void TFaceplates::ShowFaceplate(QTabWidget* pageControl)
{
    // Growing comes before the early return, so a faceplate already on view is enlarged too but
    // stays where it was dragged.
    GrowToContents(pageControl);
    if (pageControl->isVisible())
        return;
    pageControl->move(0, 0);
    HideFaceplates();
    pageControl->show();
    pageControl->raise();
}

bool TFaceplates::Shown() const
{
    // isHidden() ignores the parents, so a faceplate counts as shown even while the main window
    // itself is not visible.
    return std::any_of(fAll.cbegin(), fAll.cend(), [](const QTabWidget* pc) { return !pc->isHidden(); });
}

void TFaceplates::PlaceModem()
{
    fModem->move(0, fClient->height() - fModem->height() - 5);
    fModem->show();
    fModem->raise();
}

void TFaceplates::ResetModemLight()
{
    fModemLight.Reset();
    fModemFrame = 0;
    if (fModem)
        fModem->setPixmap(ModemPicture(0));
}

void TFaceplates::StopModemLight()
{
    fModemTimer->stop();
    ResetModemLight();
}

void TFaceplates::TimerModemLightTimer()
{
    if (!fModem || !fModem->isVisible())
        return;
    // From the reset state the ticks show frames 1, 2, 3, 0 and so on; a tick while the picture is
    // not visible returns above and does not advance the counter.
    fModemFrame = fModemLight.Tick();
    fModem->hide();
    fModem->setPixmap(ModemPicture(fModemFrame));
    fModem->show();
}

QTabWidget* TFaceplates::ContainingPageControl(QObject* watched) const
{
    // The walk starts at the widget itself and passes over the inner dialer controls, which are
    // not in fAll, up to the faceplate around them.
    for (QObject* o = watched; o; o = o->parent())
        if (auto* pc = qobject_cast<QTabWidget*>(o); pc && fAll.contains(pc))
            return pc;
    return nullptr;
}

bool TFaceplates::eventFilter(QObject* watched, QEvent* event)
{
    const auto* mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
                                || event->type() == QEvent::MouseButtonRelease
                            ? static_cast<QMouseEvent*>(event)
                            : nullptr;
    if (!mouse)
        return QObject::eventFilter(watched, event);
    // Global coordinates, because the widget under the mouse moves during a drag and local ones
    // would shift with it.
    const QPoint global = mouse->globalPosition().toPoint();
    if (watched == fModem) {
        if (event->type() == QEvent::MouseButtonPress) {
            fPhoneDrag = true;
            fPhonePos = global;
        } else if (event->type() == QEvent::MouseMove && fPhoneDrag) {
            // Each move adds the step since the last event: from (100, 100) to (103, 98) shifts
            // the picture by 3 and -2.
            fModem->move(fModem->pos() + global - fPhonePos);
            fPhonePos = global;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            fPhoneDrag = false;
        }
        return false;
    }
    if (qobject_cast<QLabel*>(watched) && watched->property(kTag).isValid()) {
        // An LCD label takes the press itself, so that the release is its click.
        if (event->type() == QEvent::MouseButtonRelease && OnLCDClick)
            OnLCDClick(watched->property(kTag).toInt());
        return true;
    }
    QTabWidget* pc = ContainingPageControl(watched);
    if (!pc)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        fDrag.Press(global);
        break;
    case QEvent::MouseMove:
        if (fDrag.Dragging()) {
            const int pane = ProjectPaneWidth ? ProjectPaneWidth() : 0;
            // The page control moves by the offset from the press; the press point follows it.
            const QRect before = pc->geometry();
            const QRect after = fDrag.Move(global, before, fClient->rect(), pane);
            pc->setGeometry(after);
            // Press() would also switch the drag on again, so a drag that the clamp has ended must
            // not reach it.
            if (fDrag.Dragging())
                fDrag.Press(global);
        }
        break;
    default:
        fDrag.End();
        break;
    }
    return false;
}

} // namespace zel
