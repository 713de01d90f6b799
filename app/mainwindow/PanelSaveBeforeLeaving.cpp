#include "app/mainwindow/PanelSaveBeforeLeaving.h"

#include "app/AppLog.h"
#include "app/mainwindow/MainWindowModel.h"
#include "core/ADXPropDecl.h"
#include "core/UserDialogs.h"

#include <exception>

namespace zel {

TPanelSaveBeforeLeaving::TPanelSaveBeforeLeaving(TMainWindowModel& model, IUserDialogs& dialogs)
    : fModel(model)
    , fDialogs(dialogs)
{
}

bool TPanelSaveBeforeLeaving::TrySave(const std::function<bool()>& save, QString& reason)
{
    try {
        if (save())
            return true;
        reason = fModel.SaveFailure();
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
    }
    return false;
}

bool TPanelSaveBeforeLeaving::Save(bool close)
{
    const auto save = [this, close] { return fModel.SaveOpenPanels(close); };
    if (!close)
        return SaveOrAsk(save, {});
    // Leaving without saving: the panels go as they are, their files stay as they were.
    return SaveOrAsk(save, [this] { fModel.CloseOpenPanelsUnsaved(); });
}

bool TPanelSaveBeforeLeaving::SaveBeforeExit()
{
    // Leaving without saving: the exit goes on without writing the configuration.
    return SaveOrAsk([this] { return fModel.SavePanelConfiguration(); }, [] {});
}

bool TPanelSaveBeforeLeaving::SaveOrAsk(const std::function<bool()>& save, const std::function<void()>& leaveUnsaved)
{
    if (!fModel.Panel() && !fModel.ActualPanel() && !fModel.DiagnosticPanel())
        return true;
    for (;;) {
        QString reason;
        if (TrySave(save, reason))
            return true;
        qCWarning(lcApp) << "The open panel could not be saved before leaving it:" << reason;
        QString text = Tr("Cannot save the open panel");
        if (!reason.isEmpty())
            text += u'\n' + reason;
        const TSaveFailureChoice choice = leaveUnsaved ? fDialogs.AskRetrySaveAsOrLeave(TDialogKind::Error, text)
                                                       : fDialogs.AskRetrySaveAs(TDialogKind::Error, text);
        switch (choice) {
        case TSaveFailureChoice::Retry:
            break;
        case TSaveFailureChoice::SaveAs:
            // The window goes on in the new version: Save As has freed the panels saved there.
            if (SaveAs && SaveAs())
                return true;
            break;
        case TSaveFailureChoice::Cancel:
            return false;
        case TSaveFailureChoice::LeaveWithoutSaving:
            if (!leaveUnsaved)
                return false;
            qCWarning(lcApp) << "The technician left the open panel without saving it:" << reason;
            leaveUnsaved();
            return true;
        }
    }
}

} // namespace zel
