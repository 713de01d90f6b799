/*
 * Builds an HTML page of links to a folder's macro files, writes it there, and checks a link
 * before it is followed. The writer lists the folder and hands the names to the page builder,
 * which makes each one a file URL. The link check goes the other way, from URL back to a path.
 */
#include "app/training/ShowMeHelpPage.h"

#include "app/AppLog.h"
#include "core/FolderRoutines.h"
#include "core/ValidName.h"

#include <QDir>
#include <QFileInfo>

namespace zel {

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kPageName = QStringLiteral("ShowMeHelp.HTM");

// Escaped for HTML, every character beyond ASCII as a character reference, so the page stays
// 8-bit text whatever the file names hold.
QString HtmlText(const QString& text)
{
    QString out;
    // A character such as U+00E9 becomes "&#233;".
    for (const QChar c : text.toHtmlEscaped())
        out += c.unicode() < 0x80 ? QString(c) : QStringLiteral("&#%1;").arg(c.unicode());
    return out;
}

} // namespace

QString ShowMeHelpHtml(const QString& trainingFolder, const QStringList& fileNames)
{
    QString html = QStringLiteral("<HTML>") + kCRLF + QStringLiteral("<Body>") + kCRLF;
    for (const QString& name : fileNames) {
        if (!name.contains(QLatin1String(".MAC"), Qt::CaseInsensitive))
            continue;
        const QString href = QUrl::fromLocalFile(QDir(trainingFolder).filePath(name)).toString(QUrl::FullyEncoded);
        html += QStringLiteral("<a HREF=\"") + HtmlText(href) + QStringLiteral("\">")
                + HtmlText(name.section(u'.', 0, 0)) + QStringLiteral("</a><br><br>") + kCRLF;
    }
    html += QStringLiteral("</Body>") + kCRLF + QStringLiteral("</HTML>") + kCRLF;
    return html;
}

QString WriteShowMeHelpPage(const QString& trainingFolder, QString* error)
{
    const QDir folder(trainingFolder);
    const QStringList macros = folder.entryList({QStringLiteral("*.MAC")}, QDir::Files, QDir::Name);
    const QString page = folder.filePath(kPageName);
    if (!macros.isEmpty()) {
        // Latin-1 loses nothing here, because HtmlText has left only ASCII in the names and links.
        const QByteArray bytes = ShowMeHelpHtml(trainingFolder, macros).toLatin1();
        QString why;
        if (!WriteFileAtomically(page, {bytes}, &why)) {
            qCWarning(lcApp) << "Show-Me Help page not written:" << page << why;
            if (error)
                *error = why;
        }
    }
    // Existence decides the result, not the write: an older page is still returned when the write
    // failed or the folder has no macros left.
    return QFileInfo::exists(page) ? page : QString();
}

QString MacroOfLink(const QString& trainingFolder, const QUrl& link)
{
    if (!link.isLocalFile())
        return {};
    // Cleaned first, so that ".." segments are folded away before the suffix and folder tests look
    // at the path.
    const QString path = QDir::cleanPath(link.toLocalFile());
    if (!path.endsWith(QLatin1String(".MAC"), Qt::CaseInsensitive))
        return {};
    if (!IsInsideFolder(trainingFolder, path))
        return {};
    return path;
}

} // namespace zel
