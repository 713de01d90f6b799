#include "app/mainwindow/PanelSaveBeforeLeaving.h"

#include "app/AppLog.h"
#include "app/mainwindow/MainWindowModel.h"
#include "core/ADXPropDecl.h"
#include "core/UserDialogs.h"
#include "panels/PanelBase.h"
#include "panels/PropProject.h"

#include <QDir>
#include <QPointer>
#include <QScopeGuard>
#include <QStringList>
#include <exception>

namespace zel {

TPanelSaveBeforeLeaving::TPanelSaveBeforeLeaving(TMainWindowModel& model, IUserDialogs& dialogs)
    : fModel(model)
    , fDialogs(dialogs)
{
}

QString TPanelSaveBeforeLeaving::TrySave(const std::function<bool()>& savePanels, bool withProject)
{
    QStringList failures;
    QString reason;
    bool saved = false;
    try {
        saved = savePanels();
        if (!saved)
            reason = fModel.SaveFailure();
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
    }
    if (!saved)
        failures << (reason.isEmpty() ? Tr("Cannot save the open panel") : Tr("Cannot save the open panel") + u'\n' + reason);
    // The panels first, then the project that lists them, as "&Save" saves them.
    if (withProject && !fModel.SaveProjectDocument())
        failures << fModel.ProjectSaveFailure();
    return failures.join(u'\n');
}

bool TPanelSaveBeforeLeaving::Save(bool close)
{
    const auto save = [this, close] { return fModel.SaveOpenPanels(close); };
    if (!close)
        return SaveOrAsk(save, {false, false}, {}) != TLeaving::Stayed;
    // Leaving without saving: the panels go as they are, their files stay as they were.
    return SaveOrAsk(save, {false, false}, [this] { fModel.CloseOpenPanelsUnsaved(); }) != TLeaving::Stayed;
}

TPanelSaveBeforeLeaving::TLeaving TPanelSaveBeforeLeaving::SaveBeforeLeavingProject(bool close)
{
    return SaveOrAsk([this, close] { return fModel.SaveOpenPanels(close); }, {false, true}, [this] {
        fModel.CloseOpenPanelsUnsaved();
        fModel.DropProjectChanges();
    });
}

bool TPanelSaveBeforeLeaving::SaveBeforeExit()
{
    // Leaving without saving: the exit goes on without writing the configuration or the project.
    return SaveOrAsk([this] { return fModel.SavePanelConfiguration(); }, {true, true}, [] {}) != TLeaving::Stayed;
}

bool TPanelSaveBeforeLeaving::SaveBeforeCommand()
{
    return SaveOrAsk([this] { return fModel.SaveOpenPanels(false); }, {false, true}, {}) != TLeaving::Stayed;
}

bool TPanelSaveBeforeLeaving::SettleBeforeSave()
{
    return SettleChangesOnDisk({false, fModel.Project() && fModel.Project()->HasProject()}) == TSettled::Go;
}

TPanelSaveBeforeLeaving::TReadSettled
TPanelSaveBeforeLeaving::SettleBeforeReadIsWritten(const std::function<void(bool aside)>& readAside)
{
    const QPointer<TPanelBase> panel = fModel.Panel();
    if (!panel)
        return TReadSettled::Dropped;
    if (panel->FilesChangedOnDisk().isEmpty())
        return TReadSettled::Write;
    const std::function<bool()> saveAs = SaveAs;
    SaveAs = [&] {
        readAside(true);
        if (saveAs && saveAs())
            return true;
        readAside(false);
        return false;
    };
    const auto restore = qScopeGuard([&] { SaveAs = saveAs; });
    if (SettleChangesOnDisk({true, false}) != TSettled::Go)
        return TReadSettled::Dropped;
    // Written over: the same panel still holds the data read, and its file counts as read. Any
    // other state (the panel let go to be opened again from its file) keeps the file.
    if (panel && panel == fModel.Panel() && panel->FilesChangedOnDisk().isEmpty() && panel->HasUnsavedChanges())
        return TReadSettled::Write;
    return TReadSettled::KeptOnDisk;
}

TPanelSaveBeforeLeaving::TSettled TPanelSaveBeforeLeaving::SettleChangesOnDisk(const TPurpose& purpose)
{
    for (;;) {
        const QStringList files = fModel.FilesChangedOnDisk(purpose.ConfigurationOnly, purpose.WithProject);
        if (files.isEmpty())
            return TSettled::Go;
        QStringList shown;
        for (const QString& file : files)
            shown << QDir::toNativeSeparators(file);
        const QString text = Tr("Another program or a change by hand has changed these files since this program read them:")
                             + u'\n' + shown.join(u'\n');
        qCWarning(lcApp) << "Files changed on disk since they were read:" << files;
        switch (fDialogs.AskChangedOnDisk(TDialogKind::Warning, text)) {
        case TSaveFailureChoice::WriteOver:
            fModel.WriteOverChangesOnDisk(purpose.ConfigurationOnly, purpose.WithProject);
            return TSettled::Go;
        case TSaveFailureChoice::KeepFileOnDisk: {
            const TMainWindowModel::TKeptOnDisk kept =
                fModel.KeepChangesOnDisk(purpose.ConfigurationOnly, purpose.WithProject);
            // What the window shows follows the files kept at once, whatever comes next.
            if (ShowKeptOnDisk)
                ShowKeptOnDisk(kept);
            if (kept.Failure.isEmpty())
                return TSettled::Go;
            // What could not be kept was not dropped: the box asks again about what is left.
            fDialogs.ShowMessage(TDialogKind::Error,
                                 Tr("What follows could not be kept as it is on disk; nothing of it was dropped:") + u'\n'
                                     + kept.Failure);
            break;
        }
        case TSaveFailureChoice::SaveAs:
            // The window goes on in the new version; the files on disk here stay as they are.
            if (SaveAs && SaveAs())
                return TSettled::SavedAs;
            break;
        default:
            return TSettled::Stayed;
        }
    }
}

TPanelSaveBeforeLeaving::TLeaving TPanelSaveBeforeLeaving::SaveOrAsk(const std::function<bool()>& savePanels,
                                                                     const TPurpose& purpose,
                                                                     const std::function<void()>& leaveUnsaved)
{
    const bool project = purpose.WithProject && fModel.Project() && fModel.Project()->HasProject();
    if (!fModel.Panel() && !fModel.ActualPanel() && !fModel.DiagnosticPanel() && !project)
        return TLeaving::Saved;
    TPurpose settled = purpose;
    settled.WithProject = project;
    for (;;) {
        switch (SettleChangesOnDisk(settled)) {
        case TSettled::Stayed:
            return TLeaving::Stayed;
        case TSettled::SavedAs:
            return TLeaving::Saved;
        case TSettled::Go:
            break;
        }
        const QString text = TrySave(savePanels, project);
        if (text.isEmpty())
            return TLeaving::Saved;
        qCWarning(lcApp) << "What is being left could not be saved:" << text;
        const TSaveFailureChoice choice = leaveUnsaved ? fDialogs.AskRetrySaveAsOrLeave(TDialogKind::Error, text)
                                                       : fDialogs.AskRetrySaveAs(TDialogKind::Error, text);
        switch (choice) {
        case TSaveFailureChoice::Retry:
            break;
        case TSaveFailureChoice::SaveAs:
            // The window goes on in the new version: Save As has freed the panels saved there.
            if (SaveAs && SaveAs())
                return TLeaving::Saved;
            break;
        case TSaveFailureChoice::Cancel:
        case TSaveFailureChoice::WriteOver: // not on this box
        case TSaveFailureChoice::KeepFileOnDisk:
            return TLeaving::Stayed;
        case TSaveFailureChoice::LeaveWithoutSaving:
            if (!leaveUnsaved)
                return TLeaving::Stayed;
            qCWarning(lcApp) << "The technician left without saving:" << text;
            leaveUnsaved();
            return TLeaving::LeftUnsaved;
        }
    }
}

} // namespace zel
