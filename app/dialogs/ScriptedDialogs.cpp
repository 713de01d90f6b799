/*
 * Stands in for the message boxes when nobody is there to click: each call writes an entry with
 * the text, and a question takes its answer from the shared TScriptedAnswers and writes that too.
 * Taking an answer uses it up, so the order in which questions are asked decides which answer each
 * one gets. A missing or unusable answer becomes No or Cancel, and the entry says why. The three
 * save questions share AskSaveFailed, which is told which buttons the box would have.
 */
#include "app/dialogs/ScriptedDialogs.h"

#include "app/AppLog.h"
#include "app/dialogs/ScriptedAnswers.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace zel {

// The answers are held by reference and must outlive this object.
TScriptedDialogs::TScriptedDialogs(TScriptedAnswers& answers, TAuthoritySource authority, TWriter writer)
    : fAnswers(answers)
    , fAuthority(std::move(authority))
    , fWriter(std::move(writer))
{
}

QString TScriptedDialogs::KindWord(TDialogKind kind)
{
    switch (kind) {
    case TDialogKind::Information:
        return QStringLiteral("Information");
    case TDialogKind::Warning:
        return QStringLiteral("Warning");
    case TDialogKind::Error:
        return QStringLiteral("Error");
    }
    // Reached only by a value outside the three kinds.
    return QStringLiteral("Message");
}

void TScriptedDialogs::Write(const QString& line)
{
    if (fWriter) {
        fWriter(line);
        return;
    }
    // Flushed after each entry, so what was written is out even if the program ends abruptly
    // afterwards.
    const QByteArray bytes = line.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

void TScriptedDialogs::ShowMessage(TDialogKind kind, const QString& text)
{
    Write(KindWord(kind) + QStringLiteral(": ") + text);
}

bool TScriptedDialogs::AskYesNo(TDialogKind kind, const QString& text)
{
    // The answer is used up here even when it turns out to be neither Yes nor No; the next
    // question does not see it again.
    const std::optional<QString> answer = fAnswers.TakeQuestion(text);
    bool yes = false;
    QString shown;
    if (!answer) {
        shown = QStringLiteral("No (no scripted answer: cancelled)");
    } else if (answer->trimmed().compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0) {
        // Case and outer blanks do not count, so " yes" is Yes.
        yes = true;
        shown = QStringLiteral("Yes");
    } else if (answer->trimmed().compare(QStringLiteral("No"), Qt::CaseInsensitive) == 0) {
        shown = QStringLiteral("No");
    } else {
        qCWarning(lcApp) << "scripted answer to a question is neither Yes nor No, taken as No:" << *answer;
        shown = QStringLiteral("No (scripted answer \"%1\" is neither Yes nor No)").arg(*answer);
    }
    Write(QStringLiteral("Question (%1): %2 -> %3").arg(KindWord(kind), text, shown));
    return yes;
}

TSaveFailureChoice TScriptedDialogs::AskRetrySaveAs(TDialogKind kind, const QString& text)
{
    return AskSaveFailed(kind, text, false);
}

TSaveFailureChoice TScriptedDialogs::AskRetrySaveAsOrLeave(TDialogKind kind, const QString& text)
{
    return AskSaveFailed(kind, text, true);
}

TSaveFailureChoice TScriptedDialogs::AskChangedOnDisk(TDialogKind kind, const QString& text)
{
    return AskSaveFailed(kind, text, false, true);
}

TSaveFailureChoice TScriptedDialogs::AskSaveFailed(TDialogKind kind, const QString& text, bool leave, bool changedOnDisk)
{
    struct TChoice {
        const char* Word;
        TSaveFailureChoice Choice;
    };
    // The words a script may use, matched without regard to case. They are the button texts
    // without "&" and dots, and are also what the entry shows: "save as" is written as "Save As".
    static constexpr TChoice choices[] = {{"Retry", TSaveFailureChoice::Retry},
                                          {"Save As", TSaveFailureChoice::SaveAs},
                                          {"Cancel", TSaveFailureChoice::Cancel},
                                          {"Leave Without Saving", TSaveFailureChoice::LeaveWithoutSaving},
                                          {"Write Over It", TSaveFailureChoice::WriteOver},
                                          {"Keep the File on Disk", TSaveFailureChoice::KeepFileOnDisk}};
    // The buttons of the box asked.
    const auto onTheBox = [&](TSaveFailureChoice c) {
        switch (c) {
        case TSaveFailureChoice::Retry:
            return !changedOnDisk;
        case TSaveFailureChoice::LeaveWithoutSaving:
            return leave;
        case TSaveFailureChoice::WriteOver:
        case TSaveFailureChoice::KeepFileOnDisk:
            return changedOnDisk;
        default:
            return true;
        }
    };
    // All three boxes draw on the same key, so an answer for "*" goes to whichever of them comes
    // first.
    const std::optional<QString> answer = fAnswers.TakeFor(TScriptedAnswers::SaveFailedKey(), text);
    TSaveFailureChoice choice = TSaveFailureChoice::Cancel;
    QString shown;
    if (!answer) {
        shown = QStringLiteral("Cancel (no scripted answer: cancelled)");
    } else {
        // The word must match and its button must be on this box: "Retry" for a file changed on
        // disk is found in the table, yet ends as Cancel.
        const auto found = std::find_if(std::begin(choices), std::end(choices), [&](const TChoice& c) {
            return answer->trimmed().compare(QLatin1String(c.Word), Qt::CaseInsensitive) == 0
                && onTheBox(c.Choice);
        });
        if (found == std::end(choices)) {
            qCWarning(lcApp) << "scripted answer to a failed save is none of the box's buttons, taken as Cancel:" << *answer;
            shown = QStringLiteral("Cancel (scripted answer \"%1\" is none of the box's buttons)").arg(*answer);
        } else {
            choice = found->Choice;
            shown = QLatin1String(found->Word);
        }
    }
    Write(QStringLiteral("Save failed (%1): %2 -> %3").arg(KindWord(kind), text, shown));
    return choice;
}

TAuthority TScriptedDialogs::CurrentAuthority() const
{
    // Asked at each call, so a change of user shows at once if the source follows it.
    return fAuthority ? fAuthority() : TAuthority::Administrator;
}

} // namespace zel
