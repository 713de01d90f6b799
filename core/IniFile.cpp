/*
 * Reads and edits INI text on disk without caching it. Each call finds the file, splits it into
 * lines and looks up the section's line range; an edit changes only the lines concerned and writes
 * the whole list back. Comments, blank lines and the order of everything outside the edited entry
 * or section therefore survive.
 */
#include "core/IniFile.h"

#include "core/FolderRoutines.h"

#include <QFile>
#include <QStringList>

namespace zel {

namespace {

struct IniText {
    QStringList lines;
    QString newline = QStringLiteral("\n");
};

IniText ReadLines(const QString& path)
{
    IniText text;
    QFile file(path);
    // A file that cannot be opened yields no lines, so reads give the default and writes start
    // from an empty text.
    if (!file.open(QIODevice::ReadOnly))
        return text;
    // Latin-1 maps each byte to one character and back, so untouched text of any 8-bit encoding is
    // written back unchanged.
    const QString content = QString::fromLatin1(file.readAll());
    // One CRLF anywhere makes every line end in CRLF on the next write.
    if (content.contains(QLatin1String("\r\n")))
        text.newline = QStringLiteral("\r\n");
    text.lines = content.split(u'\n');
    for (QString& line : text.lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // "a\n" splits into "a" and ""; keeping the "" would add a blank line at every write, as
    // WriteLines ends the last line itself.
    if (!text.lines.isEmpty() && text.lines.last().isEmpty())
        text.lines.removeLast(); // the end of the last line, not a line of its own
    return text;
}

// The section name of a "[name]" line; null text for any other line.
QString SectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(u'[') && t.endsWith(u']'))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

bool IsKeyLine(const QString& line, const QString& key, QString* value = nullptr)
{
    const qsizetype eq = line.indexOf(u'=');
    // Only the first "=" separates: "a = b=c" is key "a" with value "b=c".
    if (eq < 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

// Index range [first, end) of the lines of a section (after its header); first = -1 when the
// section is missing.
std::pair<int, int> FindSection(const QStringList& lines, const QString& section)
{
    int first = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString name = SectionOf(lines[i]);
        if (name.isNull())
            continue;
        // The next header of whatever name ends the range, so of two sections with the same name
        // only the first is found.
        if (first >= 0)
            return {first, i};
        if (name.compare(section, Qt::CaseInsensitive) == 0)
            first = i + 1;
    }
    return {first, static_cast<int>(lines.size())};
}

} // namespace

QString TIniFile::PathOnDisk() const
{
    // An existing file in another letter case is used, so a write does not create a second one
    // beside it.
    const QString found = FindFileNoCase(fFileName);
    return found.isEmpty() ? fFileName : found;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const IniText text = ReadLines(PathOnDisk());
    const auto [first, end] = FindSection(text.lines, section);
    if (first < 0)
        return defaultValue;
    for (int i = first; i < end; ++i) {
        QString value;
        if (IsKeyLine(text.lines[i], key, &value)) {
            // One matching pair of quotes is removed, which lets a value keep blanks at its ends.
            if (value.size() >= 2 && (value.startsWith(u'"') || value.startsWith(u'\''))
                && value.endsWith(value.front()))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return defaultValue;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QString path = PathOnDisk();
    IniText text = ReadLines(path);
    const QString entry = key + u'=' + value;
    auto [first, end] = FindSection(text.lines, section);
    bool done = false;
    if (first >= 0) {
        for (int i = first; i < end && !done; ++i) {
            if (IsKeyLine(text.lines[i], key)) {
                text.lines[i] = entry;
                done = true;
            }
        }
        if (!done) {
            // For "[A]", "x=1", "", "[B]" the range is 1 to 3; at stops at 2, so the blank line
            // still separates the sections.
            int at = end;
            while (at > first && text.lines[at - 1].trimmed().isEmpty())
                --at; // after the section's last entry, before blank lines
            text.lines.insert(at, entry);
        }
    } else {
        if (!text.lines.isEmpty() && !text.lines.last().trimmed().isEmpty())
            text.lines << QString();
        text.lines << u'[' + section + u']' << entry;
    }
    WriteLines(path, text.lines, text.newline);
}

void TIniFile::EraseSection(const QString& section)
{
    const QString path = PathOnDisk();
    IniText text = ReadLines(path);
    const auto [first, end] = FindSection(text.lines, section);
    if (first < 0)
        return;
    // The header stands at first - 1, hence the extra line in the count; trailing blank lines go
    // too.
    text.lines.remove(first - 1, end - first + 1);
    WriteLines(path, text.lines, text.newline);
}

void TIniFile::WriteSection(const QString& section, const QList<std::pair<QString, QString>>& entries)
{
    const QString path = PathOnDisk();
    IniText text = ReadLines(path);
    QStringList block;
    block << u'[' + section + u']';
    for (const auto& [key, value] : entries)
        block << key + u'=' + value;
    const auto [first, end] = FindSection(text.lines, section);
    if (first >= 0) {
        int last = end;
        while (last > first && text.lines[last - 1].trimmed().isEmpty())
            --last; // blank lines before the next section stay
        // Old entries and comments missing from the new block are dropped with the section.
        text.lines.remove(first - 1, last - first + 1);
        for (int i = 0; i < block.size(); ++i)
            text.lines.insert(first - 1 + i, block[i]);
    } else {
        if (!text.lines.isEmpty() && !text.lines.last().trimmed().isEmpty())
            text.lines << QString();
        text.lines << block;
    }
    WriteLines(path, text.lines, text.newline);
}

void TIniFile::WriteLines(const QString& path, const QStringList& lines, const QString& newline)
{
    const QByteArray bytes = (lines.join(newline) + newline).toLatin1();
    // On failure the old file stays whole and the caller gets an exception.
    if (!WriteFileAtomically(path, {bytes}))
        throw EIniFileError(QStringLiteral("Unable to write to %1").arg(path).toStdString());
}

} // namespace zel
