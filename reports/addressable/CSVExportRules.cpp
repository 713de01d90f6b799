/*
 * Keeps eight account toggles in step with a typed account list, derives the file name from them,
 * and runs the export. Typed digits press toggles through AcceptKey, while deletions are followed
 * by rebuilding all toggles from the remaining text. The export step takes its accounts as text
 * and does not read the toggles. It goes from input checks to folder, overwrite question and
 * writing, and leaves at the first refusal or failure.
 */
#include "reports/addressable/CSVExportRules.h"

#include "core/ADXPropDecl.h"
#include "core/UserDialogs.h"
#include "reports/addressable/DialerEventsExport.h"
#include "reports/ReportsLog.h"

#include <QDir>
#include <QFileInfo>

namespace zel {

void TCSVExportRules::SetPressed(int account, bool pressed)
{
    // Numbers outside 1 to 8 are ignored, which keeps the array index within 0 to 7.
    if (account >= 1 && account <= 8)
        fPressed[std::size_t(account - 1)] = pressed;
}

QString TCSVExportRules::AccountsText() const
{
    QString text;
    for (int n = 1; n <= 8; ++n) {
        if (!Pressed(n))
            continue;
        if (!text.isEmpty())
            text += u',';
        text += QString::number(n);
    }
    return text;
}

QString TCSVExportRules::FileName() const
{
    QString digits;
    for (int n = 1; n <= 8; ++n) {
        if (Pressed(n))
            digits += QString::number(n);
    }
    return fPanelName + u'_' + digits + QStringLiteral(".CSV");
}

bool TCSVExportRules::AcceptKey(QChar key, bool backspace, const QString& text)
{
    if (backspace)
        return true;
    if (key >= u'1' && key <= u'8') {
        // A digit already in the text is refused, so an account cannot be listed twice.
        if (text.contains(key))
            return false;
        SetPressed(key.digitValue(), true);
        return true;
    }
    // Lets a comma in only after something else; other characters, "0" and "9" included, are
    // refused.
    return key == u',' && !text.isEmpty();
}

void TCSVExportRules::SyncWithText(const QString& text)
{
    // Cleared first, so that accounts whose digits were deleted do not stay pressed.
    fPressed.fill(false);
    for (const QChar ch : text) {
        if (ch >= u'1' && ch <= u'8')
            SetPressed(ch.digitValue(), true);
    }
}

QString TCSVExportRules::CheckInput(const QString& accounts, const QString& fileName, const QString& folder)
{
    if (accounts.isEmpty())
        return Tr("Select Lumera IP account!");
    if (fileName.isEmpty())
        return Tr("Please enter an export file name");
    if (folder.trimmed().isEmpty())
        return Tr("Please enter valid file path.");
    return QString();
}

bool RunDialerEventsExport(const QString& panelFile, const QString& folder, const QString& fileName,
                           const QString& accounts, IUserDialogs& dialogs)
{
    const QString problem = TCSVExportRules::CheckInput(accounts, fileName, folder);
    if (!problem.isEmpty()) {
        dialogs.ShowMessage(TDialogKind::Error, problem);
        return false;
    }
    // CheckInput only tests the trimmed folder, so it is trimmed again here. The slash lets the
    // file name be appended directly: "out" and "P_13.CSV" give "out/P_13.CSV".
    QString dir = folder.trimmed();
    if (!dir.endsWith(u'/'))
        dir += u'/';
    if (!QFileInfo(dir).isDir()) {
        // Without the folder there is nothing to write into: No ends the export here.
        if (!dialogs.AskYesNo(TDialogKind::Warning, Tr("Directory does not exists!  Create directory?")))
            return false;
        if (!QDir().mkpath(dir)) {
            qCWarning(lcReports) << "Cannot create the export folder" << dir;
            dialogs.ShowMessage(TDialogKind::Error, Tr("Error creating directory!"));
            return false;
        }
    }
    const QString path = dir + fileName;
    // Asked before the exporter is started, so answering No leaves the existing file as it was.
    if (QFileInfo::exists(path) &&
        !dialogs.AskYesNo(TDialogKind::Warning, Tr("Overwrite existing export file ") + fileName + u'?'))
        return false;
    TDialerEventsExport exporter;
    exporter.SetPanelFileName(panelFile);
    QString error;
    if (!exporter.ExportToCSV(path, accounts, &error)) {
        dialogs.ShowMessage(TDialogKind::Error, error);
        return false;
    }
    dialogs.ShowMessage(TDialogKind::Information, FillS(Tr("%s Dialer events exported!"), {fileName}));
    return true;
}

} // namespace zel
