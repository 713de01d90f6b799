#include "app/mainwindow/PostedMessages.h"

#include "app/AppLog.h"
#include "core/UserDialogs.h"

#include <QCoreApplication>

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
    if (offset < 0 || QEvent::User + offset > QEvent::MaxUser) {
        qCWarning(lcApp) << "posted message offset out of range, dropped:" << offset;
        return;
    }
    ++fPending;
    QCoreApplication::postEvent(this, new TPostedMessageEvent(offset, text));
}

bool TPostedMessages::event(QEvent* event)
{
    auto* posted = dynamic_cast<TPostedMessageEvent*>(event);
    if (!posted)
        return QObject::event(event);
    --fPending;
    const auto found = fHandlers.find(posted->Offset());
    if (found != fHandlers.end()) {
        // A copy: the handler may replace its own entry while it runs.
        const THandler handler = found->second;
        handler(posted->Text());
    }
    return true;
}

} // namespace zel
