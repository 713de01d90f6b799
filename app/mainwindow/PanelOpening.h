#pragma once
// Opening a panel of the project: which model class a panel type opens as, and the opening of
// the three families into the main window's model (the configuration, and for addressable
// panels its ".ACT", ".AMP" and ".DIA" companions). No widgets: the window gives the waiting
// window, the disconnect and the closing of the project view as callbacks.

#include "app/mainwindow/MainWindowModel.h"
#include "app/mainwindow/PanelSaveBeforeLeaving.h"
#include "core/Enumerations.h"
#include "panels/PanelFamily.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace zel {

class IUserDialogs;
class TPanelBase;

// The model a mid-size addressable model migrates to (QorB to QorC, KvrB to KvrC, WydB to
// WydC); nullopt for every other model.
std::optional<TPanelType> MigrationTarget(TPanelType from);

// Where a panel node sits in the project.
struct TPanelPosition {
    int Region = 0;
    int Site = 0;
    int Panel = 0;
};

class TPanelOpening {
public:
    TPanelOpening(TMainWindowModel& model, IUserDialogs& dialogs);

    // Makes the named panel the current one. A panel of that name already open is not opened
    // again (selecting a node of the panel on show only turns pages). False when the technician
    // refuses to end an addressable connection, or stays on the panel on show because it could
    // not be saved.
    bool DisplayPanel(TPanelType type, const QString& panelName, const TPanelPosition& position);

    // Both save the panel on show first (SaveBeforeLeaving); false when it stays on show.
    bool OpenConventionalPanel(TPanelType type, const QString& panelName, const TPanelPosition& position);
    bool OpenADXPanel(TPanelType type, const QString& panelName, const TPanelPosition& position);

    // The save of the panels on show before they are left, shared by every way of leaving them.
    TPanelSaveBeforeLeaving& SaveBeforeLeaving() { return fSaveBeforeLeaving; }

    // ---- Given by the window ----
    std::function<void(const QString& title)> ShowWaiting;
    std::function<void()> CloseWaiting;
    // Ends the addressable connection (the technician agreed).
    std::function<void()> Disconnect;
    // An exception while opening an addressable panel closes the project view.
    std::function<void()> CloseProjectView;

private:
    bool AskToDisconnect();
    // Opens one of the panel's files into copy (null when it cannot be opened). whatIsLost is
    // empty for the configuration, which the panel cannot open without; for the copies of what
    // was read from the panel, it says (with %1 for the file) what the technician does without.
    void OpenCompanion(std::unique_ptr<TADXPanel>& copy, TPanelType type, const QString& fileName,
                       const QString& panelName, const QString& whatIsLost);
    // False, with a message naming both models, when the opened file holds a panel of another
    // model than the project's.
    bool IsProjectModel(TPanelBase& panel, TPanelType type, const QString& fileName);
    // Empty when the opened file holds a panel of the project's model (for a copy of what was
    // read from the panel, also of the model the project's panel was migrated from), else the
    // message naming the file and both models.
    static QString ModelMismatch(TPanelBase& panel, TPanelType type, const QString& fileName, bool companion);
    void CannotOpen(const QString& panelName);
    void ReportUnlistedDevices(TADXPanel* panel);

    // The panels on show are saved and freed; false when they stay (fKept).
    bool LeaveOpenPanels();

    TMainWindowModel& fModel;
    IUserDialogs& fDialogs;
    TPanelSaveBeforeLeaving fSaveBeforeLeaving;
    bool fKept = false;
};

} // namespace zel
