// The main window's firmware command ("Transfer Firmware" of the addressable Communication
// menu), the migration of a panel to the largest model of its brand and the check of new
// panel names.

#include "app/AppLog.h"
#include "app/commands/FormTFTPServer.h"
#include "app/mainwindow/FormZelcor.h"
#include "app/mainwindow/PanelOpening.h"
#include "app/project/ProjectCommands.h"
#include "app/project/ProjectNodeCodes.h"
#include "app/project/ProjectTree.h"
#include "comm/session/ADXSessionManager.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/FolderRoutines.h"
#include "core/RegIniObj.h"
#include "core/UserDialogs.h"
#include "core/ValidName.h"
#include "panels/ADXPanel.h"
#include "panels/PanelBase.h"
#include "panels/PanelTexts.h"
#include "panels/PropProject.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <pugixml.hpp>
#include <stdexcept>
#include <utility>

namespace zel {

namespace {

const QString kPanelTypeAttribute = QStringLiteral("PANELTYPE");

// Throws instead of returning an empty array, with the file and Qt's reason in the text. In
// Do_PanelTypeMigration an unreadable file therefore ends in the same catch block as a failed
// save.
QByteArray ReadAll(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Cannot read %1: %2").arg(file, f.errorString()).toStdString());
    return f.readAll();
}

// The model the saved configuration file names.
QString SavedModel(const QString& file)
{
    // The model is read from the disk, not from the open panel object, so the caller learns what
    // was really written. A file that does not parse, or has no Model attribute, gives an empty
    // string, which does not match a named target model.
    const QByteArray bytes = ReadAll(file);
    pugi::xml_document document;
    if (!document.load_buffer(bytes.constData(), size_t(bytes.size())))
        return {};
    return QString::fromLatin1(document.document_element().attribute("Model").value());
}

} // namespace

void TFormZelcor::ConnectFirmwareCommands()
{
    QAction* transfer = MenuAction(QStringLiteral("Transfer Firmware"));
    // The property marks the item as connected. Without it a second call would insert another
    // separator and bind the command twice.
    if (transfer && !transfer->property("firmwareSeparator").isValid()) {
        QAction* separator = fADXCommunication->insertSeparator(transfer);
        separator->setObjectName(QStringLiteral("FirmwareSeparator"));
        // Hidden until the menu first opens; mnuADXCommunicationClick then shows or hides the item
        // and its separator together.
        separator->setVisible(false);
        transfer->setProperty("firmwareSeparator", QVariant::fromValue<QObject*>(separator));
        BindCommand(transfer, [this] { mnuTransferFirmwareClick(); });
        connect(fADXCommunication, &QMenu::aboutToShow, this, [this] { mnuADXCommunicationClick(); });
    }
    if (fTree) {
        TProjectTreeHooks& hooks = fTree->Hooks();
        // The tree's node position is not used: Do_PanelTypeMigration works on the open panel and
        // the tree's current node. The type the tree asks for must be the one MigrationTarget
        // gives for the open panel, otherwise the hook answers false and nothing is changed.
        hooks.MigratePanel = [this](const TNodePosition&, TPanelType to) {
            TPanelBase* panel = fModel->Panel();
            return panel && MigrationTarget(panel->Panel_Type()) == to && Do_PanelTypeMigration(panel->Panel_Type());
        };
        hooks.IsDuplicatePanel = [this](const QString& name) { return IsDuplicatePnl(name); };
    }
}

void TFormZelcor::mnuADXCommunicationClick()
{
    QAction* transfer = MenuAction(QStringLiteral("Transfer Firmware"));
    if (!transfer)
        return;
    // Read again each time the menu opens, so a changed setting takes effect without a restart.
    const bool firmware = TRegIniObj().Firmware();
    if (auto* separator = qobject_cast<QAction*>(transfer->property("firmwareSeparator").value<QObject*>()))
        separator->setVisible(firmware);
    transfer->setVisible(firmware);
}

void TFormZelcor::mnuTransferFirmwareClick()
{
    // The command checks the setting itself as well as the user, so it does not depend on the menu
    // item being hidden.
    if (fModel->CurrentAuthority() == TAuthority::Visitor || !TRegIniObj().Firmware()) {
        qCWarning(lcApp) << "Firmware transfer refused: not offered to this user";
        return;
    }
    // The dialog lives only for this call. RunFirmwareDialog, when set, takes the place of the
    // modal exec and must be finished with the dialog when it returns.
    TFormTFTPServer dialog(&fDialogs, this);
    if (RunFirmwareDialog)
        RunFirmwareDialog(dialog);
    else
        dialog.exec();
}

// Turns the open panel into the larger model in a fixed order: save, keep a copy of the file,
// convert, check the file, then change the project. A failure puts back what was already changed
// and returns false. On success the tree node is selected anew.
bool TFormZelcor::Do_PanelTypeMigration(TPanelType ftPanelType)
{
    if (fModel->CurrentAuthority() != TAuthority::Administrator) {
        qCWarning(lcApp) << "Panel migration refused: not an administrator";
        return false;
    }
    TADXSessionManager* session = fModel->SessionManager();
    if (session && session->SMConnectionStatus() == TConnectionStatusType::ctConnected)
        DisconnectFromPanel([] {});
    const std::optional<TPanelType> target = MigrationTarget(ftPanelType);
    if (!target) {
        fDialogs.ShowMessage(TDialogKind::Error, Tr("Invalid Paneltype Cannot able to Migrate!"));
        return false;
    }
    auto* panel = dynamic_cast<TADXPanel*>(fModel->Panel());
    TPropProject* project = fModel->Project();
    QTreeWidgetItem* node = fTree ? TProjectTree::PanelNodeOf(fTree->currentItem()) : nullptr;
    // The steps below write the file of the open panel but the project entry of the selected node.
    // The type check and the node check guard against starting when the two are not there to work
    // on.
    if (!panel || !project || !node || panel->Panel_Type() != ftPanelType) {
        qCWarning(lcApp) << "Panel migration without the panel open at the selected node";
        return false;
    }
    const TNodePosition at = fTree->NodePosition(node);
    const QString targetName = PanelTypeName(*target);
    const QString file = TADXFiles::Instance().GetPanelFileName(panel->GetPanelName());

    // The panel's files first, saved and checked; only then the project names the new model.
    QByteArray before;
    // Taken before the first change, so that TakeBack can return the project's data to this point.
    const TPropProject::TState projectBefore = project->HeldState();
    // The two flags tell the catch block how far the work got. Each is set just before its step,
    // because a step that fails halfway may already have changed something.
    bool fileChanged = false;
    bool projectChanged = false;
    try {
        // The open panel is saved before its file is copied into "before". A later rollback then
        // returns to the technician's latest entries, not to an older save.
        if (!fModel->SaveOpenPanels(false))
            throw std::runtime_error(Tr("Cannot save the open panel").toStdString());
        before = ReadAll(file);
        if (ftPanelType == TPanelType::QorB) {
            // What the move of the addresses does and deletes is told in warning boxes.
            auto shown = std::exchange(panel->OnMessage, [this](const QString& text) {
                fDialogs.ShowMessage(TDialogKind::Warning, text);
            });
            try {
                panel->Migrate_QorModuleAddress();
            } catch (...) {
                // The former handler goes back on the failure path too, before the error travels
                // on to the outer catch block.
                panel->OnMessage = std::move(shown);
                throw;
            }
            panel->OnMessage = std::move(shown);
        }
        fileChanged = true;
        if (!panel->MigrateToNewPaneltype(targetName))
            throw std::runtime_error(panel->GetLastError().toStdString());
        // A reported success is not enough: the file is read again, and the project is touched
        // only when the file names the new model.
        if (SavedModel(file) != targetName)
            throw std::runtime_error(FillTexts("Cannot save file: %s", {file}).toStdString());
        projectChanged = true;
        // SaveProject runs only if SetPanelInfo accepted the new type; a refusal of either one
        // leads to the same rollback.
        if (!project->SetPanelInfo(at.Region, at.Site, at.Panel, kPanelTypeAttribute, targetName)
            || !project->SaveProject())
            throw std::runtime_error(Tr("Cannot save the project").toStdString());
    } catch (const std::exception& e) {
        const QString error = QString::fromUtf8(e.what());
        qCWarning(lcApp) << "Migration of" << panel->GetPanelName() << "to" << targetName << "failed:" << error;
        // The project as it was: no later save writes the model it could not save.
        if (projectChanged)
            project->TakeBack(projectBefore);
        QString restoreError;
        // "before" is filled by now, since fileChanged is set only after the file was read. A
        // failed restore is logged, and the box below still shows the first error.
        if (fileChanged && !WriteFileAtomically(file, {before}, &restoreError))
            qCWarning(lcApp) << "The panel file could not be put back:" << restoreError;
        if (fileChanged) {
            // The panel on show comes back from its restored file.
            fModel->FreeAllPanels();
            DisplayPanel(ftPanelType);
        }
        fDialogs.ShowMessage(TDialogKind::Error, error);
        return false;
    }

    if (ftPanelType == TPanelType::QorB) {
        // ApplyReportMenus reads this flag too, so the item stays hidden when the report menus are
        // set up again for an addressable panel.
        fReleasingReportWithdrawn = true;
        if (QAction* releasing = MenuAction(QStringLiteral("Releasing Report")))
            releasing->setVisible(false);
    }
    // The panel opens again as the new model.
    fModel->FreeAllPanels();
    const int image = PanelImageIndex(*target);
    node->setData(0, TProjectTree::ImageRole, image);
    node->setExpanded(false);
    for (int i = 0; i < node->childCount(); ++i)
        node->child(i)->setExpanded(false);
    // Pending events are handled here, but mouse and key input waits, so the technician cannot
    // pick another node between freeing the panel and selecting its node again.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    fTree->clearSelection();
    // Setting the current item to the one that is already current counts as no change in Qt. The
    // detour over the first top-level item makes the return to the panel's node a real change.
    fTree->setCurrentItem(fTree->topLevelItem(0));
    fTree->clearSelection();
    fTree->setCurrentItem(node);
    return true;
}

// True means the name is refused, not only that it is taken: an invalid name also gives true. The
// reason is posted here, so the caller needs only the answer.
bool TFormZelcor::IsDuplicatePnl(const QString& NewPnlName)
{
    if (!IsValidName(NewPnlName)) {
        fModel->PostErrorText(NameRefusal(NewPnlName, "Invalid panel name"));
        return true;
    }
    // With no TADXFiles instance there is no folder to look in, and a valid name passes. Otherwise
    // a panel saved as "Lobby" also blocks "LOBBY", because the file is looked up without regard
    // to case.
    const QString file = TADXFiles::Exists() ? TADXFiles::Instance().GetPanelFileName(NewPnlName) : QString();
    // Names that differ only in letter case name the same panel.
    if (file.isEmpty() || FindFileNoCase(file).isEmpty())
        return false;
    fModel->PostErrorText(LocalizeText(QLatin1String(PanelNameNotUniqueText)));
    return true;
}

} // namespace zel
