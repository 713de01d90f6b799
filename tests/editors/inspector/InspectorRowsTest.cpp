// The inspector's rows without a window: the selection and its intersection, the value text of
// each kind of row, the row moves, the check box and the centre command.

#include "CaseName.h"
#include "tests/editors/EditTestProp.h"
#include "core/PropADXIPAccount.h"
#include "core/PropTCPIP.h"
#include "editors/inspector/DateTimeEditorCore.h"
#include "editors/inspector/InspectorRows.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// Exercises TInspectorRows on property objects with no window. SetProp starts a new selection,
// AddProp narrows the rows to what the objects share, and the later calls read or change the
// selected objects through a row number. RowOf finds that number by property name, because
// positions shift as properties are hidden, and gives -1 when there is no such row. The last test
// also binds a TPropEditorCore to an account and checks the typed port against ports supplied by
// callbacks.
int RowOf(const TInspectorRows& rows, const QString& name)
{
    for (int row = 0; row < rows.RowCount(); ++row)
        if (rows.PropName(row) == name)
            return row;
    return -1;
}

} // namespace

TEST(InspectorRows, SeveralObjectsShowOnlyWhatEveryOneShows)
{
    TEditTestSelection sel;
    sel[1].Hidden(QStringLiteral("Notes"));
    TInspectorRows rows;
    rows.SetProp(&sel[0]);
    const int all = rows.RowCount();
    ASSERT_GE(RowOf(rows, "Notes"), 0);

    ASSERT_TRUE(rows.AddProp(&sel[1]));
    EXPECT_EQ(rows.RowCount(), all - 1);
    EXPECT_EQ(RowOf(rows, "Notes"), -1) << "a property the second object lacks is no row";
    EXPECT_EQ(rows.HiddenNames(), QStringList{"Notes"});
    EXPECT_EQ(rows.SelectorItems(), (QStringList{"Object 1", "Object 2"}));

    // SetProp drops the second object and with it the names it had hidden, so the count returns
    // from all - 1 to all.
    rows.SetProp(&sel[0]);
    EXPECT_EQ(rows.RowCount(), all) << "the next SetProp shows it again";
    EXPECT_GE(RowOf(rows, "Notes"), 0);
    EXPECT_TRUE(rows.HiddenNames().isEmpty());
}

TEST(InspectorRows, AddPropRefusesAnotherClassOrAnObjectAlreadySelected)
{
    TEditTestSelection sel;
    std::unique_ptr<TPropTCPIP> other(CreateProp<TPropTCPIP>(nullptr));
    other->setObjectName(QStringLiteral("TCPIP"));
    std::unique_ptr<TEditTestProp> sameName(CreateProp<TEditTestProp>(nullptr));
    // A separate object that shares only its name with sel[0]. Its refusal shows that AddProp
    // compares object names and not just pointers.
    sameName->setObjectName(sel[0].objectName());

    TInspectorRows rows;
    EXPECT_TRUE(rows.AddProp(&sel[0])) << "the first object is shown as by SetProp";
    EXPECT_FALSE(rows.AddProp(other.get()));
    EXPECT_FALSE(rows.AddProp(&sel[0]));
    EXPECT_FALSE(rows.AddProp(sameName.get()));
    EXPECT_EQ(rows.Props().size(), 1);

    // Whatever the name suggests, setting this to true lets in an object of another class: the
    // call refused above now succeeds and the selection grows from 1 to 2.
    rows.AllowSameClass = true;
    EXPECT_TRUE(rows.AddProp(other.get()));
    EXPECT_EQ(rows.Props().size(), 2);
}

TEST(InspectorRows, AnObjectThatShowsNothingEmptiesTheSelection)
{
    TEditTestSelection sel;
    TInspectorRows rows;
    rows.SetProp(&sel[0]);
    sel[1].HideAll();
    // The earlier selection must not survive here, or the rows would go on showing sel[0] although
    // sel[1] was asked for.
    rows.SetProp(&sel[1]);
    EXPECT_EQ(rows.Prop(), nullptr);
    EXPECT_EQ(rows.RowCount(), 0);
    EXPECT_TRUE(rows.SelectorItems().isEmpty());
    // Row 0 no longer exists, yet asking for its text has to give an empty string.
    EXPECT_EQ(rows.ValueText(0), QString());
}

