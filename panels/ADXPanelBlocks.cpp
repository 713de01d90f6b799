/*
 * Converts the settings of the dialer, the off-premise defaults, the IP dialers and the user keys
 * to fixed-size byte blocks and back. Each save fills a zeroed block, writes a copy of it and
 * returns it; each load brings the received bytes to full size, writes a copy and then sets the
 * properties. Numbers wider than a byte go high byte first. A bad code in the dialer block refuses
 * the whole block before a property changes, while in the IP dialer and user key blocks it is
 * skipped and noted in fIgnored. The panel block uses the shared helpers here too.
 */
#include "panels/ADXPanelBlocks.h"

#include "core/CommonRoutines.h"
#include "core/PropADXAccount.h"
#include "core/PropADXCUDialer.h"
#include "core/PropADXDialer.h"
#include "core/PropADXIPAccount.h"
#include "core/PropADXPanel.h"
#include "core/PropADXIPDialer.h"
#include "core/PropADXOffPremiseDefaults.h"
#include "core/PropUserKey.h"
#include "panels/ADXPanel.h"
#include "panels/CorrelationMaskField.h"
#include "panels/DialString.h"
#include "panels/ExchangeCopy.h"
#include "panels/PanelsLog.h"

#include <vector>

namespace zel {

namespace {

// The casts to quint8 matter where char is signed: a byte such as 0x90 would otherwise extend its
// sign over the higher bytes.
quint32 Get32(const QByteArray& b, int offset)
{
    return (quint32(quint8(b[offset])) << 24) | (quint32(quint8(b[offset + 1])) << 16) |
           (quint32(quint8(b[offset + 2])) << 8) | quint32(quint8(b[offset + 3]));
}

// Shifts by 24, 16, 8 and 0, so 0x0210 is stored as 00 00 02 10.
void Put32(QByteArray& b, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        b[offset + i] = char(quint8(value >> (24 - 8 * i)));
}

// A 32-bit enumeration field: the ordinal masked with 0x7F.
quint32 Enum32(int ordinal) { return quint32(ordinal) & 0x7F; }

// Compares unsigned, so a code with its top bit set is refused as too large and not taken for a
// negative one. On refusal value keeps what the caller put there.
template <typename E>
bool ReadEnum32(const QByteArray& b, int offset, int count, E& value)
{
    const quint32 v = Get32(b, offset);
    if (v >= quint32(count)) {
        qCWarning(lcPanels) << "enumeration value" << v << "at offset" << offset << "of a block ignored";
        return false;
    }
    value = E(v);
    return true;
}

QString IndexedName(const char* pattern, int n) { return QString::fromLatin1(pattern).arg(n); }

} // namespace

// The strict counterpart of ZeroFilledBlock: too few bytes throw EBlockError with a message for
// the user. Surplus bytes are accepted.
void RequireWholeBlock(QByteArrayView data, int size, const char* blockName)
{
    if (data.size() >= size)
        return;
    const QString text = FillS(LocalizeText(QStringLiteral("The panel's %s block is incomplete: %s of its %s bytes came.")),
                               {LocalizeText(QString::fromLatin1(blockName)), QString::number(data.size()),
                                QString::number(size)});
    throw EBlockError(text.toStdString());
}

// The result has exactly size bytes, so the fixed offsets used by the loads stay in bounds. If 100
// of 120 bytes came, the last 20 are zero; anything beyond size is cut off.
QByteArray ZeroFilledBlock(QByteArrayView data, int size)
{
    QByteArray block(size, '\0');
    const qsizetype n = std::min<qsizetype>(data.size(), size);
    if (n > 0)
        block.replace(0, n, data.first(n).toByteArray());
    return block;
}

// Reads the text two characters at a time. A single character left at the end counts as a byte of
// its own, so "0A1" gives 0x0A and 0x01. Empty text gives no bytes and no error. Several saves
// call this only for the exception it throws on bad text.
QByteArray BytePoolBytes(const QString& bytePool)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < bytePool.size(); i += 2) {
        bool ok = false;
        const uint b = bytePool.mid(i, 2).toUInt(&ok, 16);
        if (!ok)
            throw EConvertError(
                QStringLiteral("'%1' is not a valid hexadecimal value").arg(bytePool.mid(i, 2)).toStdString());
        bytes.append(char(b));
    }
    return bytes;
}

