/*
 * Decides which rows a record report prints and turns the filter dialogs' choices into that
 * decision. A row passes when at least one clause has all its terms met; TermAccepts settles a
 * single term against the row's text. The builder functions start from an inactive filter and add
 * terms or clauses as the choice asks. Label and expression text travel beside the clauses and
 * take no part in the test, so a changed condition has to be changed in the text as well.
 */
#include "reports/pipeline/RecordFilter.h"
#include "core/ProgramDate.h"

#include "core/CommonRoutines.h"
#include "reports/pipeline/ReportValues.h"

#include <QLocale>

namespace zel {

bool TermAccepts(const TFilterTerm& term, const TXmlRow& row)
{
    const QString value = row.Text(term.Field);
    switch (term.Comparison) {
    case TFilterComparison::Equal:
    case TFilterComparison::NotEqual: {
        // With Prefix, "Alarm" matches both "Alarm" and "Alarm Reset"; without it only the exact
        // text does. NotEqual negates the whole result, so a prefixed NotEqual rejects any value
        // that begins with the text.
        const bool equal = term.Prefix ? value.startsWith(term.Value) : value == term.Value;
        return term.Comparison == TFilterComparison::Equal ? equal : !equal;
    }
    case TFilterComparison::AtLeast: {
        bool ok = false;
        // Text that is not a whole number, such as "" or "20.5", fails the term; " 25 " is trimmed
        // and read as 25.
        const qlonglong number = value.trimmed().toLongLong(&ok);
        return ok && number >= term.Value.toLongLong();
    }
    case TFilterComparison::DateOnOrAfter: {
        const std::optional<QDate> date = ReadRecordDate(value);
        if (!date)
            return true;
        return *date >= QDate::fromString(term.Value, Qt::ISODate);
    }
    }
    return false;
}

// A clause without terms accepts any row, while an active filter without clauses would reject them
// all. AddClause and AndTerm both leave at least one clause behind when they switch the filter on,
// so the second case does not arise.
bool TRecordFilter::Accepts(const TXmlRow& row) const
{
    if (!fActive)
        return true;
    for (const TFilterClause& clause : fClauses) {
        bool all = true;
        for (const TFilterTerm& term : clause.AllOf) {
            if (!TermAccepts(term, row)) {
                all = false;
                break;
            }
        }
        if (all)
            return true;
    }
    return false;
}

// The result points into the given row set, so that set must outlive it and stay unchanged while
// it is in use.
std::vector<const TXmlRow*> TRecordFilter::Apply(const TXmlRowSet& rows) const
{
    std::vector<const TXmlRow*> result;
    result.reserve(std::size_t(rows.Count()));
    for (const TXmlRow& row : rows.Rows())
        if (Accepts(row))
            result.push_back(&row);
    return result;
}

void TRecordFilter::AddClause(TFilterClause clause)
{
    fActive = true;
    fClauses.push_back(std::move(clause));
}

// Puts the term into the clauses present now: (A or B) becomes (A and C) or (B and C). A clause
// added afterwards does not get it.
void TRecordFilter::AndTerm(const TFilterTerm& term)
{
    // An empty filter needs one clause to hold the term; otherwise it would be active with no
    // clauses and reject every row.
    if (fClauses.empty())
        fClauses.push_back({});
    fActive = true;
    for (TFilterClause& clause : fClauses)
        clause.AllOf.push_back(term);
}

// ---- History and walk test ----

QString HistoryStateFilterText(THistoryFilterType type)
{
    switch (type) {
    case THistoryFilterType::AllAlarms: return QStringLiteral("Alarm");
    case THistoryFilterType::AllTroubles: return QStringLiteral("Trouble");
    case THistoryFilterType::AllEvents: break;
    }
    return {};
}

// All alarms from 17 April 2007 gives one clause: State equal to "Alarm" and Date on or after
// 2007-04-17. All events without a start date adds no term, so the filter stays off.
TRecordFilter HistoryFilter(const THistoryFilterChoice& choice, bool walkTest)
{
    TRecordFilter filter;
    const THistoryFilterType type = walkTest ? THistoryFilterType::AllEvents : choice.Type;
    switch (type) {
    case THistoryFilterType::AllEvents: filter.SetLabel(LocalizeText(QStringLiteral("All Events"))); break;
    case THistoryFilterType::AllAlarms: filter.SetLabel(LocalizeText(QStringLiteral("All Alarm Events"))); break;
    case THistoryFilterType::AllTroubles: filter.SetLabel(LocalizeText(QStringLiteral("All Trouble Events"))); break;
    }
    const QString state = HistoryStateFilterText(type);
    if (!state.isEmpty())
        filter.AndTerm({QStringLiteral("State"), TFilterComparison::Equal, state, false});
    if (choice.FromDate) {
        // ISO form, because TermAccepts parses the value back with Qt::ISODate; the label uses the
        // program's own date text.
        filter.AndTerm({QStringLiteral("Date"), TFilterComparison::DateOnOrAfter, choice.Date.toString(Qt::ISODate), false});
        filter.SetLabel(filter.Label() + LocalizeText(QStringLiteral(" from "))
                        + ProgramDateText(choice.Date));
    }
    return filter;
}

// ---- Sensitivity ----

TRecordFilter SensitivityFilter(TSensitivityFilterType type)
{
    TRecordFilter filter;
    switch (type) {
    // Leaves the filter off, so rows whose Dirty is blank or not a whole number are printed too.
    // The two limits below drop such rows, since AtLeast fails on them.
    case TSensitivityFilterType::AllDevices:
        filter.SetLabel(LocalizeText(QStringLiteral("All Devices")));
        return filter;
    case TSensitivityFilterType::Dirty20:
        filter.SetLabel(LocalizeText(QStringLiteral("Devices >= 20% Dirty")));
        filter.SetExpressionText(QStringLiteral("Dirty >= 20"));
        filter.AndTerm({QStringLiteral("Dirty"), TFilterComparison::AtLeast, QStringLiteral("20"), false});
        return filter;
    case TSensitivityFilterType::Dirty80:
        filter.SetLabel(LocalizeText(QStringLiteral("Devices >= 80% Dirty")));
        filter.SetExpressionText(QStringLiteral("Dirty >= 80"));
        filter.AndTerm({QStringLiteral("Dirty"), TFilterComparison::AtLeast, QStringLiteral("80"), false});
        return filter;
    }
    return filter;
}

// ---- Device status ----

bool TDeviceStatusChoice::AnyChecked() const
{
    for (bool checked : Checked)
        if (checked)
            return true;
    return false;
}

namespace {

// A stored value of the expression: a trailing "*" makes the comparison a prefix match.
TFilterTerm StateTerm(TFilterComparison comparison, const QString& quoted)
{
    const bool prefix = quoted.endsWith(QLatin1Char('*'));
    return {QStringLiteral("State"), comparison, prefix ? quoted.chopped(1) : quoted, prefix};
}

QString StateText(const char* op, const QString& quoted)
{
    return QStringLiteral("State %1 '%2'").arg(QLatin1String(op), quoted);
}

struct TConditionDef {
    const char* Value;   // the quoted value of its term
    const char* Label;   // the label text
};

// Indexed by box number, so the order must stay that of TDeviceStatusCondition. A null value marks
// the condition that has no single state text and is built by OtherClause.
const TConditionDef Conditions[DeviceStatusConditionCount] = {
    {"Monitor", "Monitor"},         {"Alarm*", "Alarm"},         {"Supervisory", "Supervisory"},
    {"Trouble", "Trouble"},         {"Disable", "Disable"},      {nullptr, "Other Conditions"},
    {"LatchedOut", "Latched"},      {"Disabled Groups", "Disabled Group"},
};

// The "other" condition: a state that is not empty and none of the listed ones.
TFilterClause OtherClause(QString& text)
{
    static const char* const excluded[] = {"", "Monitor", "Alarm*", "Supervisory", "Trouble", "Disable", "LatchedOut"};
    TFilterClause clause;
    QStringList parts;
    // Clause and text are built from the same list, which keeps them in step. A row has to pass
    // all seven terms, so "Trouble" is stopped by one of them.
    for (const char* value : excluded) {
        const QString quoted = QString::fromLatin1(value);
        clause.AllOf.push_back(StateTerm(TFilterComparison::NotEqual, quoted));
        parts << StateText("<>", quoted);
    }
    text = parts.join(QStringLiteral(" and "));
    return clause;
}

} // namespace

// Each checked box adds one clause, so the boxes are alternatives: Monitor and Trouble accept a
// row in either state. With every box checked the filter is still active, and a row with an empty
// State is dropped because no condition matches it.
TRecordFilter DeviceStatusFilter(const TDeviceStatusChoice& choice)
{
    TRecordFilter filter;
    QString expression;
    QString label = LocalizeText(QStringLiteral("All Conditions"));
    bool on = false;
    for (int i = 0; i < DeviceStatusConditionCount; ++i) {
        if (!choice.Checked[i])
            continue;
        const TConditionDef& def = Conditions[i];
        const QString labelText = LocalizeText(QString::fromLatin1(def.Label));
        TFilterClause clause;
        QString term;
        if (def.Value) {
            const QString quoted = QString::fromLatin1(def.Value);
            clause.AllOf.push_back(StateTerm(TFilterComparison::Equal, quoted));
            term = StateText("=", quoted);
        } else {
            clause = OtherClause(term);
        }
        if (!on) {
            expression = term;
            label = labelText;
            on = true;
        } else {
            if (def.Value)
                expression += QStringLiteral("or ") + term;
            else
                expression = QStringLiteral("(") + expression + QStringLiteral(") or (") + term + QStringLiteral(")");
            label += QStringLiteral(", ") + labelText;
        }
        filter.AddClause(std::move(clause));
    }
    filter.SetExpressionText(expression);
    filter.SetLabel(label);
    return filter;
}

} // namespace zel
