// The loop device objects on their own: serial numbers, device type rules, byte pool, start
// addresses, detector base and follow rules.

#include "devices/PropDetector.h"
#include "devices/PropModule.h"
#include "core/CommonRoutines.h"
#include "core/EnumNames.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <memory>

namespace zel {
namespace {

// The device has no catalog or panel behind it, so only its own rules and the handlers a test
// installs take part. CreateProp returns a raw pointer that the caller has to own.
template <class T> std::unique_ptr<T> Make() { return std::unique_ptr<T>(CreateProp<T>(nullptr)); }

TEST(DeviceSerialNumber, FamilyAndCheckDigitRules)
{
    struct Row {
        int family;
        const char* serial;
        bool valid;
    };
    // The first two digits must be the family, padded to two places: family 5 needs 05, so a
    // number starting with 50 is refused. Ten zeros are accepted although they don't start with
    // 21.
    const Row rows[] = {
        {21, "2112345673", true}, {21, "2212345672", false}, {21, "0000000000", true},
        {5, "0512345675", true},  {5, "5012345675", false},
    };
    auto d = Make<TPropDetector>();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.serial);
        d->SetFamily_Type(r.family);
        d->SetSerial_Number(QLatin1String(r.serial));
        EXPECT_EQ(d->ValidateSerialNumber(), r.valid);
    }
    // The argument is the serial number without its last digit, and the result 3 is the tenth
    // digit of 2112345673 in the rows above. Eight digits instead of nine give -1.
    EXPECT_EQ(TPropDevice::SerialCheckDigit(QStringLiteral("211234567")), 3);
    EXPECT_EQ(TPropDevice::SerialCheckDigit(QStringLiteral("21123456")), -1);
}

TEST(DeviceSerialNumber, DuplicateAsksThePanel)
{
    auto d = Make<TPropModule>();
    // Without a handler there is nobody to ask, and the number counts as not duplicate.
    EXPECT_FALSE(d->IsDuplicate(QStringLiteral("Serial_Number"), QStringLiteral("2112345673")));
    QString asked;
    d->OnDuplicateSerialNumber = [&](TPropDevice*, const QString& s) {
        asked = s;
        return true;
    };
    EXPECT_TRUE(d->IsDuplicate(QStringLiteral("Serial_Number"), QStringLiteral("2112345673")));
    EXPECT_EQ(asked, QLatin1String("2112345673"));
    // The handler would answer true here as well, so the false result shows that it decides for
    // the serial number and not for this message line.
    EXPECT_FALSE(d->IsDuplicate(QStringLiteral("Message_Line_1"), QStringLiteral("x")));
}

TEST(DeviceType, ChangeRulesAndVeto)
{
    auto d = Make<TPropModule>();
    d->SetZone(5);
    d->SetDevice_Type(TDeviceTypes::dtAlarm);
    EXPECT_EQ(d->Zone(), 5);
    // Changing to dtRemote_Drill clears the zone, while the change to dtAlarm above left it at 5.
    d->SetDevice_Type(TDeviceTypes::dtRemote_Drill);
    EXPECT_EQ(d->Zone(), 0);

    // Setting the present value runs no rule.
    d->SetZone(7);
    d->SetDevice_Type(TDeviceTypes::dtRemote_Drill);
    EXPECT_EQ(d->Zone(), 7);

    QStringList pushed;
    d->OnSetModule = [&](TPropDevice*, int, int, const QString& name, const QString&) {
        pushed << name;
        return true;
    };
    // The handler refuses the change by setting abort. It has to be asked before anything is
    // stored, so the old type stays and the list of pushed names remains empty.
    d->OnBeforeDeviceTypeChange = [](TPropDevice*, TDeviceTypes, bool& abort) { abort = true; };
    d->SetDevice_Type(TDeviceTypes::dtMonitor);
    EXPECT_EQ(d->Device_Type(), TDeviceTypes::dtRemote_Drill);
    EXPECT_TRUE(pushed.isEmpty());
}

TEST(DeviceType, LatchedOutputs)
{
    auto d = Make<TPropModule>();
    // The range runs two values past either end of 81 to 87, so a limit that is off by one is
    // caught.
    for (int t = 79; t <= 89; ++t) {
        d->SetDevice_Type(TDeviceTypes(t));
        EXPECT_EQ(d->IsLatchedOutput(), t >= 81 && t <= 87) << t;
    }
}

TEST(DeviceAddresses, StartAddressOfDualDevice)
{
    // The start is the lower of the device's own address and its partner's, and 0 means no
    // partner. Address 10 with partner 11 starts at 10, with partner 9 it starts at 9, and alone
    // at 10.
    EXPECT_EQ(TPropDevice::CalcStartAddressForDual(11, 10, 0), 10);
    EXPECT_EQ(TPropDevice::CalcStartAddressForDual(10, 0, 11), 10);
    EXPECT_EQ(TPropDevice::CalcStartAddressForDual(10, 0, 9), 9);
    EXPECT_EQ(TPropDevice::CalcStartAddressForDual(10, 0, 0), 10);
}

