/*
 * Runs commands so that what they throw ends here as a log line and, when a box is installed, a
 * message. RunCommand catches, then Report logs first and shows the text CommandFailureText
 * builds.
 */
#include "app/mainwindow/CommandGuard.h"

#include "app/AppLog.h"
#include "core/CommonRoutines.h"

#include <exception>

namespace zel {

namespace {

std::function<void(const QString&)>& FailureBox()
{
    static std::function<void(const QString&)> box;
    return box;
}

void Report(const QString& name, const QString& message)
{
    qCCritical(lcApp).noquote() << "Command" << (name.isEmpty() ? QStringLiteral("(posted)") : name)
                                << "failed:" << message;
    // A copy: the box may run commands that install another.
    const auto box = FailureBox();
    if (!box)
        return;
    // A box that throws is itself only logged, so RunCommand still returns false instead of
    // throwing out of its own catch block.
    try {
        box(CommandFailureText(name, message));
    } catch (const std::exception& e) {
        qCCritical(lcApp) << "The failure could not be shown:" << e.what();
    } catch (...) {
        qCCritical(lcApp) << "The failure could not be shown";
    }
}

} // namespace

void SetCommandFailureBox(std::function<void(const QString& text)> show) { FailureBox() = std::move(show); }

QString CommandFailureText(const QString& name, const QString& message)
{
    // "&Open..." with the message "disk full" becomes "Open: disk full".
    QString command = name;
    command.remove(QLatin1Char('&'));
    command = command.trimmed();
    if (command.endsWith(QLatin1String("...")))
        command.chop(3);
    // Cutting the dots can bare a space: "Save ..." is "Save " by now, and would read "Save : ".
    command = command.trimmed();
    return command.isEmpty() ? message : command + QStringLiteral(": ") + message;
}

bool RunCommand(const QString& name, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const std::exception& e) {
        Report(name, QString::fromUtf8(e.what()));
    } catch (...) {
        Report(name, LocalizeText(QStringLiteral("Unknown error")));
    }
    return false;
}

} // namespace zel
