#include "app/commands/ConvCommands.h"

#include "app/AppLog.h"
#include "app/mainwindow/PostedMessages.h"
#include "comm/conventional/Communication.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/FileFailures.h"
#include "core/FolderRoutines.h"
#include "core/PropComPort.h"
#include "core/UserDialogs.h"
#include "panels/ConvFamilyPanel.h"
#include "panels/ConvPanel.h"
#include "panels/KeptConfiguration.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace zel {

namespace {
constexpr const char* kNotOverwritten = "The CU data was not overwritten with the panel data.";
} // namespace

bool TConvLinkEvents::event(QEvent* event)
{
    auto* posted = dynamic_cast<TConvLinkEvent*>(event);
    if (!posted)
        return QObject::event(event);
    TCommunication* link = posted->Link();
    if (!link) {
        qCInfo(lcApp) << "Conventional link message" << int(event->type()) << "dropped: the link has gone";
        return true;
    }
    if (event->type() == TCommunication::CallBackEvent)
        link->AutoAnswer();
    else if (event->type() == TCommunication::SessionEndedEvent)
        link->HangUp();
    return true;
}

TConvCommands::TConvCommands(TCommunication& link, TPropComPort& settings, IUserDialogs& dialogs,
                             TConvCommandHooks hooks)
    : fLink(&link)
    , fSettings(settings)
    , fDialogs(dialogs)
    , fHooks(std::move(hooks))
{
}

bool TConvCommands::LinkGone(const char* what) const
{
    if (fLink)
        return false;
    qCInfo(lcApp) << what << "dropped: the conventional link has gone";
    return true;
}

TPanelBase* TConvCommands::CommandPanel(const char* command)
{
    if (LinkGone(command))
        return nullptr;
    TPanelBase* panel = fHooks.Panel ? fHooks.Panel() : nullptr;
    if (!dynamic_cast<TConvFamilyPanel*>(panel)) {
        qCWarning(lcApp) << command << "without an open conventional panel";
        return nullptr;
    }
    if (fHooks.Authority && fHooks.Authority() == TAuthority::Visitor) {
        qCWarning(lcApp) << command << "refused: a visitor does not communicate with panels";
        return nullptr;
    }
    return panel;
}

bool TConvCommands::CanDial(TPanelBase& panel)
{
    if (LinkGone("Dial"))
        return false;
    // A plain conventional panel is always dialled by modem.
    if (dynamic_cast<TConvPanel*>(&panel) && fSettings.UseComPort() != TNoYes::No)
        fSettings.SetUseComPort(TNoYes::No);
    fLink->SetPanel(&panel);
    if (fLink->PhoneNumExists() || fSettings.UseComPort() == TNoYes::Yes)
        return true;
    fDialogs.ShowMessage(TDialogKind::Information, Tr("Please enter phone number"));
    return false;
}

void TConvCommands::DialPanel(TPanelBase& panel, quint8 command, const std::function<void()>& events)
{
    if (LinkGone("Dial"))
        return;
    fLink->OnUpdate = [this] {
        if (fHooks.Post)
            fHooks.Post(PostedMessage::ConvReadDone);
    };
    fLink->OnNotCompleted = [this] {
        if (fHooks.Post)
            fHooks.Post(PostedMessage::ConvReadNotCompleted);
    };
    // The command's own events are in place before the exchange starts.
    if (events)
        events();
    if (fHooks.InspectorVisible)
        fHooks.InspectorVisible(false);
    if (fHooks.StartCommunication)
        fHooks.StartCommunication(&panel, command);
}

TPanelBase* TConvCommands::PrepareCommand(const char* command)
{
    TPanelBase* panel = CommandPanel(command);
    if (!panel || !CanDial(*panel))
        return nullptr;
    ModemLight(true);
    return panel;
}

void TConvCommands::ModemLight(bool on)
{
    if (fHooks.ModemLight)
        fHooks.ModemLight(on);
}

