// TPropProject::NewPanel: the file set of a new panel, written from the templates of its model.

#include "panels/PropProject.h"

#include "core/ADXFiles.h"
#include "panels/ADXPanelModels.h"
#include "panels/PanelBase.h"
#include "panels/PanelFamily.h"
#include "panels/PanelTexts.h"
#include "panels/PanelsLog.h"
#include "core/CommonRoutines.h"
#include "core/FolderRoutines.h"
#include "schemas/ADXPanelDocument.h"
#include "schemas/ADXPanelTemplate.h"
#include "schemas/ConvPanelTemplates.h"
#include "schemas/XmlError.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace zel {

namespace {

// The addressable models whose first four NAC zones start as continuous silenceable.
bool StartsSilenceable(TPanelType type)
{
    switch (type) {
    case TPanelType::QorA:
    case TPanelType::QorB:
    case TPanelType::QorC:
    case TPanelType::KvrC:
    case TPanelType::SarnA:
    case TPanelType::SarnB:
        return true;
    default:
        return false;
    }
}

// The addressable template with the NAC type of NAC zones 0 to 3 set to continuous silenceable.
QString WithSilenceableNACs(const QString& text, const QString& fileName)
{
    const std::shared_ptr<TXMLDocument> doc = TXMLDocument::LoadFromData(text.toLatin1(), fileName);
    IXMLADXPanel panel = TXMLNode(doc, doc->DocumentElement()).As<TXMLADXPanelType>();
    IXMLNACZones zones = panel.Get_NACZones();
    for (int i = 0; i < 4; ++i)
        zones.Items(i).Set_NACType(QStringLiteral("Continuous_Silenceable"));
    return QString::fromLatin1(doc->SaveToData());
}

// Opens a document of a new panel as the program opens a panel (its objects made, its name set)
// and saves what that changed: the model's own event names over the template's, the panel's
// name, an addressable panel's zones. False when it cannot be opened or saved.
bool SaveAsOpened(std::unique_ptr<TPanelBase> panel, const QString& file, const QString& panelName)
{
    if (!panel)
        return false;
    try {
        if (!panel->OpenPanel(file))
            return false;
        panel->Initialize();
        panel->SetPanelName(panelName);
        return panel->SavePanel();
    } catch (const std::exception& e) {
        qCWarning(lcPanels) << "New panel file" << file << "not opened:" << e.what();
        return false;
    }
}

// A new panel's documents worked out as their first opening leaves them, in a folder of their
// own under their own names, before anything is written to the version: the panel's first save
// is then the form every opening reads back, and an opening with nothing typed writes nothing.
class TOpenedForms {
public:
    explicit TOpenedForms(const QString& panelName) : fPanelName(panelName) {}

    bool IsValid() const { return fScratch.isValid(); }
    // Puts a file of the set there as written from its template.
    bool Put(const QString& file, const QString& text) { return WriteTextFile(Scratch(file), text); }
    // The document opened there as a panel of the type and saved with what the opening changed.
    bool Open(const QString& file, TPanelType type) { return SaveAsOpened(NewPanelObject(type), Scratch(file), fPanelName); }
    // What the file holds there now; false when it cannot be read.
    bool Take(const QString& file, QString& text) const
    {
        QFile opened(Scratch(file));
        if (!opened.open(QIODevice::ReadOnly))
            return false;
        text = QString::fromLatin1(opened.readAll());
        return true;
    }

private:
    QString Scratch(const QString& file) const { return fScratch.filePath(QFileInfo(file).fileName()); }

    QTemporaryDir fScratch;
    QString fPanelName;
};

} // namespace

bool TPropProject::NewPanel(TPanelType aPanelType, const QString& aPanelName, QStringList* written)
{
    const TADXFiles& files = TADXFiles::Instance();
    const QString panelFile = files.GetPanelFileName(aPanelName);
    // Panel files are named below the open version's folder; without one nothing is written.
    if (panelFile.isEmpty() || !files.PropProject() || files.PropProject()->Folder().isEmpty())
        return false;

    // The whole set is prepared first, in the order it is written; the panel document comes last.
    std::vector<std::pair<QString, QString>> set;
    try {
        TOpenedForms forms(aPanelName);
        bool opened = forms.IsValid();
        if (IsADXPanelType(aPanelType)) {
            const QString text = GetADXPanelTemplate(aPanelName, PanelTypeName(aPanelType));
            // The copies of what was read from the panel start as one document.
            const QString copy = files.GetActualPanelFileName(aPanelName);
            const QString extension = files.GetPanelExtensionFileName(aPanelName);
            QString copyText, extensionText, panelText;
            opened = opened && forms.Put(copy, text) && forms.Put(extension, GetADXPanelExtensionTemplate())
                     && forms.Put(panelFile, StartsSilenceable(aPanelType) ? WithSilenceableNACs(text, panelFile) : text)
                     && forms.Open(copy, aPanelType) && forms.Open(panelFile, aPanelType)
                     && forms.Take(copy, copyText) && forms.Take(extension, extensionText)
                     && forms.Take(panelFile, panelText);
            set = {{copy, copyText},
                   {files.GetActualMapPanelFileName(aPanelName), copyText},
                   {files.GetDiagnosticPanelFileName(aPanelName), copyText},
                   {extension, extensionText},
                   {panelFile, panelText}};
        } else {
            QString panelText;
            opened = opened && forms.Put(panelFile, GetConvPanelTemplate(aPanelType))
                     && forms.Open(panelFile, aPanelType) && forms.Take(panelFile, panelText);
            set = {{panelFile, panelText}};
        }
        if (!opened) {
            qCWarning(lcPanels) << "New panel" << aPanelName << "not written: its documents do not open";
            return false;
        }
    } catch (const std::exception& e) {
        // A template whose passwords cannot be enciphered, or that does not parse.
        qCWarning(lcPanels) << "New panel" << aPanelName << "not written:" << e.what();
        return false;
    }

    // A file of the set that exists already (in any letter case) belongs to another panel:
    // nothing is written over it.
    for (const auto& [file, text] : set) {
        if (!file.isEmpty() && !FindFileNoCase(file).isEmpty()) {
            ShowMessage(LocalizeText(QLatin1String(PanelNameNotUniqueText)));
            return false;
        }
    }
    QStringList done;
    for (const auto& [file, text] : set) {
        if (file.isEmpty() || text.isEmpty() || !WriteTextFile(file, text)) {
            qCWarning(lcPanels) << "New panel" << aPanelName << "not written: cannot write" << file;
            // No partial file set stays behind: only the files this call created go.
            for (const QString& created : done)
                QFile::remove(created);
            return false;
        }
        done << file;
    }
    if (written)
        *written += done;
    return true;
}

} // namespace zel
