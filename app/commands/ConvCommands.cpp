#include "app/commands/ConvCommands.h"

#include "app/AppLog.h"
#include "app/mainwindow/PostedMessages.h"
#include "comm/conventional/Communication.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/FileFailures.h"
#include "core/FolderRoutines.h"
#include "core/PropComPort.h"
#include "core/PropPanel.h"
#include "comm/conventional/ConvCodecSupport.h"
#include "core/PropRemoteModule.h"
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
#include <memory>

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
    // The project's configuration before the read: the difference report compares against it,
    // and No puts it back.
    const QString copy = TADXFiles::Instance().GetOrigPanelFileName(panel->GetPanelName());
    if (!panel->SavePanelAs(copy)) {
        qCWarning(lcApp) << "The copy before the read could not be saved:" << copy << panel->GetLastError();
        fDialogs.ShowMessage(TDialogKind::Error, panel->GetLastError().isEmpty() ? Tr("Cannot save file: ") + copy
                                                                                 : panel->GetLastError());
        ModemLight(false);
        return;
    }
    if (!KeepConfiguration(panel->GetPanelName(), copy)) {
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
        // Nobody answered: the panel's file stays the project's configuration.
        if (!fKeptFolder.isEmpty())
            PutBackKeptFiles(std::exchange(fKeptFolder, QString()));
        return;
    }
    if (fHooks.CommunicationVisible)
        fHooks.CommunicationVisible(false);
    if (fHooks.InspectorVisible)
        fHooks.InspectorVisible(false);

    // What came from the panel whatever the answer: its remote modules and version texts.
    std::unique_ptr<TPropRemoteModule> remote(CreateProp<TPropRemoteModule>(nullptr));
    remote->Clone(panel->PropRemoteModule());
    TPropPanel* object = ConvPanelObject(*panel);
    const QString version = object ? object->Version() : QString();
    const QString revision = object ? object->Revision_Level() : QString();
    const QString dialerVersion = object ? object->Dialer_Version() : QString();
    const QString panelName = panel->GetPanelName();
    // The data read holds the remote modules as they are given back to the panel below (a
    // setting the file left empty is stored by its name), so that after Yes the panel opened
    // again from its file holds nothing the file does not.
    panel->PropRemoteModule()->Clone(remote.get());

    // The data read goes into the panel's file only once the kept folder records it; when it
    // cannot be stored, nothing is asked and the technician's configuration stays.
    QString failure;
    QString copyLeft;
    const bool stored = StoreReadData(*panel, failure);
    if (stored) {
        if (fHooks.OpenDifferenceReport)
            fHooks.OpenDifferenceReport(*panel);
        if (fDialogs.AskYesNo(TDialogKind::Information, Tr("Overwrite CU data with panel data?")))
            ReleaseConfiguration(panelName);
        else
            copyLeft = PutBackOriginal(panelName);
    } else {
        qCWarning(lcApp) << "The data read could not be stored for panel" << panelName << failure;
        QString notBack;
        PutBackOriginal(panelName, &notBack);
        fDialogs.ShowMessage(TDialogKind::Error, Tr(kNotOverwritten) + u'\n' + failure + notBack);
    }

    auto* reopened = dynamic_cast<TConvFamilyPanel*>(fHooks.ReopenPanel ? fHooks.ReopenPanel() : panel);
    if (!reopened) {
        qCWarning(lcApp) << "Panel" << panelName << "could not be opened again after the read";
        return;
    }
    // No, and the panel's file still holds the data read: the panel shows the copy kept, so no
    // save writes the data read again.
    if (!copyLeft.isEmpty() && !reopened->TakePanelFile(copyLeft))
        qCWarning(lcApp) << "The kept configuration could not be shown:" << copyLeft << reopened->GetLastError();
    // What the next opening puts back, or what was not stored, takes nothing of the panel read.
    if (stored && copyLeft.isEmpty()) {
        reopened->PropRemoteModule()->Clone(remote.get());
        if (TPropPanel* again = ConvPanelObject(*reopened)) {
            again->SetVersion(version);
            again->SetRevision_Level(revision);
            again->SetDialer_Version(dialerVersion);
        }
        // What the read records whatever the answer goes into the panel's file now, as a status
        // read's versions do: leaving the panel later has nothing of the read's to save.
        if (reopened->HasUnsavedChanges() && !reopened->SavePanel())
            qCWarning(lcApp) << "What the read gave the panel is not in its file yet:" << reopened->GetLastError();
    }
    Call(fHooks.RefreshRemoteModuleLabels);
    Call(fHooks.BringToFront);
    if (fHooks.CommunicationVisible)
        fHooks.CommunicationVisible(true);
    reopened->EnableUpdate(true);
}

bool TConvCommands::KeepConfiguration(const QString& panelName, const QString& copy)
{
    // The copy of a read that never ended is superseded by this one.
    if (!fKeptFolder.isEmpty())
        ReleaseKeptFiles(std::exchange(fKeptFolder, QString()));
    const QString file = TADXFiles::Instance().GetPanelFileName(panelName);
    QFile original(copy);
    QString error;
    if (original.open(QIODevice::ReadOnly))
        fKeptFolder = KeepFiles(QFileInfo(file).absolutePath(), {{QFileInfo(file).fileName(), original.readAll()}}, &error);
    else
        error = FileOperationFailure(TFileOperation::Read, copy, original.errorString());
    if (!fKeptFolder.isEmpty())
        return true;
    qCWarning(lcApp) << "The project's configuration could not be kept during the read:" << error;
    fDialogs.ShowMessage(TDialogKind::Error, Tr("Nothing was read: the configuration could not be kept during the read.") + u'\n' + error);
    return false;
}

QString TConvCommands::PutBackOriginal(const QString& panelName, QString* told)
{
    const QString kept = std::exchange(fKeptFolder, QString());
    if (kept.isEmpty()) {
        qCWarning(lcApp) << "No configuration of panel" << panelName << "was kept to put back";
        return {};
    }
    const QString file = TADXFiles::Instance().GetPanelFileName(panelName);
    QString lines;
    const TPutBack result = PutBackKeptFiles(kept, &lines);
    if (result == TPutBack::Done)
        return {};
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
        return {};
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
    return result == TPutBack::Failed ? QDir(kept).filePath(QFileInfo(file).fileName()) : QString();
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
    qCWarning(lcApp) << "The read of panel" << panelName << "did not complete; its configuration is put back";
    PutBackOriginal(panelName);
    // Another panel on show: the file was all there was to put back.
    TPanelBase* panel = fHooks.Panel ? fHooks.Panel() : nullptr;
    if (!panel || panel->GetPanelName() != panelName)
        return;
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