TEST(DeviceBytePool, ReadAndWrite)
{
    QByteArray bytes("\x0A\xFF", 2);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    EXPECT_EQ(TPropDevice::ReadBytePoolFromStream(&in), QLatin1String("0AFF"));
    // The first read took both bytes, and a stream at its end gives an empty string instead of an
    // error.
    EXPECT_EQ(TPropDevice::ReadBytePoolFromStream(&in), QString());

    auto d = Make<TPropDetector>();
    // 96 hex digits stand for 48 bytes.
    EXPECT_EQ(d->Byte_Pool(), QString(96, u'0'));
    // With an odd number of digits the last one forms a byte of its own: 0AFF1 is written as 0A,
    // FF and 01.
    d->SetByte_Pool(QStringLiteral("0AFF1"));
    QByteArray out;
    QBuffer sink(&out);
    sink.open(QIODevice::WriteOnly);
    d->WriteBytePoolToStream(&sink);
    EXPECT_EQ(out, QByteArray("\x0A\xFF\x01", 3));

    d->SetByte_Pool(QStringLiteral("0AZZ"));
    // A pair that isn't hexadecimal raises an error instead of being written as some other byte.
    EXPECT_THROW(d->WriteBytePoolToStream(&sink), EConvertError);
}

TEST(DeviceState, ReconciledLivesInDirty)
{
    auto d = Make<TPropModule>();
    // Reconciled has no storage of its own: setting it writes 1 to Dirty, and a Dirty value of 2
    // reads back as not reconciled.
    d->SetReconciled(true);
    EXPECT_EQ(d->Dirty(), 1);
    d->SetDirty(2);
    EXPECT_FALSE(d->Reconciled());
}

TEST(DeviceState, PublicPropertiesReadTheStore)
{
    auto d = Make<TPropModule>();
    // The text x can't be converted to a number, so the three number properties show what they do
    // with an unreadable stored value.
    QHash<QString, QString> store{{QStringLiteral("Family_Type"), QStringLiteral("x")},
                                  {QStringLiteral("ModelID"), QStringLiteral("x")},
                                  {QStringLiteral("Start_Address"), QStringLiteral("x")},
                                  {QStringLiteral("IsInput"), QStringLiteral("true")}};
    // Set before the read handler is installed, so there is an earlier value that a getter can
    // keep or lose.
    d->SetFamily_Type(21);
    d->SetModelID(9);
    d->OnGetModule = [&](TPropDevice*, int, int, const QString& name) { return store.value(name); };
    // The same bad text has three outcomes: Family_Type keeps 21, ModelID becomes 0 instead of 9,
    // and Start_Address raises.
    EXPECT_EQ(d->Family_Type(), 21);                  // keep
    EXPECT_EQ(d->ModelID(), 0);                       // zero
    EXPECT_THROW(d->Start_Address(), EConvertError);  // raise
    EXPECT_TRUE(d->IsInput());
}

TEST(DetectorBase, IsolatorClearsTheOutputSide)
{
    auto d = Make<TPropDetector>();
    // The output side is filled in on a relay base first, so that the change to an isolator has
    // something to clear.
    d->SetBase(TSarnaBaseType::Relay);
    d->SetLatched(TNoYes::Yes);
    d->SetCorrelation_OUT(QStringLiteral("5"));
    d->SetFollow_Option(TSarnaBaseFollowOption::foFollow_Alarm);
    d->SetBase(TSarnaBaseType::Isolator);
    EXPECT_EQ(d->Correlation_OUT(), QLatin1String("0"));
    EXPECT_EQ(d->Follow_Option(), TSarnaBaseFollowOption::foFollow_None);
    EXPECT_EQ(d->Latched(), TNoYes::No);
    EXPECT_TRUE(d->IsHidden(QStringLiteral("Follow_Option")));
    EXPECT_TRUE(d->IsHidden(QStringLiteral("Latched")));
}

TEST(DetectorBase, SounderOffersRiserAndRelayOffersLatched)
{
    auto d = Make<TPropDetector>();
    d->SetBase(TSarnaBaseType::Sounder);
    EXPECT_FALSE(d->IsHidden(QStringLiteral("Follow_Option")));
    EXPECT_FALSE(d->IsEnumHidden(QStringLiteral("Follow_Option"), QStringLiteral("foFollow_Riser")));
    EXPECT_TRUE(d->IsHidden(QStringLiteral("Latched")));
    // The same object is switched over, so the visibility must be worked out again in both
    // directions: the riser option goes away and Latched comes back.
    d->SetBase(TSarnaBaseType::Relay);
    EXPECT_FALSE(d->IsHidden(QStringLiteral("Follow_Option")));
    EXPECT_TRUE(d->IsEnumHidden(QStringLiteral("Follow_Option"), QStringLiteral("foFollow_Riser")));
    EXPECT_FALSE(d->IsHidden(QStringLiteral("Latched")));
    // A relay base is an output whatever the stored flag says.
    d->SetIsOutput(false);
    EXPECT_TRUE(d->GetIsOutput());
    EXPECT_TRUE(d->IsRelaySounder());
}

