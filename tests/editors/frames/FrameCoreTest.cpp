// The coder, IP address and IP account frames' rules, driven without widgets.
#include "tests/CaseName.h"
#include "tests/TestDialogs.h"
#include "tests/editors/EditTestProp.h"

#include "editors/frames/CoderFrameCore.h"
#include "editors/frames/IPAccountFrameCore.h"
#include "editors/frames/IPFrameCore.h"

namespace zel::test {
namespace {

const QString kCoderMessage = QStringLiteral("Zero is invalid if a trailing number is greater than zero!");

// Writes the object directly, past any frame, so a test starts from a known code whatever the
// frame's rules are.
void SetCode(TEditTestProp& prop, std::array<int, 4> code)
{
    prop.SetCoder1(code[0]);
    prop.SetCoder2(code[1]);
    prop.SetCoder3(code[2]);
    prop.SetCoder4(code[3]);
}

struct CoderCase {
    const char* name;
    const char* typed; // the four boxes, "-" between
    bool passes;
};
void PrintTo(const CoderCase& c, std::ostream* os) { *os << c.name; }

class CoderCheck : public ::testing::TestWithParam<CoderCase> {};

TEST_P(CoderCheck, ZeroMayOnlyBeFollowedByZeros)
{
    const CoderCase& c = GetParam();
    TEditTestSelection sel;
    // Starts from a valid code with no zeros, so the outcome comes from the typed boxes alone.
    SetCode(sel[0], {1, 2, 3, 4});
    TTestDialogs dialogs;
    TCoderFrameCore frame;
    frame.SetDialogs(&dialogs);
    frame.SetProp(&sel[0]);
    const QStringList parts = QString::fromLatin1(c.typed).split(QLatin1Char('-'));
    // Boxes are numbered from 1 and the split parts from 0, hence the shift by one.
    for (int i = 1; i <= 4; ++i)
        frame.Box(i).SetText(parts[i - 1]);
    // The rule is asked directly, without leaving the frame: a bad code must both return false and
    // show its message once, and a good one must show nothing.
    EXPECT_EQ(frame.Check(true), c.passes);
    EXPECT_EQ(dialogs.Shown, c.passes ? QStringList() : QStringList{kCoderMessage});
    // For "2--1-0" the second part is empty. It counts as 0, so the 1 after it breaks the rule,
    // and the code text must then show a digit in that place.
    EXPECT_FALSE(frame.CodeText().contains(QStringLiteral("--"))) << "an empty box becomes 0 when tested";
}

// In 3-2-0-0 only zeros follow the first zero, so it passes; in 3-0-2-0 the 2 follows a zero, so
// it fails. All zeros pass, as no greater number comes after.
INSTANTIATE_TEST_SUITE_P(Cases, CoderCheck,
                         ::testing::Values(CoderCase{"all set", "1-2-3-4", true}, CoderCase{"one", "1-0-0-0", true},
                                           CoderCase{"trailing zeros", "3-2-0-0", true}, CoderCase{"all zero", "0-0-0-0", true},
                                           CoderCase{"number after zero", "3-0-2-0", false},
                                           CoderCase{"empty box counts as zero", "2--1-0", false}),
                         [](const auto& info) { return CaseName(info.param.name); });

// A frame tells the characters its boxes refused once, through the frame's dialogs, when the
// frame is left (never as the keyboard goes from box to box), and stores what the boxes took.
template <typename Frame>
void ExpectRefusedCharactersToldOnceAsTheFrameIsLeft(Frame& frame, TEditTestProp& prop, TTestDialogs& dialogs)
{
    // The character stands once at the end of the message although all four boxes refuse it, so
    // the frame has to gather refusals across boxes and drop repeats.
    const QString refused = QStringLiteral("The project's files cannot hold these characters; they were not taken: \u20ac");
    frame.SetDialogs(&dialogs);
    frame.SetProp(&prop);
    for (int i = 1; i <= 4; ++i) {
        // Each box gets a digit and a refused character in one change; the 1 must survive, as the
        // callers check in the stored values.
        frame.Box(i).UserTextChanged(QStringLiteral("1\u20ac"));
        frame.LeaveBox(i);
    }
    // All four boxes have been left by now, so a message here would mean that leaving a box was
    // mistaken for leaving the frame.
    EXPECT_TRUE(dialogs.Shown.isEmpty()) << "told when the frame is left";
    EXPECT_TRUE(frame.LeaveFrame());
    EXPECT_EQ(dialogs.Shown, QStringList{refused});
}

TEST(FrameCores, TheCharactersTheBoxesRefusedAreToldOnceAsTheFrameIsLeft)
{
    TEditTestSelection sel;
    SetCode(sel[0], {1, 2, 3, 4});
    TTestDialogs coderDialogs;
    TCoderFrameCore coder;
    ExpectRefusedCharactersToldOnceAsTheFrameIsLeft(coder, sel[0], coderDialogs);
    EXPECT_EQ(sel[0].Coder1(), 1);
    EXPECT_EQ(sel[0].Coder4(), 1);
    TTestDialogs ipDialogs;
    TIPFrameCore ip;
    // Only the first name is given, yet IP4 is written below: the frame works out the other three
    // names from it. The tests here name the octets before binding the object.
    ip.SetOctetNames(QStringLiteral("IP1"));
    // A different object and a separate dialog recorder keep the coder frame's result and message
    // out of this check.
    ExpectRefusedCharactersToldOnceAsTheFrameIsLeft(ip, sel[1], ipDialogs);
    EXPECT_EQ(ip.AddressText(), QStringLiteral("1.1.1.1"));
    EXPECT_EQ(sel[1].IP4(), 1);
}

// A value in parts is stored whole or not at all: the parts typed are written only when the frame
// is left and every part and the whole value pass; a refused one is told once, every object keeps
// the whole value it held, every box shows it again, and the keyboard goes to the box at fault.
struct PartsCase {
    const char* name;
    bool ip;           // the IP address frame, else the coder frame
    bool subnetMask;   // the IP frame with the mask check
    const char* typed; // the four boxes, "." between; "_" leaves a box as it is
    const char* told;  // empty: stored
    int fault;         // the box given the keyboard after a refusal
};
void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.name; }

class PartsStored : public ::testing::TestWithParam<PartsCase> {};

TEST_P(PartsStored, WholeOrNotAtAll)
{
    const PartsCase& c = GetParam();
    TEditTestSelection sel;
    SetCode(sel[0], {1, 2, 3, 4});
    sel[0].SetIP1(192);
    sel[0].SetIP2(168);
    sel[0].SetIP3(1);
    sel[0].SetIP4(3);
    TTestDialogs dialogs;
    TCoderFrameCore coder;
    TIPFrameCore ip;
    ip.SetOctetNames(QStringLiteral("IP1"));
    // The mask check is a callback over all four octets, so it judges the whole value, while each
    // octet's range is checked without it.
    if (c.subnetMask)
        ip.OnValidate = [](TIPFrameCore* sender) { return IsValidSubnetMask(sender->Octets()); };
    // The cast gives both branches a common base type, so the steps below run unchanged on either
    // frame. Binding the object still goes through the concrete types.
    TPartsFrameCore& frame = c.ip ? static_cast<TPartsFrameCore&>(ip) : coder;
    frame.SetDialogs(&dialogs);
    if (c.ip)
        ip.SetProp(&sel[0]);
    else
        coder.SetProp(&sel[0]);
    // Zero means that no box was given the keyboard, which is also what the accepted cases expect;
    // real positions run from 1 to 4.
    int focused = 0;
    frame.OnFocusBox = [&](int position) { focused = position; };
    // This reads the object and shown reads the frame, both in dotted form, so the two can be
    // compared with each other and with the typed text.
    const auto stored = [&] {
        return c.ip ? QStringLiteral("%1.%2.%3.%4").arg(sel[0].IP1()).arg(sel[0].IP2()).arg(sel[0].IP3()).arg(sel[0].IP4())
                    : QStringLiteral("%1.%2.%3.%4").arg(sel[0].Coder1()).arg(sel[0].Coder2()).arg(sel[0].Coder3()).arg(sel[0].Coder4());
    };
    const auto shown = [&] { return c.ip ? ip.AddressText() : coder.CodeText().replace(QLatin1Char('-'), QLatin1Char('.')); };
    const QString before = stored();
    const QStringList parts = QString::fromLatin1(c.typed).split(QLatin1Char('.'));
    // A box marked "_" receives no text but still gets the key release and the leave, as when the
    // keyboard merely passes through; that must not change its part.
    for (int i = 1; i <= 4; ++i) {
        if (parts[i - 1] != QLatin1String("_"))
            frame.Box(i).UserTextChanged(parts[i - 1]);
        frame.Box(i).KeyUp(TEditorKey::Other);
        frame.LeaveBox(i);
    }
    EXPECT_EQ(stored(), before) << "nothing is written before the frame is left";
    const bool refused = *c.told != 0;
    EXPECT_EQ(frame.LeaveFrame(), !refused);
    EXPECT_EQ(dialogs.Shown, refused ? QStringList{QString::fromUtf8(c.told)} : QStringList{});
    QString typed = QString::fromLatin1(c.typed);
    for (int i = 0; i < 4; ++i)
        if (parts[i] == QLatin1String("_"))
            typed = typed.replace(typed.indexOf(QLatin1Char('_')), 1, before.split(QLatin1Char('.'))[i]);
    EXPECT_EQ(stored(), refused ? before : typed);
    // Holds in both outcomes: after success the boxes show the new value, and after a refusal they
    // are back to the old one.
    EXPECT_EQ(shown(), stored());
    EXPECT_EQ(focused, c.fault);
    // Left again: nothing more is told or written.
    dialogs.Shown.clear();
    // True even after a refusal, because the boxes already hold the old, valid value again and
    // nothing is left to store.
    EXPECT_TRUE(frame.LeaveFrame());
    EXPECT_TRUE(dialogs.Shown.isEmpty());
}

const char* const kOctetRange = "Value must be between 0 and 255";
const char* const kZeroRule = "Zero is invalid if a trailing number is greater than zero!";
// The fault column shows where the keyboard goes: to the box out of range or empty, to the zero
// itself when a larger number follows it, and to box 1 when the mask check refuses the value as a
// whole. "5.0._._" fails only because the untouched third part still holds 3, so the rule has to
// look at the merged value and not just at what was typed. An empty octet is refused, unlike the
// empty coder box that counts as zero above.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartsStored,
    ::testing::Values(PartsCase{"AddressTaken", true, false, "10.0.0.30", "", 0},
                      PartsCase{"LastOctetPastItsRange", true, false, "10.0.0.300", kOctetRange, 4},
                      PartsCase{"FirstOctetPastItsRange", true, false, "300._._._", kOctetRange, 1},
                      PartsCase{"OctetLeftEmpty", true, false, "10..0.1", kOctetRange, 2},
                      PartsCase{"MaskRefused", true, true, "255.0.255.0", "Invalid Subnet Mask", 1},
                      PartsCase{"MaskTaken", true, true, "255.255.240.0", "", 0},
                      PartsCase{"CodeTaken", false, false, "5.0.0.0", "", 0},
                      PartsCase{"NumberAfterAZero", false, false, "1.0.3.0", kZeroRule, 2},
                      PartsCase{"TypedPartBeforeAZeroRule", false, false, "5.0._._", kZeroRule, 2},
                      PartsCase{"CodePastItsRange", false, false, "5.12._._", "Value must be between 0 and 9", 2}),
    [](const auto& info) { return CaseName(info.param.name); });

