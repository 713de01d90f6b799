/*
 * Serves the report and lookup transformations as text from built-in resources and sorts them into
 * three lists. Each getter passes one fixed path to BuiltinResourceText; the lists pair file names
 * with getters, so a caller can walk a list and fetch each text by calling its function. Every
 * getter here belongs to exactly one list, and two of them serve two file names each. Adding a
 * transformation takes a getter and a row in the list whose callers should receive it.
 */
#include "schemas/ReportTransforms.h"

#include "schemas/BuiltinResource.h"

namespace zel {

// The getters from here to GetProjectValidationADXTransform fill StartupTransformDocuments, in the
// same order. The file name is written once in the path and again in the row, so a rename has to
// change both.
QString GetConvPanelTransform() { return BuiltinResourceText(QStringLiteral("transforms/ConvPanel.xtr")); }
QString GetVoxPanelTransform() { return BuiltinResourceText(QStringLiteral("transforms/VoxPanel.xtr")); }
QString GetHistoryTransform() { return BuiltinResourceText(QStringLiteral("transforms/History.xtr")); }
QString GetPanelStatusTransform() { return BuiltinResourceText(QStringLiteral("transforms/PanelStatus.xtr")); }
QString GetProjectTransform() { return BuiltinResourceText(QStringLiteral("transforms/Project.xtr")); }
QString GetUserTransform() { return BuiltinResourceText(QStringLiteral("transforms/User.xtr")); }
QString GetWalkTestTransform() { return BuiltinResourceText(QStringLiteral("transforms/WalkTest.xtr")); }
QString GetActivityTransform() { return BuiltinResourceText(QStringLiteral("transforms/Activity.xtr")); }
QString GetDeviceTransform() { return BuiltinResourceText(QStringLiteral("transforms/Device.xtr")); }
QString GetHistoryADXTransform() { return BuiltinResourceText(QStringLiteral("transforms/HistoryADX.xtr")); }
QString GetWalkTestADXTransform() { return BuiltinResourceText(QStringLiteral("transforms/WalkTestADX.xtr")); }
QString GetDeviceStatusADXTransform() { return BuiltinResourceText(QStringLiteral("transforms/DeviceStatusADX.xtr")); }
QString GetSensitivityADXTransform() { return BuiltinResourceText(QStringLiteral("transforms/SensitivityADX.xtr")); }
QString GetADXPanelTransform() { return BuiltinResourceText(QStringLiteral("transforms/ADXPanel.xtr")); }
QString GetProjectValidationADXTransform() { return BuiltinResourceText(QStringLiteral("transforms/ProjectValidationADX.xtr")); }
// From here to GetSystemStatusLookupFromXMLTransform the names end in ".XTR" instead of ".xtr".
// Path and row agree in this case, which matters wherever names are compared exactly.
QString GetDeviceStateBitsLookupFromXMLTransform() { return BuiltinResourceText(QStringLiteral("transforms/DeviceStateBits_Lookup_FromXML.XTR")); }
QString GetInternalSensorTroubleBitsLookupFromXMLTransform() { return BuiltinResourceText(QStringLiteral("transforms/InternalSensorTroubleBits_Lookup_FromXML.XTR")); }
QString GetInternalModuleTroubleBitsLookupFromXMLTransform() { return BuiltinResourceText(QStringLiteral("transforms/InternalModuleTroubleBits_Lookup_FromXML.XTR")); }
// The device status and the loop status history have a transformation for each direction, FromXML
// and ToXML; the lookup tables have FromXML only.
QString GetDeviceStatusFromXMLTransform() { return BuiltinResourceText(QStringLiteral("transforms/DeviceStatus_FromXML.XTR")); }
QString GetDeviceStatusToXMLTransform() { return BuiltinResourceText(QStringLiteral("transforms/DeviceStatus_ToXML.XTR")); }
QString GetLoopStatusHistoryFromXMLTransform() { return BuiltinResourceText(QStringLiteral("transforms/LoopStatus_History_FromXML.XTR")); }
QString GetLoopStatusHistoryToXMLTransform() { return BuiltinResourceText(QStringLiteral("transforms/LoopStatus_History_ToXML.XTR")); }
QString GetLoopStatusLookupFromXMLTransform() { return BuiltinResourceText(QStringLiteral("transforms/LoopStatus_Lookup_FromXML.XTR")); }
QString GetMappingErrorsLookupFromXMLTransform() { return BuiltinResourceText(QStringLiteral("transforms/MappingErrors_Lookup_FromXML.XTR")); }
QString GetMessageCountersLookupFromXMLTransform() { return BuiltinResourceText(QStringLiteral("transforms/MessageCounters_Lookup_FromXML.XTR")); }
QString GetSystemStatusLookupFromXMLTransform() { return BuiltinResourceText(QStringLiteral("transforms/SystemStatus_Lookup_FromXML.XTR")); }
// This getter and the next appear only in OnDemandTransformDocuments, so walking the other two
// lists does not reach them.
QString GetCorrelationsTransform() { return BuiltinResourceText(QStringLiteral("transforms/Correlations.xtr")); }
QString GetUserKeysTransform() { return BuiltinResourceText(QStringLiteral("transforms/UserKeys.xtr")); }

const TBuiltinDocuments& StartupTransformDocuments()
{
    // The table is built on the first call and lives until the program ends, so callers may keep
    // the reference. It stores function addresses, so no transformation text is fetched until a
    // caller invokes a row's getter.
    static const TBuiltinDocuments documents = {
        {"ConvPanel.xtr", &GetConvPanelTransform},
        {"VoxPanel.xtr", &GetVoxPanelTransform},
        {"History.xtr", &GetHistoryTransform},
        {"PanelStatus.xtr", &GetPanelStatusTransform},
        {"Project.xtr", &GetProjectTransform},
        {"User.xtr", &GetUserTransform},
        {"WalkTest.xtr", &GetWalkTestTransform},
        {"Activity.xtr", &GetActivityTransform},
        {"Device.xtr", &GetDeviceTransform},
        {"HistoryADX.xtr", &GetHistoryADXTransform},
        {"WalkTestADX.xtr", &GetWalkTestADXTransform},
        {"DeviceStatusADX.xtr", &GetDeviceStatusADXTransform},
        {"SensitivityADX.xtr", &GetSensitivityADXTransform},
        {"ADXPanel.xtr", &GetADXPanelTransform},
        {"ProjectValidationADX.xtr", &GetProjectValidationADXTransform},
    };
    return documents;
}

const TBuiltinDocuments& LookupTransformDocuments()
{
    // The 4-loop tables use the transformation of the plain table under their own names.
    static const TBuiltinDocuments documents = {
        {"DeviceStateBits_Lookup_FromXML.XTR", &GetDeviceStateBitsLookupFromXMLTransform},
        {"DeviceStateBits_4Loop_Lookup_FromXML.XTR", &GetDeviceStateBitsLookupFromXMLTransform},
        {"InternalSensorTroubleBits_Lookup_FromXML.XTR", &GetInternalSensorTroubleBitsLookupFromXMLTransform},
        {"InternalModuleTroubleBits_Lookup_FromXML.XTR", &GetInternalModuleTroubleBitsLookupFromXMLTransform},
        {"DeviceStatus_FromXML.XTR", &GetDeviceStatusFromXMLTransform},
        {"DeviceStatus_ToXML.XTR", &GetDeviceStatusToXMLTransform},
        {"LoopStatus_History_FromXML.XTR", &GetLoopStatusHistoryFromXMLTransform},
        {"LoopStatus_History_ToXML.XTR", &GetLoopStatusHistoryToXMLTransform},
        {"LoopStatus_Lookup_FromXML.XTR", &GetLoopStatusLookupFromXMLTransform},
        {"LoopStatus_4Loop_Lookup_FromXML.XTR", &GetLoopStatusLookupFromXMLTransform},
        {"MappingErrors_Lookup_FromXML.XTR", &GetMappingErrorsLookupFromXMLTransform},
        {"MessageCounters_Lookup_FromXML.XTR", &GetMessageCountersLookupFromXMLTransform},
        {"SystemStatus_Lookup_FromXML.XTR", &GetSystemStatusLookupFromXMLTransform},
    };
    return documents;
}

// Kept apart from the start-up list so that a caller can handle these two separately; a row moved
// between the lists changes which callers receive it.
const TBuiltinDocuments& OnDemandTransformDocuments()
{
    static const TBuiltinDocuments documents = {
        {"Correlations.xtr", &GetCorrelationsTransform},
        {"UserKeys.xtr", &GetUserKeysTransform},
    };
    return documents;
}

} // namespace zel
