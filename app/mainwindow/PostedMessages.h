#pragma once
// Work that must finish after a callback has returned (a port event, a link reply handler, a
// session's completion event) is posted here as a numbered message and handled later, on the
// user-interface thread, in posting order. A message is the event QEvent::User + offset posted
// to this object; one table maps each offset to its handler. An offset without a handler does
// nothing. The error and information messages (0x1A, 0x1B) carry their own text, so each post
// shows the text it was posted with.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <set>
#include <vector>

class QWidget;

namespace zel {

class IUserDialogs;

// Offsets from the user message base, named after what their handler does.
namespace PostedMessage {
constexpr int ConvAutoAnswer = 0x01;
constexpr int ConvHangUp = 0x02;
constexpr int ADXAutoAnswer = 0x0A;
constexpr int ADXReadSessionEnd = 0x0B;
constexpr int ADXSessionError = 0x0C;
constexpr int ADXPanelMigration = 0x0D;
constexpr int ADXPacketReady = 0x10;
constexpr int ADXHangUp = 0x11;
constexpr int ConvReadDone = 0x12;
constexpr int ConvStatus = 0x13;
constexpr int ConvHistoryUploaded = 0x14;
constexpr int ConvStatusUploaded = 0x15;
constexpr int ConvReadNotCompleted = 0x16;
constexpr int ShowError = 0x1A;
constexpr int ShowInfo = 0x1B;
constexpr int InspectorRefresh = 0x1C;
constexpr int ADXReadDone = 0x1E;
constexpr int ADXWriteDone = 0x1F;
constexpr int HistoryReportReady = 0x20;
constexpr int WalkTestReportReady = 0x21;
constexpr int SensitivityReportReady = 0x22;
constexpr int DeviceStatusReportReady = 0x23;
constexpr int DiffReadDone = 0x24;
} // namespace PostedMessage

// The event of one posted message; the text is empty except for the messages that carry one.
class TPostedMessageEvent : public QEvent {
public:
    TPostedMessageEvent(int offset, QString text);
    int Offset() const { return fOffset; }
    const QString& Text() const { return fText; }

private:
    int fOffset;
    QString fText;
};

class TPostedMessages : public QObject {
public:
    // Handler of one offset; it gets the text the message was posted with.
    using THandler = std::function<void(const QString& text)>;

    // With dialogs, 0x1A shows its text as an error and 0x1B as information.
    explicit TPostedMessages(IUserDialogs* dialogs = nullptr, QObject* parent = nullptr);

    // Installs (or, with an empty handler, removes) the handler of an offset.
    void SetHandler(int offset, THandler handler);
    bool HasHandler(int offset) const;

    // Posts the message and returns at once; its handler runs when the event loop gets to it.
    void Post(int offset, const QString& text = QString());
    void PostErrorText(const QString& text) { Post(PostedMessage::ShowError, text); }
    void PostInfoText(const QString& text) { Post(PostedMessage::ShowInfo, text); }
    void PostInspectorRefresh() { Post(PostedMessage::InspectorRefresh); }
    // Messages posted and not handled yet (those held back included).
    int Pending() const { return fPending; }

    // The messages of these offsets replace the panel objects (the overwrite after a read). While
    // a window that holds panel objects is open they are held back; they are posted again, in
    // posting order, once the last such window has gone.
    void HoldWhileWindowsOpen(std::initializer_list<int> offsets);
    // Brackets the life of one window that holds panel objects, from before it is made until
    // after it has been destroyed.
    class TWindowOpen {
    public:
        explicit TWindowOpen(TPostedMessages& messages);
        ~TWindowOpen();
        TWindowOpen(const TWindowOpen&) = delete;
        TWindowOpen& operator=(const TWindowOpen&) = delete;

    private:
        TPostedMessages& fMessages;
    };
    int WindowsOpen() const { return fWindowsOpen; }
    // Messages held back until the windows have gone.
    int Held() const { return int(fHeld.size()); }

    // The messages of these offsets open a box or a question, or a window over the program. One
    // question at a time: while a message box is being answered they are held back, and posted
    // again, in posting order, once it has gone.
    void HoldWhileBoxOpen(std::initializer_list<int> offsets);
    // Messages held back until the box on show has gone.
    int HeldForBox() const { return int(fBoxHeld.size()); }

    // The event type of an offset.
    static QEvent::Type EventType(int offset) { return static_cast<QEvent::Type>(QEvent::User + offset); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WindowClosed();
    // Holds the message until the box being answered has gone; false when no box is on show.
    bool HoldForBox(const TPostedMessageEvent& posted);
    void BoxClosed();

    std::map<int, THandler> fHandlers;
    int fPending = 0;
    std::set<int> fHeldOffsets;
    std::vector<std::pair<int, QString>> fHeld;
    int fWindowsOpen = 0;
    std::set<int> fBoxHeldOffsets;
    std::vector<std::pair<int, QString>> fBoxHeld;
    QPointer<QWidget> fWatchedBox;
};

} // namespace zel
