#pragma once
// The dialogs the program runs with: scripted ones when ZELCOR_SCRIPTED_ANSWERS names a file of
// answers (see ScriptedAnswers.h), message boxes otherwise.

#include "core/UserDialogs.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace zel {

// True when the program runs without anyone at the keyboard.
bool IsScriptedRun();

// The program's dialogs over the parent, with the caption (empty: the program's title); the
// authority source gives the current user's authority (none: Administrator).
std::unique_ptr<IUserDialogs> CreateProgramDialogs(QWidget* parent = nullptr, const QString& caption = QString(),
                                                   std::function<TAuthority()> authority = {});

} // namespace zel
