// Changes of loop devices followed through the handlers of the loop device window: serial
// numbers passed on to the other addresses of a device, the questions before a type, base or
// follow option change, and the defaults a new device type brings. Results are read from the
// panel file saved and opened again.

#include "CaseName.h"
#include "TestDialogs.h"
#include "core/EnumNames.h"
#include "core/PropNotification.h"
#include "devices/DeviceFixture.h"
#include "editors/loopdevices/LoopDeviceChangeHandlers.h"
#include "editors/loopdevices/SerialNumbers.h"

#include <gtest/gtest.h>

#include <array>

namespace zel::test {
namespace {

// ---- Serial number arithmetic ----

struct SerialCase {
    const char* name;
    const char* text;
    // Expected result of SerialCheckDigit; -1 marks text that is not a number, so 0 stays a valid
    // digit.
    int checkDigit;
    // Expected result of NextSerialNumber, with its own check digit at the end; empty when the
    // text is not a number.
    const char* next;
};
// GoogleTest finds this overload by argument lookup and shows the case name in failure output
// instead of the raw bytes of the struct.
void PrintTo(const SerialCase& c, std::ostream* os) { *os << c.name; }

class SerialNumberRules : public ::testing::TestWithParam<SerialCase> {};

TEST_P(SerialNumberRules, CheckDigitAndNextNumber)
{
    const SerialCase& c = GetParam();
    // Nine digits and the same nine digits with a tenth must give the same result, because the
    // tenth is the check digit and takes no part in the sum.
    EXPECT_EQ(SerialCheckDigit(QString::fromLatin1(c.text)), c.checkDigit);
    EXPECT_EQ(NextSerialNumber(QString::fromLatin1(c.text)), QString::fromLatin1(c.next));
}

// The next number counts up the first nine digits and computes a new tenth. 123456789 + 1 =
// 123456790 has the weighted sum 69, so the digit is 1 and the result 1234567901. With 450000009
// the carry gives 450000010, sum 18, digit 2. Eight digits are padded after counting: 12345678 + 1
// becomes 012345679, sum 79, digit 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialNumberRules,
    ::testing::Values(
        // 3+2+9+4+15+6+21+8+27 = 95: (10 - 5) mod 10 = 5.
        SerialCase{"weighted sum 95 gives 5", "1234567895", 5, "1234567901"},
        SerialCase{"nine digits alone", "123456789", 5, "1234567901"},
        SerialCase{"no serial number stays none", "0000000000", 0, "0000000000"},
        SerialCase{"number runs into the next ten", "4500000096", 6, "4500000102"},
        SerialCase{"shorter text has digit 0", "12345678", 0, "0123456791"},
        SerialCase{"letters are no number", "45ABCDEFGH", -1, ""}),
    [](const auto& info) { return CaseName(info.param.name); });

// Unlike NextSerialNumber, this rule adds one to the whole ten-digit number, check digit included,
// and then overwrites the first two digits with the family.
TEST(RemoteZoneOutputSerial, WholeNumberPlusOneWithTenDigitsAndTheOutputFamily)
{
    // 0512345675 + 1 = 0512345676, then 05 is replaced by 07. The last digit is not recomputed:
    // the check digit of 071234567 would be 3, not 6.
    EXPECT_EQ(RemoteZoneOutputSerial(QStringLiteral("0512345675"), 7), QStringLiteral("0712345676"));
    // The all-zero number means no serial number, so it gets neither the increment nor the family.
    EXPECT_EQ(RemoteZoneOutputSerial(QStringLiteral("0000000000"), 7), QStringLiteral("0000000000"));
    EXPECT_EQ(RemoteZoneOutputSerial(QStringLiteral("05ABCDEFGH"), 7), QString());
}

// ---- The handlers on a panel ----

class RecordingView : public ILoopDeviceView {
public:
    void RefreshGrid() override { Calls << QStringLiteral("grid"); }
    void RefreshInspector() override { Calls << QStringLiteral("inspector"); }
    void ReshowNotifications() override { Calls << QStringLiteral("notifications"); }
    void ResetNotificationRows() override { Calls << QStringLiteral("rows"); }
    void SetInspectorValuesEnabled(bool enabled) override
    {
        // Both states go into the same list as the refreshes, so a test can check the order of the
        // calls as well as their presence.
        Calls << (enabled ? QStringLiteral("values on") : QStringLiteral("values off"));
    }
    // Grows over the whole test; a test that looks at one change clears it first or makes that
    // change the first one.
    QStringList Calls;
};

// Fixture for changes made through the property setters: the devices live in the panel's storage,
// the handlers react to the setters, and the outcome is read from the objects or from a reopened
// panel. Handlers are attached per device, so values set before attaching are plain preparation.
class Propagation : public DevicePanel {
protected:
    // Puts a device on loop 1. modelAddress is its position within a model that takes several
    // addresses, counted from 1.
    TPropDevice* Add(int address, TDeviceModel model, int modelAddress = 1)
    {
        TPropDevice* device = Store->AddDevice(1, address, model, true, modelAddress);
        // A failed add is recorded but does not end the test, so the result can still be null
        // here.
        EXPECT_NE(device, nullptr) << EnumToStr(model).toStdString();
        return device;
    }

