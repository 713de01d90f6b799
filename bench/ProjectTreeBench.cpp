// Opening a 50-panel project of every family (regions, sites and placeholders) and building its
// tree, next to a plain parse of its project file:
//   ProjectTree_OpenAndBuild   open the project file and build the whole tree
//   ProjectTree_PlainParse     parse the same file with pugixml, nothing else
// Goal: ProjectTree_OpenAndBuild under 50 ms.

#include "app/mainwindow/ObjectInspector.h"
#include "app/project/ProjectTree.h"
#include "WidgetBench.h"
#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/FolderRoutines.h"
#include "core/ResStrings.h"
#include "core/UserDialogs.h"
#include "panels/PropProject.h"
#include "schemas/SmallDocumentTemplates.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

using namespace zel;

namespace {

QApplication* const gApplication = bench::WidgetApplication();
using bench::TQuietDialogs;

// A project of 50 panels cycling through every model: ten named regions of two named sites
// (40 panels), five unnamed regions with one named site (5 panels), five panels alone.
struct BenchProject {
    QTemporaryDir Dir;
    QString File;

    BenchProject()
    {
        qputenv("ZELCOR_HOME", Dir.path().toUtf8());
        TADXFiles::Free();
        TADXFiles& files = TADXFiles::Create(
            std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
        QDir().mkpath(files.ProjectsDir());
        const QString name = QStringLiteral("Big");
        const QString version = QStringLiteral("01_00_00");
        files.CreateNewProjFolder(name, version);
        File = files.GetProjectFileName(name, version);
        WriteTextFile(File, GetProjectTemplate(name, version));
        TPropProject* p = CreateProp<TPropProject>(nullptr);
        p->OpenProject(File);
        int model = 0;
        auto next = [&model] { return static_cast<TPanelType>(model++ % (static_cast<int>(TPanelType::SarnB) + 1)); };
        int r = 0;
        for (; r < 10; ++r) {
            p->AddRegion(r, QStringLiteral("Region %1").arg(r));
            for (int s = 0; s < 2; ++s) {
                p->AddSite(r, s, QStringLiteral("Site %1").arg(s));
                for (int n = 0; n < 2; ++n)
                    p->AddPanel(r, s, n, QStringLiteral("P%1_%2_%3").arg(r).arg(s).arg(n), next());
            }
        }
        for (int i = 0; i < 5; ++i, ++r) {
            p->AddSiteAsRegion(r, QStringLiteral("Lone site %1").arg(i));
            p->AddPanel(r, 0, 0, QStringLiteral("L%1").arg(i), next());
        }
        for (int i = 0; i < 5; ++i, ++r)
            p->AddPanelAsRegion(r, QStringLiteral("A%1").arg(i), next());
        p->SaveProject();
        delete p;
    }
    ~BenchProject() { TADXFiles::Free(); }
};

void ProjectTree_OpenAndBuild(benchmark::State& state)
{
    BenchProject bench;
    TRecordingInspector inspector;
    TQuietDialogs dialogs;
    for (auto _ : state) {
        TPropProject* project = CreateProp<TPropProject>(nullptr);
        project->OpenProject(bench.File);
        TProjectTree tree(*project, inspector, dialogs);
        tree.RebuildProjectTree(QStringLiteral("Big"));
        benchmark::DoNotOptimize(tree.topLevelItem(0)->childCount());
        delete project;
    }
}
BENCHMARK(ProjectTree_OpenAndBuild)->Unit(benchmark::kMillisecond);

void ProjectTree_PlainParse(benchmark::State& state)
{
    BenchProject bench;
    for (auto _ : state) {
        QFile file(bench.File);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(bytes.constData(), bytes.size()));
    }
}
BENCHMARK(ProjectTree_PlainParse)->Unit(benchmark::kMillisecond);

} // namespace
