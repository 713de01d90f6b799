// A file nobody changed keeps its bytes and its time: with nothing typed, the selection of every
// kind of node, "&Close", "&Open...", "&New..." and E&xit write neither the project document nor
// the panels only looked at (no new LastModified, no access code enciphered again); and the
// opening of a version removes what saves cut between their temporary file and its rename left.

#include "CaseName.h"
#include "InspectorFixture.h"
#include "tests/MarkedNames.h"

#include "core/ADXFiles.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>

#include <map>
#include <fcntl.h>
#include <sys/stat.h>

namespace zel::test {
namespace {

struct TFileState {
    QByteArray Bytes;
    qint64 ModifiedMs = 0;
    bool operator==(const TFileState&) const = default;
};

// Every file below the folder with what it holds and when it was last written.
std::map<QString, TFileState> StatesBelow(const QString& folder)
{
    std::map<QString, TFileState> states;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        QFile file(it.filePath());
        TFileState& state = states[QDir(folder).relativeFilePath(it.filePath())];
        if (file.open(QIODevice::ReadOnly))
            state.Bytes = file.readAll();
        state.ModifiedMs = it.fileInfo().lastModified().toMSecsSinceEpoch();
    }
    return states;
}

// Gives every file below the folder a time a day ago, so that any write shows in its time.
void AgeFilesBelow(const QString& folder)
{
    const qint64 dayAgo = QDateTime::currentSecsSinceEpoch() - 86400;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const struct timespec times[2] = {{dayAgo, 0}, {dayAgo, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(it.filePath()).constData(), times, 0), 0)
            << it.filePath().toStdString();
    }
}

std::string Differences(const std::map<QString, TFileState>& before, const std::map<QString, TFileState>& after)
{
    QStringList lines;
    for (const auto& [name, state] : after) {
        const auto was = before.find(name);
        if (was == before.end())
            lines << name + QStringLiteral(" (new)");
        else if (was->second.Bytes != state.Bytes)
            lines << name + QStringLiteral(" (other bytes)");
        else if (was->second.ModifiedMs != state.ModifiedMs)
            lines << name + QStringLiteral(" (written again)");
    }
    for (const auto& [name, state] : before)
        if (!after.count(name))
            lines << name + QStringLiteral(" (gone)");
    return lines.join(QStringLiteral(", ")).toStdString();
}

struct TWayCase {
    const char* Name;
    const char* Item; // the item of "&Project" that leaves; null: the selections only
};
void PrintTo(const TWayCase& c, std::ostream* os) { *os << c.Name; }

class PlantFiles : public InspectorFixture {
protected:
    // Plant started with its project node on show; what its version folder holds then, every
    // file given an old time first.
    std::map<QString, TFileState> StartOnTheProject()
    {
        StartWithPlant();
        Open(Tree().ProjectNode());
        Settle();
        AgeFilesBelow(VersionFolder());
        return StatesBelow(VersionFolder());
    }
    static QString VersionFolder()
    {
        return QFileInfo(TADXFiles::Instance().GetProjectFileName(QStringLiteral("Plant"), QStringLiteral("01_00_00")))
            .absolutePath();
    }
    static void Write(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
        out.write(bytes);
    }
};

class FilesNobodyChanged : public PlantFiles, public ::testing::WithParamInterface<TWayCase> {};

// Plant's project node, the TorB panel and its contact, the KvrC panel and its contact looked at,
// the project node again, then the way out: nothing asked or told, and no file written.
TEST_P(FilesNobodyChanged, KeepTheirBytesAndTheirTime)
{
    const char* item = GetParam().Item;
    const auto before = StartOnTheProject();
    ASSERT_FALSE(HasFatalFailure());
    const QString folder = VersionFolder();
    ASSERT_TRUE(before.count(QStringLiteral("Project.XML")));
    ASSERT_TRUE(before.count(QStringLiteral("PANEL2.XML")));
    Dialogs.Said.clear();

    for (QTreeWidgetItem* node : {Node(QStringLiteral("PANEL2"), 4), Node(QStringLiteral("PANEL2"), 40),
                                  Node(QStringLiteral("PANEL1"), 9), Node(QStringLiteral("PANEL1"), 90),
                                  Node(QStringLiteral("PANEL2"), 4), Tree().ProjectNode()}) {
        ASSERT_NE(node, nullptr);
        Open(node);
        Settle();
    }
    if (item)
        Window->MenuAction(QString::fromLatin1(item))->trigger();
    const bool exits = item && QByteArray(item) == "E&xit";
    ASSERT_TRUE(RunUntil([&] { return !exits || Window->Model().IsShutDown(); }));
    Settle();

    EXPECT_EQ(Dialogs.Said, QStringList()) << "nothing is asked or told";
    const auto after = StatesBelow(folder);
    EXPECT_TRUE(after == before) << Differences(before, after);
}

