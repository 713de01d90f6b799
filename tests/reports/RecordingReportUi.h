#pragma once
// The report windows answered by a test: every filter dialog is confirmed (the device status
// dialog with StatusChoice), the waiting window and the previews are counted and kept, the
// messages recorded.

#include "reports/ReportLaunchers.h"

namespace zel::test {

class TRecordingReportUi : public IReportUi {
public:
    bool AskHistoryFilter(THistoryFilterChoice&) override { return true; }
    bool AskWalkTestFilter(THistoryFilterChoice&) override { return true; }
    bool AskSensitivityFilter(TSensitivityFilterType&) override { return true; }
    bool AskDeviceStatusFilter(TDeviceStatusChoice& choice) override
    {
        choice = StatusChoice;
        return true;
    }
    void ShowWaiting() override { ++Waiting; }
    void CloseWaiting() override { ++Closed; }
    void Preview(const TReportForm& form, const TReportDocument& document, bool) override
    {
        Previewed << form.Title();
        Document = document;
    }
    void ShowInformation(const QString& text) override { Shown << text; }

    TDeviceStatusChoice StatusChoice;
    QStringList Previewed;
    QStringList Shown;
    TReportDocument Document;
    int Waiting = 0;
    int Closed = 0;
};

} // namespace zel::test