    // A serial number of the device's family with the right check digit.
    static QString SerialFor(TPropDevice* device, const char* sevenDigits)
    {
        // Two digits of family, padded with zero, plus seven given digits make the nine that the
        // check digit is computed from. Family 5 with 1234567 gives 051234567, weighted sum 65,
        // digit 5, so 0512345675.
        const QString nine = QStringLiteral("%1").arg(device->Family_Type(), 2, 10, QLatin1Char('0')) +
                             QString::fromLatin1(sevenDigits);
        return nine + QString::number(SerialCheckDigit(nine));
    }

    // A block of count addresses from start, linked in pairs (start / start + 1, ...).
    std::vector<TPropDevice*> AddPairedBlock(int start, int count, TDeviceModel model)
    {
        // Start 40 and count 6 give the pairs 40/41, 42/43 and 44/45. The links join two
        // neighbours only, while the start address and the count describe the whole block.
        std::vector<TPropDevice*> block;
        for (int k = 0; k < count; ++k) {
            TPropDevice* d = Add(start + k, model, k + 1);
            // A failed add returns the shorter block, so the caller has to check its size before
            // using an index.
            if (!d)
                return block;
            d->SetStart_Address(start);
            d->SetNumberAddresses(count);
            // Even offsets are parents and odd ones their children; 0 stands for no link in that
            // direction.
            if (k % 2 == 0) {
                d->SetChild_Address(start + k + 1);
                d->SetParent_Address(0);
            } else {
                d->SetParent_Address(start + k - 1);
                d->SetChild_Address(0);
            }
            block.push_back(d);
        }
        return block;
    }

    // Each call replaces the reopened panel and destroys the one before, so device pointers taken
    // from an earlier reopening must not be used after it.
    QString SavedSerial(int address)
    {
        fReopened = Reopen();
        TPropDevice* device = TADXDeviceStorage::Of(fReopened.get())->GetDeviceByAddr(1, address);
        // The placeholder text cannot equal a serial number, so a missing device fails the
        // comparison readably instead of dereferencing null.
        return device ? device->Serial_Number() : QStringLiteral("<no device>");
    }

    TTestDialogs Dialogs;
    RecordingView View;
    // Declared after Dialogs and View because it is constructed with both; members are destroyed
    // in reverse order, so the handlers go first. It starts without a panel, which does not exist
    // until SetUp has run.
    TLoopDeviceChangeHandlers Handlers{nullptr, Dialogs, &View};
    std::unique_ptr<TADXPanel> fReopened;

