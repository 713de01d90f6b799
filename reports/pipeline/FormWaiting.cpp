/*
 * Keeps a message window on screen while a report is prepared. ShowNew creates and registers it,
 * and CloseCurrent closes it, which also frees it through WA_DeleteOnClose. The shared gCurrent is
 * a QPointer, so it reads as null once the window is gone.
 */
#include "reports/pipeline/FormWaiting.h"

#include "core/CommonRoutines.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace zel {
namespace {
QPointer<TFormWaiting> gCurrent;
}

TFormWaiting::TFormWaiting(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint),
      fTitle(new QLabel(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormWaiting"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    fTitle->setObjectName(QStringLiteral("lblTitle"));
    fTitle->setAlignment(Qt::AlignCenter);
    fTitle->setWordWrap(true);
    QFont font = fTitle->font();
    font.setBold(true);
    font.setPixelSize(19);
    fTitle->setFont(font);
    QPalette palette = fTitle->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    fTitle->setPalette(palette);
    fTitle->setText(LocalizeText(QStringLiteral("Preparing Report . . .")));
    layout->addWidget(fTitle);
    // The margins of 4 on each side leave the label 441 by 31.
    setFixedSize(441 + 8, 31 + 8);
}

TFormWaiting::~TFormWaiting()
{
    // A window that is no longer the current one must not clear the reference to its successor.
    if (gCurrent == this)
        gCurrent = nullptr;
}

QString TFormWaiting::Title() const
{
    return fTitle->text();
}

void TFormWaiting::SetTitle(const QString& title)
{
    fTitle->setText(title);
}

TFormWaiting* TFormWaiting::Current()
{
    return gCurrent.data();
}

void TFormWaiting::SetCurrent(TFormWaiting* window)
{
    gCurrent = window;
}

TFormWaiting* TFormWaiting::ShowNew()
{
    auto* window = new TFormWaiting();
    SetCurrent(window);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
    window->raise();
    // Preparation may block the event loop, so pending events are handled here to get the window
    // painted. User input stays queued meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return window;
}

void TFormWaiting::CloseCurrent()
{
    if (TFormWaiting* window = gCurrent.data())
        window->close();
}

} // namespace zel
