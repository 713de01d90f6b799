// Records of the panel's built-in points on loop 0.

#include "core/CommonRoutines.h"
#include "core/PropADXCorrelation.h"
#include "core/PropADXIPAccount.h"
#include "core/PropADXAnnunciator.h"
#include "core/PropADXEvent.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXPrinter.h"
#include "core/PropADXZone.h"
#include "core/PropNotification.h"
#include "devices/ConfiguredDevice.h"
#include "devices/DeviceFixture.h"
#include "devices/InternalPointRecords.h"
#include "panels/ProgramFolderSandbox.h"

#include <gtest/gtest.h>

namespace zel::test {
namespace {

using CD = TConfiguredDevice;

// Common ground for the record tests: set model values, save a point, compare its bytes, then
// spoil the model and load the bytes back. The helpers silence notifications and build the
// expected record from a blank one, so each test patches in just the bytes it is about.
class InternalPoints : public DevicePanelWithCopies {
protected:
    // Returns the first match in list order, or null. The ID is read as a number, so spaces around
    // it do not matter and a text that is no number counts as 0.
    TPropADXEvent* EventWithId(int id)
    {
        for (TPropADXEvent* e : Panel->PropEvents())
            if (e->ID().toInt() == id)
                return e;
        return nullptr;
    }
    // Every notification of the point reports nowhere and names no activation type of its own.
    static void Quiet(TPropADXNotifications* point)
    {
        // All six fields are set, so whatever the panel held before cannot leak into the byte
        // comparisons.
        for (TPropNotification* n : point->Event_Notifications()) {
            n->SetEvent(QStringLiteral("Other"));
            n->SetTelco_Account(TADXAccountType::atNone);
            n->SetIP_Account(QStringLiteral("None"));
            n->SetPrinter(TNoYes::No);
            n->SetLCD(TNoYes::No);
            n->SetCID(QStringLiteral("0"));
        }
    }
    // Sets the same six fields as Quiet. The CID is given as decimal text, although the record
    // holds it in binary.
    static void Report(TPropNotification* n, const char* event, TADXAccountType telco, const char* ip, bool printer,
                       bool lcd, const char* cid)
    {
        n->SetEvent(QString::fromLatin1(event));
        n->SetTelco_Account(telco);
        n->SetIP_Account(QString::fromLatin1(ip));
        n->SetPrinter(printer ? TNoYes::Yes : TNoYes::No);
        n->SetLCD(lcd ? TNoYes::Yes : TNoYes::No);
        n->SetCID(QString::fromLatin1(cid));
    }
    // A version-16 loop-0 record as the writer starts it: the address, no device type.
    static QByteArray Record(int address)
    {
        QByteArray r(247, '\0');
        // The address is stored high byte first: 34 gives 00 22 in bytes 4 and 5.
        r[4] = char(address >> 8);
        r[5] = char(address);
        // Bytes 33 to 36 hold the device type, also high byte first; all ones means that no type
        // was set.
        r.replace(33, 4, QByteArray::fromHex("FFFFFFFF"));
        return r;
    }
    // Two columns of 20 characters make the 40-byte label. Padding does not cut longer text, so a
    // line over 20 characters would shift all the bytes after it in the expected record.
    static QByteArray Label(const char* line1, const char* line2)
    {
        return QByteArray(line1).leftJustified(20, ' ') + QByteArray(line2).leftJustified(20, ' ');
    }
};

TEST_F(InternalPoints, SystemEventRecord)
{
    TInternalPointRecords points(*Panel);
    // The arguments of the save below name category 0, address 0 and index 9. The event ID is 1000
    // times the category plus one, plus the index plus one: 1000 + 10 = 1010.
    TPropADXEvent* event = EventWithId(1010);
    ASSERT_NE(event, nullptr) << "the panel has event 1010";
    event->SetDescription(QStringLiteral("Ground fault"));
    // The zone is a bit mask in the model but a number in the record: bit 4 is written as 5, and
    // an empty mask as 0.
    event->SetZone(1 << 4);
    const QByteArray bytes = points.SaveLoop0Device(0, 0, 9, true);
    ASSERT_EQ(bytes.size(), 247);
    EXPECT_EQ(bytes.mid(0, 6).toHex(), QByteArray("000000000000"));
    EXPECT_EQ(bytes.mid(33, 4).toHex(), QByteArray("0000004e")) << "type 78";
    EXPECT_EQ(quint8(bytes[45]), 5);
    EXPECT_EQ(bytes.mid(46, 40), QByteArray("Ground fault").leftJustified(40, ' '));
    EXPECT_EQ(quint8(bytes[150]) & 0x0C, 0x0C) << "first point marked";
    EXPECT_EQ(fFolder->Read(QStringLiteral("Downloaded/Device_0_0_9.bin")), bytes);

    // Index 60 would need event 1061, which this panel lacks. The record is still written, with
    // its type left unset and its label zeroed rather than filled with spaces.
    const QByteArray none = points.SaveLoop0Device(0, 5, 60, false);
    EXPECT_EQ(none.mid(33, 4).toHex(), QByteArray("ffffffff")) << "no item event";
    EXPECT_EQ(none.mid(46, 41), QByteArray(41, '\0'));

    // Both values are wiped first, so the checks below can pass only if the load restores them.
    event->SetDescription(QString());
    event->SetZone(0);
    points.LoadLoop0Device(0, 0, 9, bytes);
    EXPECT_EQ(event->Description(), QStringLiteral("Ground fault"));
    EXPECT_EQ(event->Zone(), 1 << 4);
    EXPECT_EQ(fFolder->Read(QStringLiteral("Uploaded/Device_0_0_9.bin")), bytes);
    // A record cut to 200 of its 247 bytes is refused with an exception.
    EXPECT_THROW(points.LoadLoop0Device(0, 0, 9, bytes.left(200)), std::runtime_error);
}

TEST_F(InternalPoints, OlderPanelsNameTheSecondPointOfCategoryFiveDifferently)
{
    TInternalPointRecords points(*Panel);
    // Category 5, index 1 means event 6002 from database version 15 on, but event 6009 in version
    // 14.
    TPropADXEvent* e6002 = EventWithId(6002);
    TPropADXEvent* e6009 = EventWithId(6009);
    ASSERT_TRUE(e6002 && e6009);
    e6002->SetDescription(QStringLiteral("Old"));
    e6009->SetDescription(QStringLiteral("Old"));
    // The record object is a shared instance that keeps its state between tests, so the version is
    // set and the contents are reset before a label goes in.
    CD& r = CD::Instance();
    Panel->PropPanel()->SetDatabase_Version(QStringLiteral("14"));
    r.SetPanelDatabaseVersion(14);
    r.Reset();
    r.SetDeviceLabel(QStringLiteral("New"));
    const QByteArray record = r.Data();
    points.LoadLoop0Device(5, 40, 1, record);
    EXPECT_EQ(e6009->Description(), QStringLiteral("New"));
    EXPECT_EQ(e6002->Description(), QStringLiteral("Old"));
    // The same bytes are loaded again and only the panel's version has changed, so it is the
    // panel's version that selects the event.
    Panel->PropPanel()->SetDatabase_Version(QStringLiteral("15"));
    points.LoadLoop0Device(5, 40, 1, record);
    EXPECT_EQ(e6002->Description(), QStringLiteral("New"));
}

// The point's event is the first whose ID reads as its number, spaces and all, as the document
// holds them now; an event whose ID is empty is passed over.
TEST_F(InternalPoints, ThePointsEventIsTheFirstWhoseIdReadsAsItsNumber)
{
    TInternalPointRecords points(*Panel);
    const std::vector<TPropADXEvent*>& events = Panel->PropEvents();
    // Looked up before the IDs change: afterwards the same search would stop at the earlier event.
    TPropADXEvent* listed = EventWithId(1010);
    ASSERT_TRUE(listed && events.size() > 2 && events[1] != listed);
    // The surrounding spaces are ignored when the text is read as a number, so this event now also
    // answers to 1010 and comes before the listed one.
    events[1]->SetID(QStringLiteral(" 1010 "));
    events[1]->SetDescription(QStringLiteral("Earlier"));
    listed->SetDescription(QStringLiteral("Listed"));
    EXPECT_EQ(points.SaveLoop0Device(0, 0, 9, false).mid(46, 7), QByteArray("Earlier"));

    CD& r = CD::Instance();
    r.SetPanelDatabaseVersion(16);
    r.Reset();
    r.SetDeviceLabel(QStringLiteral("Read"));
    const QByteArray record = r.Data();
    // Loading must choose the same event as saving did, or a record would come back to a different
    // event from the one it was written from.
    points.LoadLoop0Device(0, 0, 9, record);
    EXPECT_EQ(events[1]->Description(), QStringLiteral("Read"));
    EXPECT_EQ(listed->Description(), QStringLiteral("Listed"));

    // An empty ID at the head of the list must not end the search or raise a conversion error; the
    // load below still reaches the second event.
    events[0]->SetID(QString());
    r.Reset();
    r.SetDeviceLabel(QStringLiteral("Again"));
    points.LoadLoop0Device(0, 0, 9, r.Data());
    EXPECT_EQ(events[1]->Description(), QStringLiteral("Again"));
}

// A NAC zone (category 6): type, zone, label and correlation masks from the circuit; the first
// three notifications of its item event (7001 + index) go to Disable, Test and Trouble, a fourth
// is not written.
TEST_F(InternalPoints, NacZoneRecord)
{
    TInternalPointRecords points(*Panel);
    // Index 1 in the record calls stands for NAC zone 2 and event 7002, both counted from one.
    TPropADXNACZone* nac = Panel->GetPropADXNACZone(2);
    TPropADXEvent* event = EventWithId(7002);
    ASSERT_TRUE(nac && event);
    nac->SetNAC_Type(TADXNACType::ntTemporal_Silenceable);
    nac->SetZone(1 << 2);
    nac->SetMessage_Line_1(QStringLiteral("Stairs"));
    nac->SetMessage_Line_2(QStringLiteral("West"));
    nac->SetCorrelation_IN1(QStringLiteral("0"));
    nac->SetCorrelation_IN2(QStringLiteral("0"));
    // The masks are hexadecimal text with group 1 in the lowest bit. The record reverses this,
    // with group 1 in the highest bit of the first byte, so 3 becomes C0.
    nac->SetCorrelation_OUT(QStringLiteral("3"));
    // The circuit has notifications of its own besides those of its item event, so both are
    // silenced.
    Quiet(nac);
    Quiet(event);
    // The fourth notification is needed to show that it is left out; notifications are numbered
    // from one.
    while (event->Event_Notification_Count() < 4)
        event->AddEventNotification(new TPropNotification);
    // For a NAC zone the position decides the slot, not the event name. This first one is called
    // Trouble but lands in the Disable bytes at 105, and the third, called Other, lands in the
    // Trouble bytes at 96.
    Report(event->GetEventNotification(1), "Trouble", TADXAccountType::atAccount_2, "None", true, false, "570");
    Report(event->GetEventNotification(2), "Active", TADXAccountType::atNone, "2,", false, true, "604");
    Report(event->GetEventNotification(3), "Other", TADXAccountType::atAccount_1, "None", false, false, "373");
    // Everything is switched on here, so any byte written from this notification would break the
    // comparison.
    Report(event->GetEventNotification(4), "Other", TADXAccountType::atAccount_1_2, "1,", true, true, "999");

    QByteArray expected = Record(34);
    expected.replace(33, 4, QByteArray::fromHex("00000036"));   // 48 + 6
    // The mask 1 << 2 is zone number 3.
    expected[45] = 3;
    expected.replace(46, 40, Label("Stairs", "West"));
    // Each slot is a flag byte and a two-byte CID, high byte first. Here 80 is account 1 and 0175
    // is 256 + 117 = 373.
    expected.replace(96, 3, QByteArray::fromHex("800175"));    // Trouble: account 1, CID 373
    // The flags add up: 40 for account 2 and 08 for the printer make 48.
    expected.replace(105, 3, QByteArray::fromHex("48023A"));   // Disable: account 2, printer, CID 570
    // The flags are 20 for IP accounts and 04 for the display. Which IP account is meant is stored
    // separately, at byte 232.
    expected.replace(141, 3, QByteArray::fromHex("24025C"));   // Test: IP accounts, display, CID 604
    expected[201] = char(0xC0);                                 // output groups 1 and 2
    // IP accounts also count from the highest bit: account 1 would be 80, so account 2 is 40.
    expected[232] = 0x40;                                       // Test: IP account 2
    const QByteArray bytes = points.SaveLoop0Device(6, 34, 1, false);
    // Comparing hexadecimal text makes a mismatch readable in the test output.
    EXPECT_EQ(bytes.toHex(), expected.toHex());
    EXPECT_EQ(fFolder->Read(QStringLiteral("Downloaded/Device_6_34_1.bin")), expected);

    nac->SetNAC_Type(TADXNACType::ntContinuous_Non_Silenceable);
    nac->SetMessage_Line_1(QString());
    nac->SetCorrelation_OUT(QStringLiteral("0"));
    event->SetDescription(QString());
    points.LoadLoop0Device(6, 34, 1, expected);
    EXPECT_EQ(nac->NAC_Type(), TADXNACType::ntTemporal_Silenceable);
    EXPECT_EQ(nac->Message_Line_1(), QStringLiteral("Stairs"));
    EXPECT_EQ(nac->Message_Line_2(), QStringLiteral("West"));
    // Compared as a number, so the test does not depend on leading zeros in the text.
    EXPECT_EQ(nac->Correlation_OUT().toInt(nullptr, 16), 3);
    // The event receives the whole label as one text: the first line keeps its padding to 20
    // characters, while the spaces after the second line are dropped.
    EXPECT_EQ(event->Description(), QStringLiteral("Stairs              West"));

    nac->SetNAC_Type(TADXNACType::ntContinuous_Non_Silenceable_Latched);
    EXPECT_EQ(points.SaveLoop0Device(6, 34, 1, false).mid(33, 4).toHex(), QByteArray("00000051")) << "81";
}

// The printer (category 7): the item event's part, then the printer's type as 60 + its ordinal.
TEST_F(InternalPoints, PrinterRecord)
{
    TInternalPointRecords points(*Panel);
    TPropADXEvent* event = EventWithId(8001);
    ASSERT_NE(event, nullptr);
    Panel->PropPrinter()->SetPrinter_Type(TPrinterType::ptUnsupervised);
    event->SetDescription(QStringLiteral("Printer"));
    event->SetZone(0);
    event->SetCorrelation_IN1(QStringLiteral("0"));
    event->SetCorrelation_IN2(QStringLiteral("0"));
    event->SetCorrelation_OUT(QStringLiteral("0"));
    Quiet(event);
    // Unlike a NAC zone, the printer's item event is placed by event name: Trouble goes to the
    // slot at 96. C4 is both accounts (80 + 40) plus the display (04), and 015F is 351.
    Report(event->GetEventNotification(1), "Trouble", TADXAccountType::atAccount_1_2, "None", false, true, "351");

    QByteArray expected = Record(60);
    expected.replace(33, 4, QByteArray::fromHex("0000003D"));   // 61
    expected.replace(46, 40, QByteArray("Printer").leftJustified(40, ' '));
    expected.replace(96, 3, QByteArray::fromHex("C4015F"));
    EXPECT_EQ(points.SaveLoop0Device(7, 60, 0, false).toHex(), expected.toHex());

    // Code 63 lies past the known printer types and falls back to supervised.
    for (const auto& [code, type] : {std::pair{60, TPrinterType::ptSupervised}, std::pair{62, TPrinterType::ptNone},
                                     std::pair{63, TPrinterType::ptSupervised}}) {
        // The type is below 256, so changing the last of its four bytes is enough.
        expected[36] = char(code);
        // Unsupervised is code 61, which no row uses, so a load that changed nothing would fail in
        // each row.
        Panel->PropPrinter()->SetPrinter_Type(TPrinterType::ptUnsupervised);
        points.LoadLoop0Device(7, 60, 0, expected);
        EXPECT_EQ(Panel->PropPrinter()->Printer_Type(), type) << "device type " << code;
    }
}

// An annunciator (category 8): the item event's part, then the annunciator's label and its type
// and expanders.
TEST_F(InternalPoints, AnnunciatorRecord)
{
    TInternalPointRecords points(*Panel);
    TPropADXAnnunciator* a = Panel->GetPropAnnunciator(3);
    TPropADXEvent* event = EventWithId(9003);
    ASSERT_TRUE(a && event);
    a->SetAnnunciator_Type(TLCRAType::LED);
    a->SetExpanders(TNumExpanders::ne2);
    a->SetMessage_Line_1(QStringLiteral("Lobby"));
    a->SetMessage_Line_2(QStringLiteral("Desk"));
    // The annunciator's label is written over the event's description, so this text must not
    // appear in the record.
    event->SetDescription(QStringLiteral("Replaced by the label"));
    event->SetZone(1);
    event->SetCorrelation_IN1(QStringLiteral("0"));
    // The value 8 is bit 3, hence group 4. Counted from the highest bit of the byte, that is 10 at
    // byte 176.
    event->SetCorrelation_IN2(QStringLiteral("8"));
    event->SetCorrelation_OUT(QStringLiteral("0"));
    Quiet(event);
    Report(event->GetEventNotification(1), "Disable", TADXAccountType::atNone, "None", true, false, "0");

    QByteArray expected = Record(70);
    // The type carries the expander count: 70 + 2 = 72, which is 48 in hexadecimal.
    expected.replace(33, 4, QByteArray::fromHex("00000048"));   // LED 70 + 2 expanders
    expected[45] = 1;
    expected.replace(46, 40, Label("Lobby", "Desk"));
    // A printer flag alone: no account, no display and a CID of 0.
    expected[105] = 0x08;
    expected[176] = 0x10;                                       // second input groups: group 4
    EXPECT_EQ(points.SaveLoop0Device(8, 70, 2, false).toHex(), expected.toHex());

    // Reading splits the code back into type and expanders, so 72 gives LED with two. Codes 63 and
    // 90 name no annunciator and give Off with no expanders.
    const struct {
        quint8 code;
        TLCRAType type;
        TNumExpanders expanders;
    } rows[] = {{63, TLCRAType::Off, TNumExpanders::ne0},          {65, TLCRAType::LCD_C, TNumExpanders::ne1},
                {69, TLCRAType::LCD, TNumExpanders::ne2},          {72, TLCRAType::LED, TNumExpanders::ne2},
                {73, TLCRAType::Graphic_Driver, TNumExpanders::ne0}, {90, TLCRAType::Off, TNumExpanders::ne0}};
    for (const auto& row : rows) {
        expected[36] = char(row.code);
        // No row expects this pair of LCD and one expander, so a load that set neither value would
        // be noticed.
        a->SetAnnunciator_Type(TLCRAType::LCD);
        a->SetExpanders(TNumExpanders::ne1);
        points.LoadLoop0Device(8, 70, 2, expected);
        EXPECT_EQ(a->Annunciator_Type(), row.type) << "device type " << int(row.code);
        EXPECT_EQ(a->Expanders(), row.expanders) << "device type " << int(row.code);
    }
    EXPECT_EQ(a->Message_Line_1(), QStringLiteral("Lobby"));
    EXPECT_EQ(a->Message_Line_2(), QStringLiteral("Desk"));
}

TEST_F(InternalPoints, ZoneAndCorrelationGroupRoundTrip)
{
    TInternalPointRecords points(*Panel);
    // Zone 3 is index 2 in the calls below: zones are fetched counting from one, while the record
    // index counts from zero.
    TPropADXZone* zone = Panel->GetPropZone(3);
    zone->SetZone_Type(TADXZoneType::szWaterFlow);
    zone->SetCoder2(6);
    zone->SetMessage_Line_1(QStringLiteral("Sprinkler"));
    zone->SetCorrelation_IN1(QStringLiteral("4"));
    const QByteArray zoneBytes = points.SaveLoop0Device(9, 70, 2, false);
    EXPECT_EQ(zoneBytes.mid(33, 4).toHex(), QByteArray("00000001"));
    // Each value is replaced by a different one, so the checks after the load cannot pass on what
    // was there before.
    zone->SetZone_Type(TADXZoneType::szAlarm);
    zone->SetCoder2(0);
    zone->SetMessage_Line_1(QString());
    zone->SetCorrelation_IN1(QStringLiteral("0"));
    points.LoadLoop0Device(9, 70, 2, zoneBytes);
    EXPECT_EQ(zone->Zone_Type(), TADXZoneType::szWaterFlow);
    EXPECT_EQ(zone->Coder2(), 6);
    EXPECT_EQ(zone->Message_Line_1(), QStringLiteral("Sprinkler"));
    EXPECT_EQ(zone->Correlation_IN1().toInt(nullptr, 16), 4);

    // Correlation groups are fetched with the record's own index, 4, without the shift by one that
    // zones need.
    TPropADXCorrelation* group = Panel->GetCorrelation(4);
    ASSERT_NE(group, nullptr);
    group->SetActivation_Count(2);
    group->SetDelay(300);
    group->SetInSuite_Signal_Silence(true);
    group->SetInputCount(9);
    const QByteArray groupBytes = points.SaveLoop0Device(10, 120, 4, false);
    // A group record has no address, type or label. Even the type bytes are zero here, not the
    // all-ones mark of the other categories.
    EXPECT_EQ(groupBytes.left(87), QByteArray(87, '\0'));
    // Read from byte 151: 02 is the activation count, 80 the signal silence flag, 09 the input
    // count, and 012C the delay, 256 + 44 = 300.
    EXPECT_EQ(groupBytes.mid(151, 7).toHex(), QByteArray("0200800009012c"));
    group->SetActivation_Count(0);
    group->SetDelay(0);
    group->SetInSuite_Signal_Silence(false);
    points.LoadLoop0Device(10, 120, 4, groupBytes);
    EXPECT_EQ(group->Activation_Count(), 2);
    EXPECT_EQ(group->Delay(), 300);
    EXPECT_TRUE(group->InSuite_Signal_Silence());

    // A point beyond the model's lists: the reset record is written, nothing is read.
    const QByteArray beyond = points.SaveLoop0Device(9, 90, 500, false);
    EXPECT_EQ(beyond.mid(33, 4).toHex(), QByteArray("ffffffff"));
    // Index 500 has no zone behind it; the load must simply return, since an exception would fail
    // the test.
    points.LoadLoop0Device(9, 90, 500, zoneBytes);
}

} // namespace
} // namespace zel::test

