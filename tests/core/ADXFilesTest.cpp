/*
 * Checks the one process-wide object that gives the program's files and folders their names, and
 * the file operations built on those names. Each test runs in a sandbox folder that serves as the
 * program folder; the fixture frees the object before and after, because creating it again would
 * return the one already there. Names for panel files depend on a project object that supplies the
 * folder of the open version. A single list of refused names is run through the operations that
 * take a name, which must answer with an empty string or false and leave the disk alone. The help
 * tests depend on which translation table the object was created with.
 */
#include "core/ADXFiles.h"
#include "core/PanelDocuments.h"
#include "core/ProgramValues.h"

#include "SampleProp.h"
#include "TestSandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zel;

namespace {

// The project store as the file-name object sees it.
class FakeProject : public TProjectFolder {
public:
    // Asked anew for each name, so a test can change the folder between two calls.
    QString Folder() override { return folder; }
    QString folder;
};

// Makes the missing parent folders too. A failed check ends only this helper, not the test that
// called it, so the message carries the path.
void Touch(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A file that cannot be opened gives a marker text, so it is not mistaken for an empty file.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// An English translation table that does not depend on the machine's locale.
std::unique_ptr<TResStrings> EnglishTable()
{
    return std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); });
}

// A French table read from a language file in the folder.
std::unique_ptr<TResStrings> FrenchTable(const QString& folder)
{
    // This one entry is enough for the table to count as French, as the help tests confirm through
    // Language().
    Touch(folder + "/Zelcor.FRC", "SConversionError=Erreur de conversion\n");
    return std::make_unique<TResStrings>(folder, "Zelcor", [] { return QLocale(QLocale::French, QLocale::Canada); });
}

class ADXFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sandbox.IsValid());
        // The object is shared by the whole process. One left by an earlier test would be returned
        // by Create(), along with its old folder.
        TADXFiles::Free();
    }
    // Frees the object before the sandbox member is destroyed, so it does not outlive the folder
    // it names.
    void TearDown() override { TADXFiles::Free(); }

    // The first call in a test creates the object with the English table. Later calls return the
    // same object, and the table passed in changes nothing. A test that needs the French table
    // must therefore call Create() itself and not come through here first.
    TADXFiles& Files() { return TADXFiles::Create(EnglishTable()); }
    QString Home() const { return m_sandbox.Home() + "/"; }

    zel::test::TestSandbox m_sandbox; // the program folder is its $ZELCOR_HOME
};

// ---- Life cycle and program folder ----

TEST_F(ADXFiles, OneObjectOwningTheTranslationTable)
{
    TADXFiles& files = Files();
    EXPECT_EQ(&TADXFiles::Instance(), &files);
    EXPECT_EQ(&TADXFiles::Create(EnglishTable()), &files); // a second construction gives the same
    // The table in use is the one the object owns, so Free() also leaves the program without a
    // current table.
    EXPECT_EQ(TResStrings::Current(), &files.ResStrings());
    TADXFiles::Free();
    EXPECT_FALSE(TADXFiles::Exists());
    EXPECT_EQ(TResStrings::Current(), nullptr);
}

TEST_F(ADXFiles, ProgramFolderFromZelcorHome)
{
    EXPECT_EQ(Files().AppPath(), Home());
    // The folder "sub" is not made here, so the ".." has to be resolved in the text of the path.
    // The result still ends in a single slash.
    qputenv("ZELCOR_HOME", (m_sandbox.Home() + "/sub/../").toLocal8Bit());
    EXPECT_EQ(TADXFiles::DefaultAppPath(), Home());
}

TEST_F(ADXFiles, ProgramFolderIsTheWritableExecutableFolderWithoutZelcorHome)
{
    qunsetenv("ZELCOR_HOME");
    // QCoreApplication keeps references to argc and argv, so they are locals declared before it
    // and outlive it. The application object is needed because Qt works out the executable's
    // folder through it.
    int argc = 1;
    char name[] = "test_core";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const QString exeFolder = QCoreApplication::applicationDirPath();
    // A condition of the test rather than its subject: the executable's folder is expected as the
    // program folder because it can be written to.
    ASSERT_TRUE(QFileInfo(exeFolder).isWritable());
    EXPECT_EQ(TADXFiles::DefaultAppPath(), exeFolder + "/");
}

