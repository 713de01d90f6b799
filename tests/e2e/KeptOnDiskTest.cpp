// "Keep the File on Disk" takes effect at once and drops exactly what the box names. An
// addressable panel keeps what was typed into its other document (the banner in its ".XML", the
// names in its ".EXT") and saves it; the project kept as on disk builds the tree again (a panel
// another program removed or renamed is gone from it, no error); the selected node shows in the
// inspector at once; and nothing kept stays behind the answer: what is typed afterwards is saved.

#include "FilesBelow.h"
#include "InspectorFixture.h"

#include "core/ADXFiles.h"
#include "core/PropADXCorrelation.h"
#include "core/PropADXZone.h"
#include "core/PropBanner.h"
#include "panels/ADXPanel.h"
#include "panels/PropProject.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>

namespace zel::test {
namespace {

constexpr auto kKeep = TSaveFailureChoice::KeepFileOnDisk;

class KeptOnDiskFixture : public InspectorFixture {
protected:
    static QString File(const QString& panel, const char* extension)
    {
        const QString xml = TADXFiles::Instance().GetPanelFileName(panel);
        return xml.left(xml.size() - 4) + QString::fromLatin1(extension);
    }
    static QString ProjectFile()
    {
        return TADXFiles::Instance().GetProjectFileName(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
    }
    // Another program's save: the text of the file with the pattern's matches replaced.
    static void EditOnDisk(const QString& file, const QString& pattern, const QString& with)
    {
        QString text = QString::fromUtf8(FileBytes(file));
        const QRegularExpression found(pattern);
        ASSERT_TRUE(text.contains(found)) << file.toStdString() << " holds no " << pattern.toStdString();
        text.replace(found, with);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        out.write(text.toUtf8());
    }
    // A click on the property's value, the text typed and Enter.
    void TypeValue(const char* propName, const QString& text)
    {
        ASSERT_NE(qobject_cast<QLineEdit*>(ClickValue(propName)), nullptr) << propName;
        Type(QStringLiteral("\b").repeated(30) + text + u'\r');
        Settle();
    }
    void Save()
    {
        Window->MenuAction(QStringLiteral("&Save"))->trigger();
        Settle();
    }
    TADXPanel* OpenADX() const { return dynamic_cast<TADXPanel*>(Window->Model().Panel()); }
};

// ---- An addressable panel: only the file the box names loses what was typed ----

struct TPairCase {
    const char* Name;
    const char* ChangedFile; // the one the other program saved
};
void PrintTo(const TPairCase& c, std::ostream* os) { *os << c.Name; }

class KeptOnDiskPair : public KeptOnDiskFixture, public ::testing::WithParamInterface<TPairCase> {};

// A KvrB with a banner line typed (held in its ".XML") and a zone and a correlation group named
// (held in its ".EXT", the group's name also in the ".XML"); another program saves one of the
// two files; "&Save" answered Keep drops what was typed into that file alone: the other keeps
// it, on screen and on disk, and the inspector shows the banner node at once.
TEST_P(KeptOnDiskPair, KeepDropsOnlyWhatTheFileNamedHolds)
{
    const bool extChanged = QLatin1String(GetParam().ChangedFile) == QLatin1String(".EXT");
    StartWithPlant();
    Tree().setCurrentItem(Tree().ProjectNode());
    ASSERT_EQ(Window->mnuAddPanelClick(10), QStringLiteral("PANEL3")); // KvrB
    Settle();
    Open(Node(QStringLiteral("PANEL3"), 91));
    ASSERT_NO_FATAL_FAILURE(TypeValue("Line_1", QStringLiteral("TypedBanner")));
    TADXPanel* panel = OpenADX();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->PropBanner()->Line_1().trimmed(), QStringLiteral("TypedBanner"));
    panel->GetCorrelation(0)->SetCorrelation_Name(QStringLiteral("TypedGroup"));
    panel->GetPropZone(2)->SetZoneName(QStringLiteral("TypedZone"));

