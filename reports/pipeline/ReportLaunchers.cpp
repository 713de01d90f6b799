/*
 * Takes each report from request to preview: checks that the data file exists, asks for a filter
 * where the report has one, fills the form, prepares it and shows it. The record reports go
 * through RecordReport, the conventional ones straight to PrepareAndPreview, and both reach
 * dialogs and windows through IReportUi, which TWindowReportUi carries out with real windows. A
 * false result means that the file was missing or no filter was given; errors are raised to the
 * caller.
 */
#include "reports/pipeline/ReportLaunchers.h"

#include "core/CommonRoutines.h"
#include "reports/pipeline/FormFilters.h"
#include "reports/pipeline/FormWaiting.h"
#include "reports/pipeline/ReportPreview.h"
#include "reports/ReportsLog.h"

#include <QFileInfo>
#include <QMessageBox>
#include <optional>

namespace zel {
namespace {

// Prepares and previews a form whose properties are set; the waiting window closes when page
// production starts, and in any case before the preview or an error leaves.
bool PrepareAndPreview(IReportUi& ui, TReportForm& form, bool fitPage,
                       const std::function<void()>& setProperties)
{
    form.OnStartReport = [&ui](TReportForm&) { ui.CloseWaiting(); };
    try {
        // Inside the try because the conventional reports load their file here, when the waiting
        // window may already be up; a file that cannot be read must not leave it open.
        setProperties();
        const TReportDocument document = form.Prepare();
        ui.CloseWaiting();
        ui.Preview(form, document, fitPage);
    } catch (...) {
        qCWarning(lcReports) << "Report" << form.Title() << "could not be prepared";
        ui.CloseWaiting();
        throw;
    }
    return true;
}

// The record reports read their file before the filter is asked, so that a file that cannot be
// read is told before any dialog opens (it raises to the caller). askFilter gives the filter, or
// nothing when the technician cancelled.
bool RecordReport(IReportUi& ui, TADXRecordForm& form, const TReportRequest& request,
                  const std::function<std::optional<TRecordFilter>()>& askFilter)
{
    if (!QFileInfo::exists(request.DataFile))
        return false;
    form.SetProjectName(request.ProjectName);
    form.SetDataFileName(request.DataFile);
    std::optional<TRecordFilter> filter = askFilter();
    if (!filter)
        return false;
    // Shown only now, so neither a failed load nor a cancelled dialog leaves a waiting window to
    // close.
    ui.ShowWaiting();
    return PrepareAndPreview(ui, form, false, [&] {
        // The filter is moved out, which works because PrepareAndPreview calls this once, and
        // before it returns.
        form.SetFilter(std::move(*filter));
        form.SetPanelVersion(request.PanelVersion);
    });
}

} // namespace

bool ShowADXHistoryReport(IReportUi& ui, const TReportRequest& request)
{
    TFormReportADXHistory form;
    return RecordReport(ui, form, request, [&]() -> std::optional<TRecordFilter> {
        THistoryFilterChoice choice;
        if (!ui.AskHistoryFilter(choice))
            return std::nullopt;
        form.fPrevFilter = HistoryStateFilterText(choice.Type);
        return HistoryFilter(choice);
    });
}

bool ShowADXWalkTestReport(IReportUi& ui, const TReportRequest& request)
{
    TFormReportADXWalkTest form;
    return RecordReport(ui, form, request, [&]() -> std::optional<TRecordFilter> {
        THistoryFilterChoice choice;
        if (!ui.AskWalkTestFilter(choice))
            return std::nullopt;
        // True makes HistoryFilter ignore the type in choice, so only the date can restrict the
        // rows.
        return HistoryFilter(choice, true);
    });
}

bool ShowADXDeviceStatusReport(IReportUi& ui, const TReportRequest& request)
{
    TFormReportADXDeviceStatus form;
    return RecordReport(ui, form, request, [&]() -> std::optional<TRecordFilter> {
        TDeviceStatusChoice choice;
        if (!ui.AskDeviceStatusFilter(choice))
            return std::nullopt;
        // Refused here because DeviceStatusFilter without a checked box gives an inactive filter,
        // which would print all rows. RecordReport treats the empty result like a cancel and
        // returns false.
        if (!choice.AnyChecked()) {
            ui.ShowInformation(LocalizeText(QStringLiteral("None of the option is selected")));
            return std::nullopt;
        }
        return DeviceStatusFilter(choice);
    });
}

bool ShowADXSensitivityReport(IReportUi& ui, const TReportRequest& request, const TADXPanel* panel)
{
    TFormReportADXSensitivity form;
    // Set before RecordReport, so the form has its panel by the time the file is loaded and the
    // report laid out.
    form.SetPanel(panel);
    return RecordReport(ui, form, request, [&]() -> std::optional<TRecordFilter> {
        TSensitivityFilterType type = TSensitivityFilterType::AllDevices;
        if (!ui.AskSensitivityFilter(type))
            return std::nullopt;
        return SensitivityFilter(type);
    });
}

bool ShowConvHistoryReport(IReportUi& ui, const TReportRequest& request)
{
    if (!QFileInfo::exists(request.DataFile))
        return false;
    // No filter is asked, so the waiting window can open at once and also covers the loading of
    // the file, which happens inside PrepareAndPreview.
    ui.ShowWaiting();
    TFormReportConvHistory form;
    return PrepareAndPreview(ui, form, false, [&] {
        form.SetProjectName(request.ProjectName);
        form.SetHistoryFileName(request.DataFile);
        form.SetPanelVersion(request.PanelVersion);
    });
}

bool ShowConvPanelReport(IReportUi& ui, const TReportRequest& request, bool vox)
{
    if (!QFileInfo::exists(request.DataFile))
        return false;
    ui.ShowWaiting();
    std::unique_ptr<TPanelRowForm> form;
    if (vox)
        form = std::make_unique<TFormReportVoxPanel>();
    else
        form = std::make_unique<TFormReportConvPanel>();
    return PrepareAndPreview(ui, *form, false, [&] {
        form->SetProjectName(request.ProjectName);
        form->SetPanelFileName(request.DataFile);
    });
}

bool ShowConvStatusReport(IReportUi& ui, const TReportRequest& request, int numIDC, int numNAC, bool withWaiting)
{
    if (!QFileInfo::exists(request.DataFile))
        return false;
    if (withWaiting)
        ui.ShowWaiting();
    TFormReportPanelStatus form;
    return PrepareAndPreview(ui, form, true, [&] {
        form.SetProjectName(request.ProjectName);
        form.SetStatusFileName(request.DataFile);
        form.NumNAC = numNAC;
        form.NumIDC = numIDC;
    });
}

// ---- The program's windows ----

struct TWindowReportUi::TDialogs {
    // The dialogs are members yet take the parent widget, so this object has to go before that
    // widget: a QWidget deletes its remaining children, and these were not allocated on their own.
    explicit TDialogs(QWidget* parent) : WalkTest(parent), Sensitivity(parent), DeviceStatus(parent) {}
    TFormWalkTestFilter WalkTest;
    TFormSensitivityFilter Sensitivity;
    TFormDeviceStatusFilter DeviceStatus;
};

TWindowReportUi::TWindowReportUi(QWidget* parent)
    : fDialogs(std::make_unique<TDialogs>(parent)), fParent(parent)
{
}

// Defined here, where TDialogs is complete, because the unique_ptr needs the full type to delete
// it.
TWindowReportUi::~TWindowReportUi() = default;

// A cancel leaves choice as the caller set it. This dialog is created anew for each question,
// while the other three are kept in fDialogs and shown again.
bool TWindowReportUi::AskHistoryFilter(THistoryFilterChoice& choice)
{
    TFormHistoryFilter dialog(fParent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice = dialog.Choice();
    return true;
}

bool TWindowReportUi::AskWalkTestFilter(THistoryFilterChoice& choice)
{
    if (fDialogs->WalkTest.exec() != QDialog::Accepted)
        return false;
    choice = fDialogs->WalkTest.Choice();
    return true;
}

bool TWindowReportUi::AskSensitivityFilter(TSensitivityFilterType& type)
{
    if (fDialogs->Sensitivity.exec() != QDialog::Accepted)
        return false;
    type = fDialogs->Sensitivity.Choice();
    return true;
}

bool TWindowReportUi::AskDeviceStatusFilter(TDeviceStatusChoice& choice)
{
    if (fDialogs->DeviceStatus.exec() != QDialog::Accepted)
        return false;
    choice = fDialogs->DeviceStatus.Choice();
    return true;
}

void TWindowReportUi::ShowWaiting()
{
    TFormWaiting::ShowNew();
}

// Runs more than once for a report, from OnStartReport and again after Prepare, and also when
// ShowConvStatusReport was told to show no waiting window. It therefore has to do no harm when
// none is open.
void TWindowReportUi::CloseWaiting()
{
    TFormWaiting::CloseCurrent();
    TFormWaiting::SetCurrent(nullptr);
}

void TWindowReportUi::Preview(const TReportForm&, const TReportDocument& document, bool fitPage)
{
    // The preview is modal: exec returns when it is closed, so the caller's form and document live
    // on meanwhile and the launcher returns only after that.
    TReportPreview preview(document, fitPage, fParent);
    preview.exec();
}

void TWindowReportUi::ShowInformation(const QString& text)
{
    QMessageBox::information(fParent, QString(), text);
}

// Addressable configuration and releasing reports.
void TWindowReportUi::ShowError(const QString& text)
{
    QMessageBox::critical(fParent, QString(), text, QMessageBox::Ok);
}

} // namespace zel
