// The dialer memory of the TORDACT and VOXDACT modules of plain panels and of the Vox panel's
// built-in dialer: block layouts, the worked examples, refused values and round trips through
// a simulated dialer memory for every model and dialer kind.

#include "panels/ConvPanelFixture.h"

#include "comm/conventional/ConvCodecSupport.h"
#include "comm/conventional/ConvDialerImage.h"
#include "core/PropAccount.h"
#include "core/PropBanner.h"
#include "core/PropConvVoxDialer.h"
#include "core/PropConvVoxDialerAccount.h"
#include "core/PropConvVoxDialerConfig.h"
#include "core/PropIDCEvent.h"
#include "core/PropIDCZone.h"
#include "core/PropNACEvent.h"
#include "core/PropNACZone.h"
#include "core/PropPanel.h"
#include "core/PropRestoreEvent.h"
#include "core/PropSystemEvent.h"
#include "core/PropVoxDialer.h"
#include "core/PropVoxIDCEvent.h"
#include "core/PropVoxIDCZone.h"
#include "core/PropVoxNACEvent.h"
#include "core/PropVoxNACZone.h"
#include "core/PropVoxPanel.h"
#include "core/PropVoxSystemEvent.h"

using namespace zel;
using namespace zel::test;

namespace {

QByteArray Hex(const char* text) { return QByteArray::fromHex(QByteArray(text)); }

// One panel type with its dialer; the name also becomes part of the test name, so it may hold only
// letters, digits and underscores.
struct DialerCase {
    const char* name;
    TPanelType type;
    TDialerModel model; // plain panels only
};

// Without this GoogleTest would print the struct as raw bytes in its messages.
void PrintTo(const DialerCase& c, std::ostream* os) { *os << c.name; }

// The number of the system event kept in each slot of the dialer memory, indexed by slot - 1. Slot
// 9, for example, holds event 21 of the plain list and event 22 of the Vox list.
const int TorSlots[] = {13, 7, 2, 4, 5, 1, 6, 12, 21, 3, 20, 11, 17, 18, 19, 14, 15, 16, 9, 10, 8};
// One entry longer than the plain table: event 18 in the last slot has no plain counterpart, so
// comparisons between the two lists stop at slot 21.
const int VoxSlots[] = {13, 7, 2, 4, 5, 1, 6, 12, 22, 3, 21, 11, 17, 19, 20, 14, 15, 16, 9, 10, 8, 18};

QString Digit(int n) { return ConvHexText(n); }
// The product is reduced before 100 is added, so the result stays within 100 to 999 and has three
// digits: 1 gives 137, and 25 gives 925, reduced to 25, so 125.
QString Cid(int n) { return QStringLiteral("%1").arg(100 + 37 * n % 900, 3, 10, QLatin1Char('0')); }

class ConvDialer : public ConvPanelFiles {
protected:
    // Creates a panel file under the given name and opens it. The name has to differ between
    // panels of the same test, or they would share a file.
    std::unique_ptr<TConvFamilyPanel> OpenNew(const DialerCase& c, const char* name)
    {
        auto panel = Open<TConvFamilyPanel>(c.type, NewPanelFile(QLatin1String(name), c.type));
        // The cast fails for Vox panels, whose dialer is built in, so the model of the case is
        // ignored there.
        if (auto* conv = dynamic_cast<TConvPanel*>(panel.get()))
            conv->PropPanel()->SetDialer_Model(c.model);
        return panel;
    }

    // The settings block of the panel's dialer as written, and the dialer object of a VOXDACT
    // module or a Vox panel.
    static TPropVoxDialer* VoxSettings(TConvFamilyPanel& panel, TConvDialerImage& image, TConvDialerTransfer& t)
    {
        QStringList lines;
        EXPECT_TRUE(image.Encode(TConvDialerBlock::Settings, 0, t, lines));
        return qobject_cast<TPropVoxDialer*>(image.Kind() == TConvDialerKind::Vox
                                                 ? panel.PropDialer()
                                                 : static_cast<TConvPanel&>(panel).PropVoxDialer());
    }

    // Writes the blocks into a dialer memory and reads every block of the read back into the
    // panel; the lines of the read are returned.
    static QStringList ReadBack(TConvFamilyPanel& panel, const std::vector<TConvDialerTransfer>& blocks)
    {
        // The blocks go through a memory image because reading splits the memory at other
        // addresses than writing does. Bytes that no block covers read as zero.
        QByteArray memory(1024, '\0');
        for (const TConvDialerTransfer& b : blocks) {
            // The replacement below is as long as the data, so a block of the wrong length would
            // cover too much or too little of its neighbours, or even change the length of the
            // memory.
            EXPECT_EQ(b.data.size(), b.size);
            memory.replace(b.address, b.data.size(), b.data);
        }
        // One image decodes all blocks in the order of the plan. This matters for zone digits,
        // where the result for the first zone is revised by the zones after it.
        TConvDialerImage image(panel);
        QStringList lines;
        for (const TConvDialerTransfer& r : image.ReadPlan())
            EXPECT_TRUE(image.Decode(r, QByteArrayView(memory).sliced(r.address, r.size), lines));
        return lines;
    }