// Gives 0 when there is no panel or its version text is not a number, which puts such a panel on
// the branch for old versions in each comparison.
int TADXPanelBlocks::DatabaseVersion() const
{
    return fPanel.PropPanel() ? fPanel.PropPanel()->Database_Version().trimmed().toInt() : 0;
}

// ---------------------------------------------------------------- DACT

namespace {

constexpr int AccountRecordSize = 36;
// The code for level ordinal 0. Each further level adds 0x100, so the low byte stays the same for
// the whole scale, and the load uses that to recognise a code.
constexpr quint16 DTMLBase = 0x0210;
constexpr quint16 DTMTBase = 0x03CD;

void Put16(QByteArray& b, int offset, quint16 value)
{
    b[offset] = char(quint8(value >> 8));
    b[offset + 1] = char(quint8(value));
}

quint16 Get16(const QByteArray& b, int offset) { return quint16((quint8(b[offset]) << 8) | quint8(b[offset + 1])); }

// A missing or non-digit character counts as 0, so an empty test time is stored as 00:00.
int DigitAt(const QString& text, int i)
{
    return i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9') ? text[i].unicode() - '0' : 0;
}

// Printing in base 16 shows the two BCD digits of a byte unchanged: 0x23 0x59 gives "23:59".
QString BcdTime(const QByteArray& b, int offset)
{
    return QStringLiteral("%1:%2").arg(quint8(b[offset]), 2, 16, QLatin1Char('0')).arg(quint8(b[offset + 1]), 2, 16, QLatin1Char('0'));
}

// Writes one record starting at offset. ReadAccount uses the same relative positions, and
// CheckDACTCodes repeats those of the enumerations, so the three change together.
void WriteAccount(QByteArray& b, int offset, TPropAccount* account)
{
    bool ok = false;
    const uint id = account->Account_ID().trimmed().toUInt(&ok, 16);
    // The ID is read as hexadecimal, so "1A2B" is stored as 0x1A2B. Text that cannot be read is
    // sent as 0xFFFF and does not stop the save.
    Put16(b, offset, ok ? quint16(id) : 0xFFFF);
    // PackDialString has to return exactly 10 bytes here: replace would otherwise change the
    // length of the block and move all later fields.
    b.replace(offset + 2, 10, PackDialString(account->Primary_Phone()));
    b.replace(offset + 12, 10, PackDialString(account->Secondary_Phone()));
    Put32(b, offset + 22, Enum32(int(account->Event_Format())));
    Put32(b, offset + 26, Enum32(int(account->Send_Restoral())));
    b[offset + 30] = char(quint8(account->Retry_Time()));
    b[offset + 31] = char(quint8(account->Retry_Count()));
    // Only this account type has the reporting setting; for another the last four bytes of the
    // record stay zero.
    if (auto* adx = dynamic_cast<TPropADXAccount*>(account))
        Put32(b, offset + 32, Enum32(int(adx->Account_Reporting())));
}

// Sets one account from its record. The ID becomes four upper-case digits with leading zeros, so
// 0x00AB reads "00AB".
void ReadAccount(const QByteArray& b, int offset, TPropAccount* account)
{
    account->SetAccount_ID(QStringLiteral("%1").arg(Get16(b, offset), 4, 16, QLatin1Char('0')).toUpper());
    account->SetPrimary_Phone(UnpackDialString(QByteArrayView(b).sliced(offset + 2, 10)));
    account->SetSecondary_Phone(UnpackDialString(QByteArrayView(b).sliced(offset + 12, 10)));
    // Starting from the present value means the variable is valid even if the read refuses the
    // code.
    TEventFormat format = account->Event_Format();
    if (ReadEnum32(b, offset + 22, 2, format))
        account->SetEvent_Format(format);
    TNoYes restoral = account->Send_Restoral();
    if (ReadEnum32(b, offset + 26, 2, restoral))
        account->SetSend_Restoral(restoral);
    account->SetRetry_Time(quint8(b[offset + 30]));
    account->SetRetry_Count(quint8(b[offset + 31]));
    if (auto* adx = dynamic_cast<TPropADXAccount*>(account)) {
        TAccountNotification reporting = adx->Account_Reporting();
        if (ReadEnum32(b, offset + 32, 3, reporting))
            adx->SetAccount_Reporting(reporting);
    }
}

// A field of a 32-bit enumeration: its offset, its count of values and its property.
struct TEnumField {
    // Counted from the start of the whole dialer block, not from the start of an account record.
    int offset;
    quint32 count;
    // Kept with its underscores; the refusal message turns them into spaces before the name is
    // translated.
    const char* propName;
};

// Refuses a dialer block with a code that its enumeration has no value for, or a test time
// that is no time of day ("HH:MM" in BCD), naming the property and the code.
void CheckDACTCodes(const QByteArray& b, bool adxAccounts, bool modem)
{
    // These counts have to agree with the ones LoadDACTConfig hands to ReadEnum32. If a count here
    // were larger, a code could pass this check and then be dropped there with only a log entry.
    std::vector<TEnumField> fields = {{0, 4, "Dialer_Mode"}, {76, 2, "Line_1_Dialing"}, {81, 2, "Line_2_Dialing"},
                                      {92, 2, "Ring_Type"}};
    for (int k = 1; k <= 2; ++k) {
        // The records start at 4 and 40.
        const int record = 4 + AccountRecordSize * (k - 1);
        fields.push_back({record + 22, 2, "Event_Format"});
        fields.push_back({record + 26, 2, "Send_Restoral"});
        if (adxAccounts)
            fields.push_back({record + 32, 3, "Account_Reporting"});
    }
    // Throws, so the first bad code found ends the check and is the only one reported.
    const auto refuse = [](const char* propName, const QString& code) {
        const QString text = FillS(LocalizeText(QStringLiteral("The panel's %s block gives %s the code %s, which has no value.")),
                                   {LocalizeText(QString::fromLatin1(DACTBlockName)),
                                    LocalizeText(QString::fromLatin1(propName).replace(u'_', u' ')), code});
        throw EBlockError(text.toStdString());
    };
    for (const TEnumField& f : fields)
        if (Get32(b, f.offset) >= f.count)
            refuse(f.propName, QString::number(Get32(b, f.offset)));
    // LoadDACTConfig casts this byte straight to TNoYes and relies on this test. Without a modem
    // object the byte is not used, so it is not checked.
    if (modem && quint8(b[96]) > 1)
        refuse("CallBack_Enable", QString::number(quint8(b[96])));
    // Both halves must be decimal digits and their value at most max. For hours 0x23 passes as 23,
    // 0x24 is too large, and 0x1A fails on its low half.
    const auto bcd = [](quint8 v, int max) { return (v >> 4) <= 9 && (v & 0x0F) <= 9 && (v >> 4) * 10 + (v & 0x0F) <= max; };
    if (!bcd(quint8(b[88]), 23) || !bcd(quint8(b[89]), 59))
        refuse("Transmission_Test_Time", BcdTime(b, 88));
}

} // namespace