    void SetUp() override
    {
        DevicePanel::SetUp();
        // Has to follow the base SetUp, which creates the panel.
        Handlers.SetPanel(Panel.get());
    }
};

// A two-address module and its linked module, as the window adds them.
class LinkedModule : public Propagation {
protected:
    void SetUp() override
    {
        Propagation::SetUp();
        // The cast gives null both for a failed add and for a device that is no module, so the one
        // assertion below covers the two.
        Parent = qobject_cast<TPropModule*>(Add(20, TDeviceModel::Sarna_MULTI_INPUT));
        ASSERT_NE(Parent, nullptr);
        Parent->SetStart_Address(20);
        TPropModule* linked = nullptr;
        // The catalog creates the module for address 2 of the parent's model and returns it
        // through the reference argument.
        ASSERT_TRUE(Catalog->AddLinkedModule(Parent, linked, 2));
        // Loop, links and start address are filled in before the storage receives the module at
        // address 21. Its parent link and start address both point to 20.
        linked->LoopNum = 1;
        linked->SetParent_Address(20);
        linked->SetChild_Address(0);
        linked->SetStart_Address(20);
        ASSERT_TRUE(Store->AddDevice(1, 21, linked, true, 20));
        // The window binds a linked module to the panel's module storage itself.
        TADXDeviceStorage* store = Store;
        // The lambdas run long after SetUp has returned, so they capture a copy of the storage
        // pointer; a reference to the local variable would dangle.
        linked->OnSetModule = [store](TPropDevice* sender, int loop, int address, const QString& name,
                                      const QString& value) {
            return store->SetModuleToStorage(sender, loop, address, name, value);
        };
        linked->OnGetModule = [store](TPropDevice* sender, int loop, int address, const QString& name) {
            return store->GetModuleFromStorage(sender, loop, address, name);
        };
        Linked = linked;
        // The parent's half of the link: no parent of its own, child at 21, two addresses in all.
        // Both directions must agree for a change to find its way from 20 to 21.
        Parent->SetParent_Address(0);
        Parent->SetChild_Address(21);
        Parent->SetNumberAddresses(2);
        // Attached last, so that the assignments above are not treated as changes made by a user.
        Handlers.Attach(Parent);
        Handlers.Attach(Linked);
    }
    TPropModule* Parent = nullptr;
    TPropModule* Linked = nullptr;
};

TEST_F(LinkedModule, GetsTheNextNumberWithItsOwnCheckDigit)
{
    // With family 5 this would be 0512345675, and the linked module would get 051234568 with the
    // digit 2, so 0512345682.
    const QString serial = SerialFor(Parent, "1234567");
    Parent->SetSerial_Number(serial);
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
    EXPECT_EQ(SavedSerial(21), NextSerialNumber(serial));
    EXPECT_EQ(Linked->Serial_Number().right(1).toInt(), SerialCheckDigit(Linked->Serial_Number()));
    // The linked module's own handler is back after the change.
    EXPECT_TRUE(bool(Linked->OnUpdate));
}

TEST_F(LinkedModule, NoSerialNumberGivesNoSerialNumber)
{
    // The linked module first gets a real number; otherwise zeros at address 21 would not show
    // that the parent's change had arrived.
    Linked->SetSerial_Number(SerialFor(Linked, "7654321"));
    Parent->SetSerial_Number(QStringLiteral("0000000000"));
    EXPECT_EQ(SavedSerial(21), QStringLiteral("0000000000"));
}

TEST_F(LinkedModule, BadCheckDigitIsRefusedKeptAndNotPassedOn)
{
    const QString good = SerialFor(Parent, "1234567");
    // One more than the right digit, modulo 10, is wrong in every case; 9 wraps to 0 and the text
    // keeps its ten characters.
    const QString bad = good.left(9) + QString::number((good.right(1).toInt() + 1) % 10);
    Linked->SetSerial_Number(QStringLiteral("0000000000"));
    Parent->SetSerial_Number(bad);
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Serial Number contains bad check digit!")});
    // The inspector's values are disabled while the message is up and enabled afterwards.
    EXPECT_EQ(View.Calls, (QStringList{QStringLiteral("values off"), QStringLiteral("values on")}));
    // Refused means not passed on: the parent keeps the typed number, even in the saved file,
    // while address 21 stays without one.
    EXPECT_EQ(SavedSerial(20), bad);
    EXPECT_EQ(SavedSerial(21), QStringLiteral("0000000000"));
}

TEST_F(LinkedModule, WrongFamilyOrShortNumberIsRefusedSilently)
{
    const QString good = SerialFor(Parent, "1234567");
    // The modulo keeps the family at two digits, so 99 becomes 00 and the number is wrong in
    // family, not in length.
    const QString otherFamily = QStringLiteral("%1").arg((Parent->Family_Type() + 1) % 100, 2, 10, QLatin1Char('0'));
    // The number with the other family keeps the old check digit, which no longer fits it either.
    // No message is expected even so, so the family mismatch must not end in the check digit
    // question. The explicit QString gives both list elements one type.
    for (const QString& refused : {QString(otherFamily + good.mid(2)), good.left(9)}) {
        Parent->SetSerial_Number(refused);
        EXPECT_EQ(Linked->Serial_Number(), QStringLiteral("0000000000")) << refused.toStdString();
    }
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
}

TEST_F(LinkedModule, ParentTypeOfAnotherMatchKeyResetsTheLinkedModule)
{
    // Address 1 of the model drives address 2; types 17 and 27 of the parent belong to two
    // different lists of linked types (1041 and 2041).
    ASSERT_EQ(Parent->DependentAddress(), 2);
    Parent->SetDevice_Type(TDeviceTypes(17));
    // Brings the linked module onto the list that belongs to parent type 17, so that the step to
    // type 27 really changes lists.
    ASSERT_TRUE(Catalog->SetLinkModuleProperties(Parent, Linked));
    ASSERT_EQ(Linked->DevTypeListID(), 1041);
    // Drops the calls caused by the preparation; the inspector refresh checked below must come
    // from the change to type 27.
    View.Calls.clear();

    Parent->SetDevice_Type(TDeviceTypes(27));
    EXPECT_EQ(int(Linked->Device_Type()), 22);   // the model's default for address 2
    EXPECT_EQ(Linked->DevTypeListID(), 2041);
    EXPECT_TRUE(View.Calls.contains(QStringLiteral("inspector")));
    EXPECT_TRUE(bool(Linked->OnUpdate));
    // The reset must reach the panel's storage and not just the object in memory.
    fReopened = Reopen();
    EXPECT_EQ(int(TADXDeviceStorage::Of(fReopened.get())->GetDeviceByAddr(1, 21)->Device_Type()), 22);
}

TEST_F(Propagation, SixAddressBlockNumbersEveryAddressInTurn)
{
    const std::vector<TPropDevice*> block = AddPairedBlock(40, 6, TDeviceModel::Sarna_REL);
    ASSERT_EQ(block.size(), 6u);
    block[0]->Enable(QStringLiteral("Serial_Number"));
    // Only the first address has a handler, so the numbers of the other five can come from nowhere
    // but its change.
    Handlers.AttachUpdate(block[0]);
    // The seven digits run 0000098, 0000099, 0000100 and on to 0000103, so the carry passes
    // through two places within the block.
    const QString serial = SerialFor(block[0], "0000098");
    block[0]->SetSerial_Number(serial);
    QString expected = serial;
    for (int k = 1; k < 6; ++k) {
        // Built on the previous expected number and not on the saved one, so one wrong address
        // does not shift the expectation for the next.
        expected = NextSerialNumber(expected);
        EXPECT_EQ(SavedSerial(40 + k), expected) << "address " << 40 + k;
    }
}

TEST_F(Propagation, SixteenAddressCarryReachesTheRemoteZoneOutputPart)
{
    std::vector<TPropDevice*> input;
    for (int k = 0; k < 16; ++k) {
        // Sixteen devices of one model share start address 1 and differ in their model address, 1
        // to 16.
        TPropDevice* d = Add(1 + k, TDeviceModel::Sarna_RZI_ZONE, k + 1);
        ASSERT_NE(d, nullptr);
        d->SetNumberAddresses(16);
        d->SetStart_Address(1);
        input.push_back(d);
    }
    TPropDevice* output = Add(17, TDeviceModel::Sarna_RZI_RELAY);
    // The output part has two addresses of its own, 17 and 18, behind the sixteen of the input
    // part.
    ASSERT_NE(Add(18, TDeviceModel::Sarna_RZI_RELAY, 2), nullptr);
    ASSERT_NE(output, nullptr);
    input[0]->Enable(QStringLiteral("Serial_Number"));
    Handlers.AttachUpdate(input[0]);
    // The digits run from 0000019 to 0000034 over the sixteen addresses, crossing a ten twice.
    const QString serial = SerialFor(input[0], "0000019");
    input[0]->SetSerial_Number(serial);

    QString expected = serial;
    for (int address = 2; address <= 16; ++address) {
        expected = NextSerialNumber(expected);
        EXPECT_EQ(SavedSerial(address), expected) << "address " << address;
    }
    // The whole number plus one, ten digits, with the output part's family in front.
    const qint64 plusOne = serial.toLongLong() + 1;
    // Padding to ten digits restores a leading zero of the family before mid(2) cuts the family
    // off. With input family 5 and output family 7, 0500000197 + 1 = 0500000198 becomes
    // 0700000198.
    const QString outputSerial = QStringLiteral("%1").arg(output->Family_Type(), 2, 10, QLatin1Char('0')) +
                                 QStringLiteral("%1").arg(plusOne, 10, 10, QLatin1Char('0')).mid(2);
    // The output part continues from the number of address 1, not from the last input address, 16.
    EXPECT_EQ(SavedSerial(17), outputSerial);
    // From the second output address on, the ordinary rule applies again, with a freshly computed
    // check digit.
    EXPECT_EQ(SavedSerial(18), NextSerialNumber(outputSerial));
}

// ---- Confirmations ----

TEST_F(Propagation, PhotoHeatSmokeElementQuestionNamesSecondaryZoneAndGroups)
{
    TPropDevice* device = Add(7, TDeviceModel::Sarna_PHOTO_HEAT);
    // Type, zone and groups are set before the confirmations are attached, so this preparation
    // raises no question.
    device->SetDevice_Type(TDeviceTypes(103));
    device->SetSecZone(qint64(1) << 3);          // zone 4
    // A decimal text holding a bit mask: 5 is binary 101, bits 0 and 2, hence groups 1 and 3.
    device->SetCorrelation_IN2(QStringLiteral("5"));   // groups 1 and 3
    Handlers.AttachConfirmations(device);

    // No has to come first: it must leave type, zone and groups untouched, or the second round
    // could not raise the identical question.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        Dialogs.Asked.clear();
        Dialogs.Answer = yes;
        device->SetDevice_Type(TDeviceTypes(15));
        EXPECT_EQ(Dialogs.Asked, QStringList{QStringLiteral("PHOTO_HEAT-SMOKE Device at address 7 will be removed from "
                                                            "Zone Number 4 Correlation Group 1,3 Continue?")});
        fReopened = Reopen();
        TPropDevice* saved = TADXDeviceStorage::Of(fReopened.get())->GetDeviceByAddr(1, 7);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(int(saved->Device_Type()), yes ? 15 : 103);
        // The zone is a mask too, so zone 4 reads back as 8, and Yes leaves 0.
        EXPECT_EQ(saved->SecZone(), yes ? 0 : qint64(8));
        EXPECT_EQ(saved->Correlation_IN2(), yes ? QStringLiteral("0") : QStringLiteral("5"));
    }
}

