#include "comm/session/ReadBackGuard.h"

#include "comm/CommLog.h"
#include "core/CommonRoutines.h"
#include "devices/ConfiguredDevice.h"
#include "diagnostics/PanelStatus.h"
#include "diagnostics/UploadInfo.h"
#include "panels/ADXPanel.h"

#include <exception>
#include <memory>
#include <utility>

namespace zel {

namespace {

// The file the panel object was opened from.
QString FileOf(const TADXPanel* panel)
{
    return panel && !panel->XMLADXPanel().IsNull() ? panel->XMLADXPanel().OwnerDocument().FileName() : QString();
}

QStringList FilesOf(const TADXPanel* actual, const TADXPanel* mapping)
{
    QStringList files;
    for (const QString& file : {FileOf(actual), FileOf(mapping)})
        if (!file.isEmpty() && !files.contains(file))
            files << file;
    return files;
}

} // namespace

TReadBackGuard::TReadBackGuard()
{
    if (TPanelStatus::Exists()) {
        TPanelStatus::Instance().HoldSaves();
        fHoldsLoopStatus = true;
    }
}

TReadBackGuard::~TReadBackGuard()
{
    try {
        RollBack();
    } catch (const std::exception& e) {
        qCWarning(lcComm) << "The files of a read that did not end could not all be put back:" << e.what();
    } catch (...) {
        qCWarning(lcComm) << "The files of a read that did not end could not all be put back";
    }
}

void TReadBackGuard::Watch(TADXPanel* actual, TADXPanel* mapping)
{
    if (fWatching || fEnded)
        return;
    fWatching = true;
    fActual = actual;
    fMapping = mapping;
    fFiles = TReadBackFiles(FilesOf(actual, mapping));
}

void TReadBackGuard::Commit()
{
    if (fEnded)
        return;
    fEnded = true;
    ReleaseLoopStatus(true);
}

void TReadBackGuard::RollBack()
{
    if (fEnded)
        return;
    fEnded = true;
    QString error;
    if (!fFiles.Restore(&error))
        // Told where the session's lines are, naming each file and why.
        ReportUploadInfo(
            LocalizeText(QStringLiteral("The read did not end, and these files could not be put back as they were:"))
            + u'\n' + error);
    // The points collected for the user keys belong to the actual panel's devices as they were.
    TConfiguredDevice& record = TConfiguredDevice::Instance();
    record.UserKey1ObjectList.clear();
    record.UserKey2ObjectList.clear();
    Reopen(fActual);
    Reopen(fMapping);
    ReleaseLoopStatus(false);
}

void TReadBackGuard::ReleaseLoopStatus(bool keep)
{
    if (std::exchange(fHoldsLoopStatus, false) && TPanelStatus::Exists())
        TPanelStatus::Instance().ReleaseSaves(keep);
}

void TReadBackGuard::Reopen(const QPointer<TADXPanel>& panel)
{
    // A panel that holds what its file holds (the read ended before it changed anything) is
    // left as it is, and with it the devices the windows show.
    const QString file = FileOf(panel);
    if (file.isEmpty() || panel->XMLADXPanel().OwnerDocument().MatchesFile())
        return;
    const QString name = panel->GetPanelName();
    if (!panel->OpenPanel(file, true)) {
        qCWarning(lcComm) << "Could not reopen" << file << "after a read that did not end:" << panel->GetLastError();
        return;
    }
    panel->SetPanelName(name);
}

TExecuteEvent TReadBackGuard::CommitOnCompletion(TExecuteEvent ready, std::shared_ptr<TReadBackGuard> guard)
{
    return [guard = std::move(guard), ready = std::move(ready)] {
        guard->Commit();
        if (ready)
            ready();
    };
}

} // namespace zel