// ---- Project folders ----

TEST_F(ADXFiles, ProjectFolderNames)
{
    // These operations only build text; the Projects folder does not exist in the sandbox at this
    // point. Folders come back with a closing slash, so a file name can be appended directly.
    TADXFiles& files = Files();
    EXPECT_EQ(files.ProjectsDir(), Home() + "Projects/");
    EXPECT_EQ(files.GetProjPath("Site A"), Home() + "Projects/Site A/");
    EXPECT_EQ(files.GetProjectVersionPath("Site A", "01_00_00"), Home() + "Projects/Site A/01_00_00/");
    EXPECT_EQ(files.GetProjectFileName("Site A", "01_00_00"), Home() + "Projects/Site A/01_00_00/Project.XML");
}

// Each name is meant to become one part of a path. Refused are the empty name, the two dot names
// that lead to the same or the parent folder, both kinds of separator, the wildcards and a control
// character.
const char* const kRefusedNames[] = {"", ".", "..", "../x", "a/b", "a\\b", "*", "P?", "a\tb"};

TEST_F(ADXFiles, ProjectFolderNamesRefuseInvalidNames)
{
    TADXFiles& files = Files();
    for (const char* bad : kRefusedNames) {
        // The answer is an empty string and not the path of the folder above, which a caller could
        // take for a valid result.
        EXPECT_EQ(files.GetProjPath(bad), QString()) << bad;
        EXPECT_EQ(files.GetProjectVersionPath(bad, "01_00_00"), QString()) << bad;
        EXPECT_EQ(files.GetProjectVersionPath("P", bad), QString()) << bad;
        EXPECT_EQ(files.GetProjectFileName("P", bad), QString()) << bad;
        EXPECT_FALSE(files.CreateNewProjFolder(bad, "01_00_00")) << bad;
        EXPECT_FALSE(files.CreateNewProjFolder("P", bad)) << bad;
    }
    // The refused calls must not leave a folder behind, neither for the project nor for its
    // parent.
    EXPECT_FALSE(QFileInfo::exists(Home() + "Projects"));
    EXPECT_FALSE(QFileInfo::exists(Home() + "P"));
}

TEST_F(ADXFiles, CreateAndDeleteProjectFolders)
{
    TADXFiles& files = Files();
    // Each step creates one level: without the Projects folder nothing is made.
    EXPECT_FALSE(files.CreateNewProjFolder("P", "01_00_00"));
    // Once the Projects folder exists, the call makes both remaining levels, the project and its
    // version.
    ASSERT_TRUE(QDir().mkdir(files.ProjectsDir()));
    EXPECT_TRUE(files.CreateNewProjFolder("P", "01_00_00"));
    EXPECT_TRUE(files.CreateNewProjFolder("P", "01_00_00")); // existing folders are kept
    EXPECT_TRUE(files.CreateNewProjFolder("P", "02_00_00"));
    Touch(files.GetProjectFileName("P", "01_00_00"));
    Touch(files.GetProjectVersionPath("P", "01_00_00") + "Panel.XML");
    Touch(files.GetProjectFileName("P", "02_00_00"));

    // With a version, only that version goes, along with the files in it. Without one, the whole
    // project goes, but the Projects folder stays.
    EXPECT_TRUE(files.DeleteProjectDir("P", "01_00_00"));
    EXPECT_FALSE(QFileInfo::exists(files.GetProjectVersionPath("P", "01_00_00")));
    EXPECT_TRUE(QFileInfo::exists(files.GetProjectFileName("P", "02_00_00")));
    EXPECT_TRUE(files.DeleteProjectDir("P"));
    EXPECT_FALSE(QFileInfo::exists(files.GetProjPath("P")));
    EXPECT_TRUE(QFileInfo(files.ProjectsDir()).isDir());
}

