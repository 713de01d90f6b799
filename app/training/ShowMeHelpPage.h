#pragma once
// The Show-Me Help page: "ShowMeHelp.HTM" of the Training folder lists every macro file as a
// link named after the file (up to its first "."). File names are escaped for HTML, and only a
// link to a ".MAC" file inside the Training folder is followed.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace zel {

// The page for these file names of that folder (lines ended by CR LF).
QString ShowMeHelpHtml(const QString& trainingFolder, const QStringList& fileNames);
// Writes "ShowMeHelp.HTM" anew when the folder holds a "*.MAC" file; returns the page's path
// when the page exists afterwards, empty otherwise (*error says why a write failed).
QString WriteShowMeHelpPage(const QString& trainingFolder, QString* error = nullptr);
// The macro file a link leads to; empty when the link is not a ".MAC" inside the folder.
QString MacroOfLink(const QString& trainingFolder, const QUrl& link);

} // namespace zel
