#pragma once
// What selecting a tree node does, by its code: which panel to open, which faceplate page to turn
// to, which configuration object goes into the inspector, which help topic shows and which
// enable rules run first. Widget-free; the tree carries the actions out.

#include "core/Enumerations.h"

#include <QString>

namespace zel {

enum class TNodeFamily { Unknown, Container, Conventional, Addressable };

// The object the inspector gets; Cleared: it shows nothing and is hidden.
enum class TNodeObject {
    Cleared,
    Project, Region, Site,
    Panel, Contact, Banner, IdcZone, NacZone,
    Dialer, DialerConfiguration, Account, EventsListSelection,
    TelcoDialer, TelcoAccount, OffPremiseDefaults, IpDialer, IpAccount,
    ConnectionSettings, Modem, ComPort, TcpIp, EventList, Printer, Annunciator,
    Unchanged, // a window opens and the panel object goes into the inspector
};

enum class TNodeWindow { None, ZoneEditor, CorrelationEditor, UserKeyEditor, DeviceConfiguration, LoopMap };
enum class TNodeRules { None, Zone, Nac };

struct TNodeAction {
    TNodeFamily Family = TNodeFamily::Unknown;
    int PanelCode = 0;          // 3 to 9 for panel codes and their sub-nodes
    TPanelType DisplayModel = TPanelType::TorA; // the model opened for a conventional code
    QString Page;               // the faceplate page; empty: unchanged
    QString SubPage;            // the dialer's sub-page of a conventional model
    TNodeObject Object = TNodeObject::Cleared;
    int Index = 0;              // 1-based zone, NAC, account, dialer or annunciator number; the
                                // conventional dialer's events list (1 System, 2 IDC, 3 NAC, 4 Restore)
    bool ShowAlone = false;     // the object replaces a multi-edit set
    QString Help;               // help topic (folder and name); empty: none
    bool HelpIsFullPath = false;// Help is a path inside the program folder's help file
    TNodeRules Rules = TNodeRules::None;
    TNodeWindow Window = TNodeWindow::None;
    int ConnectionMethod = -1;  // 0 modem, 1 COM port, 2 TCP/IP
    bool NeedsTorDact = false;  // only with the panel's own dialer
    bool SelectsPanelNode = false;
    bool Valid() const { return Family != TNodeFamily::Unknown; }
};

// The action of a node code; Family Unknown for a code no node or tab carries.
TNodeAction NodeAction(int code);

} // namespace zel
