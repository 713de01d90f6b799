#include "app/dialogs/ScriptedDialogs.h"

#include "app/AppLog.h"
#include "app/dialogs/ScriptedAnswers.h"

#include <cstdio>

namespace zel {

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
    return QStringLiteral("Message");
}

void TScriptedDialogs::Write(const QString& line)
{
    if (fWriter) {
        fWriter(line);
        return;
    }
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
    const std::optional<QString> answer = fAnswers.TakeQuestion(text);
    bool yes = false;
    QString shown;
    if (!answer) {
        shown = QStringLiteral("No (no scripted answer: cancelled)");
    } else if (answer->trimmed().compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0) {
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

TAuthority TScriptedDialogs::CurrentAuthority() const
{
    return fAuthority ? fAuthority() : TAuthority::Administrator;
}

} // namespace zel