void TConvCommands::mnuReadPanelDialerClick()
{
    // A panel whose file another program's read waits on (also one begun since the panel
    // opened here) is not read into here.
    if (auto* conv = dynamic_cast<TConvFamilyPanel*>(fHooks.Panel ? fHooks.Panel() : nullptr)) {
        const QString why = conv->WritesRefused().isEmpty() ? conv->KeptElsewhere() : conv->WritesRefused();
        if (!why.isEmpty()) {
            fDialogs.ShowMessage(TDialogKind::Information, why);
            return;
        }
    }
    TPanelBase* panel = PrepareCommand("Read from panel");
    if (!panel)
        return;
    // What was typed into the panel goes into its file first, as leaving the panel saves it: the
    // file then holds what the technician had, however the read ends.
    if (panel->HasUnsavedChanges()) {
        const QString name = panel->GetPanelName();
        const bool saved = fHooks.SaveBeforeRead ? fHooks.SaveBeforeRead() : panel->SavePanel();
        // The file kept as it is on disk opens the panel again; Save As leaves it in another version.
        panel = fHooks.Panel ? fHooks.Panel() : nullptr;
        if (!saved || !dynamic_cast<TConvFamilyPanel*>(panel) || panel->GetPanelName() != name
            || panel->HasUnsavedChanges() || !CanDial(*panel)) {
            qCInfo(lcApp) << "Nothing was read: the panel's changes were not saved before the read";
            ModemLight(false);
            return;
        }
    }
    auto& conv = static_cast<TConvFamilyPanel&>(*panel);
    // What the panel holds now comes back whenever the data read is not taken.
    if (!conv.SetConfigurationAside()) {
        qCWarning(lcApp) << "The panel could not be kept aside during the read:" << conv.GetLastError();
        fDialogs.ShowMessage(TDialogKind::Error,
                             Tr("Nothing was read: the configuration could not be kept during the read.") + u'\n' + conv.GetLastError());
        ModemLight(false);
        return;
    }
    // The project's configuration before the read: the difference report compares against it.
    const QString copy = TADXFiles::Instance().GetOrigPanelFileName(panel->GetPanelName());
    if (!panel->SavePanelAs(copy)) {
        qCWarning(lcApp) << "The copy before the read could not be saved:" << copy << panel->GetLastError();
        conv.TakeConfigurationBack();
        fDialogs.ShowMessage(TDialogKind::Error, panel->GetLastError().isEmpty() ? Tr("Cannot save file: ") + copy
                                                                                 : panel->GetLastError());
        ModemLight(false);
        return;
    }
    if (!KeepConfiguration(panel->GetPanelName(), copy)) {
        conv.TakeConfigurationBack();
        ModemLight(false);
        return;
    }
    panel->EnableUpdate(false);
    fReadPanelName = panel->GetPanelName();
    DialPanel(*panel, TCommunication::opReadAll);
}

void TConvCommands::mnuWritePanelDialerClick()
{
    if (TPanelBase* panel = PrepareCommand("Write to panel"))
        DialPanel(*panel, TCommunication::opWrite, [this] {
            fLink->OnUpLoad = nullptr;
            fLink->OnUpdate = nullptr;
            fLink->OnDownLoad = [this] { OnConvWriteDone(); };
        });
}

void TConvCommands::Upload(const char* command, quint8 operation, int message)
{
    if (TPanelBase* panel = PrepareCommand(command))
        DialPanel(*panel, operation, [this, message] {
            fLink->OnUpLoad = [this, message] {
                if (fHooks.Post)
                    fHooks.Post(message);
            };
        });
}

void TConvCommands::mnuReadPanelStatusClick()
{
    Upload("Read panel status", TCommunication::opStatus, PostedMessage::ConvStatusUploaded);
}

void TConvCommands::mnuReadPanelHistoryClick()
{
    Upload("Read panel history", TCommunication::opHistory, PostedMessage::ConvHistoryUploaded);
}

