// The loop map as the technician uses it: cell colours of found devices against configured ones,
// Accept All, picking an expected device by hand, accepting one found device, and the lists of
// unconfigured and uninstalled devices.

#include "CaseName.h"
#include "core/PropADXLoop.h"
#include "devices/ActualExpectedModel.h"
#include "devices/DeviceFixture.h"
#include "devices/DeviceMismatches.h"
#include "devices/LoopMapModel.h"
#include "devices/ShortAddressAllocation.h"

#include <gtest/gtest.h>
#include <set>

namespace zel::test {
namespace {

// Serial numbers of the photo detector family (family 01 with their check digits) and others.
const QString kSerialA = QStringLiteral("0100000017");
// The serials differ in their last four digits, so a text cut down to digits 7 to 10 still tells
// them apart: 0017, 0025 and 0033.
const QString kSerialB = QStringLiteral("0100000025");
const QString kSerialC = QStringLiteral("0100000033");

// Two panels stand side by side: Panel with Store is the configured side, Mapping with Found is
// what was found on the loop. The model compares them for loop 1, so a test arranges devices on
// both sides first and builds the map afterwards.
class LoopMapModelTest : public DevicePanel {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines below use its Files(), PanelFile and
        // Panel.
        DevicePanel::SetUp();
        const QString mapFile = Files().GetActualMapPanelFileName(QStringLiteral("Lobby"));
        // The found side starts as a second copy of the same panel file, opened on its own, so
        // devices added to one side don't appear on the other. QFile::copy gives false when the
        // target already exists, which stops the set-up here.
        ASSERT_TRUE(QFile::copy(PanelFile, mapFile));
        Mapping = OpenInitialized(TPanelType::KvrC, mapFile);
        Mapping->PropPanel()->SetNumber_of_Loops(TNumLoop::nl4);
        // The version decides whether a map build renews the lists of releasing groups.
        // ButtonsOfReleasingModulesFollowTheirGroup lowers it to 14 and expects the lists to stay
        // as they were.
        Mapping->PropPanel()->SetDatabase_Version(QStringLiteral("16"));
        // A plain pointer into Mapping's storage, usable only while Mapping lives.
        Found = TADXDeviceStorage::Of(Mapping.get());
        Model = std::make_unique<TLoopMapModel>();
        Model->SetExpectedPanel(Panel.get());
        Model->SetActualPanel(Mapping.get());
        Model->SetLoopNumber(1);
    }
    void TearDown() override
    {
        // The model was given raw pointers to both panels, so it goes first, then the found panel,
        // and the base fixture last.
        Model.reset();
        Mapping.reset();
        DevicePanel::TearDown();
    }

public:
    // A found device of loop 1, communicating, with a short address of its own.
    TPropDevice* FoundDevice(int address, const QString& serial, TDeviceModel model = TDeviceModel::Sarna_PHOTO)
    {
        TPropDevice* d = Found->AddDevice(1, address, model, true, 1);
        EXPECT_NE(d, nullptr) << "found device at " << address;
        d->SetSerial_Number(serial);
        // The short address equals the device address unless a test sets another one afterwards,
        // as where 15 gets the short address 21.
        d->SetShort_Address(address);
        // Without this the cell would be grey whatever the comparison says, see the
        // NotCommunicating row.
        d->SetCommunicating(TNoYes::Yes);
        return d;
    }
    // The configured counterpart gets no short address here, so a test can see which one a
    // transfer brings.
    TPropDevice* Configured(int address, const QString& serial, TDeviceModel model = TDeviceModel::Sarna_PHOTO)
    {
        TPropDevice* d = Store->AddDevice(1, address, model, true, 1);
        EXPECT_NE(d, nullptr) << "configured device at " << address;
        d->SetSerial_Number(serial);
        return d;
    }
protected:
    // Builds the map of loop 1 (plain grid) and gives the colour of the found device's cell.
    TColor CellColorOf(TPropDevice* found)
    {
        // The map is built anew on each call, so changes made since the last build count.
        // Colouring comes second because it works on the cells that the build creates.
        Model->BuildMap(10);
        Model->ColorAllCells();
        for (int i = 0; i < Model->Map()->MapObjCount(); ++i)
            if (Model->FoundDeviceOf(Model->Map()->GetMapObj(i)) == found)
                return Model->Map()->GetMapObj(i)->fColor;
        // The function returns a value, so the ASSERT macros can't be used in it. ADD_FAILURE
        // records the failure and execution goes on to the return.
        ADD_FAILURE() << "no cell shows the device";
        return 0;
    }