    // Encodes the whole panel through a new image, so nothing learned in an earlier read can
    // influence the blocks.
    static std::vector<TConvDialerTransfer> Write(TConvFamilyPanel& panel)
    {
        TConvDialerImage image(panel);
        std::vector<TConvDialerTransfer> blocks;
        QStringList lines;
        EXPECT_TRUE(image.BuildWrite(blocks, lines)) << lines.join('\n').toStdString();
        return blocks;
    }
};

// Values other than the template's in every block of the dialer kind.
void VaryAccount(TPropAccount* a, int n)
{
    // The two accounts get different values in every field, so swapped records would show. Between
    // them the phone numbers cover an empty row, dashes that are not dialled, and the characters
    // star, comma and number sign.
    a->SetAccount_ID(n == 1 ? QStringLiteral("12AB") : QStringLiteral("9F0C"));
    a->SetPrimary_Phone(n == 1 ? QStringLiteral("555-1234") : QStringLiteral("*70,18005551212#"));
    a->SetSecondary_Phone(n == 1 ? QStringLiteral("") : QStringLiteral("9,4165550000"));
    a->SetRetry_Count(n == 1 ? 7 : 3);
    a->SetRetry_Time(n == 1 ? 8 : 9);
    a->SetEvent_Format(n == 1 ? TEventFormat::rf42 : TEventFormat::rfCID);
}

void VaryZones(TConvFamilyPanel& panel)
{
    // Both reporting values run through the four account types. The trouble value is two steps
    // ahead of the activity value, so the two differ in every zone: zone 1 gets 1 and 3, zone 2
    // gets 2 and 0.
    for (int n = 1; n <= panel.NumIDCZones(); ++n) {
        const auto act = static_cast<TAccountType>(n % 4);
        const auto trbl = static_cast<TAccountType>((n + 2) % 4);
        if (auto* vox = dynamic_cast<TVoxPanel*>(&panel)) {
            vox->GetPropIDCZone(n)->SetAct_Reporting(act);
            vox->GetPropIDCZone(n)->SetTrbl_Reporting(trbl);
            vox->GetPropIDCZone(n)->SetDescription(QStringLiteral("Zone text %1").arg(n));
        } else {
            auto& conv = static_cast<TConvPanel&>(panel);
            conv.GetPropIDCZone(n)->SetAct_Reporting(act);
            conv.GetPropIDCZone(n)->SetTrbl_Reporting(trbl);
        }
    }
    for (int m = 1; m <= panel.NumNACZones(); ++m) {
        const auto trbl = static_cast<TAccountType>((m + 1) % 4);
        // PropNACZoneAs gives null when the zone is of the other class, which picks the branch
        // without asking for the panel type.
        if (auto* v = panel.PropNACZoneAs<TPropVoxNACZone>(m))
            v->SetTrbl_Reporting(trbl);
        else
            panel.PropNACZoneAs<TPropNACZone>(m)->SetTrbl_Reporting(trbl);
    }
    // A line shorter than the display and an empty one take different paths: the first comes back
    // padded, the second stays empty.
    panel.PropBanner()->SetLine_1(QStringLiteral("Fire Hall 7"));
    panel.PropBanner()->SetLine_2(QString());
}

void VaryVoxDialer(TPropVoxDialer* d)
{
    // The two restore flags differ, and so do the start and end values of each daylight saving
    // pair; reading one of a pair into the other's place would therefore be noticed.
    d->SetAccount_1_Restore(TNoYes::Yes);
    d->SetAccount_2_Restore(TNoYes::No);
    d->SetGround_Fault(TNoYes::Yes);
    d->SetBlind_Call_Dial(TNoYes::Yes);
    d->SetTest_Message_Frequency(12);
    d->SetDST_ADjustment(2);
    d->SetDST_Start_Month(TMonth::April);
    d->SetDST_End_Month(TMonth::October);
    d->SetDST_Start_Week(TDSTWeek::Last);
    d->SetDST_End_Week(TDSTWeek::Third);
    d->SetDST_Start_Weekday(TWeekDay::Saturday);
    d->SetDST_End_Weekday(TWeekDay::Monday);
    d->SetDST_Start_Hour(3);
    d->SetDST_End_Hour(1);
}

void VaryDialer(TPropDialer* d, TPropDialerConfig* c)
{
    d->SetRing_Type(TRingType::Normal);
    d->SetRings_To_Answer(9);
    d->SetLine_1_Dialing(TDialType::Tone);
    d->SetLine_2_Dialing(TDialType::Pulse);
    d->SetCallBack_Enable(TNoYes::Yes);
    d->SetCallBack_Number(QStringLiteral("555-1212"));
    d->SetTransmission_Test_Frequency(TTransmissionTestFrequency::tfMonthly);
    d->SetTransmission_Test_Time(QStringLiteral("13:45"));
    d->SetSwinger_Shutdown(7);
    c->SetCalling_Party_Disconnect(25);
    c->SetLine_1_Cut_Duration(4);
    c->SetLine_2_Cut_Duration(6);
    c->SetDial_Tone_TimeOut(21);
}

// Fills the objects that the panel's kind of dialer is written from. A Vox panel is finished in
// the first branch; a plain panel chooses its accounts and dialer by model and then goes on to the
// event lists at the end.
void Vary(TConvFamilyPanel& panel)
{
    VaryZones(panel);
    if (auto* vox = dynamic_cast<TVoxPanel*>(&panel)) {
        VaryAccount(vox->GetPropAccount(1), 1);
        VaryAccount(vox->GetPropAccount(2), 2);
        // PropDialer returns the base type; the cast reaches the rows that only a Vox dialer has.
        auto* d = qobject_cast<TPropVoxDialer*>(vox->PropDialer());
        VaryDialer(d, vox->PropDialerConfig());
        VaryVoxDialer(d);
        d->SetDialer_Mode(TDialerMode::Modem_Only);
        vox->PropPanel()->SetAC_Fail_Delay(11);
        vox->PropPanel()->SetMarketplace(TCountry::Canada);
        for (int i = 1; i <= 22; ++i) {
            TPropVoxSystemEvent* e = vox->GetPropSystemEvent(i);
            e->SetAccount(static_cast<TAccountType>(i % 4));
            e->SetCID(Cid(i));
            // Each of the four digits has its own offset from the event number, so a digit stored
            // in the wrong nibble or the wrong record does not match. Event 1 gets 1, 6, 2 and 10.
            e->SetAct_42_Digit_1(Digit(i));
            e->SetAct_42_Digit_2(Digit(i + 5));
            e->SetRes_42_Digit_1(Digit(i + 1));
            e->SetRes_42_Digit_2(Digit(i + 9));
        }
        for (int i = 1; i <= 6; ++i) {
            // The offsets 40 and 60 keep the codes of zone events apart from those of the system
            // events, which use 1 to 22.
            vox->GetPropIDCEvent(i)->SetCID(Cid(40 + i));
            vox->GetPropIDCEvent(i)->SetAct_42_Digit_1(Digit(i));
            vox->GetPropIDCEvent(i)->SetRes_42_Digit_1(Digit(i + 2));
        }
        vox->GetPropIDCEvent(3)->SetAct_42_Digit_2(QStringLiteral("7")); // a fixed digit 2 stays
        for (int i = 1; i <= 2; ++i) {
            vox->GetPropNACEvent(i)->SetCID(Cid(60 + i));
            vox->GetPropNACEvent(i)->SetAct_42_Digit_1(Digit(i + 3));
        }
        return;
    }
    auto& conv = static_cast<TConvPanel&>(panel);
    TPropPanel* p = conv.PropPanel();
    p->SetMarketplace(TCountry::Canada);
    // The model decides which objects count: the plain accounts and dialer for a TORDACT module,
    // the separate Vox objects of the same panel for a VOXDACT.
    if (p->Dialer_Model() == TDialerModel::TORDACT) {
        VaryAccount(conv.GetPropAccount(1), 1);
        VaryAccount(conv.GetPropAccount(2), 2);
        conv.GetPropAccount(1)->SetSend_Restoral(TNoYes::Yes);
        conv.GetPropAccount(2)->SetSend_Restoral(TNoYes::No);
        VaryDialer(conv.PropDialer(), conv.PropDialerConfig());
        conv.PropDialer()->SetDialer_Mode(TDialerMode::Dual_Line_Dialer);
        conv.PropDialer()->SetAC_Fail_Delay(TACFailDelay::ac15_hours);
        p->SetDaylight_Saving_Time(TNoYes::Yes);
    } else {
        VaryAccount(conv.GetPropVoxDialerAccount(1), 1);
        VaryAccount(conv.GetPropVoxDialerAccount(2), 2);
        VaryDialer(conv.PropVoxDialer(), conv.PropVoxDialerConfig());
        VaryVoxDialer(conv.PropVoxDialer());
        conv.PropVoxDialer()->SetDialer_Mode(TDialerMode::LCD_Only);
        conv.PropVoxDialer()->SetConv_Vox_AC_Fail_Delay(13);
        for (int i = 1; i <= 6; ++i) {
            conv.GetPropVoxIDCEvent(i)->SetCID(Cid(40 + i));
            conv.GetPropVoxIDCEvent(i)->SetAct_42_Digit_2(Digit(i + 1)); // VOXDACT writes no zone digit
            conv.GetPropVoxIDCEvent(i)->SetRes_42_Digit_2(Digit(i + 2));
        }
        for (int i = 1; i <= 2; ++i) {
            conv.GetPropVoxNACEvent(i)->SetCID(Cid(60 + i));
            conv.GetPropVoxNACEvent(i)->SetAct_42_Digit_2(Digit(i + 7));
            conv.GetPropVoxNACEvent(i)->SetRes_42_Digit_2(QStringLiteral("0"));
        }
    }
    // Filled for both modules, because the system event blocks of a VOXDACT are also written from
    // this plain list.
    for (int i = 1; i <= 21; ++i) {
        TPropSystemEvent* e = conv.GetPropSystemEvent(i);
        e->SetAccount(static_cast<TAccountType>(i % 4));
        e->SetCID(Cid(i));
        e->Set_42_Event_Digit_1(Digit(i));
        e->Set_42_Event_Digit_2(Digit(i + 5));
    }
    for (int i = 1; i <= 5; ++i) {
        conv.GetPropIDCEvent(i)->SetCID(Cid(40 + i));
        conv.GetPropIDCEvent(i)->Set_42_Event_Digit_1(Digit(i));
    }
    conv.GetPropNACEvent(1)->SetCID(QStringLiteral("321"));
    conv.GetPropNACEvent(1)->Set_42_Event_Digit_1(QStringLiteral("7"));
    // Three different restore digits, so that a mix-up shows; the 5 for system events turns up
    // again in the VOXDACT checks of the round trip.
    conv.GetPropRestoreEvent(1)->SetIDC_42_Restore_First_Digit(QStringLiteral("3"));
    conv.GetPropRestoreEvent(1)->SetNAC_42_Restore_First_Digit(QStringLiteral("4"));
    conv.GetPropRestoreEvent(1)->SetSystem_42_Restore_First_Digit(QStringLiteral("5"));
}

// Picks out the blocks that a VOXDACT round trip cannot compare byte for byte, since they are
// written from one event list and read into another.
bool IsSystemBlock(const TConvDialerTransfer& t)
{
    return t.block == TConvDialerBlock::SystemEvents1 || t.block == TConvDialerBlock::SystemEvents2;
}

// ---- round trips ----

class DialerRoundTrip : public ConvDialer, public ::testing::WithParamInterface<DialerCase> {};

// Writes a varied panel, reads the blocks into a second new panel and writes that one again: equal
// blocks mean nothing was lost on the way. A third panel, left as created, supplies the blocks to
// compare the variation with.
TEST_P(DialerRoundTrip, WriteThenReadRestoresTheDialer)
{
    const DialerCase& c = GetParam();
    auto source = OpenNew(c, "Source");
    Vary(*source);
    const std::vector<TConvDialerTransfer> written = Write(*source);
    auto blank = OpenNew(c, "Blank");
    const std::vector<TConvDialerTransfer> untouched = Write(*blank);
    // The loops below pair blocks by index, so the number of blocks must not depend on the values.
    ASSERT_EQ(written.size(), untouched.size());

    auto target = OpenNew(c, "Target");
    const QStringList lines = ReadBack(*target, written);
    // A message here would mean that the reader met a value it had to report, although the writer
    // had just produced it.
    EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
    const std::vector<TConvDialerTransfer> again = Write(*target);
    ASSERT_EQ(again.size(), written.size());
    const bool voxDact = TConvDialerImage(*source).Kind() == TConvDialerKind::VoxDact;
    for (std::size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "block " << i << " at " << written[i].address);
        EXPECT_EQ(again[i].address, written[i].address);
        EXPECT_EQ(again[i].stepCode, written[i].stepCode);
        if (voxDact && IsSystemBlock(written[i]))
            continue; // written from the plain list, read into the Vox list: checked below
        // Guards the next check. A row that Vary forgot, or the encoder left out, would have its
        // default on both sides and pass the round trip without being tested.
        EXPECT_NE(written[i].data, untouched[i].data) << "the varied value reaches the block";
        EXPECT_EQ(again[i].data, written[i].data);
    }