TEST_F(ADXFiles, DeleteProjectDirRefusesEmptyAndInvalidNames)
{
    TADXFiles& files = Files();
    ASSERT_TRUE(QDir().mkdir(files.ProjectsDir()));
    ASSERT_TRUE(files.CreateNewProjFolder("P", "V"));
    Touch(files.GetProjectFileName("P", "V"));
    // A witness in the program folder: Projects/.. leads there, so a ".." taken as a project name
    // would delete this file too.
    Touch(Home() + "Users.XML");
    for (const char* bad : kRefusedNames) {
        EXPECT_FALSE(files.DeleteProjectDir(bad)) << bad;
        // The empty version matters most here: it must not be read as "no version given", which
        // would delete the whole project P.
        EXPECT_FALSE(files.DeleteProjectDir("P", bad)) << bad;
        EXPECT_FALSE(files.DeleteProjectDir(bad, "V")) << bad;
    }
    EXPECT_TRUE(QFileInfo::exists(files.GetProjectFileName("P", "V")));
    EXPECT_TRUE(QFileInfo::exists(Home() + "Users.XML"));
}

// ---- Panel files ----

using PanelName = QString (TADXFiles::*)(const QString&) const;
// Pairs a naming operation with the extension it must add.
struct PanelFileCase {
    PanelName operation;
    const char* extension;
};
// Used by two tests: one checks the names, the other compares the extensions with the list of
// panel documents. A new kind of panel file therefore needs a row here and an entry in
// kPanelDocumentKinds.
const PanelFileCase kPanelFiles[] = {
    {&TADXFiles::GetPanelFileName, ".XML"},
    {&TADXFiles::GetPanelExtensionFileName, ".EXT"},
    {&TADXFiles::GetActualPanelFileName, ".ACT"},
    {&TADXFiles::GetActualMapPanelFileName, ".AMP"},
    {&TADXFiles::GetDiagnosticPanelFileName, ".DIA"},
    {&TADXFiles::GetOrigPanelFileName, ".ORG"},
    {&TADXFiles::GetPanelHistoryFileName, ".HST"},
    {&TADXFiles::GetStatusFileName, ".STA"},
    {&TADXFiles::GetWalkTestFileName, ".WAT"},
    {&TADXFiles::GetDeviceStatusFileName, ".ADS"},
    {&TADXFiles::GetDeviceSensitivityFileName, ".SEN"},
    {&TADXFiles::GetQuickReportPanelFileName, ".QRP"},
    {&TADXFiles::GetADXProjectValidationFileName, ".VAL"},
    {&TADXFiles::GetActualDeviceFileName, ".ADV"},
    {&TADXFiles::GetExpectedDeviceFileName, ".EDV"},
    {&TADXFiles::GetActualPanelUserKeyFile, ".AUK"},
    {&TADXFiles::GetExpectedPanelUserKeyFile, ".EUK"},
    {&TADXFiles::GetPanelCorrelationsFile, ".COR"},
    {&TADXFiles::GetDiagLoopStatusFileName, ".DLS"},
    {&TADXFiles::GetDiagLoopProgressFileName, ".DLP"},
    {&TADXFiles::GetDiagMappingErrorsFileName, ".DME"},
    {&TADXFiles::GetDiagMessageCountersFileName, ".DMC"},
    {&TADXFiles::GetDiagAnalogStatusFileName, ".DAS"},
    {&TADXFiles::GetDiagDeviceStatusHistory, ".DSH"},
};

