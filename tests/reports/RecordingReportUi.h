#pragma once
// The report windows answered by the test: filter dialogs accepted, previews kept, messages
// and errors recorded, the waiting window counted; and the validation panel with the panel
// report launcher installed on those windows.

#include "reports/pipeline/PanelReportLauncher.h"
#include "reports/pipeline/ReportLaunchers.h"
#include "tests/reports/system/ValidationFixture.h"

#include <QStringList>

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
    void Preview(const TReportForm& form, const TReportDocument& document, bool fitPage) override
    {
        Previewed << form.Title();
        FitPage << fitPage;
        Document = document;
    }
    void ShowInformation(const QString& text) override { Shown << text; }
    void ShowError(const QString& text) override
    {
        Errors << text;
        WaitingAtError = Waiting - Closed;
    }

    TDeviceStatusChoice StatusChoice;
    QStringList Previewed;
    QList<bool> FitPage; // per preview: zoomed to the whole page, else maximized at page width
    QStringList Shown;
    QStringList Errors;
    TReportDocument Document;
    int Waiting = 0;
    int Closed = 0;
    int WaitingAtError = -1;
};

class ReportLauncherPanel : public ValidationPanel {
protected:
    void SetUp() override
    {
        ValidationPanel::SetUp();
        fLauncher = std::make_unique<TPanelReportLauncher>(Ui);
        SetReportLauncher(fLauncher.get());
    }
    void TearDown() override
    {
        SetReportLauncher(nullptr);
        fLauncher.reset();
        ValidationPanel::TearDown();
    }

    TRecordingReportUi Ui;
    std::unique_ptr<TPanelReportLauncher> fLauncher;
};

} // namespace zel::test
