// The configured-device record: layout, version rules, the record that removes a device and the
// loop device writer and reader.

#include "core/CommonRoutines.h"
#include "core/PropNotification.h"
#include "core/PropUserKey.h"
#include "devices/ConfiguredDevice.h"
#include "CaseName.h"
#include "core/PropADXLoop.h"
#include "devices/DeviceFixture.h"
#include "devices/DeviceRecord.h"
#include "devices/DeviceStorageNames.h"
#include "devices/ShortAddressAllocation.h"
#include "panels/ExchangeCopyWriter.h"
#include "panels/ProgramFolderSandbox.h"

#include <QDir>

#include <QFile>
#include <cstring>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <random>

namespace zel::test {
namespace {

using CD = TConfiguredDevice;

QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

TEST(ConfiguredRecord, SizeFollowsTheDatabaseVersion)
{
    CD r;
    const std::pair<int, int> cases[] = {{12, 0}, {13, 199}, {14, 237}, {15, 237}, {16, 247}, {17, 247}, {18, 247}, {19, 0}};
    for (auto [version, size] : cases) {
        r.SetPanelDatabaseVersion(version);
        EXPECT_EQ(r.Size(), size) << "version " << version;
    }
    r.SetPanelDatabaseVersion(16);
    r.SetByte(5, 1);
    r.Reset();
    EXPECT_EQ(r.Data(), QByteArray(247, '\0'));
}

TEST(ConfiguredRecord, ReadStreamChecksTheLengthFirst)
{
    CD r;
    r.SetPanelDatabaseVersion(14);
    r.Reset();
    r.SetByte(3, 7);
    EXPECT_THROW(r.ReadStream(QByteArray(236, '\1')), std::runtime_error);
    EXPECT_EQ(r.Byte(3), 7) << "nothing taken from a short record";
    r.ReadStream(QByteArray(300, '\2'));
    EXPECT_EQ(r.Bytes().size(), 237);
}

TEST(ConfiguredRecord, CorrelationMasksUseTheTwentyFiveByteForm)
{
    CD r;
    r.SetPanelDatabaseVersion(14);
    r.Reset();
    r.SetCorrGroupMask(CD::oDeviceCorrGroupOUT, QStringLiteral("1"));
    EXPECT_EQ(r.Bytes().mid(201, 25), Hex("80") + QByteArray(24, '\0'));
    EXPECT_EQ(r.CorrGroupMask(CD::oDeviceCorrGroupOUT), QStringLiteral("1"));
    r.SetCorrGroupMask(CD::oDeviceCorrGroupOUT, QStringLiteral("100"));
    EXPECT_EQ(r.Bytes().mid(201, 25), Hex("0080") + QByteArray(23, '\0'));
    EXPECT_EQ(r.CorrGroupMask(CD::oDeviceCorrGroupOUT), QStringLiteral("100"));
    // Group 200 is the last bit of the last byte; bits above it are not stored.
    const QString group200 = QStringLiteral("8") + QString(49, QLatin1Char('0'));
    EXPECT_EQ(MaskToField(group200).back(), char(0x01));
    EXPECT_EQ(MaskToField(QStringLiteral("1") + QString(50, QLatin1Char('0'))), QByteArray(25, '\0'));
    EXPECT_EQ(FieldToMask(MaskToField(group200)), group200);

    r.SetPanelDatabaseVersion(13);
    r.Reset();
    r.SetCorrGroupMask(CD::oDeviceCorrGroupIN1, QStringLiteral("FF"));
    EXPECT_EQ(r.Data(), QByteArray(199, '\0'));
}

// The masks and their fields against the bit-by-bit rule: group k + 1 is bit k of the mask
// text read from its last digit (other characters skipped) and bit 7 - k mod 8 of byte k div 8.
TEST(ConfiguredRecord, MaskFieldsFollowTheBitByBitRule)
{
    const auto digitOf = [](QChar c) { return QStringLiteral("0123456789abcdef").indexOf(c.toLower()); };
    const auto fieldOf = [&](const QString& mask) {
        QByteArray field(MaskFieldLength, '\0');
        int bit = 0;
        for (qsizetype i = mask.size() - 1; i >= 0 && bit < MaskFieldGroups; --i) {
            const auto digit = digitOf(mask[i]);
            if (digit < 0)
                continue;
            for (int b = 0; b < 4; ++b, ++bit)
                if (digit & (1 << b))
                    field[bit / 8] = char(quint8(field[bit / 8]) | (0x80 >> (bit % 8)));
        }
        return field;
    };
    const auto maskOf = [](const QByteArray& field) {
        QString mask;
        for (int nibble = int(field.size()) * 2 - 1; nibble >= 0; --nibble) {
            int digit = 0;
            for (int b = 0; b < 4; ++b)
                if (quint8(field[(nibble * 4 + b) / 8]) & (0x80 >> ((nibble * 4 + b) % 8)))
                    digit |= 1 << b;
            if (digit || !mask.isEmpty())
                mask += QStringLiteral("0123456789ABCDEF")[digit];
        }
        return mask.isEmpty() ? QStringLiteral("0") : mask;
    };
    std::mt19937 random(41);
    const QString alphabet = QStringLiteral("0123456789abcdefABCDEF x-");
    for (int round = 0; round < 500; ++round) {
        QString mask;
        const int length = int(random() % 60);
        for (int i = 0; i < length; ++i)
            mask += alphabet[int(random() % alphabet.size())];
        const QByteArray field = MaskToField(mask);
        ASSERT_EQ(field, fieldOf(mask)) << mask.toStdString();
        EXPECT_EQ(FieldToMask(field), maskOf(field)) << mask.toStdString();
        const QByteArray part = field.left(int(random() % (MaskFieldLength + 1)));
        EXPECT_EQ(FieldToMask(part), maskOf(part)) << part.toHex().toStdString();
        // Any bytes anywhere in the field, between runs of zeros.
        QByteArray bytes(MaskFieldLength, '\0');
        for (int n = int(random() % 6); n > 0; --n)
            bytes[int(random() % MaskFieldLength)] = char(random() % 256);
        EXPECT_EQ(FieldToMask(bytes), maskOf(bytes)) << bytes.toHex().toStdString();
    }
}

TEST(ConfiguredRecord, CorrelationGroupRecordClearsTheDeviceBytes)
{
    CD r;
    r.SetPanelDatabaseVersion(14);
    r.Reset();
    for (int i = 0; i < r.Size(); ++i)
        r.SetByte(i, 0x55);
    r.SetActivationCount(3);
    r.SetCorrelationOptions(0x81);
    r.SetInputCount(0x1234);
    r.SetDelay(0x0102);   // not in version 14
    EXPECT_TRUE(r.UseCorrelationConfigData());
    const QByteArray data = r.Data();
    EXPECT_EQ(data.left(87), QByteArray(87, '\0'));
    EXPECT_EQ(quint8(data[150]), 0);
    EXPECT_EQ(data.mid(151, 7), Hex("03558112340000"));
    EXPECT_EQ(r.InputCount(), 0x1234);
    EXPECT_EQ(quint8(data[87]), 0x55);
    EXPECT_EQ(r.BytePool().size(), 81);
    r.SetCorrGroupMask(CD::oDeviceCorrGroupIN1, QStringLiteral("1"));
    EXPECT_FALSE(r.UseCorrelationConfigData());
    EXPECT_EQ(r.BytePool().size(), 11);
}

TEST(ConfiguredRecord, DeletedDeviceRecord)
{
    ProgramFolderSandbox folder;
    CD& r = CD::Instance();
    r.SetPanelDatabaseVersion(14);
    r.Reset();
    r.SetActivationCount(9);   // a correlation group record built just before
    const QByteArray bytes = BuildDeletedDeviceRecord(2, 7);
    QByteArray expected(237, '\0');
    expected.replace(0, 6, Hex("000200020007"));
    expected.replace(33, 4, Hex("FFFFFFFF"));
    expected.replace(46, 40, QByteArray("Loop 2 Device 007").leftJustified(40, ' '));
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(folder.Read(QStringLiteral("Downloaded/Device_2_007.bin")), expected);
    EXPECT_TRUE(folder.OwnerOnly(QStringLiteral("Downloaded/Device_2_007.bin")));
}

// ---------------------------------------------------------------- loop devices

class DeviceRecords : public DevicePanelWithCopies {
protected:
    void SetVersion(int version)
    {
        Panel->PropPanel()->SetDatabase_Version(QString::number(version));
        CD::Instance().SetPanelDatabaseVersion(version);
    }
    TPropDetector* NewDetector(int loop, int address)
    {
        auto* d = qobject_cast<TPropDetector*>(Store->AddDevice(loop, address, TDeviceModel::Sarna_PHOTO, true, 1));
        EXPECT_NE(d, nullptr);
        d->SetCard_Address(loop);
        return d;
    }
    TPropModule* NewModule(int loop, int address)
    {
        auto* m = qobject_cast<TPropModule*>(Store->AddDevice(loop, address, TDeviceModel::Sarna_INPUT, true, 1));
        EXPECT_NE(m, nullptr);
        m->SetCard_Address(loop);
        return m;
    }
    QByteArray ReadCopy(const QString& name) const { return fFolder->Read(name); }
    // Runs body(version, model code, prototype, address) for each record layout and each catalog
    // model that has a prototype, at addresses 1, 2, ... of each layout.
    template <typename F> void ForEachCatalogModel(std::initializer_list<int> versions, F&& body)
    {
        for (int version : versions) {
            SetVersion(version);
            int address = 0;
            for (int code = 0; code < EnumCount<TDeviceModel>(); ++code) {
                TPropDevice* prototype = Catalog->GetDefaultDevice(TDeviceModel(code));
                if (!prototype)
                    continue;
                SCOPED_TRACE("version " + std::to_string(version) + " model " + std::to_string(code));
                body(version, code, prototype, ++address);
            }
        }
    }
};

TEST_F(DeviceRecords, DetectorWorkedExamples)
{
    SetVersion(14);
    TPropDetector* d = NewDetector(1, 5);
    d->SetSerial_Number(QStringLiteral("2112345673"));
    d->SetMessage_Line_1(QStringLiteral("AB"));
    d->SetMessage_Line_2(QStringLiteral("CD"));
    d->SetSensitivity(TSarnaSensitivity::sgNormal);
    d->SetPre_Alarm(TSarnaPreAlarm::pa60);
    d->SetZone((1 << 2) | (1 << 5));
    d->SetBase(TSarnaBaseType::Relay);   // a standard base drops its output correlation
    d->SetCorrelation_OUT(QStringLiteral("1"));
    d->SetShort_Address(9);
    TPropNotification* trouble = d->GetEventNotification(7);
    trouble->SetTelco_Account(TADXAccountType::atAccount_1_2);
    trouble->SetIP_Account(QStringLiteral("None"));
    trouble->SetPrinter(TNoYes::Yes);
    trouble->SetLCD(TNoYes::No);
    trouble->SetCID(QStringLiteral("373"));

    const QByteArray bytes = SaveExpectedToStream(d);
    ASSERT_EQ(bytes.size(), 237);
    EXPECT_EQ(bytes.left(11), Hex("00020001000515 12D687 09"));
    EXPECT_EQ(quint8(bytes[23]), 0x63);
    EXPECT_EQ(quint8(bytes[45]), 3);
    EXPECT_EQ(bytes.mid(46, 41), QByteArray("AB").leftJustified(20, ' ') + QByteArray("CD").leftJustified(20, ' ') + '\0');
    EXPECT_EQ(bytes.mid(96, 3), Hex("CA0175"));
    EXPECT_EQ(quint8(bytes[201]), 0x80);
    EXPECT_EQ(ReadCopy(QStringLiteral("Downloaded/Device_1_005.bin")), bytes);

    // Read back into another detector.
    TPropDetector* other = NewDetector(2, 9);
    CD::Instance().Reset();
    CD::Instance().ReadStream(bytes);
    LoadExpectedFromRecord(other, CD::Instance());
    EXPECT_EQ(other->Serial_Number(), QStringLiteral("2112345673"));
    EXPECT_EQ(other->Message_Line_1(), QStringLiteral("AB"));
    EXPECT_EQ(other->Message_Line_2(), QStringLiteral("CD"));
    EXPECT_EQ(other->Sensitivity(), TSarnaSensitivity::sgNormal);
    EXPECT_EQ(other->Pre_Alarm(), TSarnaPreAlarm::pa60);
    EXPECT_EQ(other->Zone(), 1 << 2);
    EXPECT_EQ(other->Correlation_OUT(), QStringLiteral("1"));
    EXPECT_EQ(other->Short_Address(), 9);
    EXPECT_EQ(other->GetEventNotification(7)->Telco_Account(), TADXAccountType::atAccount_1_2);
    EXPECT_EQ(other->GetEventNotification(7)->CID(), QStringLiteral("373"));
    EXPECT_EQ(other->GetEventNotification(7)->Printer(), TNoYes::Yes);
    EXPECT_EQ(ReadCopy(QStringLiteral("Uploaded/Device_1_005.bin")), bytes);
}

// A record's copy is named after its loop and its address with at least three digits.
TEST_F(DeviceRecords, CopiesAreNamedByLoopAndThreeDigitAddress)
{
    SetVersion(16);
    const struct {
        int loop, address;
        const char* name;
    } cases[] = {{1, 7, "Device_1_007.bin"}, {2, 42, "Device_2_042.bin"}, {4, 250, "Device_4_250.bin"},
                 {3, 1000, "Device_3_1000.bin"}, {12, 99, "Device_12_099.bin"}};
    for (const auto& c : cases) {
        TPropDetector* d = NewDetector(1, 30);
        d->SetCard_Address(c.loop);
        d->SetDevice_Address(c.address);
        const QByteArray bytes = SaveExpectedToStream(d);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(ReadCopy(QStringLiteral("Downloaded/") + QLatin1String(c.name)), bytes) << c.name;
        Store->DeleteDevice(1, 30, true);
    }
}

TEST_F(DeviceRecords, SensitivityByteZeroReadsAsLeast)
{
    SetVersion(16);
    TPropDetector* d = NewDetector(1, 1);
    d->SetPre_Alarm(TSarnaPreAlarm::pa50);
    QByteArray bytes = SaveExpectedToStream(d);
    bytes[23] = 0;
    bytes[24] = char(0xF8);   // pre-alarm code 31: outside the enumeration, kept
    d->SetAlt_Pre_Alarm(TSarnaPreAlarm::pa70);
    CD::Instance().ReadStream(bytes);
    LoadExpectedFromRecord(d, CD::Instance());
    EXPECT_EQ(d->Sensitivity(), TSarnaSensitivity::sgLeast);
    EXPECT_EQ(d->Pre_Alarm(), TSarnaPreAlarm::paNone);
    EXPECT_EQ(d->Alt_Pre_Alarm(), TSarnaPreAlarm::pa70);
}

struct VersionCase {
    int version;
    int size;
};
void PrintTo(const VersionCase& c, std::ostream* os) { *os << "version " << c.version; }

class RecordVersions : public DeviceRecords, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(RecordVersions, DetectorAndModuleRoundTrip)
{
    const VersionCase c = GetParam();
    SetVersion(c.version);
    TPropDetector* d = NewDetector(1, 12);
    d->SetSerial_Number(SerialNumberText(SerialPartsToDWord(21, 1)));
    d->SetBase(TSarnaBaseType::Relay);
    d->SetVerification(TNoYes::Yes);
    d->SetAlt_Sensitivity(TSarnaSensitivity::sgMost);
    d->SetCorrelation_IN1(QStringLiteral("5"));
    d->SetCorrelation_OUT(QStringLiteral("A"));
    d->SetZone(qint64(1) << 31);
    d->SetCoder2(7);
    d->GetEventNotification(1)->SetIP_Account(QStringLiteral("1,3"));
    TPropModule* m = NewModule(1, 140);
    m->SetAlt_Verification(TNoYes::Yes);
    m->SetMessage_Line_1(QStringLiteral("Pump room"));
    m->SetSecZone(1 << 4);