TEST(InspectorRows, UpOnTheFirstRowAndDownOnTheLastBeepAndStay)
{
    TEditTestSelection sel;
    TInspectorRows rows;
    int beeps = 0;
    rows.OnBeep = [&] { ++beeps; };
    rows.SetProp(&sel[0]);
    EXPECT_FALSE(rows.MoveUp());
    EXPECT_EQ(rows.Row(), 0);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(rows.MoveDown());
    EXPECT_EQ(rows.Row(), 1);
    rows.SetRow(rows.RowCount() - 1);
    EXPECT_FALSE(rows.MoveDown());
    EXPECT_EQ(rows.Row(), rows.RowCount() - 1);
    // The count went from 1 to 2 across a successful MoveDown, a SetRow and one refused move, so
    // only the refused moves beep.
    EXPECT_EQ(beeps, 2);
}

// The stored text goes into the first two objects; the after text is expected in all three.
struct CheckBoxCase {
    const char* name;
    const char* stored;
    const char* after;
};
void PrintTo(const CheckBoxCase& c, std::ostream* os) { *os << c.name; }

class InspectorCheckBox : public ::testing::TestWithParam<CheckBoxCase> {};

TEST_P(InspectorCheckBox, ClickTogglesEverySelectedObject)
{
    TEditTestSelection sel;
    for (int i = 0; i < 3; ++i) {
        sel[i].AddBaseType(QStringLiteral("Label"), TBaseType::btCheckBox);
        sel[i].SetLabel(QString::fromLatin1(GetParam().stored));
    }
    sel[2].SetLabel(QStringLiteral("whatever")); // only the first object's value decides
    TInspectorRows rows;
    rows.SetProp(&sel[0]);
    rows.AddProp(&sel[1]);
    rows.AddProp(&sel[2]);
    const int row = RowOf(rows, "Label");
    // The new value is worked out once from the first object and written to the whole selection.
    // Toggling each object by itself would leave mixed values, since the third one holds a
    // different text.
    rows.ToggleCheckBox(row);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sel[i].Label(), QString::fromLatin1(GetParam().after)) << "object " << i;
    EXPECT_EQ(rows.IsChecked(row), QString::fromLatin1(GetParam().after) == "Yes");
}

