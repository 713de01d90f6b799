#pragma once
// The rules of the communication status window: the running log of an addressable session with
// its progress lines and numbered errors, the error and retry counts, the coloured completion
// line, the Cancel/Close button and Save as. One model exists for the whole run; the window in
// app/ only draws it and forwards the user's clicks.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

namespace zel {

class IUserDialogs;
class TADXBaseCommunication;

enum class TCompletionState { csNORMAL, csRETRIES, csERRORS };

// Style of a log line: the box's default, bold blue, bold red or bold olive.
enum class TStatusLineStyle { Default, Bold, Error, Warning };

struct TStatusLine {
    QString Text;
    TStatusLineStyle Style = TStatusLineStyle::Default;
};

class TCommStatusModel {
public:
    // What the window asks of the session manager when the user cancels a running session.
    struct TSessionSide {
        // True while there is no session to cancel (disconnected or still trying to connect).
        std::function<bool()> NothingToCancel;
        // The user confirmed the disconnect.
        std::function<void()> CancelSession;
        // The link whose OnError and OnInfo the window hooks (the current link, may be null).
        std::function<TADXBaseCommunication*()> CurrentLink;
        // Raised when the window closes (the session manager's OnCloseCommnunication).
        std::function<void()> Closed;
    };

    explicit TCommStatusModel(IUserDialogs* dialogs = nullptr);
    ~TCommStatusModel();
    TCommStatusModel(const TCommStatusModel&) = delete;
    TCommStatusModel& operator=(const TCommStatusModel&) = delete;

    void SetSessionSide(TSessionSide side) { fSession = std::move(side); }
    void SetDialogs(IUserDialogs* dialogs) { fDialogs = dialogs; }

    // ---- Window state, read by the window ----
    bool Visible() const { return fVisible; }
    // True while the window is sent behind the others (a question or the save dialog is up).
    bool Behind() const { return fBehind; }
    QString Caption() const { return fCaption; }
    // Lines are only ever added to the log until it is emptied or replaced, which changes the
    // log's number.
    const std::vector<TStatusLine>& Lines() const { return fLines; }
    quint64 LogNumber() const { return fLogNumber; }
    QStringList LineTexts() const;
    int ErrorCount() const { return fErrorCount; }
    int RetryCount() const { return fRetryCount; }
    // The error labels are shown in validation mode, the retry labels otherwise.
    bool ValidateMode() const { return fValidate; }
    QString ErrorCountText() const { return fErrorCountText; }
    QString RetryCountText() const { return QString::number(fRetryCount); }
    // Cancel before completion, Close after.
    bool Completed() const { return fCompleted; }
    QString ButtonCaption() const;
    bool SaveAsEnabled() const { return fCompleted; }
    bool Blocked() const { return fBlockMsg; }
    TStatusLineStyle NextStyle() const { return fStyle; }
    // Raised after every change, for the window to redraw.
    std::function<void()> OnChanged;

    // ---- Operations ----
    // Shows the window and resets it to running: empty log, counts 0, link handlers hooked,
    // Cancel button, Save as disabled.
    void Show();
    // Hides the window without closing it (no close event).
    void Hide();
    // Closes the window (the close event is raised).
    void Close();
    // Appends the text unless lines are blocked or an equal line (letter case ignored) is there.
    void AddStatusLine(const QString& text);
    // The link's progress texts: counts retransmissions, prefixes "(INFO) ".
    void LinkInfo(const QString& info);
    // The link's numbered errors: "(ERROR) n : text" in red; counts the error.
    void LinkError(int errNum, const QString& errMsg);
    // Hooks (or, with toNil, unhooks) the current link's OnError and OnInfo.
    void AssignCallbacks(bool assignToNil);
    // The coloured completion line; the button becomes Close and Save as is enabled.
    void ProcessComplete(const QString& info);
    // The line ProcessComplete would end with now: the text, with " with Retries!" after
    // retries without errors.
    QString CompletionText(const QString& info) const;
    // The same with a red line: the session failed.
    void ProcessFailed(const QString& info);
    TCompletionState GetCompletionStatus() const;
    void SetWindowDisplay(const QString& caption, bool validate);
    void SetErrorCount(int errCount);
    void BlockStatusLines(bool value) { fBlockMsg = value; }
    void AddLogMessages(const QStringList& lines);
    // Appends the line in the current style, without the de-duplication.
    void AppendLine(const QString& text) { Append(text); }
    // A bold blue line, always appended.
    void MsgDisplay(const QString& msg);
    void SetBold() { fStyle = TStatusLineStyle::Bold; }
    void SetError() { fStyle = TStatusLineStyle::Error; }
    void SetWarning() { fStyle = TStatusLineStyle::Warning; }
    void SetDefaults() { fStyle = TStatusLineStyle::Default; }
    // The button: Cancel asks before disconnecting a running session; Close closes.
    void ButtonClicked();
    // Writes the log to the chosen name with ".txt" appended; true when written.
    bool SaveLog(const QString& chosenName);
    // Sends the window behind the others while the save dialog is up, and back.
    void SetBehind(bool behind);

private:
    void Append(const QString& text);
    // Appends the completion line in the current style and ends the session's log.
    void Complete(const QString& line);
    // Appends the line whose case-folded hash is given.
    void Append(const QString& text, std::size_t hash);
    void ClearLines();
    void Changed();
    // The log's lines, found by their texts with letter case ignored, without a copy of the
    // texts: the set holds line numbers, hashes them by their case-folded texts (worked out
    // once per line and kept beside the log) and compares those; a text not in the log is
    // looked up as a probe that carries its hash.
    struct TProbe {
        QStringView Text;
        std::size_t Hash;
    };
    struct TLineKey {
        using is_transparent = void;
        const std::vector<TStatusLine>* Lines;
        const std::vector<std::size_t>* Hashes;
        QStringView Text(std::size_t line) const { return (*Lines)[line].Text; }
        static QStringView Text(const TProbe& probe) { return probe.Text; }
    };
    struct TLineHash : TLineKey {
        static std::size_t Folded(QStringView text);
        std::size_t operator()(std::size_t line) const { return (*Hashes)[line]; }
        std::size_t operator()(const TProbe& probe) const { return probe.Hash; }
    };
    struct TLineEqual : TLineKey {
        static bool Folded(QStringView a, QStringView b);
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const
        {
            return Folded(Text(a), Text(b));
        }
    };

    IUserDialogs* fDialogs = nullptr;
    TSessionSide fSession;
    TADXBaseCommunication* fHooked = nullptr;
    bool fVisible = false;
    bool fBehind = false;
    QString fCaption;
    std::vector<TStatusLine> fLines;
    // The case-folded hash of each line of the log.
    std::vector<std::size_t> fLineHashes;
    quint64 fLogNumber = 1;
    // The log's lines by their case-folded texts, for the de-duplication of new lines.
    std::unordered_set<std::size_t, TLineHash, TLineEqual> fLineTexts{0, TLineHash{{&fLines, &fLineHashes}},
                                                                       TLineEqual{{&fLines, &fLineHashes}}};
    int fErrorCount = 0;
    int fRetryCount = 0;
    QString fErrorCountText = QStringLiteral("0");
    bool fValidate = false;
    bool fCompleted = false;
    bool fBlockMsg = false;
    TStatusLineStyle fStyle = TStatusLineStyle::Default;
};

} // namespace zel
