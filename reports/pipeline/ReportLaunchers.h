#pragma once
// The launchers of the conventional reports and the addressable record reports: they create the
// report form, read its data file (the addressable record reports before they ask for the
// filter), show the waiting window, set the form's other properties, preview it and free it.
// The windows are reached through IReportUi so that tests can drive the launchers without them.

#include "reports/addressable/ADXRecordReports.h"
#include "reports/conventional/ConvReports.h"

namespace zel {

class IReportUi {
public:
    virtual ~IReportUi() = default;
    virtual bool AskHistoryFilter(THistoryFilterChoice& choice) = 0;
    virtual bool AskWalkTestFilter(THistoryFilterChoice& choice) = 0;
    virtual bool AskSensitivityFilter(TSensitivityFilterType& type) = 0;
    virtual bool AskDeviceStatusFilter(TDeviceStatusChoice& choice) = 0;
    virtual void ShowWaiting() = 0;
    virtual void CloseWaiting() = 0;
    // Shows the prepared report until the user closes it.
    virtual void Preview(const TReportForm& form, const TReportDocument& document, bool fitPage) = 0;
    virtual void ShowInformation(const QString& text) = 0;
    // Addressable configuration and releasing reports: an error box with an OK button only.
    virtual void ShowError(const QString& text) { ShowInformation(text); }
};

// What a launcher knows of the request.
struct TReportRequest {
    QString DataFile;       // full path; nothing happens when it does not exist
    QString ProjectName;
    QString PanelVersion;
};

// Each returns true when a report was previewed. A document that cannot be read raises: the
// addressable record reports before any filter dialog or waiting window opens, the others
// after the waiting window was closed.
bool ShowADXHistoryReport(IReportUi& ui, const TReportRequest& request);
bool ShowADXWalkTestReport(IReportUi& ui, const TReportRequest& request);
bool ShowADXDeviceStatusReport(IReportUi& ui, const TReportRequest& request);
bool ShowADXSensitivityReport(IReportUi& ui, const TReportRequest& request, const TADXPanel* panel);
bool ShowConvHistoryReport(IReportUi& ui, const TReportRequest& request);
bool ShowConvPanelReport(IReportUi& ui, const TReportRequest& request, bool vox);
bool ShowConvStatusReport(IReportUi& ui, const TReportRequest& request, int numIDC, int numNAC, bool withWaiting);

// The windows of the running program: the filter dialogs (kept for the run, except the history
// dialog which opens with its defaults every time), the waiting window and the preview.
class TWindowReportUi : public IReportUi {
public:
    explicit TWindowReportUi(QWidget* parent = nullptr);
    ~TWindowReportUi() override;
    bool AskHistoryFilter(THistoryFilterChoice& choice) override;
    bool AskWalkTestFilter(THistoryFilterChoice& choice) override;
    bool AskSensitivityFilter(TSensitivityFilterType& type) override;
    bool AskDeviceStatusFilter(TDeviceStatusChoice& choice) override;
    void ShowWaiting() override;
    void CloseWaiting() override;
    void Preview(const TReportForm& form, const TReportDocument& document, bool fitPage) override;
    void ShowInformation(const QString& text) override;
    void ShowError(const QString& text) override;   // addressable configuration and releasing reports

private:
    struct TDialogs;
    std::unique_ptr<TDialogs> fDialogs;
    QWidget* fParent;
};

} // namespace zel