    std::unique_ptr<TADXPanel> Mapping;
    TADXDeviceStorage* Found = nullptr;
    // Declared after Mapping, so even without TearDown it would be destroyed before the panel it
    // points to.
    std::unique_ptr<TLoopMapModel> Model;
};

// ---------------------------------------------------------------- legend colours

struct ColorRow {
    const char* Name;
    // Runs in the test body, after SetUp has opened both panels. The lambdas reach the fixture
    // from outside the class, which is why FoundDevice and Configured are public.
    std::function<TPropDevice*(LoopMapModelTest&)> Arrange; // returns the found device
    TColor Expected;
};
// Lets googletest print the row's name in messages instead of the raw bytes of the struct.
void PrintTo(const ColorRow& row, std::ostream* os) { *os << row.Name; }

// The fixture already derives from the googletest base class, so the parameter comes in through
// WithParamInterface rather than TestWithParam.
class LegendColours : public LoopMapModelTest, public ::testing::WithParamInterface<ColorRow> {};

TEST_P(LegendColours, CellTakesTheColourOfItsComparison)
{
    TPropDevice* found = GetParam().Arrange(*this);
    EXPECT_EQ(CellColorOf(found), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Map, LegendColours,
    ::testing::Values(
        ColorRow{"MatchedBySerial",
                 [](LoopMapModelTest& t) {
                     // No match mode is set in these rows, so the default applies, which pairs
                     // devices by serial number. Here model and address agree too, and the cell is
                     // white.
                     t.Configured(3, kSerialA);
                     return t.FoundDevice(3, kSerialA);
                 },
                 clWhite},
        ColorRow{"OtherModelIsError",
                 [](LoopMapModelTest& t) {
                     // The serial number still pairs the two, so the difference between ION and
                     // PHOTO is seen as an error and not as a device without a counterpart.
                     t.Configured(3, kSerialA, TDeviceModel::Sarna_ION);
                     return t.FoundDevice(3, kSerialA);
                 },
                 clRed},
        ColorRow{"OtherAddressIsError",
                 [](LoopMapModelTest& t) {
                     // Pairing by serial number finds the configured device at 4 for the found one
                     // at 3. The address is then one of the compared values, and its difference is
                     // an error.
                     t.Configured(4, kSerialA);
                     return t.FoundDevice(3, kSerialA);
                 },
                 clRed},
        ColorRow{"OtherMessageLineIsWarning",
                 [](LoopMapModelTest& t) {
                     // Only a text differs while serial number, model and address agree, which
                     // gives the milder yellow.
                     t.Configured(3, kSerialA)->SetMessage_Line_1(QStringLiteral("Lobby"));
                     return t.FoundDevice(3, kSerialA);
                 },
                 clYellow},
        ColorRow{"RelayBaseFoundAgainstSounderIsMatched",
                 [](LoopMapModelTest& t) {
                     // The base is set through TPropDetector, hence the cast from the general
                     // device type. This pair of unequal bases counts as equal in the direction
                     // shown: sounder configured, relay found.
                     qobject_cast<TPropDetector*>(t.Configured(3, kSerialA))->SetBase(TSarnaBaseType::Sounder);
                     TPropDevice* found = t.FoundDevice(3, kSerialA);
                     qobject_cast<TPropDetector*>(found)->SetBase(TSarnaBaseType::Relay);
                     return found;
                 },
                 clWhite},
        ColorRow{"DetectorAgainstModuleIsError",
                 [](LoopMapModelTest& t) {
                     // Same serial number and address, but a detector was found where a module is
                     // configured.
                     t.Configured(3, kSerialA, TDeviceModel::Sarna_INPUT);
                     return t.FoundDevice(3, kSerialA);
                 },
                 clRed},
        ColorRow{"NoExpectedIsUnconfigured", [](LoopMapModelTest& t) { return t.FoundDevice(3, kSerialA); }, clFuchsia},
        ColorRow{"ReleasingWithoutExpected",
                 [](LoopMapModelTest& t) { return t.FoundDevice(3, kSerialA, TDeviceModel::Sarna_REL); },
                 clReleasing},
        ColorRow{"NotCommunicatingStaysGreyWhateverDiffers",
                 [](LoopMapModelTest& t) {
                     // Taken alone, this model difference gives red, as in OtherModelIsError. It
                     // is here to show that missing communication outranks it.
                     t.Configured(3, kSerialA, TDeviceModel::Sarna_ION);
                     TPropDevice* found = t.FoundDevice(3, kSerialA);
                     // Replaces the Yes that FoundDevice has just set.
                     found->SetCommunicating(TNoYes::No);
                     return found;
                 },
                 clGray},
        ColorRow{"ReconciledKeepsItsColour",
                 [](LoopMapModelTest& t) {
                     TPropDevice* found = t.FoundDevice(3, kSerialA);
                     // Nothing is configured, so the cell would be fuchsia. The reconciled mark
                     // goes before that comparison.
                     found->SetReconciled(true);
                     return found;
                 },
                 clReconciled}),
    [](const ::testing::TestParamInfo<ColorRow>& info) { return CaseName(info.param.Name); });

TEST_F(LoopMapModelTest, LegendListsEveryCellColourOnce)
{
    std::set<TColor> colours;
    for (const TLegendEntry& entry : MapLegend())
        colours.insert(entry.Color);
    // These seven are the colours that the rows of LegendColours expect, so a colour added to the
    // comparison needs a legend entry and a place in this set.
    EXPECT_EQ(colours, (std::set<TColor>{clWhite, clRed, clYellow, clReconciled, clFuchsia, clGray, clReleasing}));
    // The two colours are pinned to exact numbers because they are easily swapped: one is the
    // other with its three bytes in reverse order.
    EXPECT_EQ(clReconciled, 0xFF8000u);
    EXPECT_EQ(clReleasing, 0x0080FFu);
}

// ---------------------------------------------------------------- map building

TEST_F(LoopMapModelTest, MappedLoopWithAnUnmappedDeviceWarnsAndDrawsThePlainGrid)
{
    // The loop claims to be mapped, but one of its two devices is not, because FoundDevice doesn't
    // set Mapped. A single such device is enough to drop the wiring tree.
    Mapping->GetPropLoop(1)->SetMapping(TNoYes::Yes);
    FoundDevice(3, kSerialA)->SetMapped(TNoYes::Yes);
    FoundDevice(4, kSerialB);
    int warnings = 0;
    Model->OnIncompleteMapping = [&] { warnings++; };
    Model->BuildMap(10);
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(Model->ShowDevicesAsMapped());
    // The plain grid has a cell for each device and none for the panel, hence 2. The tree adds the
    // panel's cell, hence 3 further down.
    ASSERT_EQ(Model->Map()->MapObjCount(), 2);

    // Marking the last device completes the mapping, but the layout is chosen during a build, so
    // the map has to be built again to change.
    Found->GetDeviceByAddr(1, 4)->SetMapped(TNoYes::Yes);
    Model->BuildMap(10);
    EXPECT_EQ(warnings, 1) << "a fully mapped loop asks nothing";
    EXPECT_TRUE(Model->ShowDevicesAsMapped());
    EXPECT_EQ(Model->Map()->MapObjCount(), 3) << "the panel's cell and two devices";
}

// With both short addresses 0, a lookup by short address could not tell the two devices apart. The
// cells must still lead to the devices at 3 and 4.
TEST_F(LoopMapModelTest, PlainGridTellsApartDevicesWithoutShortAddress)
{
    FoundDevice(3, kSerialA)->SetShort_Address(0);
    FoundDevice(4, kSerialB)->SetShort_Address(0);
    Model->BuildMap(10);
    ASSERT_EQ(Model->Map()->MapObjCount(), 2);
    EXPECT_EQ(Model->FoundDeviceOf(Model->Map()->GetMapObj(0))->Device_Address(), 3);
    EXPECT_EQ(Model->FoundDeviceOf(Model->Map()->GetMapObj(1))->Device_Address(), 4);
    EXPECT_EQ(Model->CellText(Model->Map()->GetMapObj(1)).section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("4"));
    EXPECT_EQ(Model->CellText(Model->Map()->GetMapObj(1)).section(QStringLiteral("\r\n"), 2, 2), QStringLiteral("0025"))
        << "with serial numbers, digits 7 to 10";
}

// A mapping read frees the found devices and puts those it reads in their place while the map
// is on show: the cells never show a device that is gone, and show the new ones.
struct TRereadCase {
    const char* Name;
    bool Mapped; // the loop drawn as a wiring tree, else as the plain grid
};
void PrintTo(const TRereadCase& c, std::ostream* os) { *os << c.Name; }

// Reads the map through the model each time and keeps no device pointers across a deletion, so the
// tests see what the cells lead to at that moment.
class MapDuringARead : public LoopMapModelTest, public ::testing::WithParamInterface<TRereadCase> {
protected:
    void Place(int address, const QString& serial)
    {
        TPropDevice* d = FoundDevice(address, serial);
        // The tree is drawn only if each found device is mapped. The plain grid case sets the mark
        // as well, so the loop's own flag alone decides the layout.
        d->SetMapped(TNoYes::Yes);
    }
    // The found devices of the map's cells, in cell order.
    std::vector<TPropDevice*> Shown() const
    {
        // FoundDeviceOf gives null for the panel's cell of the tree and for a cell whose device
        // was deleted, so both are left out.
        std::vector<TPropDevice*> shown;
        for (int i = 0; i < Model->Map()->MapObjCount(); ++i)
            if (TPropDevice* d = Model->FoundDeviceOf(Model->Map()->GetMapObj(i)))
                shown.push_back(d);
        return shown;
    }
};

TEST_P(MapDuringARead, TheCellsShowOnlyTheDevicesThePanelHolds)
{
    Mapping->GetPropLoop(1)->SetMapping(GetParam().Mapped ? TNoYes::Yes : TNoYes::No);
    Place(3, kSerialA);
    Place(4, kSerialB);
    Model->BuildMap(10);
    // Makes sure the parameter really led to the layout it names, otherwise both cases could run
    // on the same one.
    ASSERT_EQ(Model->ShowDevicesAsMapped(), GetParam().Mapped);
    ASSERT_EQ(Shown().size(), 2u);

    // The map is not built again from here to the end of the test. The cells stay while their
    // devices are freed, so they have to notice the deletion themselves.
    Found->DeleteAllDevices();
    ASSERT_TRUE(Shown().empty()) << "no cell keeps a device that is gone";
    for (int i = 0; i < Model->Map()->MapObjCount(); ++i)
        EXPECT_TRUE(Model->CellText(Model->Map()->GetMapObj(i)).isEmpty());

    // Address 3 is filled again, now with serial number C, while 4 stays empty. One device must
    // therefore show, and the serial number proves that it is the new one and not the freed one
    // with A.
    Place(3, kSerialC);
    const std::vector<TPropDevice*> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front(), Found->GetDeviceByAddr(1, 3));
    EXPECT_EQ(shown.front()->Serial_Number(), kSerialC);
}

// Googletest allows no spaces in case names, so names such as "wiring tree" go through CaseName.
INSTANTIATE_TEST_SUITE_P(Layouts, MapDuringARead,
                         ::testing::Values(TRereadCase{"wiring tree", true}, TRereadCase{"plain grid", false}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// ---------------------------------------------------------------- Accept All

TEST_F(LoopMapModelTest, AcceptAllAddsMissingDevicesMovesMatchedOnesAndSkipsReleasing)
{
    FoundDevice(5, kSerialA);                                 // nothing configured: added
    FoundDevice(7, kSerialB);                                 // configured at 9: moved
    FoundDevice(11, kSerialC, TDeviceModel::Sarna_REL); // skipped
    Configured(9, kSerialB);
    Model->BuildMap(10);
    // Taken before the accept, to be compared with the total afterwards.
    const TLoopMapModel::TCounts before = Model->ExpectedCounts();
    std::vector<int> progress;
    EXPECT_TRUE(Model->AcceptAll([&](int done) { progress.push_back(done); }));

    // Progress is reported for the two devices that are handled, at 5 and 7. The releasing module
    // at 11 makes no step.
    EXPECT_EQ(progress, (std::vector<int>{1, 2}));
    ASSERT_NE(Store->GetDeviceByAddr(1, 5), nullptr);
    EXPECT_EQ(Store->GetDeviceByAddr(1, 5)->Model(), TDeviceModel::Sarna_PHOTO);
    ASSERT_NE(Store->GetDeviceByAddr(1, 7), nullptr);
    EXPECT_EQ(Store->GetDeviceByAddr(1, 7)->Serial_Number(), kSerialB);
    EXPECT_EQ(Store->GetDeviceByAddr(1, 9), nullptr) << "moved, not copied";
    EXPECT_EQ(Store->GetDeviceByAddr(1, 11), nullptr);
    // Only the device at 5 is new. The one moved from 9 to 7 leaves the total as it is, and the
    // skipped one adds nothing.
    EXPECT_EQ(Model->ExpectedCounts().Total(), before.Total() + 1);
    EXPECT_TRUE(Found->GetDeviceByAddr(1, 5)->Reconciled());
    EXPECT_FALSE(Found->GetDeviceByAddr(1, 11)->Reconciled());
    // CellColorOf builds the map again, so this also shows that the reconciled mark sits on the
    // found device and outlives a build.
    EXPECT_EQ(CellColorOf(Found->GetDeviceByAddr(1, 7)), clReconciled);
    EXPECT_EQ(CellColorOf(Found->GetDeviceByAddr(1, 11)), clReleasing);
}

// Serial number B would have to move from 9 to 7, but C holds 7. The result is false and both
// configured devices keep their places.
TEST_F(LoopMapModelTest, AcceptAllLeavesADeviceWhereTheFoundAddressIsTaken)
{
    FoundDevice(7, kSerialB);
    Configured(9, kSerialB);
    Configured(7, kSerialC); // holds the found address under another serial number
    Model->BuildMap(10);
    EXPECT_FALSE(Model->AcceptAll());
    EXPECT_EQ(Store->GetDeviceByAddr(1, 9)->Serial_Number(), kSerialB) << "not moved onto a taken address";
    EXPECT_EQ(Store->GetDeviceByAddr(1, 7)->Serial_Number(), kSerialC);
}

// ---------------------------------------------------------------- one found device

TEST_F(LoopMapModelTest, SelectExpectedBySerialTakesIdentityAndFlagsTheShortAddressForRenewal)
{
    TPropDevice* found = FoundDevice(15, kSerialA);
    // A short address unlike the device address 15 shows which of the two numbers is passed on.
    found->SetShort_Address(21);
    TPropDevice* chosen = Configured(12, kSerialB);
    Configured(13, kSerialC, TDeviceModel::Sarna_ION); // another model: not offered
    Model->BuildMap(10);
    // The comparison refers to the model, so it is a local of the test and ends before TearDown
    // frees the model. The map is built before it.
    TActualExpectedModel compare(*Model);
    std::vector<int> recoloured;
    // Set before the transfer, so that a repaint request during the transfer is recorded.
    compare.OnUpdateCellColor = [&](int shortAddress) { recoloured.push_back(shortAddress); };
    compare.SetActual(found);
    EXPECT_TRUE(compare.SelectExpectedEnabled());
    EXPECT_EQ(compare.SelectCandidates(), QList<TPropDevice*>{chosen});

    // The choice takes two steps: the transfer writes the found values into the chosen device,
    // then the finish closes the selection. The checks below look at the state after both.
    compare.TransferToChosen(chosen);
    compare.FinishSelectExpected();
    EXPECT_EQ(chosen->Serial_Number(), kSerialA);
    // The short address holds the number and a renewal flag together. With the flag taken off it
    // is the found device's 21.
    EXPECT_TRUE(IsRenewalFlagged(chosen->Short_Address()));
    EXPECT_EQ(WithoutRenewalFlag(chosen->Short_Address()), 21);
    EXPECT_EQ(compare.Expected(), chosen);
    EXPECT_TRUE(found->Reconciled());
    // One repaint is asked for, under the plain short address 21 and without the flag, since that
    // is the found device's own number.
    EXPECT_EQ(recoloured, std::vector<int>{21});
    EXPECT_EQ(chosen->Device_Address(), 12) << "the expected device stays where it is";
}

TEST_F(LoopMapModelTest, SelectExpectedByAddressCopiesWithoutRenewal)
{
    // Set before the build, so that the devices are paired by address: both stand at 12 although
    // their serial numbers differ.
    Model->SetMatchMode(TMatchMode::mmByAddress);
    TPropDevice* found = FoundDevice(12, kSerialA);
    TPropDevice* chosen = Configured(12, kSerialB);
    Model->BuildMap(10);
    TActualExpectedModel compare(*Model);
    compare.SetActual(found);
    compare.TransferToChosen(chosen);
    compare.FinishSelectExpected();
    EXPECT_EQ(chosen->Serial_Number(), kSerialA);
    // Equal to the plain 12 of the found device, so no renewal flag was added, unlike in the
    // selection by serial number.
    EXPECT_EQ(chosen->Short_Address(), 12);
    EXPECT_EQ(compare.Expected(), chosen);
}

TEST_F(LoopMapModelTest, AcceptActualWithoutExpectedAddsOneAndMarksTheRowsSame)
{
    TPropDevice* found = FoundDevice(6, kSerialA);
    found->SetMessage_Line_1(QStringLiteral("Hall"));
    Model->BuildMap(10);
    TActualExpectedModel compare(*Model);
    compare.SetActual(found);
    ASSERT_TRUE(compare.AcceptActualEnabled());
    compare.AcceptActual();
    ASSERT_NE(compare.Expected(), nullptr);
    // The new configured device takes the loop and the address of the found one.
    EXPECT_EQ(compare.Expected(), Store->GetDeviceByAddr(1, 6));
    EXPECT_TRUE(found->Reconciled());
    for (int row = 0; row < compare.RowCount(); ++row) {
        // The two message lines are left out, so this check says nothing about them. The remaining
        // rows must show no difference once the device is accepted.
        if (compare.PropNameAt(row) != QLatin1String("Message_Line_1") && compare.PropNameAt(row) != QLatin1String("Message_Line_2")) {
            EXPECT_EQ(compare.RowDifference(row), TRowDifference::Same) << compare.PropNameAt(row).toStdString();
        }
    }
}

TEST_F(LoopMapModelTest, ButtonsOfReleasingModulesFollowTheirGroup)
{
    TPropDevice* head = FoundDevice(20, kSerialA, TDeviceModel::Sarna_REL);
    Model->BuildMap(10);
    TActualExpectedModel compare(*Model);
    compare.SetActual(head);
    // A releasing module can't be accepted singly, just as Accept All skips it. Choosing an
    // expected one stays possible as long as its serial number begins a group.
    EXPECT_FALSE(compare.AcceptActualEnabled());
    EXPECT_TRUE(compare.SelectExpectedEnabled()) << "its serial number begins a group";
    // A list entry reads serial number, dash, position, equals sign, serial number:
    // 0100000017-1=0100000017 for the first member.
    EXPECT_TRUE(Model->RelModules().contains(kSerialA + QStringLiteral("-1=") + kSerialA));

    Mapping->PropPanel()->SetDatabase_Version(QStringLiteral("14"));
    // The kept lists still name serial number A, so the module needs another one to fall outside
    // its group. With A it would still be found there.
    head->SetSerial_Number(kSerialB);
    Model->BuildMap(10);
    // The state of the buttons belongs to the device that was set, so it is set again after the
    // build.
    compare.SetActual(head);
    EXPECT_FALSE(compare.SelectExpectedEnabled()) << "old panels keep the lists as they were";
}

TEST_F(LoopMapModelTest, ReleasingGroupRunningPastItsListSkipsTheMissingSteps)
{
    // One releasing module found: its group list holds one entry, the walk asks for entries
    // 0, 2 and 4 of the group and configured devices at 40, 42 and 44, of which only 40 exists.
    TPropDevice* head = FoundDevice(20, kSerialA, TDeviceModel::Sarna_REL);
    // Six addresses, walked in steps of two, give the offsets 0, 2 and 4.
    head->SetNumberAddresses(6);
    TPropDevice* chosen = Configured(40, kSerialB, TDeviceModel::Sarna_REL);
    Model->BuildMap(10);
    TActualExpectedModel compare(*Model);
    compare.SetActual(head);
    ASSERT_TRUE(compare.SelectExpectedEnabled());
    ASSERT_TRUE(compare.SelectCandidates().contains(chosen));
    compare.TransferToChosen(chosen);
    compare.FinishSelectExpected();
    EXPECT_EQ(chosen->Serial_Number(), kSerialA);
    EXPECT_TRUE(head->Reconciled());
    EXPECT_EQ(Store->GetNumDevices(1), 1) << "nothing added for the missing addresses";
}

// ---------------------------------------------------------------- mismatches

struct MismatchRow {
    const char* Name;
    TChannel Channel;
    int Unconfigured;
    int Uninstalled;
    int SerialColumns;
};
void PrintTo(const MismatchRow& row, std::ostream* os) { *os << row.Name; }

// Each row runs the same four devices under another channel, so a different result comes from the
// channel's rule and not from the data.
class MismatchTotals : public LoopMapModelTest, public ::testing::WithParamInterface<MismatchRow> {};

TEST_P(MismatchTotals, CountByTheChannelsRule)
{
    // Found: 3 (A), 4 (B); configured: 3 (B), 8 (C). By address 3 matches; by serial B matches.
    FoundDevice(3, kSerialA);
    FoundDevice(4, kSerialB);
    Configured(3, kSerialB);
    Configured(8, kSerialC);
    // By address, 3 meets 3, which leaves 4 unconfigured and 8 uninstalled. By serial number, B at
    // 4 meets B at 3, which leaves A and C. Both rules give 1 and 1, and a channel without a rule
    // leaves 2 and 2.
    const TDeviceMismatches lists = ListDeviceMismatches(Mapping.get(), Panel.get(), 1, GetParam().Channel);
    EXPECT_EQ(lists.Unconfigured.size(), GetParam().Unconfigured);
    EXPECT_EQ(lists.Uninstalled.size(), GetParam().Uninstalled);
    EXPECT_EQ(lists.UnconfiguredHeader.count(QStringLiteral("Serial Number")), GetParam().SerialColumns);
    EXPECT_EQ(lists.UninstalledHeader.count(QStringLiteral("Serial Number")), GetParam().SerialColumns);
    // The number is padded with zeros to three digits: 1 gives "Total = 001".
    EXPECT_EQ(MismatchTotalText(int(lists.Unconfigured.size())),
              QStringLiteral("Total = %1").arg(GetParam().Unconfigured, 3, 10, QLatin1Char('0')));
}

INSTANTIATE_TEST_SUITE_P(Map, MismatchTotals,
                         ::testing::Values(MismatchRow{"QorByAddressWithoutSerials", TChannel::ADX_Qor, 1, 1, 0},
                                           MismatchRow{"SarnByAddress", TChannel::ADX_Sarn, 1, 1, 1},
                                           MismatchRow{"KvrBySerial", TChannel::ADX_KVR, 1, 1, 1},
                                           MismatchRow{"OtherChannelMatchesNothing", TChannel::Pelk, 2, 2, 1}),
                         [](const ::testing::TestParamInfo<MismatchRow>& info) { return CaseName(info.param.Name); });

TEST_F(LoopMapModelTest, MismatchRowsShowAddressWithThreeDigits)
{
    // Address and serial number both differ from the configured device, so neither rule could pair
    // them and each list gets one row.
    FoundDevice(4, kSerialB);
    Configured(8, kSerialC)->SetMessage_Line_1(QStringLiteral("Stair"));
    const TDeviceMismatches lists = ListDeviceMismatches(Mapping.get(), Panel.get(), 1, TChannel::ADX_KVR);
    ASSERT_EQ(lists.Unconfigured.size(), 1);
    EXPECT_EQ(lists.Unconfigured[0][0], QStringLiteral("004"));
    // The two lists have different columns: the serial number is third among the unconfigured and
    // second among the uninstalled.
    EXPECT_EQ(lists.Unconfigured[0][2], kSerialB);
    ASSERT_EQ(lists.Uninstalled.size(), 1);
    EXPECT_EQ(lists.Uninstalled[0], (QStringList{QStringLiteral("008"), kSerialC, QStringLiteral("Stair"), QString()}));
}

} // namespace
} // namespace zel::test