struct BaseCase {
    const char* name;
    TSarnaBaseType from;
    const char* output;
    TSarnaBaseType to;
    bool answer;
    // Number of questions expected, 0 or 1; with 0 the answer has no effect on the outcome.
    int questions;
    TSarnaBaseType baseAfter;
    TSarnaBaseFollowOption followAfter;
};
void PrintTo(const BaseCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from the GoogleTest base class, so the parameter comes from the
// interface class; TestWithParam would bring in that base a second time.
class BaseChange : public Propagation, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(BaseChange, AsksOnlyWhenACorrelationOutputIsLost)
{
    const BaseCase& c = GetParam();
    auto* detector = qobject_cast<TPropDetector*>(Add(5, TDeviceModel::Sarna_PHOTO));
    ASSERT_NE(detector, nullptr);
    detector->SetBase(c.from);
    // Set to a value other than None, so that the reset following an accepted base change can be
    // seen.
    detector->SetFollow_Option(TSarnaBaseFollowOption::foFollow_Alarm);
    detector->SetCorrelation_OUT(QString::fromLatin1(c.output));
    Handlers.AttachConfirmations(detector);
    Dialogs.Answer = c.answer;

    detector->SetBase(c.to);
    // A fatal check, because first() below must not be called on an empty list.
    ASSERT_EQ(Dialogs.Asked.size(), c.questions);
    if (c.questions) {
        EXPECT_EQ(Dialogs.Asked.first(),
                  QStringLiteral("Device %1 Base Type will be removed from its current Correlation output. Continue?")
                      .arg(detector->DisplayValue(QStringLiteral("Model"), EnumToStr(detector->Model()))));
    }
    EXPECT_EQ(detector->Base(), c.baseAfter);
    // An accepted base change sets the follow option back to None, with or without a question; a
    // refused one restores the base and leaves the option alone.
    EXPECT_EQ(detector->Follow_Option(), c.followAfter);
}

// The question depends on the new base and on the output together: with output 4, Standard and
// Isolator ask while Sounder does not. The sounder case carries the answer No to show that the
// change goes through unasked.
INSTANTIATE_TEST_SUITE_P(
    Cases, BaseChange,
    ::testing::Values(
        BaseCase{"relay base asks nothing", TSarnaBaseType::Standard, "0", TSarnaBaseType::Relay, true, 0,
                 TSarnaBaseType::Relay, TSarnaBaseFollowOption::foFollow_None},
        BaseCase{"standard base with an output answered No", TSarnaBaseType::Relay, "4", TSarnaBaseType::Standard,
                 false, 1, TSarnaBaseType::Relay, TSarnaBaseFollowOption::foFollow_Alarm},
        BaseCase{"isolator base with an output answered Yes", TSarnaBaseType::Relay, "4", TSarnaBaseType::Isolator,
                 true, 1, TSarnaBaseType::Isolator, TSarnaBaseFollowOption::foFollow_None},
        BaseCase{"sounder base with an output asks nothing", TSarnaBaseType::Relay, "4", TSarnaBaseType::Sounder,
                 false, 0, TSarnaBaseType::Sounder, TSarnaBaseFollowOption::foFollow_None}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(Propagation, FollowingTheHeadAsksBeforeLeavingTheCorrelationOutput)
{
    auto* detector = qobject_cast<TPropDetector*>(Add(5, TDeviceModel::Sarna_PHOTO));
    ASSERT_NE(detector, nullptr);
    detector->SetBase(TSarnaBaseType::Relay);
    detector->SetFollow_Option(TSarnaBaseFollowOption::foFollow_Alarm);
    detector->SetCorrelation_OUT(QStringLiteral("4"));
    Handlers.AttachConfirmations(detector);

    // No must put back the option and keep the output, since both belong to the same decision.
    Dialogs.Answer = false;
    detector->SetFollow_Option(TSarnaBaseFollowOption::foFollow_Head);
    EXPECT_EQ(detector->Follow_Option(), TSarnaBaseFollowOption::foFollow_Alarm);
    EXPECT_EQ(detector->Correlation_OUT(), QStringLiteral("4"));
    detector->SetFollow_Option(TSarnaBaseFollowOption::foFollow_Alarm_Verify);   // no question
    // Still the one question from the refused change; the step to Alarm_Verify added none.
    EXPECT_EQ(Dialogs.Asked.size(), 1);
    Dialogs.Answer = true;
    detector->SetFollow_Option(TSarnaBaseFollowOption::foFollow_Head);
    EXPECT_EQ(Dialogs.Asked.size(), 2);
    // Yes takes the detector out of its correlation output, and 0 is the value for none.
    EXPECT_EQ(detector->Correlation_OUT(), QStringLiteral("0"));
}

class ZoneModule : public Propagation {
protected:
    void SetUp() override
    {
        Propagation::SetUp();
        Module = Add(30, TDeviceModel::Sarna_INPUT_OUTPUT);
        ASSERT_NE(Module, nullptr);
        InputType = Module->Device_Type();
        // The tests below change an input into an output, which requires that the default type is
        // not an output already.
        ASSERT_FALSE(Catalog->IsDeviceAnOutput(Module->PanelModelID(), int(InputType)));
        // Takes the first output type of this panel model outside 80 and 18 to 21. The loop stops
        // at the first hit, because OutputType is then no longer negative.
        for (int t = 0; t < EnumCount<TDeviceTypes>() && OutputType < 0; ++t)
            if (t != 80 && (t < 18 || t > 21) && Catalog->IsDeviceAnOutput(Module->PanelModelID(), t))
                OutputType = t;
        ASSERT_GE(OutputType, 0);
        Module->SetZone(qint64(1) << 1);   // zone 2
        Handlers.AttachConfirmations(Module);
    }
    TPropDevice* Module = nullptr;
    TDeviceTypes InputType{};
    // -1 means not found yet; SetUp fails when it is still negative after the search.
    int OutputType = -1;
};

TEST_F(ZoneModule, MadeAnOutputAsksAndNoKeepsIt)
{
    Dialogs.Answer = false;
    Module->SetDevice_Type(TDeviceTypes(OutputType));
    ASSERT_EQ(Dialogs.Asked.size(), 1);
    EXPECT_EQ(Dialogs.Asked.first(),
              QStringLiteral("Device %1 at address 30 will be removed from Zone 2. Continue?")
                  .arg(Module->DisplayValue(QStringLiteral("Model"), EnumToStr(Module->Model()))));
    // The refused type must not have reached the panel's storage, so the answer is checked on the
    // saved device.
    fReopened = Reopen();
    TPropDevice* saved = TADXDeviceStorage::Of(fReopened.get())->GetDeviceByAddr(1, 30);
    EXPECT_EQ(saved->Device_Type(), InputType);
    // The mask value, not the zone number: zone 2 is bit 1, which happens to be 2 as well.
    EXPECT_EQ(saved->Zone(), 2);
}

TEST_F(ZoneModule, RemoteResetAsksAndYesLeavesTheZone)
{
    // No answer is set here, so the test relies on the test dialogs saying Yes by default.
    Module->SetDevice_Type(TDeviceTypes::dtRemote_Reset);
    EXPECT_EQ(Dialogs.Asked.size(), 1);
    EXPECT_EQ(Module->Device_Type(), TDeviceTypes::dtRemote_Reset);
    EXPECT_EQ(Module->Zone(), 0);
}

TEST_F(ZoneModule, ReadOnlyUserChangesNoDevice)
{
    // Without the right to edit, the change is undone before the question stage, so nothing is
    // asked.
    Dialogs.Authority = TAuthority::auOperator;
    Module->SetDevice_Type(TDeviceTypes(OutputType));
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
    EXPECT_EQ(Module->Device_Type(), InputType);

    Handlers.AttachUpdate(Module);
    // 999 serves as a marker: if the type's defaults were written, it would be replaced.
    TPropNotification* first = Module->GetEventNotification(1);
    first->SetCID(QStringLiteral("999"));
    // Calls the handler directly, because the setter above was already turned back and would not
    // show whether the update handler checks the authority itself.
    Handlers.DeviceUpdated(Module, QStringLiteral("Device_Type"));
    EXPECT_EQ(first->CID(), QStringLiteral("999"));
}

// ---- The device type's defaults ----

TEST_F(Propagation, NewTypeBringsItsNotificationDefaultsAndTheSameTypeAgainNothing)
{
    TPropDevice* device = Add(12, TDeviceModel::Sarna_PHOTO_HEAT);
    Handlers.Attach(device);
    TPropNotification* first = device->GetEventNotification(1);

    // Chosen again (the type the selection remembered): nothing more happens.
    Handlers.SetLastDeviceType(device->Device_Type());
    first->SetCID(QStringLiteral("999"));
    Handlers.DeviceUpdated(device, QStringLiteral("Device_Type"));
    EXPECT_EQ(first->CID(), QStringLiteral("999"));
    EXPECT_TRUE(View.Calls.isEmpty());

    // A carbon-monoxide alarm type: account 1 and every IP receiver.
    first->SetTelco_Account(TADXAccountType::atNone);
    first->SetIP_Account(QStringLiteral("None"));
    device->SetDevice_Type(TDeviceTypes(110));
    // The new type becomes the remembered one, so choosing it again would count as a repetition.
    EXPECT_EQ(Handlers.LastDeviceType(), TDeviceTypes(110));
    // The list was still empty after the repeated type, so these three calls, in this order,
    // belong to the one change.
    EXPECT_EQ(View.Calls, (QStringList{QStringLiteral("notifications"), QStringLiteral("grid"), QStringLiteral("rows")}));
    fReopened = Reopen();
    TPropDevice* saved = TADXDeviceStorage::Of(fReopened.get())->GetDeviceByAddr(1, 12);
    TPropNotification* savedFirst = saved->GetEventNotification(1);
    EXPECT_EQ(savedFirst->Telco_Account(), TADXAccountType::atAccount_1);
    EXPECT_EQ(savedFirst->IP_Account(), QStringLiteral("1,2,3,4,5,6,7,8"));
    EXPECT_NE(savedFirst->CID(), QStringLiteral("999"));
}

TEST_F(Propagation, AlternativeOperationSwitchesTheAlternativeCodes)
{
    TPropDevice* device = Add(14, TDeviceModel::Sarna_PHOTO_HEAT);
    // Set before the update handler is attached, so the type's own defaults do not interfere with
    // the codes checked below.
    device->SetDevice_Type(TDeviceTypes(104));
    Handlers.AttachUpdate(device);
    device->SetAltOperation(TNoYes::Yes);
    // Comparing arrays reports all three codes in one failure; the outer parentheses keep the
    // commas from splitting the macro's arguments.
    EXPECT_EQ((std::array{device->Alt_Input_Type(), device->Alt_Input_3_Type(), device->Alt_Personality()}),
              (std::array{1, 0, 1}));
    // Switching back writes a second set of codes, 3, 79 and 51, rather than clearing the three
    // fields.
    device->SetAltOperation(TNoYes::No);
    EXPECT_EQ((std::array{device->Alt_Input_Type(), device->Alt_Input_3_Type(), device->Alt_Personality()}),
              (std::array{3, 79, 51}));
}

TEST_F(Propagation, MessageLinesRefillTheGridAndOtherSendersAreNoDevice)
{
    TPropDevice* device = Add(15, TDeviceModel::Sarna_PHOTO);
    Handlers.AttachUpdate(device);
    device->SetMessage_Line_1(QStringLiteral("Lobby"));
    EXPECT_EQ(View.Calls, QStringList{QStringLiteral("grid")});
    // The sender is the panel's property object, so the handler returns false although the
    // property name is one it handles for devices.
    EXPECT_FALSE(Handlers.DeviceUpdated(Panel->PropPanel(), QStringLiteral("Message_Line_1")));
}

} // namespace
} // namespace zel::test
