/*
 * Prints the findings of a panel's validation as framed boxes under a page header with the panel's
 * details. Binding a panel fills in the header values and loads the rows through the same setters
 * that a caller without a panel uses. Building reads what those setters stored, so they have to
 * run before it.
 */
#include "reports/system/FormProjectValidationReport.h"

#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "panels/ADXPanel.h"

namespace zel {

TFormProjectValidationReport::TFormProjectValidationReport()
    : TReportForm(QStringLiteral("Project Validation Report"), TPageOrientation::Portrait)
{
}

void TFormProjectValidationReport::SetHeader(const QString& panelName, const QString& projectName,
                                             const QString& panelVersion)
{
    fPanelName = panelName;
    SetProjectName(projectName);
    fPanelVersion = panelVersion;
}

void TFormProjectValidationReport::SetValidationFileName(const QString& fileName)
{
    fRows = LoadReportRows(TADXFiles::Instance().ADXProjectValidationFile(), fileName);
}

void TFormProjectValidationReport::SetADXPanel(TADXPanel* panel)
{
    fADXPanel = panel;
    // Without a panel the header values and rows of an earlier binding stay as they are.
    if (!panel)
        return;
    const QString name = panel->GetPanelName();
    SetHeader(name, CurrentProjectName(), panel->PropPanel()->Firmware_Version());
    SetValidationFileName(TADXFiles::Instance().GetADXProjectValidationFileName(name));
}

void TFormProjectValidationReport::Build(TBandedLayout& layout)
{
    const qreal width = layout.ContentWidth();
    const QList<QPair<QString, QString>> captions = {
        {LocalizeText(QStringLiteral("Panel Name:")), fPanelName},
        {LocalizeText(QStringLiteral("Project:")), ProjectName()},
        {LocalizeText(QStringLiteral("Panel Version:")), fPanelVersion},
    };
    // Width and captions are captured by value, so the header function does not depend on the
    // locals of this method.
    layout.SetPageHeader([this, width, captions](int page) {
        return TitleBand(width, captions, page, true, TPrintStamp::CaptionedDateTime);
    });

    TReportBand columns(16);
    TTextStyle bold;
    bold.Bold = true;
    columns.Text(4, 2, width - 8, 12, LocalizeText(QStringLiteral("Description")), bold);
    columns.Line(0, 15, width, 15, 0.5);
    layout.SetColumnHeader(columns);
    StartReport();

    TTextStyle text;
    text.Size = 8;
    text.WordWrap = true;
    for (const TXmlRow& row : fRows.Rows()) {
        const QString description = row.Text(QStringLiteral("Description"));
        // Long findings wrap inside their box: about 110 characters a line at this size.
        const int lines = int(description.size() / 110) + 1;
        // An empty description still gets one line and a band of 16 points; 110 characters count
        // as two lines and give 26.
        TReportBand band(6 + lines * 10);
        // One point stays free at the top and bottom of the band, which keeps the boxes of
        // neighbouring findings apart.
        band.Fill(QRectF(0, 1, width, band.Height() - 2), QColor(Qt::white));
        band.Frame(QRectF(0, 1, width, band.Height() - 2));
        band.Text(4, 3, width - 8, band.Height() - 4, description, text);
        layout.Add(band);
    }
}

} // namespace zel
