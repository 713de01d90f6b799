/*
 * Turns version numbers, a file path and the shown or hidden state into the texts and sizes a
 * dialog needs, without touching any widget. The functions keep no state between calls apart from
 * one constant table, and malformed version text yields zeros instead of an error.
 */
#include "app/dialogs/AboutInfo.h"

#include "core/ADXPropDecl.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace zel::AboutInfo {

namespace {

// The index-th dot-separated number of the version; missing or not a number: 0; at most 99.
int VersionPart(const QStringList& parts, int index)
{
    if (index >= parts.size())
        return 0;
    bool ok = false;
    const int value = parts.at(index).trimmed().toInt(&ok);
    // The limit keeps each part within two digits: "120" gives 99, "-1" gives 0 and "x" gives 0.
    return ok ? std::clamp(value, 0, 99) : 0;
}

QString TwoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

} // namespace

QString ShortVersionText(const QString& fileVersion)
{
    const QStringList parts = fileVersion.split(u'.');
    const int first = VersionPart(parts, 0);
    const int second = VersionPart(parts, 1);
    const int third = VersionPart(parts, 2);
    if (third == 0)
        return QString::number(first) + u'.' + QString::number(second);
    // 3.32.1 becomes "03.32.01" and then "3.32.01", while 12.1.2 stays "12.01.02". Just one zero
    // is dropped, so 0.5.1 reads "0.05.01".
    QString text = TwoDigits(first) + u'.' + TwoDigits(second) + u'.' + TwoDigits(third);
    if (text.startsWith(u'0'))
        text.remove(0, 1);
    return text;
}

QString VersionText(const QString& fileVersion) { return Tr("Version: ") + ShortVersionText(fileVersion); }

QString ProgramNameText(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return Tr("Program Name: ") + name;
}

const QList<TCompatibilityRow>& CompatibilityRows()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const QList<TCompatibilityRow> rows = {
        {QStringLiteral("4.0"), QStringLiteral("4.0"), QStringLiteral("2.31, 2.3, 2.2, 2.1, 2.0")},
        {QStringLiteral("3.5"), QStringLiteral("2.3"), QStringLiteral("2.31, 2.2, 2.1, 2.0, 1.2")},
        {QStringLiteral("3.4"), QStringLiteral("2.2"), QStringLiteral("2.1, 2.0, 1.2")},
        {QStringLiteral("3.32"), QStringLiteral("2.1"), QStringLiteral("2.0, 1.2")},
        {QStringLiteral("3.31"), QStringLiteral("2.1"), QStringLiteral("2.0, 1.2")},
        {QStringLiteral("3.2"), QStringLiteral("2.0"), QStringLiteral("1.2")},
        {QStringLiteral("3.1"), QStringLiteral("1.2"), QStringLiteral("--")},
        {QStringLiteral("3.0"), QStringLiteral("1.2"), QStringLiteral("--")},
    };
    return rows;
}

TAboutLayout Layout(bool expanded)
{
    // The dialog puts the panel 8 pixels down, so its bottom is at 393 here and at 169 when
    // hidden, above the OK button at 395 and 180.
    if (expanded)
        return {455, 385, 395, Tr("Hide Product Compatibility"), true};
    return {241, 161, 180, Tr("Show Product Compatibility"), false};
}

} // namespace zel::AboutInfo