    // The values reached the panel file.
    ASSERT_TRUE(target->SavePanel()) << target->GetLastError().toStdString();
    // Opened again from disk, so the comparison covers what was saved and not only what the panel
    // object held in memory.
    auto reopened = Open<TConvFamilyPanel>(c.type, Files().GetPanelFileName(QStringLiteral("Target")));
    const std::vector<TConvDialerTransfer> saved = Write(*reopened);
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (!(voxDact && IsSystemBlock(written[i]))) {
            EXPECT_EQ(saved[i].data, written[i].data) << "block " << i;
        }
    }
    // The text of 11 characters comes back with five blanks, filling the 16 places of a line.
    EXPECT_EQ(reopened->PropBanner()->Line_1(), "Fire Hall 7     ") << "the padding is part of the line";
    EXPECT_EQ(reopened->PropBanner()->Line_2(), "");

    if (voxDact) {
        auto& from = static_cast<TConvPanel&>(*source);
        auto& to = static_cast<TConvPanel&>(*target);
        // Both tables are indexed by slot, so each pass compares the plain event written to a slot
        // with the Vox event read from it. Slot 11 pairs plain event 20 with Vox event 21.
        for (int slot = 1; slot <= 21; ++slot) {
            TPropSystemEvent* plain = from.GetPropSystemEvent(TorSlots[slot - 1]);
            TPropVoxSystemEvent* vox = to.GetPropVoxSystemEvent(VoxSlots[slot - 1]);
            SCOPED_TRACE(vox->Event().toStdString());
            EXPECT_EQ(vox->Account(), plain->Account());
            EXPECT_EQ(vox->CID(), plain->CID());
            EXPECT_EQ(vox->Act_42_Digit_1(), plain->_42_Event_Digit_1());
            EXPECT_EQ(vox->Act_42_Digit_2(), plain->_42_Event_Digit_2());
            // A plain event has a single digit 2, which serves for both the activity and the
            // restore code of the Vox event.
            EXPECT_EQ(vox->Res_42_Digit_2(), plain->_42_Event_Digit_2());
        }
        // Restore digit 1 of AC Failure is the system restore digit, of Walk Test its own digit 1.
        EXPECT_EQ(to.GetPropVoxSystemEvent(1)->Res_42_Digit_1(), "5");
        // The event numbers differ because the lists do: Vox event 21 and plain event 20 share
        // slot 11.
        EXPECT_EQ(to.GetPropVoxSystemEvent(21)->Res_42_Digit_1(), from.GetPropSystemEvent(20)->_42_Event_Digit_1());
    }
}

