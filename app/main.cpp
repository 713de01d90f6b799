#include "devices/ADXDeviceStorage.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>

namespace {

// The windowing systems Qt may start on: the -platform argument, else $QT_QPA_PLATFORM (a list
// tried in turn), else the build's default ("" here).
QList<QByteArray> RequestedPlatforms(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if ((arg == "-platform" || arg == "--platform") && i + 1 < argc)
            return {QByteArray(argv[i + 1])};
        if (arg.startsWith("-platform=") || arg.startsWith("--platform="))
            return {arg.mid(arg.indexOf('=') + 1)};
    }
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    return chosen.isEmpty() ? QList<QByteArray>{QByteArray()} : chosen.split(';');
}

// False when every windowing system Qt would try needs a display server that is not there (Qt
// would abort with a trace); platforms that need none (offscreen, vnc, linuxfb ...) pass.
bool HasGraphicalSession(int argc, char* argv[])
{
    const bool x11 = !qgetenv("DISPLAY").isEmpty();
    const bool wayland = !qgetenv("WAYLAND_DISPLAY").isEmpty();
    const auto available = [&](const QByteArray& name) {
        if (name.isEmpty())
            return x11 || wayland;
        if (name.startsWith("xcb"))
            return x11;
        if (name.startsWith("wayland"))
            return wayland;
        return true;
    };
    for (const QByteArray& platform : RequestedPlatforms(argc, argv)) {
        // "name:option=value,..."
        if (available(platform.split(':').constFirst().trimmed()))
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!HasGraphicalSession(argc, argv)) {
        std::fputs("Zelcor needs a graphical session (an X11 or Wayland display); none was found.\n", stderr);
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelcor"));
    // Addressable panel objects keep their loop devices.
    zel::TADXDeviceStorage::Install();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zelcor"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
