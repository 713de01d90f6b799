#pragma once
// TConvCommands: the conventional "&Communication" commands of the main window (and of the
// modem picture's pop-up menu) without the window. Each command hands an operation to the
// conventional communication window, which dials and runs it over the conventional link; the
// link's events post the completion messages (0x12 read done, 0x14 history, 0x15 status) and the
// handlers here finish the work: the read ends with the difference report and the question
// whether the data read replaces the project's configuration. A read that does not complete
// (failed, hung up, its line or its panel gone, the program closed) keeps nothing of what it
// read: the copy taken before it goes back over the panel's file, and the panel on show is
// opened again from it. From the start of a read until the answer Yes the panel's file is the
// project's configuration: that copy is also kept in the version folder
// (panels/KeptConfiguration.h), whose record names what the read writes before it is written, so
// a run cut at any step before the answer (killed, a power cut) gets it back at the next opening.
// Data read that cannot be written is told ("The CU data was not overwritten with the panel
// data.", the file and why) and nothing is asked; after No whose copy cannot go back, the panel
// shows the copy (unsaved until its file holds it), and nothing of the read is saved again; a
// file saved since the read left it keeps that save, and the copy is set aside and told. Yes
// whose answer cannot be written says so at once, with what the next opening does. A panel
// whose read another program waits on is not read into here.
//
// Before a read anything is touched, the dial check runs (a phone number, or the direct COM
// port): a refused command leaves no ".ORG" copy and the panel's updates on. A Visitor runs no
// command that talks to the panel. Hang Up works for everyone, also when nothing runs. Once the
// link has gone (the program closing), the commands and the completions do nothing.

#include "core/Enumerations.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace zel {

class IUserDialogs;
class TCommunication;
class TConvFamilyPanel;
class TPanelBase;
class TPropComPort;

// Turns the conventional link's posted events into calls of the link that posted them: the
// panel will call back (AutoAnswer) and the session was ended (HangUp). A message whose link has
// gone meanwhile (the program closing) is dropped.
class TConvLinkEvents : public QObject {
public:
    explicit TConvLinkEvents(QObject* parent = nullptr) : QObject(parent) {}
    bool event(QEvent* event) override;
};

// What the commands need of the main window.
struct TConvCommandHooks {
    // The current panel (null when none is open).
    std::function<TPanelBase*()> Panel;
    std::function<TAuthority()> Authority;
    // Posts an offset from the user message base (0x12, 0x14, 0x15).
    std::function<void(int offset)> Post;
    // The modem picture's blinking.
    std::function<void(bool on)> ModemLight;
    std::function<void(bool visible)> InspectorVisible;
    // The communication window: give it the panel and the operation, show it and dial.
    std::function<void(TPanelBase* panel, quint8 command)> StartCommunication;
    std::function<void(bool visible)> CommunicationVisible;
    // Opens the current panel again from its ".XML" file; the panel now current (null: failed).
    std::function<TPanelBase*()> ReopenPanel;
    // Frees the open panel objects without saving them (the program is closing).
    std::function<void()> DropPanel;
    // The reports: the data read against the ".ORG" copy, the history and the status.
    std::function<void(TPanelBase& panel)> OpenDifferenceReport;
    std::function<void(TPanelBase& panel)> OpenHistoryReport;
    std::function<void(TPanelBase& panel)> OpenStatusReport;
    // The faceplate's remote module labels of the panel's model.
    std::function<void()> RefreshRemoteModuleLabels;
    // Maximizes the main window and brings it to the front.
    std::function<void()> BringToFront;
    // After a write: the tree rebuilt, the panel node selected again, the faceplate shown.
    std::function<void()> WriteDone;
};

class TConvCommands {
public:
    TConvCommands(TCommunication& link, TPropComPort& settings, IUserDialogs& dialogs, TConvCommandHooks hooks);

    // ---- Commands ----
    void mnuReadPanelDialerClick();
    void mnuWritePanelDialerClick();
    void mnuReadPanelStatusClick();
    void mnuReadPanelHistoryClick();
    void mnuChangeAccessCodeClick();
    void mnuHangUpClick();

    // ---- Completion messages ----
    void WMConvReadDone();          // 0x12
    void WMConvHistoryUploaded();   // 0x14
    void WMConvStatusUploaded();    // 0x15
    void WMConvReadNotCompleted();  // 0x16

    // True while a read fills the panel of that name (from the command until its end).
    bool Reads(const QString& panelName) const { return !fReadPanelName.isEmpty() && fReadPanelName == panelName; }
    // Exit or the window's close, before anything is saved: a read under way ends, and the
    // configuration kept for it goes back before its panel, which holds what was read so far,
    // could be saved over the panel's file; the panel is then freed unsaved.
    void EndReadBeforeExit();
    // The program closes: the session ends first (the terminate request, then the hang-up), and
    // a read under way keeps nothing of what it read.
    void EndSessionAtExit();

    // The checks before dialling: a plain conventional panel forces the modem; then a phone
    // number or the direct COM port is needed ("Please enter phone number" otherwise).
    bool CanDial(TPanelBase& panel);

private:
    // The command may run: a panel is open and the user may talk to it.
    TPanelBase* CommandPanel(const char* command);
    // CommandPanel and CanDial passed: the modem light is on and the panel returned.
    TPanelBase* PrepareCommand(const char* command);
    void ModemLight(bool on);
    // A status or history read whose upload posts the message.
    void Upload(const char* command, quint8 operation, int message);
    void DialPanel(TPanelBase& panel, quint8 command, const std::function<void()>& events = {});
    void UploadDone(bool history);
    void OnConvWriteDone();
    // The link has gone (the program is closing): a command or a completion has nothing to do.
    bool LinkGone(const char* what) const;
    // The read that did not complete: its panel's file back from the copy taken before it, and
    // the panel on show opened again from it (reopen), or freed unsaved.
    void ReadNotCompleted(bool reopen);
    // Keeps the copy taken before the read as the panel's file until the answer; false, having
    // said so, when it cannot be kept.
    bool KeepConfiguration(const QString& panelName, const QString& copy);
    // Puts the kept configuration back over the panel's file. When it cannot, the copy stays for
    // the next opening, and its path is returned (empty otherwise); when the file was saved since
    // the read left it, the copy is set aside. The lines that tell either go to *told, or into a
    // box of their own.
    QString PutBackOriginal(const QString& panelName, QString* told = nullptr);
    // Writes the data read into the panel's file, once the kept folder records what it writes;
    // false, with *failure naming the file and why, when it was not written.
    bool StoreReadData(TConvFamilyPanel& panel, QString& failure);
    // The answer Yes: the data read is the panel's file, the kept configuration goes; when the
    // answer cannot be recorded, a box says so and what the next opening does.
    void ReleaseConfiguration(const QString& panelName);
    template <class F> void Call(const F& hook) const
    {
        if (hook)
            hook();
    }

    // Through a guarded pointer: a completion posted before the program freed the link may
    // arrive after.
    QPointer<TCommunication> fLink;
    TPropComPort& fSettings;
    IUserDialogs& fDialogs;
    TConvCommandHooks fHooks;
    // The panel whose read is under way (empty: none).
    QString fReadPanelName;
    // The folder keeping its configuration until the answer (empty: none).
    QString fKeptFolder;
};

} // namespace zel
