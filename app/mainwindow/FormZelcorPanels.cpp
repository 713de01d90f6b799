// The main window's opening of panels and its faceplates.

#include "app/faceplates/ADXEventList.h"
#include "app/AppLog.h"
#include "app/faceplates/Faceplates.h"
#include "reports/pipeline/FormWaiting.h"
#include "app/mainwindow/FormZelcor.h"
#include "app/mainwindow/ObjectInspector.h"
#include "app/project/ProjectTree.h"
#include "comm/session/ADXSessionManager.h"
#include "comm/session/CommStatusModel.h"
#include "core/ADXPropDecl.h"
#include "core/PropADXEvent.h"
#include "core/PropADXIPAccount.h"
#include "core/PropADXPanel.h"
#include "core/PropBanner.h"
#include "core/PropPanel.h"
#include "core/PropTCPIP.h"
#include "core/UserDialogs.h"
#include "panels/ADXPanel.h"
#include "panels/ConvPanel.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <stdexcept>

namespace zel {

namespace {

// The node code of the Restore events list of a plain model: d34 with d = 10 c + 4.
int RestoreCode(TPanelType type)
{
    // The first plain type, TorA, gives c = 3 and so (3 * 10 + 4) * 100 + 34 = 3434. Each
    // following type adds 1000, so the result depends on the order of the plain types in
    // TPanelType.
    const int c = int(type) - int(TPanelType::TorA) + 3;
    return (c * 10 + 4) * 100 + 34;
}

} // namespace

// The faceplates are made on the first call and kept. Their page and LCD handlers are connected
// here, once, so other code must reach them through this method and not through fFaceplates, which
// is null until then.
TFaceplates& TFormZelcor::Faceplates()
{
    if (!fFaceplates) {
        fFaceplates = new TFaceplates(fClientArea ? fClientArea : centralWidget());
        fFaceplates->OnADXPageChanged = [this](int code) { pcADXChange(code); };
        fFaceplates->OnLCDClick = [this](int line) { fcLabelDisplayClick(line); };
    }
    return *fFaceplates;
}

// Made on the first call, like the faceplates. The opening itself knows no widgets: the waiting
// window, the disconnect, the saving under another name and the closing of the view are handed to
// it as callbacks that work on this window.
TPanelOpening& TFormZelcor::PanelOpening()
{
    if (!fPanelOpening) {
        fPanelOpening = std::make_shared<TPanelOpening>(Model(), fDialogs);
        fPanelOpening->ShowWaiting = [this](const QString& title) {
            auto* waiting = new TFormWaiting(this);
            waiting->SetTitle(title);
            fWaiting = waiting;
            waiting->show();
            // The override cursors form a stack in Qt, so each ShowWaiting needs exactly one
            // CloseWaiting to take this one off again.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // Lets the waiting window paint itself before the opening keeps the thread busy. User
            // input is left out, so a click cannot start another command in the middle of the
            // opening.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        fPanelOpening->CloseWaiting = [this] {
            QApplication::restoreOverrideCursor();
            delete fWaiting;
            fWaiting = nullptr;
        };
        fPanelOpening->Disconnect = [this] {
            DisconnectFromPanel([] {});
            Model().StatusWindow().Hide();
        };
        // A panel that cannot be saved before it is left may go with the project under
        // another name or version.
        fPanelOpening->SaveBeforeLeaving().SaveAs = [this] { return SaveProjectAs(false); };
        fPanelOpening->SaveBeforeLeaving().ShowKeptOnDisk = [this](const TMainWindowModel::TKeptOnDisk& kept) {
            ShowKeptOnDisk(kept);
        };
        fPanelOpening->CloseProjectView = [this] {
            HideFaceplates();
            if (Model().Inspector.SetVisible)
                Model().Inspector.SetVisible(false);
        };
    }
    return *fPanelOpening;
}

// Brings the tree and the open panel in line with the files that were kept. The project is read
// again first, because the panel's node and position are then looked up in the new tree.
void TFormZelcor::ShowKeptOnDisk(const TMainWindowModel::TKeptOnDisk& kept)
{
    if (!fTree)
        return;
    if (kept.ProjectReadAgain) {
        fTree->ReadProjectAgain();
        // The open panel keeps its place in the project as read again; one it no longer lists
        // (another program removed or renamed it) is let go.
        if (TPanelBase* panel = Model().Panel()) {
            if (QTreeWidgetItem* node = fTree->PanelNode(panel->GetPanelName())) {
                const TNodePosition at = fTree->NodePosition(node);
                // A part of the position that the tree reports as negative is stored as 0, so -1
                // for a site becomes site 0.
                Model().SetPanelPosition(qMax(at.Region, 0), qMax(at.Site, 0), qMax(at.Panel, 0));
            } else {
                // The name and the unsaved state are taken now because CloseOpenPanelsUnsaved
                // below frees the panel, and both are still needed for the message.
                const QString name = panel->GetPanelName();
                const bool unsaved = Model().OpenPanelsHoldUnsavedChanges();
                qCWarning(lcApp) << "The project read again no longer lists the open panel" << name
                                 << "unsaved:" << unsaved;
                HideFaceplates();
                Model().CloseOpenPanelsUnsaved();
                if (unsaved)
                    fDialogs.ShowMessage(
                        TDialogKind::Warning,
                        Tr("%1 is not in the project as kept on disk: what was typed into the panel is not saved.").arg(name));
            }
        }
    }
    // Done even when the project was not read again: panel files may have been replaced, and the
    // selected node would otherwise go on showing the earlier values.
    fTree->ShowSelectedNodeAgain();
}

void TFormZelcor::HideFaceplates()
{
    Faceplates().HideFaceplates();
}

// Takes the name and position from the tree's callbacks. Without them the panel is opened with an
// empty name and a default position.
bool TFormZelcor::DisplayPanel(TPanelType aPanelType)
{
    const QString name = SelectedPanelNodeText ? SelectedPanelNodeText() : QString();
    const TPanelPosition position = SelectedPanelPosition ? SelectedPanelPosition() : TPanelPosition{};
    return DisplayPanel(aPanelType, name, position);
}

// Opens the panel through PanelOpening and then fits the window to it: pages, inspector callbacks,
// LCD labels, rules, menus and finally the faceplate. It also runs again for a panel already open,
// for instance after a NAC change, so each step must bear being repeated.
bool TFormZelcor::DisplayPanel(TPanelType aPanelType, const QString& panelName, const TPanelPosition& position)
{
    ShowPanelName(panelName);
    TFaceplates& faceplates = Faceplates();
    const TPanelFamily family = PanelFamilyOf(aPanelType);
    // Nothing of the window is fitted to the panel when the opening fails. The tree selection is
    // put back so that it does not stay on a panel that was not opened.
    if (!PanelOpening().DisplayPanel(aPanelType, panelName, position)) {
        if (RestoreTreeSelection)
            RestoreTreeSelection();
        return false;
    }
    QTabWidget* pcPanel = faceplates.PageControl(aPanelType);
    // Read only after the opening, which may have replaced the panel object that was there before.
    TPanelBase* panel = Model().Panel();

    if (family == TPanelFamily::Addressable) {
        if (auto* adx = dynamic_cast<TADXPanel*>(panel))
            faceplates.ShowLoopGroups(adx->GetNumOfLoop());
    } else if (family == TPanelFamily::Plain) {
        // The Restore events list belongs to the panel's own dialer only.
        auto* conv = dynamic_cast<TConvPanel*>(panel);
        // A panel that is not a TConvPanel, or has no panel properties, counts as having another
        // dialer, so the page is hidden for it as well.
        const bool own = conv && conv->PropPanel() && conv->PropPanel()->Dialer_Model() == TDialerModel::TORDACT;
        QTabWidget* dialer = TFaceplates::DialerPages(pcPanel);
        if (QWidget* restore = TFaceplates::PageByCode(dialer, RestoreCode(aPanelType)))
            dialer->setTabVisible(dialer->indexOf(restore), own);
    }

    if (panel) {
        panel->OnShowError = [this](QObject*, const QString& text) { fDialogs.ShowMessage(TDialogKind::Error, text); };
        // The inspector renames the open panel and checks IP account ports against it.
        auto* adx = dynamic_cast<TADXPanel*>(panel);
        // Answers -1 for an account that does not exist, so the inspector can ask for numbers
        // beyond the last account. This lambda and the next use adx unchecked; they are handed on
        // only in the branch where adx is not null.
        const auto accountPort = [adx](int n) {
            try {
                TPropADXIPAccount* account = adx->GetPropADXIPAccounts(n);
                return account ? account->TCP_IP_Port() : -1;
            } catch (const std::out_of_range&) {
                return -1; // the model has fewer IP accounts
            }
        };
        const auto panelPort = [adx] { return adx->PropTCPIP() ? adx->PropTCPIP()->TCP_IP_Port() : -1; };
        const auto rename = [this](QString& oldName, QString& newName) {
            return Model().RenamePanelFromInspector(oldName, newName);
        };
        if (adx) {
            SetInspectorPanel(rename, panelPort, accountPort);
            // A change of a NAC circuit shows the panel again at once (NAC 3 and 4 follow the
            // class of NAC 1 and 2).
            adx->OnDisplayPanel = [this](TADXPanel* changed) { DisplayPanel(changed->Panel_Type()); };
        }
        else
            SetInspectorPanel(rename, nullptr, nullptr);
        // The LCD labels follow the panel's banner.
        if (TPropBanner* banner = panel->PropBanner()) {
            // The labels are set once by hand because the callback below only reports later
            // changes of the banner.
            UpdateLCDLabels(1, banner->Line_1());
            UpdateLCDLabels(2, banner->Line_2());
            banner->OnUpdateLCD = [this](int line, const QString& text) { UpdateLCDLabels(line, text); };
        }
    }
    AttachPanelRules();
    if (pcPanel) {
        Model().EnableMenusByRights();
        // A faceplate already on the screen is left alone, so showing the same panel again does
        // not place it or the modem anew.
        if (!pcPanel->isVisible()) {
            faceplates.ShowFaceplate(pcPanel);
            if (family != TPanelFamily::Addressable)
                faceplates.PlaceModem();
        }
    }
    return true;
}

void TFormZelcor::ShowPanelName(const QString& name)
{
    fPanelName = name;
    statusBar()->showMessage(QStringLiteral(" ") + Tr("PANEL") + QStringLiteral(":  ") + fPanelName);
}

// The labels are looked up on the faceplate of the open panel's type. Without an open panel, or
// when that faceplate has no such line, the text is dropped.
void TFormZelcor::UpdateLCDLabels(int line, const QString& text)
{
    const TPanelBase* panel = Model().Panel();
    if (!panel)
        return;
    TFaceplates& faceplates = Faceplates();
    QTabWidget* pcPanel = faceplates.PageControl(const_cast<TPanelBase*>(panel)->Panel_Type());
    if (QLabel* label = faceplates.LCD(pcPanel, line))
        label->setText(text);
}

void TFormZelcor::FillADXEventList()
{
    QListWidget* list = Faceplates().ADXEventList();
    // Filling the list is no click on it: what the inspector shows stays.
    const QSignalBlocker quiet(list);
    // Cleared before the panel is checked, so the list ends up empty when no addressable panel is
    // open instead of keeping the events of the last one.
    list->clear();
    auto* panel = dynamic_cast<TADXPanel*>(Model().Panel());
    if (!panel)
        return;
    for (const TADXEventListItem& item : ADXEventListItems(*panel)) {
        auto* row = new QListWidgetItem(item.Text, list);
        // Stored as a plain QObject pointer, so whoever reads the row must ask the variant for
        // QObject* and cast from there. The row does not own the event.
        row->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(item.Event)));
    }
    if (list->count() > 0 && list->selectedItems().isEmpty()) {
        list->setCurrentRow(0);
        list->item(0)->setSelected(true);
    }
}