void TConvCommands::mnuChangeAccessCodeClick()
{
    if (TPanelBase* panel = PrepareCommand("Change passcode"))
        DialPanel(*panel, TCommunication::opAccessCode);
}

void TConvCommands::mnuHangUpClick()
{
    ModemLight(false);
    if (fLink)
        fLink->TerminateCommunications();
    if (fHooks.CommunicationVisible)
        fHooks.CommunicationVisible(false);
}

void TConvCommands::WMConvReadDone()
{
    if (LinkGone("The end of a read"))
        return;
    fReadPanelName.clear();
    auto* panel = dynamic_cast<TConvFamilyPanel*>(fHooks.Panel ? fHooks.Panel() : nullptr);
    if (!panel) {
        qCWarning(lcApp) << "Conventional read finished without an open panel";
        // Nobody answered, and the read wrote nothing: the panel's file stays as it is.
        LetKeptGo();
        return;
    }
    if (fHooks.CommunicationVisible)
        fHooks.CommunicationVisible(false);
    if (fHooks.InspectorVisible)
        fHooks.InspectorVisible(false);
    const QString panelName = panel->GetPanelName();

    // The data read goes over the panel's file only as the technician says when another program
    // or a hand changed that file since this program read it.
    switch (SettleBeforeWrite(*panel)) {
    case TReadSettled::Write:
        break;
    case TReadSettled::KeptOnDisk: {
        qCInfo(lcApp) << "The data read from panel" << panelName << "was not written: its file is kept as it is on disk";
        LetKeptGo();
        // The panel shows what its file holds.
        TPanelBase* reopened = fHooks.ReopenPanel ? fHooks.ReopenPanel() : nullptr;
        if (!reopened)
            qCWarning(lcApp) << "Panel" << panelName << "could not be opened again after the read";
        EndRead(reopened);
        return;
    }
    case TReadSettled::Dropped: {
        qCInfo(lcApp) << "The data read from panel" << panelName << "was not written: the technician did not write over its file";
        LetKeptGo();
        auto* current = dynamic_cast<TConvFamilyPanel*>(fHooks.Panel ? fHooks.Panel() : nullptr);
        // Save As left the panel in another version; else it is as it was before the read.
        if (current && current->GetPanelName() == panelName)
            current->TakeConfigurationBack();
        EndRead(current);
        return;
    }
    }

    // The data read goes into the panel's file only once the kept folder records it; when it
    // cannot be stored, nothing is asked and the technician's configuration stays.
    QString failure;
    bool taken = false;
    TPutBack back = TPutBack::Done;
    if (!KeepFileAsItIsNow(panelName, failure)) {
        qCWarning(lcApp) << "The data read was not stored for panel" << panelName << failure;
        LetKeptGo();
        fDialogs.ShowMessage(TDialogKind::Error, Tr(kNotOverwritten) + u'\n' + failure);
    } else if (StoreReadData(*panel, failure)) {
        if (fHooks.OpenDifferenceReport)
            fHooks.OpenDifferenceReport(*panel);
        taken = fDialogs.AskYesNo(TDialogKind::Information, Tr("Overwrite CU data with panel data?"));
        if (taken)
            ReleaseConfiguration(panelName);
        else
            back = PutBackOriginal(panelName);
    } else {
        qCWarning(lcApp) << "The data read could not be stored for panel" << panelName << failure;
        QString notBack;
        back = PutBackOriginal(panelName, &notBack);
        fDialogs.ShowMessage(TDialogKind::Error, Tr(kNotOverwritten) + u'\n' + failure + notBack);
    }

    // No, or nothing stored: the panel's file is as it was and the panel holds again what it held
    // before the read. When the file still holds the data read (the copy stays for the next
    // opening), the panel counts as unsaved, so a save writes what it holds over the data read.
    if (!taken && back != TPutBack::SetAside) {
        panel->TakeConfigurationBack();
        if (back == TPutBack::Failed)
            panel->TakeFileAsWritten();
        EndRead(panel);
        return;
    }
    // Yes, or a save made since the read left the file stays there: the panel opens again from it.
    TPanelBase* reopened = fHooks.ReopenPanel ? fHooks.ReopenPanel() : panel;
    if (!reopened) {
        qCWarning(lcApp) << "Panel" << panelName << "could not be opened again after the read";
        return;
    }
    EndRead(reopened);
}

