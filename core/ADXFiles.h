#pragma once
// TADXFiles: the one object that builds every file and folder name of the program, so the whole
// on-disk layout is defined here:
//
//   <program folder>/                       the help files, "Activity.XML", "Users.XML", the
//                                           built-in tables, lookup files and transformations
//   <program folder>/Projects/<project>/<version>/   "Project.XML" and every panel file
//   <program folder>/Template/              panel templates saved by the user
//   <program folder>/Training/              training macros
//   <program folder>/Sound/                 sound files
//
// The program folder is $ZELCOR_HOME when set, else the executable's folder when it is
// writable, else the per-user data folder. Folder names end with "/".
//
// Every name that becomes part of a path (project, version, panel, template, macro) must pass
// IsValidName, and every path built here must stay inside its base folder; an operation given a
// name that does not gives empty text (or false). It also owns the program-wide translation
// table and chooses the help language prefix from its language.

#include "core/ProjectFolder.h"
#include "core/ResStrings.h"

#include <QString>
#include <memory>

namespace zel {

class TADXFiles {
public:
    // The existing object, or a new one (translation table for the running program) when none
    // exists.
    static TADXFiles& Instance();
    // Creates the object with the given translation table (a default one when null); when the
    // object exists already, it is returned and the table is dropped.
    static TADXFiles& Create(std::unique_ptr<TResStrings> table = nullptr);
    // Frees the object and with it the translation table.
    static void Free();
    static bool Exists();

    ~TADXFiles();
    TADXFiles(const TADXFiles&) = delete;
    TADXFiles& operator=(const TADXFiles&) = delete;

    // The program folder by the rule above, ending with "/" (created when it is the per-user
    // data folder and missing).
    static QString DefaultAppPath();

    const QString& AppPath() const { return fAppPath; }
    const QString& HelpLangPrefix() const { return fHelpLangPrefix; }
    TResStrings& ResStrings() const { return *fResStrings; }

    // The project store; panel files are named below its Folder(). Not owned.
    TProjectFolder* PropProject() const { return fPropProject; }
    void SetPropProject(TProjectFolder* project) { fPropProject = project; }

    // ---- Project folders ----
    QString GetProjPath(const QString& aProjName) const;
    QString GetProjectVersionPath(const QString& aProjectName, const QString& aVersion) const;
    QString GetProjectFileName(const QString& aProjectName, const QString& aVersion) const;
    // Creates the project folder and then the version folder below it, each when missing; true
    // when the version folder exists afterwards.
    bool CreateNewProjFolder(const QString& aProjectName, const QString& aVersion) const;
    // Deletes the project folder (or one version folder) with everything below it; false for
    // an empty or invalid name and when anything could not be deleted.
    bool DeleteProjectDir(const QString& aProjectName) const;
    bool DeleteProjectDir(const QString& aProjectName, const QString& aVersion) const;

    // ---- Panel files: the open version's folder + panel name + extension ----
    QString GetPanelFileName(const QString& aPanelName) const;                // .XML
    QString GetPanelExtensionFileName(const QString& aPanelName) const;       // .EXT
    QString GetActualPanelFileName(const QString& aPanelName) const;          // .ACT
    QString GetActualMapPanelFileName(const QString& aPanelName) const;       // .AMP
    QString GetDiagnosticPanelFileName(const QString& aPanelName) const;      // .DIA
    QString GetOrigPanelFileName(const QString& aPanelName) const;            // .ORG
    QString GetPanelHistoryFileName(const QString& aPanelName) const;         // .HST
    QString GetStatusFileName(const QString& aPanelName) const;               // .STA
    QString GetWalkTestFileName(const QString& aPanelName) const;             // .WAT
    QString GetDeviceStatusFileName(const QString& aPanelName) const;         // .ADS
    QString GetDeviceSensitivityFileName(const QString& aPanelName) const;    // .SEN
    QString GetQuickReportPanelFileName(const QString& aPanelName) const;     // .QRP
    QString GetADXProjectValidationFileName(const QString& aPanelName) const; // .VAL
    QString GetActualDeviceFileName(const QString& aPanelName) const;         // .ADV
    QString GetExpectedDeviceFileName(const QString& aPanelName) const;       // .EDV
    QString GetActualPanelUserKeyFile(const QString& aPanelName) const;       // .AUK
    QString GetExpectedPanelUserKeyFile(const QString& aPanelName) const;     // .EUK
    QString GetPanelCorrelationsFile(const QString& aPanelName) const;        // .COR
    QString GetDiagLoopStatusFileName(const QString& aPanelName) const;       // .DLS
    QString GetDiagLoopProgressFileName(const QString& aPanelName) const;     // .DLP
    QString GetDiagMappingErrorsFileName(const QString& aPanelName) const;    // .DME
    QString GetDiagMessageCountersFileName(const QString& aPanelName) const;  // .DMC
    QString GetDiagAnalogStatusFileName(const QString& aPanelName) const;     // .DAS
    QString GetDiagDeviceStatusHistory(const QString& aPanelName) const;      // .DSH

