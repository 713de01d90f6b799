#pragma once
// The program as it is shipped, built in one place. ComposeProgram makes everything the program
// works with, in the order the program needs it: the file-name object with the string table and
// the program folder, the device store of addressable panels, the dialogs, the log-on dialogs and
// the main window with its model. Start then runs the main window's start-up, which creates the
// settings, the project objects, the users, the communication status window, the addressable
// session manager with its links and ports and (addressable channels) the device catalog, and
// after the log-on the conventional link and the conventional status object, which it installs
// where the panels and the conventional link look for it.
//
// main() and the end-to-end tests build the program through this function alike; what differs
// between a technician at the keyboard and a test is passed in TProgramParts, everything else is
// the same.

#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace zel {

class ILogonUi;
class ISerialLine;
class ITimerSource;
class IUserDialogs;
class TFormZelcor;
class TUsers;

struct TProgramParts {
    // The name the program was started under; it chooses the channel.
    QString ExecutablePath;
    // Boxes and questions. Null: the program's own (scripted answers when ZELCOR_SCRIPTED_ANSWERS
    // names a file, message boxes otherwise). Not owned; it must outlive the program.
    IUserDialogs* Dialogs = nullptr;
    // Makes the log-on dialogs over the users store. Empty: the program's own (the scripted
    // answers when the run is scripted, the log-on windows otherwise).
    std::function<std::unique_ptr<ILogonUi>(TUsers& users)> MakeLogonUi;
    // Makes the serial lines of the conventional link and of the addressable modem link. Empty:
    // the machine's serial ports (TSerialLineTransport).
    std::function<std::unique_ptr<ISerialLine>()> MakeSerialLine;
    // The clock of the links' time-outs and the session's timers. Null: Qt's timers. Not owned;
    // it must outlive the program.
    ITimerSource* Timers = nullptr;
};

class TProgram {
public:
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    TFormZelcor& MainWindow() const { return *fWindow; }
    IUserDialogs& Dialogs() const { return *fDialogs; }

    // Runs the start-up and the log-on and shows the main window; false: the program ends (an
    // error was shown, the log-on failed or was cancelled, or Close was asked meanwhile).
    bool Start();

    // Closes the program as E&xit does, also while modal dialogs or popups are open: each open
    // dialog is cancelled and each popup (a menu, a drop-down list, a calendar) closed without a
    // choice, and so is every one that opens until the program has ended; the main window
    // then closes (after the start-up, when the start-up is still running). Nothing is asked on
    // the way (a signal asks it, with nobody to answer): what cannot be saved is reported only.
    void Close();
    bool CloseAsked() const { return fCloseAsked; }

private:
    friend std::unique_ptr<TProgram> ComposeProgram(TProgramParts parts);
    TProgram() = default;
    // The popups and the modal dialogs open.
    void CancelDialogs();
    void CloseWhenDialogsEnded(int delayMs);

    bool fOwnFiles = false;
    std::unique_ptr<IUserDialogs> fOwnDialogs;
    IUserDialogs* fDialogs = nullptr;
    std::unique_ptr<TFormZelcor> fWindow;
    std::unique_ptr<QObject> fDialogCanceller;
    bool fStarting = false;
    bool fStarted = false;
    bool fCloseAsked = false;
};

// Builds the program; the main window is not shown until Start.
std::unique_ptr<TProgram> ComposeProgram(TProgramParts parts = {});

} // namespace zel
