/*
 * Holds the choices, names, texts and file copies behind the project commands and keeps no state
 * between calls. Panels and templates go through the same whole-file copy in both directions, with
 * paths from the TADXFiles instance. The main XML decides success there: it is copied first, and
 * the other files follow only once it is in place.
 */
#include "app/project/ProjectCommands.h"

#include "app/AppLog.h"
#include "app/project/ProjectVersions.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/EnumNames.h"
#include "core/FileFailures.h"
#include "core/FolderRoutines.h"
#include "core/RegularFile.h"

#include <QFile>

namespace zel {

namespace {

using P = TPanelType;

// Rows: Tag 3 to 11; columns: the channels in TChannel's order.
constexpr int kChannels = 7;
// The row is Tag minus 3, so Tag 6 in the third column reads kAddPanel[3][2], which is QorD. The
// columns depend on TChannel's values counting up from 0 in this order; a channel added or moved
// there must be matched here and in kChannels.
const std::optional<P> kAddPanel[9][kChannels] = {
    {P::TorA, P::TorA, P::TorA, P::TorA, P::TorA, P::TorA, P::TorA},
    {P::TorB, P::TorB, P::TorB, P::TorB, P::TorB, P::TorB, P::TorB},
    {P::TorC, P::TorC, P::TorC, P::TorC, P::TorC, P::TorC, P::TorC},
    {P::TornelA, P::VoxA, P::QorD, P::QorD, P::VoxA, P::VoxA, P::TornelA},
    {P::TornelB, P::VoxB, P::QorE, P::QorE, P::VoxB, P::VoxB, P::TornelB},
    {P::TornelC, P::VoxC, P::QorF, P::QorF, P::VoxC, P::VoxC, P::TornelC},
    {std::nullopt, std::nullopt, std::nullopt, P::QorA, P::KvrA, P::WydA, P::SarnA},
    {std::nullopt, std::nullopt, std::nullopt, P::QorB, P::KvrB, P::WydB, P::SarnB},
    {std::nullopt, std::nullopt, std::nullopt, P::QorC, P::KvrC, P::WydC, std::nullopt},
};

// Copies the file whole; on a failure *error, when given, names the file and why.
bool CopyWhole(const QString& from, const QString& to, QString* error = nullptr)
{
    // A pipe or a device in the file's place is never read (nor waited on).
    QFile source;
    QString why;
    // The tests run from left to right, so an empty path on either side fails before a file is
    // opened.
    if (from.isEmpty() || to.isEmpty() || !OpenRegularFile(source, from, &why)) {
        if (error)
            *error = FileOperationFailure(TFileOperation::Read, from, why);
        return false;
    }
    const QByteArray bytes = source.readAll();
    QString reason;
    if (!WriteFileAtomically(to, {QByteArrayView(bytes)}, &reason)) {
        qCWarning(lcApp) << "Cannot copy" << from << "to" << to << reason;
        if (error)
            *error = FileOperationFailure(TFileOperation::Write, to, reason);
        return false;
    }
    return true;
}

} // namespace

std::optional<TPanelType> AddPanelModel(TChannel channel, int tag)
{
    const int column = static_cast<int>(channel);
    // Both indexes are checked before the table is read, since the tag is a plain int and the cast
    // takes whatever value the channel holds.
    if (tag < 3 || tag > 11 || column < 0 || column >= kChannels)
        return std::nullopt;
    return kAddPanel[tag - 3][column];
}

QString NewRegionName(int counter)
{
    return Tr("Region ") + QString::number(counter);
}

QString NewSiteName(int counter)
{
    return Tr("Site ") + QString::number(counter);
}

QString NewPanelName(int counter)
{
    return Tr("PANEL") + QString::number(counter);
}

bool SameProjectName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<TPanelType> TemplatePanelType(const QString& templateName)
{
    const QString model = ReadTemplateModel(templateName);
    // An empty model ends here without a type and is not looked up as an enum name.
    return model.isEmpty() ? std::nullopt : StrToEnum<TPanelType>(model);
}

bool FillPanelFromTemplate(const QString& templateName, const QString& panelName, QString* error)
{
    const TADXFiles& files = TADXFiles::Instance();
    const QString xml = files.GetTemplateFileName(templateName, false);
    if (!CopyWhole(xml, files.GetPanelFileName(panelName), error)) {
        qCWarning(lcApp) << "Template" << templateName << "not copied to panel" << panelName;
        return false;
    }
    // The panel has the template's XML by now, so the copies from here on no longer change the
    // result. All three are made from that same XML, not from files of their own.
    CopyWhole(xml, files.GetActualPanelFileName(panelName));
    CopyWhole(xml, files.GetActualMapPanelFileName(panelName));
    CopyWhole(xml, files.GetDiagnosticPanelFileName(panelName));
    const QString ext = files.GetTemplateFileName(templateName, true);
    if (QFile::exists(ext))
        CopyWhole(ext, files.GetPanelExtensionFileName(panelName));
    return true;
}

bool SavePanelAsTemplate(const QString& panelName, const QString& templateName, QString* error)
{
    const TADXFiles& files = TADXFiles::Instance();
    if (!CopyWhole(files.GetPanelFileName(panelName), files.GetTemplateFileName(templateName, false), error))
        return false;
    const QString ext = files.GetPanelExtensionFileName(panelName);
    // A failed extension copy is only logged: the template's XML is already written, and the
    // result stays true.
    if (QFile::exists(ext) && !CopyWhole(ext, files.GetTemplateFileName(templateName, true)))
        qCWarning(lcApp) << "The extension document of" << panelName << "was not copied to template" << templateName;
    return true;
}

QString InvalidFileOperation(const QStringList& failures)
{
    QStringList lines{Tr("Invalid file operation")};
    // OpenProject passes an empty reason when it has no file name; the title line then stands
    // alone.
    for (const QString& failure : failures)
        if (!failure.isEmpty())
            lines << failure;
    return lines.join(u'\n');
}

QString FillTexts(const char* english, std::initializer_list<QString> texts)
{
    QString result = LocalizeText(QString::fromUtf8(english));
    qsizetype from = 0;
    for (const QString& text : texts) {
        // The search starts behind the text just put in, so a "%s" inside a project name is not
        // filled by the next text. With "Project: %s  Version: %s saved" untranslated and the
        // texts Lab and V2, the first is found at 9, the search goes on from 12 and finds the
        // second at 23.
        const qsizetype at = result.indexOf(QLatin1String("%s"), from);
        // Texts left over once the placeholders run out are dropped; placeholders left over stay
        // in the result as "%s".
        if (at < 0)
            break;
        result.replace(at, 2, text);
        from = at + text.size();
    }
    return result;
}

QString SavedActivity(const QString& projectName, const QString& version)
{
    return FillTexts("Project: %s  Version: %s saved", {projectName, version});
}

QString CloseWhileConnectedText()
{
    return Tr("Cannot close project when panel is connected");
}

QString RegionUnderPanelText()
{
    return Tr("Cannot add region to panel");
}

} // namespace zel
