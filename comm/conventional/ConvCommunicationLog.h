#pragma once
// TConvCommunicationLog: the lines of the conventional communication window. Progress lines and
// error lines as they come, and every frame as a line "Command:" (sent) or "Received:" followed
// by a line of its bytes, each as "[" two upper-case hexadecimal digits "]". A frame that carries
// the access code shows its argument and CRC bytes as "[**]". At most 5000 lines are kept: a
// further line drops the first.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace zel {

class TCommunication;

class TConvCommunicationLog {
public:
    static constexpr int MaxLines = 5000;

    TConvCommunicationLog() = default;
    TConvCommunicationLog(const TConvCommunicationLog&) = delete;
    TConvCommunicationLog& operator=(const TConvCommunicationLog&) = delete;

    void AddLine(const QString& line);
    void AddPacket(QByteArrayView frame, bool incoming, bool secret);
    void Clear();
    const QStringList& Lines() const { return fLines; }

    // The bytes of a frame as the window shows them.
    static QString PacketText(QByteArrayView frame, bool secret);

    // Connects the link's progress, error and frame events to the log. Errors that pop up are
    // shown by the link through the dialogs interface and are not listed. The link's handlers
    // hold the log through a guard: a link that outlives the log (the window freed first) adds
    // its lines nowhere.
    void Attach(TCommunication& link);

    // A line was added; dropped tells whether the first line went.
    std::function<void(const QString& line, bool dropped)> OnLineAdded;
    std::function<void()> OnCleared;

private:
    QStringList fLines;
    // Lives as long as the log; the link's handlers hold it weakly.
    std::shared_ptr<TConvCommunicationLog*> fSelf = std::make_shared<TConvCommunicationLog*>(this);
};

} // namespace zel
