#pragma once
// The filters of the record reports, as typed predicates: terms (field, comparison, value,
// prefix flag) joined by "and" into clauses, clauses joined by "or". A filter is never an
// evaluated string; it carries the expression text of the equivalent dataset filter only to
// show and test what it selects, and the label the report prints as "Report Filter:".

#include "schemas/XmlRowSet.h"

#include <QDate>
#include <QString>
#include <vector>

namespace zel {

enum class TFilterComparison {
    Equal,          // text equal (letter case counts); with Prefix: begins with the value
    NotEqual,       // the opposite of Equal
    AtLeast,        // the field read as a whole number is at least the value
    DateOnOrAfter,  // the field read as a record date (ReadRecordDate) is on or after the value;
                    // a date that cannot be read passes
};

struct TFilterTerm {
    QString Field;
    TFilterComparison Comparison = TFilterComparison::Equal;
    QString Value;          // for DateOnOrAfter an ISO date
    bool Prefix = false;
};

struct TFilterClause {
    std::vector<TFilterTerm> AllOf;
};

class TRecordFilter {
public:
    // Off: every record passes.
    bool IsActive() const { return fActive; }
    const std::vector<TFilterClause>& Clauses() const { return fClauses; }
    // The dataset filter expression this filter stands for (empty when the filter works as a
    // record event rather than an expression).
    const QString& ExpressionText() const { return fText; }
    // The translated label printed as the report filter.
    const QString& Label() const { return fLabel; }

    bool Accepts(const TXmlRow& row) const;
    // The rows that pass, in their order (all rows when the filter is off).
    std::vector<const TXmlRow*> Apply(const TXmlRowSet& rows) const;

    void SetLabel(const QString& label) { fLabel = label; }
    void SetExpressionText(const QString& text) { fText = text; }
    void AddClause(TFilterClause clause);
    // Adds the term to every clause (an "and" over the whole filter).
    void AndTerm(const TFilterTerm& term);

private:
    bool fActive = false;
    std::vector<TFilterClause> fClauses;
    QString fText;
    QString fLabel;
};

bool TermAccepts(const TFilterTerm& term, const TXmlRow& row);

// ---- The dialog choices and the filters they lead to ----

enum class THistoryFilterType { AllEvents, AllAlarms, AllTroubles };

struct THistoryFilterChoice {
    THistoryFilterType Type = THistoryFilterType::AllEvents;
    bool FromDate = false;
    QDate Date = QDate(2007, 4, 17);
};

// History report: the state filter text ("", "Alarm" or "Trouble"; matched exactly) and the
// date test. Walk test: the date test alone (walkTest true; the type is not offered).
TRecordFilter HistoryFilter(const THistoryFilterChoice& choice, bool walkTest = false);
// The state text the history report keeps for a choice ("", "Alarm" or "Trouble").
QString HistoryStateFilterText(THistoryFilterType type);

enum class TSensitivityFilterType { AllDevices, Dirty20, Dirty80 };
TRecordFilter SensitivityFilter(TSensitivityFilterType type);

// The eight conditions of the device status filter, in the dialog's order.
enum class TDeviceStatusCondition { Monitor, Alarm, Supervisory, Trouble, Disable, Other, Latched, DisabledGroups };
constexpr int DeviceStatusConditionCount = 8;
struct TDeviceStatusChoice {
    bool Checked[DeviceStatusConditionCount] = {true, true, true, true, true, true, true, true};
    bool AnyChecked() const;
};
// Built box by box as the dataset filter expression of the device status report was; with no
// box checked the filter is off and the label "All Conditions" (the launcher refuses that).
TRecordFilter DeviceStatusFilter(const TDeviceStatusChoice& choice);

} // namespace zel
