// The store handlers of the addressable panel's panel-level objects: panel settings, contact,
// telephone dialer and its accounts, modem, serial and TCP/IP links, printer, annunciators,
// banner, IP dialers and IP accounts, off-premise defaults and loops. Each handler finds its
// element from the document root (a numbered object uses entry number - 1); a read handler
// keeps the element it found for its next call while no document changed.

#include "panels/ADXAttributeRows.h"
#include "panels/ADXPanel.h"

#include "core/PropADXLoop.h"

namespace zel {

using namespace adxrows;

namespace {

using P = TXMLADXPanelType;
// The tables below pass these as the fourth ZEL_ROW argument. A Prefix row follows it with its own
// short text such as "sa", an Octet row with nullptr and a part number, a Cipher row with nothing
// more. Rows that name no conversion give only property and attribute.
const TConv Pfx = TConv::Prefix;
// Marks the password rows of the panel table, the one table here that uses it. A further password
// property needs it as well to be handled like the others.
const TConv Cip = TConv::Cipher;
// Lets four properties share one address attribute, each row naming its part from 1 to 4.
// "Gateway3", for example, is part 3 of the Gateway attribute, so a write to it concerns a text
// that "Gateway1", "Gateway2" and "Gateway4" read too.
const TConv Oct = TConv::Octet;

// Ties each property name of the panel settings to an attribute of the document root. SetPanel and
// GetPanel both search this one table, so a row added or renamed here changes reading and writing
// together. The names are the link to the property objects and have to match theirs.
const TRow<P> kPanelRows[] = {
    ZEL_ROW(P, "Panel_Name", PanelName),
    ZEL_ROW(P, "Model", Model),
    ZEL_ROW(P, "Version", Version),
    ZEL_ROW(P, "Start_Date", StartDate),
    ZEL_ROW(P, "Last_Modified", LastModified),
    ZEL_ROW(P, "MarketPlace", MarketPlace),
    ZEL_ROW(P, "Language", Language),
    ZEL_ROW(P, "AC_Fail_Delay", ACFailDelay, Pfx, "sa"),
    ZEL_ROW(P, "Zone_Resound", ZoneResound),
    ZEL_ROW(P, "Reset_inhibit", ResetInhibit, Pfx, "ri"),
    ZEL_ROW(P, "Auto_Signal_Silence", AutoSignalSilence, Pfx, "si"),
    ZEL_ROW(P, "Day_Start", DayStart),
    ZEL_ROW(P, "Night_Start", NightStart),
    ZEL_ROW(P, "Date", Date),
    ZEL_ROW(P, "Password", Password, Cip),
    ZEL_ROW(P, "Old_Password", OldPassword, Cip),
    ZEL_ROW(P, "Event_Notification", EventNotification, Pfx, "en"),
    ZEL_ROW(P, "Number_of_Loops", NumberOfLoop, Pfx, "nl"),
    ZEL_ROW(P, "Connection_Type", Connection, Pfx, "ct"),
    ZEL_ROW(P, "Level_1_Password", Level1Password, Cip),
    ZEL_ROW(P, "Level_2_Password", Level2Password, Cip),
    ZEL_ROW(P, "Positive_Alarm", PositiveAlarm),
    ZEL_ROW(P, "Annunciator_Class", AnnunciatorClass),
    ZEL_ROW(P, "Daylight_Saving_Time", DaylightSavings),
    ZEL_ROW(P, "DST_ADjustment", DSTAdjustment),
    ZEL_ROW(P, "DST_Start_Month", DSTStartMonth),
    ZEL_ROW(P, "DST_End_Month", DSTEndMonth),
    ZEL_ROW(P, "DST_Start_Week", DSTStartWeek),
    ZEL_ROW(P, "DST_End_Week", DSTEndWeek),
    ZEL_ROW(P, "DST_Start_Weekday", DSTStartDay),
    ZEL_ROW(P, "DST_End_Weekday", DSTEndDay),
    ZEL_ROW(P, "DST_Start_Hour", DSTStartHour),
    ZEL_ROW(P, "DST_End_Hour", DSTEndHour),
    ZEL_ROW(P, "IP1", IP, Oct, nullptr, 1),
    ZEL_ROW(P, "IP2", IP, Oct, nullptr, 2),
    ZEL_ROW(P, "IP3", IP, Oct, nullptr, 3),
    ZEL_ROW(P, "IP4", IP, Oct, nullptr, 4),
    ZEL_ROW(P, "Gateway1", Gateway, Oct, nullptr, 1),
    ZEL_ROW(P, "Gateway2", Gateway, Oct, nullptr, 2),
    ZEL_ROW(P, "Gateway3", Gateway, Oct, nullptr, 3),
    ZEL_ROW(P, "Gateway4", Gateway, Oct, nullptr, 4),
    ZEL_ROW(P, "SubNetMask1", SubNetMask, Oct, nullptr, 1),
    ZEL_ROW(P, "SubNetMask2", SubNetMask, Oct, nullptr, 2),
    ZEL_ROW(P, "SubNetMask3", SubNetMask, Oct, nullptr, 3),
    ZEL_ROW(P, "SubNetMask4", SubNetMask, Oct, nullptr, 4),
    ZEL_ROW(P, "Firmware_Version", PanelFirmwareVersion),
    ZEL_ROW(P, "Database_Version", DatabaseVersion),
    ZEL_ROW(P, "Annunciator_Password", AnnunciatorPassword, Cip),
    ZEL_ROW(P, "User_Key_1_Type", UserKey1Type),
    ZEL_ROW(P, "User_Key_2_Type", UserKey2Type),
    ZEL_ROW(P, "Aux_Reset", AuxReset),
    ZEL_ROW(P, "User_Key_1_Enabled", UserKey1Enabled),
    ZEL_ROW(P, "User_Key_2_Enabled", UserKey2Enabled),
    ZEL_ROW(P, "PANEL_LOCK_REMOTE_READ", PanelLockRemoteRead),
    ZEL_ROW(P, "Voltage", Voltage, Pfx, "vo"),
    ZEL_ROW(P, "Byte_Pool", BytePool),
    ZEL_ROW(P, "CUDBVersion", CUDBVersion),
    ZEL_ROW(P, "In_Suite_Auto_Signal_Silence_Timer", InSuiteAutoSignalSilenceTimer, Pfx, "isss"),
    ZEL_ROW(P, "StandAlone", StandAlone),
};

using C = TXMLContactType;
// The contact's "Comment" property has no row because its text lies in an element of its own;
// SetPanelContact and GetPanelContact pick it out before they come to this table.
const TRow<C> kContactRows[] = {
    ZEL_ROW(C, "Contact_Name", Name),       ZEL_ROW(C, "Address_Line_1", Address1),
    ZEL_ROW(C, "Address_Line_2", Address2), ZEL_ROW(C, "City", City),
    ZEL_ROW(C, "State", State),             ZEL_ROW(C, "Country", Country),
    ZEL_ROW(C, "Postal_Code", PostalCode),  ZEL_ROW(C, "Phone", Phone),
    ZEL_ROW(C, "Fax", FAX),                 ZEL_ROW(C, "E_Mail_Address", Email),
};

using D = TXMLDialerType;
// The prefix belongs to the single row, not to the kind of value: the delay "Addr_AC_Fail_Delay"
// uses "fd" here, while the panel's own "AC_Fail_Delay" uses "sa". Copying a row between tables
// therefore means checking its prefix.
const TRow<D> kDialerRows[] = {
    ZEL_ROW(D, "Dialer_Mode", Mode, Pfx, "sd"),
    ZEL_ROW(D, "Phone_Number", PhoneNumber),
    ZEL_ROW(D, "CallBack_Enable", CallBackRequired),
    ZEL_ROW(D, "CallBack_Number", CallBackPhone),
    ZEL_ROW(D, "Addr_AC_Fail_Delay", AC_Fail_Delay, Pfx, "fd"),
    ZEL_ROW(D, "Line_1_Dialing", PulseDialing1),
    ZEL_ROW(D, "Line_2_Dialing", PulseDialing2),
    ZEL_ROW(D, "Swinger_Shutdown", SwingerShutdown),
    ZEL_ROW(D, "Transmission_Test_Time", TransmissionTestTime),
    ZEL_ROW(D, "Transmission_Test_Frequency", TransmissionTestFrequency),
    ZEL_ROW(D, "Ring_Type", RingTypeToAnswer),
    ZEL_ROW(D, "Rings_To_Answer", AnswerOnRingNumber),
    ZEL_ROW(D, "GROUND_FAULT", GroundFault),
    ZEL_ROW(D, "BLIND_CALL_DIAL", BlindCallDial),
    ZEL_ROW(D, "Line_1_Cut_Duration", LineCut1Duration),
    ZEL_ROW(D, "Line_2_Cut_Duration", LineCut2Duration),
    ZEL_ROW(D, "Calling_Party_Disconnect", CallingPartyDisconnect),
    ZEL_ROW(D, "Dial_Tone_TimeOut", DialToneTimeOut),
    ZEL_ROW(D, "Refresh_Rate", RefreshRate),
    ZEL_ROW(D, "DTML_Level", DTML_Level, Pfx, "ml"),
    ZEL_ROW(D, "DTMT_Level", DTMT_Level, Pfx, "mt"),
    ZEL_ROW(D, "Byte_Pool", BytePool),
    ZEL_ROW(D, "Advance_Configuration", AdvanceConfiguration),
};

using M = TXMLModemType;
// These four names also occur in the dialer table, where "CallBack_Number", for instance, leads to
// a different attribute. Which one is meant depends only on the handler, as each passes its own
// element and table.
const TRow<M> kModemRows[] = {
    ZEL_ROW(M, "Phone_Number", PhoneNumber),
    ZEL_ROW(M, "CallBack_Enable", CallBackEnable),
    ZEL_ROW(M, "CallBack_Number", CallBackNumber),
    ZEL_ROW(M, "Refresh_Rate", RefreshRate),
};

using A = TXMLAccountType;
// "Send_Restoral" and "Account_Restoration" name the same attribute, so a value stored through one
// is what the other reads afterwards.
const TRow<A> kAccountRows[] = {
    ZEL_ROW(A, "Account_ID", AccountCode),
    ZEL_ROW(A, "Event_Format", Format, Pfx, "rf"),
    ZEL_ROW(A, "Send_Restoral", AccountRestoration),
    ZEL_ROW(A, "Primary_Phone", PrimaryPhone),
    ZEL_ROW(A, "Secondary_Phone", SecondaryPhone),
    ZEL_ROW(A, "Retry_Count", RetryCount),
    ZEL_ROW(A, "Retry_Time", RetryTime),
    ZEL_ROW(A, "Account_Restoration", AccountRestoration),
    ZEL_ROW(A, "Account_Reporting", AccountReporting),
};

using Pr = TXMLPrinterType;
const TRow<Pr> kPrinterRows[] = {
    ZEL_ROW(Pr, "Printer_Type", PrinterType, Pfx, "pt"),
    ZEL_ROW(Pr, "Byte_Pool", BytePool),
};

using An = TXMLAnnunciatorType;
// One table serves all annunciators; the handlers choose the entry by its number and then look up
// the property here.
const TRow<An> kAnnunciatorRows[] = {
    ZEL_ROW(An, "Annunciator_Type", AnnunciatorType),
    ZEL_ROW(An, "Expanders", Expanders, Pfx, "ne"),
    ZEL_ROW(An, "Message_Line_1", LabelLine1),
    ZEL_ROW(An, "Message_Line_2", LabelLine2),
    ZEL_ROW(An, "Byte_Pool", BytePool),
};

using Cp = TXMLComPortType;
// Refresh_Rate is the poll interval before GetRefreshRate multiplies it by 1000: a stored 5 gives
// 5000 milliseconds. The TCP/IP and modem tables have a row of the same name for their own links.
const TRow<Cp> kComPortRows[] = {
    ZEL_ROW(Cp, "Com_Port_Number", ComPortNumber),
    ZEL_ROW(Cp, "Baud", Baud),
    ZEL_ROW(Cp, "DataBits", DataBits),
    ZEL_ROW(Cp, "Parity", Parity, Pfx, "pr"),
    ZEL_ROW(Cp, "StopBits", StopBits),
    ZEL_ROW(Cp, "Refresh_Rate", RefreshRate),
};

using T = TXMLTCPIPType;
const TRow<T> kTCPIPRows[] = {
    ZEL_ROW(T, "IP1", IP, Oct, nullptr, 1), ZEL_ROW(T, "IP2", IP, Oct, nullptr, 2),
    ZEL_ROW(T, "IP3", IP, Oct, nullptr, 3), ZEL_ROW(T, "IP4", IP, Oct, nullptr, 4),
    ZEL_ROW(T, "TCP_IP_Port", TCPIPPort),  ZEL_ROW(T, "Refresh_Rate", RefreshRate),
};

using ID = TXMLIPDialerType;
// "Byte_Pool" is left out on purpose of the handlers: GetIPDialer answers it straight from the
// element, and SetIPDialer, finding no row for it, leaves the stored value alone.
const TRow<ID> kIPDialerRows[] = {
    ZEL_ROW(ID, "Receiver_Type", ReceiverType), ZEL_ROW(ID, "Receiver_Number", ReceiverNumber),
    ZEL_ROW(ID, "Line_Number", LineNumber),     ZEL_ROW(ID, "Hello_Time", HelloTime),
    ZEL_ROW(ID, "Time_Out", TimeOut),
};

using IA = TXMLIPAccountType;
const TRow<IA> kIPAccountRows[] = {
    ZEL_ROW(IA, "Account_ID", Number),
    ZEL_ROW(IA, "IP1", IP, Oct, nullptr, 1),
    ZEL_ROW(IA, "IP2", IP, Oct, nullptr, 2),
    ZEL_ROW(IA, "IP3", IP, Oct, nullptr, 3),
    ZEL_ROW(IA, "IP4", IP, Oct, nullptr, 4),
    ZEL_ROW(IA, "TCP_IP_Port", TCPIPPort),
    ZEL_ROW(IA, "Account_Restoration", AccountRestoration),
    ZEL_ROW(IA, "Account_Reporting", AccountReporting),
};

using O = TXMLOffPremisesDefaultType;
// The constant rows name no document attribute, only a fixed text. They let the defaults object
// ask for the same properties as a real point, such as "User_Key_Type", and get an answer although
// the document keeps nothing for them.
const TRow<O> kOffPremiseRows[] = {
    ZEL_ROW(O, "Swinger_Shut_Down", SwingerShutDown),
    ZEL_CONST_ROW(O, "Correlation_IN1", "0"),
    ZEL_CONST_ROW(O, "Trouble_Correlation", "0"),
    ZEL_CONST_ROW(O, "Pre_Alarm_Correlation", "0"),
    ZEL_CONST_ROW(O, "User_Key", "0"),
    ZEL_CONST_ROW(O, "User_Key_Type", "NACs"),
    ZEL_CONST_ROW(O, "User_Key_Function", "0"),
    ZEL_CONST_ROW(O, "Message_Line_1", ""),
    ZEL_CONST_ROW(O, "Message_Line_2", ""),
    ZEL_ROW(O, "Byte_Pool", BytePool),
    ZEL_CONST_ROW(O, "Correlation_IN2", "0"),
    ZEL_CONST_ROW(O, "Correlation_OUT", "0"),
};

using L = TXMLLoopType;
const TRow<L> kLoopRows[] = {
    ZEL_ROW(L, "Mapping", Mapping),
    ZEL_ROW(L, "Loop_Class", LoopClass),
    ZEL_ROW(L, "Fast_Group_Range", FastGroupRange, Pfx, "gr"),
};

// Takes the array by reference so that its length N is deduced, and a table can grow without a
// count to maintain. The span only points at the rows, which is sound because the tables live as
// long as the program.
template <class E, size_t N> std::span<const TRow<E>> Rows(const TRow<E> (&rows)[N]) { return rows; }

// Gives the loop number that the loop handlers use as key and entry number. A sender that is null
// or no loop object gives 0, which the callers turn into entry -1, so these handlers are to be
// bound to loop objects only.
int LoopNumOf(TPropBase* sender)
{
    auto* loop = qobject_cast<TPropADXLoop*>(sender);
    return loop ? loop->LoopNum : 0;
}

// The comment as the editors show it: every line ends in CR LF (a stored CR LF stays one).
QString CommentForDisplay(QString stored)
{
    // Reducing CR LF to LF first keeps the next step from doubling the CR. A stored "a CR LF b LF
    // c" becomes "a LF b LF c" here and "a CR LF b CR LF c" below; in the other order the first
    // break would end up as CR CR LF.
    stored.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    stored.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return stored;
}

} // namespace

// ---- panel settings ----

bool TADXPanel::SetPanel(TPropBase*, const QString& propName, const QString& propValue)
{
    return Stored(Set(fXMLADXPanel, Rows(kPanelRows), propName, propValue));
}

QString TADXPanel::GetPanel(TPropBase*, const QString& propName)
{
    // The root is a member of the panel and needs no search, so this read has no kept element,
    // unlike the handlers of the nested elements.
    return Get(fXMLADXPanel, Rows(kPanelRows), propName);
}

// ---- contact ----

bool TADXPanel::SetPanelContact(TPropBase*, const QString& propName, const QString& propValue)
{
    // The name is compared without regard to case and before the table search, since the contact
    // table has no row for it. The write cannot miss, which is why the result passed on is a plain
    // true.
    if (propName.compare(QLatin1String("Comment"), Qt::CaseInsensitive) == 0) {
        fXMLADXPanel.Get_Comment().Set_Comment(propValue);
        return Stored(true);
    }
    return Stored(Set(fXMLADXPanel.Get_Contact(), Rows(kContactRows), propName, propValue));
}

QString TADXPanel::GetPanelContact(TPropBase*, const QString& propName)
{
    if (propName.compare(QLatin1String("Comment"), Qt::CaseInsensitive) == 0)
        return CommentForDisplay(fXMLADXPanel.Get_Comment().Get_Comment());
    // The number 0 serves as key for elements that exist once per panel. The lambda is the search
    // from the root, needed only when the kept element no longer holds.
    const auto& contact = fKept.Contact.Get(fXMLADXPanel, 0, [this] { return fXMLADXPanel.Get_Contact(); });
    return Get(contact, Rows(kContactRows), propName);
}

// ---- telephone dialer, modem and accounts ----

QString TADXPanel::GetDialerConfig(TPropBase*, const QString&) { return {}; }

// Writes look the element up from the root each time; only the read handlers go through fKept.
bool TADXPanel::SetDialer(TPropBase*, const QString& propName, const QString& propValue)
{
    return Stored(Set(fXMLADXPanel.Get_Dialer(), Rows(kDialerRows), propName, propValue));
}

QString TADXPanel::GetDialer(TPropBase*, const QString& propName)
{
    const auto& dialer = fKept.Dialer.Get(fXMLADXPanel, 0, [this] { return fXMLADXPanel.Get_Dialer(); });
    return Get(dialer, Rows(kDialerRows), propName);
}

bool TADXPanel::SetCUDialer(TPropBase*, const QString& propName, const QString& propValue)
{
    return Stored(Set(fXMLADXPanel.Get_Modem(), Rows(kModemRows), propName, propValue));
}

QString TADXPanel::GetCUDialer(TPropBase*, const QString& propName)
{
    const auto& modem = fKept.Modem.Get(fXMLADXPanel, 0, [this] { return fXMLADXPanel.Get_Modem(); });
    return Get(modem, Rows(kModemRows), propName);
}

bool TADXPanel::SetAccount(int accountNum, const QString& propName, const QString& propValue)
{
    // Accounts count from 1 and document entries from 0, so account 1 is Items(0). The number has
    // to be at least 1.
    IXMLAccount account = fXMLADXPanel.Get_Dialer().Get_Accounts().Items(accountNum - 1);
    return Stored(Set(account, Rows(kAccountRows), propName, propValue));
}

QString TADXPanel::GetAccount(int accountNum, const QString& propName)
{
    // Only one account is kept at a time, so the number is part of the key: a read of account 2
    // after account 1 must search again instead of answering from the wrong entry.
    const auto& account = fKept.Account.Get(fXMLADXPanel, accountNum, [this, accountNum] {
        return fXMLADXPanel.Get_Dialer().Get_Accounts().Items(accountNum - 1);
    });
    return Get(account, Rows(kAccountRows), propName);
}

// ---- banner ----

bool TADXPanel::SetLCD(int lcdNum, const QString&, const QString& propValue)
{
    // The number alone selects the banner line; the property name is ignored. Any number but 1 or
    // 2 stores nothing and reports false.
    if (lcdNum == 1)
        fXMLADXPanel.Set_BannerLine1(propValue);
    else if (lcdNum == 2)
        fXMLADXPanel.Set_BannerLine2(propValue);
    return Stored(lcdNum == 1 || lcdNum == 2);
}

QString TADXPanel::GetLCD(int lcdNum, const QString&)
{
    if (lcdNum == 1)
        return fXMLADXPanel.Get_BannerLine1();
    if (lcdNum == 2)
        return fXMLADXPanel.Get_BannerLine2();
    // A number without a banner line reads as an empty text, the same as a line that is blank.
    return {};
}

// ---- printer and annunciators ----

bool TADXPanel::SetPrinter(TPropBase*, const QString& propName, const QString& propValue)
{
    return Stored(Set(fXMLADXPanel.Get_Printer(), Rows(kPrinterRows), propName, propValue));
}

QString TADXPanel::GetPrinter(TPropBase*, const QString& propName)
{
    const auto& printer = fKept.Printer.Get(fXMLADXPanel, 0, [this] { return fXMLADXPanel.Get_Printer(); });
    return Get(printer, Rows(kPrinterRows), propName);
}

bool TADXPanel::SetAnnunciator(int annunciatorNum, const QString& propName, const QString& propValue)
{
    IXMLAnnunciator a = fXMLADXPanel.Get_Annunciators().Items(annunciatorNum - 1);
    return Stored(Set(a, Rows(kAnnunciatorRows), propName, propValue));
}

QString TADXPanel::GetAnnunciator(int annunciatorNum, const QString& propName)
{
    // The number is captured by value and also given as key, so the element found and the key it
    // is kept under always agree.
    const auto& annunciator = fKept.Annunciator.Get(fXMLADXPanel, annunciatorNum, [this, annunciatorNum] {
        return fXMLADXPanel.Get_Annunciators().Items(annunciatorNum - 1);
    });
    return Get(annunciator, Rows(kAnnunciatorRows), propName);
}

// ---- links of the program to the panel ----

bool TADXPanel::SetComPort(TPropBase*, const QString& propName, const QString& propValue)
{
    return Stored(Set(fXMLADXPanel.Get_ComPort(), Rows(kComPortRows), propName, propValue));
}

QString TADXPanel::GetComPort(TPropBase*, const QString& propName)
{
    const auto& port = fKept.ComPort.Get(fXMLADXPanel, 0, [this] { return fXMLADXPanel.Get_ComPort(); });
    return Get(port, Rows(kComPortRows), propName);
}

bool TADXPanel::SetTCPIP(TPropBase*, const QString& propName, const QString& propValue)
{
    return Stored(Set(fXMLADXPanel.Get_TCPIP(), Rows(kTCPIPRows), propName, propValue));
}

QString TADXPanel::GetTCPIP(TPropBase*, const QString& propName)
{
    const auto& link = fKept.TCPIP.Get(fXMLADXPanel, 0, [this] { return fXMLADXPanel.Get_TCPIP(); });
    return Get(link, Rows(kTCPIPRows), propName);
}

// ---- IP reporting ----

// Always accepted and the panel marked changed; the byte pool is read but never written here.
bool TADXPanel::SetIPDialer(int index, TPropBase*, const QString& propName, const QString& propValue)
{
    // Each IP settings entry holds a dialer and an account side by side, so dialer 2 and account 2
    // both come from Items(1).
    IXMLIPDialer dialer = fXMLADXPanel.Get_IPSettings().Items(index - 1).Get_IPDialer();
    // The result is dropped: a name without a row changes nothing in the document, yet the caller
    // still gets the accepted answer below.
    Set(dialer, Rows(kIPDialerRows), propName, propValue);
    return Stored(true);
}

QString TADXPanel::GetIPDialer(int index, TPropBase*, const QString& propName)
{
    const IXMLIPDialer& dialer = fKept.IPDialer.Get(fXMLADXPanel, index, [this, index] {
        return fXMLADXPanel.Get_IPSettings().Items(index - 1).Get_IPDialer();
    });
    // Has to come before the table search, which has no row for this name.
    if (propName.compare(QLatin1String("Byte_Pool"), Qt::CaseInsensitive) == 0)
        return dialer.Get_BytePool();
    return Get(dialer, Rows(kIPDialerRows), propName);
}

bool TADXPanel::SetIPAccount(int index, TPropBase*, const QString& propName, const QString& propValue)
{
    IXMLIPAccount account = fXMLADXPanel.Get_IPSettings().Items(index - 1).Get_IPAccount();
    return Stored(Set(account, Rows(kIPAccountRows), propName, propValue));
}

QString TADXPanel::GetIPAccount(int index, TPropBase*, const QString& propName)
{
    // Uses a kept element apart from the IP dialer's, so alternating reads of both under one index
    // do not push each other out.
    const auto& account = fKept.IPAccount.Get(fXMLADXPanel, index, [this, index] {
        return fXMLADXPanel.Get_IPSettings().Items(index - 1).Get_IPAccount();
    });
    return Get(account, Rows(kIPAccountRows), propName);
}

// ---- off-premise defaults: two stored rows, ten constants ----

bool TADXPanel::SetOffPremiseDefaults(TPropBase*, const QString& propName, const QString& propValue)
{
    return Stored(Set(fXMLADXPanel.Get_OffPremisesDefault(), Rows(kOffPremiseRows), propName, propValue));
}

QString TADXPanel::GetOffPremiseDefaults(TPropBase*, const QString& propName)
{
    const auto& defaults = fKept.OffPremise.Get(fXMLADXPanel, 0, [this] { return fXMLADXPanel.Get_OffPremisesDefault(); });
    return Get(defaults, Rows(kOffPremiseRows), propName);
}

// ---- loops ----

bool TADXPanel::SetLoop(TPropBase* sender, const QString& propName, const QString& propValue)
{
    // Loops are bound by sender, not by index, so the entry number comes from the object's
    // LoopNum: loop 3 writes to Items(2).
    IXMLLoop loop = fXMLADXPanel.Get_Devices().Get_Loops().Items(LoopNumOf(sender) - 1);
    return Stored(Set(loop, Rows(kLoopRows), propName, propValue));
}

QString TADXPanel::GetLoop(TPropBase* sender, const QString& propName)
{
    // Read once so that the key and the entry searched for come from the same number.
    const int number = LoopNumOf(sender);
    const auto& loop = fKept.Loop.Get(fXMLADXPanel, number, [this, number] {
        return fXMLADXPanel.Get_Devices().Get_Loops().Items(number - 1);
    });
    return Get(loop, Rows(kLoopRows), propName);
}

} // namespace zel
