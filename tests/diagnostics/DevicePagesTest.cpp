// The Device Faults rows with their summary and the history each rebuild records, and the
// Device History rows, details and samples.

#include "CaseName.h"
#include "DevicePagesFixture.h"

#include "diagnostics/DeviceHistoryView.h"

#include <ostream>

namespace zel::test {
namespace {

// Follows devices from the panel's store into the fault list and the history document. A test adds
// devices with Add, then calls Rebuild, which returns the fault rows and also appends a sample for
// the devices on the selected loops to History and saves it to HistoryFile. The history functions
// then read that same document, so what they show depends on how many rebuilds came before and
// with which values. Tests that care about the file load it again from HistoryFile instead of
// trusting the document in memory. The fixture sets up and releases this state around each test.
class DevicePages : public DevicePagesFixture {};

TEST_F(DevicePages, StateBitsFiveGivesTwoRows)
{
    // State bits 5 is 4 + 1, two set bits, and each gives a row of its own for the same device.
    Add(1, 1, TDeviceModel::Sarna_PHOTO, QStringLiteral("1100000015"), 5);
    const TDeviceFaults faults = Rebuild();
    ASSERT_TRUE(faults.Rebuilt);
    ASSERT_EQ(faults.Rows.size(), 2);
    EXPECT_EQ(faults.Rows[0].Bit.Condition, QStringLiteral("Alarm Verify"));
    EXPECT_EQ(faults.Rows[0].Bit.Image, 3);
    EXPECT_EQ(faults.Rows[1].Bit.Condition, QStringLiteral("Active"));
    EXPECT_EQ(faults.Rows[1].Bit.Image, 4);
    // The device counts once in the first number, while its two rows are split between the second
    // and the third.
    EXPECT_EQ(faults.Summary(), QStringLiteral("1/1/1"));
}

TEST_F(DevicePages, TwoFaultBitsCountTwiceButTheDeviceOnce)
{
    // State bits 6 is 4 + 2, both counted as faults: two devices and two fault bits make 2/2/0.
    Add(1, 1, TDeviceModel::Sarna_PHOTO, QStringLiteral("1100000015"), 6);
    Add(1, 2, TDeviceModel::Sarna_PHOTO, QStringLiteral("1100000023"));
    const TDeviceFaults faults = Rebuild();
    EXPECT_EQ(faults.Summary(), QStringLiteral("2/2/0"));
    // Two rows for the first device, then one for the second: a device with no state bits set
    // still gets a row, the Normal one checked below.
    ASSERT_EQ(faults.Rows.size(), 3);
    EXPECT_EQ(faults.Rows[2].Bit.Status, QStringLiteral("Normal"));
    EXPECT_EQ(faults.Rows[2].Bit.Condition, QStringLiteral("No Faults"));
    EXPECT_EQ(faults.Rows[2].Bit.Image, 5);
}

struct QualityShown {
    const char* name;
    int responseCurrent;
    const char* shown;
};
void PrintTo(const QualityShown& c, std::ostream* os) { *os << c.name; }

// DevicePagesFixture is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class QualityColumn : public DevicePagesFixture, public ::testing::WithParamInterface<QualityShown> {};

TEST_P(QualityColumn, ShowsThreeDigits)
{
    Add(1, 1, TDeviceModel::Sarna_PHOTO, QStringLiteral("1100000015"), 0, GetParam().responseCurrent);
    const TDeviceFaults faults = Rebuild();
    ASSERT_EQ(faults.Rows.size(), 1);
    EXPECT_EQ(faults.Rows[0].Quality, QString::fromLatin1(GetParam().shown));
}

// Quality is the current as a percentage of 38, padded to three digits: 20 / 38 is 52.6 %, rounded
// to 53 and shown as 053.
INSTANTIATE_TEST_SUITE_P(Currents, QualityColumn,
                         ::testing::Values(QualityShown{"full current", 38, "100"},
                                           QualityShown{"rounded up", 20, "053"},
                                           QualityShown{"exactly half", 19, "050"}),
                         [](const ::testing::TestParamInfo<QualityShown>& info) { return CaseName(info.param.name); });

TEST_F(DevicePages, CORunningDaysOnlyForCODevices)
{
    // Both devices carry the same CO life time, so the difference in the rows comes from the model
    // alone.
    Add(1, 1, TDeviceModel::Sarna_PHOTO, QStringLiteral("1100000015"))->SetCoLifeTime(120);
    Add(1, 2, TDeviceModel::Sarna2_PHOTO_CO, QStringLiteral("1100000023"))->SetCoLifeTime(120);
    const TDeviceFaults faults = Rebuild();
    ASSERT_EQ(faults.Rows.size(), 2);
    EXPECT_EQ(faults.Rows[0].CODays, QStringLiteral("N/A"));
    EXPECT_EQ(faults.Rows[1].CODays, QStringLiteral("120"));

    const TDeviceHistoryDetails photo = DeviceHistoryDetails(History.Items(0));
    const TDeviceHistoryDetails co = DeviceHistoryDetails(History.Items(1));
    EXPECT_EQ(photo.CODays, QStringLiteral("N/A"));
    EXPECT_TRUE(photo.CoLifePoints.isEmpty()) << "the CO chart stays hidden";
    EXPECT_EQ(co.CODays, QStringLiteral("120"));
    // One rebuild has recorded one sample, hence one point.
    EXPECT_EQ(co.CoLifePoints.size(), 1);
}

TEST_F(DevicePages, ANewDeviceGetsTheDefaultCommentAndKeepsItsElement)
{
    TPropDevice* d = Add(2, 4, TDeviceModel::Sarna_PHOTO, QStringLiteral("1100000015"));
    Rebuild();
    ASSERT_EQ(History.Count(), 1);
    EXPECT_EQ(History.Items(0).Get_Comments(), QStringLiteral("Add comments here"));
    EXPECT_EQ(History.Items(0).Get_Loop(), QStringLiteral("2"));
    // The comment is edited between two rebuilds; the second one must find the element by its
    // serial number and leave the text as it is.
    History.Items(0).Set_Comments(QStringLiteral("Lobby ceiling"));

    // The address changes from 4 to 9 while the serial number stays, so the rebuild has to update
    // the element's address rather than add an element.
    ASSERT_TRUE(Store->MoveDevice(d, 9));
    Rebuild();
    ASSERT_EQ(History.Count(), 1) << "same serial, same element";
    EXPECT_EQ(History.Items(0).Get_Device(), QStringLiteral("9"));
    EXPECT_EQ(History.Items(0).Get_Comments(), QStringLiteral("Lobby ceiling"));
    EXPECT_EQ(History.Items(0).Count(), 2);
    EXPECT_EQ(LoadDeviceStatusHistory(HistoryFile).Items(0).Count(), 2) << "saved after each rebuild";
}

TEST_F(DevicePages, DevicesWithoutSerialNumberAreFoundByLoopAndAddress)
{
    Add(1, 1, TDeviceModel::Sarna_PHOTO, QStringLiteral("0000000000"));
    Add(1, 2, TDeviceModel::Sarna_PHOTO, QString());
    // Shares address 1 with the first device, so the address alone can't tell the two apart; the
    // loop has to be compared as well.
    Add(2, 1, TDeviceModel::Sarna_PHOTO, QStringLiteral("0000000000"));
    Rebuild();
    Rebuild();
    // Three elements after two rebuilds means the second one found them again; a failed match
    // would have added new ones.
    ASSERT_EQ(History.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(History.Items(i).Count(), 2) << i;
}

TEST_F(DevicePages, ALoopSelectionChangeAppendsOneSamplePerDevice)
{
    Add(1, 1, TDeviceModel::Sarna_PHOTO, QStringLiteral("1100000015"));
    Add(2, 1, TDeviceModel::Sarna_PHOTO, QStringLiteral("1100000023"));
    Rebuild();
    // The array is indexed from zero, so the false at index 1 switches off loop 2; its device is
    // neither counted nor sampled.
    const TDeviceFaults faults = Rebuild({true, false, true, true});
    EXPECT_EQ(faults.Summary(), QStringLiteral("1/0/0"));
    EXPECT_EQ(History.Items(0).Count(), 2);
    EXPECT_EQ(History.Items(1).Count(), 1) << "loop 2 is not selected";
}

TEST_F(DevicePages, AnElementWithoutUsableSamplesHasNoData)
{
    // The element is added straight to the document, without a rebuild, so it starts with no
    // samples.
    IXMLDeviceStatusType bare = History.Add();
    bare.Set_Loop(QStringLiteral("1"));
    EXPECT_FALSE(DeviceHistoryDetails(bare).Ok);
    IXMLValueType broken = bare.Add();
    // Times are stored as numbers in text, such as 46000.5; a sample whose DT can't be read as one
    // doesn't count as data.
    broken.Set_DT(QStringLiteral("yesterday"));
    EXPECT_FALSE(DeviceHistoryDetails(bare).Ok);
}

TEST_F(DevicePages, HistoryRowsRunNewestFirstByBit)
{
    Add(1, 1, TDeviceModel::Sarna_PHOTO, QStringLiteral("1100000015"), 0)->SetDirty(7);
    Rebuild({true, true, true, true}, QStringLiteral("46000"));
    // The same device gets a second, later sample with other bits; its Dirty value of 7 is left
    // alone and appears in both.
    Store->GetDevice(1, 0)->SetState_Bits(5);
    Store->GetDevice(1, 0)->SetInternal_Trouble_Bits(1);
    Rebuild({true, true, true, true}, QStringLiteral("46001"));

    const TDeviceHistoryDetails d = DeviceHistoryDetails(History.Items(0));
    ASSERT_TRUE(d.Ok);
    // The newer sample comes first with two rows, as bits 5 has two set bits, followed by the
    // single No Faults row of the older one.
    ASSERT_EQ(d.Rows.size(), 3);
    EXPECT_EQ(d.Rows[0].Bit.Condition, QStringLiteral("Alarm Verify"));
    EXPECT_EQ(d.Rows[1].Bit.Condition, QStringLiteral("Active"));
    EXPECT_EQ(d.Rows[1].TroubleBits, QStringLiteral("1"));
    EXPECT_EQ(d.Rows[2].Bit.Condition, QStringLiteral("No Faults"));
    EXPECT_EQ(d.Quality, QStringLiteral("100"));
    EXPECT_EQ(d.Dirty, QStringLiteral("7"));
    ASSERT_EQ(d.DirtyPoints.size(), 2);
    // The chart points run the other way from the rows, oldest sample first.
    EXPECT_EQ(d.DirtyPoints[0].x(), 46000.0);

    const QList<TTroubleBitRow> trouble = InternalTroubleRows(1, true);
    ASSERT_EQ(trouble.size(), 1);
    EXPECT_NE(trouble[0].Name, QStringLiteral("Lookup not found"));
    // No trouble bits still give one row, which holds a message instead of a trouble name.
    EXPECT_EQ(InternalTroubleRows(0, true)[0].Name, QStringLiteral("No Internal device troubles found"));
}

TEST_F(DevicePages, ListingFollowsTheLoopBoxesAndClearEmptiesTheFile)
{
    Add(1, 1, TDeviceModel::Sarna_PHOTO, QStringLiteral("1100000015"));
    Add(3, 1, TDeviceModel::Sarna_PHOTO, QStringLiteral("1100000023"));
    Rebuild();
    EXPECT_EQ(ListHistoryDevices(History, {true, true, true, true}).size(), 2);
    const QList<THistoryDeviceRow> rows = ListHistoryDevices(History, {false, true, true, true});
    ASSERT_EQ(rows.size(), 1);
    // Index is the element's position in the document, not in the filtered list: the one row shown
    // is element 1. The comment update below takes that same position.
    EXPECT_EQ(rows[0].Index, 1);

    UpdateDeviceHistoryComment(History, 1, QStringLiteral("Stairs"), HistoryFile);
    EXPECT_EQ(LoadDeviceStatusHistory(HistoryFile).Items(1).Get_Comments(), QStringLiteral("Stairs"));
    ClearDeviceHistory(History, HistoryFile);
    // Clearing leaves a file that still loads, with no elements in it.
    EXPECT_EQ(LoadDeviceStatusHistory(HistoryFile).Count(), 0);
}

TEST_F(DevicePages, InfoTipNamesTheInternalTroubles)
{
    Add(1, 1, TDeviceModel::Sarna_PHOTO, QStringLiteral("1100000015"), 1)->SetInternal_Trouble_Bits(1);
    Add(1, 2, TDeviceModel::Sarna_PHOTO, QStringLiteral("1100000023"));
    const TDeviceFaults faults = Rebuild();
    ASSERT_EQ(faults.Rows.size(), 2);

    const QStringList trouble = DeviceFaultInfoTip(faults.Rows[0]).split(QLatin1Char('\r'));
    ASSERT_EQ(trouble.size(), 2 + 14 + 5);
    EXPECT_EQ(trouble[0], QStringLiteral("This device has a trouble, double click for more details"));
    EXPECT_EQ(trouble[1], QString());
    EXPECT_EQ(trouble[2], QStringLiteral("Status: Trouble"));
    EXPECT_EQ(trouble[10], QStringLiteral("Quality: 100"));
    EXPECT_EQ(trouble[17], QStringLiteral("Internal device troubles detected:"));
    EXPECT_EQ(trouble[18], InternalTroubleRows(1, true)[0].Name);
    EXPECT_EQ(trouble[19], QString()) << "an empty line follows the trouble names";
    EXPECT_EQ(trouble[20], QStringLiteral("Double Click for more detail"));

    const QStringList normal = DeviceFaultInfoTip(faults.Rows[1]).split(QLatin1Char('\r'));
    EXPECT_EQ(normal.first(), QStringLiteral("This device is operating properly"));
    // Without internal troubles the ending is checked from the back, so it doesn't depend on the
    // number of lines before it.
    EXPECT_EQ(normal.mid(normal.size() - 3),
              (QStringList{QString(), QStringLiteral("No Internal device troubles found"),
                           QStringLiteral("Double Click for more detail")}));
}

TEST_F(DevicePages, APanelThatIsNotAddressableLeavesTheListAlone)
{
    const TDeviceFaults faults = BuildDeviceFaults(nullptr, {true, true, true, true}, History, QString(), HistoryFile);
    // Without a panel nothing is built, and Rebuilt tells the caller that the empty result is not
    // a new list to show.
    EXPECT_FALSE(faults.Rebuilt);
    EXPECT_EQ(faults.Summary(), QStringLiteral("0/0/0"));
}

} // namespace
} // namespace zel::test