TEST_F(ADXFiles, PanelFilesFollowTheOpenVersion)
{
    TADXFiles& files = Files();
    FakeProject project;
    // The object keeps a pointer to this project and reads its folder at each call, so the
    // assignments in the loop take effect at once.
    files.SetPropProject(&project);
    const QString version = files.GetProjectVersionPath("P", "01_00_00");
    for (const PanelFileCase& c : kPanelFiles) {
        project.folder = version;
        EXPECT_EQ((files.*c.operation)("Panel 1"), version + "Panel 1" + c.extension);
        project.folder = version.chopped(1); // a folder without its "/" still gets one
        // The dot in "A.B" belongs to the panel's name: the extension is added after it and does
        // not replace the B.
        EXPECT_EQ((files.*c.operation)("A.B"), version + "A.B" + c.extension);
        project.folder.clear(); // no project open: relative to the current directory
        EXPECT_EQ((files.*c.operation)("Panel 1"), QString("Panel 1") + c.extension);
        // Runs with no project open, where a refused name must still give an empty string and not
        // a bare extension.
        for (const char* bad : kRefusedNames)
            EXPECT_EQ((files.*c.operation)(bad), QString()) << c.extension << " " << bad;
    }
    // The project is a local of this test, so it is detached before it goes out of scope. Names
    // are then relative again.
    files.SetPropProject(nullptr);
    EXPECT_EQ(files.GetStatusFileName("Panel 1"), "Panel 1.STA");
}

// Every panel file the program names is one of the panel's documents, which a rename moves and a
// delete removes, and there is no other.
TEST(PanelDocumentKinds, AreThePanelFilesTheProgramNames)
{
    QStringList named;
    for (const PanelFileCase& c : kPanelFiles)
        named << QString::fromLatin1(c.extension);
    QStringList kinds;
    for (const char* kind : kPanelDocumentKinds)
        kinds << QString::fromLatin1(kind);
    // The order of the two lists does not matter, so both are sorted. As they are lists and not
    // sets, a kind entered twice would also show up as a difference.
    named.sort();
    kinds.sort();
    EXPECT_EQ(kinds, named);
}

// Adds an open project version on disk, so that the operations that search, rename or compare real
// panel files have a folder to work in.
class ADXPanelFiles : public ADXFiles {
protected:
    void SetUp() override
    {
        ADXFiles::SetUp();
        m_project.folder = Home() + "Projects/P/V/";
        QDir().mkpath(m_project.folder);
        // The project is a member of the fixture and lives until after TearDown() has freed the
        // object that points to it.
        Files().SetPropProject(&m_project);
    }
    QString InVersion(const QString& name) const { return m_project.folder + name; }
    FakeProject m_project;
};

TEST_F(ADXPanelFiles, PanelFileExistIgnoresLetterCase)
{
    TADXFiles& files = Files();
    Touch(InVersion("North.xml"));
    // A folder that bears the name of a panel file must not count as one.
    QDir().mkdir(InVersion("Dir.XML"));
    EXPECT_TRUE(files.PanelFileExist("North"));
    EXPECT_TRUE(files.PanelFileExist("NORTH"));
    EXPECT_FALSE(files.PanelFileExist("South"));
    EXPECT_FALSE(files.PanelFileExist("Dir"));
    // This path would lead to the existing North.xml, so the refusal can only come from the check
    // of the name.
    EXPECT_FALSE(files.PanelFileExist("../P/V/North"));
    EXPECT_FALSE(files.PanelFileExist(""));
}

TEST_F(ADXPanelFiles, RenamePanelFileMovesOnlyTheDocument)
{
    TADXFiles& files = Files();
    Touch(InVersion("A.XML"), "a");
    Touch(InVersion("A.EXT"), "ext");
    EXPECT_TRUE(files.RenamePanelFile("A", "B"));
    EXPECT_EQ(ReadAll(InVersion("B.XML")), "a");
    EXPECT_FALSE(QFileInfo::exists(InVersion("A.XML")));
    // Only the .XML file moves. The panel's other documents keep the old name, so a caller that
    // renames a whole panel has to move them as well.
    EXPECT_TRUE(QFileInfo::exists(InVersion("A.EXT")));

    // The source is found without regard to case; a change of letter case only is allowed.
    EXPECT_TRUE(files.RenamePanelFile("b", "b"));
    EXPECT_EQ(ReadAll(InVersion("b.XML")), "a");
}

