#pragma once
// The report preview: Qt's print preview of the report's pages, with printing and a save action
// that writes the report as PDF ("Adobe PDF Files") or XLSX ("Microsoft Excel Workbook").

#include "reports/pipeline/ReportPage.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <functional>

namespace zel {

class TReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    // fitPage: zoomed to show the whole page (the status report); otherwise to the page width.
    explicit TReportPreview(TReportDocument document, bool fitPage = false, QWidget* parent = nullptr);
    ~TReportPreview() override;

    const TReportDocument& Document() const { return fDocument; }

    // Asks for the file and saves it; the chooser and the message are replaceable for tests.
    void Save();
    std::function<QString(QWidget* parent, const QString& title)> ChooseFile;
    std::function<void(QWidget* parent, const QString& text)> ShowError;

    // Saves to the file by its extension (".pdf" or ".xlsx"); false, with the reason, otherwise.
    static bool SaveAs(const TReportDocument& document, const QString& fileName, QString* error);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fits the pages to the page width or the whole page, checking the button that says so.
    void FitZoom();
    // Brings the top of the first page into view (the zoom keeps the view's centre otherwise).
    void ShowFirstPageTop();

    TReportDocument fDocument;
    bool fFitPage = false;
    // The technician has scrolled, zoomed or turned a page: the view stays where he put it.
    bool fMovedByUser = false;
};

} // namespace zel