TReadSettled TConvCommands::SettleBeforeWrite(TConvFamilyPanel& panel)
{
    // Nobody to ask: a file changed on disk is never written over unasked.
    if (!fHooks.SettleBeforeReadIsWritten)
        return panel.FilesChangedOnDisk().isEmpty() ? TReadSettled::Write : TReadSettled::Dropped;
    // Each call swaps the data read and what the panel held before it (aside, then back).
    const QPointer<TConvFamilyPanel> guarded(&panel);
    return fHooks.SettleBeforeReadIsWritten([guarded](bool) {
        if (guarded)
            guarded->SwapConfigurationAside();
    });
}

void TConvCommands::EndRead(TPanelBase* panel)
{
    Call(fHooks.RefreshRemoteModuleLabels);
    Call(fHooks.BringToFront);
    if (fHooks.CommunicationVisible)
        fHooks.CommunicationVisible(true);
    if (panel)
        panel->EnableUpdate(true);
}

bool TConvCommands::KeepConfiguration(const QString& panelName, const QString& copy)
{
    // The copy of a read that never ended is superseded by this one.
    if (!fKeptFolder.isEmpty())
        ReleaseKeptFiles(std::exchange(fKeptFolder, QString()));
    fKeptBytes.clear();
    const QString file = TADXFiles::Instance().GetPanelFileName(panelName);
    // The panel's file as it is on disk, byte for byte; a panel whose file is gone keeps the copy
    // of what it holds.
    const QString source = QFileInfo(file).isFile() ? file : copy;
    QFile original(source);
    QString error;
    if (original.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = original.readAll();
        if (original.error() == QFileDevice::NoError) {
            fKeptFolder = KeepFiles(QFileInfo(file).absolutePath(), {{QFileInfo(file).fileName(), bytes}}, &error);
            fKeptBytes = bytes;
        } else {
            error = FileOperationFailure(TFileOperation::Read, source, original.errorString());
        }
    } else {
        error = FileOperationFailure(TFileOperation::Read, source, original.errorString());
    }
    if (!fKeptFolder.isEmpty())
        return true;
    qCWarning(lcApp) << "The project's configuration could not be kept during the read:" << error;
    fDialogs.ShowMessage(TDialogKind::Error, Tr("Nothing was read: the configuration could not be kept during the read.") + u'\n' + error);
    return false;
}

bool TConvCommands::KeepFileAsItIsNow(const QString& panelName, QString& failure)
{
    const QString file = TADXFiles::Instance().GetPanelFileName(panelName);
    if (fKeptFolder.isEmpty() || !QFileInfo(file).isFile())
        return true;
    QFile onDisk(file);
    QByteArray now;
    if (onDisk.open(QIODevice::ReadOnly))
        now = onDisk.readAll();
    if (!onDisk.isOpen() || onDisk.error() != QFileDevice::NoError) {
        failure = FileOperationFailure(TFileOperation::Read, file, onDisk.errorString());
        return false;
    }
    if (now == fKeptBytes)
        return true;
    // Changed on disk during the read, and written over as the technician chose: No puts back the
    // file as it is now, not as the read found it.
    const QString folder = KeepFiles(QFileInfo(file).absolutePath(), {{QFileInfo(file).fileName(), now}}, &failure);
    if (folder.isEmpty())
        return false;
    const QString before = std::exchange(fKeptFolder, folder);
    fKeptBytes = now;
    if (QString error; !ReleaseKeptFiles(before, &error))
        qCWarning(lcApp) << "The copy taken as the read began could not be let go:" << before << error;
    return true;
}

