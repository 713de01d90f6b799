/*
 * Finds the property object that belongs to a kind of node and an index, for the inspector to
 * show. Project, region and site come from the model and need no open panel. Everything else comes
 * from the open panel: first the kinds that TPanelBase itself offers, then those that depend on
 * the panel's concrete type. Null means there is nothing to show, whether the panel lacks the
 * object, no panel is open or the lookup threw.
 */
#include "app/mainwindow/PanelNodeObjects.h"

#include "app/AppLog.h"
#include "app/mainwindow/MainWindowModel.h"
#include "core/PropADXAccount.h"
#include "core/PropADXAnnunciator.h"
#include "core/PropADXCUDialer.h"
#include "core/PropADXComPort.h"
#include "core/PropADXDialer.h"
#include "core/PropADXIPAccount.h"
#include "core/PropADXIPDialer.h"
#include "core/PropADXOffPremiseDefaults.h"
#include "core/PropADXPanel.h"
#include "core/PropADXPrinter.h"
#include "core/PropAccount.h"
#include "core/PropBanner.h"
#include "core/PropConvVoxDialer.h"
#include "core/PropConvVoxDialerAccount.h"
#include "core/PropConvVoxDialerConfig.h"
#include "core/PropDialer.h"
#include "core/PropDialerConfig.h"
#include "core/PropIDCZone.h"
#include "core/PropPanel.h"
#include "core/PropPanelContact.h"
#include "core/PropTCPIP.h"
#include "core/PropVoxIDCZone.h"
#include "core/PropVoxPanel.h"
#include "panels/ADXPanel.h"
#include "panels/ConvPanel.h"
#include "panels/PropProject.h"
#include "panels/PropRegion.h"
#include "panels/PropSite.h"
#include "panels/VoxPanel.h"

#include <exception>

namespace zel {

namespace {

TPropBase* ConvObject(TConvPanel& panel, TNodeObject object, int index)
{
    // This dialer model has its own dialer, configuration and account objects, so the three cases
    // below must all follow the same flag. A panel without a property object counts as having the
    // other dialer.
    const bool vox = panel.PropPanel() && panel.PropPanel()->Dialer_Model() == TDialerModel::VOXDACT;
    switch (object) {
    case TNodeObject::Panel: return panel.PropPanel();
    case TNodeObject::IdcZone: return panel.GetPropIDCZone(index);
    // The cast gives both branches the common type TPropBase*, which the conditional operator
    // needs for two different classes.
    case TNodeObject::Dialer: return vox ? static_cast<TPropBase*>(panel.PropVoxDialer()) : panel.PropDialer();
    case TNodeObject::DialerConfiguration:
        return vox ? static_cast<TPropBase*>(panel.PropVoxDialerConfig()) : panel.PropDialerConfig();
    case TNodeObject::Account:
        return vox ? static_cast<TPropBase*>(panel.GetPropVoxDialerAccount(index)) : panel.PropAccount(index);
    // Kinds that other panels have, such as Printer, end here as null rather than as an error.
    default: return nullptr;
    }
}

// A dialer conventional panel has its dialer built in: one dialer, one configuration, two accounts.
TPropBase* VoxObject(TVoxPanel& panel, TNodeObject object, int index)
{
    // The same kinds as in ConvObject, but without a choice by dialer model.
    switch (object) {
    case TNodeObject::Panel: return panel.PropPanel();
    case TNodeObject::IdcZone: return panel.GetPropIDCZone(index);
    case TNodeObject::Dialer: return panel.PropDialer();
    case TNodeObject::DialerConfiguration: return panel.PropDialerConfig();
    case TNodeObject::Account: return panel.PropAccount(index);
    default: return nullptr;
    }
}

TPropBase* ADXObject(TADXPanel& panel, TNodeObject object, int index)
{
    switch (object) {
    case TNodeObject::Panel: return panel.PropPanel();
    case TNodeObject::TelcoDialer: return panel.PropDialer();
    case TNodeObject::TelcoAccount: return panel.GetPropADXAccount(index);
    case TNodeObject::OffPremiseDefaults: return panel.PropOffPremiseDefaults();
    case TNodeObject::IpDialer: return panel.GetPropADXIPDialers(index);
    case TNodeObject::IpAccount: return panel.GetPropADXIPAccounts(index);
    case TNodeObject::Modem: return panel.PropCUDialer();
    case TNodeObject::ComPort: return panel.PropComPort();
    case TNodeObject::TcpIp: return panel.PropTCPIP();
    // Follows the connection type set in the panel at this moment, so the same node can give
    // another object after the setting changes. With ctTcpIp it returns what the TcpIp kind
    // returns; the Modem, ComPort and TcpIp kinds ignore the setting.
    case TNodeObject::ConnectionSettings:
        if (!panel.PropPanel())
            return nullptr;
        switch (panel.PropPanel()->Connection_Type()) {
        case TConnectionType::ctModem: return panel.PropCUDialer();
        case TConnectionType::ctComPort: return panel.PropComPort();
        case TConnectionType::ctTcpIp: return panel.PropTCPIP();
        default: return nullptr;
        }
    case TNodeObject::Printer: return panel.PropPrinter();
    case TNodeObject::Annunciator: return panel.GetPropAnnunciator(index);
    default: return nullptr;
    }
}

} // namespace

// The index is passed on unchanged, with the one-based numbering of TNodeAction. Region and site
// are used only for the two container kinds that carry numbers.
TPropBase* PanelNodeObject(TMainWindowModel& model, TNodeObject object, int index, int region, int site)
{
    switch (object) {
    case TNodeObject::Project: return model.Project();
    case TNodeObject::Region:
        if (TPropRegion* r = model.Region()) {
            // The lookup also writes: the object is told which region it stands for before it is
            // handed out, so a call changes the model's object even if the result is not used.
            r->RegionNum = region;
            return r;
        }
        return nullptr;
    case TNodeObject::Site:
        if (TPropSite* s = model.Site()) {
            // A site is identified by both numbers, so both are set together.
            s->RegionNum = region;
            s->SiteNum = site;
            return s;
        }
        return nullptr;
    default: break;
    }
    TPanelBase* panel = model.Panel();
    if (!panel)
        return nullptr;
    // The getters may throw, for example on an index the panel does not have. Such a failure
    // becomes a log line and a null result, so selecting a node does not end in an exception from
    // the panel.
    try {
        // These three are the same for every panel type. The functions for the single types do not
        // handle them and would return null, so they have to be answered before the casts.
        switch (object) {
        case TNodeObject::Contact: return panel->PropPanelContact();
        case TNodeObject::Banner: return panel->PropBanner();
        case TNodeObject::NacZone: return panel->PropNACZone(index);
        default: break;
        }
        // The first matching type decides and its answer is final, even when null. A new panel
        // class derived from one of these would be treated as its base unless its own test came
        // earlier.
        if (auto* conv = dynamic_cast<TConvPanel*>(panel))
            return ConvObject(*conv, object, index);
        if (auto* vox = dynamic_cast<TVoxPanel*>(panel))
            return VoxObject(*vox, object, index);
        if (auto* adx = dynamic_cast<TADXPanel*>(panel))
            return ADXObject(*adx, object, index);
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "No object" << int(object) << index << "in the open panel:" << e.what();
    }
    // Reached after a caught exception and for a panel of none of the three types.
    return nullptr;
}

} // namespace zel
