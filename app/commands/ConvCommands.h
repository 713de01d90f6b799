#pragma once
// TConvCommands: the conventional "&Communication" commands of the main window (and of the
// modem picture's pop-up menu) without the window. Each command hands an operation to the
// conventional communication window, which dials and runs it over the conventional link; the
// link's events post the completion messages (0x12 read done, 0x14 history, 0x15 status) and the
// handlers here finish the work: the read ends with the difference report and the question
// whether the data read replaces the project's configuration.
//
// A read begins with what was typed into the panel saved, as leaving the panel saves it; what the
// panel then holds is kept aside (TConvFamilyPanel::SetConfigurationAside), and the panel's file,
// byte for byte, in the version folder (panels/KeptConfiguration.h), whose record names what the
// read writes before it is written, so a run cut at any step before the answer (killed, a power
// cut) gets the file back at the next opening. Before the data read goes over the panel's file,
// a file another program or a hand changed since this program read it is settled as every save
// settles it (the box of files changed on disk): written over, kept as it is on disk (the panel
// then shows it), or, at Cancel and Save As (which saves the project as it was before the read),
// left as it is with the panel as it was before the read. Yes keeps the data read and opens the
// panel again from its file. No, and a read that does not complete (failed, hung up, its line or
// its panel gone, the program closed), keep nothing of the read: the panel's file is as it was
// (byte for byte, as the read found it or as it was written over) and the panel holds again what
// it held before the read.
// Data read that cannot be written is told ("The CU data was not overwritten with the panel
// data.", the file and why) and nothing is asked; a copy that cannot go back after No stays for
// the next opening, which puts it back; a file saved since the read left it keeps that save, and
// the copy is set aside and told. Yes whose answer cannot be written says so at once, with what
// the next opening does. A panel whose read another program waits on is not read into here.
//
// Before a read anything is touched, the dial check runs (a phone number, or the direct COM
// port): a refused command leaves no ".ORG" copy and the panel's updates on. A Visitor runs no
// command that talks to the panel. Hang Up works for everyone, also when nothing runs. Once the
// link has gone (the program closing), the commands and the completions do nothing.

#include "app/mainwindow/PanelSaveBeforeLeaving.h"
#include "core/Enumerations.h"
#include "panels/KeptConfiguration.h"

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

using TReadSettled = TPanelSaveBeforeLeaving::TReadSettled;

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
    // Saves what was typed into the open panel before a read, as leaving it saves it (a file
    // changed on disk asked about first); false when the technician chose to stay.
    std::function<bool()> SaveBeforeRead;
    // Before the data read goes over the panel's file: a file changed on disk since this program
    // read it is settled (TPanelSaveBeforeLeaving::SettleBeforeReadIsWritten).
    std::function<TReadSettled(const std::function<void(bool aside)>& readAside)> SettleBeforeReadIsWritten;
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
    // Exit or the window's close, before anything is saved: a read under way ends, and the panel,
    // which holds what was read so far, holds again what it held before the read before it could
    // be saved over the panel's file.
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
    // The read that did not complete: the copy of the panel's file goes (the read wrote nothing
    // there), and the panel on show holds again what it held before the read; one with nothing
    // kept aside is opened again from its file (reopen), or freed unsaved.
    void ReadNotCompleted(bool reopen);
    // Keeps the panel's file as it is on disk (its copy before the read when there is no file)
    // until the answer; false, having said so, when it cannot be kept.
    bool KeepConfiguration(const QString& panelName, const QString& copy);
    // The panel's file changed since the read began (written over as the technician chose): it is
    // kept as it is now in place of the copy taken then. False, with *failure saying why, when it
    // cannot be kept: nothing may be written.
    bool KeepFileAsItIsNow(const QString& panelName, QString& failure);
    // The read wrote nothing into the panel's file: the copy kept of it goes.
    void LetKeptGo();
    // Asks about the panel's file changed on disk before the data read goes over it.
    TReadSettled SettleBeforeWrite(TConvFamilyPanel& panel);
    // The read's end: the remote module labels, the main window in front, the communication window
    // shown again, the panel's updates on.
    void EndRead(TPanelBase* panel);
    // Puts the kept file back over the panel's file. When it cannot, the copy stays for the next
    // opening (Failed); when the file was saved since the read left it, that save stays and the
    // copy is set aside (SetAside). The lines that tell either go to *told, or into a box of their
    // own.
    TPutBack PutBackOriginal(const QString& panelName, QString* told = nullptr);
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
    // The folder keeping the panel's file until the answer (empty: none), and what it keeps.
    QString fKeptFolder;
    QByteArray fKeptBytes;
};

} // namespace zel