void TConvCommands::LetKeptGo()
{
    const QString kept = std::exchange(fKeptFolder, QString());
    fKeptBytes.clear();
    if (QString error; !kept.isEmpty() && !ReleaseKeptFiles(kept, &error))
        qCWarning(lcApp) << "The copy kept during the read could not be let go:" << kept << error;
}

TPutBack TConvCommands::PutBackOriginal(const QString& panelName, QString* told)
{
    const QString kept = std::exchange(fKeptFolder, QString());
    fKeptBytes.clear();
    if (kept.isEmpty()) {
        qCWarning(lcApp) << "No configuration of panel" << panelName << "was kept to put back";
        return TPutBack::Done;
    }
    QString lines;
    const TPutBack result = PutBackKeptFiles(kept, &lines);
    if (result == TPutBack::Done)
        return result;
    if (result == TPutBack::Replaced) {
        // The copy is back; the file it went over, which could not be read, is set aside.
        qCWarning(lcApp).noquote() << "The project's configuration went back over a damaged file:" << lines;
        TKeptSettling settled;
        settled.Replaced = lines.split(u'\n');
        const QString text = KeptFilesNotice(settled);
        if (told)
            *told = u'\n' + text;
        else
            fDialogs.ShowMessage(TDialogKind::Warning, text);
        return result;
    }
    qCWarning(lcApp) << "The project's configuration was not put back from" << kept << lines;
    // Set aside: the later save stays the panel's file. Failed: the folder stays, and the next
    // opening of the project puts the copy back.
    TKeptSettling settled;
    settled.NotPutBack = lines.split(u'\n');
    const QString text = result == TPutBack::SetAside
        ? KeptFilesNotice(settled)
        : Tr("The configuration kept could not be put back over the panel's file.") + u'\n' + lines + u'\n'
            + Tr("The configuration kept in %1 is put back when the project is opened again.").arg(QDir::toNativeSeparators(kept));
    if (told)
        *told = u'\n' + text;
    else
        fDialogs.ShowMessage(TDialogKind::Error, text);
    return result;
}

bool TConvCommands::StoreReadData(TConvFamilyPanel& panel, QString& failure)
{
    const QString file = TADXFiles::Instance().GetPanelFileName(panel.GetPanelName());
    QByteArray data;
    if (!panel.StampedPanelData(data)) {
        failure = panel.GetLastError();
        return false;
    }
    // Recorded before it is written: a run cut at any step leaves the panel's file in a state the
    // kept folder names, so the next opening puts the copy back.
    if (!fKeptFolder.isEmpty() && !RecordKeptFiles(fKeptFolder, {{QFileInfo(file).fileName(), data}}, &failure))
        return false;
    QString why;
    if (WriteFileAtomically(file, {data}, &why))
        return true;
    failure = FileOperationFailure(TFileOperation::Write, file, why);
    return false;
}

void TConvCommands::ReleaseConfiguration(const QString& panelName)
{
    const QString kept = std::exchange(fKeptFolder, QString());
    fKeptBytes.clear();
    QString error;
    if (kept.isEmpty() || ReleaseKeptFiles(kept, &error))
        return;
    // The answer is not on disk: say at once what the next opening will do with it.
    qCWarning(lcApp) << "The answer Yes for panel" << panelName << "could not be recorded:" << error;
    fDialogs.ShowMessage(TDialogKind::Error,
                         Tr("The answer Yes could not be recorded.") + u'\n' + error + u'\n'
                             + Tr("When the project is opened again, the configuration kept in %1 goes back over the data read, as long as the panel's file still holds it.")
                                   .arg(QDir::toNativeSeparators(kept)));
}