// Covers the three panel sizes with each kind of dialer. The Vox cases name a model only to fill
// the field.
INSTANTIATE_TEST_SUITE_P(
    Dialers, DialerRoundTrip,
    ::testing::Values(DialerCase{"TorA_TORDACT", TPanelType::TorA, TDialerModel::TORDACT},
                      DialerCase{"TorB_TORDACT", TPanelType::TorB, TDialerModel::TORDACT},
                      DialerCase{"TorC_TORDACT", TPanelType::TorC, TDialerModel::TORDACT},
                      DialerCase{"TorA_VOXDACT", TPanelType::TorA, TDialerModel::VOXDACT},
                      DialerCase{"TorB_VOXDACT", TPanelType::TorB, TDialerModel::VOXDACT},
                      DialerCase{"TorC_VOXDACT", TPanelType::TorC, TDialerModel::VOXDACT},
                      DialerCase{"VoxA", TPanelType::VoxA, TDialerModel::TORDACT},
                      DialerCase{"VoxB", TPanelType::VoxB, TDialerModel::TORDACT},
                      DialerCase{"VoxC", TPanelType::VoxC, TDialerModel::TORDACT}),
    [](const ::testing::TestParamInfo<DialerCase>& info) { return std::string(info.param.name); });

// ---- worked examples ----

const DialerCase TorCTordact{"TorC_TORDACT", TPanelType::TorC, TDialerModel::TORDACT};
const DialerCase TorCVoxdact{"TorC_VOXDACT", TPanelType::TorC, TDialerModel::VOXDACT};
// The model has no effect here; OpenNew sets it on plain panels only.
const DialerCase VoxC{"VoxC", TPanelType::VoxC, TDialerModel::TORDACT};

// Shows the packing on one record: the first character of each pair goes into the low half of its
// byte, and the two phone numbers take ten bytes each, from offsets 3 and 13.
TEST_F(ConvDialer, AccountRecordPacksIdAndPhones)
{
    auto panel = OpenNew(TorCTordact, "A");
    auto& conv = static_cast<TConvPanel&>(*panel);
    conv.GetPropAccount(1)->SetAccount_ID(QStringLiteral("12AB"));
    conv.GetPropAccount(1)->SetPrimary_Phone(QStringLiteral("555-1234"));
    conv.GetPropAccount(1)->SetSecondary_Phone(QStringLiteral("1-2345-6789-0123-4567-890"));
    TConvDialerImage image(*panel);
    TConvDialerTransfer t;
    QStringList lines;
    ASSERT_TRUE(image.Encode(TConvDialerBlock::Account, 1, t, lines));
    EXPECT_EQ(t.address, 116);
    EXPECT_EQ(t.stepCode, 6);
    // "12" becomes 21 and "AB" becomes BA, followed by a zero byte.
    EXPECT_EQ(t.data.left(3), Hex("21BA00"));
    // The seven digits 5551234 give 55 15 32 and then F4, where the F fills the unused half; the
    // remaining bytes are filled with FF.
    EXPECT_EQ(t.data.mid(3, 10), Hex("551532F4FFFFFFFFFFFF"));
    EXPECT_EQ(t.data.mid(13, 10), Hex("21436587092143658709")) << "20 digits, the dashes taking no place";
}

// A phone number of more dial characters than the dialer's 20 is never sent cut: the write of
// every dialer kind is refused before any block, with the account (or dialer), the row and the
// count named. Twenty, whatever else the row holds, are written whole.
struct DialerPhoneCase {
    const char* name;
    const char* row; // an account's, or the dialer's CallBack_Number
    int account;     // 0: the dialer's row
    // How the message names the object, such as "Account 1", ahead of the row.
    const char* label;
};
void PrintTo(const DialerPhoneCase& c, std::ostream* os) { *os << c.name; }

