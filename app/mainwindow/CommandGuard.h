#pragma once
// The one guard around everything a technician starts: a menu item, a button, a tree or
// faceplate click, a posted message, a link event, a timer. A command that fails with an
// exception is logged, shown in a box in words (the command's name followed by what went wrong)
// and the program goes on; nothing a command throws reaches Qt's event loop, which would end the
// program. The main window connects its commands through GuardedCommand and its posted messages
// run through RunCommand; the program's application object (TZelcorApplication) catches what
// is left of the events Qt delivers.

#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

namespace zel {

// How a failed command is shown (the main window installs its message box while it lives);
// without one the failure is only logged.
void SetCommandFailureBox(std::function<void(const QString& text)> show);

// The text a command's failure is shown with: the command's name (accelerator marks taken out)
// followed by the message; the message alone for a command without a name.
QString CommandFailureText(const QString& name, const QString& message);

// Runs the command; a failure is logged and shown. False when the command failed.
bool RunCommand(const QString& name, const std::function<void()>& command);

// The command as a slot: it takes the signal's arguments when it can use them.
template <typename Work>
auto GuardedCommand(QString name, Work work)
{
    return [name = std::move(name), work = std::move(work)](auto&&... args) mutable
               requires(std::is_invocable_v<Work&, decltype(args)...> || std::is_invocable_v<Work&>)
    {
        RunCommand(name, [&] {
            if constexpr (std::is_invocable_v<Work&, decltype(args)...>)
                work(std::forward<decltype(args)>(args)...);
            else
                work();
        });
    };
}

} // namespace zel