    // True when the panel document exists (its name matched without regard to letter case).
    bool PanelFileExist(const QString& aPanelName) const;
    // Moves the panel document to the new name; false when a name is invalid, the document is
    // missing or one of the new name exists already. The other files of the panel are renamed by
    // RenameFileSet.
    bool RenamePanelFile(const QString& aOldPanelName, const QString& aNewPanelName) const;

    // ---- Other named files ----
    QString GetTemplateFileName(const QString& aTemplateName, bool panelExtTemplate) const;
    QString GetMacroFileName(const QString& aMacroName) const;
    // Name only; the caller supplies the folder.
    QString GetExportFileName(const QString& aName) const;
    QString GetCSVExportFileName(const QString& aPanelName) const;

    // ---- Folders below the program folder ----
    QString ProjectsDir() const { return fAppPath + QStringLiteral("Projects/"); }
    QString TemplateDir() const { return fAppPath + QStringLiteral("Template/"); }
    QString TrainingDir() const { return fAppPath + QStringLiteral("Training/"); }
    QString SoundFolder() const { return fAppPath + QStringLiteral("Sound/"); }

    // ---- Help ----
    // The help file in the chosen language (its name on disk when it differs in letter case).
    QString HelpFile() const;
    // Where the embedded help topics live; topic folder, prefix and name are appended to it.
    QString EmbbedTopic() const;