// Every kind of dialer is combined with every row, nine cases in all.
class ConvDialerPhone : public ConvDialer, public ::testing::WithParamInterface<std::tuple<DialerCase, DialerPhoneCase>> {
protected:
    // Finds the object the dialer is written from and sets the row by its property name. A failed
    // assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the
    // test as well.
    static void Store(TConvFamilyPanel& panel, const DialerPhoneCase& c, const QString& value)
    {
        TConvDialerImage image(panel);
        TPropBase* object = nullptr;
        if (c.account == 0)
            object = DialerOf(panel, image);
        else
            object = AccountOf(panel, image, c.account);
        ASSERT_NE(object, nullptr);
        // setProperty returns false for a name the class does not declare, so a misspelt row in
        // the table fails here and does not pass unnoticed as a dynamic property.
        ASSERT_TRUE(object->setProperty(c.row, value));
    }
    // A VOXDACT module has account objects of its own on the plain panel; the other kinds use the
    // panel's common accounts.
    static TPropBase* AccountOf(TConvFamilyPanel& panel, const TConvDialerImage& image, int n)
    {
        if (image.Kind() == TConvDialerKind::VoxDact)
            return static_cast<TConvPanel&>(panel).GetPropVoxDialerAccount(n);
        return panel.PropAccount(n);
    }
    // The same choice for the dialer object, which holds the callback number.
    static TPropBase* DialerOf(TConvFamilyPanel& panel, const TConvDialerImage& image)
    {
        if (image.Kind() == TConvDialerKind::VoxDact)
            return static_cast<TConvPanel&>(panel).PropVoxDialer();
        return panel.PropDialer();
    }
};

