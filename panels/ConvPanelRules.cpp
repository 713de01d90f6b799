#include "panels/ConvPanelRules.h"

namespace zel {

namespace {

TAttrRules Rows(int count) { return TAttrRules(std::size_t(count)); }

TAttrRules PanelRules(bool vox)
{
    TAttrRules r = Rows(22);
    r[0] = AsIs("PanelName");
    r[1] = AsIs("Model");
    r[2] = AsIs("Version");
    r[3] = AsIs("Dialer_Version");
    r[4] = AsIs("Revision_Level");
    r[5] = AsIs("MarketCode");
    r[6] = AsIs("DST");
    r[7] = Prefixed("autoSignalSilenceTimer", "as");
    r[8] = AsIs("auxPowerReset");
    r[9] = AsIs("StartDate");
    r[10] = Prefixed("ResetInhibit", "ss");
    r[11] = AsIs("LastModified");
    r[12] = Ciphered("AccessCode");
    r[13] = Ciphered("OldAccessCode");
    if (!vox) {
        r[14] = AsIs("Dialer_Model");
        return r;
    }
    r[15] = AsIs("ACFailDelay");
    r[16] = AsIs("PanelOperatingMode");
    r[17] = AsIs("EnablePasscode");
    r[18] = AsIs("AutoNACSilence");
    r[19] = AsIs("RRMCommonMode");
    r[20] = Prefixed("WaterFlowDelay", "wd");
    r[21] = Prefixed("DisableLockOut", "lo");
    return r;
}

TAttrRules Contact()
{
    TAttrRules r = Rows(11);
    const char* const attrs[] = {"Name", "Address1", "Address2", "City", "State", "Country", "PostalCode",
                                 "Phone", "FAX", "Email"};
    for (int i = 0; i < 10; ++i)
        r[std::size_t(i)] = AsIs(attrs[i]);
    r[10] = CommentText("Comment");
    return r;
}

enum class TDialerElement { TorDact, VoxDact, VoxFile };

TAttrRules Dialer(TDialerElement element)
{
    TAttrRules r = Rows(38);
    r[0] = AsIs("Mode");
    r[1] = AsIs("PhoneNumber");
    r[2] = AsIs("CallBackRequired");
    r[3] = AsIs("CallBackPhone");
    r[6] = AsIs("PulseDialing1");
    r[7] = AsIs("PulseDialing2");
    r[8] = AsIs("SwingerShutdown");
    r[9] = AsIs("SelfCheckTimeOfDay");
    r[10] = Prefixed("SelfCheckDelay", "tf");
    r[11] = AsIs("RingTypeToAnswer");
    r[12] = AsIs("AnswerOnRingNumber");
    if (element == TDialerElement::TorDact) {
        r[4] = Prefixed("AC_Fail_Delay", "ac");
        return r;
    }
    r[5] = Prefixed("AC_Fail_Delay", "fd");
    r[13] = AsIs("SelfCheckDelay");
    const char* const vox[] = {"Account1Restore", "Account2Restore", "GroundFault", "BlindCallDial",
                               "TestMessageFrequency", "DSTAdjustment", "DSTStartMonth", "DSTEndMonth",
                               "DSTStartWeek", "DSTEndWeek", "DSTStartDay", "DSTEndDay", "DSTStartHour",
                               "DSTEndHour"};
    for (int i = 0; i < 14; ++i)
        r[std::size_t(14 + i)] = AsIs(vox[i]);
    if (element == TDialerElement::VoxDact)
        r[28] = AsIs("AC_Fail_Delay");
    return r;
}

TAttrRules DialerConfig()
{
    return {AsIs("LineCut1Duration"), AsIs("LineCut2Duration"), AsIs("CallingPartyDisconnect"),
            AsIs("DialToneTimeOut")};
}

TAttrRules Account()
{
    TAttrRules r = Rows(9);
    r[0] = AsIs("AccountCode");
    r[1] = Prefixed("Format", "rf");
    r[2] = AsIs("EventRestore");
    r[3] = AsIs("PrimaryPhone");
    r[4] = AsIs("SecondaryPhone");
    r[5] = AsIs("RetryCount");
    r[6] = AsIs("RetryTime");
    return r;
}

TAttrRules IDCZone(bool vox)
{
    TAttrRules r = Rows(16);
    r[0] = AsIs("IDCClass");
    r[1] = AsIs("IDCName");
    r[2] = AsIs("Act_Reporting");
    r[3] = AsIs("Trbl_Reporting");
    r[4] = vox ? Prefixed("ReportType", "pp") : AsIs("ReportType");
    r[5] = AsIs("NAC1");
    r[6] = AsIs("NAC2");
    r[7] = AsIs("NAC3");
    r[8] = AsIs("NAC4");
    if (!vox)
        return r;
    r[9] = AsIs("MatrixRRMRelay");
    r[10] = AsIs("ServiceDetectorEnable");
    r[11] = AsIs("NonLatching");
    r[12] = AsIs("Coder1");
    r[13] = AsIs("Coder2");
    r[14] = AsIs("Coder3");
    r[15] = AsIs("Coder4");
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
    if (!vox) {
        r[1] = AsIs("Event_Digit_1");
        r[2] = AsIs("Event_Digit_2");
        return r;
    }
    r[4] = AsIs("Act_42_Digit_1");
    r[5] = AsIs("Act_42_Digit_2");
    r[6] = AsIs("Res_42_Digit_1");
    r[7] = AsIs("Res_42_Digit_2");
    return r;
}

// SystemEventPropNames: as EventPropNames with Account (stored as Dialer) at row 4.
TAttrRules SystemEvents(bool vox)
{
    const TAttrRules e = Events(vox);
    TAttrRules r = Rows(9);
    r[0] = e[0];
    r[1] = e[1];
    r[2] = e[2];
    r[3] = e[3];
    r[4] = AsIs("Dialer");
    for (int i = 4; i < 8; ++i)
        r[std::size_t(i + 1)] = e[std::size_t(i)];
    return r;
}

TAttrRules RemoteModules()
{
    static const char* const names[] = {"RSI_A", "RZI1_A", "RZI2_A", "RRM1_A", "RRM2_A", "RRM3_A", "RRM4_A",
                                        "RSI_B", "RZI1_B", "RZI2_B", "RRM1_B", "RRM2_B", "RRM3_B", "RRM4_B"};
    TAttrRules r;
    for (const char* name : names)
        r.push_back(AsIs(name));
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
const TAttrRules RestoreEventRules = {NotMapped(), AsIs("IDC_Restore_Code"), AsIs("NAC_Restore_Code"),
                                      AsIs("System_Restore_Code")};
const TAttrRules RemoteModuleRules = RemoteModules();

} // namespace zel
