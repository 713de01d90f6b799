#pragma once
// TConvInterlocks: keeps the dependent settings of an open plain conventional panel (TorA,
// TorB, TorC) or Vox panel (VoxA, VoxB, VoxC) consistent while the technician edits it. It is
// attached to the change notifications of the panel's configuration objects: zones of a pair
// follow their leader when their class is A, the NAC choices of a zone are offered only where
// the NAC can take them, Vox cross zones are paired, coder and silence settings follow the NAC
// output type, latching follows the operating mode and the market.
//
// The rules change values and which properties are read-only; they never show or ask anything
// and never refuse a change. What they need of the main window (the tree, the event lists, the
// inspector refresh) goes through IInterlockHost. No widget is involved.

#include "core/Enumerations.h"

#include <QObject>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

namespace zel {

class TConvFamilyPanel;
class TPanelBase;
class TPropBase;

class IInterlockHost {
public:
    virtual ~IInterlockHost() = default;
    // The panel node of the project tree takes the panel's new name.
    virtual void RenamePanelNode(const QString& name) = 0;
    // The dialer's event lists are refilled (the Restore page follows the dialer model).
    virtual void RefillEventLists() = 0;
    // The property inspector re-reads its objects once the current change is over.
    virtual void PostInspectorRefresh() = 0;
};

class TConvInterlocks {
public:
    explicit TConvInterlocks(IInterlockHost& host) : fHost(host) {}
    ~TConvInterlocks();
    TConvInterlocks(const TConvInterlocks&) = delete;
    TConvInterlocks& operator=(const TConvInterlocks&) = delete;

    // Attaches the rules of the panel's model to its objects (nothing for other families);
    // null or another panel detaches from the previous one. The panel must outlive the
    // attachment or be detached first.
    void Attach(TPanelBase* panel);
    TPanelBase* Panel() const { return fPanel; }

    // The NAC choices a zone may take (selecting a zone node runs it with the caption "Zone
    // Type"): ApplyConvNACMapping on TorB and TorC, ApplyVoxNACMapping on VoxB and VoxC.
    void ApplyConvNACMapping(int zoneNum, const QString& propName);
    void ApplyVoxNACMapping(int zoneNum);

    // The handlers themselves, as attached (public so that a change made while a handler was
    // taken aside can be replayed).
    bool UpdateConvPanel(TPropBase* sender, const QString& propName);
    bool UpdateVoxPanel(TPropBase* sender, const QString& propName);
    bool UpdateConvIDCZone(TPropBase* sender, const QString& propName);
    bool UpdateConvNACZone(TPropBase* sender, const QString& propName);
    bool UpdateVoxIDCZone(TPropBase* sender, const QString& propName);
    bool UpdateVoxNACZone(TPropBase* sender, const QString& propName);

private:
    void Detach();
    int IDCCount() const;
    int NACCount() const;
    TPropBase* IDC(int n) const;
    TPropBase* NAC(int n) const;
    QStringList ConvIDCCopy() const;
    QStringList VoxIDCCopy() const;
    QStringList NACZoneNames() const;

    void PairConvNACZones(int k, const QString& name);
    void PairConvIDCZones(int k, const QString& name);
    void PairVoxIDCZones3(int k, const QString& name);
    void PairVoxIDCZones(int k, const QString& name);
    void PairVoxNACZones(int k, const QString& name);
    void EnableCoderForNAC(int k);
    void ApplyOperatingMode(TPanelOperatingMode mode);

    IInterlockHost& fHost;
    TPanelBase* fPanel = nullptr;
    QPointer<QObject> fAlive; // the panel object while it lives
    TConvFamilyPanel* fConv = nullptr;
    bool fVox = false;
};

// One box of the Peripherals page: its group (1 "Group 1 (Jumper On)", 2 "Group 2 (Jumper
// Off)"), its caption and the remote-module property that shows it.
struct TRemoteModuleBox {
    int Group = 1;
    QString Caption;
    QString Property;
};
// The boxes of a conventional or Vox model, group 1 first; none for other models.
std::vector<TRemoteModuleBox> RemoteModuleBoxes(TPanelType type);
// The boxes of the open panel with whether each is visible (its module is Present).
std::vector<std::pair<TRemoteModuleBox, bool>> ShowRemoteModules(TPanelBase& panel);

} // namespace zel