INSTANTIATE_TEST_SUITE_P(Ways, FilesNobodyChanged,
                         ::testing::Values(TWayCase{"Selections", nullptr}, TWayCase{"Close", "&Close"},
                                           TWayCase{"Open", "&Open..."}, TWayCase{"New", "&New..."},
                                           TWayCase{"Exit", "E&xit"}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// A panel looked at while a change is typed elsewhere: only the file that holds the change is
// written; the panel's file keeps its bytes and time, and LastModified still says when it was
// last changed.
TEST_F(PlantFiles, OnlyTheFileOfAChangeIsWritten)
{
    const auto before = StartOnTheProject();
    ASSERT_FALSE(HasFatalFailure());
    const QString folder = VersionFolder();
    Open(Node(QStringLiteral("PANEL2"), 4));
    Open(Tree().ProjectNode());
    ASSERT_NE(ClickValue("City"), nullptr);
    Type(QStringLiteral("Gent\r"));
    Window->MenuAction(QStringLiteral("E&xit"))->trigger();
    ASSERT_TRUE(RunUntil([this] { return Window->Model().IsShutDown(); }));

    auto after = StatesBelow(folder);
    EXPECT_TRUE(after[QStringLiteral("Project.XML")].Bytes.contains("City=\"Gent\""));
    after.erase(QStringLiteral("Project.XML"));
    auto unchanged = before;
    unchanged.erase(QStringLiteral("Project.XML"));
    EXPECT_TRUE(after == unchanged) << Differences(unchanged, after);
}

// What saves cut between their temporary file and its rename left goes when "&Open..." opens the
// version again: only a file that carries the program's mark and that nobody holds, whatever
// process id its name carries (number 1 and this run's own come back after a restart). A file of
// the technician's stays whatever its name looks like, and so does the temporary file another
// program holds while it saves now, a folder and a link.
TEST_F(PlantFiles, AnOpeningRemovesWhatCutSavesLeft)
{
    StartWithPlant();
    Open(Tree().ProjectNode());
    Settle();
    const QString folder = VersionFolder() + u'/';
    // The program's own, of runs that ended.
    const QStringList leftovers{LeftoverOfEndedRun(), LeftoverOfEndedRun(), MarkedName("tmp", 1),
                                MarkedName("tmp", ::getpid()), TemporaryNamedAsARunningProgram()};
    const QString saving = MarkedName("tmp", ::getpid() + 1);
    // The technician's, in upper and lower case, with digits and without, named as the
    // program's temporary files once were; and the temporary file of a program saving now.
    const QStringList kept{QStringLiteral("Project.XML.backup"), QStringLiteral("PANEL1.XML.before"),
                           QStringLiteral("PANEL3.EXT.backup"), QStringLiteral("PANEL3.XML.Backup"),
                           QStringLiteral("PANEL1.HIS.copied"), QStringLiteral("project.xml.abcdef"),
                           QStringLiteral("PANEL1.bin.ab12cd"), QStringLiteral("PANEL2.XML.hNayYy"),
                           QStringLiteral("PROJECT.XML.QBZERK"), QStringLiteral("Project.XML.v2copy"),
                           QStringLiteral("zelcor-tmp-1-AbCdEf"), QStringLiteral(".zelcor-tmp-1-AbCdEf-PANEL2.XML"),
                           saving};
    for (const QString& name : leftovers + kept)
        ASSERT_NO_FATAL_FAILURE(Write(folder + name, "<Proj"));
    const THeldByAnotherProgram other(folder + saving);
    ASSERT_TRUE(other.Holds());
    const QString ownFolder = LeftoverOfEndedRun();
    const QString ownLink = LeftoverOfEndedRun();
    ASSERT_TRUE(QDir().mkpath(folder + ownFolder));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("Project.XML.backup"), folder + ownLink));
    Dialogs.Said.clear();

    Window->MenuAction(QStringLiteral("&Open..."))->trigger();
    Settle();

    EXPECT_EQ(Dialogs.Said, QStringList()) << "nothing is asked or told";
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(folder + name)) << name.toStdString();
    for (const QString& name : kept + QStringList{ownFolder, ownLink})
        EXPECT_TRUE(QFileInfo(folder + name).exists()) << name.toStdString();
    EXPECT_TRUE(Window->ProjectOpen());
}

} // namespace
} // namespace zel::test
