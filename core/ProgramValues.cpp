/*
 * Holds the shared values in one function-local static that the free functions read and write
 * without locking; the four-loop flag is the one value without a plain setter, being worked out
 * from a panel type.
 */
#include "core/ProgramValues.h"

namespace zel {

namespace {
struct ProgramValues {
    TChannel channel = TChannel::Pelk;
    QString programFolder;
    QString projectName;
    QString helpFolder;
    bool fourLoop = false;
    bool ferrowSensors = false;
};

ProgramValues& Values()
{
    // Built on the first call, so a caller running during static initialization still finds
    // constructed strings.
    static ProgramValues values;
    return values;
}
} // namespace

TChannel CurrentChannel() { return Values().channel; }
void SetCurrentChannel(TChannel channel) { Values().channel = channel; }

QString ProgramFolder() { return Values().programFolder; }
void SetProgramFolder(const QString& folder) { Values().programFolder = folder; }

QString CurrentProjectName() { return Values().projectName; }
void SetCurrentProjectName(const QString& name) { Values().projectName = name; }

QString CurrentHelpFolder() { return Values().helpFolder; }
void SetCurrentHelpFolder(const QString& folder) { Values().helpFolder = folder; }

bool FourLoopFlag() { return Values().fourLoop; }

bool FerrowSensors() { return Values().ferrowSensors; }
void SetFerrowSensors(bool on) { Values().ferrowSensors = on; }

bool IsFourLoopModel(TPanelType panelType)
{
    return panelType == TPanelType::QorC || panelType == TPanelType::KvrC || panelType == TPanelType::WydC;
}

void UpdateFourLoopFlag(TPanelType panelType)
{
    Values().fourLoop = IsFourLoopModel(panelType);
}

void ClearProgramTexts()
{
    // The getters return copies, so texts handed out earlier keep their content; ferrowSensors is
    // not reset either.
    Values().programFolder.clear();
    Values().projectName.clear();
    Values().helpFolder.clear();
}

} // namespace zel
