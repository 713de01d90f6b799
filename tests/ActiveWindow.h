#pragma once
// Makes a window the active one, as a click on it does, and waits until the window system says so.

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

namespace zel::test {

inline void MakeActiveWindow(QWidget* window)
{
    window->activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (QApplication::activeWindow() != window && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace zel::test
