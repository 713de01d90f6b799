// The main window's conventional "&Communication" commands: the menu items and the modem
// picture's pop-up menu bound to TConvCommands, its communication window and the completion
// messages 0x12, 0x14 and 0x15.

#include "app/AppLog.h"
#include "app/commands/ConvCommands.h"
#include "app/faceplates/Faceplates.h"
#include "app/commands/FormCommunication.h"
#include "app/mainwindow/FormZelcor.h"
#include "app/mainwindow/PanelOpening.h"
#include "app/mainwindow/PostedMessages.h"
#include "app/project/ProjectCommands.h"
#include "app/project/ProjectTree.h"
#include "app/commands/ReportCommands.h"
#include "comm/conventional/Communication.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/UserDialogs.h"
#include "panels/PanelBase.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>

namespace zel {

namespace {

// Runs its function when the program hides the watched window (not when the window system
// does, as with the main window minimized).
class THideWatcher : public QObject {
public:
    THideWatcher(QObject* parent, std::function<void()> onHide) : QObject(parent), fOnHide(std::move(onHide)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous() && fOnHide)
            fOnHide();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> fOnHide;
};

} // namespace

TConvCommands* TFormZelcor::ConvCommands()
{
    if (fConvCommands)
        return fConvCommands.get();
    TCommunication* link = fModel->ConventionalLink();
    if (!link || !fModel->ComPortSettings())
        return nullptr;
    fCommunicationWindow = new TFormCommunication(*link, nullptr, this);
    fCommunicationWindow->setObjectName(QStringLiteral("FormCommunication"));
    fCommunicationWindow->OnModemLightStop = [this] { Faceplates().StopModemLight(); };
    // Exit or Hang Up closes the window, or its Hang Up ends the call: the inspector comes back.
    // A completion message hides the window only while it works.
    fCommunicationHideWatcher = new THideWatcher(fCommunicationWindow, [this] {
        if (!fConvCompleting)
            RestoreInspectorAfterConvCommand();
    });
    fCommunicationWindow->installEventFilter(fCommunicationHideWatcher);
    connect(fCommunicationWindow->btnHangUp, &QPushButton::clicked, this, [this] { RestoreInspectorAfterConvCommand(); });

    TConvCommandHooks hooks;
    hooks.Panel = [this] { return fModel->Panel(); };
    hooks.Authority = [this] { return fModel->CurrentAuthority(); };
    hooks.Post = [this](int offset) { fMessages->Post(offset); };
    hooks.ModemLight = [this](bool on) {
        if (on)
            Faceplates().ModemTimer()->start();
        else
            Faceplates().StopModemLight();
    };
    hooks.InspectorVisible = [this](bool visible) {
        if (!visible && fModel->Inspector.IsVisible && fModel->Inspector.IsVisible())
            fConvHidInspector = true;
        if (fModel->Inspector.SetVisible)
            fModel->Inspector.SetVisible(visible);
    };
    hooks.StartCommunication = [this](TPanelBase* panel, quint8 command) {
        fCommunicationWindow->SetPanel(panel);
        fCommunicationWindow->SetCommand(command);
        fCommunicationWindow->show();
        fCommunicationWindow->Dial();
    };
    hooks.CommunicationVisible = [this](bool visible) { fCommunicationWindow->setVisible(visible); };
    hooks.ReopenPanel = [this]() -> TPanelBase* {
        TPanelBase* panel = fModel->Panel();
        if (!panel)
            return nullptr;
        const TPanelType type = fTree ? fTree->PanelType() : panel->Panel_Type();
        const QString name = panel->GetPanelName();
        const TPanelPosition position = SelectedPanelPosition ? SelectedPanelPosition() : TPanelPosition{};
        // Freed without saving: the file holds what the answer decided.
        fModel->FreeAllPanels();
        DisplayPanel(type, name, position);
        fCommunicationWindow->SetPanel(fModel->Panel());
        return fModel->Panel();
    };
    hooks.DropPanel = [this] { fModel->FreeAllPanels(); };
    hooks.SaveBeforeRead = [this] { return PanelOpening().SaveBeforeLeaving().Save(false); };
    hooks.SettleBeforeReadIsWritten = [this](const std::function<void(bool)>& readAside) {
        return PanelOpening().SaveBeforeLeaving().SettleBeforeReadIsWritten(readAside);
    };
    hooks.OpenDifferenceReport = [this](TPanelBase& panel) {
        fModel->HideToolWindows();
        panel.ShowPanelDiffReport(panel.GetPanelName());
        fModel->RestoreToolWindows();
    };
    // The uploaded history and status open as the "&Reports" commands open them (file check,
    // activity entry) for the current panel.
    hooks.OpenHistoryReport = [this](TPanelBase&) { ReportCommands().OpenHistoryReport(); };
    hooks.OpenStatusReport = [this](TPanelBase&) { ReportCommands().OpenStatusReport(); };
    hooks.RefreshRemoteModuleLabels = [this] { ShowRemoteModules(); };
    // Maximized and in front. Never hidden on the way: a window manager takes the maximized
    // state from a window that is hidden, and it comes back in its normal size.
    hooks.BringToFront = [this] {
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        if (!isVisible())
            show();
        raise();
        activateWindow();
    };
    hooks.WriteDone = [this] {
        if (fTree)
            fTree->RefreshNodeTexts();
        if (TPanelBase* panel = fModel->Panel())
            Faceplates().ShowFaceplate(Faceplates().PageControl(panel->Panel_Type()));
        RestoreInspectorAfterConvCommand();
    };
    fConvCommands = std::make_shared<TConvCommands>(*link, *fModel->ComPortSettings(), fDialogs, std::move(hooks));

    namespace M = PostedMessage;
    // The operation has ended when its completion is done: the inspector comes back.
    const auto completion = [this](void (TConvCommands::*handler)()) {
        return [this, handler](const QString&) {
            {
                fConvCompleting = true;
                const auto done = qScopeGuard([this] { fConvCompleting = false; });
                (fConvCommands.get()->*handler)();
            }
            RestoreInspectorAfterConvCommand();
        };
    };
    fMessages->SetHandler(M::ConvReadDone, completion(&TConvCommands::WMConvReadDone));
    fMessages->SetHandler(M::ConvHistoryUploaded, completion(&TConvCommands::WMConvHistoryUploaded));
    fMessages->SetHandler(M::ConvStatusUploaded, completion(&TConvCommands::WMConvStatusUploaded));
    fMessages->SetHandler(M::ConvReadNotCompleted, completion(&TConvCommands::WMConvReadNotCompleted));
    // Opening the panel again waits, as the overwrite after a read does, while an editor window
    // holds the panel objects.
    fMessages->HoldWhileWindowsOpen({M::ConvReadNotCompleted});
    fModel->BeforeShutdown = [this] { fConvCommands->EndSessionAtExit(); };
    fModel->PanelUnderRead = [this](TPanelBase* panel) {
        return fConvCommands && panel && fConvCommands->Reads(panel->GetPanelName());
    };
    return fConvCommands.get();
}

void TFormZelcor::RestoreInspectorAfterConvCommand()
{
    if (!fConvHidInspector)
        return;
    // After the handler or the link's event that ended the operation has returned; not while a
    // completion still works, and not over a node the technician chose meanwhile.
    QTimer::singleShot(0, this, [this] {
        if (!fConvHidInspector || fConvCompleting)
            return;
        fConvHidInspector = false;
        if (fModel->Inspector.IsVisible && fModel->Inspector.IsVisible())
            return;
        // The node's object again, as a click on the node shows it.
        if (fTree && fModel->Panel())
            fTree->DispatchTreeNode();
    });
}

void TFormZelcor::ConnectConvAndFirmwareCommands()
{
    using TCommand = void (TConvCommands::*)();
    struct TItem {
        const char* menu;   // caption in the Communication menu
        const char* popup;  // caption on the modem picture's pop-up menu
        TCommand command;   // null: the port settings
    };
    static const TItem items[] = {
        {"&Read from Panel", "Read From Panel", &TConvCommands::mnuReadPanelDialerClick},
        {"&Write to Panel", "Write To Panel", &TConvCommands::mnuWritePanelDialerClick},
        {"Read Panel &Status", "Read Panel Status", &TConvCommands::mnuReadPanelStatusClick},
        {"Read Panel &History", "Read Panel History", &TConvCommands::mnuReadPanelHistoryClick},
        {"&Change Passcode", "Change Passcode", &TConvCommands::mnuChangeAccessCodeClick},
        {"Se&tting", "Settings", nullptr},
        {"&Hang Up", "Hang Up", &TConvCommands::mnuHangUpClick},
    };
    QLabel* modem = Faceplates().Modem();
    auto* popup = new QMenu(modem);
    popup->setObjectName(QStringLiteral("pmModem"));
    for (const TItem& item : items) {
        QAction* menuItem = MenuAction(QString::fromUtf8(item.menu));
        QAction* popupItem = popup->addAction(Tr(item.popup));
        if (!item.command) {
            connect(popupItem, &QAction::triggered, menuItem, &QAction::trigger);
            continue;
        }
        const auto run = [this, command = item.command] {
            if (TConvCommands* commands = ConvCommands())
                (commands->*command)();
            else
                qCWarning(lcApp) << "Conventional command before the conventional link exists";
        };
        if (menuItem)
            BindCommand(menuItem, run);
        BindCommand(popupItem, run);
        // The pop-up shows the read, write and passcode items as the menu does.
        if (menuItem)
            connect(menuItem, &QAction::changed, popupItem,
                    [menuItem, popupItem] { popupItem->setVisible(menuItem->isVisible()); });
    }
    modem->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(modem, &QWidget::customContextMenuRequested, popup, [this, modem, popup](const QPoint& at) {
        if (fModel->CurrentAuthority() != TAuthority::Visitor)
            popup->popup(modem->mapToGlobal(at));
    });

    ConnectFirmwareCommands();
}

} // namespace zel
