// The rules behind the window's project commands: the model each "Add Panel" item adds per
// channel, new names, templates filling a new panel's files, and the texts recorded.

#include "CaseName.h"
#include "TestSandbox.h"
#include "WatchedPipe.h"

#include "app/project/ProjectCommands.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/EnumNames.h"
#include "core/FolderRoutines.h"
#include "core/ResStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// Checks the project commands in two ways: functions that only compute a value are compared with
// fixed results, and a panel's files are filled from templates on disk. The table pairs a channel
// and a menu item's tag with the expected panel model, or with none. The template tests need a
// TADXFiles instance, a project version folder and a folder object pointing at it before they ask
// for panel file names; their fixture sets these up in that order.
struct AddPanelCase {
    const char* label;
    TChannel channel;
    int tag;
    // Empty when the channel offers no model for that tag.
    std::optional<TPanelType> model;
};
void PrintTo(const AddPanelCase& c, std::ostream* os) { *os << c.label; }

class AddPanelModelTest : public ::testing::TestWithParam<AddPanelCase> {};

TEST_P(AddPanelModelTest, ItemAddsTheChannelsModel)
{
    // Both sides are optionals, so an unexpected model fails a row that expects none, and the
    // other way round.
    EXPECT_EQ(AddPanelModel(GetParam().channel, GetParam().tag), GetParam().model);
}

