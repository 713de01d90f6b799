#pragma once
// The record reports of an addressable panel: event history, walk test, device status and
// device maintenance/sensitivity, each one shaded row per record of the panel's uploaded
// document (".HST", ".WAT", ".ADS", ".SEN").

#include "core/Enumerations.h"
#include "reports/pipeline/RecordListForm.h"

#include <functional>
#include <optional>

namespace zel {

class TADXPanel;

// The header of every addressable record report: panel (the data file's name), project,
// firmware version and the filter label.
class TADXRecordForm : public TRecordListForm {
public:
    using TRecordListForm::TRecordListForm;
    // The label of the filter as printed under "Report Filter:".
    void SetFilterLabelTranslatedAgain(bool again) { fTranslateLabel = again; }

protected:
    QList<QPair<QString, QString>> HeaderCaptions() const override;

private:
    bool fTranslateLabel = true;
};

class TFormReportADXHistory : public TADXRecordForm {
public:
    TFormReportADXHistory();
    void SetHistoryFileName(const QString& fileName) { SetDataFileName(fileName); }
    // The state the history filter keeps: "", "Alarm" or "Trouble" (set by the launcher).
    QString fPrevFilter;
};

class TFormReportADXWalkTest : public TADXRecordForm {
public:
    TFormReportADXWalkTest();
    void SetHistoryFileName(const QString& fileName) { SetDataFileName(fileName); }

protected:
    bool PageNumberInHeader() const override { return true; }
};

class TFormReportADXDeviceStatus : public TADXRecordForm {
public:
    TFormReportADXDeviceStatus();
};

// What the sensitivity report needs of a loop device.
struct TSensitivityDevice {
    bool IsDetector = false;
    int Model = 0;   // the TDeviceModel value
};

class TFormReportADXSensitivity : public TADXRecordForm {
public:
    using TDeviceLookup = std::function<std::optional<TSensitivityDevice>(int loop, int address)>;

    TFormReportADXSensitivity();
    // The panel whose devices are looked up (set by the launcher).
    void SetPanel(const TADXPanel* panel);
    void SetDeviceLookup(TDeviceLookup lookup) { fLookup = std::move(lookup); }
    // The product channel; the program's channel unless set.
    void SetChannel(TChannel channel) { fChannel = channel; }
    TChannel Channel() const;

    // "N/A" for a detector that is not a CO model; the stored value otherwise; empty for the
    // channels without CO detectors.
    QString COLifeText(const TXmlRow& row) const;

protected:
    bool PageNumberInHeader() const override { return true; }
    void Build(TBandedLayout& layout) override;

private:
    TDeviceLookup fLookup;
    std::optional<TChannel> fChannel;
};

} // namespace zel
