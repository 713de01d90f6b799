// Export and import of a 100 MB project (4 versions of 100 panel-sized files of XML-like text,
// 250 KB each) next to the same work done by the zip and unzip commands (skipped, with a message,
// when either is not installed). Goal: within 1.5 times the commands each way. Wall-clock time
// throughout, since the commands' work is done in another process.

#include "core/ProjectArchive.h"
#include "core/ProjectImport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <random>

namespace zel::bench {
namespace {

// Times exporting a project folder to an archive and importing it again, with the zip and unzip
// commands doing the same work on the same data. All four benchmarks take their input from
// TheProject, which builds the folder and a first archive on its first call, ahead of the caller's
// timed loop. Import and unzip read that archive, so neither needs the export benchmark to have
// run. The three sizes also give the byte counts: 4 * 100 * 250 * 1024 is 102,400,000 bytes of
// text a pass.
constexpr int kVersions = 4;
constexpr int kFilesPerVersion = 100;
constexpr int kFileSize = 250 * 1024;

// Text that compresses about as well as panel documents do: attribute-like words with numbers.
QByteArray PanelLikeText(std::mt19937& random)
{
    static const char* const words[] = {"<Device ", "Address=\"", "Type=\"Photo\" ", "Zone=\"", "Label=\"Room ",
                                        "Enabled=\"Yes\" ", "\"/>\n", "<Event ID=\"", "Sensitivity=\"", "Loop=\""};
    QByteArray text;
    text.reserve(kFileSize + 64);
    // The last round starts below kFileSize and adds at most a 14-character word and 5 digits, so
    // the text overshoots by 18 bytes at most. The 64 spare bytes therefore keep the buffer from
    // growing, and the cut below leaves exactly kFileSize, possibly in mid-word.
    while (text.size() < kFileSize) {
        text += words[random() % 10];
        text += QByteArray::number(int(random() % 100000));
    }
    text.resize(kFileSize);
    return text;
}

// The project (made once) and a work folder for the archives and imports.
struct Project {
    QTemporaryDir dir;
    QString folder;
    QString archive;
    QString zipArchive;
    Project()
    {
        folder = dir.filePath(QStringLiteral("Projects/Big"));
        archive = dir.filePath(QStringLiteral("Big.ADX"));
        zipArchive = dir.filePath(QStringLiteral("BigZip.ADX"));
        // One generator with a fixed seed: the texts differ from file to file but are the same in
        // each run, so runs can be compared.
        std::mt19937 random(7);
        for (int v = 0; v < kVersions; ++v) {
            const QString version = folder + QStringLiteral("/01_00_%1").arg(v, 2, 10, QLatin1Char('0'));
            QDir().mkpath(version);
            // A version is a project only with its project document.
            QFile document(version + QStringLiteral("/Project.XML"));
            if (document.open(QIODevice::WriteOnly))
                document.write(QStringLiteral("<Project Name=\"Big\" Version=\"01_00_%1\"/>")
                                   .arg(v, 2, 10, QLatin1Char('0'))
                                   .toLatin1());
            for (int f = 0; f < kFilesPerVersion; ++f) {
                QFile file(version + QStringLiteral("/Panel%1.XML").arg(f));
                if (file.open(QIODevice::WriteOnly))
                    file.write(PanelLikeText(random));
            }
        }
        WriteFolderArchive(folder, archive, nullptr);
    }
};

Project& TheProject()
{
    static Project project;
    return project;
}

bool RunTool(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    // The limit is in milliseconds, ten minutes. The wait also gives false when the tool could not
    // start; a crash shows in the exit status, an error the tool reports in its exit code.
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

void BM_ExportProject(benchmark::State& state)
{
    Project& project = TheProject();
    for (auto _ : state) {
        if (!WriteFolderArchive(project.folder, project.archive, nullptr))
            state.SkipWithError("the export failed");
    }
    // Counts the text that went in, not the compressed size, so the rates of the export and the
    // command can be compared.
    state.SetBytesProcessed(state.iterations() * qint64(kVersions) * kFilesPerVersion * kFileSize);
}
BENCHMARK(BM_ExportProject)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ZipCommand(benchmark::State& state)
{
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    // Checked before TheProject, so a missing tool does not cost the building of the project.
    if (zip.isEmpty()) {
        state.SkipWithError("zip is not installed: no comparison");
        return;
    }
    Project& project = TheProject();
    for (auto _ : state) {
        state.PauseTiming();
        // zip adds to an archive that already exists, so the one from the pass before has to go
        // first; the pause keeps the deleting out of the time.
        QFile::remove(project.zipArchive);
        state.ResumeTiming();
        // Run inside the project folder on ".", so the entries are named relative to it.
        if (!RunTool(zip, {QStringLiteral("-q"), QStringLiteral("-r"), project.zipArchive, QStringLiteral(".")},
                     project.folder))
            state.SkipWithError("zip failed");
    }
    state.SetBytesProcessed(state.iterations() * qint64(kVersions) * kFilesPerVersion * kFileSize);
}
BENCHMARK(BM_ZipCommand)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ImportProject(benchmark::State& state)
{
    Project& project = TheProject();
    const QString target = project.dir.filePath(QStringLiteral("Projects/Imported"));
    for (auto _ : state) {
        state.PauseTiming();
        // Gives each pass the same start as the first, with no target folder.
        QDir(target).removeRecursively();
        state.ResumeTiming();
        if (!InstallProjectArchive(project.archive, target, false, nullptr))
            state.SkipWithError("the import failed");
    }
    state.SetBytesProcessed(state.iterations() * qint64(kVersions) * kFilesPerVersion * kFileSize);
}
BENCHMARK(BM_ImportProject)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_UnzipCommand(benchmark::State& state)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty()) {
        state.SkipWithError("unzip is not installed: no comparison");
        return;
    }
    Project& project = TheProject();
    const QString target = project.dir.filePath(QStringLiteral("Projects/Unzipped"));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
        // With -o the command overwrites without asking, so it cannot stop at a question.
        if (!RunTool(unzip, {QStringLiteral("-q"), QStringLiteral("-o"), project.archive, QStringLiteral("-d"), target},
                     project.dir.path()))
            state.SkipWithError("unzip failed");
    }
    state.SetBytesProcessed(state.iterations() * qint64(kVersions) * kFilesPerVersion * kFileSize);
}
BENCHMARK(BM_UnzipCommand)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
} // namespace zel::bench