TEST_P(ConvDialerPhone, MoreThanTheDialerHoldsIsRefusedNeverCut)
{
    const auto& [kind, c] = GetParam();
    auto panel = OpenNew(kind, "P");
    // 21 dial characters: the pause and "#" count, the blanks, brackets and dashes do not.
    ASSERT_NO_FATAL_FAILURE(Store(*panel, c, QStringLiteral("(555) 123-4567,89012345#6")));
    TConvDialerImage image(*panel);
    std::vector<TConvDialerTransfer> blocks;
    QStringList lines;
    // The count is 10 digits, the comma, 8 digits, the number sign and the final 6, so 21. Without
    // the 6 the same text holds exactly 20 and passes below.
    EXPECT_FALSE(image.BuildWrite(blocks, lines));
    EXPECT_TRUE(blocks.empty()) << "nothing is sent";
    // The message shows the row name with blanks for underscores, so "Primary_Phone" is expected
    // as "Primary Phone".
    const QString caption = QString::fromLatin1(c.row).replace(u'_', u' ');
    EXPECT_EQ(lines, QStringList{QStringLiteral("%1: the row \"%2\" holds 21 dial characters, more than the 20 the "
                                                "panel's dialer holds")
                                     .arg(QLatin1String(c.label), caption)});

    // Twenty are written whole.
    ASSERT_NO_FATAL_FAILURE(Store(*panel, c, QStringLiteral("(555) 123-4567,89012345#")));
    lines.clear();
    EXPECT_TRUE(image.BuildWrite(blocks, lines)) << lines.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConvDialerPhone,
    ::testing::Combine(::testing::Values(DialerCase{"TorC_TORDACT", TPanelType::TorC, TDialerModel::TORDACT},
                                         DialerCase{"TorC_VOXDACT", TPanelType::TorC, TDialerModel::VOXDACT},
                                         DialerCase{"VoxC", TPanelType::VoxC, TDialerModel::TORDACT}),
                       ::testing::Values(DialerPhoneCase{"Primary1", "Primary_Phone", 1, "Account 1"},
                                         DialerPhoneCase{"Secondary2", "Secondary_Phone", 2, "Account 2"},
                                         DialerPhoneCase{"CallBack", "CallBack_Number", 0, "Dialer"})),
    [](const auto& info) {
        // Joins both names, for example TorC_TORDACT_Primary1, because each combination needs a
        // test name of its own.
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

TEST(ConvPhone, HighFIsDroppedLowFEnds)
{
    // The low half is read first: F5 gives 5 and its F is skipped, 21 gives 1 and 2, and 4E gives
    // the comma and then 4.
    EXPECT_EQ(ConvUnpackPhone(Hex("F5214E")), "512,4") << "F5 gives 5 and reading goes on";
    // The F is in the low half this time and ends the number, so neither the 5 beside it nor the
    // 33 after it is read.
    EXPECT_EQ(ConvUnpackPhone(Hex("215F33")), "12") << "5F ends the number at once";
    EXPECT_EQ(ConvUnpackPhone(Hex("BADC")), "AB*#");
    // The star, number sign and comma are stored as C, D and E. The x cannot be dialled and takes
    // no place, so the 9 shares a byte with the comma.
    EXPECT_EQ(ConvPackPhone(QStringLiteral("*#,x9")), Hex("DC9EFFFFFFFFFFFFFFFF"));
}

TEST_F(ConvDialer, ZoneDigitIsTheZoneNumberAndReadsBackAsZ)
{
    auto panel = OpenNew(TorCTordact, "Z");
    auto& conv = static_cast<TConvPanel&>(*panel);
    ASSERT_EQ(conv.GetPropIDCEvent(1)->_42_Event_Digit_2(), "Z");
    TConvDialerImage image(*panel);
    TConvDialerTransfer zone10;
    QStringList lines;
    ASSERT_TRUE(image.Encode(TConvDialerBlock::IDCEvents, 10, zone10, lines));
    // Each zone takes 15 bytes, so zone 10 lies nine blocks, or 135 bytes, after zone 1 at 260.
    EXPECT_EQ(zone10.address, 395);
    EXPECT_EQ(zone10.size, 15);
    EXPECT_EQ(quint8(zone10.data[2]) >> 4, 0xA) << "Alarm record of zone 10";

    // Zone 1 gives digit 1, zone 2 differs: "Z" again.
    conv.GetPropIDCEvent(1)->Set_42_Event_Digit_2(QStringLiteral("4"));
    TConvDialerTransfer zone1, zone2;
    // The first panel's digit has just been changed to 4, so the blocks come from a new panel that
    // still has "Z"; zone 1 then carries digit 1 and zone 2 digit 2.
    auto fresh = OpenNew(TorCTordact, "Z2");
    TConvDialerImage(*fresh).Encode(TConvDialerBlock::IDCEvents, 1, zone1, lines);
    TConvDialerImage(*fresh).Encode(TConvDialerBlock::IDCEvents, 2, zone2, lines);
    // The order matters. After zone 1 alone its digit looks like a fixed 1; only zone 2, with a
    // different digit that matches its own number, shows that the digit follows the zone.
    ASSERT_TRUE(image.Decode(zone1, zone1.data, lines));
    EXPECT_EQ(conv.GetPropIDCEvent(1)->_42_Event_Digit_2(), "1");
    ASSERT_TRUE(image.Decode(zone2, zone2.data, lines));
    EXPECT_EQ(conv.GetPropIDCEvent(1)->_42_Event_Digit_2(), "Z");
}

TEST_F(ConvDialer, BlockAddressesOfEachKind)
{
    auto vd = OpenNew(TorCVoxdact, "VD");
    TConvDialerImage voxDact(*vd);
    EXPECT_EQ(voxDact.Kind(), TConvDialerKind::VoxDact);
    TConvDialerTransfer t;
    QStringList lines;
    ASSERT_TRUE(voxDact.Encode(TConvDialerBlock::IDCEvents, 10, t, lines));
    EXPECT_EQ(t.address, 537);
    // VOXDACT zones hold six events of four bytes each, against the 15 bytes of a TORDACT zone.
    EXPECT_EQ(t.size, 24);
    EXPECT_EQ(quint8(t.data[2]) >> 4, 0) << "VOXDACT writes Z as 0";
    ASSERT_TRUE(voxDact.Encode(TConvDialerBlock::SystemEvents2, 0, t, lines));
    EXPECT_EQ(t.address, 277);
    EXPECT_EQ(t.size, 40);
    EXPECT_EQ(voxDact.ReadOf(TConvDialerBlock::SystemEvents3, 0).address, 313);

    auto tor = OpenNew(TorCTordact, "TD");
    TConvDialerImage torDact(*tor);
    ASSERT_TRUE(torDact.Encode(TConvDialerBlock::SystemEvents2, 0, t, lines));
    EXPECT_EQ(t.address, 229);
    EXPECT_EQ(t.size, 30);
    // The second system block is read from 226 but written from 229, so an address of the write
    // plan cannot be used for reading.
    EXPECT_EQ(torDact.ReadOf(TConvDialerBlock::SystemEvents2, 0).address, 226);
    EXPECT_EQ(torDact.ReadOf(TConvDialerBlock::LCD, 2).address, 623);

    auto v = OpenNew(VoxC, "V");
    TConvDialerImage vox(*v);
    ASSERT_TRUE(vox.Encode(TConvDialerBlock::SystemEvents2, 0, t, lines));
    EXPECT_EQ(t.size, 44) << "eleven Vox records";
    EXPECT_EQ(vox.ReadOf(TConvDialerBlock::IDCText, 3).address, 695);
    EXPECT_EQ(vox.ReadOf(TConvDialerBlock::NACEvents, 4).address, 585);
}

TEST_F(ConvDialer, AccessCodeIsEightPackedDigits)
{
    auto panel = OpenNew(TorCTordact, "P");
    static_cast<TConvPanel&>(*panel).PropPanel()->SetPasscode(QStringLiteral("1234567"));
    TConvDialerTransfer t;
    QStringList lines;
    ASSERT_TRUE(TConvDialerImage(*panel).Encode(TConvDialerBlock::AccessCode, 0, t, lines));
    EXPECT_EQ(t.address, 112);
    EXPECT_EQ(t.stepCode, 4);
    // The seven digits are packed low half first, like a phone number, but the unused place is
    // filled with 0 and not with F.
    EXPECT_EQ(t.data, Hex("21436507"));

    auto vox = OpenNew(VoxC, "PV");
    static_cast<TVoxPanel&>(*vox).PropPanel()->SetPasscode(QStringLiteral("4321"));
    ASSERT_TRUE(TConvDialerImage(*vox).Encode(TConvDialerBlock::AccessCode, 0, t, lines));
    EXPECT_EQ(t.address, 149);
    // Four digits fill two bytes and the other two are zero.
    EXPECT_EQ(t.data, Hex("34120000"));

    static_cast<TVoxPanel&>(*vox).PropPanel()->SetPasscode(QStringLiteral("987654321"));
    // Nine digits do not fit into the four bytes, so the code is refused and not shortened.
    EXPECT_FALSE(TConvDialerImage(*vox).Encode(TConvDialerBlock::AccessCode, 0, t, lines));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_FALSE(lines[0].contains(QStringLiteral("987"))) << "the access code is never shown";
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Passcode")));
}

// An empty line is stored as zero bytes throughout, not as blanks, and that is how the reader
// tells it from a line of text.
TEST_F(ConvDialer, EmptyBannerLineIsSeventeenZeros)
{
    auto panel = OpenNew(VoxC, "L");
    panel->PropBanner()->SetLine_2(QString());
    TConvDialerImage image(*panel);
    TConvDialerTransfer t;
    QStringList lines;
    ASSERT_TRUE(image.Encode(TConvDialerBlock::LCD, 2, t, lines));
    EXPECT_EQ(t.data, QByteArray(17, '\0'));
    EXPECT_EQ(t.address, 644);
    // Puts another text into the line first, so the empty result can only come from the decoded
    // block.
    panel->PropBanner()->SetLine_2(QStringLiteral("x"));
    ASSERT_TRUE(image.Decode(t, t.data, lines));
    EXPECT_EQ(panel->PropBanner()->Line_2(), "");
}

// A banner line or zone text the panel sends with control characters: each becomes a blank and
// the read's lines tell it; a tab stays.
TEST_F(ConvDialer, ControlCharactersOfATextBecomeBlanksAndAreTold)
{
    auto panel = OpenNew(VoxC, "T");
    auto* vox = dynamic_cast<TVoxPanel*>(panel.get());
    ASSERT_NE(vox, nullptr);
    TConvDialerImage image(*panel);
    // The literals are split after the hexadecimal escapes, since \x01 followed directly by "by"
    // would take the b as another digit. Nine characters padded to 16 and a closing zero give the
    // 17 bytes of a text block.
    const QByteArray sent = QByteArray("Lob\x01" "by\t\x7F" "1").leftJustified(16, ' ') + '\0';
    const QString told = QStringLiteral("The panel's text \"Lob by\t 1\" held characters the files cannot hold "
                                        "(codes 1, 127); each became a blank.");
    // Banner lines and zone texts must treat control characters alike, so both are given the same
    // bytes and the same message is expected.
    for (const TConvDialerBlock block : {TConvDialerBlock::LCD, TConvDialerBlock::IDCText}) {
        QStringList lines;
        ASSERT_TRUE(image.Decode(image.ReadOf(block, 1), sent, lines));
        const QString text = block == TConvDialerBlock::LCD ? panel->PropBanner()->Line_1()
                                                             : vox->GetPropIDCZone(1)->Description();
        EXPECT_EQ(text, QStringLiteral("Lob by\t 1").leftJustified(16, u' '));
        // The message quotes the text without its padding, while the stored property keeps it.
        EXPECT_EQ(lines, QStringList{told});
    }
}

TEST_F(ConvDialer, TorDactSettingsFallBacksAndModes)
{
    auto panel = OpenNew(TorCTordact, "S");
    auto& conv = static_cast<TConvPanel&>(*panel);
    conv.PropDialer()->SetTransmission_Test_Time(QStringLiteral("no time"));
    conv.PropDialer()->SetDialer_Mode(TDialerMode::LCD_Only);
    TConvDialerImage image(*panel);
    TConvDialerTransfer t;
    QStringList lines;
    ASSERT_TRUE(image.Encode(TConvDialerBlock::Settings, 0, t, lines));
    EXPECT_EQ(t.address, 164);
    // A test time that cannot be understood is written as 02:17, the hour in byte 5 and the minute
    // in byte 6.
    EXPECT_EQ(quint8(t.data[5]), 2);
    EXPECT_EQ(quint8(t.data[6]), 17);
    // LCD_Only is written as mode 0 for this module, so the read below gives Single_Line_Dialer:
    // the mode does not survive the round trip, and no message says so.
    EXPECT_EQ(quint8(t.data[7]) & 0x0F, 0);
    ASSERT_TRUE(image.Decode(t, t.data, lines));
    EXPECT_EQ(conv.PropDialer()->Dialer_Mode(), TDialerMode::Single_Line_Dialer);
    EXPECT_EQ(conv.PropDialer()->Transmission_Test_Time(), "02:17");
    EXPECT_TRUE(lines.isEmpty());

    // A dialer mode without a value keeps the property, as its rule says, and says so.
    QByteArray mode = t.data;
    // Only the low half of the byte is replaced, so the dialer mode is the one thing that differs
    // from the block just read.
    mode[7] = char((quint8(mode[7]) & 0xF0) | 0x03); // dialer mode 3
    ASSERT_TRUE(image.Decode(t, mode, lines));
    EXPECT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_EQ(conv.PropDialer()->Dialer_Mode(), TDialerMode::Single_Line_Dialer);

    // A ring type or a test time without a value refuses the block, naming both; nothing is set.
    QByteArray odd = t.data;
    // A valid change among the invalid ones. If the decoder set rows before it had checked the
    // whole block, the retry time would give it away at the end.
    odd[0] = char(quint8(odd[0]) + 1);             // account 1's retry time
    odd[2] = char((quint8(odd[2]) & 0xF0) | 0x05); // ring type 5
    odd[6] = char(61);                             // minute 61
    conv.PropDialer()->SetRing_Type(TRingType::Normal);
    const int retryTime = conv.GetPropAccount(1)->Retry_Time();
    // Messages are added to the list, so the one about the dialer mode has to go before the next
    // count.
    lines.clear();
    EXPECT_FALSE(image.Decode(t, odd, lines));
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Ring_Type")) && lines[0].contains(QStringLiteral("5")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Transmission_Test_Time")));
    EXPECT_EQ(conv.PropDialer()->Ring_Type(), TRingType::Normal);
    EXPECT_EQ(conv.PropDialer()->Transmission_Test_Time(), "02:17");
    EXPECT_EQ(conv.GetPropAccount(1)->Retry_Time(), retryTime);

    // A block that is too short is refused before any value in it counts, even though its contents
    // are otherwise those read without complaint above.
    EXPECT_FALSE(image.Decode(t, t.data.left(19), lines)) << "short block";
}