    const QString xml = File(QStringLiteral("PANEL3"), ".XML");
    const QString ext = File(QStringLiteral("PANEL3"), ".EXT");
    if (extChanged)
        ASSERT_NO_FATAL_FAILURE(EditOnDisk(ext, QStringLiteral("Description=\"Correlation 1\""),
                                           QStringLiteral("Description=\"DiskGroup\"")));
    else
        ASSERT_NO_FATAL_FAILURE(EditOnDisk(xml, QStringLiteral("<ADXPanel "), QStringLiteral("<!--HANDEDIT--><ADXPanel ")));
    const QByteArray changed = FileBytes(extChanged ? ext : xml);
    Dialogs.Said.clear();
    Dialogs.ChangedOnDiskReply = [](const QString&) { return kKeep; };

    Save();

    ASSERT_EQ(Dialogs.ChangedOnDisk.size(), 1) << Trace();
    const QString box = Dialogs.ChangedOnDisk.first();
    EXPECT_TRUE(box.contains(QDir::toNativeSeparators(extChanged ? ext : xml))) << Trace();
    EXPECT_FALSE(box.contains(QDir::toNativeSeparators(extChanged ? xml : ext))) << Trace();
    EXPECT_EQ(Dialogs.Said.size(), 1) << "nothing else is said" << Trace();
    EXPECT_EQ(FileBytes(extChanged ? ext : xml), changed) << "the file kept stays as it is on disk";
    const QByteArray xmlNow = FileBytes(xml);
    const QByteArray extNow = FileBytes(ext);
    panel = OpenADX();
    ASSERT_NE(panel, nullptr);
    if (extChanged) {
        EXPECT_TRUE(xmlNow.contains("TypedBanner")) << "the banner typed is saved";
        EXPECT_EQ(panel->PropBanner()->Line_1().trimmed(), QStringLiteral("TypedBanner"));
        EXPECT_EQ(panel->GetCorrelation(0)->Correlation_Name(), QStringLiteral("DiskGroup"));
        EXPECT_NE(panel->GetPropZone(2)->ZoneName(), QStringLiteral("TypedZone"));
        // The group's name in the panel file follows the one kept: no name typed is left anywhere.
        EXPECT_FALSE(xmlNow.contains("TypedGroup"));
        EXPECT_TRUE(xmlNow.contains("DiskGroup"));
    } else {
        EXPECT_TRUE(extNow.contains("TypedZone")) << "the names typed are saved";
        EXPECT_TRUE(extNow.contains("TypedGroup"));
        EXPECT_EQ(panel->GetPropZone(2)->ZoneName(), QStringLiteral("TypedZone"));
        EXPECT_NE(panel->PropBanner()->Line_1().trimmed(), QStringLiteral("TypedBanner"));
    }
    // The node on show shows its object at once.
    EXPECT_GE(Row("Line_1"), 0) << "the inspector shows the banner";
    EXPECT_EQ(Tree().currentItem(), Node(QStringLiteral("PANEL3"), 91));

