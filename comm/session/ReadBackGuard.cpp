#include "comm/session/ReadBackGuard.h"

#include "comm/CommLog.h"
#include "devices/ConfiguredDevice.h"
#include "diagnostics/PanelStatus.h"
#include "panels/ADXPanel.h"

#include <exception>
#include <memory>

namespace zel {

namespace {

// The file the panel object was opened from.
QString FileOf(const TADXPanel* panel)
{
    return panel && !panel->XMLADXPanel().IsNull() ? panel->XMLADXPanel().OwnerDocument().FileName() : QString();
}

QString LoopStatusFile() { return TPanelStatus::Exists() ? TPanelStatus::Instance().FileName() : QString(); }

QStringList FilesOf(const TADXPanel* actual, const TADXPanel* mapping)
{
    QStringList files;
    for (const QString& file : {FileOf(actual), FileOf(mapping), LoopStatusFile()})
        if (!file.isEmpty() && !files.contains(file))
            files << file;
    return files;
}

} // namespace

TReadBackGuard::TReadBackGuard(TADXPanel* actual, TADXPanel* mapping)
    : fActual(actual)
    , fMapping(mapping)
    , fLoopStatusFile(LoopStatusFile())
    , fFiles(FilesOf(actual, mapping))
{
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

void TReadBackGuard::RollBack()
{
    if (fCommitted)
        return;
    fCommitted = true;
    QString error;
    if (!fFiles.Restore(&error))
        qCWarning(lcComm) << "A read that did not end left files it could not put back:" << error;
    // The points collected for the user keys belong to the actual panel's devices as they were.
    TConfiguredDevice& record = TConfiguredDevice::Instance();
    record.UserKey1ObjectList.clear();
    record.UserKey2ObjectList.clear();
    Reload(fActual);
    Reload(fMapping);
    if (!fLoopStatusFile.isEmpty() && LoopStatusFile() == fLoopStatusFile) {
        // Bound again, so that the history is read from the file as it is now.
        TPanelStatus::Instance().SetFileName(QString());
        TPanelStatus::Instance().SetFileName(fLoopStatusFile);
    }
}

void TReadBackGuard::Reload(const QPointer<TADXPanel>& panel)
{
    // A panel that holds what its file holds (a read declined before it began) is left as it
    // is, and with it the devices the windows show.
    const QString file = FileOf(panel);
    if (file.isEmpty() || panel->XMLADXPanel().OwnerDocument().MatchesFile())
        return;
    const QString name = panel->GetPanelName();
    if (!panel->OpenPanel(file, true)) {
        qCWarning(lcComm) << "Could not reload" << file << "after a read that did not end:" << panel->GetLastError();
        return;
    }
    panel->SetPanelName(name);
}

TExecuteEvent TReadBackGuard::CommitOnCompletion(TExecuteEvent ready, TADXPanel* actual, TADXPanel* mapping)
{
    auto guard = std::make_shared<TReadBackGuard>(actual, mapping);
    return [guard, ready = std::move(ready)] {
        guard->Commit();
        if (ready)
            ready();
    };
}

} // namespace zel
