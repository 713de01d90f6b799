/*
 * Turns the rows of one panel into an XML document that lists, per correlation group, what feeds
 * the group and what it drives, and reads that document back as report rows.
 * BuildCorrelationDocument starts from a fresh template, creates the groups with their two member
 * elements, then goes through devices, system events, NAC zones and zones, files each under the
 * groups set in its masks, and saves at the end. LoadCorrelationRows works on the saved file, so
 * it has to run after the build.
 */
#include "reports/addressable/CorrelationReportDocument.h"

#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/PropADXCorrelation.h"
#include "panels/ADXPanel.h"
#include "reports/addressable/ADXReportValues.h"
#include "reports/addressable/GroupMask.h"
#include "reports/pipeline/ReportForm.h"
#include "reports/ReportsLog.h"
#include "schemas/CorrelationsDocument.h"
#include "schemas/DocumentWriters.h"
#include "schemas/ReportTransforms.h"
#include "schemas/SmallDocumentTemplates.h"

#include <QFile>
#include <algorithm>
#include <vector>

namespace zel {
namespace {

using namespace correlationsdoc;

// Highest group written. Groups count from 1, so a panel row with more correlations is cut after
// 199 elements.
constexpr int kLastGroup = 199;

// The two member groups of every correlation element, by group number - 1.
struct TGroupMembers {
    // Both are handles to elements already in the document: what is added through them is saved
    // with it, although the struct itself is copied into a vector.
    IXMLMembersType Input;
    IXMLMembersType Output;
};

// Files detectors and modules under the groups. It keeps a reference to the group list, so the
// list must outlive it and must be filled before AddDevice is called, which goes no further than
// the list's size.
class TBuilder {
public:
    TBuilder(TADXPanel* panel, std::vector<TGroupMembers>& groups) : fPanel(panel), fGroups(groups) {}