// Needs the dialer and both accounts; the modem may be missing. It can change the dialer, because
// a level out of range is put back to its default there as well as in the block.
QByteArray TADXPanelBlocks::SaveDACTConfig()
{
    TPropADXDialer* dialer = fPanel.PropDialer();
    TPropADXCUDialer* modem = fPanel.PropCUDialer();
    // Called for its exception alone, so a pool with bad text stops the save before a block is
    // built.
    BytePoolBytes(dialer->Byte_Pool());
    const int version = DatabaseVersion();
    QByteArray block(DACTSize, '\0');
    Put32(block, 0, Enum32(int(dialer->Dialer_Mode())));
    for (int k = 1; k <= 2; ++k)
        WriteAccount(block, 4 + AccountRecordSize * (k - 1), fPanel.GetPropADXAccount(k));
    Put32(block, 76, Enum32(int(dialer->Line_1_Dialing())));
    block[80] = char(quint8(dialer->Line_1_Cut_Duration()));
    Put32(block, 81, Enum32(int(dialer->Line_2_Dialing())));
    block[85] = char(quint8(dialer->Line_2_Cut_Duration()));
    block[86] = char(quint8(dialer->Dial_Tone_TimeOut()));
    block[87] = char(quint8(dialer->Calling_Party_Disconnect()));
    // Characters 0, 1, 3 and 4 are used because 2 is the colon: "07:45" gives 0x07 0x45.
    const QString time = dialer->Transmission_Test_Time();
    block[88] = char((DigitAt(time, 0) << 4) | DigitAt(time, 1));
    block[89] = char((DigitAt(time, 3) << 4) | DigitAt(time, 4));
    // From version 18 on the number is stored as it is. Older versions get it divided by 24: 48
    // gives 2, and 1 to 23 are raised to 1, since the division would make them 0.
    const int frequency = dialer->Transmission_Test_Frequency();
    if (version >= 18)
        block[90] = char(quint8(frequency));
    else
        block[90] = char(quint8(frequency >= 1 && frequency <= 23 ? 1 : frequency / 24));
    block[91] = char(quint8(dialer->Rings_To_Answer()));
    Put32(block, 92, Enum32(int(dialer->Ring_Type())));
    // Without a modem, bytes 96 to 106 stay zero.
    if (modem) {
        block[96] = char(quint8(modem->CallBack_Enable()));
        block.replace(97, 10, PackDialString(modem->CallBack_Number()));
    }
    // The range test protects the code computed below, and the default is written to the property
    // too, so that the model agrees with what is sent.
    int dtml = int(dialer->DTML_Level());
    if (dtml < 0 || dtml > int(TDTMLLevel::ml10)) {
        dialer->SetDTML_Level(TDTMLLevel::ml7);
        dtml = int(TDTMLLevel::ml7);
    }
    int dtmt = int(dialer->DTMT_Level());
    if (dtmt < 0 || dtmt > int(TDTMTLevel::mt10)) {
        dialer->SetDTMT_Level(TDTMTLevel::mt3);
        dtmt = int(TDTMTLevel::mt3);
    }
    // Ordinal 2 gives 0x0410 here and 0x05CD in the next field.
    Put16(block, 107, quint16(DTMLBase + 0x100 * dtml));
    Put16(block, 109, quint16(DTMTBase + 0x100 * dtmt));
    WriteDownloadedCopy(QStringLiteral("DACT.bin"), block);
    return block;
}

