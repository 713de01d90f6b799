/*
 * Keeps one program-wide object and composes paths from its program folder or from the open
 * project's folder. Names are checked with IsValidName first, then the finished path is checked
 * against its base folder, and a failure at either step travels on as empty text, which the
 * operations on disk test before they touch anything. Building the object also publishes its
 * translation table and the help topic hook as global state, and destroying it withdraws both.
 * Panel paths need SetPropProject to have supplied the project, which is read again on each call.
 */
#include "core/ADXFiles.h"

#include "core/FolderRoutines.h"
#include "core/PropBase.h"
#include "core/ValidName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zel {

namespace {

// The holder is a local static, so it is built on first use, and Free only empties it: a later
// Create can fill it again.
std::unique_ptr<TADXFiles>& TheInstance()
{
    static std::unique_ptr<TADXFiles> instance;
    return instance;
}

// cleanPath drops a trailing slash except on the root, so "/data/" comes back as "/data/" and "/"
// stays "/" instead of becoming "//".
QString WithSlash(const QString& folder)
{
    const QString clean = QDir::cleanPath(folder);
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

QString PrefixOf(TLanguage language)
{
    switch (language) {
    case TLanguage::FR_CA: return QStringLiteral("FR_CA_");
    case TLanguage::ES_CO: return QStringLiteral("ES_CO_");
    case TLanguage::PT_BR: return QStringLiteral("PT_BR_");
    case TLanguage::EN_US: break;
    }
    // EN_US leaves the switch to get here, and so would a value outside the listed ones.
    return QStringLiteral("EN_US_");
}

// The path when it lies below the folder, else empty text.
QString Inside(const QString& folder, const QString& path)
{
    return IsInsideFolder(folder, path) ? path : QString();
}

bool SameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist; without the first test two
    // missing files would count as the same one.
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

const QString kHelpFile = QStringLiteral("ADX_CU.CHM");
const QString kEmbeddedHelpFile = QStringLiteral("ADX_CU_EMBED.chm");

} // namespace

// ---- Life cycle ----

TADXFiles& TADXFiles::Instance()
{
    // After Free this builds a fresh object with a default table, so code that must not revive it
    // asks Exists first.
    return TheInstance() ? *TheInstance() : Create();
}

TADXFiles& TADXFiles::Create(std::unique_ptr<TResStrings> table)
{
    auto& instance = TheInstance();
    // Plain new is used because the constructor is private and std::make_unique could not reach
    // it. The constructor dereferences the table, so a null one is replaced here.
    if (!instance)
        instance.reset(new TADXFiles(table ? std::move(table) : std::make_unique<TResStrings>()));
    return *instance;
}

void TADXFiles::Free()
{
    TheInstance().reset();
}

bool TADXFiles::Exists()
{
    return TheInstance() != nullptr;
}

TADXFiles::TADXFiles(std::unique_ptr<TResStrings> table)
    : fAppPath(DefaultAppPath()), fResStrings(std::move(table))
{
    TResStrings::SetCurrent(fResStrings.get());
    fHelpLangPrefix = PrefixOf(fResStrings->Language());
    // The prefix is settled once, by the main help file alone. When that file is missing for the
    // language, the embedded help falls back to EN_US with it.
    if (FindFileNoCase(fAppPath + fHelpLangPrefix + kHelpFile).isEmpty())
        fHelpLangPrefix = PrefixOf(TLanguage::EN_US);
    // The configuration objects find their help topics here.
    TPropBase::EmbeddedTopicsLocation() = [] {
        // The hook captures nothing and looks the object up at each call; the Exists test keeps a
        // mere question for topics from creating it.
        return TADXFiles::Exists() ? TADXFiles::Instance().EmbbedTopic() : QString();
    };
}

TADXFiles::~TADXFiles()
{
    TPropBase::EmbeddedTopicsLocation() = [] { return QString(); };
    // A table that someone else has made current since then is left in place.
    if (TResStrings::Current() == fResStrings.get())
        TResStrings::SetCurrent(nullptr);
}

QString TADXFiles::DefaultAppPath()
{
    const QString home = qEnvironmentVariable("ZELCOR_HOME");
    // A relative value is resolved against the current directory now, so the stored path does not
    // shift when that directory changes later.
    if (!home.isEmpty())
        return WithSlash(QDir(home).absolutePath());
    // applicationDirPath needs the application object; without one the executable's folder is
    // passed over.
    if (QCoreApplication::instance()) {
        const QString exeFolder = QCoreApplication::applicationDirPath();
        if (!exeFolder.isEmpty() && QFileInfo(exeFolder).isWritable())
            return WithSlash(exeFolder);
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // mkpath also succeeds when the folder is already there, so false means it could not be made.
    if (!data.isEmpty() && QDir().mkpath(data))
        return WithSlash(data);
    // Last resort when no per-user data folder can be had.
    return WithSlash(QDir::currentPath());
}

// ---- Project folders ----

QString TADXFiles::GetProjPath(const QString& aProjName) const
{
    if (!IsValidName(aProjName))
        return {};
    return Inside(ProjectsDir(), ProjectsDir() + aProjName + u'/');
}

QString TADXFiles::GetProjectVersionPath(const QString& aProjectName, const QString& aVersion) const
{
    // Going through GetProjPath checks the project name too, so the version only has to stay
    // inside that project's folder. Project "Site" and version "2" give "Projects/Site/2/" below
    // the program folder.
    const QString project = GetProjPath(aProjectName);
    if (project.isEmpty() || !IsValidName(aVersion))
        return {};
    return Inside(project, project + aVersion + u'/');
}

QString TADXFiles::GetProjectFileName(const QString& aProjectName, const QString& aVersion) const
{
    const QString version = GetProjectVersionPath(aProjectName, aVersion);
    return version.isEmpty() ? QString() : version + QStringLiteral("Project.XML");
}

bool TADXFiles::CreateNewProjFolder(const QString& aProjectName, const QString& aVersion) const
{
    const QString project = GetProjPath(aProjectName);
    const QString version = GetProjectVersionPath(aProjectName, aVersion);
    // A version path exists only if the project path does, so this one test covers both names.
    if (version.isEmpty())
        return false;
    // mkdir makes a single level, so the project folder has to come before the version folder. Its
    // results are not looked at, because the check at the end decides.
    QDir dir;
    if (!QFileInfo(project).isDir())
        dir.mkdir(project);
    if (!QFileInfo(version).isDir())
        dir.mkdir(version);
    return QFileInfo(version).isDir();
}

bool TADXFiles::DeleteProjectDir(const QString& aProjectName) const
{
    const QString project = GetProjPath(aProjectName);
    // The empty test comes first so that a rejected name never reaches DeleteFolder.
    return !project.isEmpty() && DeleteFolder(project);
}

bool TADXFiles::DeleteProjectDir(const QString& aProjectName, const QString& aVersion) const
{
    const QString version = GetProjectVersionPath(aProjectName, aVersion);
    return !version.isEmpty() && DeleteFolder(version);
}

// ---- Panel files ----

QString TADXFiles::PanelFolder() const
{
    QString folder = fPropProject ? fPropProject->Folder() : QString();
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString TADXFiles::PanelFile(const QString& aPanelName, const char* extension) const
{
    if (!IsValidName(aPanelName))
        return {};
    const QString folder = PanelFolder();
    return Inside(folder, folder + aPanelName + QLatin1String(extension));
}

QString TADXFiles::GetPanelFileName(const QString& n) const { return PanelFile(n, ".XML"); }
QString TADXFiles::GetPanelExtensionFileName(const QString& n) const { return PanelFile(n, ".EXT"); }
QString TADXFiles::GetActualPanelFileName(const QString& n) const { return PanelFile(n, ".ACT"); }
QString TADXFiles::GetActualMapPanelFileName(const QString& n) const { return PanelFile(n, ".AMP"); }
QString TADXFiles::GetDiagnosticPanelFileName(const QString& n) const { return PanelFile(n, ".DIA"); }
QString TADXFiles::GetOrigPanelFileName(const QString& n) const { return PanelFile(n, ".ORG"); }
QString TADXFiles::GetPanelHistoryFileName(const QString& n) const { return PanelFile(n, ".HST"); }
QString TADXFiles::GetStatusFileName(const QString& n) const { return PanelFile(n, ".STA"); }
QString TADXFiles::GetWalkTestFileName(const QString& n) const { return PanelFile(n, ".WAT"); }
QString TADXFiles::GetDeviceStatusFileName(const QString& n) const { return PanelFile(n, ".ADS"); }
QString TADXFiles::GetDeviceSensitivityFileName(const QString& n) const { return PanelFile(n, ".SEN"); }
QString TADXFiles::GetQuickReportPanelFileName(const QString& n) const { return PanelFile(n, ".QRP"); }
QString TADXFiles::GetADXProjectValidationFileName(const QString& n) const { return PanelFile(n, ".VAL"); }
QString TADXFiles::GetActualDeviceFileName(const QString& n) const { return PanelFile(n, ".ADV"); }
QString TADXFiles::GetExpectedDeviceFileName(const QString& n) const { return PanelFile(n, ".EDV"); }
QString TADXFiles::GetActualPanelUserKeyFile(const QString& n) const { return PanelFile(n, ".AUK"); }
QString TADXFiles::GetExpectedPanelUserKeyFile(const QString& n) const { return PanelFile(n, ".EUK"); }
QString TADXFiles::GetPanelCorrelationsFile(const QString& n) const { return PanelFile(n, ".COR"); }
QString TADXFiles::GetDiagLoopStatusFileName(const QString& n) const { return PanelFile(n, ".DLS"); }
QString TADXFiles::GetDiagLoopProgressFileName(const QString& n) const { return PanelFile(n, ".DLP"); }
QString TADXFiles::GetDiagMappingErrorsFileName(const QString& n) const { return PanelFile(n, ".DME"); }
QString TADXFiles::GetDiagMessageCountersFileName(const QString& n) const { return PanelFile(n, ".DMC"); }
QString TADXFiles::GetDiagAnalogStatusFileName(const QString& n) const { return PanelFile(n, ".DAS"); }
QString TADXFiles::GetDiagDeviceStatusHistory(const QString& n) const { return PanelFile(n, ".DSH"); }

bool TADXFiles::PanelFileExist(const QString& aPanelName) const
{
    const QString name = GetPanelFileName(aPanelName);
    // A folder that happens to bear the document's name does not count.
    return !name.isEmpty() && QFileInfo(FindFileNoCase(name)).isFile();
}

bool TADXFiles::RenamePanelFile(const QString& aOldPanelName, const QString& aNewPanelName) const
{
    const QString oldName = GetPanelFileName(aOldPanelName);
    const QString newName = GetPanelFileName(aNewPanelName);
    if (oldName.isEmpty() || newName.isEmpty())
        return false;
    const QString source = FindFileNoCase(oldName);
    if (source.isEmpty())
        return false;
    // A document of the new name in other letter case counts as existing, unless it is the
    // document being renamed (a change of letter case only).
    const QString existing = FindFileNoCase(newName);
    // Renaming "Lobby" to "LOBBY" can find "Lobby.XML" here, which is the source itself, so the
    // rename goes on.
    if (!existing.isEmpty() && !SameFile(existing, source))
        return false;
    // exists follows links and reports false for a dangling one, hence the separate test for a
    // link. A rename to the unchanged name also ends here with false.
    if (QFileInfo::exists(newName) || QFileInfo(newName).isSymLink())
        return false;
    return QFile::rename(source, newName);
}

// ---- Other named files ----

QString TADXFiles::GetTemplateFileName(const QString& aTemplateName, bool panelExtTemplate) const
{
    if (!IsValidName(aTemplateName))
        return {};
    return Inside(TemplateDir(), TemplateDir() + aTemplateName
                                     + (panelExtTemplate ? QStringLiteral(".EXT") : QStringLiteral(".XML")));
}

QString TADXFiles::GetMacroFileName(const QString& aMacroName) const
{
    if (!IsValidName(aMacroName))
        return {};
    return Inside(TrainingDir(), TrainingDir() + aMacroName + QStringLiteral(".MAC"));
}

QString TADXFiles::GetExportFileName(const QString& aName) const
{
    // No folder is joined on, so there is no base folder to check the result against.
    return IsValidName(aName) ? aName + QStringLiteral(".ADX") : QString();
}

QString TADXFiles::GetCSVExportFileName(const QString& aPanelName) const
{
    return IsValidName(aPanelName) ? aPanelName + QStringLiteral(".CSV") : QString();
}

// ---- Help ----

QString TADXFiles::HelpFile() const
{
    const QString name = fAppPath + fHelpLangPrefix + kHelpFile;
    const QString onDisk = FindFileNoCase(name);
    // With nothing on disk the composed name is returned, so the result is not empty even when the
    // help is missing.
    return onDisk.isEmpty() ? name : onDisk;
}

QString TADXFiles::EmbbedTopic() const
{
    const QString name = fAppPath + fHelpLangPrefix + kEmbeddedHelpFile;
    const QString onDisk = FindFileNoCase(name);
    // In HTML Help paths "::" parts the help file from the topic path inside it, so the result is
    // a prefix for topics and not a file that can be opened by itself.
    return (onDisk.isEmpty() ? name : onDisk) + QStringLiteral("::/Embedded_Topics/");
}

} // namespace zel
