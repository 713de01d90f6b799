/*
 * Builds the starting text of new documents with TXmlTemplateWriter; a caller gets a finished
 * QString and no file is touched here. Plain documents go through EmptyDocument, which writes one
 * root with its attributes, while the others assemble attribute lists with Same and += and hand
 * them to a writer of their own. Attributes are gathered in the order they are listed, and
 * elements follow the order of the calls on the writer. Positions and start values matter to the
 * readers: the status records find their zones by position, and TUsers counts on from NextID.
 */
#include "schemas/SmallDocumentTemplates.h"

#include "core/CommonRoutines.h"
#include "schemas/XmlTemplateWriter.h"

#include <QDateTime>

namespace zel {

namespace {

using TAttributes = TXmlTemplateWriter::TAttributes;

// Every name given the same value.
TAttributes Same(std::initializer_list<const char*> names, const char* value)
{
    // Keeps the order of the names: Disabled and Trouble with the value No give Disabled="No",
    // then Trouble="No".
    TAttributes attributes;
    for (const char* name : names)
        attributes.emplace_back(name, QString::fromLatin1(value));
    return attributes;
}

// Appends without looking for a name already present, so a name listed twice would stay twice,
// which XML forbids within one element.
TAttributes& operator+=(TAttributes& a, const TAttributes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A document with one root element and nothing in it.
QString EmptyDocument(const char* root, const TAttributes& attributes = {})
{
    // The root is still open when Text is called; its end tag comes from the writer.
    TXmlTemplateWriter writer;
    writer.Open(root, attributes);
    return writer.Text();
}

// Built at program start, so the functions that use it must not be called from another file's
// static initialisers.
const TAttributes kLastUpdate = {{"LastUpdate", QStringLiteral("N/A")}};

} // namespace

QString GetProjectTemplate(const QString& aProjectName, const QString& aVersion)
{
    const QString startDate = FloatToUSText(DateTimeToDayCount(QDateTime::currentDateTime()));
    // The list is put together in pieces to keep Country between PostalCode and Phone: 3 + 6 + 1 +
    // 5 + 3 gives 18 attributes.
    TAttributes attributes = {{"Name", aProjectName}, {"Version", aVersion}, {"StartDate", startDate}};
    attributes += Same({"ContactName", "Address1", "Address2", "City", "State", "PostalCode"}, "");
    attributes += {{"Country", QStringLiteral("US")}};
    attributes += Same({"Phone", "FAX", "EMail", "Comment", "Changes"}, "");
    attributes += Same({"RegionCounter", "SiteCounter", "PanelCounter"}, "1");
    TXmlTemplateWriter writer;
    writer.Empty("Project", attributes);
    return writer.Text();
}

// NextID is the last id handed out, not the next one: TUsers::AddUser takes NextID + 1, so the
// first user added to this document gets id 1.
QString GetUsersTemplate() { return EmptyDocument("Users", {{"NextID", QStringLiteral("0")}}); }
QString GetActivitiesTemplate() { return EmptyDocument("Activities"); }
QString GetEventHistoriesTemplate() { return EmptyDocument("EventHistories"); }
QString GetLoopsTemplate() { return EmptyDocument("Loops"); }
QString GetTrainingTemplate() { return EmptyDocument("Training"); }
QString GetHistoryReportTemplate() { return EmptyDocument("History"); }
// Shares its root name with GetPanelStatusTemplate, so the root alone does not tell the two kinds
// of document apart.
QString GetDeviceStatusReportTemplate() { return EmptyDocument("Status"); }
QString GetSensitivityReportTemplate() { return EmptyDocument("Sensitivity"); }
QString GetProjectValidationTemplate() { return EmptyDocument("ProjectValidation"); }
QString GetMappingErrorsTemplate() { return EmptyDocument("MappingErrors", kLastUpdate); }
QString GetMessageCountersTemplate() { return EmptyDocument("MessageCounters", kLastUpdate); }
QString GetAnalogStatusTemplate() { return EmptyDocument("AnalogStatus", kLastUpdate); }
QString GetDeviceStatusHistoryTemplate() { return EmptyDocument("DeviceStatusHistory"); }
QString GetUserKeysTemplate() { return EmptyDocument("UserKeys"); }
QString GetCorrelationsTemplate() { return EmptyDocument("Correlations"); }

QString GetLoopStatusTemplate()
{
    // A copy, since kLastUpdate is shared; with the ten header values the root carries 11
    // attributes.
    TAttributes root = kLastUpdate;
    root += Same({"PanelType", "PanelDBRev", "DACTDBRev", "OHReceiverRev", "OPNotifierRev", "LoopDeviceRev",
                  "PseudoDeviceRev", "Unattended", "PanelBrand", "PanelOptions"},
                 "0");
    static const char* const bytes[] = {"B1",  "B2",  "B3",  "B4",  "B5",  "B6",  "B7",
                                        "B8",  "B9",  "B10", "B11", "B12", "B13", "B14",
                                        "B15", "B16", "B17", "B18", "B19", "B20", "B21"};
    TAttributes item = {{"DateTime", QStringLiteral("N/A")}};
    for (const char* b : bytes)
        item.emplace_back(b, QStringLiteral("0"));
    TXmlTemplateWriter writer;
    writer.Open("LoopStatus", root);
    writer.Empty("LoopStatusItem", item);
    return writer.Text();
}

QString GetLoopProgressTemplate()
{
    TXmlTemplateWriter writer;
    writer.Open("LoopProgress", kLastUpdate);
    for (int loop = 1; loop <= 4; ++loop) {
        TAttributes item = {{"Loop", QString::number(loop)}, {"LastUpdate", QStringLiteral("N/A")}};
        // XML names are case-sensitive, so the mix of Act, act and exp has to stay as it is.
        item += Same({"ActDevices", "ActSerial", "actMapping", "ActEOL", "expDevices", "expMapping", "expEOL"}, "0");
        writer.Empty("LoopProgressItem", item);
    }
    return writer.Text();
}

QString GetPanelStatusTemplate()
{
    TXmlTemplateWriter writer(false);
    writer.Open("Status");
    writer.Empty("StatusPanel", {{"Version", QStringLiteral("1.0.0")},
                                 {"DialerVersion", QStringLiteral("1.0.0")},
                                 {"RevisionLevel", QStringLiteral("1")},
                                 {"Jumper", QStringLiteral("Normal")},
                                 {"UnattendedDownload", QStringLiteral("Disabled")}});
    writer.Empty("StatusSystem",
                 Same({"XFRMR2Trouble", "ACFailure", "AnnunciatorSupervisionTrouble", "InternalCommFailure", "Drill",
                       "PanelSilenced", "GroundFault", "BatteryMissing", "AnnunciatorCommunicationTrouble",
                       "AuxPowerTrouble", "Reset", "ChargerTrouble", "BatteryBad", "AnnunciatorDisabled",
                       "WalkTest", "SignalSilenced", "TroubleSilenced", "LampTest", "RemoteDisconnect"},
                      "No"));
    writer.Open("StatusNACs");
    // Items go out in ascending Number because TPropStatusNAC takes Items(ZoneNum - 1): circuit 3
    // is read from the third item. The bound has to match TStatus::NACCount.
    for (int n = 1; n <= 4; ++n) {
        TAttributes nac = {{"Number", QString::number(n)}, {"NACName", QStringLiteral("NAC Zone %1").arg(n)}};
        nac += Same({"Disabled", "OverCurrent", "Shorted", "Trouble"}, "No");
        writer.Empty("StatusNAC", nac);
    }
    // Closed before StatusIDCs opens; otherwise the zones would be nested in the NAC list and not
    // be a child of Status.
    writer.Close();
    writer.Open("StatusIDCs");
    // The bound has to match TStatus::IDCCount, or the last zone records would have no element.
    for (int n = 1; n <= 10; ++n) {
        TAttributes idc = {{"Number", QString::number(n)}, {"IDCName", QStringLiteral("IDC Zone %1").arg(n)}};
        idc += Same({"Disabled", "Trouble", "WaterFlow", "Supervisory", "Monitor", "Alarm", "ServiceDetector"}, "No");
        writer.Empty("StatusIDC", idc);
    }
    return writer.Text();
}

} // namespace zel
