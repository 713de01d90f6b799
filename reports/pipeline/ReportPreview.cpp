/*
 * Wraps Qt's print preview dialog around one report document, which it owns and repaints whenever
 * the dialog asks. The constructor sets up the printer, the save action and the window. From then
 * on the zoom is fitted and the view brought to the top of the first page as the layout settles,
 * until the user's first click, wheel turn or key press in the dialog's widgets. Saving picks the
 * export by the file's extension.
 */
#include "reports/pipeline/ReportPreview.h"

#include "core/CommonRoutines.h"
#include "reports/pipeline/ReportPainter.h"
#include "reports/ReportsLog.h"
#include "reports/pipeline/XlsxExport.h"

#include <QAction>
#include <QFileDialog>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>

namespace zel {

TReportPreview::TReportPreview(TReportDocument document, bool fitPage, QWidget* parent)
    : QPrintPreviewDialog(parent), fDocument(std::move(document))
{
    setWindowTitle(fDocument.Title());
    setObjectName(QStringLiteral("ReportPreview"));
    // The preview is closed, not minimized: the main window waits for it.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    QPrinter* own = printer();
    own->setPageOrientation(fDocument.Orientation() == TPageOrientation::Portrait ? QPageLayout::Portrait
                                                                                 : QPageLayout::Landscape);
    own->setPageSize(QPageSize(QPageSize::Letter));
    // Full page puts the painter's origin at the paper's corner instead of the printable area's,
    // matching the coordinates of the page items.
    own->setFullPage(true);
    // The signal comes for the preview and again for printing, so the painter is made anew on the
    // given printer and the document is drawn unchanged.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        QPainter painter(target);
        PaintReportDocument(painter, *target, fDocument);
    });
    // Must be set before FitZoom, which reads it to choose the button.
    fFitPage = fitPage;
    FitZoom();
    if (auto* preview = findChild<QPrintPreviewWidget*>()) {
        // Every fitting of the zoom (the first layout of the pages, the window growing to its
        // maximized size) keeps the view's centre; the preview opens on the first page's top.
        connect(preview, &QPrintPreviewWidget::previewChanged, this, &TReportPreview::ShowFirstPageTop);
    }
    if (auto* toolbar = findChild<QToolBar*>()) {
        QAction* save = toolbar->addAction(LocalizeText(QStringLiteral("Save")));
        save->setObjectName(QStringLiteral("SaveReport"));
        save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
        connect(save, &QAction::triggered, this, &TReportPreview::Save);
    }
    ChooseFile = [](QWidget* owner, const QString& title) {
        return QFileDialog::getSaveFileName(owner, title, QString(),
                                            LocalizeText(QStringLiteral("Adobe PDF Files")) + QStringLiteral(" (*.pdf);;")
                                                + LocalizeText(QStringLiteral("Microsoft Excel Workbook"))
                                                + QStringLiteral(" (*.xlsx)"));
    };
    ShowError = [](QWidget* owner, const QString& text) { QMessageBox::warning(owner, QString(), text); };
    // Most of the screen, whether or not a window manager maximizes it; the zoom follows the
    // window's size once it is shown.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // On a free area of 1920 by 1040 the window gets 1728 by 936, centred.
        const QSize size(area.width() * 9 / 10, area.height() * 9 / 10);
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
    }
    if (!fitPage)
        setWindowState(windowState() | Qt::WindowMaximized);
    // Mouse and wheel events go to the child widgets, not to the dialog, so each child is watched.
    // This stays after the toolbar change because widgets created later get no filter.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void TReportPreview::showEvent(QShowEvent* event)
{
    QPrintPreviewDialog::showEvent(event);
    // The fit made in the constructor was for a window not yet shown, so it is repeated now that
    // the window has its size.
    FitZoom();
    ShowFirstPageTop();
}

void TReportPreview::FitZoom()
{
    // The dialog's own "Fit width" and "Fit page" buttons zoom the pages and show which zoom is
    // on: pressed here, the checked button is the zoom on show.
    QAction* fit = findChild<QAction*>(fFitPage ? QStringLiteral("fitPageAction") : QStringLiteral("fitWidthAction"));
    // A button already checked is not pressed again; the pages are then fitted directly below, so
    // that a changed window size still takes effect.
    if (fit && fit->isCheckable() && !fit->isChecked()) {
        fit->trigger();
        return;
    }
    if (!fit)
        qCWarning(lcReports) << "The preview has no fitting buttons; the pages are fitted without them";
    auto* preview = findChild<QPrintPreviewWidget*>();
    if (!preview)
        return;
    if (fFitPage)
        preview->fitInView();
    else
        preview->fitToWidth();
}

bool TReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        // Stays set for the life of the dialog. The event is passed on as usual, so watching it
        // takes nothing away from the widgets.
        fMovedByUser = true;
        break;
    default:
        break;
    }
    return QPrintPreviewDialog::eventFilter(watched, event);
}

void TReportPreview::ShowFirstPageTop()
{
    if (fMovedByUser)
        return;
    if (auto* view = findChild<QGraphicsView*>()) {
        QScrollBar* bar = view->verticalScrollBar();
        // The minimum is used instead of zero because the scroll range follows the scene and need
        // not start at zero.
        bar->setValue(bar->minimum());
    }
}

TReportPreview::~TReportPreview() = default;

bool TReportPreview::SaveAs(const TReportDocument& document, const QString& fileName, QString* error)
{
    // Case is ignored, so "Report.XLSX" is a workbook too. Names with another ending are written
    // as PDF here; Save adds the extension beforehand.
    if (fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return ExportReportXlsx(document, fileName, error);
    return ExportReportPdf(document, fileName, error);
}

void TReportPreview::Save()
{
    // ChooseFile must hold a function, since calling an empty one throws. An empty name means the
    // user cancelled, and nothing is written or reported.
    QString file = ChooseFile(this, LocalizeText(QStringLiteral("Save")));
    if (file.isEmpty())
        return;
    // "north" becomes "north.pdf" and "north.v2" becomes "north.v2.pdf"; the two known extensions
    // stay as typed.
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
        && !file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    QString error;
    if (!SaveAs(fDocument, file, &error))
        ShowError(this, error);
}

} // namespace zel
