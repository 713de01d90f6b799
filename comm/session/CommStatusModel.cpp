/*
 * Keeps the log, counters and button state of a session window and tells the window of changes
 * through OnChanged. Link callbacks and direct calls add lines, which take the style set at that
 * moment, so a style must be chosen before the line is appended. Three containers describe the log
 * together: the lines, their hashes and an index of line numbers used to drop repeated texts. Show
 * starts a fresh log and hooks the link; completion adds a last line, unhooks the link and turns
 * the button into Close.
 */
#include "comm/session/CommStatusModel.h"

#include "comm/adx/ADXBaseCommunication.h"
#include "comm/CommLog.h"
#include "core/CommonRoutines.h"
#include "core/ConvPropRules.h"
#include "core/FolderRoutines.h"
#include "core/UserDialogs.h"

namespace zel {

namespace {

QString Tr(const char* english) { return LocalizeText(QString::fromUtf8(english)); }

// The next character of the text from at on, case-folded; at moves past it.
char32_t NextFolded(QStringView text, qsizetype& at)
{
    const char16_t c = text[at++].unicode();
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char32_t(c + (u'a' - u'A')) : char32_t(c);
    char32_t code = c;
    // A surrogate pair is joined into one code point before folding; a lone surrogate is folded as
    // it stands.
    if (QChar::isHighSurrogate(c) && at < text.size() && QChar::isLowSurrogate(text[at].unicode()))
        code = QChar::surrogateToUcs4(c, text[at++].unicode());
    return QChar::toCaseFolded(code);
}

} // namespace

// Must fold exactly as TLineEqual::Folded does: texts that compare equal have to give the same
// hash, or the index would miss repeated lines.
std::size_t TCommStatusModel::TLineHash::Folded(QStringView text)
{
    constexpr std::size_t prime = 1099511628211ull;
    std::size_t hash = 14695981039346656037ull;
    const char16_t* units = text.utf16();
    qsizetype at = 0;
    // The ASCII text before any other character folds by itself (as NextFolded folds it).
    for (; at < text.size() && units[at] < 0x80; ++at) {
        const char16_t c = units[at];
        // The unsigned subtraction tests both ends of A to Z at once: 'C' gives 2 and is folded,
        // while '0' wraps round to 65519 and stays as it is.
        hash = (hash ^ (char16_t(c - u'A') < 26u ? char16_t(c + (u'a' - u'A')) : c)) * prime;
    }
    while (at < text.size())
        hash = (hash ^ NextFolded(text, at)) * prime;
    return hash;
}

bool TCommStatusModel::TLineEqual::Folded(QStringView a, QStringView b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (NextFolded(a, i) != NextFolded(b, j))
            return false;
    // Both texts must end together, so "Send" does not equal "Sending".
    return i == a.size() && j == b.size();
}

TCommStatusModel::TCommStatusModel(IUserDialogs* dialogs)
    : fDialogs(dialogs)
    , fCaption(Tr("Communication Status"))
{
}

TCommStatusModel::~TCommStatusModel() = default;

QStringList TCommStatusModel::LineTexts() const
{
    QStringList texts;
    for (const TStatusLine& line : fLines)
        texts << line.Text;
    return texts;
}

QString TCommStatusModel::ButtonCaption() const { return fCompleted ? Tr("&Close") : Tr("&Cancel"); }

void TCommStatusModel::Changed()
{
    if (OnChanged)
        OnChanged();
}

void TCommStatusModel::Append(const QString& text) { Append(text, TLineHash::Folded(text)); }

void TCommStatusModel::Append(const QString& text, std::size_t hash)
{
    // The index hashes and compares a line by looking it up in the two vectors, so both need their
    // entry before the insert. If an equal text is already indexed, the insert changes nothing and
    // the new line stands in the log only.
    fLines.push_back({text, fStyle});
    fLineHashes.push_back(hash);
    fLineTexts.insert(fLines.size() - 1);
    Changed();
}

void TCommStatusModel::ClearLines()
{
    fLines.clear();
    fLineHashes.clear();
    fLineTexts.clear();
    // A reader that has drawn some lines can tell from the new number that it must start over,
    // even if the log has grown to the same length again.
    ++fLogNumber;
}

void TCommStatusModel::Show()
{
    fBlockMsg = false;
    ClearLines();
    fErrorCount = 0;
    fRetryCount = 0;
    // Kept apart from fErrorCount because SetErrorCount changes the text alone, so both are reset.
    fErrorCountText = QStringLiteral("0");
    AssignCallbacks(false);
    SetDefaults();
    fCompleted = false;
    fBehind = false;
    fVisible = true;
    Changed();
}

void TCommStatusModel::Hide()
{
    fVisible = false;
    Changed();
}

void TCommStatusModel::Close()
{
    // The close event runs while the window is still shown, as a window's close handler does:
    // tool windows restored there do not show (and empty) it again.
    if (fVisible && fSession.Closed)
        fSession.Closed();
    fVisible = false;
    Changed();
}

void TCommStatusModel::AddStatusLine(const QString& text)
{
    if (fBlockMsg)
        return;
    const std::size_t hash = TLineHash::Folded(text);
    if (fLineTexts.find(TProbe{text, hash}) != fLineTexts.end())
        return;
    Append(text, hash);
}

void TCommStatusModel::LinkInfo(const QString& info)
{
    QString line = info;
    // Counted before the de-duplication: three retransmissions in a row give a retry count of 3
    // but a single log line.
    if (info == Tr("Retransmitting . . .")) {
        ++fRetryCount;
        Changed();
    }
    if (info != QLatin1String(" "))
        line = Tr("(INFO) ") + info;
    AddStatusLine(line);
}

void TCommStatusModel::LinkError(int errNum, const QString& errMsg)
{
    // The style has to be set before the line is added and put back after it, or the following
    // progress lines would be red too. The count rises even when the line is dropped as a repeat
    // or because lines are blocked.
    SetError();
    AddStatusLine(FillNumbers(Tr("(ERROR) %d : %s"), QList<int>{errNum}).replace(QLatin1String("%s"), errMsg));
    SetDefaults();
    ++fErrorCount;
    fErrorCountText = QString::number(fErrorCount);
    Changed();
}

void TCommStatusModel::AssignCallbacks(bool assignToNil)
{
    // The link hooked earlier may no longer be the current one, so it is released first. It is not
    // owned and must still exist at this point.
    if (fHooked) {
        fHooked->OnError = nullptr;
        fHooked->OnInfo = nullptr;
        fHooked = nullptr;
    }
    TADXBaseCommunication* link = fSession.CurrentLink ? fSession.CurrentLink() : nullptr;
    if (!link)
        return;
    if (assignToNil) {
        link->OnError = nullptr;
        link->OnInfo = nullptr;
        return;
    }
    link->OnError = [this](TADXBaseCommunication*, int errNum, const QString& errMsg, bool) { LinkError(errNum, errMsg); };
    link->OnInfo = [this](TADXBaseCommunication*, const QString& info) { LinkInfo(info); };
    fHooked = link;
}

TCompletionState TCommStatusModel::GetCompletionStatus() const
{
    // Errors outweigh retries: one error and two retries give csERRORS.
    if (fErrorCount >= 1)
        return TCompletionState::csERRORS;
    if (fRetryCount > 0)
        return TCompletionState::csRETRIES;
    return TCompletionState::csNORMAL;
}

QString TCommStatusModel::CompletionText(const QString& info) const
{
    // With two retries and no errors, "Done" becomes "Done with Retries!"; with an error as well
    // it stays "Done", and the colour alone tells.
    if (info.isEmpty() || GetCompletionStatus() != TCompletionState::csRETRIES)
        return info;
    return info + Tr(" with Retries!");
}

void TCommStatusModel::ProcessComplete(const QString& info)
{
    // An empty text leaves the style alone, yet Complete still appends it as an empty line.
    if (!info.isEmpty()) {
        switch (GetCompletionStatus()) {
        case TCompletionState::csERRORS: SetError(); break;
        case TCompletionState::csRETRIES: SetWarning(); break;
        case TCompletionState::csNORMAL: SetBold(); break;
        }
    }
    Complete(CompletionText(info));
}

void TCommStatusModel::ProcessFailed(const QString& info)
{
    SetError();
    Complete(info);
}

void TCommStatusModel::Complete(const QString& line)
{
    // Goes round AddStatusLine, so the last line appears even while lines are blocked or when its
    // text is already in the log.
    Append(line);
    SetDefaults();
    fCompleted = true;
    // From here on, errors and progress texts of the link no longer reach the finished log.
    AssignCallbacks(true);
    Changed();
}

void TCommStatusModel::SetWindowDisplay(const QString& caption, bool validate)
{
    fCaption = caption;
    fValidate = validate;
    Changed();
}

void TCommStatusModel::SetErrorCount(int errCount)
{
    SetError();
    // Only the shown text changes; fErrorCount, and with it the completion status, does not.
    if (fValidate) {
        fErrorCountText = QString::number(errCount);
        Changed();
    }
}

// Replaces the whole log and raises one change at the end instead of one per line. Repeated texts
// are all kept, in the current style.
void TCommStatusModel::AddLogMessages(const QStringList& lines)
{
    ClearLines();
    for (const QString& line : lines) {
        fLines.push_back({line, fStyle});
        fLineHashes.push_back(TLineHash::Folded(line));
        fLineTexts.insert(fLines.size() - 1);
    }
    Changed();
}

void TCommStatusModel::MsgDisplay(const QString& msg)
{
    SetBold();
    Append(msg);
}

void TCommStatusModel::SetBehind(bool behind)
{
    fBehind = behind;
    Changed();
}

void TCommStatusModel::ButtonClicked()
{
    if (fCompleted) {
        Close();
        return;
    }
    // An unset NothingToCancel counts as nothing to cancel, so the window closes without a
    // question.
    if (!fSession.NothingToCancel || fSession.NothingToCancel()) {
        Close();
        return;
    }
    SetBehind(true);
    // Without dialogs the answer stays no and the session goes on.
    const bool yes = fDialogs && fDialogs->AskYesNo(TDialogKind::Information, Tr("Are you sure that you want to disconnect?"));
    if (!fDialogs)
        qCWarning(lcComm) << "Cancel of the session not asked: no dialogs";
    // Confirming does not close the window here; it only passes the request to the session side.
    if (yes && fSession.CancelSession)
        fSession.CancelSession();
    SetBehind(false);
}

bool TCommStatusModel::SaveLog(const QString& chosenName)
{
    QByteArray text;
    for (const TStatusLine& line : fLines) {
        // Written as Latin-1 with a line feed after every line; the styles are not saved.
        text += line.Text.toLatin1();
        text += '\n';
    }
    QString error;
    if (!WriteFileAtomically(chosenName + QStringLiteral(".txt"), {text}, &error)) {
        qCWarning(lcComm) << "Status log not saved to" << chosenName << ":" << error;
        if (fDialogs)
            fDialogs->ShowMessage(TDialogKind::Error, Tr("The log file could not be saved: %1").arg(error));
        return false;
    }
    if (fDialogs)
        fDialogs->ShowMessage(TDialogKind::Information, Tr("Logfile is saved successfully."));
    return true;
}

} // namespace zel
