/*
 * Turns a panel's status reply into the stored status document and the panel object's versions.
 * DecodeConvStatus runs the whole path: ReadConvStatusInfo checks the length and picks out the
 * identifying bytes, CheckConvStatusOrigin compares them with the project panel, and then the
 * record is unpacked field by field and saved. Both checks come before NewStatus, so a short or
 * foreign record leaves the stored status as it was.
 */
#include "comm/conventional/ConvStatusRecord.h"

#include "comm/conventional/ConvCodecSupport.h"
#include "comm/CommLog.h"
#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/ProgramValues.h"
#include "core/PropPanel.h"
#include "panels/ConvPanel.h"
#include "schemas/Status.h"

namespace zel {

namespace {

// Bits count from 0 at the low end: byte 0x12 gives Yes for bits 1 and 4 and No for the others.
QString YesNo(quint8 byte, int bit) { return ((byte >> bit) & 1) ? QStringLiteral("Yes") : QStringLiteral("No"); }

} // namespace

// Codes 4, 6 and 11 each stand for three project types, so a matching code does not tell the
// dialer families apart.
int ConvExpectedPanelCode(TPanelType projectType)
{
    switch (projectType) {
    case TPanelType::TorA: return 3;
    case TPanelType::TorB: return 5;
    case TPanelType::TorC: return 10;
    case TPanelType::QorD: case TPanelType::VoxA: case TPanelType::TornelA: return 4;
    case TPanelType::QorE: case TPanelType::VoxB: case TPanelType::TornelB: return 6;
    case TPanelType::QorF: case TPanelType::VoxC: case TPanelType::TornelC: return 11;
    default: return 0;
    }
}

// Codes 4, 6 and 11 give only the position of a model in its family, so the family has to come
// from the project type: code 6 gives "VoxB Panel" for a VoxA project and "QorE Panel" for a QorD
// project.
QString ConvPanelCodeText(int code, TPanelType projectType)
{
    const QString panel = QStringLiteral(" Panel");
    switch (code) {
    case 3: return QStringLiteral("TorA") + panel;
    case 5: return QStringLiteral("TorB") + panel;
    case 10: return QStringLiteral("TorC") + panel;
    case 4: case 6: case 11: break;
    default: return LocalizeText(QStringLiteral("Invalid Panel"));
    }
    const int model = code == 4 ? 0 : (code == 6 ? 1 : 2);
    const char* const* family = nullptr;
    static const char* const qor[] = {"QorD", "QorE", "QorF"};
    static const char* const vox[] = {"VoxA", "VoxB", "VoxC"};
    static const char* const tornel[] = {"TornelA", "TornelB", "TornelC"};
    switch (projectType) {
    case TPanelType::QorD: case TPanelType::QorE: case TPanelType::QorF: family = qor; break;
    case TPanelType::VoxA: case TPanelType::VoxB: case TPanelType::VoxC: family = vox; break;
    case TPanelType::TornelA: case TPanelType::TornelB: case TPanelType::TornelC: family = tornel; break;
    default:
        // A plain panel's project: the dialer panel is named as the program's brand sells it.
        switch (CurrentChannel()) {
        case TChannel::Qor: case TChannel::ADX_Qor: family = qor; break;
        case TChannel::KVR: case TChannel::ADX_KVR: case TChannel::ADX_Wyd: family = vox; break;
        case TChannel::Pelk: case TChannel::ADX_Sarn: family = tornel; break;
        }
    }
    if (!family)
        return QString();
    return QLatin1String(family[model]) + panel;
}

// Each byte is printed as two hexadecimal digits, so 0x1F gives "1F", not "31". The upper-casing
// is needed because QString::arg writes the digits a to f in lower case.
QString ConvVersionText(quint8 a, quint8 b, quint8 c)
{
    return QStringLiteral("%1.%2.%3")
        .arg(a, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'))
        .arg(c, 2, 16, QLatin1Char('0'))
        .toUpper();
}

bool ReadConvStatusInfo(QByteArrayView packet, TConvStatusInfo& info, QStringList& lines)
{
    if (packet.size() < ConvStatusRecordSize) {
        lines << ConvShortDataLine(LocalizeText(QStringLiteral("Panel status")), packet.size(), ConvStatusRecordSize);
        return false;
    }
    info.panelCode = ConvByte(packet, 1);
    info.dialerGeneration = ConvByte(packet, 6);
    // One byte carries two settings: a bit set in the low half means the jumper is in, and one in
    // the high half, which lifts the value above 15, means unattended download. 0x10 gives jumper
    // out and download enabled; 0x01 gives the reverse.
    const quint8 jumper = ConvByte(packet, 9);
    info.jumperIn = (jumper & 0x0F) != 0;
    info.unattendedDownload = jumper > 15;
    return true;
}

bool CheckConvStatusOrigin(TConvFamilyPanel& panel, const TConvStatusInfo& info, TConvLinkErrorInfo& refusal)
{
    const TPanelType type = panel.Panel_Type();
    const int expected = ConvExpectedPanelCode(type);
    if (info.panelCode != expected) {
        refusal = ConvPanelMismatchError(ConvPanelCodeText(expected, type), ConvPanelCodeText(info.panelCode, type));
        return false;
    }
    // Only objects that cast to TConvPanel go through the dialer check; for others the panel code
    // alone decides. Generation 1 is refused for a VOXDACT and 2 for any other dialer model.
    if (auto* plain = dynamic_cast<TConvPanel*>(&panel)) {
        const bool voxDact = plain->PropPanel()->Dialer_Model() == TDialerModel::VOXDACT;
        if ((voxDact && info.dialerGeneration < 2) || (!voxDact && info.dialerGeneration > 1)) {
            refusal = ConvDialerMismatchError(voxDact);
            return false;
        }
    }
    return true;
}

bool DecodeConvStatus(TConvFamilyPanel& panel, QByteArrayView packet, TConvStatusInfo& info, QStringList& lines,
                      TConvLinkErrorInfo& refusal)
{
    if (!ReadConvStatusInfo(packet, info, lines))
        return false;
    if (!CheckConvStatusOrigin(panel, info, refusal)) {
        qCWarning(lcComm) << "Status record of another panel or dialer refused for" << panel.GetPanelName() << ":"
                          << info.panelCode << info.dialerGeneration;
        return false;
    }
    TStatus* status = TPanelBase::ProgramStatus();
    const QString fileName = TADXFiles::Instance().GetStatusFileName(panel.GetPanelName());
    // The order matters: NewStatus runs only when there is a holder and a file name for it.
    // Otherwise the panel may have no error text of its own, hence the test before that text is
    // added.
    if (!status || fileName.isEmpty() || !panel.NewStatus(fileName)) {
        qCWarning(lcComm) << "No status document for" << panel.GetPanelName() << ":" << panel.GetLastError();
        lines << LocalizeText(QStringLiteral("The status of the panel cannot be stored"));
        if (!panel.GetLastError().isEmpty())
            lines << panel.GetLastError();
        return false;
    }

    TPropStatusPanel* sp = status->StatusPanel();
    const QString version = ConvVersionText(ConvByte(packet, 2), ConvByte(packet, 3), ConvByte(packet, 4));
    const QString dialerVersion = ConvVersionText(ConvByte(packet, 6), ConvByte(packet, 7), ConvByte(packet, 8));
    sp->SetVersion(version);
    sp->SetRevision_Level(ConvByte(packet, 5));
    sp->SetDialer_Version(dialerVersion);
    sp->SetJumper(LocalizeText(info.jumperIn ? QStringLiteral("In") : QStringLiteral("Out")));
    sp->SetUnattended_DownLoad(
        LocalizeText(info.unattendedDownload ? QStringLiteral("Enabled") : QStringLiteral("Disabled")));

    // The panel object takes the revision level as text, the status document as a number. Without
    // a property object the versions go to the status document alone.
    if (TPropPanel* p = ConvPanelObject(panel)) {
        p->SetVersion(version);
        p->SetRevision_Level(QString::number(ConvByte(packet, 5)));
        p->SetDialer_Version(dialerVersion);
    }

    // Zone n is read from byte 9 + n: zone 1 from byte 10, zone 3 from byte 12. The two limits
    // keep the loop within both the panel's zones and the document's entries; entries above the
    // panel's zone count are not written here.
    for (int n = 1; n <= panel.NumIDCZones() && n <= TStatus::IDCCount; ++n) {
        const quint8 b = ConvByte(packet, 10 + (n - 1));
        TPropStatusIDC* z = status->GetStatusIDC(n);
        z->SetAlarm(YesNo(b, 0));
        z->SetSupervisory(YesNo(b, 1));
        z->SetMonitor(YesNo(b, 2));
        z->SetWaterFlow(YesNo(b, 3));
        z->SetTrouble(YesNo(b, 4));
        z->SetDisabled(YesNo(b, 5));
        z->SetService_Detector(YesNo(b, 6));
    }
    for (int m = 1; m <= TStatus::NACCount; ++m) {
        const quint8 b = ConvByte(packet, 25 + (m - 1));
        TPropStatusNAC* nac = status->GetStatusNAC(m);
        nac->SetTrouble(YesNo(b, 0));
        nac->SetShorted(YesNo(b, 1));
        nac->SetOver_Current(YesNo(b, 2));
        nac->SetDisabled(YesNo(b, 3));
    }
    TPropStatusSystem* s = status->StatusSystem();
    const quint8 a = ConvByte(packet, 29);
    s->SetAnnunciator_Supervision_Trouble(YesNo(a, 0));
    s->SetAnnunciator_Communication_Trouble(YesNo(a, 1));
    s->SetBattery_Bad(YesNo(a, 2));
    s->SetBattery_Missing(YesNo(a, 3));
    s->SetAC_Failure(YesNo(a, 4));
    s->SetCharger_Trouble(YesNo(a, 5));
    s->SetGround_Fault(YesNo(a, 6));
    s->SetXFRMR2_Trouble(YesNo(a, 7));
    const quint8 b = ConvByte(packet, 30);
    s->SetAux_Power_Trouble(YesNo(b, 0));
    s->SetInternal_Comm_Failure(YesNo(b, 1));
    s->SetAnnunciator_Disabled(YesNo(b, 2));
    // Byte 31 is the last one of the size checked at the start, so these fixed positions need no
    // length test of their own. Its bit 1 is not decoded.
    const quint8 c = ConvByte(packet, 31);
    s->SetRemote_Disconnect(YesNo(c, 0));
    s->SetLamp_Test(YesNo(c, 2));
    s->SetPanel_Silenced(YesNo(c, 3));
    s->SetSignal_Silenced(YesNo(c, 4));
    s->SetReset(YesNo(c, 5));
    s->SetDrill(YesNo(c, 6));
    s->SetWalk_Test(YesNo(c, 7));

    // By now the new values are in the status objects and the versions in the panel object; a
    // failed save does not take them back.
    if (!panel.SaveStatus()) {
        qCWarning(lcComm) << "Cannot save the status of" << panel.GetPanelName() << ":" << panel.GetLastError();
        lines << LocalizeText(QStringLiteral("The status of the panel cannot be stored"));
        if (!panel.GetLastError().isEmpty())
            lines << panel.GetLastError();
        return false;
    }
    return true;
}

} // namespace zel
