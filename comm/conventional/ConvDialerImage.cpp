/*
 * Translates between the property objects of a panel and the byte blocks of its dialer's memory,
 * in both directions. The constructor settles the dialer kind, and that kind selects addresses,
 * record length, slot tables and property classes everywhere else. ReadPlan lists the blocks to
 * fetch and Decode stores their bytes in the properties; BuildWrite runs Encode over the blocks to
 * send and gives up at the first one that fails. Zones share one set of event objects while the
 * memory repeats the codes per zone, so zone and NAC blocks have to be decoded in ascending order.
 */
#include "comm/conventional/ConvDialerImage.h"

#include "comm/conventional/ConvCodecSupport.h"
#include "comm/conventional/ConvDialerSettingsCheck.h"
#include "core/CommonRoutines.h"
#include "core/PanelText.h"
#include "core/PropAccount.h"
#include "core/PropBanner.h"
#include "core/PropConvVoxDialer.h"
#include "core/PropConvVoxDialerAccount.h"
#include "core/PropConvVoxDialerConfig.h"
#include "core/PropDialerConfig.h"
#include "core/PropIDCEvent.h"
#include "core/PropIDCZone.h"
#include "core/PropNACEvent.h"
#include "core/PropNACZone.h"
#include "core/PropPanel.h"
#include "core/PropRestoreEvent.h"
#include "core/PropSystemEvent.h"
#include "core/PropVoxDialer.h"
#include "core/PropVoxIDCEvent.h"
#include "core/PropVoxIDCZone.h"
#include "core/PropVoxNACEvent.h"
#include "core/PropVoxNACZone.h"
#include "core/PropVoxPanel.h"
#include "core/PropVoxSystemEvent.h"
#include "panels/ConvDialerObjects.h"
#include "panels/ConvPanel.h"
#include "panels/VoxPanel.h"

#include <QTime>
#include <algorithm>
#include <iterator>