void TADXPanelBlocks::LoadDACTConfig(QByteArrayView data)
{
    TPropADXDialer* dialer = fPanel.PropDialer();
    TPropADXCUDialer* modem = fPanel.PropCUDialer();
    const QByteArray block = ZeroFilledBlock(data, DACTSize);
    // The copy is written before the check, so a refused block can still be examined on disk.
    WriteUploadedCopy(QStringLiteral("DACT.bin"), block);
    // Has to stay ahead of the first setter: a refusal then leaves dialer, accounts and modem as
    // they were.
    CheckDACTCodes(block, fPanel.GetPropADXAccount(1) != nullptr, modem != nullptr);
    const int version = DatabaseVersion();
    TADXDialerMode mode = dialer->Dialer_Mode();
    if (ReadEnum32(block, 0, 4, mode))
        dialer->SetDialer_Mode(mode);
    for (int k = 1; k <= 2; ++k)
        ReadAccount(block, 4 + AccountRecordSize * (k - 1), fPanel.GetPropADXAccount(k));
    TDialType dialing = dialer->Line_1_Dialing();
    if (ReadEnum32(block, 76, 2, dialing))
        dialer->SetLine_1_Dialing(dialing);
    dialer->SetLine_1_Cut_Duration(quint8(block[80]));
    dialing = dialer->Line_2_Dialing();
    if (ReadEnum32(block, 81, 2, dialing))
        dialer->SetLine_2_Dialing(dialing);
    dialer->SetLine_2_Cut_Duration(quint8(block[85]));
    dialer->SetDial_Tone_TimeOut(quint8(block[86]));
    dialer->SetCalling_Party_Disconnect(quint8(block[87]));
    dialer->SetTransmission_Test_Time(BcdTime(block, 88));
    // Reverses the division for older versions: 2 gives 48. Codes 11 to 45 are all taken as 24.
    // Values the save raised to 1 come back as 24, so a frequency of 12 does not survive the round
    // trip there.
    const int frequency = quint8(block[90]);
    if (version >= 18)
        dialer->SetTransmission_Test_Frequency(frequency);
    else
        dialer->SetTransmission_Test_Frequency(frequency >= 11 && frequency <= 45 ? 24 : frequency * 24);
    dialer->SetRings_To_Answer(quint8(block[91]));
    TRingType ring = dialer->Ring_Type();
    if (ReadEnum32(block, 92, 2, ring))
        dialer->SetRing_Type(ring);
    if (modem) {
        modem->SetCallBack_Enable(TNoYes(quint8(block[96])));
        modem->SetCallBack_Number(UnpackDialString(QByteArrayView(block).sliced(97, 10)));
    }
    // The default stands unless the code has the low byte of its base and lies within ten steps of
    // it. So 0x0410 gives ordinal 2, while 0x0411 leaves ml7. The DTMT level below follows the
    // same rule.
    TDTMLLevel dtml = TDTMLLevel::ml7;
    const quint16 dtmlCode = Get16(block, 107);
    if ((dtmlCode & 0xFF) == (DTMLBase & 0xFF) && dtmlCode >= DTMLBase && dtmlCode <= DTMLBase + 0x0A00)
        dtml = TDTMLLevel((dtmlCode - DTMLBase) >> 8);
    TDTMTLevel dtmt = TDTMTLevel::mt3;
    const quint16 dtmtCode = Get16(block, 109);
    if ((dtmtCode & 0xFF) == (DTMTBase & 0xFF) && dtmtCode >= DTMTBase && dtmtCode <= DTMTBase + 0x0A00)
        dtmt = TDTMTLevel((dtmtCode - DTMTBase) >> 8);
    dialer->SetDTML_Level(dtml);
    dialer->SetDTMT_Level(dtmt);
    // Derived, not read from the block: it is No only when both levels are at their defaults,
    // which includes codes that were not recognised.
    dialer->SetAdvance_Configuration(dtml == TDTMLLevel::ml7 && dtmt == TDTMTLevel::mt3 ? TNoYes::No : TNoYes::Yes);
    // Bytes past the known size are kept as hexadecimal text in the form BytePoolBytes reads. They
    // come from data, because block has already been cut. A block of the exact size empties the
    // pool.
    dialer->SetByte_Pool(data.size() > DACTSize ? QString::fromLatin1(data.sliced(DACTSize).toByteArray().toHex().toUpper())
                                                 : QString());
}

