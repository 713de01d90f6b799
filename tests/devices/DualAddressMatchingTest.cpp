// Dual-address matching after a read: releasing module groups, the two halves of dual-address
// devices in either order, and the devices that stay as they are.

#include "CaseName.h"
#include "core/CommonRoutines.h"
#include "devices/DeviceFixture.h"
#include "devices/DualAddressMatching.h"
#include "devices/ShortAddressAllocation.h"

#include <gtest/gtest.h>

namespace zel::test {
namespace {

// The serial number text (check digit included) of a family and number.
QString Serial(quint32 family, quint32 number) { return SerialNumberText(SerialPartsToDWord(family, number)); }

// Gives each test devices whose addresses start from markers that no matching result here
// produces: start 99, parent 7 and child 7. A field still holding its marker was left alone,
// whereas a 0 was written on purpose.
class DualMatching : public DevicePanel {
protected:
    TPropDevice* Add(int loop, int address, TDeviceModel model, const QString& serial = QString())
    {
        TPropDevice* d = Store->AddDevice(loop, address, model, true, 1);
        // This check does not stop the test, so a refused device would still be dereferenced on
        // the next line.
        EXPECT_NE(d, nullptr);
        d->SetSerial_Number(serial);
        d->SetStart_Address(99);
        d->SetParent_Address(7);
        d->SetChild_Address(7);
        return d;
    }
    // The three readers use the lookup result unchecked, so call them only for an address the test
    // has added.
    int Start(int loop, int address) { return Store->GetDeviceByAddr(loop, address)->Start_Address(); }
    int Parent(int loop, int address) { return Store->GetDeviceByAddr(loop, address)->Parent_Address(); }
    int Child(int loop, int address) { return Store->GetDeviceByAddr(loop, address)->Child_Address(); }
};

TEST_F(DualMatching, ReleasingAddressesShareTheirGroupsStartPastARemoteZoneInterface)
{
    // A releasing module of five addresses, as the catalog's table in use says.
    EditTable("tblModels.XML", QStringLiteral("(ModelID=\"43\"[^>]*NumberAddresses=)\"6\""), QStringLiteral("\\1\"5\""));
    NewCatalog(TChannel::ADX_KVR);
    // Six modules around the interface at 12: the first five (10, 11, 13, 14, 15) fill one group
    // of five addresses, and 16 is one too many.
    for (int a : {10, 11, 13, 14, 15, 16})
        Add(1, a, TDeviceModel::Sarna_REL);
    Add(1, 12, TDeviceModel::Sarna_RZI_RELAY);
    Add(1, 17, TDeviceModel::Sarna_PHOTO);
    MatchDualAddressDevices(*Panel);
    // If address 12 used up a place, the group would end at 14 and 15 would start a new one.
    for (int a : {10, 11, 13, 14, 15})
        EXPECT_EQ(Start(1, a), 10) << "address " << a;
    EXPECT_EQ(Start(1, 12), 99) << "the remote zone interface is passed over";
    EXPECT_EQ(Start(1, 16), 16) << "the next releasing module starts a new group";
    EXPECT_EQ(Start(1, 17), 17);
    EXPECT_EQ(Parent(1, 10), 7) << "no partner: links unchanged";
}

// One arrangement of two serial numbers at addresses 20 and 21, with the values expected after
// matching. In the link fields 0 means cleared and 7 means untouched.
struct PairCase {
    const char* name;
    quint32 numberAt20, numberAt21;   // serial numbers (family 5) of the devices at 20 and 21
    int start20, start21;
    int child20, parent20, child21, parent21;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PairCase.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class DualPairs : public DualMatching, public ::testing::WithParamInterface<PairCase> {};

TEST_P(DualPairs, BothHalvesShareTheEvenHalfsStart)
{
    const PairCase& c = GetParam();
    Add(1, 20, TDeviceModel::Sarna_DUAL_INPUT, Serial(5, c.numberAt20));
    Add(1, 21, TDeviceModel::Sarna_DUAL_INPUT, Serial(5, c.numberAt21));
    // Serial number 1000 has no partner, so this device shows whether the walk continues after the
    // pair.
    Add(1, 22, TDeviceModel::Sarna_PHOTO, Serial(5, 1000));
    MatchDualAddressDevices(*Panel);
    EXPECT_EQ(Start(1, 20), c.start20);
    EXPECT_EQ(Start(1, 21), c.start21);
    EXPECT_EQ(Child(1, 20), c.child20);
    EXPECT_EQ(Parent(1, 20), c.parent20);
    EXPECT_EQ(Child(1, 21), c.child21);
    EXPECT_EQ(Parent(1, 21), c.parent21);
    EXPECT_EQ(Start(1, 22), 22) << "the walk goes on";
}

// The half with the even serial number leads. With 4001 at 20 and 4000 at 21, both start at 21,
// device 21 gets child 20 and device 20 gets parent 21. Numbers 4000 and 4002 are not neighbours,
// so both devices keep their own address as start.
const PairCase kPairs[] = {
    {"even half first", 4000, 4001, 20, 20, 21, 0, 0, 20},
    {"odd half first", 4001, 4000, 21, 21, 0, 21, 20, 0},
    {"no partners", 4000, 4002, 20, 21, 7, 7, 7, 7},
};

// GoogleTest names may hold only letters, digits and underscores, so the spaced names go through
// CaseName.
INSTANTIATE_TEST_SUITE_P(Orders, DualPairs, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST_F(DualMatching, DevicesThatStayUnpaired)
{
    // The partner on another loop.
    Add(1, 30, TDeviceModel::Sarna_DUAL_INPUT, Serial(5, 6000));
    // Serial numbers 6000 and 6001 would pair on one loop; only the loop differs.
    Add(2, 31, TDeviceModel::Sarna_DUAL_INPUT, Serial(5, 6001));
    // A single-address model with a partner serial number.
    Add(1, 40, TDeviceModel::Sarna_PHOTO, Serial(5, 8000));
    Add(1, 41, TDeviceModel::Sarna_DUAL_INPUT, Serial(5, 8001));
    // Serial numbers that are not ten digits, then a pair that still matches.
    Add(1, 50, TDeviceModel::Sarna_DUAL_INPUT, QStringLiteral("05000A0004"));
    // The text above has ten characters but one is a letter; this one is all digits but too short.
    Add(1, 51, TDeviceModel::Sarna_DUAL_INPUT, QStringLiteral("123"));
    Add(1, 52, TDeviceModel::Sarna_DUAL_INPUT, Serial(5, 9000));
    Add(1, 53, TDeviceModel::Sarna_DUAL_INPUT, Serial(5, 9001));
    MatchDualAddressDevices(*Panel);
    EXPECT_EQ(Start(1, 30), 30);
    EXPECT_EQ(Child(1, 30), 7);
    EXPECT_EQ(Start(2, 31), 31);
    EXPECT_EQ(Parent(2, 31), 7);
    EXPECT_EQ(Child(1, 40), 7);
    EXPECT_EQ(Parent(1, 41), 7);
    for (int a : {50, 51}) {
        EXPECT_EQ(Start(1, a), a);
        EXPECT_EQ(Child(1, a), 7);
    }
    // The pair at 52 and 53 is matched after the two unreadable serial numbers, so those do not
    // end the walk.
    EXPECT_EQ(Start(1, 53), 52);
    EXPECT_EQ(Child(1, 52), 53);
}

TEST_F(DualMatching, TheNewValuesReachThePanelFile)
{
    // The odd half comes first, so the expected start, 21, differs from the address of device 20
    // and cannot be mistaken for its own.
    Add(3, 20, TDeviceModel::Sarna_DUAL_INPUT, Serial(5, 4001));
    Add(3, 21, TDeviceModel::Sarna_DUAL_INPUT, Serial(5, 4000));
    MatchDualAddressDevices(*Panel);
    // Reading through a second panel object proves that the values were stored and not merely held
    // in memory.
    const std::unique_ptr<TADXPanel> reopened = Reopen();
    const TADXDeviceStorage* store = TADXDeviceStorage::Of(reopened.get());
    EXPECT_EQ(store->GetDeviceByAddr(3, 20)->Start_Address(), 21);
    EXPECT_EQ(store->GetDeviceByAddr(3, 20)->Parent_Address(), 21);
    EXPECT_EQ(store->GetDeviceByAddr(3, 21)->Child_Address(), 20);
}

} // namespace
} // namespace zel::test
