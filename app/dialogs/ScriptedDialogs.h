#pragma once
// The dialogs of a program run without anyone at the keyboard: every text shown is written to
// standard error (one "<Kind>: <text>" entry), questions and the box of a save that failed are
// answered from the scripted answers, and one without an answer is cancelled (No, Cancel). Other dialogs of the program take
// their answers from Answers() and report through Write().

#include "core/UserDialogs.h"

#include <QString>
#include <functional>

namespace zel {

class TScriptedAnswers;

class TScriptedDialogs : public IUserDialogs {
public:
    using TWriter = std::function<void(const QString& line)>;
    using TAuthoritySource = std::function<TAuthority()>;

    // Without a writer the entries go to standard error; without an authority source the
    // authority is Administrator.
    explicit TScriptedDialogs(TScriptedAnswers& answers, TAuthoritySource authority = {}, TWriter writer = {});

    void ShowMessage(TDialogKind kind, const QString& text) override;
    bool AskYesNo(TDialogKind kind, const QString& text) override;
    // The box of a save that failed takes its answer as a question does; unanswered, Cancel.
    TSaveFailureChoice AskRetrySaveAs(TDialogKind kind, const QString& text) override;
    TSaveFailureChoice AskRetrySaveAsOrLeave(TDialogKind kind, const QString& text) override;
    // The box of a file changed on disk takes its answer the same way; unanswered, Cancel.
    TSaveFailureChoice AskChangedOnDisk(TDialogKind kind, const QString& text) override;
    TAuthority CurrentAuthority() const override;

    TScriptedAnswers& Answers() { return fAnswers; }
    // Writes one entry to the output.
    void Write(const QString& line);

    // The word an entry of the kind starts with.
    static QString KindWord(TDialogKind kind);

private:
    TSaveFailureChoice AskSaveFailed(TDialogKind kind, const QString& text, bool leave, bool changedOnDisk = false);

    TScriptedAnswers& fAnswers;
    TAuthoritySource fAuthority;
    TWriter fWriter;
};

} // namespace zel
