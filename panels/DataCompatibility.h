#pragma once
// Bringing an addressable panel's files up to the current schema version ("6", the root
// attribute CUDBVersion). A panel keeps four documents of root ADXPanel: the configuration
// "<panel>.XML", the configuration read back "<panel>.ACT", the actual map "<panel>.AMP" and
// the diagnostic copy "<panel>.DIA". Each is taken one version step after the other (1 to 2,
// 2 to 3, 3 to 4, then 4 or 5 to 6); a step changes only the documents at its own starting
// version, so documents of different versions each go their own way and nothing is done twice.
//
// UpgradePanelFiles is the whole operation: when the ".XML" is current nothing is touched;
// otherwise every file the run may write (the four documents, "<panel>.EXT" and the loop
// status history "<panel>.DLS", those that exist) is copied to a ".BAK" beside it before the
// first step. When a step fails, every file is put back byte for byte and a file the run
// created goes; at the end the run deletes its own copies and no other file of the folder.

#include "schemas/ADXPanelDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace zel {

class TDataCompatibility;

// One upgrade step run by the driver.
class TDataCompatibilityItem {
public:
    virtual ~TDataCompatibilityItem() = default;
    virtual void Apply() = 0;
    TDataCompatibility* Owner() const { return fOwner; }

private:
    friend class TDataCompatibility;
    TDataCompatibility* fOwner = nullptr;
};

// A step that works on one panel document at a time and saves it to its own file.
class TPanelDataCompatibilityItem : public TDataCompatibilityItem {
public:
    const IXMLADXPanel& ADXPanel() const { return fXMLADXPanel; }
    void SetADXPanel(const IXMLADXPanel& panel) { fXMLADXPanel = panel; }
    // True for a document of the schema version the step starts from.
    virtual bool AppliesTo(int version) const = 0;

protected:
    // The document is done with this step. Under a driver it is saved with the driver's
    // SaveDocuments (once, after the last step); a step run on its own saves it to the file it
    // was loaded from at once (EXmlFileError when that fails).
    void SaveDocument();

    IXMLADXPanel fXMLADXPanel;
};

class TADX1ToADX2 final : public TPanelDataCompatibilityItem {
public:
    bool AppliesTo(int version) const override { return version == 1; }
    void Apply() override;
};

class TADX2ToADX3 final : public TPanelDataCompatibilityItem {
public:
    bool AppliesTo(int version) const override { return version == 2; }
    void Apply() override;
};

class TADX3ToADX4 final : public TPanelDataCompatibilityItem {
public:
    bool AppliesTo(int version) const override { return version == 3; }
    void Apply() override;
};

// Versions 0 to 5 (run after the earlier steps, so in practice 4 and 5, and 0 or below).
class TADXToADXExtended final : public TPanelDataCompatibilityItem {
public:
    bool AppliesTo(int version) const override { return version <= 5; }
    void Apply() override;

private:
    bool fLoopStatusWidened = false;   // the history is widened once per run of the step
};

// The driver of one panel's upgrade. Errors are raised as exceptions (std::exception family)
// with a message for the technician; UpgradePanelFiles turns them into its result.
class TDataCompatibility {
public:
    explicit TDataCompatibility(const QString& projectPath);
    // Also loads "<panel>.XML" (EXmlError when it cannot be loaded).
    TDataCompatibility(const QString& projectPath, const QString& panelName);
    TDataCompatibility(const TDataCompatibility&) = delete;
    TDataCompatibility& operator=(const TDataCompatibility&) = delete;
    // Deletes the backups this run made.
    virtual ~TDataCompatibility();

    // The project version folder, ending in "/".
    QString ProjectPath() const { return fProjectPath; }
    void SetProjectPath(const QString& path);
    QString PanelName() const { return fPanelName; }
    TDataCompatibilityItem* CompatibilityItem() const { return fCompatibilityItem; }
    // The folder followed by the panel name; set from a full path, split into both.
    QString CompletePanelName() const { return fProjectPath + fPanelName; }
    void SetCompletePanelName(const QString& path);
    // "<folder><panel><extension>", extension with its dot (".XML").
    QString PanelFile(const char* extension) const { return CompletePanelName() + QLatin1String(extension); }

    // The configuration document's CUDBVersion as a number (EConvertError for other text).
    int CUDBVersion() const;
    // False for an empty ADXExtended, else the text as a Boolean (EConvertError for other text).
    bool ADXExtended() const;
    // True exactly when the configuration document's CUDBVersion is the text "6".
    bool PanelXmlIsUpdated() const;

    // Copies every file the run may write to a new ".BAK" beside it. When one copy cannot be
    // made, the copies made so far are deleted and the error is raised: nothing has changed.
    void BackupFiles();
    void BackupFiles(const QStringList& paths);
    // Puts back every file this run backed up, byte for byte, and deletes the files it
    // created. A file that cannot be put back keeps its ".BAK"; the result names it (empty
    // text when all went back).
    QString Rollback();
    // Deletes the copies this run made (a copy still needed after a failed rollback stays).
    virtual void DeleteBackupFiles();
    // Remembers a file the run created, for Rollback to delete.
    void NoteCreatedFile(const QString& path) { fCreated << path; }

    // Runs the step over ".XML", ".ACT", ".AMP" and ".DIA" (a missing one other than ".XML"
    // is skipped), on each document at the step's starting version; returns how many it
    // changed. Errors stop the remaining files and are raised again. Each file is read once
    // for the whole run: the steps work on the documents in memory, and SaveDocuments writes
    // the changed ones when the last step is done.
    int Execute(std::unique_ptr<TPanelDataCompatibilityItem> step);
    // Saves every document a step changed to its own file (EXmlFileError when one fails).
    void SaveDocuments();
    // A document a step is done with, for SaveDocuments.
    void DocumentChanged(const IXMLADXPanel& document);
    // Runs a plain step once.
    void ExecuteOnce(std::unique_ptr<TDataCompatibilityItem> step);

    // The panel documents in the order they are upgraded.
    static const char* const PanelDocuments[4];

private:
    struct TBackup {
        QString file;
        QString copy;
        QByteArray bytes;
        bool keep = false;   // a rollback could not put the file back
    };

    QString fProjectPath;
    TDataCompatibilityItem* fCompatibilityItem = nullptr;
    QString fPanelName;
    IXMLADXPanel fXMLADXPanel;
    // The panel documents read so far, by extension, and whether a step changed them.
    struct TDocument {
        const char* extension;
        IXMLADXPanel document;
        bool changed = false;
    };
    std::vector<TDocument> fDocuments;
    std::vector<TBackup> fBackups;
    QStringList fCreated;
};

// Upgrades the panel's files in the project version folder. True when they are current
// afterwards (also when they were already); false with the reason in error, the files then
// being as they were before the call.
bool UpgradePanelFiles(const QString& projectPath, const QString& panelName, QString& error);

} // namespace zel
