#pragma once
// The main window's transfers with an addressable panel, without widgets: "Read from panel"
// into the actual panel object with the question whether the data read replaces the project's
// configuration, "Write to panel" after the releasing-module check and the validation gate with
// mapping results and short addresses prepared, and "Validate Project" (also of a conventional
// panel). The exchanges run in
// the session manager; the window gives what only it knows through TTransferView.

#include "app/mainwindow/PanelOpening.h"
#include "comm/adx/ADXLinkTypes.h"
#include "comm/session/SessionHost.h"
#include "core/Enumerations.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include <QPointer>
#include <QString>

namespace zel {

class IUserDialogs;
class TADXPanel;
class TMainWindowModel;
struct TRELErrors;

struct TTransferView {
    // Shows the banner lines in the faceplate's two LCD labels.
    std::function<void(const QString& line1, const QString& line2)> ShowLCDLines;
    // Reselects the current tree node, which opens the renamed panel again.
    std::function<void()> ReloadRenamedPanel;
    // Runs the tree's dispatcher again for the selected node: the faceplate and the inspector
    // show the panel reopened after a read.
    std::function<void()> RedispatchSelectedNode;
    // Posts a message of the window (0x1E, 0x1F, ...); its handler runs after the current callback.
    std::function<void(int offset)> Post;
};

class TADXTransferCommands {
public:
    TADXTransferCommands(TMainWindowModel& model, IUserDialogs& dialogs, ISessionHost& host, TTransferView view);

    // The authority the commands check; the model's current user unless a caller sets it.
    std::function<TAuthority()> Authority;

    // ---- Read ----
    void btnReadFromPanelClick();
    void OnADXReadComplete();
    void WMADXReadDone();

    // ---- Write ----
    void btnWriteToPanelClick();
    void OnADXWriteComplete();
    void WMADXWriteDone();
    void ShowRELErrors(const TRELErrors& errors);

    // ---- Validate Project ----
    // Of the open panel: an addressable one's correlations and devices, a conventional one's
    // stored values the panel cannot take; the report, or the box that nothing was found.
    void mnuValidateProjectClick();

    // The project panel's contact, CU dialer, COM port and TCP/IP settings cloned into the panel
    // read, so that what the project decides about reaching the panel survives the read.
    static void CloneLinkSettings(TADXPanel& project, TADXPanel& read);
    // "Status" of the named panel (the panel that was read, wherever the tree stands) in the
    // project document set to "Read" and the project saved.
    static void MarkPanelRead(TMainWindowModel& model, const QString& panelName);

    // Connection state saved when the last write started.
    TConnectionStatusType StatusBeforeWrite() const { return fStatusBeforeWrite; }

private:
    TADXPanel* ProjectPanel() const;
    bool MayTransfer() const;
    bool MayOverwrite() const;
    // The panel read replaces the project's configuration (answer Yes).
    void OverwriteWithPanelData(TADXPanel& panel, TADXPanel& actual);
    void SaveActual(TADXPanel* actual);
    // The status window says where the data of a read kept apart is, and why it was kept apart.
    void TellKeptApart(const TADXPanel* actual);
    // The codes the read left without meaning, in olive in the status window.
    void ListIgnoredValues(const QStringList& ignored);
    bool ReadSessionFailed() const;
    // The box that ends a read: the status window's completion line, and how many device
    // records the read did not take.
    QString ReadCompleteText() const;
    // Brings the status window to the front; only a hidden one is shown anew (which empties it).
    void ShowStatusWindow();

    TMainWindowModel& fModel;
    IUserDialogs& fDialogs;
    ISessionHost& fHost;
    TTransferView fView;
    TConnectionStatusType fStatusBeforeWrite = TConnectionStatusType::ctDisconnected;
    bool fReadSessionError = false;
    // The project panel the last read ended for, and its name: the read's result belongs to it
    // even when another panel was selected before the result was told.
    QPointer<TADXPanel> fReadPanel;
    QString fReadPanelName;
    // The status window's completion line of the last read.
    QString fReadCompleteText;
    bool fWriteSessionError = false;
};

} // namespace zel
