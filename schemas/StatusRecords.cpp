/*
 * Links the properties of the status records to attributes of the bound document. PushProperty
 * carries a value to the document and PullProperty fetches one; both look the property up in the
 * concrete record's NameTable and then work on the node its Element returns. A new property needs
 * a row in its table, or it never reaches the document.
 */
#include "schemas/StatusRecords.h"

namespace zel {

namespace {

// Null means that the table does not list the property.
const char* AttributeOf(std::span<const TStatusAttribute> table, const QString& propName)
{
    for (const TStatusAttribute& entry : table)
        if (propName.compare(QLatin1StringView(entry.property), Qt::CaseInsensitive) == 0)
            return entry.attribute;
    return nullptr;
}

// TPropStatusPanel spells its property Unattended_DownLoad; the row here fits only because
// AttributeOf ignores case.
const TStatusAttribute kPanel[] = {
    {"Version", "Version"},
    {"Dialer_Version", "DialerVersion"},
    {"Revision_Level", "RevisionLevel"},
    {"Jumper", "Jumper"},
    {"Unattended_Download", "UnattendedDownload"},
    {"Download_Date", "DownLoadDate"},
    {"Download_Time", "DownLoadTime"},
};

// Lamp_Test and Trouble_Silenced are carried to the document too: every status file has
// their attributes and the status report shows them.
const TStatusAttribute kSystem[] = {
    {"XFRMR2_Trouble", "XFRMR2Trouble"},
    {"AC_Failure", "ACFailure"},
    {"Annunciator_Supervision_Trouble", "AnnunciatorSupervisionTrouble"},
    {"Internal_Comm_Failure", "InternalCommFailure"},
    {"Drill", "Drill"},
    {"Panel_Silenced", "PanelSilenced"},
    {"Ground_Fault", "GroundFault"},
    {"Battery_Missing", "BatteryMissing"},
    {"Annunciator_Communication_Trouble", "AnnunciatorCommunicationTrouble"},
    {"Aux_Power_Trouble", "AuxPowerTrouble"},
    {"Reset", "Reset"},
    {"Charger_Trouble", "ChargerTrouble"},
    {"Battery_Bad", "BatteryBad"},
    {"Annunciator_Disabled", "AnnunciatorDisabled"},
    {"Walk_Test", "WalkTest"},
    {"Signal_Silenced", "SignalSilenced"},
    {"Remote_Disconnect", "RemoteDisconnect"},
    {"Trouble_Silenced", "TroubleSilenced"},
    {"Lamp_Test", "LampTest"},
};

// ZoneNum has no row, as it selects the element and is not a value of it.
const TStatusAttribute kNAC[] = {
    {"Disabled", "Disabled"},
    {"Over_Current", "OverCurrent"},
    {"Shorted", "Shorted"},
    {"Trouble", "Trouble"},
};

const TStatusAttribute kIDC[] = {
    {"Disabled", "Disabled"},
    {"Trouble", "Trouble"},
    {"WaterFlow", "WaterFlow"},
    {"Supervisory", "Supervisory"},
    {"Monitor", "Monitor"},
    {"Alarm", "Alarm"},
    {"Service_Detector", "ServiceDetector"},
};

} // namespace

void TPropStatusRecord::PushProperty(const QString& propName)
{
    // Unbound, the record keeps the value itself: that is no refused store.
    const char* attribute = AttributeOf(NameTable(), propName);
    if (!attribute || fXMLStatus.IsNull())
        return;
    // Element raises when the document lacks the element. Nothing here catches that, so it passes
    // to the caller and Resync is not reached.
    Element().SetAttribute(attribute, GetPropText(this, propName));
    fXMLStatus.Resync();
}

// False tells the caller to use the record's own value. A property the table does not list gives
// true with an empty text, whether or not a document is bound.
bool TPropStatusRecord::PullProperty(const QString& propName, QString& value)
{
    const char* attribute = AttributeOf(NameTable(), propName);
    if (attribute && fXMLStatus.IsNull())
        return false; // unbound: the record's own value
    value = attribute ? Element().GetAttribute(attribute) : QString();
    return true;
}

// The tables are static arrays, so the returned span stays valid.
std::span<const TStatusAttribute> TPropStatusPanel::NameTable() const { return kPanel; }
std::span<const TStatusAttribute> TPropStatusSystem::NameTable() const { return kSystem; }
std::span<const TStatusAttribute> TPropStatusNAC::NameTable() const { return kNAC; }
std::span<const TStatusAttribute> TPropStatusIDC::NameTable() const { return kIDC; }

} // namespace zel
