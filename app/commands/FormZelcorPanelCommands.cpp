// The main window's panel commands: read from and write to an addressable panel, Validate
// Project and the "&Reports" menu. The rules live in TADXTransferCommands and TReportCommands;
// this file gives them the window's parts and connects the menu items and faceplate buttons.

#include "app/commands/ADXTransferCommands.h"
#include "app/AppLog.h"
#include "app/mainwindow/FormZelcor.h"
#include "app/mainwindow/PostedMessages.h"
#include "app/project/ProjectTree.h"
#include "app/commands/ReportCommands.h"
#include "app/faceplates/FaceplateParts.h"
#include "core/ProgramValues.h"
#include "reports/pipeline/ReportLaunchers.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace zel {

namespace {

// SelectedPanelPosition returns a plain position and cannot say "nothing selected". That case is
// caught here and becomes an empty optional, which the difference report tests before it asks the
// project for the panel's status.
std::optional<TPanelPosition> SelectedPosition(TFormZelcor& window)
{
    if (!window.ProjectTree() || !window.ProjectTree()->currentItem() || !window.SelectedPanelPosition)
        return std::nullopt;
    return window.SelectedPanelPosition();
}

} // namespace

// Built at the first use and kept by the window. The functions in the view hold the window's
// pointer, so they must not be called after the window is gone.
TADXTransferCommands& TFormZelcor::TransferCommands()
{
    if (!fTransferCommands) {
        TTransferView view;
        view.ShowLCDLines = [this](const QString& line1, const QString& line2) {
            UpdateLCDLabels(1, line1);
            UpdateLCDLabels(2, line2);
        };
        view.ReloadRenamedPanel = [this] { ReloadRenamedPnl(); };
        // The window's own RedispatchSelectedNode is tested at each call, so it may be set after
        // this object is built.
        view.RedispatchSelectedNode = [this] {
            if (RedispatchSelectedNode)
                RedispatchSelectedNode();
        };
        view.Post = [this](int offset) { fMessages->Post(offset); };
        // fSession is dereferenced here, so the session must exist before the first panel command
        // runs.
        fTransferCommands = std::make_shared<TADXTransferCommands>(*fModel, fDialogs, *fSession, std::move(view));
    }
    return *fTransferCommands;
}

TReportCommands& TFormZelcor::ReportCommands()
{
    if (!fReportCommands) {
        TReportView view;
        view.PanelNodeText = [this] { return SelectedPanelNodeText ? SelectedPanelNodeText() : QString(); };
        view.SelectedPosition = [this] { return SelectedPosition(*this); };
        view.Post = [this](int offset) { fMessages->Post(offset); };
        // Qt keeps override cursors on a stack: each Busy(true) needs its own Busy(false), or the
        // wait cursor stays.
        view.Busy = [](bool busy) {
            if (busy)
                QApplication::setOverrideCursor(Qt::WaitCursor);
            else
                QApplication::restoreOverrideCursor();
        };
        fReportCommands = std::make_shared<TReportCommands>(*fModel, fDialogs, std::move(view));
        // SetReportUi gets a bare pointer and the window keeps the object alive in
        // fSystemReportUi. Without it ShowSystemReport only logs a warning and shows nothing.
        fSystemReportUi = std::make_shared<TWindowReportUi>(this);
        fReportCommands->SetReportUi(fSystemReportUi.get());
    }
    return *fReportCommands;
}