namespace zel {

namespace {

// Sixteen characters and a closing zero byte.
constexpr int TextBlockSize = 17;
constexpr int TextLength = 16;

// Slot k of the system block holds the event of list index Slots[k - 1].
const int TorSystemSlots[] = {13, 7, 2, 4, 5, 1, 6, 12, 21, 3, 20, 11, 17, 18, 19, 14, 15, 16, 9, 10, 8};
// Has 22 entries against the 21 of the table above, and its list indexes differ from slot 9 on. A
// VOXDACT write goes by the table above, a VOXDACT read by this one.
const int VoxSystemSlots[] = {13, 7, 2, 4, 5, 1, 6, 12, 22, 3, 21, 11, 17, 19, 20, 14, 15, 16, 9, 10, 8, 18};
// Plain system events whose derived restore digit 1 (VOXDACT write) is the system restore digit.
const int SystemRestoreDigitEvents[] = {2, 4, 5, 1, 6, 12, 21, 3, 14, 15, 9, 8};
// Zone and NAC records: list indexes by slot, and the events that carry the reporting accounts.
const int TorZoneSlots[] = {1, 5, 4, 3, 2};
// The order gives the place of a record within the zone block: list index 5, the trouble event, is
// the third record and so starts at byte 8.
const int VoxZoneSlots[] = {1, 6, 5, 4, 3, 2};
// The trouble event, list index 2, comes first in the NAC block.
const int VoxNACSlots[] = {2, 1};
// These are list indexes and not slots. They must agree with the tables above, because the zone
// and NAC loops compare them with the table entries.
constexpr int AlarmEvent = 1;
constexpr int TorTroubleEvent = 4;
constexpr int VoxTroubleEvent = 5;
constexpr int VoxNACTroubleEvent = 2;

TDialType Dialing(bool tone) { return tone ? TDialType::Tone : TDialType::Pulse; }

// Account digit 1-3 as its account, 0 as None; nothing for other digits.
std::optional<TAccountType> AccountOfDigit(int digit)
{
    // The digit comes from a nibble and can be as high as 15, so the cast needs this range test.
    // Callers choose what an unknown digit means: some keep the property's present account, others
    // store None.
    if (digit >= 0 && digit <= 3)
        return static_cast<TAccountType>(digit);
    return std::nullopt;
}

// The record's fields as decoded.
struct TRecord {
    // The raw nibble, not yet checked; AccountOfDigit turns it into an account.
    int account = 0;
    QString cid, act1, act2, res1, res2;
};

// Takes apart what EncodeRecord packs, low nibble first. Bytes 11 03 53 in hexadecimal give
// account 1, CID 1-3-0, first digit 3 and second digit 5. The restore digits stay empty for
// three-byte records.
TRecord ReadRecord(QByteArrayView data, int at, bool fourBytes)
{
    TRecord r;
    const quint8 b0 = ConvByte(data, at);
    const quint8 b1 = ConvByte(data, at + 1);
    const quint8 b2 = ConvByte(data, at + 2);
    r.account = b0 & 0x0F;
    r.cid = QString::number(b0 >> 4) + QString::number(b1 & 0x0F) + QString::number(b1 >> 4);
    r.act1 = ConvHexText(b2 & 0x0F);
    r.act2 = ConvHexText(b2 >> 4);
    if (fourBytes) {
        const quint8 b3 = ConvByte(data, at + 3);
        r.res1 = ConvHexText(b3 & 0x0F);
        r.res2 = ConvHexText(b3 >> 4);
    }
    return r;
}

bool IsCID(const QString& cid)
{
    // QChar::isDigit also accepts the digits of other scripts, so the test against 128 limits the
    // code to 0-9.
    return cid.size() == 3 && std::all_of(cid.begin(), cid.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
}

// Four hexadecimal digits in either case. EncodeAccount depends on this length, since it adds two
// more digits to fill three bytes.
bool IsAccountID(const QString& id)
{
    return id.size() == 4 && std::all_of(id.begin(), id.end(), [](QChar c) {
               return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
                      (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
           });
}

// "HH:MM" of a test time; a text that is no valid time gives 02:17.
QTime TestTime(const QString& text)
{
    // The second format accepts an hour without its leading zero, such as 7:05. A time is
    // therefore never a reason to refuse a write: text that fits neither format is sent as the
    // default.
    QTime t = QTime::fromString(text.trimmed(), QStringLiteral("hh:mm"));
    if (!t.isValid())
        t = QTime::fromString(text.trimmed(), QStringLiteral("h:mm"));
    return t.isValid() ? t : QTime(2, 17);
}

// An impossible time leaves the property as it was and is reported as one number, hour times 100
// plus minute: bytes 25 and 70 are listed as 2570.
void SetTestTime(TPropDialer* d, quint8 hour, quint8 minute, QStringList& lines)
{
    const QTime t(hour, minute);
    if (t.isValid())
        d->SetTransmission_Test_Time(t.toString(QStringLiteral("hh:mm")));
    else
        lines << ConvUnknownCodeLine(ConvObjectLabel(d), "Transmission_Test_Time", hour * 100 + minute);
}

} // namespace

// The values of one event before packing, whichever property class they came from. The restore
// digits may stay empty where records have three bytes, as EncodeRecord then does not look at
// them.
struct TConvDialerImage::TEventCodes {
    TAccountType account = TAccountType::None;
    QString cid, act1, act2, res1, res2;
};

// A panel that is no TVoxPanel has to be a TConvPanel, because the other methods use fConv without
// a test once fVox is null. The dialer model is read here, and later calls go by the stored kind,
// so an image belongs to the model the panel had when it was built.
TConvDialerImage::TConvDialerImage(TConvFamilyPanel& panel) : fPanel(panel)
{
    fVox = dynamic_cast<TVoxPanel*>(&panel);
    fConv = dynamic_cast<TConvPanel*>(&panel);
    if (fVox)
        fKind = TConvDialerKind::Vox;
    else if (fConv && fConv->PropPanel()->Dialer_Model() == TDialerModel::VOXDACT)
        fKind = TConvDialerKind::VoxDact;
    else
        fKind = TConvDialerKind::TorDact;
}

// ---- objects of the dialer kind ----

TPropAccount* TConvDialerImage::Account(int n) const
{
    return ConvDialerAccount(fPanel, n);
}

TPropDialer* TConvDialerImage::Dialer() const
{
    return ConvDialerSettings(fPanel);
}

TPropVoxDialer* TConvDialerImage::VoxDialer() const
{
    // Gives null when the panel's dialer object is of another class; both Vox settings methods
    // test for that before they use it.
    return qobject_cast<TPropVoxDialer*>(Dialer());
}

TPropDialerConfig* TConvDialerImage::DialerConfig() const
{
    // A VOXDACT module has a configuration object of its own, so line settings must be reached
    // through here and not directly from the panel.
    return fKind == TConvDialerKind::VoxDact ? fConv->PropVoxDialerConfig() : fPanel.PropDialerConfig();
}

TAccountType TConvDialerImage::ZoneAct(int zone) const
{
    // Vox and conventional panels are asked through their own pointers. This method and the three
    // after it keep that choice out of the encoding and decoding loops.
    return fVox ? fVox->GetPropIDCZone(zone)->Act_Reporting() : fConv->GetPropIDCZone(zone)->Act_Reporting();
}

TAccountType TConvDialerImage::ZoneTrbl(int zone) const
{
    return fVox ? fVox->GetPropIDCZone(zone)->Trbl_Reporting() : fConv->GetPropIDCZone(zone)->Trbl_Reporting();
}

void TConvDialerImage::SetZoneAct(int zone, TAccountType value) const
{
    if (fVox)
        fVox->GetPropIDCZone(zone)->SetAct_Reporting(value);
    else
        fConv->GetPropIDCZone(zone)->SetAct_Reporting(value);
}

void TConvDialerImage::SetZoneTrbl(int zone, TAccountType value) const
{
    if (fVox)
        fVox->GetPropIDCZone(zone)->SetTrbl_Reporting(value);
    else
        fConv->GetPropIDCZone(zone)->SetTrbl_Reporting(value);
}

TAccountType TConvDialerImage::NACTrbl(int nac) const
{
    // The zone object itself tells its class here, not the dialer kind. A zone that is neither
    // class reads as None, and SetNACTrbl ignores it.
    if (auto* v = fPanel.PropNACZoneAs<TPropVoxNACZone>(nac))
        return v->Trbl_Reporting();
    if (auto* p = fPanel.PropNACZoneAs<TPropNACZone>(nac))
        return p->Trbl_Reporting();
    return TAccountType::None;
}

void TConvDialerImage::SetNACTrbl(int nac, TAccountType value) const
{
    if (auto* v = fPanel.PropNACZoneAs<TPropVoxNACZone>(nac))
        v->SetTrbl_Reporting(value);
    else if (auto* p = fPanel.PropNACZoneAs<TPropNACZone>(nac))
        p->SetTrbl_Reporting(value);
}

// Guards the numbered blocks, whose number goes into an address and into property lookups. Blocks
// without a number pass with whatever number they carry. Zone and NAC limits come from the panel,
// and a number outside them adds a line naming the permitted range.
bool TConvDialerImage::CheckNumber(TConvDialerBlock block, int number, QStringList& lines) const
{
    int last = 0;
    switch (block) {
    case TConvDialerBlock::Account:
    case TConvDialerBlock::LCD: last = 2; break;
    case TConvDialerBlock::IDCEvents:
    case TConvDialerBlock::IDCText: last = fPanel.NumIDCZones(); break;
    case TConvDialerBlock::NACEvents: last = fPanel.NumNACZones(); break;
    default: return true;
    }
    if (number >= 1 && number <= last)
        return true;
    lines << ConvRangeError(LocalizeText(QStringLiteral("Dialer memory")), "number", number, 1, last);
    return false;
}

// ---- where the blocks live ----

TConvDialerTransfer TConvDialerImage::ReadOf(TConvDialerBlock block, int number) const
{
    // Vox and VOXDACT use the same addresses and sizes, so one flag is enough. The step codes set
    // below are those for reading; Encode replaces them with its own.
    const bool tor = fKind == TConvDialerKind::TorDact;
    TConvDialerTransfer t;
    t.block = block;
    t.number = number;
    switch (block) {
    case TConvDialerBlock::AccessCode:
        t.address = tor ? 112 : 149, t.size = 4, t.stepCode = 4;
        break;
    case TConvDialerBlock::Account:
        // Numbers start at 1, so the base lies one block ahead of the first. Account 1 is at 92 +
        // 24 = 116, right after the access code at 112 to 115, and account 2 is at 140. The zone,
        // NAC and text addresses below are formed the same way.
        t.address = quint16((tor ? 92 : 129) + 24 * number), t.size = 24, t.stepCode = 66;
        break;
    case TConvDialerBlock::Settings:
        t.address = tor ? 164 : 201, t.size = tor ? 20 : 30, t.stepCode = 67;
        break;
    case TConvDialerBlock::SystemEvents1:
        // Ten records of three or four bytes.
        t.address = tor ? 196 : 233, t.size = tor ? 30 : 40, t.stepCode = 68;
        break;
    case TConvDialerBlock::SystemEvents2:
        t.address = tor ? 226 : 273, t.size = tor ? 30 : 40, t.stepCode = 69;
        break;
    case TConvDialerBlock::SystemEvents3:
        // What remains after twenty records: one record and a byte with the system restore digit
        // on a TorDact, two records of four bytes otherwise.
        t.address = tor ? 256 : 313, t.size = tor ? 4 : 8, t.stepCode = 70;
        break;
    case TConvDialerBlock::IDCEvents:
        // Zone 1 starts where the third system block ends: 245 + 15 = 260 = 256 + 4 on a TorDact,
        // and 297 + 24 = 321 = 313 + 8 otherwise.
        t.address = quint16(tor ? 245 + 15 * number : 297 + 24 * number), t.size = tor ? 15 : 24, t.stepCode = 80;
        break;
    case TConvDialerBlock::NACEvents:
        t.address = quint16(tor ? 482 + 3 * number : 553 + 8 * number), t.size = tor ? 3 : 8, t.stepCode = 112;
        break;
    case TConvDialerBlock::RestoreCode:
        t.address = 497, t.size = 1, t.stepCode = 149;
        break;
    case TConvDialerBlock::IDCText:
        // The zone texts follow the two display lines: the second line occupies 644 to 660, and
        // the text of zone 1 starts at 644 + 17 = 661.
        t.address = quint16(644 + TextBlockSize * number), t.size = TextBlockSize, t.stepCode = 153;
        break;
    case TConvDialerBlock::LCD:
        t.address = quint16((tor ? 589 : 610) + TextBlockSize * number), t.size = TextBlockSize, t.stepCode = 152;
        break;
    }
    return t;
}

// The blocks in the order they should be read and decoded. Zones and NACs must ascend, because
// their second block is compared with what the first one stored. The access code is not in the
// list, as Decode refuses it.
std::vector<TConvDialerTransfer> TConvDialerImage::ReadPlan()
{
    std::vector<TConvDialerTransfer> plan;
    plan.push_back(ReadOf(TConvDialerBlock::Account, 1));
    plan.push_back(ReadOf(TConvDialerBlock::Account, 2));
    plan.push_back(ReadOf(TConvDialerBlock::Settings, 0));
    plan.push_back(ReadOf(TConvDialerBlock::SystemEvents1, 0));
    plan.push_back(ReadOf(TConvDialerBlock::SystemEvents2, 0));
    plan.push_back(ReadOf(TConvDialerBlock::SystemEvents3, 0));
    for (int n = 1; n <= fPanel.NumIDCZones(); ++n)
        plan.push_back(ReadOf(TConvDialerBlock::IDCEvents, n));
    for (int m = 1; m <= fPanel.NumNACZones(); ++m)
        plan.push_back(ReadOf(TConvDialerBlock::NACEvents, m));
    // Just the TorDact keeps the zone and NAC restore digits in a byte of their own; the other
    // kinds have restore digits in their four-byte records.
    if (fKind == TConvDialerKind::TorDact)
        plan.push_back(ReadOf(TConvDialerBlock::RestoreCode, 0));
    if (fKind == TConvDialerKind::Vox) {
        for (int n = 1; n <= fPanel.NumIDCZones(); ++n)
            plan.push_back(ReadOf(TConvDialerBlock::IDCText, n));
    }
    plan.push_back(ReadOf(TConvDialerBlock::LCD, 1));
    plan.push_back(ReadOf(TConvDialerBlock::LCD, 2));
    return plan;
}

// ---- write ----

bool TConvDialerImage::BuildWrite(std::vector<TConvDialerTransfer>& blocks, QStringList& lines)
{
    // All or nothing: the caller gets a complete list or an empty one, so a panel with one bad
    // field is not written in part. The whole list is encoded before the method returns.
    blocks.clear();
    // The third system block is missing on purpose: the two system writes take eleven slots and
    // then the rest, which covers the records that a read fetches in three pieces. The access code
    // is not part of this list either.
    std::vector<std::pair<TConvDialerBlock, int>> order = {{TConvDialerBlock::Account, 1},
                                                           {TConvDialerBlock::Account, 2},
                                                           {TConvDialerBlock::Settings, 0},
                                                           {TConvDialerBlock::SystemEvents1, 0},
                                                           {TConvDialerBlock::SystemEvents2, 0}};
    for (int n = 1; n <= fPanel.NumIDCZones(); ++n)
        order.emplace_back(TConvDialerBlock::IDCEvents, n);
    for (int m = 1; m <= fPanel.NumNACZones(); ++m)
        order.emplace_back(TConvDialerBlock::NACEvents, m);
    if (fKind == TConvDialerKind::TorDact)
        order.emplace_back(TConvDialerBlock::RestoreCode, 0);
    if (fKind == TConvDialerKind::Vox) {
        for (int n = 1; n <= fPanel.NumIDCZones(); ++n)
            order.emplace_back(TConvDialerBlock::IDCText, n);
    }
    order.emplace_back(TConvDialerBlock::LCD, 1);
    order.emplace_back(TConvDialerBlock::LCD, 2);

    for (const auto& [block, number] : order) {
        TConvDialerTransfer t;
        // Encode puts the reason in the lines where it has one to tell, and the blocks already
        // built are thrown away with the failed one.
        if (!Encode(block, number, t, lines)) {
            blocks.clear();
            return false;
        }
        blocks.push_back(t);
    }
    return true;
}

// Starts from the read description of the block and then replaces what differs for a write: the
// step code, the size and, for the second system block, the address. A false result can leave the
// description in out, but without data, so out may be used just after true.
bool TConvDialerImage::Encode(TConvDialerBlock block, int number, TConvDialerTransfer& out, QStringList& lines)
{
    out = ReadOf(block, number);
    if (!CheckNumber(block, number, lines))
        return false;
    QByteArray data;
    bool ok = false;
    const bool tor = fKind == TConvDialerKind::TorDact;
    switch (block) {
    case TConvDialerBlock::AccessCode:
        ok = EncodeAccessCode(data, lines);
        out.stepCode = 4;
        break;
    case TConvDialerBlock::Account:
        ok = EncodeAccount(number, data, lines);
        out.stepCode = 6;
        break;
    case TConvDialerBlock::Settings:
        ok = EncodeSettings(data, lines);
        out.stepCode = 7;
        break;
    case TConvDialerBlock::SystemEvents1:
        ok = EncodeSystemEvents(1, 11, data, lines);
        out.stepCode = 8;
        break;
    case TConvDialerBlock::SystemEvents2:
        // The first system write ended with slot 11. Vox continues with slots 12 to 22, the other
        // kinds with 12 to 21.
        ok = EncodeSystemEvents(12, fKind == TConvDialerKind::Vox ? 11 : 10, data, lines);
        // Eleven records lie before this write, one more than before the matching read: 196 + 11 *
        // 3 = 229 and 233 + 11 * 4 = 277.
        out.address = tor ? 229 : 277;
        out.stepCode = 9;
        break;
    case TConvDialerBlock::SystemEvents3:
        lines << LocalizeText(QStringLiteral("The third part of the system events is only read"));
        return false;
    case TConvDialerBlock::IDCEvents:
        ok = EncodeIDCEvents(number, data, lines);
        out.stepCode = 16;
        break;
    case TConvDialerBlock::NACEvents:
        ok = EncodeNACEvents(number, data, lines);
        out.stepCode = 48;
        break;
    case TConvDialerBlock::RestoreCode: {
        // The zone digit takes the low nibble and the NAC digit the high one, so 3 and 5 give the
        // byte 53 in hexadecimal. DecodeRestoreCode reads them in the same places.
        TPropRestoreEvent* r = fConv ? fConv->GetPropRestoreEvent(1) : nullptr;
        ok = tor && r;
        if (ok)
            data.append(char(ConvHexDigit(r->IDC_42_Restore_First_Digit()) |
                             (ConvHexDigit(r->NAC_42_Restore_First_Digit()) << 4)));
        out.stepCode = 148;
        break;
    }
    case TConvDialerBlock::IDCText:
        // The test of fVox comes first so that the zone is not looked up on a panel without Vox
        // zones; the block then simply fails.
        ok = fVox && EncodeText(fVox->GetPropIDCZone(number)->Description(),
                                ConvObjectLabel(fVox->GetPropIDCZone(number)), "Description", data, lines);
        out.stepCode = 151;
        break;
    case TConvDialerBlock::LCD: {
        TPropBanner* b = fPanel.PropBanner();
        ok = EncodeText(number == 1 ? b->Line_1() : b->Line_2(), ConvObjectLabel(b), number == 1 ? "Line_1" : "Line_2",
                        data, lines);
        out.stepCode = 150;
        break;
    }
    }
    if (!ok)
        return false;
    out.data = data;
    // Taken from the bytes and not from ReadOf, because the sizes can differ: the first system
    // block is read as 30 or 40 bytes but written as 33 or 44.
    out.size = int(data.size());
    return true;
}

// Asks the panel object for its own verdict on the code before packing it, and either fault ends
// up in the lines. BuildWrite leaves this block out, so the code is packed just when Encode is
// asked for it by name.
bool TConvDialerImage::EncodeAccessCode(QByteArray& data, QStringList& lines)
{
    TPropPanel* p = ConvPanelObject(fPanel);
    if (!p)
        return false;
    if (const QString fault = p->AccessCodeFault(); !fault.isEmpty()) {
        lines << fault;
        return false;
    }
    if (!ConvPackedAccessCode(p->Passcode(), data)) {
        lines << ConvLengthError(ConvObjectLabel(p), "Passcode", 8);
        return false;
    }
    return true;
}

// Builds 24 bytes: three for the account number, ten for each phone number and one for retries and
// format. DecodeAccount cuts at the same offsets, 3, 13 and 23, so the two methods must change
// together.
bool TConvDialerImage::EncodeAccount(int n, QByteArray& data, QStringList& lines)
{
    TPropAccount* a = Account(n);
    const QString id = a->Account_ID();
    if (!IsAccountID(id)) {
        lines << ConvAccountIDError(ConvObjectLabel(a));
        return false;
    }
    // The limit is 15 because the retry count shares its byte with the format bit and has four
    // bits there.
    const auto retries = ConvFieldValue(a->Retry_Count(), 15, a, "Retry_Count", lines);
    if (!retries)
        return false;
    // A number the dialer cannot hold whole is never sent cut.
    if (const QStringList faults = ConvAccountPhoneFaults(*a, n); !faults.isEmpty()) {
        lines << faults;
        return false;
    }
    // The two zeros fill the third byte; DecodeAccount cuts them off again.
    data = ConvPackDigits(id + QStringLiteral("00"), 3);
    data += ConvPackPhone(a->Primary_Phone());
    data += ConvPackPhone(a->Secondary_Phone());
    // Five retries with the 4/2 format give 5 + 16 = 21, or 15 in hexadecimal.
    data.append(char(*retries | ConvBit(a->Event_Format() == TEventFormat::rf42, 4)));
    return true;
}

bool TConvDialerImage::EncodeSettings(QByteArray& data, QStringList& lines)
{
    // Both layouts hold the callback number, so it is checked once here, before either of them is
    // built.
    if (const QString fault = ConvCallBackPhoneFault(*Dialer()); !fault.isEmpty()) {
        lines << fault;
        return false;
    }
    return fKind == TConvDialerKind::TorDact ? EncodeTorSettings(data, lines) : EncodeVoxSettings(data, lines);
}

bool TConvDialerImage::EncodeTorSettings(QByteArray& data, QStringList& lines)
{
    TPropAccount* a1 = Account(1);
    TPropAccount* a2 = Account(2);
    TPropDialer* d = Dialer();
    TPropDialerConfig* c = DialerConfig();
    TPropPanel* p = ConvPanelObject(fPanel);
    // Each value is checked only if the one before it passed. The lines therefore name just the
    // first field that does not fit, and the single test of swinger below stands for all five.
    const auto retry1 = ConvFieldValue(a1->Retry_Time(), 255, a1, "Retry_Time", lines);
    const auto retry2 = retry1 ? ConvFieldValue(a2->Retry_Time(), 255, a2, "Retry_Time", lines) : std::nullopt;
    const auto rings = retry2 ? ConvFieldValue(d->Rings_To_Answer(), 15, d, "Rings_To_Answer", lines) : std::nullopt;
    const auto cpd = rings ? ConvFieldValue(c->Calling_Party_Disconnect(), 255, c, "Calling_Party_Disconnect", lines)
                           : std::nullopt;
    const auto swinger = cpd ? ConvFieldValue(d->Swinger_Shutdown(), 255, d, "Swinger_Shutdown", lines) : std::nullopt;
    if (!swinger)
        return false;

    const TDialerMode mode = d->Dialer_Mode();
    const TTransmissionTestFrequency freq = d->Transmission_Test_Frequency();
    const QTime time = TestTime(d->Transmission_Test_Time());
    // Starting from zeros keeps the bits that no field below sets, such as bit 1 of byte 4, at
    // zero.
    data = QByteArray(20, '\0');
    data[0] = char(*retry1);
    data[1] = char(*retry2);
    // Two values share the byte: ring type 1 and 2 rings give 1 + 32 = 33, or 21 in hexadecimal.
    // This is why rings were limited to 15.
    data[2] = char(int(d->Ring_Type()) | (*rings << 4));
    data[3] = char(*cpd);
    // At most one of bits 4 and 5 is set, as a single frequency is compared twice; neither bit
    // means no daily or monthly test.
    data[4] = char(ConvBit(d->Line_1_Dialing() == TDialType::Tone, 0) | ConvBit(d->Line_2_Dialing() == TDialType::Tone, 2) |
                   ConvBit(d->CallBack_Enable() == TNoYes::Yes, 3) | ConvBit(freq == TTransmissionTestFrequency::tfDaily, 4) |
                   ConvBit(freq == TTransmissionTestFrequency::tfMonthly, 5));
    data[5] = char(time.hour());
    data[6] = char(time.minute());
    // The memory's mode code is mapped by name here and does not rely on the enumeration's values.
    // A mode other than the two named is sent as 0, which DecodeTorSettings reads as a single line
    // dialer.
    const int modeCode = mode == TDialerMode::Dual_Line_Dialer ? 1 : (mode == TDialerMode::Modem_Only ? 2 : 0);
    data[7] = char(modeCode | ConvBit(a1->Send_Restoral() == TNoYes::Yes, 4) | ConvBit(a2->Send_Restoral() == TNoYes::Yes, 5) |
                   ConvBit(d->AC_Fail_Delay() == TACFailDelay::ac15_hours, 6));
    // The packed number has to be exactly ten bytes, since replace would otherwise move the bytes
    // behind it away from offsets 18 and 19.
    data.replace(8, 10, ConvPackPhone(d->CallBack_Number()));
    data[18] = char(ConvBit(p->Daylight_Saving_Time() == TNoYes::Yes, 0) | ConvBit(p->Marketplace() == TCountry::Canada, 1));
    data[19] = char(*swinger);
    return true;
}

bool TConvDialerImage::EncodeVoxSettings(QByteArray& data, QStringList& lines)
{
    TPropAccount* a1 = Account(1);
    TPropAccount* a2 = Account(2);
    TPropVoxDialer* d = VoxDialer();
    TPropDialerConfig* c = DialerConfig();
    TPropPanel* p = ConvPanelObject(fPanel);
    // VoxDialer gives null for a plain dialer object. This stops the write without adding a line.
    if (!d || !p)
        return false;
    // Byte fields in block order; the first that does not fit stops the write.
    struct TField {
        TPropBase* object;
        const char* name;
        int value;
        int max;
    };
    // The delay belongs to the panel on a Vox and to the dialer on a VOXDACT. The object and field
    // name in the table below follow the same choice, so that an error line points to the property
    // the user can change.
    const int acFail = fVox ? fVox->PropPanel()->AC_Fail_Delay() : fConv->PropVoxDialer()->Conv_Vox_AC_Fail_Delay();
    TPropBase* acFailObject = fVox ? static_cast<TPropBase*>(fVox->PropPanel()) : d;
    // The position in this table is the index into v further down, and that is not the byte
    // offset: Swinger_Shutdown is entry 9 but goes to byte 23. A new entry in the middle would
    // shift the values after it, so the uses of v must be renumbered with it.
    const TField fields[] = {
        {a1, "Retry_Time", a1->Retry_Time(), 255},
        {a2, "Retry_Time", a2->Retry_Time(), 255},
        {d, "Rings_To_Answer", d->Rings_To_Answer(), 15},
        {c, "Calling_Party_Disconnect", c->Calling_Party_Disconnect(), 255},
        {c, "Line_1_Cut_Duration", c->Line_1_Cut_Duration(), 255},
        {c, "Line_2_Cut_Duration", c->Line_2_Cut_Duration(), 255},
        {c, "Dial_Tone_TimeOut", c->Dial_Tone_TimeOut(), 255},
        {d, "Test_Message_Frequency", d->Test_Message_Frequency(), 255},
        {acFailObject, fVox ? "AC_Fail_Delay" : "Conv_Vox_AC_Fail_Delay", acFail, 15},
        {d, "Swinger_Shutdown", d->Swinger_Shutdown(), 255},
        {d, "DST_ADjustment", d->DST_ADjustment(), 255},
        {d, "DST_Start_Hour", d->DST_Start_Hour(), 255},
        {d, "DST_End_Hour", d->DST_End_Hour(), 255},
    };
    quint8 v[std::size(fields)] = {};
    // Every value is checked before the block is started, so no number is cut to fit its byte or
    // nibble.
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const auto value = ConvFieldValue(fields[i].value, fields[i].max, fields[i].object, fields[i].name, lines);
        if (!value)
            return false;
        v[i] = *value;
    }
    const QTime time = TestTime(d->Transmission_Test_Time());
    data = QByteArray(30, '\0');
    data[0] = char(v[0]);
    data[1] = char(v[1]);
    data[2] = char(int(d->Ring_Type()) | (v[2] << 4));
    data[3] = char(v[3]);
    data[4] = char(v[4]);
    data[5] = char(v[5]);
    data[6] = char(v[6]);
    // Bit 1 is left at zero. Bits 4 and 5 come from the dialer's own restore fields here, whereas
    // the TorDact layout takes them from the two accounts.
    data[7] = char(ConvBit(d->Line_1_Dialing() == TDialType::Tone, 0) | ConvBit(d->Line_2_Dialing() == TDialType::Tone, 2) |
                   ConvBit(d->CallBack_Enable() == TNoYes::Yes, 3) | ConvBit(d->Account_1_Restore() == TNoYes::Yes, 4) |
                   ConvBit(d->Account_2_Restore() == TNoYes::Yes, 5) | ConvBit(d->Ground_Fault() == TNoYes::Yes, 6) |
                   ConvBit(d->Blind_Call_Dial() == TNoYes::Yes, 7));
    data[8] = char(time.hour());
    data[9] = char(time.minute());
    data[10] = char(v[7]);
    // The enumeration's own value is the mode code in this layout, unlike the mapped code of the
    // TorDact. Changing the order of TDialerMode would change what is sent.
    data[11] = char(int(d->Dialer_Mode()) | (v[8] << 4));
    data.replace(12, 10, ConvPackPhone(d->CallBack_Number()));
    data[22] = char(ConvBit(p->Daylight_Saving_Time() == TNoYes::Yes, 0) | ConvBit(p->Marketplace() == TCountry::Canada, 1));
    data[23] = char(v[9]);
    data[24] = char(v[10]);
    // Months count from 1 in the memory and one lower in the enumeration. Values 2 and 10 become 3
    // and 11, which share the byte as B3 in hexadecimal. Weeks and weekdays below go out
    // unchanged.
    data[25] = char((int(d->DST_Start_Month()) + 1) | ((int(d->DST_End_Month()) + 1) << 4));
    data[26] = char(int(d->DST_Start_Week()) | (int(d->DST_End_Week()) << 4));
    data[27] = char(int(d->DST_Start_Weekday()) | (int(d->DST_End_Weekday()) << 4));
    data[28] = char(v[11]);
    data[29] = char(v[12]);
    return true;
}

// Appends one event record to data, low nibble first. Account 1, CID 130, digits 3 and Z in zone 5
// give the bytes 11 03 53 in hexadecimal. On a bad CID nothing is appended for this event, but
// records of earlier events stay in data, so callers must drop it on false.
bool TConvDialerImage::EncodeRecord(const TEventCodes& codes, const QString& label, int zoneDigit, QByteArray& data,
                                    QStringList& lines) const
{
    if (!IsCID(codes.cid)) {
        lines << ConvCIDError(label);
        return false;
    }
    // Digit 2 "Z" stands for the zone or NAC number where the record carries one.
    auto digit2 = [zoneDigit](const QString& text) {
        // A zone digit of 0 switches the replacement off, and the text is then converted like any
        // other digit. The number is cut to four bits because that is the space the digit has.
        if (zoneDigit > 0 && text.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0)
            return zoneDigit & 0x0F;
        return ConvHexDigit(text);
    };
    data.append(char(int(codes.account) | (ConvHexDigit(codes.cid.at(0)) << 4)));
    data.append(char(ConvHexDigit(codes.cid.at(1)) | (ConvHexDigit(codes.cid.at(2)) << 4)));
    data.append(char(ConvHexDigit(codes.act1) | (digit2(codes.act2) << 4)));
    // The length follows the dialer kind and not the contents, so a record keeps its place even
    // when the restore digits are empty.
    if (FourByteRecords())
        data.append(char(ConvHexDigit(codes.res1) | (digit2(codes.res2) << 4)));
    return true;
}

bool TConvDialerImage::EncodeSystemEvents(int firstSlot, int count, QByteArray& data, QStringList& lines)
{
    // Slots count from 1, so the tables are read one lower. The range must stay within the table
    // of the kind: 22 slots for Vox, 21 for the others.
    for (int slot = firstSlot; slot < firstSlot + count; ++slot) {
        TEventCodes codes;
        QString label;
        if (fKind == TConvDialerKind::Vox) {
            TPropVoxSystemEvent* e = fVox->GetPropSystemEvent(VoxSystemSlots[slot - 1]);
            codes = {e->Account(), e->CID(), e->Act_42_Digit_1(), e->Act_42_Digit_2(), e->Res_42_Digit_1(),
                     e->Res_42_Digit_2()};
            label = e->Event();
        } else {
            const int index = TorSystemSlots[slot - 1];
            TPropSystemEvent* e = fConv->GetPropSystemEvent(index);
            codes = {e->Account(), e->CID(), e->_42_Event_Digit_1(), e->_42_Event_Digit_2(), {}, {}};
            label = e->Event();
            if (fKind == TConvDialerKind::VoxDact) {
                // Plain events have no restore digits, so a VOXDACT record gets derived ones. Slot
                // 3 holds event 2, which is listed, and takes the system restore digit; slot 1
                // holds event 13, which is not, and repeats its own first digit. The second digit
                // is repeated in both cases.
                const bool systemDigit = std::find(std::begin(SystemRestoreDigitEvents), std::end(SystemRestoreDigitEvents),
                                                   index) != std::end(SystemRestoreDigitEvents);
                codes.res1 = systemDigit ? fConv->GetPropRestoreEvent(1)->System_42_Restore_First_Digit() : codes.act1;
                codes.res2 = codes.act2;
            }
        }
        // System events belong to no zone, hence the 0: a Z is not replaced here.
        if (!EncodeRecord(codes, label, 0, data, lines))
            return false;
    }
    return true;
}

// The codes are the same for all zones because the event objects are shared. What makes a zone's
// block its own is the pair of reporting accounts and, where Z is used, the zone number.
bool TConvDialerImage::EncodeIDCEvents(int zone, QByteArray& data, QStringList& lines)
{
    const TAccountType act = ZoneAct(zone);
    const TAccountType trbl = ZoneTrbl(zone);
    // Five records of three bytes fill the 15 bytes of a TorDact zone; the loop below makes six of
    // four bytes for the 24 of the other kinds.
    if (fKind == TConvDialerKind::TorDact) {
        for (const int index : TorZoneSlots) {
            TPropIDCEvent* e = fConv->GetPropIDCEvent(index);
            const TEventCodes codes{index == TorTroubleEvent ? trbl : act, e->CID(), e->_42_Event_Digit_1(),
                                    e->_42_Event_Digit_2(), {}, {}};
            if (!EncodeRecord(codes, e->Event(), zone, data, lines))
                return false;
        }
        return true;
    }
    for (const int index : VoxZoneSlots) {
        TPropVoxIDCEvent* e = fVox ? fVox->GetPropIDCEvent(index) : fConv->GetPropVoxIDCEvent(index);
        const TEventCodes codes{index == VoxTroubleEvent ? trbl : act, e->CID(), e->Act_42_Digit_1(),
                                e->Act_42_Digit_2(), e->Res_42_Digit_1(), e->Res_42_Digit_2()};
        // A VOXDACT gets 0 in place of the zone number, so its digits are sent as they stand.
        // DecodeIDCEvents accordingly does not look for a Z on that kind.
        if (!EncodeRecord(codes, e->Event(), fVox ? zone : 0, data, lines))
            return false;
    }
    return true;
}

bool TConvDialerImage::EncodeNACEvents(int nac, QByteArray& data, QStringList& lines)
{
    // A NAC has one reporting account, and it goes into both records of the four-byte layout as
    // well as into the single TorDact record.
    const TAccountType trbl = NACTrbl(nac);
    if (fKind == TConvDialerKind::TorDact) {
        TPropNACEvent* e = fConv->GetPropNACEvent(1);
        return EncodeRecord({trbl, e->CID(), e->_42_Event_Digit_1(), e->_42_Event_Digit_2(), {}, {}}, e->Event(), nac,
                            data, lines);
    }
    for (const int index : VoxNACSlots) {
        TPropVoxNACEvent* e = fVox ? fVox->GetPropNACEvent(index) : fConv->GetPropVoxNACEvent(index);
        const TEventCodes codes{trbl, e->CID(), e->Act_42_Digit_1(), e->Act_42_Digit_2(), e->Res_42_Digit_1(),
                                e->Res_42_Digit_2()};
        // As with zones, Z is replaced by the NAC number on a Vox but not on a VOXDACT.
        if (!EncodeRecord(codes, e->Event(), fVox ? nac : 0, data, lines))
            return false;
    }
    return true;
}

// Makes a text block of fixed length. FRONT becomes five letters, eleven blanks and a zero byte. A
// text of more than 16 characters is refused and not shortened.
bool TConvDialerImage::EncodeText(const QString& text, const QString& label, const char* propName, QByteArray& data,
                                  QStringList& lines) const
{
    if (text.size() > TextLength) {
        lines << ConvLengthError(label, propName, TextLength);
        return false;
    }
    // An empty text is sent as seventeen zeros and not as blanks, so that it differs in memory
    // from a line of spaces.
    if (text.isEmpty()) {
        data = QByteArray(TextBlockSize, '\0');
        return true;
    }
    data = text.leftJustified(TextLength, QLatin1Char(' ')).toLatin1();
    data.append('\0');
    return true;
}

// ---- read ----

bool TConvDialerImage::Decode(const TConvDialerTransfer& read, QByteArrayView data, QStringList& lines)
{
    // Comes first because the number leads to zone, NAC and account objects below.
    if (!CheckNumber(read.block, read.number, lines))
        return false;
    // The expected size is worked out anew and not taken from the transfer, which may carry a
    // write's size. Longer data is accepted and its surplus ignored; shorter data is refused
    // before any property changes, so the fixed offsets below stay inside the block.
    const TConvDialerTransfer where = ReadOf(read.block, read.number);
    if (data.size() < where.size) {
        lines << ConvShortDataLine(LocalizeText(QStringLiteral("Dialer memory")), data.size(), where.size);
        return false;
    }
    const bool tor = fKind == TConvDialerKind::TorDact;
    switch (read.block) {
    case TConvDialerBlock::AccessCode:
        return false; // never read back
    case TConvDialerBlock::Account: DecodeAccount(read.number, data, lines); break;
    case TConvDialerBlock::Settings:
        // Runs before the first setter, so a refused block does not leave half of its settings in
        // the objects.
        if (!CheckDialerSettings(fKind, data, Dialer(), ConvPanelObject(fPanel), lines))
            return false;
        if (tor)
            DecodeTorSettings(data, lines);
        else
            DecodeVoxSettings(data, lines);
        break;
    // Reads divide the slots as 1 to 10, 11 to 20 and the remainder, while writes divide them
    // after slot 11. These numbers must match the read sizes in ReadOf and not the ranges in
    // Encode.
    case TConvDialerBlock::SystemEvents1: DecodeSystemEvents(1, 10, data, lines); break;
    case TConvDialerBlock::SystemEvents2: DecodeSystemEvents(11, 10, data, lines); break;
    case TConvDialerBlock::SystemEvents3:
        DecodeSystemEvents(21, tor ? 1 : 2, data, lines);
        // The TorDact block has four bytes: slot 21 takes the first three, and the low nibble of
        // the last is the system restore digit.
        if (tor)
            fConv->GetPropRestoreEvent(1)->SetSystem_42_Restore_First_Digit(ConvHexText(ConvByte(data, 3) & 0x0F));
        break;
    case TConvDialerBlock::IDCEvents: DecodeIDCEvents(read.number, data, lines); break;
    case TConvDialerBlock::NACEvents: DecodeNACEvents(read.number, data, lines); break;
    case TConvDialerBlock::RestoreCode:
        // The byte belongs to the TorDact layout, and DecodeRestoreCode uses fConv without a test.
        if (!tor)
            return false;
        DecodeRestoreCode(data);
        break;
    case TConvDialerBlock::IDCText:
        if (!fVox)
            return false;
        fVox->GetPropIDCZone(read.number)->SetDescription(DecodeText(data.first(TextBlockSize), lines));
        break;
    case TConvDialerBlock::LCD: {
        TPropBanner* b = fPanel.PropBanner();
        const QString line = DecodeText(data.first(TextBlockSize), lines);
        // Encode picks the display line by the same rule. CheckNumber has already limited the
        // number to 1 or 2.
        if (read.number == 1)
            b->SetLine_1(line);
        else
            b->SetLine_2(line);
        break;
    }
    }
    return true;
}

void TConvDialerImage::DecodeAccount(int n, QByteArrayView data, QStringList& lines)
{
    Q_UNUSED(lines);
    TPropAccount* a = Account(n);
    QString id;
    // Low nibble first: bytes 21 43 00 in hexadecimal read as 123400, and the first four digits,
    // 1234, are the account number.
    for (int i = 0; i < 3; ++i)
        id += ConvHexText(ConvByte(data, i) & 0x0F) + ConvHexText(ConvByte(data, i) >> 4);
    a->SetAccount_ID(id.left(4));
    a->SetPrimary_Phone(ConvUnpackPhone(data.sliced(3, 10)));
    a->SetSecondary_Phone(ConvUnpackPhone(data.sliced(13, 10)));
    const quint8 b = ConvByte(data, 23);
    a->SetEvent_Format(ConvIsSet(b, 4) ? TEventFormat::rf42 : TEventFormat::rfCID);
    a->SetRetry_Count(b & 0x0F);
}

void TConvDialerImage::DecodeTorSettings(QByteArrayView data, QStringList& lines)
{
    TPropAccount* a1 = Account(1);
    TPropAccount* a2 = Account(2);
    TPropDialer* d = Dialer();
    TPropPanel* p = ConvPanelObject(fPanel);
    a1->SetRetry_Time(ConvByte(data, 0));
    a2->SetRetry_Time(ConvByte(data, 1));
    const quint8 ring = ConvByte(data, 2);
    // An unknown ring code leaves the property as it was, and the other fields are still decoded.
    if (auto type = ConvEnumOf<TRingType>(ring & 0x0F, 0, d, "Ring_Type", lines))
        d->SetRing_Type(*type);
    d->SetRings_To_Answer(ring >> 4);
    DialerConfig()->SetCalling_Party_Disconnect(ConvByte(data, 3));
    const quint8 b4 = ConvByte(data, 4);
    d->SetLine_1_Dialing(Dialing(ConvIsSet(b4, 0)));
    d->SetLine_2_Dialing(Dialing(ConvIsSet(b4, 2)));
    d->SetCallBack_Enable(ConvNoYes(ConvIsSet(b4, 3)));
    // Bit 5 is tested first, so monthly wins if a block has both bits set.
    d->SetTransmission_Test_Frequency(ConvIsSet(b4, 5)   ? TTransmissionTestFrequency::tfMonthly
                                      : ConvIsSet(b4, 4) ? TTransmissionTestFrequency::tfDaily
                                                     : TTransmissionTestFrequency::tfNone);
    SetTestTime(d, ConvByte(data, 5), ConvByte(data, 6), lines);
    const quint8 b7 = ConvByte(data, 7);
    // Reverses the mapping of EncodeTorSettings. A code above 2 is listed and the mode stays as it
    // was.
    switch (b7 & 0x0F) {
    case 0: d->SetDialer_Mode(TDialerMode::Single_Line_Dialer); break;
    case 1: d->SetDialer_Mode(TDialerMode::Dual_Line_Dialer); break;
    case 2: d->SetDialer_Mode(TDialerMode::Modem_Only); break;
    default: lines << ConvUnknownCodeLine(ConvObjectLabel(d), "Dialer_Mode", b7 & 0x0F); break;
    }
    a1->SetSend_Restoral(ConvNoYes(ConvIsSet(b7, 4)));
    a2->SetSend_Restoral(ConvNoYes(ConvIsSet(b7, 5)));
    d->SetAC_Fail_Delay(ConvIsSet(b7, 6) ? TACFailDelay::ac15_hours : TACFailDelay::ac6_hours);
    d->SetCallBack_Number(ConvUnpackPhone(data.sliced(8, 10)));
    const quint8 b18 = ConvByte(data, 18);
    p->SetDaylight_Saving_Time(ConvNoYes(ConvIsSet(b18, 0)));
    // Canada and the US are told apart by bit 1. If bit 2 alone is set, as in a byte of 4, neither
    // branch applies and the marketplace keeps its present value.
    if (ConvIsSet(b18, 1))
        p->SetMarketplace(TCountry::Canada);
    else if (!ConvIsSet(b18, 2))
        p->SetMarketplace(TCountry::US);
    d->SetSwinger_Shutdown(ConvByte(data, 19));
}

void TConvDialerImage::DecodeVoxSettings(QByteArrayView data, QStringList& lines)
{
    TPropAccount* a1 = Account(1);
    TPropAccount* a2 = Account(2);
    TPropVoxDialer* d = VoxDialer();
    TPropDialerConfig* c = DialerConfig();
    TPropPanel* p = ConvPanelObject(fPanel);
    // Without these objects nothing is decoded, not even the account fields that come first.
    if (!d || !p)
        return;
    a1->SetRetry_Time(ConvByte(data, 0));
    a2->SetRetry_Time(ConvByte(data, 1));
    const quint8 ring = ConvByte(data, 2);
    // Code 1 is Normal and all other codes count as Any, so no line is added here, unlike in the
    // TorDact layout.
    d->SetRing_Type((ring & 0x0F) == 1 ? TRingType::Normal : TRingType::Any);
    d->SetRings_To_Answer(ring >> 4);
    c->SetCalling_Party_Disconnect(ConvByte(data, 3));
    c->SetLine_1_Cut_Duration(ConvByte(data, 4));
    c->SetLine_2_Cut_Duration(ConvByte(data, 5));
    c->SetDial_Tone_TimeOut(ConvByte(data, 6));
    const quint8 b7 = ConvByte(data, 7);
    d->SetLine_1_Dialing(Dialing(ConvIsSet(b7, 0)));
    d->SetLine_2_Dialing(Dialing(ConvIsSet(b7, 2)));
    d->SetCallBack_Enable(ConvNoYes(ConvIsSet(b7, 3)));
    d->SetAccount_1_Restore(ConvNoYes(ConvIsSet(b7, 4)));
    d->SetAccount_2_Restore(ConvNoYes(ConvIsSet(b7, 5)));
    // On a Vox the same two bits also fill the accounts' restoral fields, which keeps them in step
    // with the dialer's. On a VOXDACT the accounts are left alone.
    if (fVox) {
        a1->SetSend_Restoral(ConvNoYes(ConvIsSet(b7, 4)));
        a2->SetSend_Restoral(ConvNoYes(ConvIsSet(b7, 5)));
    }
    d->SetGround_Fault(ConvNoYes(ConvIsSet(b7, 6)));
    d->SetBlind_Call_Dial(ConvNoYes(ConvIsSet(b7, 7)));
    SetTestTime(d, ConvByte(data, 8), ConvByte(data, 9), lines);
    d->SetTest_Message_Frequency(ConvByte(data, 10));
    const quint8 b11 = ConvByte(data, 11);
    if (auto mode = ConvEnumOf<TDialerMode>(b11 & 0x0F, 0, d, "Dialer_Mode", lines))
        d->SetDialer_Mode(*mode);
    // The high nibble goes back to the object that EncodeVoxSettings took it from.
    if (fVox)
        fVox->PropPanel()->SetAC_Fail_Delay(b11 >> 4);
    else
        fConv->PropVoxDialer()->SetConv_Vox_AC_Fail_Delay(b11 >> 4);
    d->SetCallBack_Number(ConvUnpackPhone(data.sliced(12, 10)));
    // Two bits are read here, so the code can be 0 to 3; a write sets just the lower one. On a
    // Vox, updates are off while the marketplace is set, and the earlier setting is put back
    // afterwards whatever the panel. An unknown code skips all of this.
    if (auto market = ConvEnumOf<TCountry>((ConvByte(data, 22) >> 1) & 0x03, 0, p, "Marketplace", lines)) {
        const bool updates = p->EnableUpdate();
        if (fVox)
            p->SetEnableUpdate(false);
        p->SetMarketplace(*market);
        p->SetEnableUpdate(updates);
    }
    d->SetSwinger_Shutdown(ConvByte(data, 23));
    d->SetDST_ADjustment(ConvByte(data, 24));

    // DST fields: a nibble outside its enumeration keeps the value on a Vox panel and takes the
    // field's default on a VOXDACT module.
    const bool voxDact = !fVox;
    // Serves the six fields below. The type of the default value selects the enumeration,
    // firstCode is the code of its first member, and setter is the dialer method to call. A month
    // nibble of 0 lies below the first code 1, so it adds a line and then follows the rule above.
    auto field = [&](auto defaultValue, int code, int firstCode, const char* name, auto setter) {
        using E = decltype(defaultValue);
        QStringList own;
        if (auto v = ConvEnumOf<E>(code, firstCode, d, name, own)) {
            (d->*setter)(*v);
            return;
        }
        lines << own;
        if (voxDact)
            (d->*setter)(defaultValue);
    };
    const quint8 months = ConvByte(data, 25);
    const quint8 weeks = ConvByte(data, 26);
    const quint8 days = ConvByte(data, 27);
    // The low nibble belongs to the start and the high one to the end: B3 in hexadecimal gives
    // month 3 and month 11.
    field(TMonth::March, months & 0x0F, 1, "DST_Start_Month", &TPropVoxDialer::SetDST_Start_Month);
    field(TMonth::November, months >> 4, 1, "DST_End_Month", &TPropVoxDialer::SetDST_End_Month);
    field(TDSTWeek::Second, weeks & 0x0F, 0, "DST_Start_Week", &TPropVoxDialer::SetDST_Start_Week);
    field(TDSTWeek::First, weeks >> 4, 0, "DST_End_Week", &TPropVoxDialer::SetDST_End_Week);
    field(TWeekDay::Sunday, days & 0x0F, 0, "DST_Start_Weekday", &TPropVoxDialer::SetDST_Start_Weekday);
    field(TWeekDay::Sunday, days >> 4, 0, "DST_End_Weekday", &TPropVoxDialer::SetDST_End_Weekday);
    d->SetDST_Start_Hour(ConvByte(data, 28));
    d->SetDST_End_Hour(ConvByte(data, 29));
}

void TConvDialerImage::DecodeSystemEvents(int firstSlot, int count, QByteArrayView data, QStringList& lines)
{
    Q_UNUSED(lines);
    for (int i = 0; i < count; ++i) {
        const int slot = firstSlot + i;
        // The offset counts from the start of this block and not from slot 1: slot 11 is at byte 0
        // of the second system block.
        const TRecord r = ReadRecord(data, i * RecordSize(), FourByteRecords());
        if (fKind == TConvDialerKind::TorDact) {
            TPropSystemEvent* e = fConv->GetPropSystemEvent(TorSystemSlots[slot - 1]);
            // An account digit above 3 leaves the present account on a TorDact, while the other
            // kinds below set None.
            if (auto account = AccountOfDigit(r.account))
                e->SetAccount(*account);
            e->SetCID(r.cid);
            e->Set_42_Event_Digit_1(r.act1);
            e->Set_42_Event_Digit_2(r.act2);
            continue;
        }
        const int index = VoxSystemSlots[slot - 1];
        // A VOXDACT read fills the panel's Vox system events. EncodeSystemEvents builds that
        // kind's records from the plain system events, which this loop does not touch.
        TPropVoxSystemEvent* e = fVox ? fVox->GetPropSystemEvent(index) : fConv->GetPropVoxSystemEvent(index);
        e->SetAccount(AccountOfDigit(r.account).value_or(TAccountType::None));
        e->SetCID(r.cid);
        e->SetAct_42_Digit_1(r.act1);
        e->SetAct_42_Digit_2(r.act2);
        e->SetRes_42_Digit_1(r.res1);
        e->SetRes_42_Digit_2(r.res2);
    }
}

// Reduces the repeated codes of the zones to one set of events. Zone 1 supplies the digits, and
// zone 2 the CID and the proof of a Z: if zone 1 had second digit 1 and zone 2 has 2, the digit
// follows the zone and becomes Z; if both have 4, it stays 4. Later zones add just their accounts.
// Zone 1 must be decoded before zone 2.
void TConvDialerImage::DecodeIDCEvents(int zone, QByteArrayView data, QStringList& lines)
{
    Q_UNUSED(lines);
    const bool tor = fKind == TConvDialerKind::TorDact;
    const int* slots = tor ? TorZoneSlots : VoxZoneSlots;
    const int count = tor ? int(std::size(TorZoneSlots)) : int(std::size(VoxZoneSlots));
    const int trouble = tor ? TorTroubleEvent : VoxTroubleEvent;
    const QString z = QStringLiteral("Z");
    for (int i = 0; i < count; ++i) {
        const int index = slots[i];
        const TRecord r = ReadRecord(data, i * RecordSize(), FourByteRecords());
        // A write puts the same account into all records but the trouble one, so the alarm record
        // is enough to recover it.
        if (index == AlarmEvent)
            SetZoneAct(zone, AccountOfDigit(r.account).value_or(TAccountType::None));
        if (index == trouble)
            SetZoneTrbl(zone, AccountOfDigit(r.account).value_or(TAccountType::None));
        if (tor) {
            TPropIDCEvent* e = fConv->GetPropIDCEvent(index);
            if (zone == 1) {
                e->Set_42_Event_Digit_1(r.act1);
                e->Set_42_Event_Digit_2(r.act2);
            } else if (zone == 2) {
                e->SetCID(r.cid);
                // Compares with the digit that zone 1 left in the event, not with the zone number
                // itself.
                if (e->_42_Event_Digit_2() != r.act2)
                    e->Set_42_Event_Digit_2(z);
            }
            continue;
        }
        TPropVoxIDCEvent* e = fVox ? fVox->GetPropIDCEvent(index) : fConv->GetPropVoxIDCEvent(index);
        // On a VOXDACT each zone's block overwrites the shared events completely, so the zone
        // decoded last decides the codes.
        if (!fVox || zone == 1) {
            if (!fVox)
                e->SetCID(r.cid);
            e->SetAct_42_Digit_1(r.act1);
            e->SetAct_42_Digit_2(r.act2);
            e->SetRes_42_Digit_1(r.res1);
            e->SetRes_42_Digit_2(r.res2);
        } else if (zone == 2) {
            e->SetCID(r.cid);
            // Action and restore digits are judged separately, as one may be fixed while the other
            // follows the zone.
            if (e->Act_42_Digit_2() != r.act2)
                e->SetAct_42_Digit_2(z);
            if (e->Res_42_Digit_2() != r.res2)
                e->SetRes_42_Digit_2(z);
        }
    }
}

void TConvDialerImage::DecodeNACEvents(int nac, QByteArrayView data, QStringList& lines)
{
    Q_UNUSED(lines);
    const QString z = QStringLiteral("Z");
    if (fKind == TConvDialerKind::TorDact) {
        const TRecord r = ReadRecord(data, 0, false);
        // An unknown digit keeps the NAC's present account, whereas a zone's is set to None.
        if (auto account = AccountOfDigit(r.account))
            SetNACTrbl(nac, *account);
        TPropNACEvent* e = fConv->GetPropNACEvent(1);
        // Works like the zones but takes less from the first block: NAC 1 gives the second digit,
        // and NAC 2 the CID, the first digit and the comparison for Z. With a single NAC, the CID
        // and first digit in the event stay as they were.
        if (nac == 1) {
            e->Set_42_Event_Digit_2(r.act2);
        } else if (nac == 2) {
            e->SetCID(r.cid);
            e->Set_42_Event_Digit_1(r.act1);
            if (e->_42_Event_Digit_2() != r.act2)
                e->Set_42_Event_Digit_2(z);
        }
        return;
    }
    for (int i = 0; i < int(std::size(VoxNACSlots)); ++i) {
        const int index = VoxNACSlots[i];
        const TRecord r = ReadRecord(data, i * RecordSize(), true);
        // The account is taken from the trouble record alone, though a write puts it into both.
        if (index == VoxNACTroubleEvent) {
            if (auto account = AccountOfDigit(r.account))
                SetNACTrbl(nac, *account);
        }
        TPropVoxNACEvent* e = fVox ? fVox->GetPropNACEvent(index) : fConv->GetPropVoxNACEvent(index);
        // As for zones, a VOXDACT takes the codes unchanged from each block, and the last one
        // decoded stays.
        if (!fVox) {
            e->SetCID(r.cid);
            e->SetAct_42_Digit_1(r.act1);
            e->SetAct_42_Digit_2(r.act2);
            e->SetRes_42_Digit_1(r.res1);
            e->SetRes_42_Digit_2(r.res2);
        } else if (nac == 1) {
            e->SetAct_42_Digit_2(r.act2);
            e->SetRes_42_Digit_2(r.res2);
        } else if (nac == 2) {
            e->SetCID(r.cid);
            e->SetAct_42_Digit_1(r.act1);
            e->SetRes_42_Digit_1(r.res1);
            if (e->Act_42_Digit_2() != r.act2)
                e->SetAct_42_Digit_2(z);
            if (e->Res_42_Digit_2() != r.res2)
                e->SetRes_42_Digit_2(z);
        }
    }
}

void TConvDialerImage::DecodeRestoreCode(QByteArrayView data)
{
    TPropRestoreEvent* r = fConv->GetPropRestoreEvent(1);
    // A byte of 53 in hexadecimal gives NAC digit 5 and zone digit 3. Encode packs them the same
    // way.
    const quint8 b = ConvByte(data, 0);
    r->SetNAC_42_Restore_First_Digit(ConvHexText(b >> 4));
    r->SetIDC_42_Restore_First_Digit(ConvHexText(b & 0x0F));
}

QString TConvDialerImage::DecodeText(QByteArrayView data, QStringList& lines)
{
    QByteArray bytes = data.toByteArray();
    // Zeros are removed wherever they stand, not just at the end, so a block of seventeen zeros
    // becomes an empty text again, as EncodeText wrote it.
    bytes.removeIf([](char c) { return c == '\0'; });
    // A character the files cannot hold is told in the window's lines.
    const TPanelTextNotes notes(lines);
    // The notes object must still exist during this conversion, so the two statements cannot
    // change places.
    return TextFromPanel(bytes);
}

} // namespace zel