    // ---- Files in the program folder ----
#define ZEL_PROGRAM_FILE(Name, File) \
    QString Name() const { return fAppPath + QStringLiteral(File); }
    ZEL_PROGRAM_FILE(ActivityFileName, "Activity.XML")
    ZEL_PROGRAM_FILE(UserFileName, "Users.XML")
    ZEL_PROGRAM_FILE(ModelsFile, "tblModels.XML")
    ZEL_PROGRAM_FILE(ModelsFileFerrow, "tblModelsFerrow.XML")
    ZEL_PROGRAM_FILE(DeviceTypesFile, "tblDeviceTypes.XML")
    ZEL_PROGRAM_FILE(DevTypeListsFile, "tblDeviceTypeLists.XML")
    ZEL_PROGRAM_FILE(ModelAddressFile, "tblModelAddress.XML")
    ZEL_PROGRAM_FILE(ModelPropertiesFile, "tblModelProperties.XML")
    ZEL_PROGRAM_FILE(PropertyListsFile, "tblPropertyLists.XML")
    ZEL_PROGRAM_FILE(PropertyTypesFile, "tblPropertyTypes.XML")
    ZEL_PROGRAM_FILE(PropertyValuesFile, "tblPropertyValues.XML")
    ZEL_PROGRAM_FILE(InternalPointsFile, "InternatlPoints.XML")
    ZEL_PROGRAM_FILE(DeviceStateBits_LookupFile, "DeviceStateBits_Lookup.XML")
    ZEL_PROGRAM_FILE(DeviceStateBits_4Loop_LookupFile, "DeviceStateBits_4Loop_Lookup.XML")
    ZEL_PROGRAM_FILE(InternalSensorTroubleBits_LookupFile, "InternalSensorTroubleBits_Lookup.XML")
    ZEL_PROGRAM_FILE(InternalModuleTroubleBits_LookupFile, "InternalModuleTroubleBits_Lookup.XML")
    ZEL_PROGRAM_FILE(LoopStatus_LookupFile, "LoopStatus_Lookup.XML")
    ZEL_PROGRAM_FILE(LoopStatus_4Loop_LookupFile, "LoopStatus_4Loop_Lookup.XML")
    ZEL_PROGRAM_FILE(MappingErrors_LookupFile, "MappingErrors_Lookup.XML")
    ZEL_PROGRAM_FILE(MessageCounters_LookupFile, "MessageCounters_Lookup.XML")
    ZEL_PROGRAM_FILE(SystemStatus_LookupFile, "SystemStatus_Lookup.XML")
    ZEL_PROGRAM_FILE(DeviceStateBits_Lookup_FromXMLFile, "DeviceStateBits_Lookup_FromXML.XTR")
    ZEL_PROGRAM_FILE(DeviceStateBits_4Loop_Lookup_FromXMLFile, "DeviceStateBits_4Loop_Lookup_FromXML.XTR")
    ZEL_PROGRAM_FILE(InternalSensorTroubleBits_Lookup_FromXMLFile, "InternalSensorTroubleBits_Lookup_FromXML.XTR")
    ZEL_PROGRAM_FILE(InternalModuleTroubleBits_Lookup_FromXMLFile, "InternalModuleTroubleBits_Lookup_FromXML.XTR")
    ZEL_PROGRAM_FILE(DeviceStatus_FromXMLFile, "DeviceStatus_FromXML.XTR")
    ZEL_PROGRAM_FILE(DeviceStatus_ToXMLFile, "DeviceStatus_ToXML.XTR")
    ZEL_PROGRAM_FILE(LoopStatus_History_FromXMLFile, "LoopStatus_History_FromXML.XTR")
    ZEL_PROGRAM_FILE(LoopStatus_History_ToXMLFile, "LoopStatus_History_ToXML.XTR")
    ZEL_PROGRAM_FILE(LoopStatus_Lookup_FromXMLFile, "LoopStatus_Lookup_FromXML.XTR")
    ZEL_PROGRAM_FILE(LoopStatus_4Loop_Lookup_FromXMLFile, "LoopStatus_4Loop_Lookup_FromXML.XTR")
    ZEL_PROGRAM_FILE(MappingErrors_Lookup_FromXMLFile, "MappingErrors_Lookup_FromXML.XTR")
    ZEL_PROGRAM_FILE(MessageCounters_Lookup_FromXMLFile, "MessageCounters_Lookup_FromXML.XTR")
    ZEL_PROGRAM_FILE(SystemStatus_Lookup_FromXMLFile, "SystemStatus_Lookup_FromXML.XTR")
    ZEL_PROGRAM_FILE(ActivityTransformFile, "Activity.xtr")
    ZEL_PROGRAM_FILE(ConvPanelTransformFile, "ConvPanel.xtr")
    ZEL_PROGRAM_FILE(VoxPanelTransformFile, "VoxPanel.xtr")
    ZEL_PROGRAM_FILE(ADXPanelTransformFile, "ADXPanel.xtr")
    ZEL_PROGRAM_FILE(HistoryTransformFile, "History.xtr")
    ZEL_PROGRAM_FILE(ADXHistoryTransformFile, "HistoryADX.xtr")
    ZEL_PROGRAM_FILE(WalkTestTransformFile, "WalkTest.xtr")
    ZEL_PROGRAM_FILE(ADXWalkTestTransformFile, "WalkTestADX.xtr")
    ZEL_PROGRAM_FILE(StatusTransformFile, "PanelStatus.xtr")
    ZEL_PROGRAM_FILE(ADXDeviceStatusTransformFile, "DeviceStatusADX.xtr")
    ZEL_PROGRAM_FILE(ADXSensitivityTransformFile, "SensitivityADX.xtr")
    ZEL_PROGRAM_FILE(ADXProjectValidationFile, "ProjectValidationADX.xtr")
    ZEL_PROGRAM_FILE(ProjectTransformFile, "Project.xtr")
    ZEL_PROGRAM_FILE(UserTransformFile, "User.xtr")
    ZEL_PROGRAM_FILE(DeviceTransformFile, "Device.xtr")
    ZEL_PROGRAM_FILE(ADXDiffDeviceTransformFile, "Device.xtr")
    ZEL_PROGRAM_FILE(UserKeyTransformFile, "UserKeys.xtr")
    ZEL_PROGRAM_FILE(CorrelationsTransformFile, "Correlations.xtr")
#undef ZEL_PROGRAM_FILE

private:
    explicit TADXFiles(std::unique_ptr<TResStrings> table);

    // The open version's folder + name + extension; empty for an invalid name.
    QString PanelFile(const QString& aPanelName, const char* extension) const;
    QString PanelFolder() const;

    QString fAppPath;
    QString fHelpLangPrefix;
    TProjectFolder* fPropProject = nullptr;
    std::unique_ptr<TResStrings> fResStrings;
};

} // namespace zel
