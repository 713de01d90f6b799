// The filters of the record reports: the expression text each choice stands for, its label and
// the rows it keeps.

#include "CaseName.h"
#include "tests/reports/ReportFixture.h"
#include "reports/pipeline/RecordFilter.h"
#include "schemas/XmlTransform.h"
#include "schemas/ReportTransforms.h"

namespace zel::test {
namespace {

// Turns small XML records into rows with the program's own report transforms, applies a filter
// made from the user's choice, and compares three things: the expression text, the label and the
// rows kept. Device status filters run as a table of cases over one fixed list of states, so each
// case also shows which states it drops. The sensitivity filter is checked at the edge of its
// limit. States are put into the XML unescaped, so they must hold no markup characters.
TXmlRowSet StatusRows(const QStringList& states)
{
    QByteArray xml = "<Status>";
    for (const QString& state : states)
        xml += "<Record Loop=\"1\" Address=\"1\" State=\"" + state.toLatin1() + "\" Message=\"m\"/>";
    xml += "</Status>";
    pugi::xml_document document;
    document.load_buffer(xml.constData(), std::size_t(xml.size()));
    return TXmlTransform::FromText(GetDeviceStatusADXTransform()).ToRows(document.document_element());
}

QStringList KeptStates(const TRecordFilter& filter, const TXmlRowSet& rows)
{
    QStringList kept;
    // Copies the texts out of the rows, so the result outlives the row set, which the caller
    // passes as a temporary. The order is the one Apply gives.
    for (const TXmlRow* row : filter.Apply(rows))
        kept << row->Text(QStringLiteral("State"));
    return kept;
}

TDeviceStatusChoice Only(const std::vector<TDeviceStatusCondition>& conditions)
{
    TDeviceStatusChoice choice;
    // Clears whatever the default choice has checked, so that just the listed conditions count.
    for (bool& checked : choice.Checked)
        checked = false;
    for (TDeviceStatusCondition condition : conditions)
        choice.Checked[int(condition)] = true;
    return choice;
}

// One row is made per state. "Alarm Verify" tests the * pattern, the empty state tests <> '', and
// "Heat" has no condition of its own. "Disabled Groups" begins with "Disable" and shows that a
// value without * is compared whole.
const QStringList AllStates = {QStringLiteral("Monitor"),     QStringLiteral("Alarm"),     QStringLiteral("Alarm Verify"),
                               QStringLiteral("Supervisory"), QStringLiteral("Trouble"),   QStringLiteral("Disable"),
                               QStringLiteral("LatchedOut"),  QStringLiteral("Disabled Groups"), QStringLiteral(""),
                               QStringLiteral("Heat")};

struct DeviceStatusCase {
    const char* Name;
    std::vector<TDeviceStatusCondition> Conditions;
    const char* Expression;
    const char* Label;
    // In the order of AllStates, since the lists are compared element by element.
    QStringList Kept;
};

// GoogleTest finds this by the argument's type and prints the name in place of the raw bytes of
// the struct.
void PrintTo(const DeviceStatusCase& c, std::ostream* os) { *os << c.Name; }

class DeviceStatusFilterCases : public ReportTest, public ::testing::WithParamInterface<DeviceStatusCase> {};

TEST_P(DeviceStatusFilterCases, ExpressionLabelAndRows)
{
    const DeviceStatusCase& c = GetParam();
    const TRecordFilter filter = DeviceStatusFilter(Only(c.Conditions));
    EXPECT_EQ(filter.ExpressionText(), QString::fromLatin1(c.Expression));
    EXPECT_EQ(filter.Label(), QString::fromLatin1(c.Label));
    EXPECT_EQ(KeptStates(filter, StatusRows(AllStates)), c.Kept);
}

using C = TDeviceStatusCondition;
// Expressions are compared character by character: "or" follows the closing quote directly when
// plain conditions are joined, while Other puts brackets round both sides. Other doesn't exclude
// 'Disabled Groups', so that row is kept there too. The empty state is kept in none of the cases.
INSTANTIATE_TEST_SUITE_P(
    Choices, DeviceStatusFilterCases,
    ::testing::Values(
        DeviceStatusCase{"monitor and alarm", {C::Monitor, C::Alarm}, "State = 'Monitor'or State = 'Alarm*'",
                         "Monitor, Alarm", {"Monitor", "Alarm", "Alarm Verify"}},
        DeviceStatusCase{"other alone",
                         {C::Other},
                         "State <> '' and State <> 'Monitor' and State <> 'Alarm*' and State <> 'Supervisory' and "
                         "State <> 'Trouble' and State <> 'Disable' and State <> 'LatchedOut'",
                         "Other Conditions",
                         {"Disabled Groups", "Heat"}},
        DeviceStatusCase{"trouble then other wraps the expression",
                         {C::Trouble, C::Other},
                         "(State = 'Trouble') or (State <> '' and State <> 'Monitor' and State <> 'Alarm*' and "
                         "State <> 'Supervisory' and State <> 'Trouble' and State <> 'Disable' and State <> 'LatchedOut')",
                         "Trouble, Other Conditions",
                         {"Trouble", "Disabled Groups", "Heat"}},
        DeviceStatusCase{"latched and disabled groups", {C::Latched, C::DisabledGroups},
                         "State = 'LatchedOut'or State = 'Disabled Groups'", "Latched, Disabled Group",
                         {"LatchedOut", "Disabled Groups"}}),
    [](const auto& info) { return CaseName(info.param.Name); });

TEST_F(ReportTest, NoConditionCheckedLeavesTheFilterOff)
{
    // With nothing checked the filter is inactive rather than one that drops every row. A caller
    // that wants to refuse an empty choice has to ask AnyChecked itself.
    const TRecordFilter filter = DeviceStatusFilter(Only({}));
    EXPECT_FALSE(Only({}).AnyChecked());
    EXPECT_FALSE(filter.IsActive());
    EXPECT_EQ(filter.Label(), QStringLiteral("All Conditions"));
}

TEST_F(ReportTest, SensitivityFilterKeepsDevicesFromTheGivenDirt)
{
    const TRecordFilter filter = SensitivityFilter(TSensitivityFilterType::Dirty80);
    EXPECT_EQ(filter.ExpressionText(), QStringLiteral("Dirty >= 80"));
    EXPECT_EQ(filter.Label(), QStringLiteral("Devices >= 80% Dirty"));
    pugi::xml_document document;
    // 79 lies just below the limit and 80 on it. 100 must be kept as well, which needs a
    // comparison by number: as text "100" sorts before "80".
    document.load_string("<Sensitivity><Record Loop='1' Address='1' Dirty='79'/><Record Loop='1' Address='2' "
                         "Dirty='80'/><Record Loop='1' Address='3' Dirty='100'/></Sensitivity>");
    const TXmlRowSet rows =
        TXmlTransform::FromText(GetSensitivityADXTransform()).ToRows(document.document_element());
    QStringList kept;
    for (const TXmlRow* row : filter.Apply(rows))
        kept << row->Text(QStringLiteral("Address"));
    EXPECT_EQ(kept, QStringList({QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_FALSE(SensitivityFilter(TSensitivityFilterType::AllDevices).IsActive());
}

} // namespace
} // namespace zel::test
