// TPropProject::NewPanel: the file set of a new panel, written from the templates of its model.

#include "panels/PropProject.h"

#include "core/ADXFiles.h"
#include "panels/ADXPanelModels.h"
#include "panels/PanelBase.h"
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

} // namespace

bool TPropProject::NewPanel(TPanelType aPanelType, const QString& aPanelName)
{
    const TADXFiles& files = TADXFiles::Instance();
    const QString panelFile = files.GetPanelFileName(aPanelName);
    // Panel files are named below the open version's folder; without one nothing is written.
    if (panelFile.isEmpty() || !files.PropProject() || files.PropProject()->Folder().isEmpty())
        return false;

    // The whole set is prepared first, in the order it is written; the panel document comes last.
    std::vector<std::pair<QString, QString>> set;
    try {
        if (IsADXPanelType(aPanelType)) {
            const QString text = GetADXPanelTemplate(aPanelName, PanelTypeName(aPanelType));
            set = {{files.GetActualPanelFileName(aPanelName), text},
                   {files.GetActualMapPanelFileName(aPanelName), text},
                   {files.GetDiagnosticPanelFileName(aPanelName), text},
                   {files.GetPanelExtensionFileName(aPanelName), GetADXPanelExtensionTemplate()}};
            set.emplace_back(panelFile, StartsSilenceable(aPanelType) ? WithSilenceableNACs(text, panelFile) : text);
        } else {
            set = {{panelFile, GetConvPanelTemplate(aPanelType)}};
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
    std::vector<QString> written;
    for (const auto& [file, text] : set) {
        if (file.isEmpty() || text.isEmpty() || !WriteTextFile(file, text)) {
            qCWarning(lcPanels) << "New panel" << aPanelName << "not written: cannot write" << file;
            // No partial file set stays behind: only the files this call created go.
            for (const QString& done : written)
                QFile::remove(done);
            return false;
        }
        written.push_back(file);
    }
    return true;
}

} // namespace zel