TEST(DetectorBase, FollowCOOnTheCOModels)
{
    auto d = Make<TPropDetector>();
    // Model 82 can follow CO, while model 81 at the end of this test can't.
    d->SetModelID(82);
    d->SetBase(TSarnaBaseType::Relay);
    d->SetFollow_Option(TSarnaBaseFollowOption::foFollow_Alarm_Verify);
    EXPECT_TRUE(d->FollowCOCmpatibility());
    EXPECT_FALSE(d->IsHidden(QStringLiteral("Follow_CO")));
    d->SetFollow_CO(TNoYes::Yes);
    d->SetCorrelation_OUT(QStringLiteral("7"));
    // Moving to the riser option hides Follow_CO and also resets it to No and the output groups to
    // 0, so no hidden setting stays in force.
    d->SetFollow_Option(TSarnaBaseFollowOption::foFollow_Riser);
    EXPECT_TRUE(d->IsHidden(QStringLiteral("Follow_CO")));
    EXPECT_EQ(d->Follow_CO(), TNoYes::No);
    EXPECT_EQ(d->Correlation_OUT(), QLatin1String("0"));

    auto plain = Make<TPropDetector>();
    plain->SetModelID(81);
    plain->SetFollow_Option(TSarnaBaseFollowOption::foFollow_Alarm);
    EXPECT_FALSE(plain->FollowCOCmpatibility());
}

TEST(DetectorBase, VetoedChangesKeepTheOldValues)
{
    auto d = Make<TPropDetector>();
    d->OnBeforeBaseTypeChange = [](TPropDetector*, TSarnaBaseType, bool& abort) { abort = true; };
    d->OnBeforeFollowOptionChange = [](TPropDetector*, TSarnaBaseFollowOption, bool& abort) { abort = true; };
    d->SetBase(TSarnaBaseType::Sounder);
    d->SetFollow_Option(TSarnaBaseFollowOption::foFollow_Riser);
    // Nothing was set before the refused changes, so the values expected here are those of a new
    // detector.
    EXPECT_EQ(d->Base(), TSarnaBaseType::Standard);
    EXPECT_EQ(d->Follow_Option(), TSarnaBaseFollowOption::foFollow_Head);
}

TEST(DeviceNotifications, EightDefaults)
{
    auto d = Make<TPropModule>();
    const char* events[] = {"Active", "Active3", "Alarm Verify", "Disable", "Maintenance Alert", "Pre Alarm", "Test", "Trouble"};
    const char* cids[] = {"110", "200", "118", "500", "393", "118", "614", "373"};
    // The loop reads the pointer of each notification unchecked, so a wrong count has to end the
    // test here.
    ASSERT_EQ(d->Event_Notification_Count(), 8);
    for (int i = 0; i < 8; ++i) {
        // Notifications count from one while the arrays count from zero, so index 0 is compared
        // with notification 1.
        TPropNotification* n = d->GetEventNotification(i + 1);
        EXPECT_EQ(n->Event(), QLatin1String(events[i]));
        EXPECT_EQ(n->CID(), QLatin1String(cids[i]));
        EXPECT_EQ(n->IP_Account(), QLatin1String("1,2,3,4,5,6,7,8"));
        EXPECT_EQ(n->Telco_Account(), TADXAccountType::atAccount_1);
        EXPECT_EQ(n->NotificationNum, i + 1);
    }
}

TEST(DeviceModelNames, NamesAndFailures)
{
    EXPECT_EQ(DeviceModelFromName(QStringLiteral("Sarna_PHOTO")), TDeviceModel::Sarna_PHOTO);
    EXPECT_EQ(int(DeviceModelFromName(QStringLiteral("Sarna2_DUAL_CO"))), 87);
    // A code without a model still has a name, so names and codes convert into each other without
    // gaps.
    EXPECT_EQ(int(DeviceModelFromName(QStringLiteral("Unused_72"))), 72);
    // An unknown name raises instead of giving a default model.
    EXPECT_THROW(DeviceModelFromName(QStringLiteral("Sarna_PHOTO_MODEL")), EPropertyError);
    EXPECT_EQ(EnumCount<TDeviceModel>(), 88);
    EXPECT_EQ(EnumCount<TDeviceTypes>(), 147);
    EXPECT_EQ(EnumToStr(TDeviceTypes(39)), QLatin1String("dtRealy_Silence"));
}

} // namespace
} // namespace zel
