#pragma once
// TZelcorApplication: the program's application object. Once the program has started, every
// event Qt delivers (a click, a key, a timer, a port's data, a posted message) is handed on inside
// the command guard (CommandGuard.h): an exception a handler lets out is shown in a box in words
// and the program goes on. The commands the main window connects catch their failures before
// they leave the command; this is the net under what is left. The start-up keeps its own
// top-level catch in main(): the net is on only from the end of the start-up to the end of the
// program.

#include <QApplication>

namespace zel {

class TZelcorApplication : public QApplication {
public:
    TZelcorApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // On while the program runs (TProgram turns it on after its start-up and off at its end).
    static void SetGuarding(bool on);
    static bool Guarding();
};

} // namespace zel