TEST_F(ADXPanelFiles, RenamePanelFileRefusals)
{
    TADXFiles& files = Files();
    Touch(InVersion("A.XML"), "a");
    Touch(InVersion("c.xml"), "c");
    EXPECT_FALSE(files.RenamePanelFile("A", "C")); // the target exists in other letter case
    EXPECT_FALSE(files.RenamePanelFile("Missing", "D"));
    // A bad name is tried as the target and as the source. The target case uses the existing A, so
    // that a missing source is not the reason for the refusal.
    for (const char* bad : kRefusedNames) {
        EXPECT_FALSE(files.RenamePanelFile("A", bad)) << bad;
        EXPECT_FALSE(files.RenamePanelFile(bad, "E")) << bad;
    }
    EXPECT_EQ(ReadAll(InVersion("A.XML")), "a");
    EXPECT_EQ(ReadAll(InVersion("c.xml")), "c");
    // Still two files: no failed rename has left a copy or a half-made target.
    EXPECT_EQ(QDir(m_project.folder).entryList(QDir::Files).size(), 2);
}

// ---- Other names ----

TEST_F(ADXFiles, TemplateMacroAndExportNames)
{
    TADXFiles& files = Files();
    // The flag chooses between the extension file (.EXT) and the panel document (.XML) of the same
    // template.
    EXPECT_EQ(files.GetTemplateFileName("Mall", true), Home() + "Template/Mall.EXT");
    EXPECT_EQ(files.GetTemplateFileName("Mall", false), Home() + "Template/Mall.XML");
    EXPECT_EQ(files.GetMacroFileName("Lesson 1"), Home() + "Training/Lesson 1.MAC");
    // The export names come without a folder, unlike the template and macro names, which lie under
    // the program folder.
    EXPECT_EQ(files.GetExportFileName("Site A"), "Site A.ADX");
    EXPECT_EQ(files.GetCSVExportFileName("Panel 1"), "Panel 1.CSV");
    for (const char* bad : kRefusedNames) {
        EXPECT_EQ(files.GetTemplateFileName(bad, true), QString()) << bad;
        EXPECT_EQ(files.GetTemplateFileName(bad, false), QString()) << bad;
        EXPECT_EQ(files.GetMacroFileName(bad), QString()) << bad;
        EXPECT_EQ(files.GetExportFileName(bad), QString()) << bad;
        EXPECT_EQ(files.GetCSVExportFileName(bad), QString()) << bad;
    }
}

