// Start-up of the main window's model up to the first log-on dialog (which cancels at once), in
// a program folder of its own:
//   Startup_Unseeded   a fresh, empty program folder: every built-in document is written
//   Startup_Seeded     the documents are there and newer than the program: nothing is written
// Goal: Startup_Seeded under 1 s.

#include "app/users/LogonFlow.h"
#include "app/mainwindow/MainWindowModel.h"
#include "core/ADXFiles.h"
#include "core/UserDialogs.h"
#include "devices/ADXDeviceStorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zel;

namespace {

class TQuietDialogs : public IUserDialogs {
public:
    void ShowMessage(TDialogKind, const QString&) override {}
    bool AskYesNo(TDialogKind, const QString&) override { return false; }
    TAuthority CurrentAuthority() const override { return TAuthority::Administrator; }
};

// The first log-on dialog ends the start.
class TCancelLogon : public ILogonUi {
public:
    bool ShowLogon(TChannel, bool& valid) override { return valid = false; }
    bool ShowADXLogon(TChannel, bool& valid) override { return valid = false; }
    bool ShowNewUser(TNewUserEntry&) override { return false; }
    bool ShowChangePassword(QString&) override { return false; }
};

void StartOnce(const QString& home)
{
    TADXFiles::Free();
    qputenv("ZELCOR_HOME", QFile::encodeName(home));
    TQuietDialogs dialogs;
    TMainWindowModel::TServices services;
    services.Dialogs = &dialogs;
    services.MakeLogonUi = [](TUsers&) -> std::unique_ptr<ILogonUi> { return std::make_unique<TCancelLogon>(); };
    services.ExecutablePath = QStringLiteral("zelcor");
    TMainWindowModel model(services);
    benchmark::DoNotOptimize(model.Start());
}

void Prepare(QTemporaryDir& dir)
{
    static int argc = 1;
    static char name[] = "zelcor_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    TADXDeviceStorage::Install();
}

void Startup_Unseeded(benchmark::State& state)
{
    QTemporaryDir dir;
    Prepare(dir);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString home = dir.filePath(QStringLiteral("home%1").arg(++run));
        QDir().mkpath(home);
        state.ResumeTiming();
        StartOnce(home);
    }
    TADXFiles::Free();
}
BENCHMARK(Startup_Unseeded)->Unit(benchmark::kMillisecond);

void Startup_Seeded(benchmark::State& state)
{
    QTemporaryDir dir;
    Prepare(dir);
    const QString home = dir.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    StartOnce(home);
    for (auto _ : state)
        StartOnce(home);
    TADXFiles::Free();
}
BENCHMARK(Startup_Seeded)->Unit(benchmark::kMillisecond);

} // namespace
