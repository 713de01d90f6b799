/*
 * Passes Qt's event delivery through a switchable net: while guarding is on, an exception that
 * leaves an event handler is caught in notify, thrown again inside RunCommand, and the event is
 * reported to Qt as not handled.
 */
#include "app/mainwindow/ZelcorApplication.h"

#include "app/mainwindow/CommandGuard.h"

#include <exception>

namespace zel {

namespace {
bool gGuarding = false;
}

TZelcorApplication::TZelcorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void TZelcorApplication::SetGuarding(bool on) { gGuarding = on; }

bool TZelcorApplication::Guarding() { return gGuarding; }

bool TZelcorApplication::notify(QObject* receiver, QEvent* event)
{
    if (!gGuarding)
        return QApplication::notify(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        RunCommand(QString(), [error] { std::rethrow_exception(error); });
        return false;
    }
}

} // namespace zel