TEST_F(ConvDialer, NumbersBeyondThePanelAreRefused)
{
    auto panel = OpenNew({"TorA_TORDACT", TPanelType::TorA, TDialerModel::TORDACT}, "N");
    TConvDialerImage image(*panel);
    TConvDialerTransfer t;
    QStringList lines;
    EXPECT_FALSE(image.Encode(TConvDialerBlock::IDCEvents, 4, t, lines));
    EXPECT_FALSE(image.Encode(TConvDialerBlock::NACEvents, 3, t, lines));
    EXPECT_FALSE(image.Decode(image.ReadOf(TConvDialerBlock::IDCEvents, 4), QByteArray(15, '\0'), lines));
    EXPECT_FALSE(image.Decode(image.ReadOf(TConvDialerBlock::Account, 3), QByteArray(24, '\0'), lines));
    EXPECT_FALSE(image.Decode(image.ReadOf(TConvDialerBlock::LCD, 0), QByteArray(17, '\0'), lines));
    // The list is not cleared between the calls, so five lines mean one message for each refusal.
    EXPECT_EQ(lines.size(), 5);
}

// The two kinds answer a bad month or week differently: VOXDACT falls back to March and First,
// while a Vox panel keeps what the property had. Both accept the rest of the block and report each
// value.
TEST_F(ConvDialer, DstNibblesOutsideTheirValues)
{
    for (const DialerCase& c : {TorCVoxdact, VoxC}) {
        SCOPED_TRACE(c.name);
        auto panel = OpenNew(c, "D");
        TConvDialerImage image(*panel);
        TConvDialerTransfer t;
        QStringList lines;
        TPropVoxDialer* d = VoxSettings(*panel, image, t);
        // Set after the block was encoded, to values that differ from the fallbacks, so a kept
        // value can be told from a replaced one.
        d->SetDST_Start_Month(TMonth::June);
        d->SetDST_End_Week(TDSTWeek::Fourth);
        QByteArray odd = t.data;
        odd[25] = char((quint8(odd[25]) & 0xF0) | 0x00); // start month 0
        // The end week is in the high half of its byte; the mask keeps the low half as encoded.
        odd[26] = char((quint8(odd[26]) & 0x0F) | 0x70); // end week 7
        ASSERT_TRUE(image.Decode(t, odd, lines));
        EXPECT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
        const bool voxDact = image.Kind() == TConvDialerKind::VoxDact;
        EXPECT_EQ(d->DST_Start_Month(), voxDact ? TMonth::March : TMonth::June);
        EXPECT_EQ(d->DST_End_Week(), voxDact ? TDSTWeek::First : TDSTWeek::Fourth);
    }
}

