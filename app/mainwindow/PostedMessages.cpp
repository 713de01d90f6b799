/*
 * Runs numbered work later, in the order it was posted. Post counts a message and queues it on
 * this object; event() then parks it in one of two hold lists or runs its handler through
 * RunCommand. A parked message stays counted in fPending, and once its window or box has gone it
 * is posted again and goes through both hold checks anew.
 */
#include "app/mainwindow/PostedMessages.h"

#include "app/AppLog.h"
#include "app/mainwindow/CommandGuard.h"
#include "core/UserDialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace zel {

TPostedMessageEvent::TPostedMessageEvent(int offset, QString text)
    : QEvent(TPostedMessages::EventType(offset))
    , fOffset(offset)
    , fText(std::move(text))
{
}

TPostedMessages::TPostedMessages(IUserDialogs* dialogs, QObject* parent)
    : QObject(parent)
{
    // Without dialogs the two text messages get no handler, so posting them shows nothing. The
    // handlers keep the raw pointer, so the dialogs must outlive them.
    if (!dialogs)
        return;
    SetHandler(PostedMessage::ShowError,
               [dialogs](const QString& text) { dialogs->ShowMessage(TDialogKind::Error, text); });
    SetHandler(PostedMessage::ShowInfo,
               [dialogs](const QString& text) { dialogs->ShowMessage(TDialogKind::Information, text); });
}

void TPostedMessages::SetHandler(int offset, THandler handler)
{
    if (handler)
        fHandlers[offset] = std::move(handler);
    else
        fHandlers.erase(offset);
}

bool TPostedMessages::HasHandler(int offset) const { return fHandlers.count(offset) != 0; }

void TPostedMessages::Post(int offset, const QString& text)
{
    // QEvent::User is 1000 and QEvent::MaxUser 65535, so offsets 0 to 64535 pass; 0x1A becomes
    // event type 1026. A dropped message is not counted as pending.
    if (offset < 0 || QEvent::User + offset > QEvent::MaxUser) {
        qCWarning(lcApp) << "posted message offset out of range, dropped:" << offset;
        return;
    }
    ++fPending;
    QCoreApplication::postEvent(this, new TPostedMessageEvent(offset, text));
}

void TPostedMessages::HoldWhileWindowsOpen(std::initializer_list<int> offsets) { fHeldOffsets.insert(offsets); }

TPostedMessages::TWindowOpen::TWindowOpen(TPostedMessages& messages)
    : fMessages(messages)
{
    ++fMessages.fWindowsOpen;
}

TPostedMessages::TWindowOpen::~TWindowOpen() { fMessages.WindowClosed(); }

void TPostedMessages::WindowClosed()
{
    // Windows may nest: with two open, the first to close takes the count from 2 to 1 and releases
    // nothing; the second releases the list.
    if (--fWindowsOpen > 0 || fHeld.empty())
        return;
    // Posted again rather than run here: the code that opened the window unwinds first.
    std::vector<std::pair<int, QString>> held;
    held.swap(fHeld);
    for (auto& [offset, text] : held) {
        // The first Post already counted this message and the next one counts it again; taking one
        // off keeps the total the same.
        --fPending;
        Post(offset, text);
    }
}

void TPostedMessages::HoldWhileBoxOpen(std::initializer_list<int> offsets) { fBoxHeldOffsets.insert(offsets); }

bool TPostedMessages::HoldForBox(const TPostedMessageEvent& posted)
{
    if (!fBoxHeldOffsets.count(posted.Offset()))
        return false;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return false;
    qCInfo(lcApp) << "A box is being answered; message" << posted.Offset() << "waits until it has gone";
    fBoxHeld.emplace_back(posted.Offset(), posted.Text());
    if (fWatchedBox != box) {
        if (fWatchedBox)
            fWatchedBox->removeEventFilter(this);
        fWatchedBox = box;
        box->installEventFilter(this);
        // Covers a box that is deleted without the filter having seen it hide.
        connect(box, &QObject::destroyed, this, [this] { BoxClosed(); });
    }
    return true;
}

bool TPostedMessages::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == fWatchedBox && event->type() == QEvent::Hide)
        BoxClosed();
    return QObject::eventFilter(watched, event);
}

void TPostedMessages::BoxClosed()
{
    // When destroyed leads here the QPointer is already null, so there is no filter left to
    // remove.
    if (fWatchedBox) {
        fWatchedBox->removeEventFilter(this);
        disconnect(fWatchedBox, &QObject::destroyed, this, nullptr);
    }
    fWatchedBox = nullptr;
    // Posted again: a message that finds another box on show waits for that one in turn.
    std::vector<std::pair<int, QString>> held;
    held.swap(fBoxHeld);
    for (auto& [offset, text] : held) {
        --fPending;
        Post(offset, text);
    }
}

bool TPostedMessages::event(QEvent* event)
{
    auto* posted = dynamic_cast<TPostedMessageEvent*>(event);
    if (!posted)
        return QObject::event(event);
    // The box check comes first: a message in both sets waits for the box, then meets the window
    // check when it is posted again.
    if (HoldForBox(*posted))
        return true;
    if (fWindowsOpen > 0 && fHeldOffsets.count(posted->Offset())) {
        qCInfo(lcApp) << "A window holds panel objects; message" << posted->Offset() << "waits until it has closed";
        fHeld.emplace_back(posted->Offset(), posted->Text());
        return true;
    }
    // Counted down before the handler runs, so a handler that reads Pending() does not count its
    // own message. A message without a handler is counted off too.
    --fPending;
    const auto found = fHandlers.find(posted->Offset());
    if (found != fHandlers.end()) {
        // A copy: the handler may replace its own entry while it runs.
        const THandler handler = found->second;
        RunCommand(QString(), [&] { handler(posted->Text()); });
    }
    return true;
}

} // namespace zel