#include "devices/TransformCheck.h"

namespace zel::test {
namespace {

TEST_F(InternalPoints, TransformCheckWritesEveryCopyAndKeepsTheVersion)
{
    // The version starts at 18, so that a version changed for the conversion and not put back
    // would show.
    Panel->PropPanel()->SetDatabase_Version(QStringLiteral("18"));
    ASSERT_NE(Store->AddDevice(1, 5, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
    Store->GetDevice(1, 0)->SetCard_Address(1);
    SaveAllDataToTestTranformProcedures(*Panel);
    EXPECT_EQ(Panel->PropPanel()->Database_Version(), QStringLiteral("18"));
    // The names cover the panel's own parts, a device on loop 1 and points on loop 0 from the
    // first category to category 12.
    for (const char* name : {"Panel.bin", "DACT.bin", "OP.bin", "OH1.bin", "OH8.bin", "Device_1_005.bin",
                             "Device_0_0_0.bin", "Device_10_108_4.bin", "Device_12_322_9.bin"})
        EXPECT_FALSE(fFolder->Read(QStringLiteral("Downloaded/") + QLatin1String(name)).isEmpty()) << name;
    // A version-16 record has 247 bytes. The length of 237 shows that the older layout was in
    // force while the files were written, although the panel says 18 before and after.
    EXPECT_EQ(fFolder->Read(QStringLiteral("Downloaded/Device_1_005.bin")).size(), 237) << "written as version 15";

    // A failure half way still puts the version back.
    Panel->GetPropADXIPAccounts(3)->SetAccount_ID(QStringLiteral("nothex"));
    EXPECT_THROW(SaveAllDataToTestTranformProcedures(*Panel), EConvertError);
    // The version must be restored on the exception path too, or the panel would be left marked
    // with the temporary one.
    EXPECT_EQ(Panel->PropPanel()->Database_Version(), QStringLiteral("18"));
}

} // namespace
} // namespace zel::test
