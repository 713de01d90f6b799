#pragma once
// How an addressable panel reports off the premises (telephone dialer with its accounts, the
// eight IP reporting channels, the off-premises notification defaults, a receiver record) and
// how the program reaches the panel (modem, TCP/IP and serial link settings): the elements
// below the root ADXPanel.

#include "schemas/ADXPanelPoints.h"

namespace zel {

class TXMLAccountType : public TXMLNode {
    ZEL_XML_ELEMENT("Account")
    ZEL_XML_VALUE_TEXT(Number)
    ZEL_XML_TEXT(PrimaryPhone)
    ZEL_XML_TEXT(SecondaryPhone)
    ZEL_XML_TEXT(Format)           // TEventFormat without "rf"
    ZEL_XML_TEXT(AccountCode)
    ZEL_XML_VALUE_TEXT(RetryTime)
    ZEL_XML_VALUE_TEXT(RetryCount)
    ZEL_XML_TEXT(AccountRestoration)
    ZEL_XML_TEXT(AccountReporting)
};
using IXMLAccount = TXMLAccountType;

class TXMLAccountsType : public TXMLNodeCollection<TXMLAccountType> {
    ZEL_XML_ELEMENT("Accounts")
};
using IXMLAccounts = TXMLAccountsType;

class TXMLDialerType : public TXMLNode {
    ZEL_XML_ELEMENT("Dialer")
    ZEL_XML_TEXT(Mode)             // TADXDialerMode without "sd"
    ZEL_XML_TEXT(PhoneNumber)
    ZEL_XML_TEXT(CallBackRequired)
    ZEL_XML_TEXT(CallBackPhone)
    ZEL_XML_VALUE_TEXT(AnswerOnRingNumber)
    ZEL_XML_TEXT(GUID)
    ZEL_XML_VALUE_TEXT(TransmissionTestFrequency)
    ZEL_XML_TEXT(TransmissionTestTime)
    ZEL_XML_TEXT(RingTypeToAnswer)
    ZEL_XML_TEXT(Version)
    ZEL_XML_TEXT(PulseDialing1)
    ZEL_XML_TEXT(PulseDialing2)
    ZEL_XML_VALUE_TEXT(SwingerShutdown)
    ZEL_XML_TEXT(AC_Fail_Delay)    // TAddrACFailDelay without "fd"
    ZEL_XML_TEXT(GroundFault)
    ZEL_XML_TEXT(BlindCallDial)
    ZEL_XML_VALUE_TEXT(CallingPartyDisconnect)
    ZEL_XML_VALUE_TEXT(DialToneTimeOut)
    ZEL_XML_VALUE_TEXT(LineCut1Duration)
    ZEL_XML_VALUE_TEXT(LineCut2Duration)
    ZEL_XML_VALUE_TEXT(RefreshRate)
    ZEL_XML_OPTIONAL_TEXT(BytePool)
    ZEL_XML_VALUE_TEXT(AdvanceConfiguration)
    ZEL_XML_VALUE_TEXT(DTML_Level)  // TDTMLLevel without "ml"
    ZEL_XML_VALUE_TEXT(DTMT_Level)  // TDTMTLevel without "mt"
    ZEL_XML_CHILD(TXMLAccountsType, Accounts)
};
using IXMLDialer = TXMLDialerType;

class TXMLIPDialerType : public TXMLNode {
    ZEL_XML_ELEMENT("IPDialer")
    ZEL_XML_TEXT(ReceiverType)
    ZEL_XML_TEXT(ReceiverNumber)
    ZEL_XML_TEXT(LineNumber)
    ZEL_XML_TEXT(HelloTime)
    ZEL_XML_TEXT(TimeOut)
    ZEL_XML_TEXT(BytePool)
};
using IXMLIPDialer = TXMLIPDialerType;

class TXMLIPAccountType : public TXMLNode {
    ZEL_XML_ELEMENT("IPAccount")
    ZEL_XML_TEXT(Number)
    ZEL_XML_TEXT(IP)               // dotted address of the receiver
    ZEL_XML_TEXT(TCPIPPort)
    ZEL_XML_TEXT(AccountRestoration)
    ZEL_XML_TEXT(AccountReporting)
    ZEL_XML_TEXT(Enabled)
};
using IXMLIPAccount = TXMLIPAccountType;

// One IP reporting channel; channel n is item n - 1 of IPSettings.
class TXMLIPSettingType : public TXMLNode {
    ZEL_XML_ELEMENT("IPSetting")
    ZEL_XML_CHILD(TXMLIPDialerType, IPDialer)
    ZEL_XML_CHILD(TXMLIPAccountType, IPAccount)
};
using IXMLIPSetting = TXMLIPSettingType;

class TXMLIPSettingsType : public TXMLNodeCollection<TXMLIPSettingType> {
    ZEL_XML_ELEMENT("IPSettings")
};
using IXMLIPSettings = TXMLIPSettingsType;

// Its attribute is SwingerShutDown, with a capital "D" (the dialer's is SwingerShutdown).
class TXMLOffPremisesDefaultType : public TXMLNode {
    ZEL_XML_ELEMENT("OffPremisesDefault")
    ZEL_XML_VALUE_TEXT(SwingerShutDown)
    ZEL_XML_OPTIONAL_TEXT(BytePool)
    ZEL_XML_CHILD(TXMLEventsType, Events)
};
using IXMLOffPremisesDefault = TXMLOffPremisesDefaultType;

class TXMLModemType : public TXMLNode {
    ZEL_XML_ELEMENT("Modem")
    ZEL_XML_TEXT(PhoneNumber)
    ZEL_XML_TEXT(CallBackEnable)
    ZEL_XML_TEXT(CallBackNumber)
    ZEL_XML_VALUE_TEXT(RefreshRate)
};
using IXMLModem = TXMLModemType;

class TXMLTCPIPType : public TXMLNode {
    ZEL_XML_ELEMENT("TCPIP")
    ZEL_XML_TEXT(IP)               // dotted address of the panel
    ZEL_XML_VALUE_TEXT(TCPIPPort)
    ZEL_XML_VALUE_TEXT(RefreshRate)
};
using IXMLTCPIP = TXMLTCPIPType;

class TXMLComPortType : public TXMLNode {
    ZEL_XML_ELEMENT("ComPort")
    ZEL_XML_VALUE_TEXT(ComPortNumber)
    ZEL_XML_VALUE_TEXT(Baud)
    ZEL_XML_VALUE_TEXT(DataBits)
    ZEL_XML_TEXT(Parity)           // TParity without "pr"
    ZEL_XML_VALUE_TEXT(StopBits)
    ZEL_XML_VALUE_TEXT(RefreshRate)
};
using IXMLComPort = TXMLComPortType;

// Carried along unchanged: no configuration object reads or writes it.
class TXMLReceiverType : public TXMLNode {
    ZEL_XML_ELEMENT("Receiver")
    ZEL_XML_TEXT(ReceiverType)
    ZEL_XML_VALUE_TEXT(HelloTime)
    ZEL_XML_VALUE_TEXT(TimeOut)
    ZEL_XML_VALUE_TEXT(ReceiverNumber)
    ZEL_XML_VALUE_TEXT(LineNumber)
    ZEL_XML_VALUE_TEXT(AccountNumber)
    ZEL_XML_TEXT(IP)
    ZEL_XML_VALUE_TEXT(TCPPort)
    ZEL_XML_TEXT(AccountRestoration)
    ZEL_XML_TEXT(AccountReporting)
};
using IXMLReceiver = TXMLReceiverType;

} // namespace zel
