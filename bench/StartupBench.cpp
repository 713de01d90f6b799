// Start-up of the program as main() composes it (ComposeProgram, then its start-up) up to the
// first log-on dialog (which cancels at once), in a program folder of its own:
//   Startup_Unseeded   a fresh, empty program folder: every built-in document is written
//   Startup_Seeded     the documents are there and newer than the program: nothing is written
// Goal: Startup_Seeded under 1 s.

#include "app/users/LogonFlow.h"
#include "app/mainwindow/ProgramComposition.h"
#include "bench/WidgetBench.h"
#include "core/ADXFiles.h"
#include "core/UserDialogs.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zel;

namespace {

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
    bench::TQuietDialogs dialogs;
    TProgramParts parts;
    parts.Dialogs = &dialogs;
    parts.MakeLogonUi = [](TUsers&) -> std::unique_ptr<ILogonUi> { return std::make_unique<TCancelLogon>(); };
    parts.ExecutablePath = QStringLiteral("zelcor");
    const std::unique_ptr<TProgram> program = ComposeProgram(std::move(parts));
    benchmark::DoNotOptimize(program->Start());
}

void Prepare(QTemporaryDir& dir)
{
    bench::WidgetApplication();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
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