    const QByteArray det = SaveExpectedToStream(d);
    ASSERT_EQ(det.size(), c.size);
    EXPECT_EQ(quint8(det[19]), 0x31);
    EXPECT_EQ(quint8(det[45]), 32);
    EXPECT_EQ(quint8(det[92 + 1]), 7) << "coder 2 in the daActive block";
    if (c.version == 13) {
        EXPECT_EQ(det.mid(37, 4), Hex("0000000F"));
    } else {
        EXPECT_EQ(det.mid(37, 4), Hex("00000000"));
        EXPECT_EQ(quint8(det[151]), 0xA0);
        EXPECT_EQ(quint8(det[201]), 0x50);
    }
    if (c.version >= 15) {
        EXPECT_EQ(quint8(det[226]), 0xA0) << "accounts 1 and 3";
    } else if (c.version == 14) {
        EXPECT_EQ(det.mid(226, 8), QByteArray(8, '\0'));
    }

    TPropDetector* d2 = NewDetector(3, 12);
    CD::Instance().ReadStream(det);
    LoadExpectedFromRecord(d2, CD::Instance());
    EXPECT_EQ(d2->Serial_Number(), d->Serial_Number());
    EXPECT_EQ(d2->Verification(), TNoYes::Yes);
    EXPECT_EQ(d2->Alt_Sensitivity(), TSarnaSensitivity::sgMost);
    EXPECT_EQ(d2->Zone(), qint64(1) << 31);
    EXPECT_EQ(d2->Coder2(), 7);
    if (c.version >= 14) {
        EXPECT_EQ(d2->Correlation_IN1(), QStringLiteral("5"));
        EXPECT_EQ(d2->Correlation_OUT(), QStringLiteral("A"));
    }
    if (c.version >= 15) {
        EXPECT_EQ(d2->GetEventNotification(1)->IP_Account(), QStringLiteral("1,3"));
    }