// Enter stores the address, Esc takes back what was typed with no word; after Enter, Esc takes
// nothing back.
TEST(IPFrameCore, EnterStoresTheAddressAndEscTakesBackWhatWasTyped)
{
    TEditTestSelection sel;
    sel[0].SetIP1(127);
    sel[0].SetIP4(1);
    TTestDialogs dialogs;
    TIPFrameCore frame;
    frame.SetDialogs(&dialogs);
    frame.SetOctetNames(QStringLiteral("IP1"));
    frame.SetProp(&sel[0]);
    frame.Box(1).UserTextChanged(QStringLiteral("10"));
    // 300 would be refused if the frame were left now; Esc comes first, so the value is never
    // judged and no message appears.
    frame.Box(4).UserTextChanged(QStringLiteral("300"));
    // Esc is pressed in box 4 but must also undo the 10 typed in box 1: it takes back the whole
    // address, not one box.
    EXPECT_TRUE(frame.KeyDown(4, TEditorKey::Esc));
    EXPECT_EQ(frame.AddressText(), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(frame.LeaveFrame());
    EXPECT_TRUE(dialogs.Shown.isEmpty());
    EXPECT_EQ(sel[0].IP1(), 127);

    frame.Box(1).UserTextChanged(QStringLiteral("10"));
    EXPECT_TRUE(frame.KeyDown(1, TEditorKey::Enter));
    EXPECT_EQ(sel[0].IP1(), 10);
    EXPECT_TRUE(frame.KeyDown(1, TEditorKey::Esc));
    EXPECT_EQ(frame.AddressText(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(sel[0].IP1(), 10);
    EXPECT_TRUE(dialogs.Shown.isEmpty());
}

// Tab out of the last box and Shift+Tab out of the first leave the frame only once the value is
// stored: a refused one keeps the keyboard in the frame.
TEST(FrameCores, ARefusedValueKeepsTabInTheFrame)
{
    TEditTestSelection sel;
    TTestDialogs dialogs;
    TIPFrameCore frame;
    frame.SetDialogs(&dialogs);
    frame.SetOctetNames(QStringLiteral("IP1"));
    frame.SetProp(&sel[0]);
    // One counter serves both directions, so a wrong exit on either side shows up.
    int moves = 0;
    frame.OnMoveRight = [&](TPropEditorCore*) { ++moves; };
    frame.OnMoveLeft = [&](TPropEditorCore*) { ++moves; };
    frame.Box(4).UserTextChanged(QStringLiteral("256"));
    EXPECT_TRUE(frame.KeyDown(4, TEditorKey::Tab));
    // The refused 256 in box 4 has been replaced by the held value by now, so this second refusal
    // comes from box 1 alone. That is why exactly two messages are expected.
    frame.Box(1).UserTextChanged(QStringLiteral("256"));
    EXPECT_TRUE(frame.KeyDown(1, TEditorKey::BackTab));
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(dialogs.Shown, QStringList(2, QString::fromLatin1(kOctetRange)));
    // 255 is the highest value allowed, so the same key that was held back above now stores the
    // octet and leaves the frame once.
    frame.Box(4).UserTextChanged(QStringLiteral("255"));
    EXPECT_TRUE(frame.KeyDown(4, TEditorKey::Tab));
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(sel[0].IP4(), 255);
}

TEST(CoderFrameCore, TabAndShiftTabWrapAroundTheBoxes)
{
    // No object and no move handlers are set: with no host to hand the keyboard to, Tab in box 4
    // returns to 1 and Shift+Tab in box 1 goes to 4. Enter in box 2 simply moves on to 3.
    TCoderFrameCore frame;
    QList<int> focused;
    frame.OnFocusBox = [&](int position) { focused << position; };
    frame.KeyDown(4, TEditorKey::Tab);
    frame.KeyDown(1, TEditorKey::BackTab);
    frame.KeyDown(2, TEditorKey::Enter);
    EXPECT_EQ(focused, (QList<int>{1, 4, 3}));
}

// The IP frame moves between its octets as the coder frame does: Tab and Shift+Tab wrap around,
// "." goes to the next octet (the last drops it), a digit typed into a full octet goes on.
TEST(IPFrameCore, TabDotAndAFullOctetMoveToTheNextBox)
{
    TIPFrameCore frame;
    QList<int> focused;
    frame.OnFocusBox = [&](int position) { focused << position; };
    EXPECT_TRUE(frame.KeyDown(4, TEditorKey::Tab));
    EXPECT_TRUE(frame.KeyDown(1, TEditorKey::BackTab));
    // The last argument tells whether the octet is already full. The result is the box that is to
    // take the character, or 0 when the character is dropped. So "." always gives 0, a 7 typed
    // into a full box 2 gives 3, and the last box keeps the digit because no box follows.
    EXPECT_EQ(frame.CharTyped(2, u'.', false), 0);
    EXPECT_EQ(frame.CharTyped(4, u'.', true), 0);
    EXPECT_EQ(frame.CharTyped(2, u'7', true), 3);
    EXPECT_EQ(frame.CharTyped(2, u'7', false), 2);
    EXPECT_EQ(frame.CharTyped(4, u'7', true), 4);
    // The two 3s come from the "." in box 2 and from the digit that overflowed box 2. The "." in
    // the last box and the digits that stayed where they were move nothing.
    EXPECT_EQ(focused, (QList<int>{1, 4, 3, 3}));
}

// A host that moves on Tab (the inspector's rows) gets Tab from the last box and Shift+Tab from
// the first; between the boxes Tab and Shift+Tab move as before.
template <typename Frame>
void ExpectTabLeavesAtTheEnds()
{
    Frame frame;
    QStringList moves;
    frame.OnFocusBox = [&](int position) { moves << QString::number(position); };
    // Setting the two move handlers is what replaces wrapping by leaving. The sender must be the
    // box at that end; any other would record "?" and fail the comparison.
    frame.OnMoveRight = [&](TPropEditorCore* sender) { moves << (sender == &frame.Box(4) ? "right" : "?"); };
    frame.OnMoveLeft = [&](TPropEditorCore* sender) { moves << (sender == &frame.Box(1) ? "left" : "?"); };
    for (int position = 1; position <= 4; ++position)
        EXPECT_TRUE(frame.KeyDown(position, TEditorKey::Tab));
    for (int position = 4; position >= 1; --position)
        EXPECT_TRUE(frame.KeyDown(position, TEditorKey::BackTab));
    // Four Tabs give 2, 3, 4 and then the exit to the right; four Shift+Tabs from box 4 give 3, 2,
    // 1 and then the exit to the left.
    EXPECT_EQ(moves, (QStringList{"2", "3", "4", "right", "3", "2", "1", "left"}));
}

TEST(FrameCores, TabLeavesTheLastBoxAndShiftTabTheFirstForAHostThatMovesOnThem)
{
    ExpectTabLeavesAtTheEnds<TCoderFrameCore>();
    ExpectTabLeavesAtTheEnds<TIPFrameCore>();
}

TEST(CoderFrameCore, ListBindingWritesEveryObject)
{
    TEditTestSelection sel;
    TCoderFrameCore frame;
    // The frame is bound to the list of all three objects, so a single typed value has to reach
    // each of them.
    frame.AddProps(&sel.list);
    frame.Box(1).UserTextChanged(QStringLiteral("7"));
    frame.Box(1).KeyUp(TEditorKey::Other);
    frame.LeaveBox(1);
    // Leaving the box alone writes nothing, even with several objects bound.
    EXPECT_EQ(sel[0].Coder1(), 0) << "stored as the frame is left";
    EXPECT_TRUE(frame.LeaveFrame());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sel[i].Coder1(), 7);
}

struct MaskCase {
    const char* mask;
    bool valid;
};
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.mask; }

class SubnetMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(SubnetMask, OnlyContiguousMasksPass)
{
    EXPECT_EQ(IsValidSubnetMask(QString::fromLatin1(GetParam().mask).split(QLatin1Char('.'))), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Cases, SubnetMask,
                         ::testing::Values(MaskCase{"255.255.240.0", true}, MaskCase{"255.255.255.0", true},
                                           MaskCase{"255.255.255.255", true}, MaskCase{"0.0.0.0", true},
                                           MaskCase{"255.0.255.0", false}, MaskCase{"255.255.255.1", false},
                                           MaskCase{"255.255.0", false}),
                         [](const auto& info) { return CaseName(info.param.mask); });

TEST(IPFrameCore, TheMaskCheckRunsOnlyForAMask)
{
    TEditTestSelection sel;
    sel[0].SetIP1(255);
    sel[0].SetIP2(255);
    sel[0].SetIP3(255);
    sel[0].SetIP4(0);
    TTestDialogs dialogs;
    TIPFrameCore frame;
    frame.SetDialogs(&dialogs);
    frame.OnValidate = [](TIPFrameCore* sender) { return IsValidSubnetMask(sender->Octets()); };
    frame.SetOctetNames(QStringLiteral("IP1"));
    frame.SetProp(&sel[0]);
    // The length comes from the limit the object declares for IP1, not from the frame's caller.
    EXPECT_EQ(frame.Box(1).MaxLength(), 3);
    EXPECT_EQ(frame.AddressText(), QStringLiteral("255.255.255.0"));
    frame.Box(2).UserTextChanged(QStringLiteral("0"));
    EXPECT_FALSE(frame.LeaveFrame());
    EXPECT_EQ(dialogs.Shown, QStringList{QStringLiteral("Invalid Subnet Mask")});
    EXPECT_EQ(sel[0].IP2(), 255);

    frame.OnValidate = nullptr; // a plain address: no mask check
    // Repeats the edit just refused, so the cleared callback is the one difference that lets it
    // through.
    frame.Box(2).UserTextChanged(QStringLiteral("0"));
    EXPECT_TRUE(frame.LeaveFrame());
    EXPECT_EQ(sel[0].IP2(), 0);
}

TEST(IPAccountFrameCore, TypingAndButtonsKeepOneNormalisedList)
{
    TEditTestSelection sel;
    TIPAccountFrameCore frame;
    frame.SetProp(&sel[0]);
    EXPECT_EQ(frame.Text(), QStringLiteral("None"));
    TPropEditorCore& text = frame.Editor();
    text.UserTextChanged(QStringLiteral("3"));
    // The text is now "31". Each digit is taken as an account number of its own, and the list is
    // put in order, giving "1,3".
    text.UserTextChanged(frame.Text() + QStringLiteral("1"));
    EXPECT_EQ(frame.Text(), QStringLiteral("1,3"));
    struct Step {
        int button;
        QString list;
    };
    // Each step starts from the list the step before left: 2 is added, then 1, 2 and 3 are taken
    // out in turn, and the empty list reads "None".
    for (const Step& step : {Step{2, QStringLiteral("1,2,3")}, Step{1, QStringLiteral("2,3")}, Step{2, QStringLiteral("3")},
                             Step{3, QStringLiteral("None")}}) {
        // Passes the opposite of the button's present state, so the same call presses a raised
        // button and releases a pressed one. The property is checked right after, as this frame
        // stores on each click and does not wait to be left.
        frame.SpeedButtonClick(step.button, !frame.ButtonDown(step.button));
        EXPECT_EQ(frame.Text(), step.list) << "after button " << step.button;
        EXPECT_EQ(sel[0].IP_Account(), step.list) << "the property holds the list";
    }
    // The buttons run from 1 to 8, so 9 names no account and the list stays empty.
    text.UserTextChanged(QStringLiteral("9"));
    EXPECT_EQ(frame.Text(), QStringLiteral("None"));
    for (int n = 1; n <= 8; ++n)
        EXPECT_FALSE(frame.ButtonDown(n));
}

TEST(IPAccountFrameCore, EscReturnsToTheBoundListAndExitIsRaisedOnlyWhenSet)
{
    TEditTestSelection sel;
    sel[0].SetIP_Account(QStringLiteral("2,5"));
    sel[1].SetIP_Account(QStringLiteral("2,5"));
    // Both objects hold the same list, so the frame has one value to show and to return to on Esc.
    TPropList two{&sel[0], &sel[1]};
    TIPAccountFrameCore frame;
    frame.AddProps(&two);
    EXPECT_TRUE(frame.KeyDown(TEditorKey::Enter)) << "no exit handler: nothing raised, nothing fails";
    int exits = 0;
    frame.fCustomOnExit = [&] { ++exits; };
    frame.SpeedButtonClick(7, true);
    EXPECT_EQ(sel[1].IP_Account(), QStringLiteral("2,5,7"));
    // The click has already written 7 to both objects, so Esc has to write "2,5" back to them and
    // not only reset the text.
    frame.KeyDown(TEditorKey::Esc);
    EXPECT_EQ(frame.Text(), QStringLiteral("2,5"));
    EXPECT_EQ(sel[0].IP_Account(), QStringLiteral("2,5"));
    EXPECT_EQ(sel[1].IP_Account(), QStringLiteral("2,5"));
    frame.ValidateClick();
    // One exit from Esc and one from ValidateClick; the Enter above came before the handler was
    // set and is not counted.
    EXPECT_EQ(exits, 2);

    // The text's own key release after Esc keeps the list the frame showed when bound.
    sel[0].SetIP_Account(QString());
    frame.SetProp(&sel[0]);
    frame.SpeedButtonClick(4, true);
    frame.KeyDown(TEditorKey::Esc);
    // A real Esc also brings a key release to the text box. Handling it must not store again the
    // list that Esc has just taken back. The empty list bound above ends as "None" in both frame
    // and object.
    frame.Editor().KeyUp(TEditorKey::Esc);
    EXPECT_EQ(frame.Text(), QStringLiteral("None"));
    EXPECT_EQ(sel[0].IP_Account(), QStringLiteral("None"));
}

} // namespace
} // namespace zel::test
