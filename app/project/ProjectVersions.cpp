/*
 * Turns version numbers into sortable folder names and back, lists a project's version folders,
 * and reads single root attributes from project and template files. The functions that look in the
 * project or template folders need the TADXFiles instance and give an empty result without it. The
 * Save As numbers form a small state machine: Assign sets the floor, then each setter clamps its
 * own number and resets those below it.
 */
#include "app/project/ProjectVersions.h"

#include "core/ADXFiles.h"
#include "core/RegularFile.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <QRegularExpression>
#include <pugixml.hpp>

namespace zel {

namespace {

// Ten literal characters, not a real CR and LF. Both note conversions share it, so they stay each
// other's inverse.
const QString kLineBreak = QStringLiteral("&#13;&#10;");

// Reads the root element's attribute of an XML file; empty when unreadable or absent.
QString RootAttribute(const QString& fileName, const char* attribute)
{
    QFile file;
    if (fileName.isEmpty() || !OpenRegularFile(file, fileName))
        return {};
    const QByteArray bytes = file.readAll();
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())))
        return {};
    // pugixml gives null handles for a missing root or attribute, and their value is an empty
    // string, so neither needs a check.
    return QString::fromUtf8(doc.document_element().attribute(attribute).value());
}

} // namespace

QString FirstVersionName()
{
    return QStringLiteral("01_00_00");
}

QString VersionName(int major, int minor, int build)
{
    // Zero padding makes text order equal number order: 01_10_00 sorts after 01_09_00. A number
    // above 99 would widen the name, and ParseVersionName refuses that.
    return QStringLiteral("%1_%2_%3")
        .arg(major, 2, 10, QLatin1Char('0'))
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(build, 2, 10, QLatin1Char('0'));
}

bool ParseVersionName(const QString& name, int& major, int& minor, int& build)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d\\d)_(\\d\\d)_(\\d\\d)$"));
    const QRegularExpressionMatch match = pattern.match(name);
    // On a mismatch the three outputs keep their old values.
    if (!match.hasMatch())
        return false;
    major = match.captured(1).toInt();
    minor = match.captured(2).toInt();
    build = match.captured(3).toInt();
    return true;
}

QStringList VersionFolders(const QString& projectName)
{
    if (!TADXFiles::Exists())
        return {};
    const QString path = TADXFiles::Instance().GetProjPath(projectName);
    if (path.isEmpty())
        return {};
    QStringList folders = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Folders that are being deleted are hidden ones; they are no versions.
    folders.removeIf([](const QString& name) { return name.startsWith(QLatin1Char('.')); });
    folders.sort();
    return folders;
}

QString LatestVersionFolder(const QString& projectName)
{
    const QStringList folders = VersionFolders(projectName);
    return folders.isEmpty() ? QString() : folders.last();
}

QString ChangesToNotes(const QString& changes)
{
    QString notes = changes;
    notes.replace(kLineBreak, QStringLiteral("\n"));
    return notes;
}

QString NotesToChanges(const QString& notes)
{
    QString changes = notes;
    // CR LF pairs shrink to LF first; otherwise a stray CR would stay before each inserted break.
    changes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    changes.replace(QLatin1Char('\n'), kLineBreak);
    return changes;
}

QString ReadChangeNotes(const QString& projectName, const QString& version)
{
    if (!TADXFiles::Exists())
        return {};
    return ChangesToNotes(RootAttribute(TADXFiles::Instance().GetProjectFileName(projectName, version), "Changes"));
}

// ---- Save As version numbers ----

void TSaveAsVersion::Assign(int major, int minor, int build)
{
    fMajor = fMinMajor = major;
    fMinor = fMinMinor = fBaseMinor = minor;
    // The base copies are needed because the minimums drop to 0 once a higher number is chosen.
    fBuild = fMinBuild = fBaseBuild = build;
}

void TSaveAsVersion::SetMajor(int value)
{
    fMajor = std::clamp(value, fMinMajor, 99);
    // From 02_03_04, major 3 gives 03_00_00, and going back to 2 gives 02_03_04. Setting the
    // lowest major again also discards a raised minor or build.
    if (fMajor != fMinMajor) {
        fMinMinor = fMinor = 0;
        fMinBuild = fBuild = 0;
    } else {
        fMinMinor = fMinor = fBaseMinor;
        fMinBuild = fBuild = fBaseBuild;
    }
}

void TSaveAsVersion::SetMinor(int value)
{
    fMinor = std::clamp(value, fMinMinor, 99);
    if (fMinor != fMinMinor)
        fMinBuild = fBuild = 0;
    else
        fMinBuild = fBuild = (fMajor == fMinMajor ? fBaseBuild : 0);
}

void TSaveAsVersion::SetBuild(int value)
{
    fBuild = std::clamp(value, fMinBuild, 99);
}

// ---- templates ----

QStringList TemplateNames()
{
    if (!TADXFiles::Exists())
        return {};
    const QStringList files = QDir(TADXFiles::Instance().TemplateDir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList names;
    for (const QString& file : files) {
        const QString name = file.section(QLatin1Char('.'), 0, 0);
        // A name starting with a dot has an empty first section and is skipped.
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    names.sort();
    return names;
}

QString ReadTemplateModel(const QString& templateName)
{
    if (!TADXFiles::Exists())
        return {};
    return RootAttribute(TADXFiles::Instance().GetTemplateFileName(templateName, false), "Model");
}

} // namespace zel
