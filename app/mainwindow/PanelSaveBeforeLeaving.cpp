#include "app/mainwindow/PanelSaveBeforeLeaving.h"

#include "app/AppLog.h"
#include "app/mainwindow/MainWindowModel.h"
#include "core/ADXPropDecl.h"
#include "core/UserDialogs.h"
#include "panels/PropProject.h"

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
        return SaveOrAsk(save, false, {}) != TLeaving::Stayed;
    // Leaving without saving: the panels go as they are, their files stay as they were.
    return SaveOrAsk(save, false, [this] { fModel.CloseOpenPanelsUnsaved(); }) != TLeaving::Stayed;
}

TPanelSaveBeforeLeaving::TLeaving TPanelSaveBeforeLeaving::SaveBeforeLeavingProject(bool close)
{
    return SaveOrAsk([this, close] { return fModel.SaveOpenPanels(close); }, true, [this] {
        fModel.CloseOpenPanelsUnsaved();
        fModel.DropProjectChanges();
    });
}

bool TPanelSaveBeforeLeaving::SaveBeforeExit()
{
    // Leaving without saving: the exit goes on without writing the configuration or the project.
    return SaveOrAsk([this] { return fModel.SavePanelConfiguration(); }, true, [] {}) != TLeaving::Stayed;
}

bool TPanelSaveBeforeLeaving::SaveBeforeCommand()
{
    return SaveOrAsk([this] { return fModel.SaveOpenPanels(false); }, true, {}) != TLeaving::Stayed;
}

TPanelSaveBeforeLeaving::TLeaving TPanelSaveBeforeLeaving::SaveOrAsk(const std::function<bool()>& savePanels,
                                                                     bool withProject,
                                                                     const std::function<void()>& leaveUnsaved)
{
    const bool project = withProject && fModel.Project() && fModel.Project()->HasProject();
    if (!fModel.Panel() && !fModel.ActualPanel() && !fModel.DiagnosticPanel() && !project)
        return TLeaving::Saved;
    for (;;) {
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