void TConvCommands::ReadNotCompleted(bool reopen)
{
    const QString panelName = std::exchange(fReadPanelName, QString());
    if (panelName.isEmpty())
        return;
    qCWarning(lcApp) << "The read of panel" << panelName << "did not complete; the panel is as it was before it";
    // The read wrote nothing into the panel's file: the copy kept of it goes.
    LetKeptGo();
    // Another panel on show: the panel read into went, and what it held with it.
    TPanelBase* panel = fHooks.Panel ? fHooks.Panel() : nullptr;
    if (!panel || panel->GetPanelName() != panelName)
        return;
    auto* conv = dynamic_cast<TConvFamilyPanel*>(panel);
    if (conv && conv->TakeConfigurationBack()) {
        if (reopen)
            Call(fHooks.RefreshRemoteModuleLabels);
        panel->EnableUpdate(true);
        return;
    }
    // Nothing was kept aside: what the read left in the panel goes with it.
    if (!reopen) {
        Call(fHooks.DropPanel);
        return;
    }
    TPanelBase* reopened = fHooks.ReopenPanel ? fHooks.ReopenPanel() : nullptr;
    if (!reopened) {
        qCWarning(lcApp) << "Panel" << panelName << "could not be opened again after the read";
        return;
    }
    Call(fHooks.RefreshRemoteModuleLabels);
    reopened->EnableUpdate(true);
}

void TConvCommands::WMConvReadNotCompleted()
{
    if (!LinkGone("The end of a read that did not complete"))
        ReadNotCompleted(true);
}

void TConvCommands::EndReadBeforeExit()
{
    if (fReadPanelName.isEmpty() || LinkGone("The end of a read at exit"))
        return;
    // Nothing more is read into the panel before it goes.
    fLink->TerminateCommunications();
    ReadNotCompleted(false);
}

void TConvCommands::EndSessionAtExit()
{
    if (LinkGone("The end of the session at exit"))
        return;
    fLink->TerminateCommunications();
    // What a read under way has read goes before anything is saved.
    ReadNotCompleted(false);
    // The panel's acknowledgement is waited for as long as a failed operation waits for it.
    if (fLink->AwaitingReply()) {
        QEventLoop loop;
        QTimer poll;
        QElapsedTimer waited;
        waited.start();
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!fLink || !fLink->AwaitingReply() || waited.hasExpired(TCommunication::TerminateWaitMs))
                loop.quit();
        });
        poll.start(10);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (fLink)
        fLink->HangUp();
}

void TConvCommands::UploadDone(bool history)
{
    if (LinkGone(history ? "The end of a history read" : "The end of a status read"))
        return;
    if (fHooks.CommunicationVisible)
        fHooks.CommunicationVisible(false);
    if (fHooks.InspectorVisible)
        fHooks.InspectorVisible(false);
    TPanelBase* panel = fHooks.Panel ? fHooks.Panel() : nullptr;
    // The versions a status read put into the panel are stored in its file by the call: leaving
    // the panel later has nothing of the call's to save.
    if (!history && panel && panel->HasUnsavedChanges() && !panel->SavePanel())
        qCWarning(lcApp) << "The versions the status read gave are not in the panel's file yet:" << panel->GetLastError();
    const auto& open = history ? fHooks.OpenHistoryReport : fHooks.OpenStatusReport;
    if (panel && open)
        open(*panel);
    else if (!panel)
        qCWarning(lcApp) << "Conventional upload finished without an open panel";
    if (fLink)
        fLink->OnUpLoad = nullptr;
    Call(fHooks.BringToFront);
    if (fHooks.CommunicationVisible)
        fHooks.CommunicationVisible(true);
}

void TConvCommands::WMConvHistoryUploaded() { UploadDone(true); }

void TConvCommands::WMConvStatusUploaded() { UploadDone(false); }

void TConvCommands::OnConvWriteDone() { Call(fHooks.WriteDone); }

} // namespace zel
