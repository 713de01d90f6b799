/*
 * Collects the non-empty texts of each page, sorts them by position and writes them as rows of one
 * sheet through libxlsxwriter; the row counter runs on from page to page. The workbook is built in
 * a temporary file, closed, and then renamed over the target. Failures are logged and handed to
 * the caller through one lambda, and the temporary file object removes the unfinished file on the
 * way out.
 */
#include "reports/pipeline/XlsxExport.h"

#include "core/CommonRoutines.h"
#include "reports/ReportsLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>

namespace zel {
namespace {

struct TCell {
    qreal Top;
    qreal Left;
    QString Text;
};

QString SheetName(const QString& title)
{
    // A sheet name has at most 31 characters and none of []:*?/\ .
    QString name = title;
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    for (QChar& c : name)
        if (forbidden.contains(c))
            c = QLatin1Char(' ');
    // Blanks are trimmed before the cut to 31 characters. A title made up of forbidden characters
    // has become all blanks by now, so it ends as "Report".
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Report") : name;
}

} // namespace

bool ExportReportXlsx(const TReportDocument& document, const QString& fileName, QString* error)
{
    auto fail = [&](const QString& reason) {
        qCWarning(lcReports) << "XLSX export to" << fileName << "failed:" << reason;
        if (error)
            *error = reason;
        return false;
    };
    const QFileInfo target(fileName);
    // It lies in the target's own folder because a rename cannot cross file systems.
    QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral(".xlsx-XXXXXX")));
    if (!temporary.open())
        return fail(temporary.errorString());
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());
    temporary.close();

    lxw_workbook* workbook = workbook_new(temporaryName.constData());
    if (!workbook)
        return fail(LocalizeText(QStringLiteral("The workbook could not be created.")));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, SheetName(document.Title()).toUtf8().constData());
    lxw_row_t row = 0;
    for (const TReportPage& page : document.Pages()) {
        std::vector<TCell> cells;
        for (const TPageItem& item : page.Items)
            if (const auto* text = std::get_if<TPageText>(&item); text && !text->Text.isEmpty())
                cells.push_back({text->Rect.top(), text->Rect.left(), text->Text});
        std::stable_sort(cells.begin(), cells.end(), [](const TCell& a, const TCell& b) {
            return a.Top < b.Top || (a.Top == b.Top && a.Left < b.Left);
        });
        std::size_t i = 0;
        while (i < cells.size()) {
            // One spreadsheet row per line of the page: texts whose tops lie within two points.
            std::size_t end = i + 1;
            // The distance is measured from the first text of the row, not from the previous one:
            // tops 10, 11.5 and 12.5 give a row with the first two and a new row for the third.
            while (end < cells.size() && cells[end].Top - cells[i].Top <= 2.0)
                ++end;
            // The first sort put a top of 10 before a top of 11 whatever their left edges, so the
            // row is ordered again from left to right.
            std::sort(cells.begin() + std::ptrdiff_t(i), cells.begin() + std::ptrdiff_t(end),
                      [](const TCell& a, const TCell& b) { return a.Left < b.Left; });
            lxw_col_t col = 0;
            for (std::size_t k = i; k < end; ++k)
                worksheet_write_string(sheet, row, col++, cells[k].Text.toUtf8().constData(), nullptr);
            ++row;
            i = end;
        }
    }
    // Closing writes the file and frees the workbook, so it must come before the rename.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(result)));
    // Temporary files are created for their owner alone; the wider read rights are set before the
    // file appears under its final name.
    QFile::setPermissions(temporary.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The finished workbook takes the place of the old file in one step.
    if (std::rename(temporaryName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    temporary.setAutoRemove(false);
    return true;
}

} // namespace zel
