/*
 * Judges project names against the rules for folder names and the folders already under Projects.
 * CheckProjectName relies on ExistingProjectFolder to find a clash in any letter case.
 */
#include "app/project/ProjectNameRules.h"

#include "app/users/UserManager.h"
#include "core/ADXFiles.h"
#include "core/ValidName.h"

#include <QDir>

namespace zel {

QString FilterProjectName(const QString& typed)
{
    // The same characters are refused in user names.
    return FilterUserName(typed);
}

QString ExistingProjectFolder(const QString& name)
{
    if (!TADXFiles::Exists() || name.isEmpty())
        return {};
    const QDir projects(TADXFiles::Instance().ProjectsDir());
    // Hidden folders are listed too, so a name held by one counts as taken although the project
    // list may not show it.
    const QStringList folders = projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& folder : folders)
        if (folder.compare(name, Qt::CaseInsensitive) == 0)
            return folder;
    return {};
}

TProjectNameVerdict CheckProjectName(const QString& name, const QString& oldName)
{
    if (name.isEmpty())
        return TProjectNameVerdict::Empty;
    // Tested before validity, so an old name left as it was is reported as unchanged even if it
    // would not pass as a new one.
    if (name == oldName)
        return TProjectNameVerdict::Unchanged;
    if (!IsValidName(name) || !TADXFiles::Exists() || TADXFiles::Instance().GetProjPath(name).isEmpty())
        return TProjectNameVerdict::Invalid;
    const QString existing = ExistingProjectFolder(name);
    // A rename that only changes capitals moves the project onto itself: allowed.
    if (!existing.isEmpty() && existing != oldName)
        return TProjectNameVerdict::Duplicate;
    return TProjectNameVerdict::Ok;
}

} // namespace zel