// The same tag means different models by channel: 6 gives TornelA in Pelk but VoxA in KVR. Tag 11
// gives WydC in ADX_Wyd and nothing in ADX_Sarn.
const AddPanelCase kAddPanelCases[] = {
    {"plain first item in Pelk", TChannel::Pelk, 3, TPanelType::TorA},
    {"dialer first item in Pelk", TChannel::Pelk, 6, TPanelType::TornelA},
    {"dialer first item in KVR", TChannel::KVR, 6, TPanelType::VoxA},
    {"dialer last item in Qor", TChannel::Qor, 8, TPanelType::QorF},
    {"no addressable item in Qor", TChannel::Qor, 9, std::nullopt},
    {"addressable second item in ADX Qor", TChannel::ADX_Qor, 10, TPanelType::QorB},
    {"extended item in ADX Wyd", TChannel::ADX_Wyd, 11, TPanelType::WydC},
    {"dialer second item in ADX Sarn", TChannel::ADX_Sarn, 7, TPanelType::TornelB},
    {"extended item in ADX Sarn has no model", TChannel::ADX_Sarn, 11, std::nullopt},
    {"tag outside the group", TChannel::ADX_KVR, 12, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Cases, AddPanelModelTest, ::testing::ValuesIn(kAddPanelCases),
                         [](const auto& info) { return CaseName(info.param.label); });

TEST(ProjectCommandTextsTest, NamesAndRecords)
{
    EXPECT_EQ(NewPanelName(7), QStringLiteral("PANEL7"));
    EXPECT_EQ(NewRegionName(2), QStringLiteral("Region 2"));
    EXPECT_EQ(NewSiteName(3), QStringLiteral("Site 3"));
    // Two blanks separate the name from the word Version.
    EXPECT_EQ(SavedActivity(QStringLiteral("Plant"), QStringLiteral("01_02_00")),
              QStringLiteral("Project: Plant  Version: 01_02_00 saved"));
    // Capitals are ignored, but the whole name has to match: Plant2 is another project although it
    // starts with Plant.
    EXPECT_TRUE(SameProjectName(QStringLiteral("Plant"), QStringLiteral("PLANT")));
    EXPECT_FALSE(SameProjectName(QStringLiteral("Plant"), QStringLiteral("Plant2")));
}

class TemplateFillTest : public ::testing::Test {
protected:
    // Hands out a fixed folder, so panel file names can be formed without opening a project.
    struct TestFolder : TProjectFolder {
        QString folder;
        QString Folder() override { return folder; }
    };

    void SetUp() override
    {
        ASSERT_TRUE(fSandbox.IsValid());
        TADXFiles::Free();
        TADXFiles& files = TADXFiles::Create(
            std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
        QDir().mkpath(files.ProjectsDir());
        QDir().mkpath(files.TemplateDir());
        ASSERT_TRUE(files.CreateNewProjFolder(QStringLiteral("Plant"), QStringLiteral("01_00_00")));
        // The path is taken once the version folder exists and is set before the object is
        // registered.
        fFolder.folder = files.GetProjectVersionPath(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
        // Registered by address: fFolder is a member of the fixture, so it is still alive when
        // TearDown frees the instance.
        files.SetPropProject(&fFolder);
    }
    void TearDown() override { TADXFiles::Free(); }

    static QByteArray Read(const QString& file)
    {
        QFile f(file);
        // The marker keeps a file that cannot be read apart from an empty one in a failure
        // message.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    TestSandbox fSandbox;
    TestFolder fFolder;
};

TEST_F(TemplateFillTest, QorBTemplateFillsThePanelAndItsCompanions)
{
    TADXFiles& files = TADXFiles::Instance();
    const QString body = QStringLiteral("<?xml version=\"1.0\"?>\r\n<ADXPanel Model=\"QorB\" Name=\"T\"/>\r\n");
    ASSERT_TRUE(WriteTextFile(files.GetTemplateFileName(QStringLiteral("Office"), false), body));
    // The flag true asks for the template's extension file, false for the template itself.
    ASSERT_TRUE(WriteTextFile(files.GetTemplateFileName(QStringLiteral("Office"), true), QStringLiteral("<Ext/>")));
    // The model comes from the Model attribute of the template's root element.
    EXPECT_EQ(TemplatePanelType(QStringLiteral("Office")), TPanelType::QorB);

    // The panel file starts with other content, so the comparison below proves that it was
    // replaced.
    ASSERT_TRUE(WriteTextFile(files.GetPanelFileName(QStringLiteral("PANEL1")), QStringLiteral("<made/>")));
    ASSERT_TRUE(FillPanelFromTemplate(QStringLiteral("Office"), QStringLiteral("PANEL1")));
    // The template's bytes go unchanged into all four files, line ends included; the extension
    // file has a source of its own.
    for (const QString& file : {files.GetPanelFileName(QStringLiteral("PANEL1")),
                                files.GetActualPanelFileName(QStringLiteral("PANEL1")),
                                files.GetActualMapPanelFileName(QStringLiteral("PANEL1")),
                                files.GetDiagnosticPanelFileName(QStringLiteral("PANEL1"))})
        EXPECT_EQ(Read(file), body.toLatin1()) << file.toStdString();
    EXPECT_EQ(Read(files.GetPanelExtensionFileName(QStringLiteral("PANEL1"))), QByteArray("<Ext/>"));

    // A missing template copies nothing: the panel keeps what it was made with.
    ASSERT_TRUE(WriteTextFile(files.GetPanelFileName(QStringLiteral("PANEL2")), QStringLiteral("<made/>")));
    EXPECT_FALSE(FillPanelFromTemplate(QStringLiteral("Gone"), QStringLiteral("PANEL2")));
    EXPECT_EQ(Read(files.GetPanelFileName(QStringLiteral("PANEL2"))), QByteArray("<made/>"));
    EXPECT_FALSE(QFile::exists(files.GetActualPanelFileName(QStringLiteral("PANEL2"))));
    EXPECT_FALSE(TemplatePanelType(QStringLiteral("Gone")).has_value());
}

// A named pipe in a template file's place is never opened (a read of it would wait for good): the
// fill is refused with the file and why, and the panel keeps what it was made with.
TEST_F(TemplateFillTest, APipeInTheTemplatesPlaceIsRefusedUnopened)
{
    TADXFiles& files = TADXFiles::Instance();
    const QString templateFile = files.GetTemplateFileName(QStringLiteral("Piped"), false);
    // Put in place before the fill starts, so that any attempt to open the template's path would
    // be noticed.
    WatchedPipe pipe(templateFile);
    ASSERT_TRUE(pipe.Made());
    ASSERT_TRUE(WriteTextFile(files.GetPanelFileName(QStringLiteral("PANEL1")), QStringLiteral("<made/>")));
    QString error;
    EXPECT_FALSE(FillPanelFromTemplate(QStringLiteral("Piped"), QStringLiteral("PANEL1"), &error));
    EXPECT_FALSE(pipe.Opened());
    EXPECT_TRUE(error.contains(QFileInfo(templateFile).fileName())) << error.toStdString();
    // The expected text goes through Tr as well, so the check does not depend on the language in
    // use.
    EXPECT_TRUE(error.contains(Tr("it is %1, not a regular file").arg(Tr("a named pipe")))) << error.toStdString();
    EXPECT_EQ(Read(files.GetPanelFileName(QStringLiteral("PANEL1"))), QByteArray("<made/>"));
}

} // namespace