void TFormZelcor::BindPanelCommands()
{
    namespace M = PostedMessage;
    // The caption is the key to the menu item, with its "&" in the right place. A caption changed
    // in the menu but not here leaves the item without its command, and the log names it.
    const auto bind = [this](const char* caption, std::function<void()> command) {
        if (QAction* action = MenuAction(QString::fromUtf8(caption)))
            BindCommand(action, [command = std::move(command)] { command(); });
        else
            qCWarning(lcApp) << "No menu item" << caption;
    };
    // The lambdas ask for the command object at the click, so binding the menu does not create it
    // yet.
    bind("Read From Panel", [this] { TransferCommands().btnReadFromPanelClick(); });
    bind("Write To Panel", [this] { TransferCommands().btnWriteToPanelClick(); });
    // The commands that read the configuration or the project from their files: what was typed
    // is saved first, as "&Save" saves it; a save that fails and is not tried again stops them.
    const auto bindSaved = [this, bind](const char* caption, std::function<void()> command) {
        bind(caption, [this, command = std::move(command)] {
            if (SaveBeforeCommand())
                command();
        });
    };
    bindSaved("Validate Project", [this] { TransferCommands().mnuValidateProjectClick(); });
    // The history, walk test, sensitivity and device status commands show record files uploaded
    // from the panel, not the configuration, so they are bound without the save.
    bind("&History", [this] { ReportCommands().mnuReportPanelHistoryClick(); });
    bind("&Walk Test", [this] { ReportCommands().mnuReportPanelWalkTestClick(); });
    bind("Device S&ensitivity", [this] { ReportCommands().mnuReportDeviceSensitivityClick(); });
    bind("&Device Status", [this] { ReportCommands().mnuReportPanelDeviceStatusClick(); });
    bindSaved("&Configuration", [this] { ReportCommands().mnuPanelConfigurationClick(); });
    bindSaved("Diale&r Report", [this] { ReportCommands().mnuDialerReportClick(); });
    bind("Panel &Status", [this] { ReportCommands().mnuReportPanelStatusClick(); });
    bindSaved("Difference Report", [this] { ReportCommands().mnuReportDifferenceClick(); });
    bindSaved("Releasing Report", [this] { ReportCommands().mnuReportRELClick(); });
    bindSaved("&Project", [this] { ReportCommands().mnuReportSystemProjectClick(); });
    bind("&User", [this] { ReportCommands().mnuReportSystemUserClick(); });
    bind("&Activity", [this] { ReportCommands().mnuReportSystemActivityClick(); });

    // The read's completion runs first and the sensor display second, because FerrowSensors() must
    // be asked after the new panel data has been taken over.
    fMessages->SetHandler(M::ADXReadDone, [this](const QString&) {
        TransferCommands().WMADXReadDone();
        // The panel block read sets the sensor-series switch.
        FaceplateParts().ShowFerrowSensors(FerrowSensors());
    });
    fMessages->SetHandler(M::ADXWriteDone, [this](const QString&) { TransferCommands().WMADXWriteDone(); });
    fMessages->SetHandler(M::DiffReadDone, [this](const QString&) { ReportCommands().WMDiffReadDone(); });
    // OfferUpload posts HistoryReportReady plus the kind's number, and this loop registers the
    // same sums. A kind with the value 2, for example, is posted and handled at HistoryReportReady
    // + 2. A new kind needs an entry here and a case in both switches of TReportCommands.
    for (const TUploadReport kind :
         {TUploadReport::History, TUploadReport::WalkTest, TUploadReport::Sensitivity, TUploadReport::DeviceStatus})
        fMessages->SetHandler(M::HistoryReportReady + int(kind),
                              [this, kind](const QString&) { ReportCommands().WMUploadReportReady(kind); });
}

// ReportMenuItems decides what each panel family offers and this method only applies it, so a
// changed rule belongs there. It has to run again whenever another family of panel is opened or
// the panel is closed.
void TFormZelcor::ApplyReportMenus(TOpenPanel family)
{
    const TReportMenuItems items = ReportMenuItems(family);
    // "&Panel" of the reports and "&Tools" are there for the open panel.
    if (QMenu* panel = MenuByCaption(QStringLiteral("&Panel")))
        panel->menuAction()->setEnabled(items.PanelMenuEnabled);
    if (QMenu* tools = MenuByCaption(QStringLiteral("&Tools")))
        tools->menuAction()->setEnabled(items.PanelMenuEnabled);
    // A caption that is not found is passed over without a log entry, unlike in BindPanelCommands.
    const auto show = [this](const char* caption, bool visible) {
        if (QAction* action = MenuAction(QString::fromUtf8(caption)))
            action->setVisible(visible);
    };
    show("&Walk Test", items.WalkTest);
    show("Device S&ensitivity", items.Sensitivity);
    show("&Device Status", items.DeviceStatus);
    show("Diale&r Report", items.DialerReport);
    show("Panel &Status", items.PanelStatus);
    // After a QorB migration an addressable panel still gives ReleasingReport as true, but the
    // flag makes it true && !true, so the item stays hidden.
    show("Releasing Report", items.ReleasingReport && !fReleasingReportWithdrawn);
}

} // namespace zel