// A settings block with a dialer mode or a marketplace code that has no value, as random data
// with a right CRC gives, cannot be read: the block is refused whole and nothing is set.
struct SettingsCodeCase {
    const char* name;
    int offset;
    // The bits of the byte at offset that hold the code; the others keep their encoded value, so
    // nothing else in the block becomes invalid.
    quint8 mask;
    quint8 bits;
    // The refusal has to contain this name.
    const char* propName;
};
void PrintTo(const SettingsCodeCase& c, std::ostream* os) { *os << c.name; }

class VoxSettingsCode : public ConvDialer, public ::testing::WithParamInterface<SettingsCodeCase> {};

TEST_P(VoxSettingsCode, WithoutAValueRefusesTheBlock)
{
    for (const DialerCase& c : {TorCVoxdact, VoxC}) {
        SCOPED_TRACE(c.name);
        auto panel = OpenNew(c, "D");
        TConvDialerImage image(*panel);
        TConvDialerTransfer t;
        QStringList lines;
        TPropVoxDialer* d = VoxSettings(*panel, image, t);
        // Remembered because the block will carry a different, valid value for this row, which
        // must not get through.
        const int swinger = d->Swinger_Shutdown();
        QByteArray odd = t.data;
        odd[23] = char(swinger + 1);
        // Clears the masked bits and puts in the code. For the marketplace case, mask 06 with bits
        // 06 sets both bits, which makes code 3.
        odd[GetParam().offset] = char((quint8(odd[GetParam().offset]) & ~GetParam().mask) | GetParam().bits);
        EXPECT_FALSE(image.Decode(t, odd, lines));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains(QLatin1String(GetParam().propName))) << lines[0].toStdString();
        EXPECT_EQ(d->Swinger_Shutdown(), swinger) << "nothing of the block is set";
    }
}

// Mode 9 goes into the low half of byte 11, marketplace 3 into the two bits above the lowest bit
// of byte 22.
INSTANTIATE_TEST_SUITE_P(Codes, VoxSettingsCode,
                         ::testing::Values(SettingsCodeCase{"DialerMode9", 11, 0x0F, 0x09, "Dialer_Mode"},
                                           SettingsCodeCase{"Marketplace3", 22, 0x06, 0x06, "Marketplace"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One value that cannot be written, and the complete message expected for it.
struct RefusalCase {
    const char* name;
    DialerCase dialer;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    void (*set)(TConvFamilyPanel&);
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class DialerRefusal : public ConvDialer, public ::testing::WithParamInterface<RefusalCase> {};

// One bad value is enough to stop everything: BuildWrite returns no blocks at all, so a dialer
// cannot be left half written, and the single message names the object and the row.
TEST_P(DialerRefusal, StopsTheWholeWriteNamingTheProperty)
{
    auto panel = OpenNew(GetParam().dialer, "R");
    GetParam().set(*panel);
    TConvDialerImage image(*panel);
    std::vector<TConvDialerTransfer> blocks;
    QStringList lines;
    EXPECT_FALSE(image.BuildWrite(blocks, lines));
    EXPECT_TRUE(blocks.empty());
    ASSERT_EQ(lines.size(), 1);
    // The whole text is compared, so a change to the wording or to the range shown has to be made
    // here too.
    EXPECT_EQ(lines[0], QLatin1String(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Values, DialerRefusal,
    ::testing::Values(
        RefusalCase{"AccountIdOfThreeDigits", TorCTordact,
                    [](TConvFamilyPanel& p) { p.PropAccount(2)->SetAccount_ID(QStringLiteral("12A")); },
                    "Account_2 Account_ID must be 4 hexadecimal digits"},
        RefusalCase{"AccountIdNotHex", VoxC,
                    [](TConvFamilyPanel& p) { p.PropAccount(1)->SetAccount_ID(QStringLiteral("12G4")); },
                    "Vox_Account_1 Account_ID must be 4 hexadecimal digits"},
        RefusalCase{"RetryCount", TorCVoxdact,
                    [](TConvFamilyPanel& p) {
                        // Reached through the cast because this module is written from its own
                        // account objects. 16 is the first value beyond the range of 0 to 15.
                        static_cast<TConvPanel&>(p).GetPropVoxDialerAccount(1)->SetRetry_Count(16);
                    },
                    "Vox_Account_1 Retry_Count: 16 does not fit the panel (0 to 15)"},
        RefusalCase{"RingsToAnswer", TorCTordact,
                    [](TConvFamilyPanel& p) { p.PropDialer()->SetRings_To_Answer(16); },
                    "Dialer_Basic_Configuration Rings_To_Answer: 16 does not fit the panel (0 to 15)"},
        RefusalCase{"VoxAcFailDelay", VoxC,
                    [](TConvFamilyPanel& p) { static_cast<TVoxPanel&>(p).PropPanel()->SetAC_Fail_Delay(16); },
                    "PANEL AC_Fail_Delay: 16 does not fit the panel (0 to 15)"},
        RefusalCase{"ShortCid", TorCTordact,
                    [](TConvFamilyPanel& p) {
                        // Two digits where three are needed; the message names the event,
                        // "Monitor", and not its number 2.
                        static_cast<TConvPanel&>(p).GetPropIDCEvent(2)->SetCID(QStringLiteral("14"));
                    },
                    "Monitor CID must be 3 digits"},
        RefusalCase{"LongZoneText", VoxC,
                    [](TConvFamilyPanel& p) {
                        // The text has 17 characters, one more than a zone text may hold, and is
                        // refused rather than cut.
                        static_cast<TVoxPanel&>(p).GetPropIDCZone(4)->SetDescription(QStringLiteral("Seventeen chars!!"));
                    },
                    "IDC_Zone_4 Description does not fit the panel: more than 16 characters"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

} // namespace