TEST_F(ADXFiles, FoldersAndProgramFiles)
{
    TADXFiles& files = Files();
    EXPECT_EQ(files.TemplateDir(), Home() + "Template/");
    EXPECT_EQ(files.TrainingDir(), Home() + "Training/");
    EXPECT_EQ(files.SoundFolder(), Home() + "Sound/");

    using ProgramFile = QString (TADXFiles::*)() const;
    // Names are compared letter for letter, including the mix of .XTR and .xtr, because on a file
    // system that tells case apart another spelling is another file. Two operations share
    // Device.xtr.
    const std::pair<ProgramFile, const char*> table[] = {
        {&TADXFiles::ActivityFileName, "Activity.XML"},
        {&TADXFiles::UserFileName, "Users.XML"},
        {&TADXFiles::ModelsFile, "tblModels.XML"},
        {&TADXFiles::ModelsFileFerrow, "tblModelsFerrow.XML"},
        {&TADXFiles::DeviceTypesFile, "tblDeviceTypes.XML"},
        {&TADXFiles::DevTypeListsFile, "tblDeviceTypeLists.XML"},
        {&TADXFiles::ModelAddressFile, "tblModelAddress.XML"},
        {&TADXFiles::ModelPropertiesFile, "tblModelProperties.XML"},
        {&TADXFiles::PropertyListsFile, "tblPropertyLists.XML"},
        {&TADXFiles::PropertyTypesFile, "tblPropertyTypes.XML"},
        {&TADXFiles::PropertyValuesFile, "tblPropertyValues.XML"},
        {&TADXFiles::InternalPointsFile, "InternatlPoints.XML"},
        {&TADXFiles::DeviceStateBits_LookupFile, "DeviceStateBits_Lookup.XML"},
        {&TADXFiles::DeviceStateBits_4Loop_LookupFile, "DeviceStateBits_4Loop_Lookup.XML"},
        {&TADXFiles::InternalSensorTroubleBits_LookupFile, "InternalSensorTroubleBits_Lookup.XML"},
        {&TADXFiles::InternalModuleTroubleBits_LookupFile, "InternalModuleTroubleBits_Lookup.XML"},
        {&TADXFiles::LoopStatus_LookupFile, "LoopStatus_Lookup.XML"},
        {&TADXFiles::LoopStatus_4Loop_LookupFile, "LoopStatus_4Loop_Lookup.XML"},
        {&TADXFiles::MappingErrors_LookupFile, "MappingErrors_Lookup.XML"},
        {&TADXFiles::MessageCounters_LookupFile, "MessageCounters_Lookup.XML"},
        {&TADXFiles::SystemStatus_LookupFile, "SystemStatus_Lookup.XML"},
        {&TADXFiles::DeviceStateBits_Lookup_FromXMLFile, "DeviceStateBits_Lookup_FromXML.XTR"},
        {&TADXFiles::DeviceStateBits_4Loop_Lookup_FromXMLFile, "DeviceStateBits_4Loop_Lookup_FromXML.XTR"},
        {&TADXFiles::InternalSensorTroubleBits_Lookup_FromXMLFile, "InternalSensorTroubleBits_Lookup_FromXML.XTR"},
        {&TADXFiles::InternalModuleTroubleBits_Lookup_FromXMLFile, "InternalModuleTroubleBits_Lookup_FromXML.XTR"},
        {&TADXFiles::DeviceStatus_FromXMLFile, "DeviceStatus_FromXML.XTR"},
        {&TADXFiles::DeviceStatus_ToXMLFile, "DeviceStatus_ToXML.XTR"},
        {&TADXFiles::LoopStatus_History_FromXMLFile, "LoopStatus_History_FromXML.XTR"},
        {&TADXFiles::LoopStatus_History_ToXMLFile, "LoopStatus_History_ToXML.XTR"},
        {&TADXFiles::LoopStatus_Lookup_FromXMLFile, "LoopStatus_Lookup_FromXML.XTR"},
        {&TADXFiles::LoopStatus_4Loop_Lookup_FromXMLFile, "LoopStatus_4Loop_Lookup_FromXML.XTR"},
        {&TADXFiles::MappingErrors_Lookup_FromXMLFile, "MappingErrors_Lookup_FromXML.XTR"},
        {&TADXFiles::MessageCounters_Lookup_FromXMLFile, "MessageCounters_Lookup_FromXML.XTR"},
        {&TADXFiles::SystemStatus_Lookup_FromXMLFile, "SystemStatus_Lookup_FromXML.XTR"},
        {&TADXFiles::ActivityTransformFile, "Activity.xtr"},
        {&TADXFiles::ConvPanelTransformFile, "ConvPanel.xtr"},
        {&TADXFiles::VoxPanelTransformFile, "VoxPanel.xtr"},
        {&TADXFiles::ADXPanelTransformFile, "ADXPanel.xtr"},
        {&TADXFiles::HistoryTransformFile, "History.xtr"},
        {&TADXFiles::ADXHistoryTransformFile, "HistoryADX.xtr"},
        {&TADXFiles::WalkTestTransformFile, "WalkTest.xtr"},
        {&TADXFiles::ADXWalkTestTransformFile, "WalkTestADX.xtr"},
        {&TADXFiles::StatusTransformFile, "PanelStatus.xtr"},
        {&TADXFiles::ADXDeviceStatusTransformFile, "DeviceStatusADX.xtr"},
        {&TADXFiles::ADXSensitivityTransformFile, "SensitivityADX.xtr"},
        {&TADXFiles::ADXProjectValidationFile, "ProjectValidationADX.xtr"},
        {&TADXFiles::ProjectTransformFile, "Project.xtr"},
        {&TADXFiles::UserTransformFile, "User.xtr"},
        {&TADXFiles::DeviceTransformFile, "Device.xtr"},
        {&TADXFiles::ADXDiffDeviceTransformFile, "Device.xtr"},
        {&TADXFiles::UserKeyTransformFile, "UserKeys.xtr"},
        {&TADXFiles::CorrelationsTransformFile, "Correlations.xtr"},
    };
    for (const auto& [operation, name] : table)
        EXPECT_EQ((files.*operation)(), Home() + name) << name;
}

