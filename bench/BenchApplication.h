#pragma once
// The application object the widget benchmarks need, made once (offscreen) before any runs.

#include <QApplication>

namespace zel::bench {

inline QApplication* EnsureApplication()
{
    if (QCoreApplication::instance())
        return qobject_cast<QApplication*>(QCoreApplication::instance());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zelcor_bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}

} // namespace zel::bench
