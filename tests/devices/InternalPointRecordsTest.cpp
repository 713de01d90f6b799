// Records of the panel's built-in points on loop 0.

#include "core/CommonRoutines.h"
#include "core/PropADXCorrelation.h"
#include "core/PropADXIPAccount.h"
#include "core/PropADXEvent.h"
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

class InternalPoints : public DevicePanelWithCopies {
protected:
    TPropADXEvent* EventWithId(int id)
    {
        for (TPropADXEvent* e : Panel->PropEvents())
            if (e->ID().toInt() == id)
                return e;
        return nullptr;
    }
};

TEST_F(InternalPoints, SystemEventRecord)
{
    TInternalPointRecords points(*Panel);
    TPropADXEvent* event = EventWithId(1010);
    ASSERT_NE(event, nullptr) << "the panel has event 1010";
    event->SetDescription(QStringLiteral("Ground fault"));
    event->SetZone(1 << 4);
    const QByteArray bytes = points.SaveLoop0Device(0, 0, 9, true);
    ASSERT_EQ(bytes.size(), 247);
    EXPECT_EQ(bytes.mid(0, 6).toHex(), QByteArray("000000000000"));
    EXPECT_EQ(bytes.mid(33, 4).toHex(), QByteArray("0000004e")) << "type 78";
    EXPECT_EQ(quint8(bytes[45]), 5);
    EXPECT_EQ(bytes.mid(46, 40), QByteArray("Ground fault").leftJustified(40, ' '));
    EXPECT_EQ(quint8(bytes[150]) & 0x0C, 0x0C) << "first point marked";
    EXPECT_EQ(fFolder->Read(QStringLiteral("Downloaded/Device_0_0_9.bin")), bytes);

    const QByteArray none = points.SaveLoop0Device(0, 5, 60, false);
    EXPECT_EQ(none.mid(33, 4).toHex(), QByteArray("ffffffff")) << "no item event";
    EXPECT_EQ(none.mid(46, 41), QByteArray(41, '\0'));

    event->SetDescription(QString());
    event->SetZone(0);
    points.LoadLoop0Device(0, 0, 9, bytes);
    EXPECT_EQ(event->Description(), QStringLiteral("Ground fault"));
    EXPECT_EQ(event->Zone(), 1 << 4);
    EXPECT_EQ(fFolder->Read(QStringLiteral("Uploaded/Device_0_0_9.bin")), bytes);
    EXPECT_THROW(points.LoadLoop0Device(0, 0, 9, bytes.left(200)), std::runtime_error);
}

TEST_F(InternalPoints, OlderPanelsNameTheSecondPointOfCategoryFiveDifferently)
{
    TInternalPointRecords points(*Panel);
    TPropADXEvent* e6002 = EventWithId(6002);
    TPropADXEvent* e6009 = EventWithId(6009);
    ASSERT_TRUE(e6002 && e6009);
    e6002->SetDescription(QStringLiteral("Old"));
    e6009->SetDescription(QStringLiteral("Old"));
    CD& r = CD::Instance();
    Panel->PropPanel()->SetDatabase_Version(QStringLiteral("14"));
    r.SetPanelDatabaseVersion(14);
    r.Reset();
    r.SetDeviceLabel(QStringLiteral("New"));
    const QByteArray record = r.Data();
    points.LoadLoop0Device(5, 40, 1, record);
    EXPECT_EQ(e6009->Description(), QStringLiteral("New"));
    EXPECT_EQ(e6002->Description(), QStringLiteral("Old"));
    Panel->PropPanel()->SetDatabase_Version(QStringLiteral("15"));
    points.LoadLoop0Device(5, 40, 1, record);
    EXPECT_EQ(e6002->Description(), QStringLiteral("New"));
}

TEST_F(InternalPoints, ZoneAndCorrelationGroupRoundTrip)
{
    TInternalPointRecords points(*Panel);
    TPropADXZone* zone = Panel->GetPropZone(3);
    zone->SetZone_Type(TADXZoneType::szWaterFlow);
    zone->SetCoder2(6);
    zone->SetMessage_Line_1(QStringLiteral("Sprinkler"));
    zone->SetCorrelation_IN1(QStringLiteral("4"));
    const QByteArray zoneBytes = points.SaveLoop0Device(9, 70, 2, false);
    EXPECT_EQ(zoneBytes.mid(33, 4).toHex(), QByteArray("00000001"));
    zone->SetZone_Type(TADXZoneType::szAlarm);
    zone->SetCoder2(0);
    zone->SetMessage_Line_1(QString());
    zone->SetCorrelation_IN1(QStringLiteral("0"));
    points.LoadLoop0Device(9, 70, 2, zoneBytes);
    EXPECT_EQ(zone->Zone_Type(), TADXZoneType::szWaterFlow);
    EXPECT_EQ(zone->Coder2(), 6);
    EXPECT_EQ(zone->Message_Line_1(), QStringLiteral("Sprinkler"));
    EXPECT_EQ(zone->Correlation_IN1().toInt(nullptr, 16), 4);

    TPropADXCorrelation* group = Panel->GetCorrelation(4);
    ASSERT_NE(group, nullptr);
    group->SetActivation_Count(2);
    group->SetDelay(300);
    group->SetInSuite_Signal_Silence(true);
    group->SetInputCount(9);
    const QByteArray groupBytes = points.SaveLoop0Device(10, 120, 4, false);
    EXPECT_EQ(groupBytes.left(87), QByteArray(87, '\0'));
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
    points.LoadLoop0Device(9, 90, 500, zoneBytes);
}

} // namespace
} // namespace zel::test

#include "devices/TransformCheck.h"

namespace zel::test {
namespace {

TEST_F(InternalPoints, TransformCheckWritesEveryCopyAndKeepsTheVersion)
{
    Panel->PropPanel()->SetDatabase_Version(QStringLiteral("18"));
    ASSERT_NE(Store->AddDevice(1, 5, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
    Store->GetDevice(1, 0)->SetCard_Address(1);
    SaveAllDataToTestTranformProcedures(*Panel);
    EXPECT_EQ(Panel->PropPanel()->Database_Version(), QStringLiteral("18"));
    for (const char* name : {"Panel.bin", "DACT.bin", "OP.bin", "OH1.bin", "OH8.bin", "Device_1_005.bin",
                             "Device_0_0_0.bin", "Device_10_108_4.bin", "Device_12_322_9.bin"})
        EXPECT_FALSE(fFolder->Read(QStringLiteral("Downloaded/") + QLatin1String(name)).isEmpty()) << name;
    EXPECT_EQ(fFolder->Read(QStringLiteral("Downloaded/Device_1_005.bin")).size(), 237) << "written as version 15";

    // A failure half way still puts the version back.
    Panel->GetPropADXIPAccounts(3)->SetAccount_ID(QStringLiteral("nothex"));
    EXPECT_THROW(SaveAllDataToTestTranformProcedures(*Panel), EConvertError);
    EXPECT_EQ(Panel->PropPanel()->Database_Version(), QStringLiteral("18"));
}

} // namespace
} // namespace zel::test
