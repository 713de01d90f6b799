// The panel block (120 bytes) of an addressable panel.

#include "core/CommonRoutines.h"
#include "core/PanelText.h"
#include "core/ProgramValues.h"
#include "core/PropADXLoop.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXPanel.h"
#include "core/PropBanner.h"
#include "core/PropTCPIP.h"
#include "panels/ADXPanel.h"
#include "panels/ADXPanelBlocks.h"
#include "panels/ExchangeCopy.h"
#include "panels/PanelsLog.h"

#include <QMetaEnum>
#include <QSettings>

namespace zel {

namespace {

// Bytes 63 to 68 hold the three two-byte passwords. Save and load both blank this range in the
// copy they write to disk, so a password that moves to another offset must take these constants
// with it.
constexpr int PasswordOffset = 63;
constexpr int PasswordBytes = 6;

// Accepts a value from 0 up to the number of keys less one, which fits enumerations numbered
// without gaps from 0. On refusal it logs and leaves out untouched. The callers pass uninitialised
// variables, so they must test the result before they use one.
template <typename E>
bool SetEnumByte(int value, E& out)
{
    if (value < 0 || value >= QMetaEnum::fromType<E>().keyCount()) {
        qCWarning(lcPanels) << "value" << value << "of the panel block outside" << QMetaEnum::fromType<E>().name();
        return false;
    }
    out = E(value);
    return true;
}

// Packs one loop into a byte: 0x80 for class A, 0x40 for present, 0x20 for mapping, 0x08 for the
// fast group. A present class A loop with mapping gives 0xE0. A null loop is allowed and
// contributes only the two bits passed as arguments.
quint8 LoopByte(TPropADXLoop* loop, bool present, bool fastBit)
{
    quint8 b = present ? 0x40 : 0;
    if (loop && loop->Loop_Class() == TClassType::A)
        b |= 0x80;
    if (loop && loop->Mapping() == TNoYes::Yes)
        b |= 0x20;
    if (fastBit)
        b |= 0x08;
    return b;
}

// The cap keeps first() within its precondition when fewer than 40 bytes are passed.
QString Text40(const QByteArray& block)
{
    return TextFromPanel(QByteArrayView(block).first(qMin<qsizetype>(block.size(), 40)));
}

// Undoes the space padding that the save adds. Leading spaces stay, so a banner line centred by
// hand keeps its position.
QString TrimRight(QString s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

// Prints the two bytes as exactly four hexadecimal digits, so leading zeros survive: 0x01 0x23
// gives "0123".
QString HexPassword(const QByteArray& b, int offset)
{
    return QStringLiteral("%1").arg((quint8(b[offset]) << 8) | quint8(b[offset + 1]), 4, 16, QLatin1Char('0'));
}

// Stores the high byte of the swapped word first, the order in which HexPassword reads the pair.
// Changing either side alone would scramble the digits.
void PutPassword(QByteArray& b, int offset, const QString& password)
{
    const quint16 v = SwapWord(DigitsToNibbleWord(password));
    b[offset] = char(quint8(v >> 8));
    b[offset + 1] = char(quint8(v));
}

} // namespace

// Reads the settings afresh at each call; the built-in default applies only while the key is
// absent.
QString AnnunciatorFallbackPassword()
{
    return QSettings().value(QStringLiteral("Passwords/AnnunciatorFallback"), QStringLiteral("1111")).toString();
}

// Builds the block from the property objects. The panel object must exist, while the banner, the
// TCP/IP object, the loops and the NAC zones may be missing. It also changes the model: the
// panel's password is set to the level 2 password.
QByteArray TADXPanelBlocks::SavePanelConfig()
{
    TPropADXPanel* p = fPanel.PropPanel();
    // The result is dropped on purpose of the check alone: text that is not hexadecimal throws
    // here, before the model is changed or a copy is written.
    BytePoolBytes(p->Byte_Pool());
    const int version = DatabaseVersion();
    const int loops = fPanel.GetNumOfLoop();
    // The panel's own address goes into the block only: the TCP/IP link settings say where the
    // program reaches the panel (through a router, a port forward or a simulator that address
    // differs), so a write leaves them as the technician set them.
    p->SetPassword(p->Level_2_Password());

    // Bytes that are not assigned below stay zero. That matters for 56 to 58, which the load reads
    // together with 59 as one 32-bit number.
    QByteArray block(PanelSize, '\0');
    if (TPropBanner* banner = fPanel.PropBanner()) {
        // The outer leftJustified pads and also cuts, and Latin-1 gives one byte per character, so
        // the text is exactly 40 bytes and the replace does not shift the rest of the block.
        const QByteArray text = (banner->Line_1().leftJustified(20, QLatin1Char(' ')) + banner->Line_2())
                                    .leftJustified(40, QLatin1Char(' '), true)
                                    .toLatin1();
        block.replace(0, 40, text);
    }
    // The resound bit is inverted: it is set when the property is No. The language and country
    // bits can express only FR_CA and Canada; the other values travel in bytes 97 and 98.
    quint8 flags = 0;
    if (p->Zone_Resound() == TNoYes::No) flags |= 0x80;
    if (p->Reset_Inhibit() == TADXResetInhibit::ri1_Minute) flags |= 0x40;
    if (p->Daylight_Saving_Time() == TNoYes::Yes) flags |= 0x20;
    if (p->Language() == TLanguage::FR_CA) flags |= 0x10;
    if (p->Marketplace() == TCountry::Canada) flags |= 0x08;
    if (p->StandAlone() == TNoYes::Yes) flags |= 0x02;
    block[41] = char(flags);
    quint32 brand = 0;
    // A channel outside these three sends 0. The load does not read this byte back.
    switch (CurrentChannel()) {
    case TChannel::ADX_Qor: brand = 3; break;
    case TChannel::ADX_KVR: brand = 2; break;
    case TChannel::ADX_Wyd: brand = 1; break;
    default: break;
    }
    block[45] = char(brand);
    block[46] = char(quint8(p->AC_Fail_Delay()));
    const int silence = int(p->Auto_Signal_Silence());
    // Ordinals other than zero are stored with 4 added, so ordinal 1 is sent as 5, while zero
    // stays 0. Versions up to 13 get 0 whatever the setting is.
    block[47] = char(version <= 13 || silence == 0 ? 0 : quint8(silence + 4));
    // The load prints each of these bytes as two hexadecimal digits, so 0x08 0x30 in the block
    // reads back as "08:30".
    const quint16 day = SwapWord(TimeTextToBCDWord(p->Day_Start()));
    block[48] = char(quint8(day >> 8));
    block[49] = char(quint8(day));
    const quint16 night = SwapWord(TimeTextToBCDWord(p->Night_Start()));
    block[50] = char(quint8(night >> 8));
    block[51] = char(quint8(night));
    block[55] = char(p->Marketplace() == TCountry::US ? 1 : 0);
    block[59] = char(quint8(int(p->Event_Notification()) & 0x7F));
    // Zone n uses bit 8 - n, so zone 1 is 0x80 and zone 4 is 0x10. The limit of four keeps the
    // zones clear of 0x08, which carries the annunciator class.
    quint8 nac = 0;
    const int nacZones = std::min(fPanel.NumNACZones(), 4);
    for (int n = 1; n <= nacZones; ++n) {
        auto* zone = fPanel.PropNACZoneAs<TPropADXNACZone>(n);
        if (zone && zone->NAC_Class() == TClassType::A)
            nac |= quint8(1 << (8 - n));
    }
    if (p->Annunciator_Class() == TClassType::A) nac |= 0x08;
    block[60] = char(nac);
    // Loops are numbered from 1. The size test comes first so that GetPropLoop is not asked for a
    // loop beyond the list.
    auto loop = [&](int k) { return k <= int(fPanel.PropLoops().size()) ? fPanel.GetPropLoop(k) : nullptr; };
    // The fast bit means a different range for each loop, so the caller names the one that counts.
    // The null test must stay ahead of the call on the loop.
    auto fast = [&](int k, TLoopFastGroupRange range) {
        return version > 13 && loops >= k && loop(k) && loop(k)->Fast_Group_Range() == range;
    };
    // Loop 1 is sent as present regardless of the loop count, and without a fast bit.
    block[61] = char(LoopByte(loop(1), true, false));
    block[62] = char(LoopByte(loop(2), loops > 1, fast(2, TLoopFastGroupRange::gr101To125)));
    PutPassword(block, 63, p->Level_1_Password());
    PutPassword(block, 65, p->Level_2_Password());
    PutPassword(block, 67, p->Annunciator_Password());
    // Address, mask and gateway follow each other in bytes 76 to 87, and the load reads them in
    // this same order.
    const int octets[12] = {p->IP1(), p->IP2(), p->IP3(), p->IP4(), p->SubNetMask1(), p->SubNetMask2(),
                            p->SubNetMask3(), p->SubNetMask4(), p->Gateway1(), p->Gateway2(), p->Gateway3(), p->Gateway4()};
    for (int i = 0; i < 12; ++i)
        block[76 + i] = char(quint8(octets[i]));
    block[88] = char(quint8(p->Panel_Lock_Remote_Read()));
    block[89] = char(quint8(p->DST_ADjustment()));
    // Both months are stored as ordinal plus one, start in the high half: ordinals 2 and 11 give
    // 0x3B. The weeks and weekdays in the next two bytes are packed the same way but without the
    // added one.
    block[90] = char(((int(p->DST_Start_Month()) + 1) << 4) | ((int(p->DST_End_Month()) + 1) & 0xF));
    block[91] = char((int(p->DST_Start_Week()) << 4) | (int(p->DST_End_Week()) & 0xF));
    block[92] = char((int(p->DST_Start_Weekday()) << 4) | (int(p->DST_End_Weekday()) & 0xF));
    block[93] = char(quint8(p->DST_Start_Hour()));
    block[94] = char(quint8(p->DST_End_Hour()));
    quint8 keys = 0;
    if (p->Aux_Reset() == TNoYes::Yes) keys |= 0x80;
    if (p->User_Key_1_Enabled() == TNoYes::Yes) keys |= 0x40;
    if (p->User_Key_2_Enabled() == TNoYes::Yes) keys |= 0x20;
    block[95] = char(keys);
    block[96] = char(quint8(p->Voltage()));
    static constexpr quint8 languageCodes[] = {0, 1, 4, 3};   // EN_US, FR_CA, ES_CO, PT_BR
    // The mask keeps the index within the four entries. The codes do not follow the ordinals
    // throughout, so the switch in LoadPanelConfig is the inverse of this table and has to change
    // with it.
    block[97] = char(languageCodes[int(p->Language()) & 3]);
    block[98] = char(quint8(p->Marketplace()));
    block[99] = char(p->Marketplace() == TCountry::International && FerrowSensors() ? 1 : 0);
    block[100] = char(version <= 13 ? 0 : quint8(p->In_Suite_Auto_Signal_Silence_Timer()));
    // The port goes high byte first. Without a TCP/IP object both bytes stay zero, and the load
    // does not take the port from here.
    if (TPropTCPIP* tcp = fPanel.PropTCPIP()) {
        block[101] = char(quint8(tcp->TCP_IP_Port() >> 8));
        block[102] = char(quint8(tcp->TCP_IP_Port()));
    }
    // For a loop beyond the count the byte stays zero, so its 0x40 bit is clear and the load takes
    // the loop as absent.
    if (loops > 2)
        block[103] = char(LoopByte(loop(3), true, fast(3, TLoopFastGroupRange::gr126To150)));
    if (loops > 3)
        block[104] = char(LoopByte(loop(4), true, fast(4, TLoopFastGroupRange::gr151To175)));

    // Only the copy on disk loses the passwords; the returned block still carries them.
    QByteArray copy = block;
    copy.replace(PasswordOffset, PasswordBytes, QByteArray(PasswordBytes, '\0'));
    WriteDownloadedCopy(QStringLiteral("Panel.bin"), copy);
    return block;
}

// Sets the properties from the received bytes. Short data is filled up with zeros, so missing
// fields load as if the panel had sent 0. Codes refused by SetEnumByte leave their property alone,
// except where a default is set first. The order counts for language and country, which are set
// from the flags and then refined.
void TADXPanelBlocks::LoadPanelConfig(QByteArrayView data)
{
    TPropADXPanel* p = fPanel.PropPanel();
    const QByteArray block = ZeroFilledBlock(data, PanelSize);
    QByteArray copy = block;
    copy.replace(PasswordOffset, PasswordBytes, QByteArray(PasswordBytes, '\0'));
    WriteUploadedCopy(QStringLiteral("Panel.bin"), copy);
    const int version = DatabaseVersion();

    if (TPropBanner* banner = fPanel.PropBanner()) {
        const QString text = Text40(block);
        banner->SetLine_1(TrimRight(text.left(20)));
        banner->SetLine_2(TrimRight(text.mid(20, 20)));
    }
    const quint8 flags = quint8(block[41]);
    p->SetZone_Resound(flags & 0x80 ? TNoYes::No : TNoYes::Yes);
    p->SetReset_Inhibit(flags & 0x40 ? TADXResetInhibit::ri1_Minute : TADXResetInhibit::riOff);
    p->SetDaylight_Saving_Time(flags & 0x20 ? TNoYes::Yes : TNoYes::No);
    p->SetLanguage(flags & 0x10 ? TLanguage::FR_CA : TLanguage::EN_US);
    p->SetMarketplace(flags & 0x08 ? TCountry::Canada : TCountry::US);
    p->SetStandAlone(flags & 0x02 ? TNoYes::Yes : TNoYes::No);
    TADXACFailDelay acFail;
    if (SetEnumByte(quint8(block[46]), acFail))
        p->SetAC_Fail_Delay(acFail);
    // Both timers go to off first, so an older version, a zero byte or a refused code leaves them
    // off and not at their previous value.
    p->SetAuto_Signal_Silence(TADXAutoSignalSilence::siOff);
    p->SetIn_Suite_Auto_Signal_Silence_Timer(TADXInSuiteAutoSignalSilenceTimer::isssOff);
    if (version > 13) {
        TADXAutoSignalSilence silence;
        const int b47 = quint8(block[47]);
        // Takes off the 4 added on saving: 5 gives ordinal 1. Bytes 1 to 3 turn negative and are
        // refused by SetEnumByte.
        if (b47 != 0 && SetEnumByte(b47 - 4, silence))
            p->SetAuto_Signal_Silence(silence);
        TADXInSuiteAutoSignalSilenceTimer inSuite;
        const int b100 = quint8(block[100]);
        if (b100 != 0 && SetEnumByte(b100, inSuite))
            p->SetIn_Suite_Auto_Signal_Silence_Timer(inSuite);
    }
    auto bcd = [&](int offset) {
        return QStringLiteral("%1:%2").arg(quint8(block[offset]), 2, 16, QLatin1Char('0')).arg(quint8(block[offset + 1]), 2, 16, QLatin1Char('0'));
    };
    p->SetDay_Start(bcd(48));
    p->SetNight_Start(bcd(50));
    // The comparison is made on the unsigned number before the cast to int, so a huge value cannot
    // turn negative. Values of 3 or more are passed over without a log entry.
    const quint32 notification = (quint32(quint8(block[56])) << 24) | (quint32(quint8(block[57])) << 16) |
                                 (quint32(quint8(block[58])) << 8) | quint8(block[59]);
    TEventNotification en;
    if (notification < 3 && SetEnumByte(int(notification), en))
        p->SetEvent_Notification(en);
    const quint8 nac = quint8(block[60]);
    const int nacZones = std::min(fPanel.NumNACZones(), 4);
    for (int n = 1; n <= nacZones; ++n)
        if (auto* zone = fPanel.PropNACZoneAs<TPropADXNACZone>(n))
            zone->SetNAC_Class(nac & (1 << (8 - n)) ? TClassType::A : TClassType::B);
    p->SetAnnunciator_Class(nac & 0x08 ? TClassType::A : TClassType::B);
    auto loop = [&](int k) { return k <= int(fPanel.PropLoops().size()) ? fPanel.GetPropLoop(k) : nullptr; };
    if (TPropADXLoop* l1 = loop(1)) {
        l1->SetLoop_Class(block[61] & 0x80 ? TClassType::A : TClassType::B);
        l1->SetMapping(block[61] & 0x20 ? TNoYes::Yes : TNoYes::No);
    }
    // The count ends at the highest loop whose 0x40 bit is set, even when a lower one is clear:
    // only byte 103 marked gives nl3. It rises before the loop object is looked up, so a loop
    // without an object still counts.
    TNumLoop count = TNumLoop::nl1;
    const struct { int offset; TNumLoop n; TLoopFastGroupRange fast; } others[] = {
        {62, TNumLoop::nl2, TLoopFastGroupRange::gr101To125},
        {103, TNumLoop::nl3, TLoopFastGroupRange::gr126To150},
        {104, TNumLoop::nl4, TLoopFastGroupRange::gr151To175}};
    for (int k = 2; k <= 4; ++k) {
        const auto& o = others[k - 2];
        const quint8 b = quint8(block[o.offset]);
        if (!(b & 0x40))
            continue;
        count = o.n;
        if (TPropADXLoop* l = loop(k)) {
            l->SetLoop_Class(b & 0x80 ? TClassType::A : TClassType::B);
            l->SetMapping(b & 0x20 ? TNoYes::Yes : TNoYes::No);
            // A clear bit actively selects the first range; the loop does not keep an earlier
            // choice.
            l->SetFast_Group_Range(b & 0x08 ? o.fast : TLoopFastGroupRange::gr1To25);
        }
    }
    p->SetNumber_of_Loops(count);
    p->SetLevel_1_Password(HexPassword(block, 63));
    p->SetLevel_2_Password(HexPassword(block, 65));
    // The bytes may hold letters when read as hexadecimal. Four decimal digits go through a
    // number, which drops leading zeros, so "0042" becomes "42"; something like "a123" takes the
    // fallback.
    const QString annunciator = HexPassword(block, 67);
    bool decimal = true;
    for (QChar c : annunciator)
        decimal = decimal && c.isDigit();
    p->SetAnnunciator_Password(decimal ? QString::number(annunciator.toInt()) : AnnunciatorFallbackPassword());
    p->SetIP1(quint8(block[76]));
    p->SetIP2(quint8(block[77]));
    p->SetIP3(quint8(block[78]));
    p->SetIP4(quint8(block[79]));
    p->SetSubNetMask1(quint8(block[80]));
    p->SetSubNetMask2(quint8(block[81]));
    p->SetSubNetMask3(quint8(block[82]));
    p->SetSubNetMask4(quint8(block[83]));
    p->SetGateway1(quint8(block[84]));
    p->SetGateway2(quint8(block[85]));
    p->SetGateway3(quint8(block[86]));
    p->SetGateway4(quint8(block[87]));
    TNoYes lock;
    if (SetEnumByte(quint8(block[88]), lock))
        p->SetPanel_Lock_Remote_Read(lock);
    p->SetDST_ADjustment(quint8(block[89]));
    TMonth month;
    // A zero half becomes -1 and is refused, so a block without daylight saving months leaves the
    // present ones in place.
    if (SetEnumByte((quint8(block[90]) >> 4) - 1, month))
        p->SetDST_Start_Month(month);
    if (SetEnumByte((quint8(block[90]) & 0xF) - 1, month))
        p->SetDST_End_Month(month);
    TDSTWeek week;
    if (SetEnumByte(quint8(block[91]) >> 4, week))
        p->SetDST_Start_Week(week);
    if (SetEnumByte(quint8(block[91]) & 0xF, week))
        p->SetDST_End_Week(week);
    TWeekDay weekday;
    if (SetEnumByte(quint8(block[92]) >> 4, weekday))
        p->SetDST_Start_Weekday(weekday);
    if (SetEnumByte(quint8(block[92]) & 0xF, weekday))
        p->SetDST_End_Weekday(weekday);
    p->SetDST_Start_Hour(quint8(block[93]));
    p->SetDST_End_Hour(quint8(block[94]));
    const quint8 keys = quint8(block[95]);
    p->SetAux_Reset(keys & 0x80 ? TNoYes::Yes : TNoYes::No);
    p->SetUser_Key_1_Enabled(keys & 0x40 ? TNoYes::Yes : TNoYes::No);
    p->SetUser_Key_2_Enabled(keys & 0x20 ? TNoYes::Yes : TNoYes::No);
    TADXVoltage voltage;
    if (SetEnumByte(quint8(block[96]), voltage))
        p->SetVoltage(voltage);
    // Byte 97 is consulted only when the flag bit did not already say FR_CA. An unknown code ends
    // as EN_US.
    if (p->Language() == TLanguage::EN_US) {
        switch (quint8(block[97])) {
        case 1: p->SetLanguage(TLanguage::FR_CA); break;
        case 3: p->SetLanguage(TLanguage::PT_BR); break;
        case 4: p->SetLanguage(TLanguage::ES_CO); break;
        default: p->SetLanguage(TLanguage::EN_US); break;
        }
    }
    // The same pattern for the country: the Canada flag wins, and byte 98 decides only when that
    // flag is clear.
    if (p->Marketplace() == TCountry::US) {
        const quint8 m = quint8(block[98]);
        p->SetMarketplace(m == 1 ? TCountry::Canada : m == 2 ? TCountry::International : TCountry::US);
    }
    SetFerrowSensors(quint8(block[99]) == 1);
    // An empty pool passes the hexadecimal check at the start of the next save.
    p->SetByte_Pool(QString());
}

} // namespace zel