// Lower case "yes" counts as checked and an empty value as unchecked. What is written back is
// spelled "Yes" or "No", whatever the spelling before.
INSTANTIATE_TEST_SUITE_P(Cases, InspectorCheckBox,
                         ::testing::Values(CheckBoxCase{"lower case yes", "yes", "No"},
                                           CheckBoxCase{"No", "No", "Yes"},
                                           CheckBoxCase{"empty", "", "Yes"}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(InspectorRows, CentreCommandPadsToHalfTheFreeLength)
{
    // The outer spaces are trimmed before measuring: ABCD leaves 20 - 4 = 16 free, and half of
    // that, 8, goes in front. Nothing is added behind.
    EXPECT_EQ(TInspectorRows::CenterText(QStringLiteral(" ABCD "), 20), QString(8, u' ') + "ABCD");
    const QString full(20, u'X');
    // The text is 22 characters long with its leading spaces but 20 once trimmed, so no padding is
    // left to add.
    EXPECT_EQ(TInspectorRows::CenterText(QStringLiteral("  ") + full, 20), full);
    // Text longer than the limit comes back whole; centring does not cut it to 20.
    EXPECT_EQ(TInspectorRows::CenterText(full + "YY", 20), full + "YY");

    TEditTestSelection sel;
    sel[0].AddBaseType(QStringLiteral("Label"), TBaseType::btCenter);
    // This limit gives CenterRow the same sum as the direct call above, (20 - 4) / 2 = 8 spaces.
    sel[0].AddMaxLength(QStringLiteral("Label"), 20);
    sel[0].SetLabel(QStringLiteral("ABCD"));
    sel[1].SetLabel(QStringLiteral("ABCD"));
    TInspectorRows rows;
    rows.SetProp(&sel[0]);
    rows.AddProp(&sel[1]);
    rows.CenterRow(RowOf(rows, "Label"));
    EXPECT_EQ(sel[0].Label(), QString(8, u' ') + "ABCD");
    EXPECT_EQ(sel[1].Label(), "ABCD") << "the centre command writes the first object only";
}

// A null set leaves the object at its defaults, which is where the integer case gets its 50. The
// expected text is a function so that it is worked out while the test runs; the date case asks for
// the program's date format at that point.
struct ValueCase {
    const char* name;
    const char* prop;
    TBaseType type;
    std::function<void(TEditTestProp&)> set;
    std::function<QString()> expected;
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class InspectorValueText : public ::testing::TestWithParam<ValueCase> {};

TEST_P(InspectorValueText, EachKindOfRowDrawsItsText)
{
    const ValueCase& c = GetParam();
    std::unique_ptr<TEditTestProp> prop(CreateProp<TEditTestProp>(nullptr));
    prop->setObjectName(QStringLiteral("Shown"));
    prop->AddBaseType(QString::fromLatin1(c.prop), c.type);
    // Calling an empty std::function throws, so cases without a setter have to skip this.
    if (c.set)
        c.set(*prop);
    TInspectorRows rows;
    rows.SetProp(prop.get());
    EXPECT_EQ(rows.ValueText(RowOf(rows, QString::fromLatin1(c.prop))), c.expected());
}

// The address rows join all four octets, whether the row is named IP1 or IP4, and coder boxes that
// were not set show as 0. Day 45000 counted from 30 December 1899 is 15 March 2023; "N/A" passes
// through, while other text that is no day count becomes an error text. The passcode is masked
// although its base type is btNormal like the plain label's, so the masking does not depend on the
// base type.
INSTANTIATE_TEST_SUITE_P(
    Cases, InspectorValueText,
    ::testing::Values(
        ValueCase{"plain text exactly as stored", "Label", TBaseType::btNormal,
                  [](TEditTestProp& p) { p.SetLabel("  Lobby_1 "); }, [] { return QString("  Lobby_1 "); }},
        ValueCase{"enumeration through its display text", "Connection", TBaseType::btNormal,
                  [](TEditTestProp& p) { p.SetConnection(TConnectionType::ctTcpIp); }, [] { return QString("TCP/IP"); }},
        ValueCase{"integer", "Level", TBaseType::btNormal, nullptr, [] { return QString("50"); }},
        ValueCase{"memo", "Notes", TBaseType::btMemo, [](TEditTestProp& p) { p.SetNotes("a\r\nb"); },
                  [] { return QString("(Memo)"); }},
        ValueCase{"daylight saving", "Label", TBaseType::btDaylightSaving, nullptr,
                  [] { return QString("(Daylight Saving)"); }},
        ValueCase{"coder", "Label", TBaseType::btCoder,
                  [](TEditTestProp& p) { p.SetCoder1(3); p.SetCoder3(2); }, [] { return QString("3-0-2-0"); }},
        ValueCase{"IP address from the four octets", "IP1", TBaseType::btIP,
                  [](TEditTestProp& p) { p.SetIP1(192); p.SetIP2(168); p.SetIP3(0); p.SetIP4(1); },
                  [] { return QString("192.168.0.1"); }},
        ValueCase{"subnet mask", "IP4", TBaseType::btSubnetMask,
                  [](TEditTestProp& p) { p.SetIP1(255); p.SetIP2(255); p.SetIP3(240); p.SetIP4(0); },
                  [] { return QString("255.255.240.0"); }},
        ValueCase{"date from a day count", "Event_Time", TBaseType::btDate,
                  [](TEditTestProp& p) { p.SetEvent_Time("45000"); },
                  [] { return QDate(2023, 3, 15).toString(ProgramShortDateFormat()); }},
        ValueCase{"date N/A unchanged", "Event_Time", TBaseType::btDate,
                  [](TEditTestProp& p) { p.SetEvent_Time("N/A"); }, [] { return QString("N/A"); }},
        ValueCase{"date that does not convert", "Event_Time", TBaseType::btDate,
                  [](TEditTestProp& p) { p.SetEvent_Time("soon"); }, [] { return QString("Conversion Error"); }},
        ValueCase{"name unchanged", "Device_Name", TBaseType::btName,
                  [](TEditTestProp& p) { p.SetDevice_Name("Pull_Station"); }, [] { return QString("Pull_Station"); }},
        ValueCase{"passcode masked", "Panel_Passcode", TBaseType::btNormal,
                  [](TEditTestProp& p) { p.SetPanel_Passcode("1234"); }, [] { return QString("****"); }}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(InspectorRows, DisabledRowsGetNoEditorAndEachBaseTypeItsOwn)
{
    TEditTestSelection sel;
    TEditTestProp& prop = sel[0];
    prop.AddBaseType(QStringLiteral("Hex_Code"), TBaseType::btHex);
    prop.AddBaseType(QStringLiteral("Serial_Number"), TBaseType::btSerialNumber);
    prop.AddBaseType(QStringLiteral("Device_Name"), TBaseType::btName);
    prop.AddBaseType(QStringLiteral("IP4"), TBaseType::btSubnetMask);
    prop.AddBaseType(QStringLiteral("Label"), TBaseType::btCenter);
    prop.Disable(QStringLiteral("Phone"));
    TInspectorRows rows;
    rows.SetProp(&prop);
    // Level, Connection, Notes and CID_Code get no base type in this test, so their editors follow
    // from how TEditTestProp itself is set up. Phone keeps its row although it is disabled; only
    // its editor is None.
    const std::vector<std::pair<QString, TInspectorEditor>> expected = {
        {"Level", TInspectorEditor::Integer},       {"Connection", TInspectorEditor::Enumeration},
        {"Hex_Code", TInspectorEditor::Hex},        {"Serial_Number", TInspectorEditor::SerialNumber},
        {"Device_Name", TInspectorEditor::Name},    {"IP4", TInspectorEditor::SubnetMask},
        {"Notes", TInspectorEditor::Memo},          {"Label", TInspectorEditor::Center},
        {"Phone", TInspectorEditor::None},          {"CID_Code", TInspectorEditor::String}};
    // Kinds are compared as int so that a failure prints readable numbers.
    for (const auto& [name, kind] : expected)
        EXPECT_EQ(int(rows.EditorFor(RowOf(rows, name))), int(kind)) << name.toStdString();
    EXPECT_EQ(rows.InvokeCaption(RowOf(rows, "Label")), "C");
    EXPECT_EQ(rows.InvokeCaption(RowOf(rows, "Notes")), "...");
    EXPECT_TRUE(rows.IsDisabled(RowOf(rows, "Phone")));
}

TEST(InspectorRows, PortClashNamesThePanelBeforeAnotherAccount)
{
    std::unique_ptr<TPropADXIPAccount> account(CreateProp<TPropADXIPAccount>(nullptr));
    account->SetAccount_Index(2);
    TInspectorRows rows;
    rows.ADXPanelPorts.PanelPort = [] { return 5000; };
    // Account 1 shares port 5000 with the panel, so that port could be reported as either clash.
    // Account 2 is the one being edited and holds 6000. Other indexes answer -1.
    rows.ADXPanelPorts.AccountPort = [](int n) { return n == 1 ? 5000 : n == 2 ? 6000 : n == 3 ? 7000 : -1; };
    TPropEditorCore editor;
    editor.SetProp(account.get(), QStringLiteral("TCP_IP_Port"));
    // The result is 1 for the panel, 2 for another account and 0 for no clash. 5000 gives 1
    // because the panel is considered first, 7000 gives 2 through account 3, and 6000 gives 0
    // because an account does not clash with itself. Text that is no number gives 0 too.
    const std::vector<std::pair<QString, int>> cases = {
        {"5000", 1}, {"7000", 2}, {"6000", 0}, {"8000", 0}, {"port", 0}};
    for (const auto& [typed, clash] : cases) {
        editor.SetText(typed);
        EXPECT_EQ(rows.DuplicatePort(&editor, QStringLiteral("TCP_IP_Port")), clash) << typed.toStdString();
    }
    // With both callbacks emptied, the same 5000 that gave 1 must give 0, so DuplicatePort has to
    // cope with callbacks that are not set.
    rows.ADXPanelPorts = {};
    editor.SetText(QStringLiteral("5000"));
    EXPECT_EQ(rows.DuplicatePort(&editor, QStringLiteral("TCP_IP_Port")), 0) << "no addressable panel";
}