    const QByteArray mod = SaveExpectedToStream(m);
    ASSERT_EQ(mod.size(), c.size);
    EXPECT_EQ(mod.mid(4, 2), Hex("008C"));
    EXPECT_EQ(quint8(mod[20]), 0x31);
    TPropModule* m2 = NewModule(4, 140);
    CD::Instance().ReadStream(mod);
    LoadExpectedFromRecord(m2, CD::Instance());
    EXPECT_EQ(m2->Alt_Verification(), TNoYes::Yes);
    EXPECT_EQ(m2->Message_Line_1(), QStringLiteral("Pump room"));
    EXPECT_EQ(m2->Card_Address(), 1);
    EXPECT_EQ(m2->Device_Address(), 140);
    EXPECT_EQ(m2->SecZone(), c.version > 15 ? (1 << 4) : 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, RecordVersions,
                         ::testing::Values(VersionCase{13, 199}, VersionCase{14, 237}, VersionCase{15, 237},
                                           VersionCase{16, 247}, VersionCase{18, 247}),
                         [](const auto& info) { return "Version" + std::to_string(info.param.version); });

// The follow bytes of a detector base: LocalCorrs (22), CommCorrs (21) and Group (25), worked out
// by hand from the record layout for a smoke detector (device type 4).
struct FollowCase {
    const char* name;
    int version;
    int loop;
    TLoopFastGroupRange range;   // of loops 2 to 4
    TSarnaBaseType base;
    TSarnaBaseFollowOption follow;
    const char* out;             // Correlation_OUT
    bool verification;
    TSarnaPreAlarm preAlarm;
    bool latched;
    quint8 localCorrs, commCorrs, group;
};
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

using FO = TSarnaBaseFollowOption;
using BT = TSarnaBaseType;
using GR = TLoopFastGroupRange;
const FollowCase kFollowCases[] = {
    {"sounder takes the lowest output group of loop 1", 18, 1, GR::grNone, BT::Sounder, FO::foFollow_Alarm, "10", false,
     TSarnaPreAlarm::paNone, false, 0x80, 0x07, 6},
    {"relay base follows group 30", 18, 1, GR::grNone, BT::Relay, FO::foFollow_Alarm_Verify, "10", false,
     TSarnaPreAlarm::paNone, true, 0xB0, 0x07, 30},
    {"sounder on a loop without window", 18, 3, GR::grNone, BT::Sounder, FO::foFollow_Alarm_PreAlarm, "10", false,
     TSarnaPreAlarm::paNone, false, 0xC0, 0x07, 29},
    {"sounder on a loop of groups 101 to 125", 16, 2, GR::gr101To125, BT::Sounder, FO::foFollow_Alarm,
     "40000000000000000000000000", false, TSarnaPreAlarm::paNone, false, 0x80, 0x02, 4},
    {"output group below the window", 16, 2, GR::gr126To150, BT::Sounder, FO::foFollow_Alarm,
     "40000000000000000000000000", false, TSarnaPreAlarm::paNone, false, 0x80, 0x02, 29},
    {"head follow", 18, 1, GR::grNone, BT::Sounder, FO::foFollow_Head, "10", false, TSarnaPreAlarm::paNone, false,
     0x08, 0x03, 0},
    {"riser follow", 18, 1, GR::grNone, BT::Sounder, FO::foFollow_Riser, "10", false, TSarnaPreAlarm::paNone, false,
     0x04, 0x03, 30},
    {"standard base", 18, 1, GR::grNone, BT::Standard, FO::foFollow_None, "0", false, TSarnaPreAlarm::paNone, false,
     0x00, 0x03, 0},
    {"version 13 alarm with verification", 13, 1, GR::grNone, BT::Relay, FO::foFollow_Alarm, "0", true,
     TSarnaPreAlarm::paNone, false, 0x80, 0x02, 1},
    {"version 13 alarm without verification", 13, 1, GR::grNone, BT::Relay, FO::foFollow_Alarm, "0", false,
     TSarnaPreAlarm::paNone, false, 0x80, 0x02, 0},
    {"version 13 pre alarm follow with a pre alarm", 13, 1, GR::grNone, BT::Relay, FO::foFollow_Alarm_PreAlarm, "0",
     false, TSarnaPreAlarm::pa60, false, 0xC0, 0x02, 1},
    {"version 13 head follow", 13, 1, GR::grNone, BT::Relay, FO::foFollow_Head, "0", true, TSarnaPreAlarm::paNone,
     false, 0xA0, 0x02, 0},
};

class DetectorFollowBytes : public DeviceRecords, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(DetectorFollowBytes, Written)
{
    const FollowCase& c = GetParam();
    SetVersion(c.version);
    if (c.loop > 1)
        Panel->GetPropLoop(c.loop)->SetFast_Group_Range(c.range);
    TPropDetector* d = NewDetector(c.loop, 20);
    d->SetDevice_Type(TDeviceTypes::dtSmoke);
    d->SetBase(c.base);
    d->SetIsOutput(c.base == BT::Relay || c.base == BT::Sounder);
    d->SetFollow_Option(c.follow);
    d->SetLatched(c.latched ? TNoYes::Yes : TNoYes::No);
    d->SetCorrelation_OUT(QString::fromLatin1(c.out));
    d->SetVerification(c.verification ? TNoYes::Yes : TNoYes::No);
    d->SetPre_Alarm(c.preAlarm);
    const QByteArray bytes = SaveExpectedToStream(d);
    ASSERT_GT(bytes.size(), 25);
    EXPECT_EQ(quint8(bytes[22]), c.localCorrs) << "LocalCorrs";
    EXPECT_EQ(quint8(bytes[21]), c.commCorrs) << "CommCorrs";
    EXPECT_EQ(quint8(bytes[25]), c.group) << "Group";
}

INSTANTIATE_TEST_SUITE_P(Cases, DetectorFollowBytes, ::testing::ValuesIn(kFollowCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// CommCorrs of a module by device type: 2, plus bit 0 for the input types and bit 2 for the
// output types in version 18; 2 alone before.
TEST_F(DeviceRecords, ModuleCommCorrsByDeviceType)
{
    struct Row {
        int version, deviceType;
        quint8 commCorrs;
    };
    const Row rows[] = {{18, 3, 0x02},   {18, 4, 0x03},   {18, 13, 0x03},  {18, 14, 0x02},  {18, 31, 0x03},
                        {18, 38, 0x06},  {18, 40, 0x02},  {18, 46, 0x06},  {18, 52, 0x06},  {18, 53, 0x02},
                        {18, 104, 0x03}, {18, 110, 0x03}, {18, 132, 0x02}, {18, 146, 0x03}, {17, 38, 0x02},
                        {17, 4, 0x02}};
    TPropModule* m = NewModule(1, 150);
    for (const Row& row : rows) {
        SetVersion(row.version);
        m->SetDevice_Type(TDeviceTypes(row.deviceType));
        EXPECT_EQ(quint8(SaveExpectedToStream(m)[21]), row.commCorrs)
            << "version " << row.version << ", device type " << row.deviceType;
    }
}

// Serial numbers as the record carries them: family in the first byte, the number in the other
// three, big-endian. A product channel that numbers its devices by address packs a serial of
// zeros from the family code and the device address instead.
TEST_F(DeviceRecords, SerialNumberPacking)
{
    SetVersion(16);
    TPropModule* m = NewModule(1, 140);
    m->SetSerial_Number(QStringLiteral("2112345673"));
    EXPECT_EQ(SaveExpectedToStream(m).mid(6, 4), Hex("1512D687")) << "family 21, number 1234567";
    m->SetSerial_Number(QStringLiteral("0000000000"));
    EXPECT_EQ(SaveExpectedToStream(m).mid(6, 4), Hex("00000000")) << "zeros kept on this channel";

    NewCatalog(TChannel::ADX_Qor);
    TPropModule* q = NewModule(2, 0x8C);
    q->SetSerial_Number(QStringLiteral("0000000000"));
    EXPECT_EQ(SaveExpectedToStream(q).mid(6, 4), Hex("0500008C")) << "family code 5 of the input module, address 140";
    q->SetSerial_Number(QStringLiteral("0300000018"));
    EXPECT_EQ(SaveExpectedToStream(q).mid(6, 4), Hex("03000001")) << "a real serial is kept";
}

TEST_F(DeviceRecords, VersionThirteenFillsTheUserKeyLists)
{
    SetVersion(13);
    TPropDetector* d = NewDetector(1, 3);
    CD& r = CD::Instance();
    r.Reset();
    r.SetWord(CD::oCardAddr, 1);
    r.SetWord(CD::oDeviceAddr, 3);
    r.SetByte(CD::oUserKeyAssociation, 0xA2 | 0x51);
    r.UserKey1ObjectList.clear();
    r.UserKey2ObjectList.clear();
    LoadExpectedFromRecord(d, r);
    EXPECT_EQ(d->User_Key(), 3);
    EXPECT_TRUE(r.UserKey1ObjectList.contains(d));
    EXPECT_TRUE(r.UserKey2ObjectList.contains(d));
    r.UserKey1ObjectList.clear();
    r.UserKey2ObjectList.clear();
}

TEST_F(DeviceRecords, UserKeyBits)
{
    SetVersion(14);
    TPropDetector* d = NewDetector(1, 3);
    d->SetCorrelation_IN1(QStringLiteral("4"));
    TPropUserKey* key = Panel->GetUserKey(0);
    ASSERT_NE(key, nullptr);
    key->SetCorrelation_Devices(QStringLiteral("6"));
    key->SetUser_Key_Function(TUserKeyFunction::ufDisable);
    EXPECT_EQ(quint8(SaveExpectedToStream(d)[150]), 0x82);
    key->SetUser_Key_Function(TUserKeyFunction::ufActivate);
    EXPECT_EQ(quint8(SaveExpectedToStream(d)[150]), 0xA2);
}

// The attributes of an element and of its children, in order, one "name=value" each; skip names
// an attribute left out.
QStringList ElementText(pugi::xml_node node, const char* skip = "")
{
    QStringList lines{QString::fromUtf8(node.name())};
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (std::strcmp(a.name(), skip) != 0)
            lines << QString::fromUtf8(a.name()) + u'=' + QString::fromUtf8(a.value());
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        lines << ElementText(child);
    return lines;
}

// A record of loop 1 with bytes drawn at random from the seed, for the address and model code,
// of the device type of typeOf when there is one; the shared record object is left holding it.
QByteArray RandomRecord(quint32 seed, int address, int code, TPropDevice* typeOf)
{
    std::mt19937 random(seed);
    CD& r = CD::Instance();
    r.Reset();
    for (int i = 0; i < r.Size(); ++i)
        r.SetByte(i, quint8(random()));
    r.SetWord(CD::oCardAddr, 1);
    r.SetWord(CD::oDeviceAddr, quint16(address));
    r.SetWord(CD::oModelType, quint16(code));
    if (typeOf)
        r.SetDWord(CD::oDeviceType, quint32(typeOf->Device_Type()));
    return r.Data();
}

// A record's values reach the device and its element as they would one by one: the same record
// read into a device whose element lacks an attribute (which the record does not touch) leaves
// the same values and attributes, for every catalog model and record layout, with bytes drawn at
// random, and with element values the device has not read yet.
TEST_F(DeviceRecords, ARecordLeavesWhatItsValuesOneByOneWouldLeave)
{
    ForEachCatalogModel({13, 14, 16}, [&](int version, int code, TPropDevice* prototype, int address) {
        CD& r = CD::Instance();
        const QByteArray bytes = RandomRecord(quint32(version * 1000 + code), address, code, prototype);

        TPropDevice* held = Store->AddDevice(1, address, TDeviceModel(code), true, 1);
        TPropDevice* oneByOne = Store->AddDevice(2, address, TDeviceModel(code), true, 1);
        ASSERT_TRUE(held && oneByOne);
        ASSERT_TRUE(HoldsEveryDeviceAttribute(DeviceElement(held), held->IsDetector()));
        DeviceElement(oneByOne).Node().remove_attribute("Dirty");
        ASSERT_FALSE(HoldsEveryDeviceAttribute(DeviceElement(oneByOne), oneByOne->IsDetector()));
        for (TPropDevice* device : {held, oneByOne}) {
            pugi::xml_node node = DeviceElement(device).Node();
            node.attribute("PreAlarm").set_value("70");
            node.attribute("AltPreAlarm").set_value("90");
            node.attribute("CorrelationIN1").set_value("5");
            node.attribute("CorrelationOUT").set_value("A");
            r.ReadStream(bytes);
            LoadExpectedFromRecord(device, r);
        }
        EXPECT_EQ(ElementText(DeviceElement(held).Node(), "Dirty"), ElementText(DeviceElement(oneByOne).Node()));
        ExpectSameState(*held, *oneByOne);
    });
}

// The notifications of a device as their readers see them, one line each.
QStringList NotificationState(TPropDevice& d)
{
    QStringList lines;
    for (TPropNotification* n : d.Event_Notifications()) {
        QStringList values;
        for (const char* name : {"Event", "LCD", "Printer", "Telco_Account", "IP_Account", "CID", "Coder1", "Coder4"})
            values << GetPropText(n, QString::fromLatin1(name));
        lines << QString::number(n->NotificationNum) + u':' + values.join(u',');
    }
    return lines;
}

// A device read from the panel is listed without its element, takes the record and its byte
// pool, and only then has its element written, once: it ends as a device whose element came first
// and took the record's values one by one, with the same element (events included), values and
// notifications, for every catalog model and record layout, with bytes drawn at random.
TEST_F(DeviceRecords, ARecordReadIntoANewDeviceLeavesWhatItLeavesInAStoredOne)
{
    ForEachCatalogModel({13, 14, 15, 16, 18}, [&](int version, int code, TPropDevice* prototype, int address) {
        CD& r = CD::Instance();
        // A type the catalog knows, mostly; else whatever the bytes say.
        const QByteArray bytes = RandomRecord(quint32(version * 7919 + code), address, code,
                                              code % 3 != 0 ? prototype : nullptr);
        const QString pool = QStringLiteral("0A1B2C");

        TPropDevice* stored = Store->AddDevice(1, address, TDeviceModel(code), true, 1);
        ASSERT_TRUE(stored);
        r.ReadStream(bytes);
        LoadExpectedFromRecord(stored, r);
        stored->SetByte_Pool(pool);

        TPropDevice* fresh = Store->AddDevice(2, address, TDeviceModel(code), false, 1);
        ASSERT_TRUE(fresh);
        EXPECT_TRUE(DeviceElement(fresh).IsNull());
        r.ReadStream(bytes);
        LoadExpectedFromRecord(fresh, r);
        fresh->SetByte_Pool(pool);
        ASSERT_TRUE(Store->StoreAddedDevice(2, address, fresh));
        EXPECT_FALSE(Store->StoreAddedDevice(2, address, fresh)) << "its element is written once";

        EXPECT_EQ(ElementText(DeviceElement(fresh).Node()), ElementText(DeviceElement(stored).Node()));
        EXPECT_EQ(NotificationState(*fresh), NotificationState(*stored));
        ExpectSameState(*fresh, *stored);
    });
}

// ---- A read that lists the devices again ----

class DeviceRefill : public DeviceRecords {
protected:
    // A device of the model read from the record into a new device listed without its element,
    // its element then written (kept aside by a refill, or new).
    TPropDevice* ReadInto(int loop, int address, int code, const QByteArray& record)
    {
        TPropDevice* d = Store->AddDevice(loop, address, TDeviceModel(code), false, 1);
        EXPECT_NE(d, nullptr);
        if (!d)
            return nullptr;
        CD& r = CD::Instance();
        r.ReadStream(record);
        LoadExpectedFromRecord(d, r);
        d->SetByte_Pool(QStringLiteral("0A1B2C"));
        EXPECT_TRUE(Store->StoreAddedDevice(loop, address, d));
        return d;
    }
    // The children of the loop's device lists, one line each: the element's name, or "#text".
    QStringList ListedNodes(int loop) const
    {
        QStringList names;
        pugi::xml_node l = Panel->XMLADXPanel().Node().child("Devices").child("Loops").child("Loop");
        for (int i = 1; l && i < loop; ++i)
            l = l.next_sibling("Loop");
        for (const char* list : {"Detectors", "Modules"})
            for (pugi::xml_node child = l.child(list).first_child(); child; child = child.next_sibling())
                names << (child.type() == pugi::node_element ? QString::fromUtf8(child.name()) : QStringLiteral("#text"));
        return names;
    }
    bool SavesAnAsideRoom() const { return Panel->XMLADXPanel().OwnerDocument().SaveToData().contains("Aside"); }
};

// The elements a refill empties the loops of are written over for the devices listed next, of
// the same model with other values before: each ends as a new element would (events included),
// with the same notifications and values; what no device took goes, and no save holds it.
TEST_F(DeviceRefill, AKeptElementIsWrittenOverAsANewElementWouldBe)
{
    int takenOver = 0, models = 0;
    ForEachCatalogModel({13, 16, 18}, [&](int version, int code, TPropDevice* prototype, int address) {
        Store->DeleteAllDevices();
        const QByteArray earlier = RandomRecord(quint32(version * 104729 + code), address, code, nullptr);
        const QByteArray bytes = RandomRecord(quint32(version * 7919 + code), address, code,
                                              code % 3 != 0 ? prototype : nullptr);
        TPropDevice* fresh = ReadInto(2, address, code, bytes);
        ASSERT_NE(fresh, nullptr);
        const QStringList expected = ElementText(DeviceElement(fresh).Node());
        const QStringList notifications = NotificationState(*fresh);
        // What an earlier read left in loop 1: the device with other values, and one more.
        TPropDevice* before = ReadInto(1, address, code, earlier);
        ASSERT_NE(before, nullptr);
        const pugi::xml_node kept = DeviceElement(before).Node();
        ASSERT_NE(Store->AddDevice(1, address + 100, TDeviceModel(code), true, 1), nullptr);

        Store->BeginRefill();
        EXPECT_EQ(Store->GetNumDevices(1) + Store->GetNumDevices(2), 0);
        EXPECT_TRUE(ListedNodes(1).isEmpty() && ListedNodes(2).isEmpty());
        EXPECT_FALSE(SavesAnAsideRoom());
        TPropDevice* refilled = ReadInto(1, address, code, bytes);
        ASSERT_NE(refilled, nullptr);
        ++models;
        takenOver += DeviceElement(refilled).Node() == kept;
        EXPECT_EQ(ElementText(DeviceElement(refilled).Node()), expected);
        EXPECT_EQ(NotificationState(*refilled), notifications);
        Store->EndRefill();

        EXPECT_EQ(ListedNodes(1).size(), 1);
        EXPECT_TRUE(ListedNodes(2).isEmpty());
        EXPECT_EQ(Panel->XMLADXPanel().OwnerDocument().DocumentElement().next_sibling(), pugi::xml_node());
        TPropDevice* again = ReadInto(2, address, code, bytes);
        ASSERT_NE(again, nullptr);
        ExpectSameState(*refilled, *again);
    });
    EXPECT_EQ(takenOver, models) << "every kept element had the form of a new one";
}

// A kept element of another form than a new element's is freed, and so are layout text and
// elements of the other kind in the list: the device gets the next kept element that fits, or a
// new one; the list ends holding the device's element alone.
struct KeptFormCase {
    const char* name;
    std::function<void(pugi::xml_node list, pugi::xml_node kept)> damage;
    bool takenOver;
};
void PrintTo(const KeptFormCase& c, std::ostream* os) { *os << c.name; }

class KeptForms : public DeviceRefill, public ::testing::WithParamInterface<KeptFormCase> {};

TEST_P(KeptForms, AnElementOfAnotherFormIsFreedAndTheDeviceGetsOneThatFits)
{
    SetVersion(16);
    const int code = int(TDeviceModel::Sarna_PHOTO);
    const QByteArray bytes = RandomRecord(11, 5, code, Catalog->GetDefaultDevice(TDeviceModel::Sarna_PHOTO));
    TPropDevice* fresh = ReadInto(2, 5, code, bytes);
    ASSERT_NE(fresh, nullptr);
    const QStringList expected = ElementText(DeviceElement(fresh).Node());
    TPropDevice* before = ReadInto(1, 5, code, RandomRecord(12, 5, code, nullptr));
    ASSERT_NE(before, nullptr);
    const pugi::xml_node kept = DeviceElement(before).Node();
    GetParam().damage(kept.parent(), kept);

    Store->BeginRefill();
    TPropDevice* refilled = ReadInto(1, 5, code, bytes);
    ASSERT_NE(refilled, nullptr);
    EXPECT_EQ(DeviceElement(refilled).Node() == kept, GetParam().takenOver);
    EXPECT_EQ(ElementText(DeviceElement(refilled).Node()), expected);
    Store->EndRefill();
    EXPECT_EQ(ListedNodes(1), QStringList{QStringLiteral("Detector")});
    EXPECT_FALSE(SavesAnAsideRoom());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, KeptForms,
    ::testing::Values(
        KeptFormCase{"MissingAttribute", [](pugi::xml_node, pugi::xml_node e) { e.remove_attribute("Dirty"); }, false},
        KeptFormCase{"ExtraAttribute", [](pugi::xml_node, pugi::xml_node e) { e.append_attribute("Extra"); }, false},
        KeptFormCase{"AttributesInAnotherOrder",
                     [](pugi::xml_node, pugi::xml_node e) {
                         const std::string first = e.first_attribute().name();
                         e.remove_attribute(e.first_attribute());
                         e.append_attribute(first.c_str());
                     },
                     false},
        KeptFormCase{"ExtraChild", [](pugi::xml_node, pugi::xml_node e) { e.append_child("Note"); }, false},
        KeptFormCase{"EventMissing",
                     [](pugi::xml_node, pugi::xml_node e) { e.child("Events").remove_child(e.child("Events").last_child()); },
                     false},
        KeptFormCase{"EventWithAChild",
                     [](pugi::xml_node, pugi::xml_node e) { e.child("Events").first_child().append_child("X"); }, false},
        KeptFormCase{"LayoutTextAround",
                     [](pugi::xml_node list, pugi::xml_node e) {
                         list.insert_child_before(pugi::node_pcdata, e).set_value("\n    ");
                         list.append_child(pugi::node_pcdata).set_value("\n  ");
                     },
                     true},
        KeptFormCase{"AModuleInTheDetectorList",
                     [](pugi::xml_node list, pugi::xml_node e) { list.insert_child_before("Module", e); }, true}),
    [](const auto& info) { return CaseName(info.param.name); });

// A refill whose panel document was opened again meanwhile writes new elements into the document
// the panel holds, whether or not the devices were loaded again with it.
TEST_F(DeviceRefill, ARefillOfADocumentOpenedAgainWritesNewElements)
{
    SetVersion(16);
    const int code = int(TDeviceModel::Sarna_PHOTO);
    const QByteArray bytes = RandomRecord(21, 5, code, nullptr);
    const QStringList expected = ElementText(DeviceElement(ReadInto(2, 5, code, bytes)).Node());
    for (const bool loadDevices : {true, false}) {
        SCOPED_TRACE(loadDevices ? "devices loaded again" : "document only");
        ASSERT_NE(ReadInto(1, 5, code, RandomRecord(22, 5, code, nullptr)), nullptr);
        Store->BeginRefill();
        ASSERT_TRUE(Panel->OpenPanel(PanelFile, loadDevices));
        SetVersion(16);   // as the records were read before
        TPropDevice* refilled = ReadInto(1, 5, code, bytes);
        ASSERT_NE(refilled, nullptr);
        EXPECT_EQ(DeviceElement(refilled).DocumentPtr(), Panel->XMLADXPanel().DocumentPtr());
        EXPECT_EQ(ElementText(DeviceElement(refilled).Node()), expected);
        Store->EndRefill();
        // The file's lists hold layout text of their own.
        EXPECT_EQ(ListedNodes(1).filter(QStringLiteral("Detector")), QStringList{QStringLiteral("Detector")});
        EXPECT_FALSE(SavesAnAsideRoom());
        Store->DeleteAllDevices();
    }
}

// Only a device listed to await its element keeps its flags as their setters store them; a
// prepared device added with its element (as the loop device grid adds a linked one) has them
// stored as a new element stores them, and a detector no output flag.
TEST_F(DeviceRecords, OnlyADeviceAwaitingItsElementKeepsItsFlagsAsSet)
{
    SetVersion(16);
    TPropDevice* prepared = Catalog->NewClone(Catalog->GetDefaultDevice(TDeviceModel::Sarna_PHOTO), Panel.get());
    ASSERT_TRUE(prepared && prepared->IsDetector());
    prepared->SetIsInput(true);
    prepared->SetIsOutput(true);
    ASSERT_TRUE(Store->AddDevice(1, 7, prepared, true, 0));
    const pugi::xml_node element = DeviceElement(prepared).Node();
    EXPECT_STREQ(element.attribute("IsInput").value(), "True");
    EXPECT_FALSE(element.attribute("IsOutput"));

    TPropDevice* awaiting = Store->AddDevice(1, 8, TDeviceModel::Sarna_PHOTO, false, 1);
    ASSERT_TRUE(awaiting && awaiting->AwaitsElement());
    awaiting->SetIsInput(true);
    awaiting->SetIsOutput(false);
    ASSERT_TRUE(Store->StoreAddedDevice(1, 8, awaiting));
    EXPECT_FALSE(awaiting->AwaitsElement());
    const pugi::xml_node stored = DeviceElement(awaiting).Node();
    EXPECT_STREQ(stored.attribute("IsInput").value(), "TRUE");
    EXPECT_STREQ(stored.attribute("IsOutput").value(), "FALSE");
    EXPECT_STREQ(stored.last_attribute().name(), "IsOutput") << "stored after the others, as its setter adds it";
}

// The copy cannot be written (a file stands where its folder should be): the record is still
// taken, the failure counted by the copy writer.
TEST_F(DeviceRecords, ACopyThatCannotBeWrittenDoesNotStopTheRecord)
{
    SetVersion(16);
    TPropDetector* d = NewDetector(1, 4);
    const QByteArray bytes = SaveExpectedToStream(d);
    TExchangeCopyWriter::Instance().Flush();
    QFile blocker(fFolder->Path(QStringLiteral("Uploaded")));
    QDir(fFolder->Path(QString())).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(fFolder->Path(QString())));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));   // a file where the folder should be
    blocker.close();
    const int failedBefore = TExchangeCopyWriter::Instance().FailedCount();
    QByteArray changed = bytes;
    changed[10] = 77;
    CD::Instance().ReadStream(changed);
    LoadExpectedFromRecord(d, CD::Instance());
    EXPECT_EQ(d->Short_Address(), 77);
    TExchangeCopyWriter::Instance().Flush();
    EXPECT_EQ(TExchangeCopyWriter::Instance().FailedCount(), failedBefore + 1);
}

} // namespace
} // namespace zel::test
