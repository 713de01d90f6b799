/*
 * Builds the path of the layout file and converts column widths to text and back, so that
 * ParseColumnWidths can read what FormatColumnWidths wrote.
 */
#include "editors/relations/LayoutKeys.h"

#include "core/ADXFiles.h"
#include "core/ProgramValues.h"
#include "editors/EditorsLog.h"

namespace zel {

QString FormsIniPath()
{
    QString folder = ProgramFolder();
    if (folder.isEmpty())
        folder = TADXFiles::DefaultAppPath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + QStringLiteral("FORMS.INI");
}

QString FormatColumnWidths(const QList<int>& widths)
{
    QString text;
    for (const int w : widths)
        text += QString::number(w) + u',';
    return text;
}

QList<int> ParseColumnWidths(const QString& text, int columnCount)
{
    QList<int> widths;
    QString rest = text;
    qsizetype comma = rest.indexOf(u',');
    // A comma at 0 means an empty entry and -1 the end of the text; both stop the reading.
    // "80,268," gives 80 and 268, while "80,x,90," gives 80 alone.
    while (comma > 0 && widths.size() < columnCount) {
        bool ok = false;
        const int width = rest.left(comma).trimmed().toInt(&ok);
        if (!ok || width < 0) {
            qCWarning(lcEditors) << "Window layout: column width" << rest.left(comma) << "is not a number; the rest of"
                                 << text << "is skipped";
            break;
        }
        widths << width;
        rest = rest.mid(comma + 1);
        comma = rest.indexOf(u',');
    }
    return widths;
}

} // namespace zel
