/*
 * Sets up the columns and header captions of four record reports and works out the CO life cell of
 * the sensitivity report. Three forms fix their columns in the constructor; the sensitivity form
 * leaves its own to Build, because they depend on a channel that can still be set after
 * construction. Header captions are read when asked for, so data file, project and filter have to
 * be set before that. Device facts reach the sensitivity rows through a replaceable lookup
 * function, so that form also works without a panel.
 */
#include "reports/addressable/ADXRecordReports.h"

#include "core/CommonRoutines.h"
#include "core/ProgramValues.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/PropDevice.h"
#include "panels/ADXPanel.h"
#include "reports/pipeline/ReportValues.h"

#include <QFileInfo>

namespace zel {
namespace {

// Shared by the history and walk test forms, so a change here alters both. The widths add up to
// 700, against 460 for the portrait device status form.
std::vector<TRecordColumn> HistoryColumns()
{
    return {
        {QStringLiteral("Date"), QStringLiteral("Date"), 60, false, {}},
        {QStringLiteral("Time"), QStringLiteral("Time"), 50, false,
         [](const TXmlRow& row) { return RecordTimeText(row.Text(QStringLiteral("Time"))); }},
        {QStringLiteral("Message"), QStringLiteral("Message"), 190, true, {}},
        {QStringLiteral("Status"), QStringLiteral("Status"), 250, true, {}},
        {QStringLiteral("State"), QStringLiteral("State"), 80, true, {}},
        {QStringLiteral("Loop"), QStringLiteral("Loop"), 30, false, {}},
        {QStringLiteral("Address"), QStringLiteral("Address"), 40, false, {}},
    };
}

} // namespace

QList<QPair<QString, QString>> TADXRecordForm::HeaderCaptions() const
{
    // The walk test form clears the flag and so prints the label exactly as its filter gives it.
    const QString label = fTranslateLabel ? LocalizeText(Filter().Label()) : Filter().Label();
    return {
        {LocalizeText(QStringLiteral("Panel Name:")), QFileInfo(DataFileName()).fileName()},
        {LocalizeText(QStringLiteral("Project:")), ProjectName()},
        {LocalizeText(QStringLiteral("Panel Version:")), PanelVersion()},
        {LocalizeText(QStringLiteral("Report Filter:")), label},
    };
}

TFormReportADXHistory::TFormReportADXHistory()
    : TADXRecordForm(QStringLiteral("Panel History Report"), TPageOrientation::Landscape, QStringLiteral("HistoryADX.xtr"))
{
    fColumns = HistoryColumns();
}

TFormReportADXWalkTest::TFormReportADXWalkTest()
    : TADXRecordForm(QStringLiteral("Walk Test Report"), TPageOrientation::Landscape, QStringLiteral("WalkTestADX.xtr"))
{
    fColumns = HistoryColumns();
    SetFilterLabelTranslatedAgain(false);
}

TFormReportADXDeviceStatus::TFormReportADXDeviceStatus()
    : TADXRecordForm(QStringLiteral("Panel Device Status Report"), TPageOrientation::Portrait,
                     QStringLiteral("DeviceStatusADX.xtr"))
{
    fColumns = {
        {QStringLiteral("Message"), QStringLiteral("Message"), 250, true, {}},
        {QStringLiteral("State"), QStringLiteral("State"), 120, true, {}},
        {QStringLiteral("Loop"), QStringLiteral("Loop"), 40, false, {}},
        {QStringLiteral("Address"), QStringLiteral("Address"), 50, false, {}},
    };
}

TFormReportADXSensitivity::TFormReportADXSensitivity()
    : TADXRecordForm(QStringLiteral("Panel Device Maintenance/Sensitivity Report"), TPageOrientation::Portrait,
                     QStringLiteral("SensitivityADX.xtr"))
{
}

TChannel TFormReportADXSensitivity::Channel() const
{
    // CurrentChannel is asked at each call and not stored, so a channel left unset follows the
    // program.
    return fChannel ? *fChannel : CurrentChannel();
}

// The lambda keeps the bare pointer and reads the device store at each call, so the panel must
// outlive every use of the lookup. A lookup given earlier through SetDeviceLookup is replaced, or
// removed when panel is null.
void TFormReportADXSensitivity::SetPanel(const TADXPanel* panel)
{
    if (!panel) {
        fLookup = nullptr;
        return;
    }
    fLookup = [panel](int loop, int address) -> std::optional<TSensitivityDevice> {
        const auto* storage = dynamic_cast<const TADXDeviceStorage*>(panel->DeviceStore());
        TPropDevice* device = storage ? storage->GetDeviceByAddr(loop, address) : nullptr;
        if (!device)
            return std::nullopt;
        return TSensitivityDevice{device->IsDetector(), int(device->Model())};
    };
}

QString TFormReportADXSensitivity::COLifeText(const TXmlRow& row) const
{
    const TChannel channel = Channel();
    // Tested before the lookup, so these channels get an empty cell whether or not a panel is set.
    if (channel == TChannel::ADX_Qor || channel == TChannel::ADX_Sarn)
        return {};
    const QString stored = row.Text(QStringLiteral("COLifeTime"));
    if (!fLookup)
        return stored;
    const int loop = row.Text(QStringLiteral("Loop")).trimmed().toInt();
    const int address = row.Text(QStringLiteral("Address")).trimmed().toInt();
    const std::optional<TSensitivityDevice> device = fLookup(loop, address);
    static const int coModels[] = {80, 82, 83, 84};
    // Only a device known to be a detector outside the list prints "N/A": model 81 does, model 82
    // keeps its stored value. So does a device that was not found, since nothing is known about
    // it.
    if (device && device->IsDetector && std::find(std::begin(coModels), std::end(coModels), device->Model) == std::end(coModels))
        return LocalizeText(QStringLiteral("N/A"));
    return stored;
}

void TFormReportADXSensitivity::Build(TBandedLayout& layout)
{
    // Assigned afresh, so a second Build does not add the CO column twice.
    fColumns = {
        {QStringLiteral("Message"), QStringLiteral("Message"), 200, true, {}},
        {QStringLiteral("% Dirty"), QStringLiteral("Dirty"), 50, false,
         [](const TXmlRow& row) {
             const QVariant value = row.Value(QStringLiteral("Dirty"));
             // A null value stays blank, which keeps a missing reading apart from a real "0%".
             return value.isNull() ? QString() : QString::number(value.toInt()) + QLatin1Char('%');
         }},
        {QStringLiteral("Loop"), QStringLiteral("Loop"), 35, false, {}},
        {QStringLiteral("Address"), QStringLiteral("Address"), 45, false, {}},
        {QStringLiteral("Sensitivity"), QStringLiteral("Sensitivity"), 70, true, {}},
    };
    // The channels without CO detectors collapse the CO column; "Message" then takes its place.
    const TChannel channel = Channel();
    if (channel != TChannel::ADX_Qor && channel != TChannel::ADX_Sarn)
        fColumns.push_back({QStringLiteral("CO Life Left Months"), QStringLiteral("COLifeTime"), 90, false,
                            [this](const TXmlRow& row) { return COLifeText(row); }});
    TADXRecordForm::Build(layout);
}

} // namespace zel
