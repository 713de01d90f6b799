#include "app/mainwindow/FormZelcor.h"
#include "app/mainwindow/ProgramComposition.h"
#include "app/mainwindow/ZelcorApplication.h"
#include "app/dialogs/ProgramDialogs.h"
#include "app/users/SingleInstance.h"
#include "core/CommonRoutines.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QMessageBox>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <sys/socket.h>
#include <unistd.h>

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

void PrintError(const QString& text) { std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData()); }

// SIGTERM and SIGINT reach the event loop through a socket pair: the handler only writes a byte.
int gSignalPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 1;
    const ssize_t written = ::write(gSignalPipe[0], &byte, 1);
    (void)written;
}

// Runs onSignal from the event loop for every SIGTERM or SIGINT.
void HandleSignals(QObject& owner, std::function<void()> onSignal)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(gSignalPipe[1], QSocketNotifier::Read, &owner);
    QObject::connect(notifier, &QSocketNotifier::activated, &owner, [onSignal = std::move(onSignal)] {
        char byte = 0;
        const ssize_t read = ::read(gSignalPipe[1], &byte, 1);
        (void)read;
        onSignal();
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// The program after the single-instance check: its composition, its start-up and the event loop.
int RunProgram(QApplication& app, const QString& executable)
{
    using namespace zel;
    TProgramParts parts;
    parts.ExecutablePath = executable;
    const std::unique_ptr<TProgram> program = ComposeProgram(std::move(parts));
    // A SIGTERM or SIGINT closes the program as E&xit does, also from inside a dialog.
    HandleSignals(program->MainWindow(), [&program] { program->Close(); });
    if (!program->Start())
        return program->CloseAsked() ? EXIT_SUCCESS : EXIT_FAILURE;
    const int status = app.exec();
    TFormZelcor& window = program->MainWindow();
    window.close();
    if (window.ExitFailed()) {
        PrintError(LocalizeText(QStringLiteral("At exit the program could not save: %s"))
                       .replace(QLatin1String("%s"), window.ExitError()));
        return EXIT_FAILURE;
    }
    return status;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!HasGraphicalSession(argc, argv)) {
        std::fputs("Zelcor needs a graphical session (an X11 or Wayland display); none was found.\n", stderr);
        return EXIT_FAILURE;
    }
    zel::TZelcorApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelcor"));
    QApplication::setApplicationDisplayName(zel::LocalizeText(QStringLiteral("Zelcor")));
    QApplication::setQuitOnLastWindowClosed(true);

    zel::TSingleInstance instance;
    if (!instance.Acquire()) {
        const QString text = zel::TSingleInstance::AlreadyRunningText();
        PrintError(text);
        if (!zel::IsScriptedRun())
            QMessageBox::critical(nullptr, zel::TSingleInstance::AlreadyRunningCaption(), text);
        return EXIT_FAILURE;
    }
    // The name the program was started under chooses the channel, as a copy renamed would.
    const QString executable = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QCoreApplication::applicationFilePath();
    try {
        return RunProgram(app, executable);
    } catch (const std::exception& error) {
        const QString text = QString::fromUtf8(error.what());
        PrintError(text);
        if (!zel::IsScriptedRun())
            QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), text);
    } catch (...) {
        PrintError(zel::LocalizeText(QStringLiteral("Unknown error")));
    }
    return EXIT_FAILURE;
}
