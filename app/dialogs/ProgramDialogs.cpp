/*
 * Chooses between scripted dialogs and message boxes by whether the program has a set of scripted
 * answers, even an empty one.
 */
#include "app/dialogs/ProgramDialogs.h"

#include "app/dialogs/MessageBoxDialogs.h"
#include "app/dialogs/ScriptedAnswers.h"
#include "app/dialogs/ScriptedDialogs.h"

namespace zel {

bool IsScriptedRun() { return TScriptedAnswers::Program() != nullptr; }

std::unique_ptr<IUserDialogs> CreateProgramDialogs(QWidget* parent, const QString& caption,
                                                   std::function<TAuthority()> authority)
{
    // The set is a static of Program(), so the reference the dialogs keep stays good. The parent
    // and caption play no part here.
    if (TScriptedAnswers* answers = TScriptedAnswers::Program())
        return std::make_unique<TScriptedDialogs>(*answers, std::move(authority));
    return std::make_unique<TMessageBoxDialogs>(parent, caption, std::move(authority));
}

} // namespace zel
