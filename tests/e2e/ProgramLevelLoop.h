#pragma once
// Runs first from an event loop of the level app.exec() gives the program, until ended holds;
// false when it did not within a minute. A popup left open would hold its own loop over this
// one: it is closed then, so that a test fails and never hangs.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace zel::test {

inline bool RunAtTheProgramsLevel(const std::function<void()>& first, const std::function<bool()>& ended)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, first);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (ended())
            loop.quit();
    });
    poll.start(10);
    bool late = false;
    QTimer::singleShot(60000, &loop, [&] {
        late = true;
        for (int i = 0; i < 10 && QApplication::activePopupWidget(); ++i)
            QApplication::activePopupWidget()->close();
        loop.quit();
    });
    loop.exec();
    return !late;
}

} // namespace zel::test
