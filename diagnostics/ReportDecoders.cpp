/*
 * Turns the raw bytes of a panel's report replies into Records of a bound XML document. Each
 * decoder steps through its reply by a fixed record size, reads fields at the offsets listed here
 * and writes them through the element that Add returns, so a Record exists before its fields are
 * set. Mask bits fan out: one history or device status record can give several Records, while a
 * sensitivity record gives one. Exceptions from field decoding are caught per record, which keeps
 * one bad record from ending the page. Nothing is remembered between calls.
 */
#include "diagnostics/ReportDecoders.h"

#include "diagnostics/DiagnosticsLog.h"

#include <QtEndian>
#include <exception>

namespace zel {

namespace {

// The cast matters where char is signed: a byte of 0xFF would otherwise read as -1 instead of 255.
quint8 Byte(QByteArrayView record, int offset) { return quint8(record[offset]); }

// Works at odd offsets too, most significant byte first: 01 02 gives 258. The length is not
// checked, so callers pass whole records.
quint16 Word(QByteArrayView record, int offset)
{
    return qFromBigEndian<quint16>(record.data() + offset);
}

quint32 Long(QByteArrayView record, int offset)
{
    return qFromBigEndian<quint32>(record.data() + offset);
}

bool IsBit(quint32 value, int bit) { return (value >> bit) & 1u; }

// ---- history record (79 bytes) ----
constexpr int kHistActiveByte = 2;
// Wider fields run on from their offset: state 3 to 4, address 10 to 11, year 18 to 19, trouble
// mask 22 to 25, message 26 to 66.
constexpr int kHistStateWord = 3;
constexpr int kHistLoop = 9;
constexpr int kHistAddress = 10;
constexpr int kHistSecond = 13;
constexpr int kHistMinute = 14;
constexpr int kHistHour = 15;
constexpr int kHistDay = 16;
constexpr int kHistMonth = 17;
constexpr int kHistYear = 18;
constexpr int kHistTroubleMask = 22;
constexpr int kHistMessage = 26;
// The trouble whose text names the device's model for some models.
constexpr int kGeneralFaultBit = 16;

QString TroubleText(QByteArrayView record, int bit, const TReportNameTables& names, const TDeviceModelLookup& lookup)
{
    const int loop = Byte(record, kHistLoop);
    // Calling an empty std::function would throw, so it is ruled out here together with the loops
    // that have no device list.
    if (loop == 0 || loop > kHistoryLookupMaxLoop || !lookup)
        return names.TroubleName(bit);
    // The record counts addresses from 0 and the lookup from 1: a stored 4 asks for address 5.
    const std::optional<int> model = lookup(loop, Word(record, kHistAddress) + 1);
    if (model && bit == kGeneralFaultBit) {
        switch (*model) {
        case 2:
            return names.SensorBypass;
        case 80:
        case 82:
        case 83:
        case 84:
            return names.COEOL;
        default:
            break;
        }
    }
    return names.TroubleName(bit);
}

// An empty troubleBit means the trouble mask was 0, and the bare status stays. Add runs before the
// try block, so an exception from it leaves the decoder, while one from a setter or the lookup is
// caught below.
void AddHistoryRecord(IXMLHistoryType& history, QByteArrayView record, std::optional<int> troubleBit,
                      const TReportNameTables& names, const TDeviceModelLookup& lookup)
{
    historydoc::TXMLRecordType element = history.Add();
    try {
        const QString status = (Byte(record, kHistActiveByte) & 0x80) ? names.Active : names.Restore;
        // Written before the trouble text is sought, so a throwing lookup still leaves the plain
        // status in the Record.
        element.Set_Status(status);
        // The highest set bit below 15 names the state; bit 15 is not looked at.
        const quint16 state = Word(record, kHistStateWord);
        // With 0x0808, bits 11 and 3, the loop stops at 11 and writes "Alarm". With none of these
        // bits set, State is not written.
        for (int bit = 14; bit >= 0; --bit) {
            if (IsBit(state, bit)) {
                element.Set_State(names.HistoryStateName(bit));
                break;
            }
        }
        // Replaces the status set above, for example with "Active Ground Fault" for bit 24.
        if (troubleBit)
            element.Set_Status(status + QLatin1Char(' ') + TroubleText(record, *troubleBit, names, lookup));
        const int loop = Byte(record, kHistLoop);
        const int address = Word(record, kHistAddress);
        // Loop 0 keeps the stored address; on other loops it is shifted to count from 1.
        element.Set_Address(loop != 0 ? address + 1 : address);
        element.Set_Message(MessageFromBytes(record.sliced(kHistMessage, kMessageTextLength)));
        element.Set_Loop(loop);
        // Numbers are not padded: month 3 and day 7 give "3/7/2024", and a time can read "9:5:0".
        element.Set_Date(QStringLiteral("%1/%2/%3")
                             .arg(Byte(record, kHistMonth))
                             .arg(Byte(record, kHistDay))
                             .arg(Word(record, kHistYear)));
        element.Set_Time(QStringLiteral("%1:%2:%3")
                             .arg(Byte(record, kHistHour))
                             .arg(Byte(record, kHistMinute))
                             .arg(Byte(record, kHistSecond)));
    } catch (const std::exception& e) {
        qCWarning(lcDiagnostics) << "History record of loop" << Byte(record, kHistLoop) << "address"
                                 << Word(record, kHistAddress) << "not decoded:" << e.what();
        element.Set_Message(names.ErrorRetrievingRecord);
    }
}

// ---- device status record (60 bytes) ----
constexpr int kStatAddress = 0;
constexpr int kStatLoop = 2;
// The mask fills bytes 3 to 6 and the message 7 to 47.
constexpr int kStatMask = 3;
constexpr int kStatMessage = 7;
// Bit 31 ("Active") is not listed.
constexpr int kStatHighestListedBit = 30;

// ---- sensitivity record (58 bytes) ----
constexpr int kSensAddress = 0;
constexpr int kSensLoop = 2;
constexpr int kSensDirty = 3;
constexpr int kSensClass = 4;
constexpr int kSensMessage = 5;
constexpr int kSensCoLife = 46;

// The records of a page after its header; none when the reply is shorter than the header.
QByteArrayView PageRecords(QByteArrayView reply, const char* what)
{
    if (reply.size() < kReportPageHeaderSize) {
        qCWarning(lcDiagnostics) << what << "reply of" << reply.size() << "bytes is shorter than its header";
        // An empty view ends the caller's loop at once, so it returns 0.
        return {};
    }
    return reply.sliced(kReportPageHeaderSize);
}

} // namespace

int DecodeHistoryReply(IXMLHistoryType history, QByteArrayView reply, const TReportNameTables& names,
                       const TDeviceModelLookup& lookup)
{
    int added = 0;
    // Comparing the bytes left with the record size keeps sliced in range: 200 bytes give two
    // records and leave 42 unread.
    for (qsizetype at = 0; reply.size() - at >= kHistoryRecordSize; at += kHistoryRecordSize) {
        const QByteArrayView record = reply.sliced(at, kHistoryRecordSize);
        const quint32 troubles = Long(record, kHistTroubleMask);
        if (troubles == 0) {
            AddHistoryRecord(history, record, std::nullopt, names, lookup);
            ++added;
            continue;
        }
        // Mask 0x00010001 gives two Records from the same bytes, first "Internal Software Fault"
        // for bit 0, then the text for bit 16.
        for (int bit = 0; bit < 32; ++bit) {
            if (IsBit(troubles, bit)) {
                AddHistoryRecord(history, record, bit, names, lookup);
                ++added;
            }
        }
    }
    return added;
}

int DecodeDeviceStatusReply(IXMLDeviceStatusReportType status, QByteArrayView reply, const TReportNameTables& names)
{
    const QByteArrayView records = PageRecords(reply, "Device status");
    int added = 0;
    for (qsizetype at = 0; records.size() - at >= kDeviceStatusRecordSize; at += kDeviceStatusRecordSize) {
        const QByteArrayView record = records.sliced(at, kDeviceStatusRecordSize);
        const int loop = Byte(record, kStatLoop);
        if (loop > kDeviceStatusMaxLoop)
            continue;
        // Declared outside the try block so the handler can reach the Record being filled. It is
        // still empty when the failure comes before the first Add, and then no Record carries the
        // error text.
        std::optional<devicestatusdoc::TXMLRecordType> last;
        try {
            const int address = Word(record, kStatAddress) + 1;
            const QString message = MessageFromBytes(record.sliced(kStatMessage, kMessageTextLength));
            const quint32 mask = Long(record, kStatMask);
            // A mask of 0, or with bit 31 alone, adds no Record.
            for (int bit = 0; bit <= kStatHighestListedBit; ++bit) {
                if (!IsBit(mask, bit))
                    continue;
                last = status.Add();
                // Counted before the fields are set, so a Record that fails halfway is in the
                // total.
                ++added;
                last->Set_Loop(loop);
                last->Set_Address(address);
                last->Set_Message(message);
                last->Set_State(names.DeviceStateName(bit));
            }
        } catch (const std::exception& e) {
            qCWarning(lcDiagnostics) << "Device status record of loop" << loop << "not decoded:" << e.what();
            if (last)
                last->Set_Message(names.ErrorRetrievingRecord);
        }
    }
    return added;
}

int DecodeSensitivityReply(IXMLSensitivityType sensitivity, QByteArrayView reply, const TReportNameTables& names)
{
    const QByteArrayView records = PageRecords(reply, "Sensitivity");
    int added = 0;
    for (qsizetype at = 0; records.size() - at >= kSensitivityRecordSize; at += kSensitivityRecordSize) {
        const QByteArrayView record = records.sliced(at, kSensitivityRecordSize);
        sensitivitydoc::TXMLRecordType element = sensitivity.Add();
        ++added;
        try {
            element.Set_Dirty(Byte(record, kSensDirty));
            element.Set_Sensitivity(SensitivityClassName(Byte(record, kSensClass)));
            element.Set_Message(MessageFromBytes(record.sliced(kSensMessage, kMessageTextLength)));
            // A failure in an earlier setter leaves Address, Loop and COLifeTime unwritten, which
            // is why the warning takes the loop from the raw bytes.
            element.Set_Address(Word(record, kSensAddress) + 1);
            element.Set_Loop(Byte(record, kSensLoop));
            element.Set_COLifeTime(CoLifeTimeLabel(Word(record, kSensCoLife)));
        } catch (const std::exception& e) {
            qCWarning(lcDiagnostics) << "Sensitivity record of loop" << Byte(record, kSensLoop)
                                     << "not decoded:" << e.what();
            element.Set_Message(names.ErrorRetrievingRecord);
        }
    }
    return added;
}

QString CoLifeTimeLabel(int value)
{
    struct TThreshold {
        int from;
        const char* label;
    };
    // Must stay in descending order, since the first entry not above the value wins: 2000 passes
    // over 2008 and stops at 1825, giving ">6".
    static constexpr TThreshold kThresholds[] = {
        {2190, "0"},   {2160, "<1"},  {2129, ">1"},  {2068, ">2"},  {2008, ">4"},
        {1825, ">6"},  {1460, ">12"}, {1277, ">24"}, {1095, ">30"}, {912, ">36"},
        {730, ">42"},  {547, ">48"},  {365, ">54"},  {182, ">60"},
    };
    // Tested first, because 65535 is above 2190 and would otherwise get the label "0".
    if (value == 0xFFFF)
        return QStringLiteral("N/A");
    for (const TThreshold& t : kThresholds)
        if (t.from <= value)
            return QString::fromLatin1(t.label);
    return QStringLiteral(">66");
}

QString SensitivityClassName(int value)
{
    // By TSensitivityType; NA is written "N/A".
    static constexpr const char* kNames[] = {"N/A", "Most", "More", "Normal", "Less", "Least"};
    // Ties the array to the enum: a class inserted before Least without a name here stops the
    // build.
    static_assert(std::size(kNames) == size_t(TSensitivityType::Least) + 1);
    if (value >= 0 && value < int(std::size(kNames)))
        return QString::fromLatin1(kNames[value]);
    return QStringLiteral("Invalid %1").arg(value);
}

} // namespace zel
