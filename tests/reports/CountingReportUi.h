#pragma once
// The report windows answered by a test that only counts: the filter dialogs are cancelled,
// the waiting window and the previews are counted, the messages kept.

#include "reports/ReportLaunchers.h"

namespace zel::test {

class TCountingReportUi : public IReportUi {
public:
    bool AskHistoryFilter(THistoryFilterChoice&) override { return false; }
    bool AskWalkTestFilter(THistoryFilterChoice&) override { return false; }
    bool AskSensitivityFilter(TSensitivityFilterType&) override { return false; }
    bool AskDeviceStatusFilter(TDeviceStatusChoice&) override { return false; }
    void ShowWaiting() override { ++Waiting; }
    void CloseWaiting() override { ++Closed; }
    void Preview(const TReportForm& form, const TReportDocument& document, bool) override
    {
        Previewed << form.Title();
        Document = document;
    }
    void ShowInformation(const QString& text) override { Shown << text; }

    QStringList Previewed;
    QStringList Shown;
    TReportDocument Document;
    int Waiting = 0;
    int Closed = 0;
};

} // namespace zel::test
