#include "app/mainwindow/PanelOpening.h"

#include "app/AppLog.h"
#include "comm/session/ADXSessionManager.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/EnumConverters.h"
#include "core/FolderRoutines.h"
#include "core/ProjectFolder.h"
#include "core/UserDialogs.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/DefaultDevices.h"
#include "devices/PropDevice.h"
#include "panels/ADXPanel.h"
#include "panels/ADXPanelModels.h"
#include "panels/DataCompatibility.h"
#include "panels/KeptConfiguration.h"
#include "panels/ConvFamilyPanel.h"
#include "schemas/ADXPanelTemplate.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

namespace zel {

std::optional<TPanelType> MigrationTarget(TPanelType from)
{
    switch (from) {
    case TPanelType::QorB: return TPanelType::QorC;
    case TPanelType::KvrB: return TPanelType::KvrC;
    case TPanelType::WydB: return TPanelType::WydC;
    default: return std::nullopt;
    }
}

namespace {

std::unique_ptr<TADXPanel> NewADXObject(TPanelType type)
{
    return std::unique_ptr<TADXPanel>(NewADXPanel(type));
}

QString ProjectFolder()
{
    TProjectFolder* project = TADXFiles::Instance().PropProject();
    return project ? project->Folder() : QString();
}

} // namespace

TPanelOpening::TPanelOpening(TMainWindowModel& model, IUserDialogs& dialogs)
    : fModel(model)
    , fDialogs(dialogs)
    , fSaveBeforeLeaving(model, dialogs)
{
}

bool TPanelOpening::DisplayPanel(TPanelType type, const QString& panelName, const TPanelPosition& position)
{
    TPanelBase* current = fModel.Panel();
    if (current && current->GetPanelName() == panelName)
        return true;
    fKept = false;
    if (PanelFamilyOf(type) != TPanelFamily::Addressable) {
        OpenConventionalPanel(type, panelName, position);
        return !fKept;
    }
    if (current && !AskToDisconnect())
        return false;
    OpenADXPanel(type, panelName, position);
    return !fKept;
}

bool TPanelOpening::LeaveOpenPanels()
{
    // A connected addressable session ends with the panel it belongs to.
    if (!fSaveBeforeLeaving.Save(true)) {
        fKept = true;
        return false;
    }
    fModel.FreeAllPanels();
    return true;
}

bool TPanelOpening::AskToDisconnect()
{
    TADXSessionManager* session = fModel.SessionManager();
    if (!session || session->SMConnectionStatus() != TConnectionStatusType::ctConnected)
        return true;
    if (!fDialogs.AskYesNo(TDialogKind::Warning, Tr("Do you want to disconnect from communication?")))
        return false;
    if (Disconnect)
        Disconnect();
    return true;
}

bool TPanelOpening::OpenConventionalPanel(TPanelType type, const QString& panelName, const TPanelPosition& position)
{
    // Saving first; a connected addressable session ends without asking.
    if (!LeaveOpenPanels())
        return false;
    std::unique_ptr<TPanelBase> panel = NewPanelObject(type);
    if (!panel->OpenPanel(TADXFiles::Instance().GetPanelFileName(panelName))) {
        qCWarning(lcApp) << "Could not open panel" << panelName << panel->GetLastError();
        if (panel->GetLastError().isEmpty())
            CannotOpen(panelName);
        else
            fDialogs.ShowMessage(TDialogKind::Error, panel->GetLastError());
        fModel.EnableMenusByRights();
        return false;
    }
    if (!IsProjectModel(*panel, type, TADXFiles::Instance().GetPanelFileName(panelName))) {
        fModel.EnableMenusByRights();
        return false;
    }
    panel->Initialize();
    panel->ShowUnderListedName(panelName);
    // A read of it that another program waits on: that program's answer decides its file.
    if (auto* conv = dynamic_cast<TConvFamilyPanel*>(panel.get()))
        conv->RefuseWrites(KeptForAnotherProgram(TADXFiles::Instance().GetPanelFileName(panelName)));
    fModel.SetPanels(std::move(panel), nullptr, nullptr, nullptr, position.Region, position.Site, position.Panel);
    return true;
}

bool TPanelOpening::IsProjectModel(TPanelBase& panel, TPanelType type, const QString& fileName)
{
    const QString text = ModelMismatch(panel, type, fileName, false);
    if (text.isEmpty())
        return true;
    qCWarning(lcApp).noquote() << text;
    fDialogs.ShowMessage(TDialogKind::Error, text);
    return false;
}

QString TPanelOpening::ModelMismatch(TPanelBase& panel, TPanelType type, const QString& fileName, bool companion)
{
    // Models that open as one class (QorE and VoxB) are the same panel; a file without a model
    // has nothing to compare. A migrated panel keeps the copies read from it before.
    const QString model = panel.DocumentModel().trimmed();
    if (model.isEmpty())
        return {};
    try {
        const TPanelType held = StrToPanelType(model);
        if (OpenedPanelType(held) == OpenedPanelType(type) || (companion && MigrationTarget(held) == type))
            return {};
    } catch (const std::exception&) {
        // a model of no known name: another model
    }
    return Tr("The file %1 holds a panel of model %2, but the project's panel is a %3.")
        .arg(QDir::toNativeSeparators(fileName), model, PanelTypeName(type));
}

void TPanelOpening::CannotOpen(const QString& panelName)
{
    QString folder = ProjectFolder();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString path = QDir::toNativeSeparators(folder + panelName);
    qCWarning(lcApp) << "Cannot open panel" << path;
    fDialogs.ShowMessage(TDialogKind::Error, Tr("Cannot open panel: ") + path);
}

void TPanelOpening::OpenCompanion(std::unique_ptr<TADXPanel>& copy, TPanelType type, const QString& fileName,
                                  const QString& panelName, const QString& whatIsLost)
{
    copy = NewADXObject(type);
    if (!copy) {
        CannotOpen(panelName);
        return;
    }
    // The panel object tells why a file cannot be opened (missing, unreadable, devices that
    // cannot be read, a damaged extension document); its reasons are gathered while it opens.
    QStringList reasons;
    copy->OnMessage = [&reasons](const QString& text) { reasons << text; };
    const bool opened = copy->OpenPanel(fileName, true);
    IUserDialogs& dialogs = fDialogs;
    copy->OnMessage = [&dialogs](const QString& text) { dialogs.ShowMessage(TDialogKind::Error, text); };
    if (!opened) {
        copy.reset();
        if (whatIsLost.isEmpty()) {
            // The configuration itself: the reasons, then which panel could not be opened.
            for (const QString& reason : reasons)
                fDialogs.ShowMessage(TDialogKind::Error, reason);
            CannotOpen(panelName);
        } else {
            // A copy of what was read from the panel: the panel opens without it.
            reasons << whatIsLost.arg(QDir::toNativeSeparators(fileName));
            qCWarning(lcApp) << "Panel" << panelName << "opens without" << fileName;
            fDialogs.ShowMessage(TDialogKind::Warning, reasons.join(QLatin1Char('\n')));
        }
        return;
    }
    // The configuration must hold a panel of the project's model.
    if (whatIsLost.isEmpty() && !IsProjectModel(*copy, type, fileName)) {
        copy.reset();
        CannotOpen(panelName);
        return;
    }
    // A copy of another model is not used, so nothing writes it back with that model.
    const QString mismatch = whatIsLost.isEmpty() ? QString() : ModelMismatch(*copy, type, fileName, true);
    if (!mismatch.isEmpty()) {
        copy.reset();
        qCWarning(lcApp).noquote() << mismatch;
        fDialogs.ShowMessage(TDialogKind::Warning, mismatch + QLatin1Char('\n') + whatIsLost.arg(QDir::toNativeSeparators(fileName)));
        return;
    }
    // Opened with a loss of its own (the names of a damaged extension document).
    if (!reasons.isEmpty())
        fDialogs.ShowMessage(TDialogKind::Warning, reasons.join(QLatin1Char('\n')));
    copy->Initialize();
    copy->ShowUnderListedName(panelName);
}

void TPanelOpening::ReportUnlistedDevices(TADXPanel* panel)
{
    // A second device stored at an address in use stays in the file but is neither listed nor
    // written to the panel: the technician hears of it on opening.
    const TADXDeviceStorage* store = panel ? TADXDeviceStorage::Of(panel) : nullptr;
    if (store && !store->LoadReport().isEmpty())
        fDialogs.ShowMessage(TDialogKind::Warning, store->LoadReport().join(QLatin1Char('\n')));
}

bool TPanelOpening::OpenADXPanel(TPanelType type, const QString& panelName, const TPanelPosition& position)
{
    // The panels on show are saved before the waiting window comes up: a save that fails asks
    // the technician what to do.
    if (!LeaveOpenPanels())
        return false;
    if (ShowWaiting)
        ShowWaiting(Tr("Loading panel data. . ."));
    bool opened = false;
    try {
        QString error;
        if (!UpgradePanelFiles(ProjectFolder(), panelName, error)) {
            // The files are as they were, of an older kind than this program edits: the panel
            // is not opened.
            qCWarning(lcApp) << "The files of panel" << panelName << "were not upgraded:" << error;
            fDialogs.ShowMessage(TDialogKind::Error, error);
            CannotOpen(panelName);
            if (CloseWaiting)
                CloseWaiting();
            return false;
        }

        TADXFiles& files = TADXFiles::Instance();
        std::unique_ptr<TADXPanel> panel;
        OpenCompanion(panel, type, files.GetPanelFileName(panelName), panelName, QString());
        ReportUnlistedDevices(panel.get());

        std::unique_ptr<TADXPanel> actual;
        OpenCompanion(actual, type, files.GetActualPanelFileName(panelName), panelName,
                      Tr("The configuration last read from the panel is not shown: %1 cannot be used."));

        // A panel without a loop map yet gets an empty one from its model's template.
        const QString mapFile = files.GetActualMapPanelFileName(panelName);
        if (!QFileInfo::exists(mapFile)
            && !WriteTextFile(mapFile, GetADXPanelTemplate(panelName, PanelTypeName(type))))
            qCWarning(lcApp) << "Could not write the loop map" << mapFile;
        std::unique_ptr<TADXPanel> map;
        OpenCompanion(map, type, mapFile, panelName,
                      Tr("The devices found by the last loop mapping are not shown: %1 cannot be used."));

        std::unique_ptr<TADXPanel> diagnostic;
        OpenCompanion(diagnostic, type, files.GetDiagnosticPanelFileName(panelName), panelName,
                      Tr("The diagnostics data last read from the panel is not shown: %1 cannot be used."));

        if (panel) {
            // Catalog values for every configured device, configured values kept.
            if (TDefaultDevices* catalog = fModel.DeviceCatalog())
                for (int loop = 1; loop <= panel->GetNumOfLoop(); ++loop)
                    for (TPropBase* device : panel->DeviceList(loop))
                        if (auto* propDevice = qobject_cast<TPropDevice*>(device))
                            catalog->SetProperties(propDevice, false);
            opened = true;
        }
        fModel.SetPanels(std::move(panel), std::move(actual), std::move(map), std::move(diagnostic), position.Region,
                         position.Site, position.Panel);
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "Opening panel" << panelName << "failed:" << e.what();
        fDialogs.ShowMessage(TDialogKind::Error, QString::fromUtf8(e.what()));
        fModel.FreeAllPanels();
        if (CloseProjectView)
            CloseProjectView();
        opened = false;
    }
    if (CloseWaiting)
        CloseWaiting();
    return opened;
}

} // namespace zel
