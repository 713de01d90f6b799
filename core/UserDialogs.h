#pragma once
// The one way model code asks the user something or tells the user something: message boxes
// and Yes/No questions. The main window implements it with real dialogs; tests answer for the
// user. Model code never opens a window itself.

#include "core/Enumerations.h"

#include <QString>

namespace zel {

enum class TDialogKind { Information, Warning, Error };
// The answers to a question asked about one of several items.
enum class TYesNoAll { Yes, No, NoToAll, YesToAll };
// The answers to a save that failed: try it again, save under another name, stay where one is,
// or (where something is being left) leave it without saving; to a save that would write over a
// file changed on disk since it was read: write over it, or keep the file as it is on disk.
enum class TSaveFailureChoice { Retry, SaveAs, Cancel, LeaveWithoutSaving, WriteOver, KeepFileOnDisk };

class IUserDialogs {
public:
    virtual ~IUserDialogs() = default;
    // A box with the text and an OK button.
    virtual void ShowMessage(TDialogKind kind, const QString& text) = 0;
    // A box with the text and Yes and No buttons; true for Yes.
    virtual bool AskYesNo(TDialogKind kind, const QString& text) = 0;
    // As AskYesNo, with a hint on the Yes button that shows as soon as the pointer rests on it
    // (none when empty). Where no hint can be shown the question is asked as AskYesNo asks it.
    virtual bool AskYesNoWithHint(TDialogKind kind, const QString& text, const QString& yesHint)
    {
        (void)yesHint;
        return AskYesNo(kind, text);
    }
    // A box with the text and Yes, No, No to All and Yes to All buttons. Where no such box
    // exists the question is asked with Yes and No only.
    virtual TYesNoAll AskYesNoAll(TDialogKind kind, const QString& text)
    {
        return AskYesNo(kind, text) ? TYesNoAll::Yes : TYesNoAll::No;
    }
    // A box with the text and Retry, Save As... and Cancel buttons. Where no such box exists the
    // text is shown and the answer is Cancel, which keeps what is on show.
    virtual TSaveFailureChoice AskRetrySaveAs(TDialogKind kind, const QString& text)
    {
        ShowMessage(kind, text);
        return TSaveFailureChoice::Cancel;
    }
    // As AskRetrySaveAs, with a fourth button that leaves without saving: the changes are not
    // kept and the file stays as it was (LeaveWithoutSaving). Where no such box exists the
    // question is asked as AskRetrySaveAs asks it.
    virtual TSaveFailureChoice AskRetrySaveAsOrLeave(TDialogKind kind, const QString& text)
    {
        return AskRetrySaveAs(kind, text);
    }
    // A box with the text (the files another program or a hand changed since this program read
    // them) and Write Over, Keep the File on Disk, Save As... and Cancel buttons. Where no such box
    // exists the text is shown and the answer is Cancel, which writes nothing and keeps what is
    // on show.
    virtual TSaveFailureChoice AskChangedOnDisk(TDialogKind kind, const QString& text)
    {
        ShowMessage(kind, text);
        return TSaveFailureChoice::Cancel;
    }
    // Authority of the user logged on (Administrator while no users exist).
    virtual TAuthority CurrentAuthority() const = 0;
};

} // namespace zel
