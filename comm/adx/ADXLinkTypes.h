#pragma once
// Types shared by the addressable link and its users: the link state, the failures it reports,
// the report filters, and the receiver of the messages the link posts to the main window.

#include <QString>

namespace zel {

class TADXBaseCommunication;

enum class TConnectionStatusType {
    ctTryingToConnect, ctConnected, ctTryingToDisconnect, ctDisconnected, ctInSession, ctError, ctBusy
};

enum class TComErrorType {
    etTimeOut, etGeneralError, etDisconnectError, etConnectError, etWrongPanelBrand, etWrongPanelType,
    etWrongPassword, etRetryFailed, etWrongPanelFWVersion, etNone
};

// Filter byte of the device status report (0 upward).
enum class TADXDeviceStatus { dsAll, dsActive, dsAlarm, dsSupervisory, dsTrouble, dsDisabled, dsOther };
// Filter byte of the device sensitivity report (0 upward).
enum class TADXDeviceSensitivity { dsAllSensitivity, dsGT20, dsGT80 };

// The value's own name ("etTimeOut" ...).
QString ComErrorName(TComErrorType error);

// Messages the link posts to the main window (offsets from the user message base).
enum class TLinkMessage {
    CallBackRequested = 0x0A, // the panel will call back: put the modem link into auto-answer
    ReplyReady = 0x10,        // a valid reply arrived: call the link's ProcessPacket
    SessionEnded = 0x11,      // terminate acknowledged or timed out: hang the link up
};

// What the link needs of the main window. PostLinkMessage must only queue the message: its
// handler runs after the link's current call has returned.
class IADXLinkHost {
public:
    virtual ~IADXLinkHost() = default;
    virtual void PostLinkMessage(TADXBaseCommunication* link, TLinkMessage message) = 0;
    // Migrates the selected panel to the largest model of its brand, once no session holds
    // the panel objects the migration frees.
    virtual void PanelMigration(bool showMessage) = 0;
};

} // namespace zel