// ---- Help ----

TEST_F(ADXFiles, EnglishHelp)
{
    TADXFiles& files = Files();
    EXPECT_EQ(files.HelpLangPrefix(), "EN_US_");
    // The sandbox holds no help file, so the English name is given whether or not the file exists.
    EXPECT_EQ(files.HelpFile(), Home() + "EN_US_ADX_CU.CHM");
    // The part after "::" is a path inside the compiled help file, not a folder on disk.
    EXPECT_EQ(files.EmbbedTopic(), Home() + "EN_US_ADX_CU_EMBED.chm::/Embedded_Topics/");
}

TEST_F(ADXFiles, FrenchHelpWhenItsFileIsPresent)
{
    QTemporaryDir languages;
    Touch(Home() + "fr_ca_adx_cu.chm"); // found without regard to letter case
    // Calls Create() directly, since Files() would make the object with the English table and the
    // French one would then have no effect.
    TADXFiles& files = TADXFiles::Create(FrenchTable(languages.path()));
    ASSERT_EQ(files.ResStrings().Language(), TLanguage::FR_CA);
    EXPECT_EQ(files.HelpLangPrefix(), "FR_CA_");
    // The help file is returned as it is spelt on disk. The topic path below is built from the
    // upper-case prefix, and its EMBED file is not asked for: the main help file alone decides the
    // language.
    EXPECT_EQ(files.HelpFile(), Home() + "fr_ca_adx_cu.chm");
    EXPECT_EQ(files.EmbbedTopic(), Home() + "FR_CA_ADX_CU_EMBED.chm::/Embedded_Topics/");
}

TEST_F(ADXFiles, FrenchWithoutItsHelpFileFallsBackToEnglishHelp)
{
    QTemporaryDir languages;
    TADXFiles& files = TADXFiles::Create(FrenchTable(languages.path()));
    // The program itself stays French; only the help falls back, for its prefix as well as its
    // file.
    ASSERT_EQ(files.ResStrings().Language(), TLanguage::FR_CA);
    EXPECT_EQ(files.HelpLangPrefix(), "EN_US_");
    EXPECT_EQ(files.HelpFile(), Home() + "EN_US_ADX_CU.CHM");
}

TEST_F(ADXFiles, ConfigurationObjectsTakeTheirHelpTopicsFromHere)
{
    TADXFiles& files = Files();
    std::unique_ptr<test::TSampleProp> prop(CreateProp<test::TSampleProp>(nullptr));
    // "its:" is the prefix under which HTML Help addresses a topic inside a compiled file; the
    // path after it comes from the object above.
    EXPECT_TRUE(prop->HelpFileName("Panel_Name").startsWith("its:" + files.EmbbedTopic()));
    // They show values by the program's channel.
    SetCurrentChannel(TChannel::ADX_Wyd);
    // The same stored value is shown as W5W6 in one channel and unchanged in the other, so display
    // text must not be written back as the value.
    EXPECT_EQ(prop->DisplayValue("NAC_Type", "MXQR"), "W5W6");
    SetCurrentChannel(TChannel::Pelk);
    EXPECT_EQ(prop->DisplayValue("NAC_Type", "MXQR"), "MXQR");
    // With the object gone the help name can still be asked for, but it no longer holds a path in
    // the program folder.
    TADXFiles::Free();
    EXPECT_FALSE(prop->HelpFileName("Panel_Name").contains(Home()));
}

} // namespace
