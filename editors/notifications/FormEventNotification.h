#pragma once
// TFormEventNotification ("Event Notification"): one grid of the event notifications of one or
// more configuration objects, one row per notification and one column per visible property; the
// selected cell is edited in place by the editor of its base type, and every edit goes into the
// notification of that row of every object shown. The window is embedded in the zone and
// correlation editors, the loop device window and the multi-select dialog, and floats once
// beside the property inspector. Its rules live in TNotificationGridCore.

#include "editors/notifications/NotificationGridCore.h"

#include <QWidget>
#include <array>
#include <functional>

namespace zel {

class TKVRColorStringGrid;
class TPropStringEditor;
class TPropIntegerEditor;
class TPropHexEditor;
class IUserDialogs;
class TPropCIDEditor;
class TPropEnumEditor;
class TPropFrameCoder;
class TPropFrameIPAccounts;

class TFormEventNotification : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 20;

    explicit TFormEventNotification(QWidget* parent = nullptr);
    ~TFormEventNotification() override;

    // Made borderless and placed inside the host, filling it.
    void Embed(QWidget* host);

    // Where the cell editors tell what they refused (characters the files cannot hold, values out
    // of range); each window that shows the grid gives its own.
    void SetDialogs(IUserDialogs* dialogs);
    IUserDialogs* Dialogs() const { return fDialogs; }

    void Clear();
    void AddProps(const TNotificationList& notifications);
    TNotificationList GetNotificationsList() const { return fCore.GetNotificationsList(); }
    QString GetPropName(int idx) const { return fCore.GetPropName(idx); }
    // Shows every cell's text again.
    void Repaint();
    void HideEditors();

    TKVRColorStringGrid* Grid() const { return sgEventNotification; }
    TNotificationGridCore& Core() { return fCore; }
    // The editor open over the selected cell, if any.
    QWidget* ActiveEditor() const;

    // Help topic prefix of the objects shown.
    QString HelpPrefix;
    // Shows a help topic (the property inspector's help pane).
    std::function<void(const QString& topic)> OnShowHelp;

protected:
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void sgEventNotificationSelectCell(int col, int row);
    void OpenEditor(int col, int row);
    void PlaceEditor(QWidget* editor, int col, int row, int extraWidth = 0, int extraHeight = 0);
    void FinishIPAccounts();
    void SetColumns();
    std::array<QWidget*, 7> Editors() const;

    TNotificationGridCore fCore;
    TKVRColorStringGrid* sgEventNotification = nullptr;
    TPropStringEditor* fStringEditor = nullptr;
    TPropIntegerEditor* fIntegerEditor = nullptr;
    TPropHexEditor* fHexEditor = nullptr;
    TPropCIDEditor* fCIDEditor = nullptr;
    TPropEnumEditor* fEnumEditor = nullptr;
    TPropFrameCoder* fCoderFrame = nullptr;
    TPropFrameIPAccounts* fIPAccountFrame = nullptr;
    bool fEmbedded = false;
    bool fSelecting = false;
    IUserDialogs* fDialogs = nullptr;
};

} // namespace zel