    // A detector or module of the loop as a member of every group of the mask. input: 1 or 2
    // for the first or second input, 0 for an output.
    void AddDevice(bool detector, const QString& loop, const TXmlRow& device, const char* maskField, int input)
    {
        const TGroupMask mask(Text(device, maskField));
        if (mask.IsEmpty())
            return;
        // n is a group number from 1 while the list starts at 0, so group 5 is fGroups[4]. Mask
        // bits above the number of groups are not asked for and add nothing.
        for (int n = 1; n <= int(fGroups.size()); ++n) {
            if (!mask.Has(n))
                continue;
            // 0 picks Output; 1 and 2 both go to Input and differ only in the value handed to
            // CorrelationMemberModel below. A detector with the same group in both input masks
            // therefore gets two members there.
            IXMLMembersType& members = input == 0 ? fGroups[std::size_t(n - 1)].Output : fGroups[std::size_t(n - 1)].Input;
            TXMLNode member = detector ? TXMLNode(members.Get_Detectors().Add()) : TXMLNode(members.Get_Modules().Add());
            const QString address = Text(device, "Address");
            member.SetAttribute("Loop", loop);
            member.SetAttribute("Address", address);
            member.SetAttribute("DeviceType", PanelDeviceTypeText(fPanel, loop, address));
            member.SetAttribute("MessageLine1", Text(device, "MessageLine1"));
            member.SetAttribute("MessageLine2", Text(device, "MessageLine2"));
            member.SetAttribute("Model", CorrelationMemberModel(Text(device, "Model"), input));
        }
    }

private:
    TADXPanel* fPanel;
    std::vector<TGroupMembers>& fGroups;
};

// Logs the failure and throws, so callers need no return after it. The message is the localized
// sentence with the file name, two carriage returns, then the reason.
[[noreturn]] void RaiseFileError(const QString& fileName, const QString& reason)
{
    qCWarning(lcReports) << "The correlations file" << fileName << "could not be written:" << reason;
    throw ECorrelationFileError(FillS(LocalizeText(QStringLiteral("The correlation file %s could not be written.")),
                                      {fileName}) +
                                QStringLiteral("\r\r") + reason);
}

} // namespace

void BuildCorrelationDocument(TADXPanel* panel, const TXmlRow& panelRow, const QString& fileName)
{
    if (fileName.isEmpty())
        RaiseFileError(fileName, LocalizeText(QStringLiteral("No project version is open.")));
    // The old file has to go first: WriteDocumentIfMissing would leave it in place, and the groups
    // below would be added after those of the previous run.
    if (QFile::exists(fileName) && !QFile::remove(fileName))
        RaiseFileError(fileName, LocalizeText(QStringLiteral("The old file could not be removed.")));
    IXMLCorrelationsType document;
    try {
        WriteDocumentIfMissing(fileName, GetCorrelationsTemplate());
        document = LoadCorrelations(fileName);
    } catch (const EXmlError& e) {
        RaiseFileError(fileName, e.Message());
    }

    // Has the panel work out its input counts before InputCount() is read in the loop below.
    if (panel)
        panel->CalcCorrelationInputCount();
    std::vector<TGroupMembers> groups;
    for (const TXmlRow& row : NestedRows(panelRow, "Correlation").Rows()) {
        const QString number = Text(row, "Number");
        // Stops at the row numbered 200 or once 199 groups are in the list, whichever comes first;
        // rows after that are not looked at.
        if (number.trimmed() == QLatin1String("200") || int(groups.size()) >= kLastGroup)
            break;
        IXMLCorrelationType correlation = document.Add();
        correlation.Set_Number(number);
        correlation.Set_Description(Text(row, "Description"));
        QString count = Text(row, "ActivationCount");
        if (panel) {
            // The panel's groups are asked for by position from 0. groups.size() is that position
            // because the current group is pushed only at the end of the pass.
            const TPropADXCorrelation* group = panel->GetCorrelation(int(groups.size()));
            bool ok = false;
            const int stored = count.trimmed().toInt(&ok);
            // The lower count wins, and a stored text that is no number gives way to the panel's
            // count. Stored 5 with 3 inputs is written as 3, stored 2 with 3 inputs stays 2. An
            // input count of 0 leaves the stored text alone.
            if (group && group->InputCount() != 0 && (!ok || group->InputCount() < stored))
                count = QString::number(group->InputCount());
        }
        correlation.Set_ActivationCount(count);
        correlation.Set_Delay(Text(row, "Delay"));
        correlation.Set_InSuiteSignalSilence(Text(row, "InSuiteSignalSilence"));
        // Braced initialisers run from left to right, so the Input element comes first in the
        // document and the Output element second.
        TGroupMembers members{correlation.Add(), correlation.Add()};
        members.Input.Set_MemberType(QStringLiteral("Input"));
        members.Output.Set_MemberType(QStringLiteral("Output"));
        groups.push_back(members);
    }

    TBuilder builder(panel, groups);
    for (const TXmlRow& loop : NestedRows(panelRow, "Loop").Rows()) {
        const QString num = Text(loop, "Num");
        for (const TXmlRow& detector : NestedRows(loop, "Detector").Rows()) {
            builder.AddDevice(true, num, detector, "CorrelationIN1", 1);
            builder.AddDevice(true, num, detector, "CorrelationIN2", 2);
            builder.AddDevice(true, num, detector, "CorrelationOUT", 0);
        }
        // Modules are read for one input mask and the output mask; detectors have a second input
        // mask as well.
        for (const TXmlRow& module : NestedRows(loop, "Module").Rows()) {
            builder.AddDevice(false, num, module, "CorrelationIN1", 1);
            builder.AddDevice(false, num, module, "CorrelationOUT", 0);
        }
    }
    const auto eachGroup = [&groups](const TGroupMask& mask, const auto& add) {
        if (mask.IsEmpty())
            return;
        for (int n = 1; n <= int(groups.size()); ++n)
            if (mask.Has(n))
                add(groups[std::size_t(n - 1)]);
    };
    for (const TXmlRow& event : NestedRows(panelRow, "SystemEvent").Rows()) {
        const TGroupMask mask(Text(event, "CorrelationIN1"));
        const TGroupMask second(Text(event, "CorrelationIN2"));
        // Uniting the two masks first gives the event one entry per group, even where both masks
        // name the same group.
        eachGroup(mask.United(second), [&](TGroupMembers& group) {
            IXMLSystemEventType item = group.Input.Get_SystemEvents().Add();
            item.Set_ID(Text(event, "ID"));
            item.Set_Name(Text(event, "Name"));
            item.Set_Description(Text(event, "Description"));
        });
    }
    for (const TXmlRow& nac : NestedRows(panelRow, "NACZone").Rows()) {
        eachGroup(TGroupMask(Text(nac, "CorrelationOUT")), [&](TGroupMembers& group) {
            IXMLNACZoneType item = group.Output.Get_NACZones().Add();
            item.Set_Number(Text(nac, "Number"));
            item.Set_NacType(Text(nac, "NACType"));
            item.Set_MessageLine1(Text(nac, "MessageLine1"));
            item.Set_MessageLine2(Text(nac, "MessageLine2"));
        });
    }
    for (const TXmlRow& zone : NestedRows(panelRow, "Zone").Rows()) {
        eachGroup(TGroupMask(Text(zone, "CorrelationIN1")), [&](TGroupMembers& group) {
            IXMLZoneType item = group.Input.Get_Zones().Add();
            item.Set_Number(Text(zone, "Number"));
            item.Set_ZoneName(Text(zone, "ZoneName"));
            item.Set_ZoneType(Text(zone, "ZoneType"));
            item.Set_MessageLine1(Text(zone, "MessageLine1"));
            item.Set_MessageLine2(Text(zone, "MessageLine2"));
        });
    }
    try {
        document.OwnerDocument().Save();
    } catch (const EXmlError& e) {
        RaiseFileError(fileName, e.Message());
    }
}

TXmlRowSet LoadCorrelationRows(const QString& fileName)
{
    const QString transform = TADXFiles::Instance().CorrelationsTransformFile();
    WriteDocumentIfStale(transform, GetCorrelationsTransform(), ExecutableStamp());
    const TXmlRowSet all = LoadReportRows(transform, fileName);

    static const QStringList memberLists = {QStringLiteral("Detector"), QStringLiteral("Module"), QStringLiteral("Zone"),
                                            QStringLiteral("NACZone"), QStringLiteral("SystemEvent")};
    TXmlRowSet pruned(all.FieldList());
    for (const TXmlRow& correlation : all.Rows()) {
        const TXmlRowSet& members = correlation.Nested(QStringLiteral("Members"));
        TXmlRowSet kept(members.FieldList());
        for (const TXmlRow& group : members.Rows()) {
            // One filled list out of the five is enough to keep the member group.
            const bool empty = std::all_of(memberLists.begin(), memberLists.end(),
                                           [&group](const QString& list) { return group.Nested(list).IsEmpty(); });
            if (!empty)
                kept.AddRow() = group;
        }
        if (kept.IsEmpty())
            continue;
        TXmlRow& row = pruned.AddRow();
        // The whole row is copied first and the pruned list put over its Members afterwards. The
        // other way round, the copy would bring the empty groups back.
        row = correlation;
        row.Nested(QStringLiteral("Members")) = std::move(kept);
    }
    return pruned;
}

} // namespace zel
