#include "editors/inspector/FormWebHelp.h"

#include "core/CommonRoutines.h"
#include "editors/EditorsLog.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zel {

namespace {

// What the pane shows for an item that has no help page: a sentence, never the page's address.
QString MissingPage()
{
    return QStringLiteral("<html><body><p>%1</p></body></html>")
        .arg(LocalizeText(QStringLiteral("There is no help page for this item.")).toHtmlEscaped());
}

// Shows a local page, or which topic is missing.
void ShowPage(QTextBrowser* browser, const QString& file, const QString& topic)
{
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        browser->setSource(QUrl::fromLocalFile(file));
        return;
    }
    qCWarning(lcEditors) << "help: no page for topic" << topic;
    browser->setHtml(MissingPage());
}

} // namespace

TFormWebHelp::TFormWebHelp(const QString& programFolder, const QString& helpFile, QWidget* parent)
    : QWidget(parent), fProgramFolder(programFolder), fHelpFile(helpFile)
{
    setWindowTitle(LocalizeText(QStringLiteral("Help")));
    wbHelp = new QTextBrowser(this);
    wbHelp->setOpenLinks(false);
    wbHelp->setOpenExternalLinks(false);
    wbHelp->viewport()->setMouseTracking(true);
    wbHelp->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wbHelp);
    connect(wbHelp, &QTextBrowser::anchorClicked, this, &TFormWebHelp::FollowLink);
}

TFormWebHelp::~TFormWebHelp()
{
    delete fViewer;
}

void TFormWebHelp::ShowHelp(const QString& topic)
{
    fLastHelpTopic = topic;
    ShowPage(wbHelp, HelpTopicPath(topic, fProgramFolder), topic);
}

void TFormWebHelp::ShowLastHelpTopic()
{
    if (!fLastHelpTopic.isEmpty())
        ShowHelp(fLastHelpTopic);
}

void TFormWebHelp::FollowLink(const QUrl& url)
{
    const QString address = url.isLocalFile() ? url.toLocalFile() : url.toString();
    const THelpLink link = ClassifyHelpLink(address, fHelpFile, fProgramFolder);
    switch (link.kind) {
    case THelpLinkKind::Viewer:
        OpenViewer(link.target);
        break;
    case THelpLinkKind::GoTo:
        if (OnGoTo)
            OnGoTo(link.number);
        break;
    case THelpLinkKind::Navigate:
        ShowPage(wbHelp, link.target, address);
        break;
    case THelpLinkKind::Refused:
        qCWarning(lcEditors) << "help: link to" << address << "is not a local page, not opened";
        break;
    }
}

QWidget* TFormWebHelp::ViewerOwner() const
{
    // The window the technician works in: an open modal window (a relation editor), else the
    // window this help belongs to (the main window, also while this help floats).
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    QWidget* top = window();
    if (top == this && parentWidget())
        top = parentWidget()->window();
    return top == this ? nullptr : top;
}

void TFormWebHelp::OpenViewer(const QString& file)
{
    // A tool window of the window it was asked from: it stays on top of that window and takes
    // input while that window is modal.
    QWidget* owner = ViewerOwner();
    const bool place = !fViewer || !fViewer->isVisible() || fViewer->parentWidget() != owner;
    if (!fViewer) {
        fViewer = new QTextBrowser(owner);
        fViewer->setAttribute(Qt::WA_DeleteOnClose);
        fViewer->setOpenExternalLinks(false);
        fViewer->resize(640, 480);
    }
    if (fViewer->parentWidget() != owner || !(fViewer->windowFlags() & Qt::Tool))
        fViewer->setParent(owner, Qt::Tool);
    fViewer->setWindowTitle(LocalizeText(QStringLiteral("Help")));
    ShowPage(fViewer, file, file);
    if (place)
        PlaceViewer(owner);
    fViewer->show();
    fViewer->raise();
    fViewer->activateWindow();
}

void TFormWebHelp::PlaceViewer(QWidget* owner)
{
    // Centred over its owner, wholly inside the owner's screen.
    QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame(QPoint(0, 0), fViewer->size().boundedTo(area.size()));
    fViewer->resize(frame.size());
    frame.moveCenter(owner ? owner->frameGeometry().center() : area.center());
    frame.moveLeft(qBound(area.left(), frame.left(), area.right() - frame.width() + 1));
    frame.moveTop(qBound(area.top(), frame.top(), area.bottom() - frame.height() + 1));
    fViewer->move(frame.topLeft());
}

void TFormWebHelp::HitTest()
{
    if (!fCounter.HitTest(bool(OnDock)))
        return;
    bool docked = fCounter.Docked();
    OnDock(this, docked);
}

bool TFormWebHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == wbHelp->viewport() && event->type() == QEvent::MouseMove)
        HitTest();
    return QWidget::eventFilter(watched, event);
}

void TFormWebHelp::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (isWindow() && !fCounter.Docked())
        HitTest();
}

} // namespace zel