    // Once answered, the exit asks nothing and writes neither file again.
    Dialogs.ChangedOnDiskReply = {};
    ASSERT_TRUE(Exit()) << Trace();
    EXPECT_EQ(Dialogs.ChangedOnDisk.size(), 1) << Trace();
    EXPECT_EQ(FileBytes(xml), xmlNow);
    EXPECT_EQ(FileBytes(ext), extNow);
    EXPECT_FALSE(Window->ExitFailed()) << Window->ExitError().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, KeptOnDiskPair,
                         ::testing::Values(TPairCase{"Extension", ".EXT"}, TPairCase{"Configuration", ".XML"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- The project kept as on disk ----

struct TProjectCase {
    const char* Name;
    const char* SelectedPanel; // the panel whose node is selected when the box asks
    int SelectedCode;
    bool NodeStays;            // the project on disk still lists that panel
};
void PrintTo(const TProjectCase& c, std::ostream* os) { *os << c.Name; }

class KeptProject : public KeptOnDiskFixture, public ::testing::WithParamInterface<TProjectCase> {};

// The City typed into the project; another program removes PANEL2 from the project and renames
// PANEL3 with its files to PANEL7; "&Save" answered Keep: the tree is built again from the file
// (no PANEL2, PANEL7 for PANEL3), the node selected stays where the project still has it, or the
// project node shows; nothing says an error, and PANEL7 opens.
TEST_P(KeptProject, KeepBuildsTheTreeAgainFromTheFile)
{
    const TProjectCase& c = GetParam();
    StartWithPlant();
    Tree().setCurrentItem(Tree().ProjectNode());
    ASSERT_EQ(Window->mnuAddPanelClick(6), QStringLiteral("PANEL3"));
    Settle();
    Open(Tree().ProjectNode());
    ASSERT_NO_FATAL_FAILURE(TypeValue("City", QStringLiteral("TypedCity")));
    ASSERT_NO_FATAL_FAILURE(EditOnDisk(ProjectFile(), QStringLiteral("(?s)<Region(?:(?!<Region).)*?Name=\"PANEL2\".*?</Region>"),
                                       QString()));
    ASSERT_NO_FATAL_FAILURE(EditOnDisk(ProjectFile(), QStringLiteral("Name=\"PANEL3\""), QStringLiteral("Name=\"PANEL7\"")));
    for (const QString& file : QDir(QFileInfo(ProjectFile()).absolutePath()).entryList({QStringLiteral("PANEL3.*")}, QDir::Files))
        ASSERT_TRUE(QFile::rename(QFileInfo(ProjectFile()).absolutePath() + u'/' + file,
                                  QFileInfo(ProjectFile()).absolutePath() + u'/' + QStringLiteral("PANEL7") + file.mid(6)));
    const QByteArray onDisk = FileBytes(ProjectFile());
    // The panel's node selected meanwhile: the project's save that a dispatch makes refuses.
    Open(Node(QString::fromLatin1(c.SelectedPanel), c.SelectedCode));
    ASSERT_NE(Window->Model().Panel(), nullptr);
    Dialogs.Said.clear();
    Dialogs.ChangedOnDiskReply = [](const QString&) { return kKeep; };

    Save();

    ASSERT_EQ(Dialogs.ChangedOnDisk.size(), 1) << Trace();
    EXPECT_TRUE(Dialogs.ChangedOnDisk.first().contains(QDir::toNativeSeparators(ProjectFile()))) << Trace();
    EXPECT_EQ(Dialogs.Said.size(), 1) << "no error" << Trace();
    EXPECT_EQ(FileBytes(ProjectFile()), onDisk);
    EXPECT_EQ(Node(QStringLiteral("PANEL2"), 4), nullptr) << "the panel removed is gone from the tree";
    EXPECT_EQ(Node(QStringLiteral("PANEL3"), 6), nullptr);
    ASSERT_NE(Node(QStringLiteral("PANEL7"), 6), nullptr);
    if (c.NodeStays) {
        EXPECT_EQ(Tree().currentItem(), Node(QString::fromLatin1(c.SelectedPanel), c.SelectedCode));
        ASSERT_NE(Window->Model().Panel(), nullptr);
        EXPECT_EQ(Window->Model().Panel()->GetPanelName(), QString::fromLatin1(c.SelectedPanel));
    } else {
        EXPECT_EQ(Tree().currentItem(), Tree().ProjectNode());
        EXPECT_EQ(Window->Model().Panel(), nullptr) << "the panel the project no longer lists is let go";
        // The project shows in the inspector, as the file holds it.
        EXPECT_GE(Row("City"), 0);
    }
    EXPECT_NE(Inspector().Rows().RowCount(), 0) << "the inspector shows the node at once";
    EXPECT_NE(Window->Model().Project()->City(), QStringLiteral("TypedCity"));

    // The renamed panel opens from its files, with nothing to say.
    Open(Node(QStringLiteral("PANEL7"), 6));
    ASSERT_NE(Window->Model().Panel(), nullptr) << Trace();
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), QStringLiteral("PANEL7"));
    EXPECT_EQ(Dialogs.Said.size(), 1) << Trace();
    Dialogs.ChangedOnDiskReply = {};
    ASSERT_TRUE(Exit()) << Trace();
    EXPECT_EQ(Dialogs.ChangedOnDisk.size(), 1) << Trace();
    EXPECT_FALSE(Window->ExitFailed()) << Window->ExitError().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Selected, KeptProject,
                         ::testing::Values(TProjectCase{"PanelRemoved", "PANEL2", 41, false},
                                           TProjectCase{"PanelListed", "PANEL1", 91, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A project file kept that the program cannot take (a panel named as no file can be): nothing is
// dropped, one box says what and why, and the question comes again; Cancel then leaves the
// project as typed and its file as the other program left it.
TEST_F(KeptOnDiskFixture, AProjectFileThatCannotBeTakenDropsNothingAndAsksAgain)
{
    StartWithPlant();
    Open(Tree().ProjectNode());
    ASSERT_NO_FATAL_FAILURE(TypeValue("City", QStringLiteral("TypedCity")));
    ASSERT_NO_FATAL_FAILURE(EditOnDisk(ProjectFile(), QStringLiteral("Name=\"PANEL2\""), QStringLiteral("Name=\"../PANEL2\"")));
    const QByteArray onDisk = FileBytes(ProjectFile());
    Dialogs.Said.clear();
    Dialogs.ChangedOnDiskReply = [this](const QString&) {
        return Dialogs.ChangedOnDisk.size() == 1 ? kKeep : TSaveFailureChoice::Cancel;
    };

    Save();

    ASSERT_EQ(Dialogs.ChangedOnDisk.size(), 2) << Trace();
    ASSERT_EQ(Dialogs.Shown.size(), 1) << Trace();
    EXPECT_TRUE(Dialogs.Shown.first().contains(QStringLiteral("\"../PANEL2\""))) << Trace();
    EXPECT_EQ(Window->Model().Project()->City(), QStringLiteral("TypedCity"));
    EXPECT_NE(Node(QStringLiteral("PANEL2"), 4), nullptr);
    EXPECT_EQ(FileBytes(ProjectFile()), onDisk);
}

// ---- Nothing kept stays behind the answer ----

// E&xit with a panel changed on disk answered Keep, then the project's save fails (its file gone)
// and the technician stays: the panel shows what its file holds, and a change typed afterwards
// is saved by "&Save" and left saved by a later E&xit.
TEST_F(KeptOnDiskFixture, AChangeTypedAfterKeepAndAFailedExitIsSaved)
{
    StartWithPlant();
    Open(Node(QStringLiteral("PANEL2"), 41));
    ASSERT_NO_FATAL_FAILURE(TypeValue("Line_2", QStringLiteral("Typed")));
    const QString xml = File(QStringLiteral("PANEL2"), ".XML");
    ASSERT_NO_FATAL_FAILURE(EditOnDisk(xml, QStringLiteral("LCDMessage1=\"[^\"]*\""), QStringLiteral("LCDMessage1=\"HANDEDIT\"")));
    const QByteArray project = FileBytes(ProjectFile());
    ASSERT_TRUE(QFile::remove(ProjectFile()));
    Dialogs.Said.clear();
    Dialogs.ChangedOnDiskReply = [](const QString&) { return kKeep; };
    Dialogs.SaveFailureReply = [](const QString&) { return TSaveFailureChoice::Cancel; };

    Window->MenuAction(QStringLiteral("E&xit"))->trigger();
    Settle();

    ASSERT_FALSE(Window->Model().IsShutDown()) << Trace();
    ASSERT_EQ(Dialogs.ChangedOnDisk.size(), 1) << Trace();
    EXPECT_EQ(Dialogs.LeaveOffered.size(), 1) << "the project's save failed" << Trace();
    TPanelBase* panel = Window->Model().Panel();
    ASSERT_NE(panel, nullptr) << "the panel stays on show";
    EXPECT_EQ(panel->PropBanner()->Line_1().trimmed(), QStringLiteral("HANDEDIT"));
    EXPECT_NE(panel->PropBanner()->Line_2().trimmed(), QStringLiteral("Typed"));

    // Typed into the inspector, which shows the banner without a click on its node.
    Dialogs.Said.clear();
    ASSERT_NO_FATAL_FAILURE(TypeValue("Line_2", QStringLiteral("Later")));
    QFile restored(ProjectFile());
    ASSERT_TRUE(restored.open(QIODevice::WriteOnly));
    restored.write(project);
    restored.close();
    Save();
    EXPECT_TRUE(FileBytes(xml).contains("Later")) << "\"&Save\" writes what was typed" << Trace();
    EXPECT_TRUE(FileBytes(xml).contains("HANDEDIT"));
    EXPECT_TRUE(Dialogs.Said.isEmpty()) << Trace();

    ASSERT_TRUE(Exit()) << Trace();
    EXPECT_FALSE(Window->ExitFailed()) << Window->ExitError().toStdString();
    EXPECT_TRUE(FileBytes(xml).contains("Later"));
}

} // namespace
} // namespace zel::test