// ---------------------------------------------------------------- OP

QByteArray TADXPanelBlocks::SaveOPConfig()
{
    // The object is optional; without it a block of zeros is still written and returned.
    TPropADXOffPremiseDefaults* op = fPanel.PropOffPremiseDefaults();
    QByteArray block(OPSize, '\0');
    if (op) {
        BytePoolBytes(op->Byte_Pool());
        block[0] = char(quint8(op->Swinger_Shut_Down()));
    }
    WriteDownloadedCopy(QStringLiteral("OP.bin"), block);
    return block;
}

// Short or empty data loads as 0 for the shut-down setting, since the missing byte is filled with
// zero.
void TADXPanelBlocks::LoadOPConfig(QByteArrayView data)
{
    const QByteArray block = ZeroFilledBlock(data, OPSize);
    WriteUploadedCopy(QStringLiteral("Op.bin"), block);
    if (TPropADXOffPremiseDefaults* op = fPanel.PropOffPremiseDefaults()) {
        op->SetSwinger_Shut_Down(quint8(block[0]));
        op->SetByte_Pool(QString());
    }
}

// ---------------------------------------------------------------- OH

QByteArray TADXPanelBlocks::SaveOHConfig(int index)
{
    // The dialer and the account with the same index together make up one block, and both must
    // exist.
    TPropADXIPDialer* dialer = fPanel.GetPropADXIPDialers(index);
    TPropADXIPAccount* account = fPanel.GetPropADXIPAccounts(index);
    BytePoolBytes(dialer->Byte_Pool());
    // Stricter than WriteAccount: an ID that is not hexadecimal throws before a block or a copy
    // exists.
    bool ok = false;
    const quint32 accountId = account->Account_ID().trimmed().toUInt(&ok, 16);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid hexadecimal value").arg(account->Account_ID()).toStdString());
    QByteArray block(OHSize, '\0');
    Put32(block, 0, Enum32(int(dialer->Receiver_Type())));
    Put32(block, 4, quint32(dialer->Hello_Time()));
    Put32(block, 8, quint32(dialer->Time_Out()));
    Put32(block, 12, quint32(dialer->Receiver_Number()));
    Put32(block, 16, quint32(dialer->Line_Number()));
    Put32(block, 20, accountId);
    // The address travels as text. Cutting it at 39 characters leaves at least one zero byte in
    // the 40-byte field from 24 to 63, which is where LoadOHConfig ends it.
    const QByteArray ip = QStringLiteral("%1.%2.%3.%4")
                              .arg(account->IP1()).arg(account->IP2()).arg(account->IP3()).arg(account->IP4())
                              .toLatin1()
                              .left(39);
    block.replace(24, ip.size(), ip);
    Put32(block, 64, quint32(account->TCP_IP_Port()));
    Put32(block, 68, Enum32(int(account->Account_Restoration())));
    Put32(block, 72, Enum32(int(account->Account_Reporting())));
    WriteDownloadedCopy(IndexedName("OH%1.bin", index), block);
    return block;
}

