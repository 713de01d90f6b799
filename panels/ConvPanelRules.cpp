/*
 * Builds the rule tables as constants, with one builder function per kind of object. A builder
 * makes a list of the full row count and then fills rows by number, so a row's index has to match
 * the position of its property in the name table. The vox flag or the dialer element decides which
 * rows are filled, and a row left out keeps its default rule. The tables are filled during static
 * initialisation, so a static initialiser in another source file cannot rely on them being ready.
 */
#include "panels/ConvPanelRules.h"

#include <initializer_list>

namespace zel {

namespace {

// The rows start out default-constructed, and the builders overwrite just those their panel family
// uses.
TAttrRules Rows(int count) { return TAttrRules(std::size_t(count)); }

// Rows first, first + 1, ... stored unchanged in the attributes named, in order.
void PutAsIs(TAttrRules& r, std::size_t first, std::initializer_list<const char*> attrs)
{
    // The index runs on without a range check, so first plus the number of names must not exceed
    // the row count.
    for (const char* attr : attrs)
        r[first++] = AsIs(attr);
}

TAttrRules PanelRules(bool vox)
{
    TAttrRules r = Rows(22);
    // Seven names fill rows 0 to 6, so the next row set singly is 7.
    PutAsIs(r, 0, {"PanelName", "Model", "Version", "Dialer_Version", "Revision_Level", "MarketCode", "DST"});
    r[7] = Prefixed("autoSignalSilenceTimer", "as");
    PutAsIs(r, 8, {"auxPowerReset", "StartDate"});
    r[10] = Prefixed("ResetInhibit", "ss");
    r[11] = AsIs("LastModified");
    r[12] = Ciphered("AccessCode");
    r[13] = Ciphered("OldAccessCode");
    // Both families share one numbering: the plain panel ends with row 14 and leaves 15 to 21 at
    // the default, while the Vox panel passes over row 14.
    if (!vox) {
        r[14] = AsIs("Dialer_Model");
        return r;
    }
    PutAsIs(r, 15, {"ACFailDelay", "PanelOperatingMode", "EnablePasscode", "AutoNACSilence", "RRMCommonMode"});
    r[20] = Prefixed("WaterFlowDelay", "wd");
    r[21] = Prefixed("DisableLockOut", "lo");
    return r;
}

TAttrRules Contact()
{
    TAttrRules r = Rows(11);
    PutAsIs(r, 0, {"Name", "Address1", "Address2", "City", "State", "Country", "PostalCode", "Phone", "FAX", "Email"});
    r[10] = CommentText("Comment");
    return r;
}

enum class TDialerElement { TorDact, VoxDact, VoxFile };

// Several rows can lead to the same attribute. AC_Fail_Delay is row 4 with prefix "ac" for TorDact
// and row 5 with prefix "fd" for the other two elements; VoxDact also reaches it unprefixed
// through row 28.
TAttrRules Dialer(TDialerElement element)
{
    TAttrRules r = Rows(38);
    PutAsIs(r, 0, {"Mode", "PhoneNumber", "CallBackRequired", "CallBackPhone"});
    PutAsIs(r, 6, {"PulseDialing1", "PulseDialing2", "SwingerShutdown", "SelfCheckTimeOfDay"});
    r[10] = Prefixed("SelfCheckDelay", "tf");
    PutAsIs(r, 11, {"RingTypeToAnswer", "AnswerOnRingNumber"});
    if (element == TDialerElement::TorDact) {
        r[4] = Prefixed("AC_Fail_Delay", "ac");
        return r;
    }
    r[5] = Prefixed("AC_Fail_Delay", "fd");
    // The attribute of row 10 again, this time without the "tf" prefix.
    r[13] = AsIs("SelfCheckDelay");
    // Fourteen names fill rows 14 to 27, which leaves row 28 free for the VoxDact case below.
    PutAsIs(r, 14, {"Account1Restore", "Account2Restore", "GroundFault", "BlindCallDial", "TestMessageFrequency",
                    "DSTAdjustment", "DSTStartMonth", "DSTEndMonth", "DSTStartWeek", "DSTEndWeek", "DSTStartDay",
                    "DSTEndDay", "DSTStartHour", "DSTEndHour"});
    if (element == TDialerElement::VoxDact)
        r[28] = AsIs("AC_Fail_Delay");
    return r;
}

TAttrRules DialerConfig()
{
    TAttrRules r = Rows(4);
    PutAsIs(r, 0, {"LineCut1Duration", "LineCut2Duration", "CallingPartyDisconnect", "DialToneTimeOut"});
    return r;
}

TAttrRules Account()
{
    TAttrRules r = Rows(9);
    r[0] = AsIs("AccountCode");
    r[1] = Prefixed("Format", "rf");
    // The five names end at row 6; rows 7 and 8 keep the default rule.
    PutAsIs(r, 2, {"EventRestore", "PrimaryPhone", "SecondaryPhone", "RetryCount", "RetryTime"});
    return r;
}

TAttrRules IDCZone(bool vox)
{
    TAttrRules r = Rows(16);
    PutAsIs(r, 0, {"IDCClass", "IDCName", "Act_Reporting", "Trbl_Reporting"});
    r[4] = vox ? Prefixed("ReportType", "pp") : AsIs("ReportType");
    PutAsIs(r, 5, {"NAC1", "NAC2", "NAC3", "NAC4"});
    // Seven names fill rows 9 to 15, the end of the table; a plain panel leaves these rows at the
    // default.
    if (vox)
        PutAsIs(r, 9, {"MatrixRRMRelay", "ServiceDetectorEnable", "NonLatching", "Coder1", "Coder2", "Coder3",
                       "Coder4"});
    return r;
}

TAttrRules NACZone(bool vox)
{
    return {vox ? Prefixed("NACClass", "pp") : AsIs("NACClass"), AsIs("NACName"),
            vox ? Prefixed("NACType", "pp") : AsIs("NACType"), AsIs("Silenceable"), AsIs("CMS_Trouble_Reporting")};
}

// EventPropNames: Event, _42_Event_Digit_1, _42_Event_Digit_2, CID, Act/Res digits.
TAttrRules Events(bool vox)
{
    TAttrRules r = Rows(8);
    r[0] = AsIs("Name");
    r[3] = AsIs("CID");
    // The two sets use different digit rows: Vox fills 4 to 7 and leaves 1 and 2 at the default, a
    // plain panel does the reverse.
    if (vox)
        PutAsIs(r, 4, {"Act_42_Digit_1", "Act_42_Digit_2", "Res_42_Digit_1", "Res_42_Digit_2"});
    else
        PutAsIs(r, 1, {"Event_Digit_1", "Event_Digit_2"});
    return r;
}

// SystemEventPropNames: as EventPropNames with Account (stored as Dialer) at row 4.
TAttrRules SystemEvents(bool vox)
{
    TAttrRules r = Events(vox);
    // Inserting shifts the later rows by one: Act_42_Digit_1 moves from row 4 to row 5, and the
    // table grows from 8 rows to 9.
    r.insert(r.begin() + 4, AsIs("Dialer"));
    return r;
}

TAttrRules RemoteModules()
{
    TAttrRules r = Rows(14);
    PutAsIs(r, 0, {"RSI_A", "RZI1_A", "RZI2_A", "RRM1_A", "RRM2_A", "RRM3_A", "RRM4_A", "RSI_B", "RZI1_B", "RZI2_B",
                   "RRM1_B", "RRM2_B", "RRM3_B", "RRM4_B"});
    return r;
}

} // namespace

const TAttrRules ConvPanelRules = PanelRules(false);
const TAttrRules VoxPanelRules = PanelRules(true);
const TAttrRules ContactRules = Contact();
const TAttrRules TorDactDialerRules = Dialer(TDialerElement::TorDact);
const TAttrRules VoxDactDialerRules = Dialer(TDialerElement::VoxDact);
const TAttrRules VoxFileDialerRules = Dialer(TDialerElement::VoxFile);
const TAttrRules DialerConfigRules = DialerConfig();
const TAttrRules AccountRules = Account();
const TAttrRules ConvIDCZoneRules = IDCZone(false);
const TAttrRules VoxIDCZoneRules = IDCZone(true);
const TAttrRules ConvNACZoneRules = NACZone(false);
const TAttrRules VoxNACZoneRules = NACZone(true);
const TAttrRules ConvEventRules = Events(false);
const TAttrRules ConvSystemEventRules = SystemEvents(false);
const TAttrRules VoxEventRules = Events(true);
const TAttrRules VoxSystemEventRules = SystemEvents(true);
// Row 0 is given explicitly to keep the restore codes at rows 1 to 3.
const TAttrRules RestoreEventRules = {NotMapped(), AsIs("IDC_Restore_Code"), AsIs("NAC_Restore_Code"),
                                      AsIs("System_Restore_Code")};
const TAttrRules RemoteModuleRules = RemoteModules();

} // namespace zel
