#pragma once
// The program's dialogs interface answered by the test: every message shown and every question
// asked is recorded, and questions get the answer set.

#include "core/UserDialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zel::test {

class TTestDialogs : public IUserDialogs {
public:
    void ShowMessage(TDialogKind, const QString& text) override { Shown << text; }
    bool AskYesNo(TDialogKind, const QString& text) override
    {
        Asked << text;
        return Answer;
    }
    bool AskYesNoWithHint(TDialogKind kind, const QString& text, const QString& yesHint) override
    {
        YesHints << yesHint;
        return AskYesNo(kind, text);
    }
    // Answers the many-item questions from AllAnswers in turn, then from Answer.
    TYesNoAll AskYesNoAll(TDialogKind, const QString& text) override
    {
        Asked << text;
        if (!AllAnswers.isEmpty())
            return AllAnswers.takeFirst();
        return Answer ? TYesNoAll::Yes : TYesNoAll::No;
    }
    TAuthority CurrentAuthority() const override { return Authority; }

    bool Answer = true;
    TAuthority Authority = TAuthority::Administrator;
    QStringList Shown;
    QStringList Asked;
    // The hint of the Yes button of each question asked with one.
    QStringList YesHints;
    QList<TYesNoAll> AllAnswers;
};

// Records messages and questions in the order the technician met them; questions are answered
// by Reply.
class TRecordingDialogs : public IUserDialogs {
public:
    void ShowMessage(TDialogKind kind, const QString& text) override
    {
        Shown << text;
        ShownKinds << kind;
        Said << text;
        if (WhileShown)
            WhileShown(text);
    }
    bool AskYesNo(TDialogKind, const QString& text) override
    {
        Asked << text;
        Said << text;
        return Reply ? Reply(text) : false;
    }
    TSaveFailureChoice AskRetrySaveAs(TDialogKind, const QString& text) override
    {
        const TSaveFailureChoice choice = AskSaveFailure(text);
        // No such button on this box.
        return choice == TSaveFailureChoice::LeaveWithoutSaving ? TSaveFailureChoice::Cancel : choice;
    }
    TSaveFailureChoice AskRetrySaveAsOrLeave(TDialogKind, const QString& text) override
    {
        LeaveOffered << text;
        return AskSaveFailure(text);
    }
    TSaveFailureChoice AskChangedOnDisk(TDialogKind, const QString& text) override
    {
        ChangedOnDisk << text;
        Asked << text;
        Said << text;
        return ChangedOnDiskReply ? ChangedOnDiskReply(text) : TSaveFailureChoice::Cancel;
    }
    TAuthority CurrentAuthority() const override { return Authority ? Authority() : TAuthority::Administrator; }
    QStringList Shown;
    // The kind of each message in Shown.
    QList<TDialogKind> ShownKinds;
    QStringList Asked;
    // Messages and questions together, in the order the technician met them.
    QStringList Said;
    // The authority of the user logged on; none: Administrator.
    std::function<TAuthority()> Authority;
    // Answers the questions; none: every answer is No.
    std::function<bool(const QString& question)> Reply;
    // Answers a save that failed; none: Cancel.
    std::function<TSaveFailureChoice(const QString& text)> SaveFailureReply;
    // The failed saves asked about with "Leave Without Saving" among the answers (also in Asked).
    QStringList LeaveOffered;
    // Answers the box of files changed on disk; none: Cancel.
    std::function<TSaveFailureChoice(const QString& text)> ChangedOnDiskReply;
    // The boxes of files changed on disk (also in Asked).
    QStringList ChangedOnDisk;
    // Runs while a message is on show, before it is closed (a technician reading it, the program's
    // events going on meanwhile as under a real box); none: the message closes at once.
    std::function<void(const QString& text)> WhileShown;

private:
    TSaveFailureChoice AskSaveFailure(const QString& text)
    {
        Asked << text;
        Said << text;
        return SaveFailureReply ? SaveFailureReply(text) : TSaveFailureChoice::Cancel;
    }
};

} // namespace zel::test