// Fields are judged one by one: a code out of range is noted in fIgnored and the rest of the block
// still loads.
void TADXPanelBlocks::LoadOHConfig(QByteArrayView data, int index)
{
    TPropADXIPDialer* dialer = fPanel.GetPropADXIPDialers(index);
    TPropADXIPAccount* account = fPanel.GetPropADXIPAccounts(index);
    const QByteArray block = ZeroFilledBlock(data, OHSize);
    WriteUploadedCopy(IndexedName("OH%1.bin", index), block);

    // A field whose code lies outside low..high keeps its value.
    auto inRange = [&](int offset, quint32 low, quint32 high, const char* propName, auto set) {
        // The test is unsigned, so a code above the int range is refused before the cast.
        const quint32 v = Get32(block, offset);
        if (v >= low && v <= high)
            set(int(v));
        else
            NoteIgnored(OHBlockName, index, propName, v);
    };
    inRange(0, 0, 1, "Receiver_Type", [&](int v) { dialer->SetReceiver_Type(TReceiverType(v)); });
    inRange(4, 0, 255, "Hello_Time", [&](int v) { dialer->SetHello_Time(v); });
    // A field missing from short data reads as 0, which is below 31, so the present time-out stays
    // and the user is told. The limits hold on loading only; SaveOHConfig writes the property as
    // it is.
    inRange(8, 31, 255, "Time_Out", [&](int v) { dialer->SetTime_Out(v); });
    inRange(12, 1, 9998, "Receiver_Number", [&](int v) { dialer->SetReceiver_Number(v); });
    inRange(16, 1, 9998, "Line_Number", [&](int v) { dialer->SetLine_Number(v); });
    // Pads to at least four digits but does not cut: 0x1A gives "001a" and 0x12345 gives "12345".
    account->SetAccount_ID(QStringLiteral("%1").arg(Get32(block, 20), 4, 16, QLatin1Char('0')));
    // The IP text ends at the first zero byte, and at the end of its 40-byte field.
    QByteArray text = block.mid(24, 40);
    // Without a zero byte all 40 bytes count as the text.
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    const QList<QByteArray> parts = text.split('.');
    // Part i of the address (0 when it is no number); the fourth part is the rest of the text
    // after the third ".". A part outside 0 .. 255 keeps the value it had.
    const auto setPart = [&parts](int i, const auto& set) {
        // value() gives an empty part when the text has too few dots, and that becomes 0. With
        // five parts the last two are joined to something like "4.5", which is no number and also
        // becomes 0.
        const QByteArray part = i < 3 ? parts.value(i) : QByteArrayList(parts.mid(3)).join('.');
        bool ok = false;
        int v = part.toInt(&ok);
        if (!ok)
            v = 0;
        if (v >= 0 && v < 256)
            set(v);
    };
    setPart(0, [account](int v) { account->SetIP1(v); });
    setPart(1, [account](int v) { account->SetIP2(v); });
    setPart(2, [account](int v) { account->SetIP3(v); });
    setPart(3, [account](int v) { account->SetIP4(v); });
    inRange(64, 1026, 65534, "TCP_IP_Port", [&](int v) { account->SetTCP_IP_Port(v); });
    inRange(68, 0, 1, "Account_Restoration", [&](int v) { account->SetAccount_Restoration(TNoYes(v)); });
    inRange(72, 0, 2, "Account_Reporting", [&](int v) { account->SetAccount_Reporting(TAccountNotification(v)); });
    dialer->SetByte_Pool(QString());
}

