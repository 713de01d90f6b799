// The record of a device found on a loop, and accepting a found device as the configured one.

#include "core/CommonRoutines.h"
#include "devices/ActualDeviceRecord.h"
#include "devices/DeviceFixture.h"
#include "panels/ExchangeCopy.h"
#include "panels/ProgramFolderSandbox.h"

#include <gtest/gtest.h>

namespace zel::test {
namespace {

// Builds the record of a found device by hand, loads it into devices of a test panel with
// LoadActualFromRecord and checks the values that arrive. FoundRecord supplies the 123 bytes and
// the tests alter copies of it, so a changed byte there can shift the expectations of several
// tests. The last test goes one step further and hands a loaded detector to AcceptActual, which
// carries its values over to a configured one.
QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

// A found photo detector at loop 2, address 10: the first address of a dual device.
QByteArray FoundRecord()
{
    // Each replace below puts in as many bytes as it takes out, so the length stays 123 and the
    // later offsets hold. Bytes that no line sets stay zero.
    QByteArray r(123, '\0');
    // Serial bytes 15 12D687 are family 21 and number 1234567, read back as 2112345673.
    r.replace(0, 16, Hex("0003 0002 000A 1512D687 21 0004 41 0C 05"));
    // The third hex digit is the month: 5 gives May in 2018-05-15. The zero word after it is the
    // maintenance date, read as 1980-01-01.
    r.replace(16, 4, Hex("2F5C 0000"));
    r[20] = 7;                                  // Group
    r.replace(23, 5, Hex("0032 01 00 B0"));     // dirty 50, communicating, mapped, node type 3
    r.replace(28, 4, Hex("0009 02 03"));
    // Both fields read as 1 although their bytes run in opposite orders, low byte first and then
    // high byte first.
    r.replace(32, 8, Hex("01000000 00000001"));
    // The middle word tells which half of the pair this is: with 1 the last word (11) is the
    // child, with 2 it is the parent.
    r.replace(40, 6, Hex("0002 0001 000B"));
    r.replace(46, 41, QByteArray("ABC").leftJustified(20, ' ') + QByteArray("DEF").leftJustified(20, ' ') + '\0');
    r.replace(87, 5, Hex("31 00 80 63 00"));
    r.replace(92, 4, Hex("FFFFFFFF"));
    r.replace(96, 5, Hex("0102 2A 03 04"));
    return r;
}

class ActualRecords : public DevicePanelWithCopies {
protected:
    TPropDetector* NewDetector(int loop, int address)
    {
        return qobject_cast<TPropDetector*>(Store->AddDevice(loop, address, TDeviceModel::Sarna_PHOTO, true, 1));
    }
};

TEST_F(ActualRecords, DecodesAFoundDetector)
{
    TPropDetector* d = NewDetector(2, 10);
    ASSERT_NE(d, nullptr);
    // An arbitrary mark: if loading wrote a hardware type, the 99 would be gone.
    d->SetHardware_Type(99);
    const TDeviceTypes typeBefore = d->Device_Type();
    const QByteArray record = FoundRecord();
    LoadActualFromRecord(d, record);
    EXPECT_EQ(d->Card_Address(), 2);
    EXPECT_EQ(d->LoopNum, 2);
    EXPECT_EQ(d->Device_Address(), 10);
    EXPECT_EQ(d->Serial_Number(), QStringLiteral("2112345673"));
    EXPECT_EQ(d->Short_Address(), 0x21);
    EXPECT_EQ(d->Family_Type(), 1);
    EXPECT_EQ(d->Base(), TSarnaBaseType::Relay);
    EXPECT_EQ(d->Hardware_Type(), 99) << "no device type: hardware code kept";
    EXPECT_EQ(d->Device_Type(), typeBefore);
    EXPECT_EQ(DayCountToDateTime(d->Production_Date()).date(), QDate(2018, 5, 15));
    EXPECT_EQ(DayCountToDateTime(d->Maintenance_Date()).date(), QDate(1980, 1, 1));
    EXPECT_EQ(d->Dirty(), 50);
    EXPECT_EQ(d->Communicating(), TNoYes::Yes);
    EXPECT_EQ(d->Programmed(), TNoYes::No);
    EXPECT_EQ(d->Eol_Anchor(), TNoYes::Yes);
    EXPECT_EQ(d->Mapped(), TNoYes::Yes);
    EXPECT_EQ(d->Next_Address(), 9);
    EXPECT_EQ(d->Internal_Trouble_Bits(), 1u);
    EXPECT_EQ(d->State_Bits(), 1u);
    EXPECT_EQ(d->Child_Address(), 11);
    EXPECT_EQ(d->Parent_Address(), 0);
    EXPECT_EQ(d->Start_Address(), 10);
    EXPECT_EQ(d->Message_Line_1(), QStringLiteral("ABC"));
    EXPECT_EQ(d->Message_Line_2(), QStringLiteral("DEF"));
    EXPECT_EQ(d->Verification(), TNoYes::Yes);
    EXPECT_EQ(d->Follow_Option(), TSarnaBaseFollowOption::foFollow_Alarm);
    EXPECT_EQ(d->Sensitivity(), TSarnaSensitivity::sgNormal);
    EXPECT_EQ(d->Pre_Alarm(), TSarnaPreAlarm::pa60);
    EXPECT_EQ(d->Mapping_Message_Counter(), 0x102);
    EXPECT_EQ(d->Hourly_Retries(), 4);
    EXPECT_EQ(d->AltOperation(), TNoYes::No);
    EXPECT_EQ(fFolder->Read(QStringLiteral("Uploaded/ActualDevice_2_010.bin")), record);
}

TEST_F(ActualRecords, SecondAddressAndDateEdges)
{
    TPropDetector* d = NewDetector(2, 11);
    QByteArray record = FoundRecord();
    record.replace(4, 2, Hex("000B"));
    record.replace(40, 6, Hex("0002 0002 000A"));
    // Only the month digit differs from 2F5C, 5 becoming D, so the fallback to 1980-01-01 comes
    // from the month alone.
    record.replace(16, 2, Hex("2FDC"));   // month 13
    LoadActualFromRecord(d, record);
    EXPECT_EQ(d->Parent_Address(), 10);
    EXPECT_EQ(d->Child_Address(), 0);
    EXPECT_EQ(d->Start_Address(), 10);
    EXPECT_EQ(DayCountToDateTime(d->Production_Date()).date(), QDate(1980, 1, 1));
}

TEST_F(ActualRecords, AShortRecordChangesNothing)
{
    TPropDetector* d = NewDetector(1, 4);
    d->SetShort_Address(5);
    // One byte below the full 123 is refused before any value is set, so the short address stays
    // 5.
    EXPECT_THROW(LoadActualFromRecord(d, FoundRecord().left(122)), std::runtime_error);
    EXPECT_EQ(d->Short_Address(), 5);
    EXPECT_TRUE(fFolder->Read(QStringLiteral("Uploaded/ActualDevice_2_010.bin")).isEmpty());
}

TEST_F(ActualRecords, AcceptKeepsASounderBaseAndRefusesTheOtherKind)
{
    TPropDetector* found = NewDetector(2, 10);
    LoadActualFromRecord(found, FoundRecord());
    TPropDetector* expected = NewDetector(3, 10);
    // Differs from the Relay base of the found record, so a copied base would show.
    expected->SetBase(TSarnaBaseType::Sounder);
    AcceptActual(found, expected);
    EXPECT_EQ(expected->Base(), TSarnaBaseType::Sounder);
    EXPECT_EQ(expected->Serial_Number(), QStringLiteral("2112345673"));
    EXPECT_EQ(expected->Short_Address(), 0x21);
    EXPECT_EQ(expected->Card_Address(), 2);
    EXPECT_EQ(expected->Message_Line_1(), QStringLiteral("ABC"));
    EXPECT_EQ(expected->Pre_Alarm(), TSarnaPreAlarm::pa60);

    TPropDevice* module = Store->AddDevice(3, 20, TDeviceModel::Sarna_INPUT, true, 1);
    ASSERT_NE(module, nullptr);
    const QString serialBefore = module->Serial_Number();
    // The cast fails before the module is changed, which the unchanged serial number shows.
    EXPECT_THROW(AcceptActual(found, module), std::bad_cast);
    EXPECT_EQ(module->Serial_Number(), serialBefore);
    // Without a configured device the call has to return without throwing; an exception here would
    // fail the test.
    AcceptActual(found, nullptr);
}

} // namespace
} // namespace zel::test
