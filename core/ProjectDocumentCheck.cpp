/*
 * Reads a project document once with a streaming parser and records two separate kinds of fault:
 * why it cannot be read as a project, and the first name in it that cannot be used. The panels and
 * their models are gathered on the same pass. The walk over a project's version folders runs this
 * check on each document it finds and hands on only the versions where both faults are empty.
 */
#include "core/ProjectDocumentCheck.h"

#include "core/ADXPropDecl.h"
#include "core/CoreLog.h"
#include "core/FolderRoutines.h"
#include "core/Latin1Text.h"
#include "core/RegularFile.h"
#include "core/ValidName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace zel {

namespace {

// Why the name of that element cannot be used; empty when it can. A panel's name is a file name;
// the other names only need characters the files can hold.
QString NameFault(QStringView element, const QString& name)
{
    if (element == QLatin1String("Panel"))
        return NameRefusal(name, "Invalid panel name");
    const QString refused = CharactersBeyondLatin1(name);
    return refused.isEmpty() ? QString() : RefusedCharactersMessage(refused);
}

bool NamedElement(QStringView element)
{
    return element == QLatin1String("Project") || element == QLatin1String("Region")
           || element == QLatin1String("Site") || element == QLatin1String("Panel");
}

} // namespace

TProjectDocumentCheck CheckProjectDocument(const QString& fileName, const QString& shownName)
{
    TProjectDocumentCheck check;
    QFile file;
    if (!OpenRegularFile(file, fileName, &check.ReadFault))
        return check;
    QXmlStreamReader xml(&file);
    bool root = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Only the first start element is tested as the root. The root then runs on through the
        // steps below, so the project's own name is checked too.
        if (!root) {
            if (xml.name() != QLatin1String("Project")) {
                check.ReadFault = FillS(Tr("its root is %s, not Project"), {xml.name().toString()});
                return check;
            }
            root = true;
        }
        // After the first bad name, reading goes on only so that a syntax error further down still
        // reaches ReadFault. The panel lists stop there: with panels A, a refused B, then C, they
        // hold A and B.
        if (!check.NameFault.isEmpty() || !NamedElement(xml.name()))
            continue;
        const QString name = xml.attributes().value(QLatin1String("Name")).toString();
        if (xml.name() == QLatin1String("Panel")) {
            // Both lists grow together, so one index fits both; a missing attribute adds empty
            // text rather than nothing.
            check.PanelNames << name;
            check.PanelModels << xml.attributes().value(QLatin1String("PanelType")).toString();
        }
        if (const QString fault = NameFault(xml.name(), name); !fault.isEmpty())
            check.NameFault = FillS(Tr("The project document %s holds the %s \"%s\", which cannot be used: %s"),
                                    {shownName, xml.name().toString(), name, fault});
    }
    // A parse error also ends the loop above, so it has to be told apart from a normal end here.
    // ReadFault and NameFault can both be set.
    if (xml.hasError())
        check.ReadFault = FillS(Tr("line %s: %s"), {QString::number(xml.lineNumber()), xml.errorString()});
    else if (!root)
        check.ReadFault = Tr("it holds no element");
    return check;
}

void ForEachTakenVersion(const QString& projectFolder,
                         const std::function<void(const QString& versionFolder, const TProjectDocumentCheck&)>& work)
{
    // The list is complete before the first call of work, so folders that work adds are not
    // visited.
    const QFileInfoList versions =
        QDir(projectFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& version : versions) {
        const QString document = FindFileNoCase(version.filePath() + QStringLiteral("/Project.XML"));
        if (document.isEmpty())
            continue;
        const TProjectDocumentCheck check = CheckProjectDocument(document, QDir::toNativeSeparators(document));
        if (!check.ReadFault.isEmpty() || !check.NameFault.isEmpty()) {
            qCInfo(lcCore) << "A version whose project document cannot be taken is left as it is:" << document;
            continue;
        }
        work(version.filePath(), check);
    }
}

} // namespace zel