// The log gets the plain property name, the list fIgnored a translated sentence for the user.
// Entries are only added here, so notes from several blocks collect in the order of loading.
void TADXPanelBlocks::NoteIgnored(const char* blockName, int number, const char* propName, quint32 code)
{
    qCWarning(lcPanels) << propName << "code" << code << "of" << blockName << "block" << number << "ignored";
    fIgnored << FillS(LocalizeText(QStringLiteral("The panel's %s block %s gives %s the code %s.")),
                      {LocalizeText(QString::fromLatin1(blockName)), QString::number(number),
                       LocalizeText(QString::fromLatin1(propName).replace(u'_', u' ')), QString::number(code)});
}

// ---------------------------------------------------------------- user keys

QByteArray TADXPanelBlocks::SaveUserKeyConfig(int userKeyIndex)
{
    // A missing key is reported as an exception, before a block or a copy is made.
    TPropUserKey* key = fPanel.GetUserKey(userKeyIndex);
    if (!key)
        throw std::out_of_range("List index out of bounds (" + std::to_string(userKeyIndex) + ")");
    QByteArray block(UserKeySize, '\0');
    // The key's own number is sent, but the load does not read this byte: it trusts the index it
    // is given.
    block[0] = char(key->UserKeyNumber);
    block[1] = char(quint8(key->User_Key_Function()));
    // The groups mask starts at 2 and the devices mask at 27, so a field may take at most 25 bytes
    // before the two overlap. MaskToField has to return exactly MaskFieldLength bytes, or the
    // replace would resize the block.
    block.replace(2, MaskFieldLength, MaskToField(key->Correlation_Groups()));
    block.replace(27, MaskFieldLength, MaskToField(key->Correlation_Devices()));
    WriteDownloadedCopy(IndexedName("UserKey_%1.bin", key->UserKeyNumber), block);
    return block;
}

// Finds the key by index, while the file name and the notes use the index plus one. Short data
// clears the missing mask bytes to zero.
void TADXPanelBlocks::LoadUserKeyConfig(int userKeyIndex, QByteArrayView data)
{
    TPropUserKey* key = fPanel.GetUserKey(userKeyIndex);
    if (!key)
        throw std::out_of_range("List index out of bounds (" + std::to_string(userKeyIndex) + ")");
    const QByteArray block = ZeroFilledBlock(data, UserKeySize);
    WriteUploadedCopy(IndexedName("UserKey_%1.bin", userKeyIndex + 1), block);
    // The byte is unsigned, so only the upper bound needs a test. An unknown function keeps the
    // present one, and the masks below are loaded all the same.
    const int function = quint8(block[1]);
    if (function <= int(TUserKeyFunction::ufRestore))
        key->SetUser_Key_Function(TUserKeyFunction(function));
    else
        NoteIgnored(UserKeyBlockName, userKeyIndex + 1, "User_Key_Function", quint32(function));
    key->SetCorrelation_Groups(FieldToMask(QByteArrayView(block).sliced(2, MaskFieldLength)));
    key->SetCorrelation_Devices(FieldToMask(QByteArrayView(block).sliced(27, MaskFieldLength)));
}

} // namespace zel
