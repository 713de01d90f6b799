// Short-address allocation, the mapping copy and the serial number helpers.

#include "core/CommonRoutines.h"
#include "devices/AllocationTable.h"
#include "devices/DeviceFixture.h"
#include "devices/ShortAddressAllocation.h"

#include <gtest/gtest.h>

namespace zel::test {
namespace {

class ShortAddresses : public DevicePanel {
protected:
    // The model decides which table a device draws from: this one takes detector addresses from 1
    // upwards, while the input model in Module takes addresses from 129 upwards.
    TPropDevice* Detector(int loop, int address, int shortAddress)
    {
        TPropDevice* d = Store->AddDevice(loop, address, TDeviceModel::Sarna_PHOTO, true, 1);
        EXPECT_NE(d, nullptr);
        d->SetShort_Address(shortAddress);
        return d;
    }
    TPropDevice* Module(int loop, int address, int shortAddress)
    {
        TPropDevice* m = Store->AddDevice(loop, address, TDeviceModel::Sarna_INPUT, true, 1);
        EXPECT_NE(m, nullptr);
        m->SetShort_Address(shortAddress);
        return m;
    }
    // The flag is joined to the old address in unsigned arithmetic and cast back, because the
    // short address property holds both in one int. Allocation can therefore still read which
    // address to release.
    static int Flagged(int oldAddress) { return int(quint32(oldAddress) | ShortAddressRenewalFlag); }
};

TEST(AllocationTable, HandsOutTheLowestFreeAddressOfItsClass)
{
    TAllocationTable detectors;
    EXPECT_EQ(detectors.NextItem(), -1) << "MaxCount 0 hands out nothing";
    detectors.MaxCount = 127;
    EXPECT_EQ(detectors.NextItem(), 1);
    detectors.Allocate(1);
    EXPECT_EQ(detectors.NextItem(), 2);

    TModuleSAAllocationTable modules;
    modules.MaxCount = 127;
    // With a MaxCount of 127 the module table runs from 129 to 255. Filling 130 to 255 leaves 129
    // as the only free address, and once that is taken the table answers -1.
    for (int a = 130; a <= 255; ++a)
        modules.Allocate(a);
    EXPECT_EQ(modules.NextItem(), 129);
    modules.Allocate(129);
    EXPECT_EQ(modules.NextItem(), -1);
    EXPECT_TRUE(modules.IsAllocated(255));
    EXPECT_FALSE(modules.IsAllocated(127)) << "below the table";
    EXPECT_FALSE(modules.InTable(629));
    // Clear frees the addresses but keeps MaxCount, since 129 is handed out again without setting
    // it anew.
    modules.Clear();
    EXPECT_EQ(modules.NextItem(), 129);
}

TEST_F(ShortAddresses, DuplicatesAndZerosGetTheLowestFreeAddresses)
{
    // The first holder of an address keeps it: a stays at 5, and the second device with 5 gets 1.
    // The later devices are served in order, so c gets 2 and farDetector gets 3. The module at 100
    // lies below its table and moves to 129.
    TPropDevice* a = Detector(1, 1, 5);
    TPropDevice* b = Detector(1, 2, 5);
    TPropDevice* c = Detector(1, 3, 0);
    TPropDevice* d = Detector(1, 4, 130);
    TPropDevice* m = Module(1, 5, 130);
    TPropDevice* farDetector = Detector(1, 6, 501);
    TPropDevice* lowModule = Module(1, 7, 100);
    AllocateShortAddresses(Panel.get());
    EXPECT_EQ(a->Short_Address(), 5);
    EXPECT_EQ(b->Short_Address(), 1);
    EXPECT_EQ(c->Short_Address(), 2);
    EXPECT_EQ(d->Short_Address(), 130) << "detector and module tables are separate";
    EXPECT_EQ(m->Short_Address(), 130);
    EXPECT_EQ(farDetector->Short_Address(), 3) << "outside the table counts as a duplicate";
    EXPECT_EQ(lowModule->Short_Address(), 129);
}

TEST_F(ShortAddresses, FlaggedDevicesReleaseTheirOldAddress)
{
    TPropDevice* keeper = Detector(1, 1, 1);
    TPropDevice* flagged = Detector(1, 2, Flagged(7));
    TPropDevice* later = Detector(1, 3, 0);
    // Its old address 1 belongs to keeper. Releasing it would free an address still in use, and
    // the next device could be given the same one.
    TPropDevice* stolen = Detector(1, 4, Flagged(1));
    AllocateShortAddresses(Panel.get());
    EXPECT_EQ(keeper->Short_Address(), 1);
    EXPECT_EQ(flagged->Short_Address(), 2);
    EXPECT_EQ(later->Short_Address(), 3);
    EXPECT_EQ(stolen->Short_Address(), 4) << "lost the flag in pass 1, released nothing";

    // The released address goes to a later device once it is the lowest free one.
    TPropDevice* x = Detector(2, 1, 1);
    TPropDevice* y = Detector(2, 2, 2);
    TPropDevice* z = Detector(2, 3, 3);
    // A flagged device gets its new address before the old one is released. With 1 to 4 taken, f
    // receives 5, then 4 becomes free and n, which comes later, picks it up.
    TPropDevice* f = Detector(2, 4, Flagged(4));
    TPropDevice* n = Detector(2, 5, 0);
    AllocateShortAddresses(Panel.get());
    EXPECT_EQ(x->Short_Address() + y->Short_Address() + z->Short_Address(), 6);
    EXPECT_EQ(f->Short_Address(), 5);
    EXPECT_EQ(n->Short_Address(), 4);
}

TEST_F(ShortAddresses, AFullTableLeavesDevicesAsTheyWere)
{
    for (int i = 1; i <= 127; ++i)
        Detector(1, i, i);
    // All 127 addresses are taken, so there is nothing to hand out. The device keeps its 0 and no
    // exception is raised.
    TPropDevice* extra = Detector(1, 128, 0);
    AllocateShortAddresses(Panel.get());
    EXPECT_EQ(extra->Short_Address(), 0);
}

TEST_F(ShortAddresses, MappingCopyFollowsTheChannelsMatchMode)
{
    const QString foundFile = NewPanelFile(QStringLiteral("Found"), TPanelType::KvrC);
    std::unique_ptr<TADXPanel> found = OpenInitialized(TPanelType::KvrC, foundFile);
    TADXDeviceStorage* foundStore = TADXDeviceStorage::Of(found.get());
    ASSERT_NE(foundStore, nullptr);
    TPropDevice* f1 = foundStore->AddDevice(1, 5, TDeviceModel::Sarna_PHOTO, true, 1);
    TPropDevice* f2 = foundStore->AddDevice(1, 9, TDeviceModel::Sarna_PHOTO, true, 1);
    ASSERT_TRUE(f1 && f2);
    f1->SetSerial_Number(QStringLiteral("2112345673"));
    f1->SetShort_Address(12);
    f1->SetLevel(3);
    f1->SetMapped(TNoYes::Yes);
    f1->SetNext_Address(0);
    f2->SetSerial_Number(QStringLiteral("2100000013"));
    f2->SetShort_Address(13);
    f2->SetNext_Address(12);   // wired behind f1
    f2->SetLevel(4);

    // Set up so that the two match modes disagree: e has the address of f1 but the serial number
    // of f2. The short address it receives, 12 or 13, tells which device was matched.
    TPropDevice* e = Detector(1, 5, 0);
    e->SetSerial_Number(QStringLiteral("2100000013"));
    TPropDevice* flagged = Detector(1, 9, Flagged(40));

    NewCatalog(TChannel::ADX_Sarn);
    CopyMappingInfoToExpected(found.get(), Panel.get());
    EXPECT_EQ(e->Short_Address(), 12) << "by address despite the other serial number";
    EXPECT_EQ(e->Level(), 3);
    EXPECT_EQ(e->Mapped(), TNoYes::Yes);
    EXPECT_EQ(flagged->Level(), 4);
    // f2 names its neighbour by short address 12, which is f1. The copy translates this to the
    // device address of f1, so 5 is stored and not 12.
    EXPECT_EQ(flagged->Next_Address(), 5) << "next device named by its device address";
    EXPECT_EQ(flagged->Short_Address(), Flagged(40));

    // The channel of the current catalog selects the match mode, so the catalog has to be replaced
    // before the copy is repeated.
    NewCatalog(TChannel::ADX_KVR);
    CopyMappingInfoToExpected(found.get(), Panel.get());
    EXPECT_EQ(e->Short_Address(), 13) << "by serial number, whatever the address";
    EXPECT_EQ(e->Device_Address(), 5);

    CopyMappingInfoToExpected(nullptr, Panel.get());   // nothing to copy, nothing changes
    EXPECT_EQ(e->Short_Address(), 13);
    // Here the mode is passed in directly, so the result does not depend on the catalog set above.
    EXPECT_EQ(FindMatchingDevice(1, e, found.get(), TMatchMode::mmBySerial), f2);
    EXPECT_EQ(FindMatchingDevice(1, e, found.get(), TMatchMode::mmByAddress), f1);
    EXPECT_EQ(FindMatchingDevice(1, e, nullptr, TMatchMode::mmByAddress), nullptr);
}

TEST(SerialNumbers, PackIntoTheRecordValue)
{
    const quint32 v = SerialTextToDWord(QStringLiteral("2112345673"));
    // The value is kept with its bytes swapped. Swapped back, the top byte 0x15 is 21, the first
    // two digits, and the lower three bytes 0x12D687 are 1234567. The final digit 3 is not stored;
    // SerialNumberText produces it again from the other parts.
    EXPECT_EQ(SwapDWord(v), 0x1512D687u);
    EXPECT_EQ(SerialNumberText(v), QStringLiteral("2112345673"));
    EXPECT_EQ(SerialTextToDWord(QString()), 0u);
    EXPECT_EQ(SwapDWord(SerialPartsToDWord(48, 5)), 0x30000005u);
    EXPECT_THROW(SerialTextToDWord(QStringLiteral("21A2345673")), EConvertError);
    // An empty text means no number and gives 0, but a text too short to hold the parts is an
    // error.
    EXPECT_THROW(SerialTextToDWord(QStringLiteral("2")), EConvertError);
}

TEST(SerialNumbers, SiblingFlipsTheLowestBitOfTheNumber)
{
    const QString even = SerialNumberText(SerialPartsToDWord(21, 1234566));
    const QString odd = SerialNumberText(SerialPartsToDWord(21, 1234567));
    EXPECT_EQ(odd, QStringLiteral("2112345673"));
    // Flipping the bit works both ways: 1234566 becomes 1234567 and 1234567 becomes 1234566, so
    // applying it twice returns the starting number. Adding 1 would not do that.
    EXPECT_EQ(SiblingSerialNumber(even), odd);
    EXPECT_EQ(SiblingSerialNumber(odd), even);
}

} // namespace
} // namespace zel::test