// Ends a drag that began on the page being left and hides the event notification before the tree
// follows the new page. While fTurningFaceplate is set the tree is not told of the change.
void TFormZelcor::pcADXChange(int code)
{
    Faceplates().Drag().End();
    if (Model().EventNotification.SetVisible)
        Model().EventNotification.SetVisible(false);
    if (SelectNodeByCode && !fTurningFaceplate)
        SelectNodeByCode(code, false);
    if (auto* adx = dynamic_cast<TADXPanel*>(Model().Panel()))
        Faceplates().ShowLoopGroups(adx->GetNumOfLoop());
}

void TFormZelcor::fcLabelDisplayClick(int line)
{
    Q_UNUSED(line);
    TPanelBase* panel = Model().Panel();
    if (!panel)
        return;
    // The addressable LCD lines select the banner's node; the others load the banner directly.
    if (PanelFamilyOf(panel->Panel_Type()) == TPanelFamily::Addressable) {
        if (SelectNodeByCode)
            SelectNodeByCode(91, false);
        return;
    }
    if (panel->PropBanner() && ShowObjectInInspector) {
        ShowObjectInInspector(panel->PropBanner());
        const TAuthority authority = Model().CurrentAuthority();
        // Operators and visitors get a fixed read-only state. For other users the banner is read
        // only just when the panel refuses writes at this moment, and then the inspector is given
        // a question to ask instead of a fixed answer.
        if (authority == TAuthority::auOperator || authority == TAuthority::Visitor)
            InspectorInterface().SetReadOnly();
        else if (const auto* conv = dynamic_cast<const TConvFamilyPanel*>(panel); conv && !conv->WritesRefused().isEmpty())
            InspectorInterface().SetReadOnlyAsking([this] {
                // The open panel is looked up at each question and not captured, because it may
                // have been freed or replaced since the click. An empty text means there is no
                // reason to refuse.
                auto* open = dynamic_cast<TConvFamilyPanel*>(Model().Panel());
                return open ? open->WritesRefusedNow() : QString();
            });
    }
}

} // namespace zel
