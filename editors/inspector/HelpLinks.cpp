/*
 * Turns help addresses into local files and decides what following a link does, without touching a
 * widget. ClassifyHelpLink looks for the two topic markers first and hands any other address to
 * HelpTopicPath; pages of a help file are mapped through HelpFolderOf and PageInFolder, and an
 * empty path ends as a refused link. THelpDockCounter works apart from this and thins out mouse
 * hit tests, so that the host is asked only now and then.
 */
#include "editors/inspector/HelpLinks.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace zel {

namespace {

const QString kHelpTopics = QStringLiteral("Help_topics");
const QString kShortcutTopics = QStringLiteral("Shortcut_topics");

// The folder that holds the pages of a help file: its name without ".chm", in the program folder.
QString HelpFolderOf(const QString& helpFile, const QString& programFolder)
{
    // Backslashes are turned first so that the file name is found on any platform:
    // "C:\Help\Main.chm" gives "Main".
    QString base = QFileInfo(QString(helpFile).replace(u'\\', u'/')).fileName();
    if (base.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive))
        base.chop(4);
    return QDir(programFolder).filePath(base);
}

// A path inside a help folder, with no way out of it.
QString PageInFolder(const QString& folder, QString path)
{
    path.replace(u'\\', u'/');
    const QString clean = QDir::cleanPath(path);
    // cleanPath has already folded inner steps, so "a/../../b" arrives here as "../b" and is
    // refused with an empty result.
    if (clean.startsWith(QLatin1String("..")) || clean.contains(QLatin1String("/../")) || clean.startsWith(u'/'))
        return {};
    return QDir(folder).filePath(clean);
}

} // namespace

QString HelpTopicPath(const QString& topic, const QString& programFolder)
{
    if (topic.startsWith(QLatin1String("its:"), Qt::CaseInsensitive)) {
        const QString rest = topic.mid(4);
        const int sep = rest.indexOf(QLatin1String("::"));
        if (sep < 0)
            return {};
        QString page = rest.mid(sep + 2);
        // PageInFolder refuses a leading slash, so the one after "::" has to go first.
        while (page.startsWith(u'/') || page.startsWith(u'\\'))
            page.remove(0, 1);
        return PageInFolder(HelpFolderOf(rest.left(sep), programFolder), page);
    }
    const QUrl url(topic);
    if (url.isLocalFile())
        return url.toLocalFile();
    // A Windows path such as "C:/a.html" parses as a URL with scheme "c"; the absolute path test
    // still lets it through.
    if (url.scheme().isEmpty() || QDir::isAbsolutePath(topic))
        return topic;
    return {};
}

QString HelpTopicsLocation(const QString& address, const QString& helpFile, const QString& programFolder)
{
    const int at = address.indexOf(kHelpTopics);
    const QString rest = address.mid(at + kHelpTopics.size() + 1);
    return PageInFolder(HelpFolderOf(helpFile, programFolder), kHelpTopics + u'/' + rest);
}

THelpLink ClassifyHelpLink(const QString& address, const QString& helpFile, const QString& programFolder)
{
    THelpLink link;
    if (address.contains(kHelpTopics)) {
        link.target = HelpTopicsLocation(address, helpFile, programFolder);
        link.kind = link.target.isEmpty() ? THelpLinkKind::Refused : THelpLinkKind::Viewer;
        return link;
    }
    if (const int at = address.indexOf(kShortcutTopics); at >= 0) {
        // "Shortcut_topics/12.html" leaves "12.html", which is cut at the dot and gives 12.
        QString rest = address.mid(at + kShortcutTopics.size() + 1);
        if (const int dot = rest.indexOf(u'.'); dot >= 0)
            rest.truncate(dot);
        link.kind = THelpLinkKind::GoTo;
        link.number = rest.toInt(); // 0 when it is not a number
        return link;
    }
    link.target = HelpTopicPath(address, programFolder);
    link.kind = link.target.isEmpty() ? THelpLinkKind::Refused : THelpLinkKind::Navigate;
    return link;
}

bool THelpDockCounter::HitTest(bool hostSet)
{
    if (!hostSet)
        return false;
    // With a tolerance of 15, fifteen tests return false and the sixteenth true; with 100 the
    // first wait is longer, then 15 applies again.
    if (++fSkipFactor <= fTolerance)
        return false;
    fSkipFactor = 0;
    fTolerance = 15;
    return true;
}

} // namespace zel
