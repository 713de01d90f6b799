/*
 * Turns a read-back panel and a configured panel into two sets of rows that hold little more than
 * their differences. Prepare drives the work: it loads the panel rows, has both device lists
 * written and turned into rows, prunes equal records, and finally has the user key documents made
 * from what the pruning left. Values are matched purely by position, so both device lists are
 * filled to the same size and each adjustment of a value comes before the pruning of its list.
 * PruneEqualRecords and RecordsEqual call each other to descend through nested rows, changing both
 * sides in place. The result stays in fActual and fExpected for the report to read.
 */
#include "reports/difference/ADXDifferenceData.h"

#include "core/ADXFiles.h"
#include "core/PropADXCorrelation.h"
#include "core/PropADXLoop.h"
#include "core/PropADXPanel.h"
#include "core/PropText.h"
#include "devices/PropDetector.h"
#include "devices/PropDevice.h"
#include "panels/ADXPanel.h"
#include "reports/pipeline/ReportForm.h"
#include "reports/ReportsLog.h"
#include "schemas/DeviceListDocument.h"
#include "schemas/SmallDocumentTemplates.h"
#include "schemas/XmlText.h"

#include <QElapsedTimer>
#include <exception>

namespace zel {

namespace {

using devicelistdoc::IXMLDevice;
using devicelistdoc::IXMLLoops;

// A device attribute and the property whose display text it takes.
struct TAttributeSource {
    const char* Attribute;
    // The two names need not match: attribute "BaseType" takes property "Base", and "AltPreAlarm"
    // takes "Alt_Pre_Alarm".
    QString Property;
};

// Written first for detectors and modules alike. The settings are split into three tables because
// the detector-only attributes stand between the common ones, and attributes are appended in table
// order.
const TAttributeSource kCommonHead[] = {
    {"Model", QStringLiteral("Model")},
    {"DeviceType", QStringLiteral("Device_Type")},
    {"SerialNumber", QStringLiteral("Serial_Number")},
    {"MessageLine1", QStringLiteral("Message_Line_1")},
    {"MessageLine2", QStringLiteral("Message_Line_2")},
};
// A module element gets none of these attributes at all, rather than empty ones.
const TAttributeSource kDetectorOnly[] = {
    {"Sensitivity", QStringLiteral("Sensitivity")}, {"AltSensitivity", QStringLiteral("Alt_Sensitivity")}, {"PreAlarm", QStringLiteral("Pre_Alarm")},
    {"AltPreAlarm", QStringLiteral("Alt_Pre_Alarm")}, {"FollowOption", QStringLiteral("Follow_Option")},   {"Latched", QStringLiteral("Latched")},
    {"BaseType", QStringLiteral("Base")},           {"Follow_CO", QStringLiteral("Follow_CO")},
};
const TAttributeSource kCommonTail[] = {
    {"Verification", QStringLiteral("Verification")},
    {"AltVerification", QStringLiteral("Alt_Verification")},
    {"Operation", QStringLiteral("Operation")},
    {"AltOperation", QStringLiteral("AltOperation")},
    {"Coder1", QStringLiteral("Coder1")},
    {"Coder2", QStringLiteral("Coder2")},
    {"Coder3", QStringLiteral("Coder3")},
    {"Coder4", QStringLiteral("Coder4")},
    {"CorrelationIN1", QStringLiteral("Correlation_IN1")},
    {"CorrelationIN2", QStringLiteral("Correlation_IN2")},
    {"CorrelationOUT", QStringLiteral("Correlation_OUT")},
    {"TroubleCorrelation", QStringLiteral("Trouble_Correlation")},
    {"PreAlarmCorrelation", QStringLiteral("PRE_ALARM_Correlation")},
    {"Zone", QStringLiteral("Zone")},
    {"UserKey", QStringLiteral("User_Key")},
    {"UserKeyType", QStringLiteral("User_Key_Type")},
    {"UserKeyFunction", QStringLiteral("User_Key_Function")},
    {"SecZone", QStringLiteral("SecZone")},
};
// These properties are read from a notification object, not from the device that owns it.
const TAttributeSource kEventSources[] = {
    {"Name", QStringLiteral("Event")},           {"LCD", QStringLiteral("LCD")},              {"Printer", QStringLiteral("Printer")},
    {"Account", QStringLiteral("Telco_Account")}, {"IPAccount", QStringLiteral("IP_Account")}, {"CID", QStringLiteral("CID")},
};

// Appends the attributes to a new element (none of them is there yet, so none is looked for).
template <std::size_t N>
void WriteAttributes(TXMLNode& element, TPropBase* object, const TAttributeSource (&sources)[N])
{
    // A pugi node is a light handle, so appending through this copy changes the element in the
    // document itself.
    pugi::xml_node node = element.Node();
    for (const TAttributeSource& source : sources) {
        // A property that is missing or unreadable gives an empty text, and the attribute is still
        // written. Elements of one kind therefore carry the same attributes whatever the object
        // supports.
        const QByteArray text = xmltext::NarrowToTree(PropDisplayText(object, source.Property));
        node.append_attribute(source.Attribute).set_value(text.constData(), size_t(text.size()));
    }
}

QString LoopText(TADXPanel& panel, int loop, const char* property)
{
    // Stays null when the lookup throws, which the return below turns into an empty text.
    TPropADXLoop* propLoop = nullptr;
    try {
        // The caller's loop count comes from the read-back panel, so the configured panel may be
        // asked for a loop it does not have. That costs a warning and blank loop attributes, not
        // the whole report.
        propLoop = panel.GetPropLoop(loop);
    } catch (const std::out_of_range&) {
        qCWarning(lcReports) << "Panel" << panel.GetPanelName() << "has no loop" << loop;
    }
    return propLoop ? PropDisplayText(propLoop, QString::fromLatin1(property)) : QString();
}

// Writes the loops of one panel into a device list: loops 1 to loops, addresses 1 to addresses.
void FillDeviceDocument(IXMLLoops& loops, TADXPanel& panel, int loopCount, int addresses)
{
    // An element is added for every loop and address, occupied or not. Skipping empty addresses
    // would shift the later devices and break the comparison by position.
    for (int loop = 1; loop <= loopCount; ++loop) {
        devicelistdoc::IXMLLoop element = loops.Add();
        element.Set_Num(QString::number(loop));
        element.Set_Mapping(LoopText(panel, loop, "Mapping"));
        element.Set_LoopClass(LoopText(panel, loop, "Loop_Class"));
        element.Set_FastGroupRange(LoopText(panel, loop, "Fast_Group_Range"));
        devicelistdoc::IXMLDevices devices = element.Get_Devices();
        const TADXPanel::TDeviceList& list = panel.DeviceList(loop);
        for (int address = 1; address <= addresses; ++address) {
            IXMLDevice device = devices.Add();
            device.Set_Address(QString::number(address));
            // Devices are keyed by their address padded to three digits, so address 7 is looked up
            // as "007" and address 112 as "112".
            const auto found = list.constFind(QStringLiteral("%1").arg(address, 3, 10, QLatin1Char('0')));
            // An entry that is not a TPropDevice gives null from the cast and is written as
            // "None", just like a free address.
            auto* object = found == list.constEnd() ? nullptr : qobject_cast<TPropDevice*>(found.value());
            if (object)
                WriteDeviceElement(device, object);
            else
                device.Set_Kind(QStringLiteral("None"));
        }
    }
}

// A new, empty device list, to be saved under fileName.
IXMLLoops NewLoopsDocument(const QString& fileName)
{
    // The file name is handed over here because the later Save calls take no argument. The
    // template passes through Latin-1, so a character outside that set would be lost.
    const std::shared_ptr<TXMLDocument> doc = TXMLDocument::LoadFromData(GetLoopsTemplate().toLatin1(), fileName);
    return TXMLNode(doc, doc->DocumentElement()).As<IXMLLoops>();
}

// Equal as text, blanks at both ends and letter case ignored.
bool SameValue(const QVariant& a, const QVariant& e)
{
    // An invalid or null value converts to an empty string, so a missing value equals a blank one.
    // The strings are kept in named variables because the views below do not own their characters.
    const QString actual = a.toString();
    const QString expected = e.toString();
    // This is a text comparison, not a numeric one: " Yes" equals "yes", but "01" differs from
    // "1".
    return QStringView(actual).trimmed().compare(QStringView(expected).trimmed(), Qt::CaseInsensitive) == 0;
}

// Compares two records field by field; nested pairs are pruned on the way (every one of them,
// also after a field that differs, so no nested pair is left unpruned).
bool RecordsEqual(TXmlRow& actual, TXmlRow* expected)
{
    bool equal = true;
    // The field index taken from the actual row is used on the expected row too, so both must have
    // the same field layout.
    const TXmlFieldList& fields = actual.Fields();
    for (int f = 0; f < fields.Count(); ++f) {
        const TXmlFieldDef& field = fields.Field(f);
        if (field.Type == TXmlFieldType::Nested) {
            // Stands in for the nested rows of a record without a counterpart. Plain fields are
            // then compared with an empty value, so a record whose fields are all blank and whose
            // nested rows are all pruned still counts as equal.
            TXmlRowSet emptyNested(field.Fields);
            TXmlRowSet& other = expected ? expected->Nested(f) : emptyNested;
            PruneEqualRecords(actual.Nested(f), other, field.Name);
            // Only the actual side decides here; nested records left over on the expected side do
            // not make the pair differ.
            if (!actual.Nested(f).IsEmpty())
                equal = false;
        } else if (!SameValue(actual.Value(f), expected ? expected->Value(f) : QVariant())) {
            equal = false;
        }
    }
    return equal;
}

// Keeps the rows whose flag is false, in order.
void RemoveRows(TXmlRowSet& rows, const std::vector<bool>& remove)
{
    // Expects one flag per row. The kept rows are moved into a new set with the same fields, which
    // leaves their order unchanged.
    TXmlRowSet kept(rows.FieldList());
    kept.Reserve(rows.Count());
    for (int i = 0; i < rows.Count(); ++i)
        if (!remove[std::size_t(i)])
            kept.AddRow() = std::move(rows.Row(i));
    rows = std::move(kept);
}

// Calls fn for every record of actual with the record at the same position of expected (null
// past its end).
template <class Fn> void ForEachPair(TXmlRowSet& actual, TXmlRowSet& expected, Fn fn)
{
    // Expected records beyond the end of actual are not visited.
    for (int i = 0; i < actual.Count(); ++i)
        fn(actual.Row(i), i < expected.Count() ? &expected.Row(i) : nullptr);
}

TXmlRowSet& NestedOf(TXmlRowSet& panel, const char* field)
{
    // Gives the callers something to refer to when the panel has no row. Two calls on empty panels
    // return this same object, which does no harm to the pruning because it has no rows to
    // compare.
    static TXmlRowSet none;
    if (panel.IsEmpty()) {
        // Reset on each such call, so nothing put into it through an earlier reference is carried
        // over.
        none = TXmlRowSet();
        return none;
    }
    // Only the first row is used, as a panel file yields one panel row.
    return panel.Row(0).Nested(QString::fromLatin1(field));
}

// The panel row of a panel file. Its loop devices take no part here (the device lists compare
// them), so the device tree is left out before the rows are made.
TXmlRowSet PanelRows(const TXmlTransform& transform, const QString& panelFile)
{
    const std::shared_ptr<TXMLDocument> document = TXMLDocument::Load(panelFile);
    // This removes the node from the loaded copy; the document is not saved, so the file on disk
    // keeps its devices.
    document->DocumentElement().remove_child("Devices");
    return transform.ToRows(*document);
}

void SetText(TXmlRow& row, const char* field, const QString& value)
{
    row.SetValue(QString::fromLatin1(field), value);
}

} // namespace

QString PropDisplayText(TPropBase* object, const QString& propName)
{
    // The property is looked up first so that an object lacking it, such as a device type without
    // that setting, gives a blank text without a warning.
    if (!object || !FindProperty(object->metaObject(), propName))
        return {};
    try {
        // Anything derived from std::exception is caught for this one property, so a single
        // unreadable value does not stop the document being written.
        return object->DisplayValue(propName, GetPropText(object, propName));
    } catch (const std::exception& e) {
        qCWarning(lcReports) << "Property" << propName << "could not be read:" << e.what();
        return {};
    }
}

void WriteDeviceElement(devicelistdoc::TXMLDeviceType& element, TPropDevice* device)
{
    // Whatever is not a TPropDetector is written as a module.
    const bool detector = qobject_cast<TPropDetector*>(device) != nullptr;
    element.Set_Kind(detector ? QStringLiteral("Detector") : QStringLiteral("Module"));
    WriteAttributes(element, device, kCommonHead);
    if (detector)
        WriteAttributes(element, device, kDetectorOnly);
    WriteAttributes(element, device, kCommonTail);
    devicelistdoc::IXMLEvents events = element.Get_Events();
    const QList<TPropNotification*>& notifications = device->Event_Notifications();
    // With four notifications a detector writes four events and a module three. For a module
    // without notifications the count is -1 and the loop does not run, which is why the size is
    // made a signed int before subtracting.
    const int count = detector ? int(notifications.size()) : int(notifications.size()) - 1;
    for (int n = 0; n < count; ++n) {
        devicelistdoc::IXMLEvent event = events.Add();
        WriteAttributes(event, notifications[n], kEventSources);
    }
}

int PruneEqualRecords(TXmlRowSet& actual, TXmlRowSet& expected, const QString& name)
{
    // Rows are only flagged during the comparison and removed afterwards. Removing them at once
    // would shift the positions by which the remaining records are paired.
    std::vector<bool> removeActual(std::size_t(actual.Count()), false);
    std::vector<bool> removeExpected(std::size_t(expected.Count()), false);
    int deleted = 0;
    for (int i = 0; i < actual.Count(); ++i) {
        // Null when expected is shorter; the actual record is then compared with blanks.
        TXmlRow* other = i < expected.Count() ? &expected.Row(i) : nullptr;
        // Even when the pair differs, its nested rows have been pruned by this call, so a kept
        // record shows just the nested rows that differ.
        if (RecordsEqual(actual.Row(i), other)) {
            removeActual[std::size_t(i)] = true;
            if (other)
                removeExpected[std::size_t(i)] = true;
            ++deleted;
        }
    }
    // For actual A, B, C and expected A, X, C the first and third pairs go, leaving B against X
    // and returning 2. An expected record with no actual one at its position is never flagged and
    // stays.
    if (deleted > 0) {
        RemoveRows(actual, removeActual);
        RemoveRows(expected, removeExpected);
    }
    qCDebug(lcReports, "%s Deleted %d, Kept %d", qPrintable(name), deleted, actual.Count());
    return deleted;
}

void TADXDifferenceData::Prepare(TADXPanel& actualPanel, TADXPanel& expectedPanel, const QString& panelName)
{
    QElapsedTimer timer;
    timer.start();
    const TADXFiles& files = TADXFiles::Instance();
    // A version text that is not a number converts to 0 and so counts as old, whereas a configured
    // panel without a panel object counts as new.
    fOldDatabase = expectedPanel.PropPanel() && expectedPanel.PropPanel()->Database_Version().trimmed().toInt()
                                                    < NewDatabaseVersion;
    const TXmlTransform panelTransform = LoadReportTransform(files.ADXPanelTransformFile());
    fActual.Panel = PanelRows(panelTransform, files.GetActualPanelFileName(panelName));
    fExpected.Panel = PanelRows(panelTransform, files.GetPanelFileName(panelName));
    // The steps from here on depend on their order: the differences need the loop rows built here,
    // and the user key documents are filled from the panel rows as the pruning leaves them.
    BuildDeviceDocuments(actualPanel, expectedPanel, panelName);
    PrepareDifferences(expectedPanel);
    BuildUserKeyDocuments(panelName);
    qCDebug(lcReports) << "Difference data of" << panelName << "prepared in" << timer.elapsed() << "ms";
}

void TADXDifferenceData::BuildDeviceDocuments(TADXPanel& actualPanel, TADXPanel& expectedPanel,
                                              const QString& panelName)
{
    const TADXFiles& files = TADXFiles::Instance();
    // Both sizes come from the read-back panel and are applied to both lists. Taking each panel's
    // own size could give the lists different shapes.
    const int loops = actualPanel.GetNumOfLoop();
    const int addresses = actualPanel.MaxDevicePerLoop();
    devicelistdoc::IXMLLoops expected = NewLoopsDocument(files.GetExpectedDeviceFileName(panelName));
    devicelistdoc::IXMLLoops actual = NewLoopsDocument(files.GetActualDeviceFileName(panelName));
    FillDeviceDocument(expected, expectedPanel, loops, addresses);
    FillDeviceDocument(actual, actualPanel, loops, addresses);
    expected.OwnerDocument().Save();
    actual.OwnerDocument().Save();
    // The rows are those of the files just saved.
    const TXmlTransform transform = LoadReportTransform(files.ADXDiffDeviceTransformFile());
    // The rows are made from the documents still in memory, so the files are not parsed again.
    fExpected.Loops = transform.ToRows(expected.OwnerDocument());
    fActual.Loops = transform.ToRows(actual.OwnerDocument());
}

void TADXDifferenceData::PrepareDifferences(TADXPanel& expectedPanel)
{
    // Devices (their events pruned on the way); on an old database the user key settings take no part.
    ForEachPair(fActual.Loops, fExpected.Loops, [this](TXmlRow& actualLoop, TXmlRow* expectedLoop) {
        // Takes the place of the expected devices when that loop is absent, with the field list of
        // the actual ones so that field indexes agree.
        TXmlRowSet none(actualLoop.Nested(QStringLiteral("Device")).FieldList());
        TXmlRowSet& expectedDevices = expectedLoop ? expectedLoop->Nested(QStringLiteral("Device")) : none;
        if (fOldDatabase)
            for (TXmlRowSet* side : {&actualLoop.Nested(QStringLiteral("Device")), &expectedDevices})
                for (int i = 0; i < side->Count(); ++i) {
                    // Both sides receive the same "0", so these two fields cannot make a device
                    // differ. The device rows handed to the report hold that value too.
                    SetText(side->Row(i), "UserKey", QStringLiteral("0"));
                    SetText(side->Row(i), "UserKeyFunction", QStringLiteral("0"));
                }
        PruneEqualRecords(actualLoop.Nested(QStringLiteral("Device")), expectedDevices, QStringLiteral("Devices"));
    });
    // Compares the loops' own fields. The nested devices are already reduced, so a loop is removed
    // only if its fields agree and no device is left on the actual side.
    PruneEqualRecords(fActual.Loops, fExpected.Loops, QStringLiteral("Loops"));

    PruneEqualRecords(NestedOf(fActual.Panel, "Annunciator"), NestedOf(fExpected.Panel, "Annunciator"),
                      QStringLiteral("Annunciators"));

    // System events: an old database knows the events of 3028 and 6009 differently, so those two
    // are compared without their events.
    if (fOldDatabase) {
        // The emptying has to come before the SystemEvent pruning below; done on both sides, it
        // leaves the two records to be judged by their remaining fields.
        for (TXmlRowSet* side : {&NestedOf(fActual.Panel, "SystemEvent"), &NestedOf(fExpected.Panel, "SystemEvent")})
            for (int i = 0; i < side->Count(); ++i) {
                TXmlRow& row = side->Row(i);
                const QString id = row.Text(QStringLiteral("ID")).trimmed();
                if (id == QLatin1String("3028") || id == QLatin1String("6009"))
                    row.Nested(QStringLiteral("Event")) = TXmlRowSet(row.Nested(QStringLiteral("Event")).FieldList());
            }
    }
    PruneEqualRecords(NestedOf(fActual.Panel, "SystemEvent"), NestedOf(fExpected.Panel, "SystemEvent"),
                      QStringLiteral("SystemEvents"));
    PruneEqualRecords(NestedOf(fActual.Panel, "Zone"), NestedOf(fExpected.Panel, "Zone"), QStringLiteral("Zones"));
    PruneEqualRecords(NestedOf(fActual.Panel, "OPDEvent"), NestedOf(fExpected.Panel, "OPDEvent"),
                      QStringLiteral("OffPremisesEvents"));
    PruneEqualRecords(NestedOf(fActual.Panel, "Account"), NestedOf(fExpected.Panel, "Account"),
                      QStringLiteral("Accounts"));
    PruneEqualRecords(NestedOf(fActual.Panel, "NACZone"), NestedOf(fExpected.Panel, "NACZone"),
                      QStringLiteral("NACZones"));

    // Correlations: an activation count above the group's inputs compares as the input count.
    expectedPanel.CalcCorrelationInputCount();
    // This reference is used again for the pruning below, which replaces the contents of the set
    // but not the set itself.
    TXmlRowSet& expectedCorrelations = NestedOf(fExpected.Panel, "Correlation");
    for (int i = 0; i < expectedCorrelations.Count(); ++i) {
        TXmlRow& row = expectedCorrelations.Row(i);
        // A blank or non-numeric number becomes 0 and finds no group. Numbers start at 1 and
        // GetCorrelation takes an index from 0, so number 5 asks for index 4.
        const int number = row.Text(QStringLiteral("Number")).trimmed().toInt();
        TPropADXCorrelation* group = number > 0 ? expectedPanel.GetCorrelation(number - 1) : nullptr;
        bool ok = false;
        // With 3 inputs an activation count of 5 becomes 3, while 2 stays as it is. The count is
        // also left alone if its text is no number or the group has no inputs. Only the configured
        // side is adjusted.
        const int activation = row.Text(QStringLiteral("ActivationCount")).trimmed().toInt(&ok);
        if (group && group->InputCount() != 0 && ok && group->InputCount() < activation)
            SetText(row, "ActivationCount", QString::number(group->InputCount()));
    }
    PruneEqualRecords(NestedOf(fActual.Panel, "Correlation"), expectedCorrelations, QStringLiteral("Correlations"));
    PruneEqualRecords(NestedOf(fActual.Panel, "UserKey"), NestedOf(fExpected.Panel, "UserKey"),
                      QStringLiteral("UserKeys"));

    // IP settings are numbered in document order on both sides.
    for (TXmlRowSet* side : {&NestedOf(fActual.Panel, "IPSetting"), &NestedOf(fExpected.Panel, "IPSetting")})
        for (int i = 0; i < side->Count(); ++i)
            SetText(side->Row(i), "ID", QString::number(i + 1));
    PruneEqualRecords(NestedOf(fActual.Panel, "IPSetting"), NestedOf(fExpected.Panel, "IPSetting"),
                      QStringLiteral("IPSettings"));

    // Comes last, when the nested lists are adjusted and pruned. If the panel's own fields agree
    // as well and no nested actual record remains, the panel row itself goes, and code reading the
    // result must cope with an empty Panel.
    PruneEqualRecords(fActual.Panel, fExpected.Panel, QStringLiteral("Panel"));
}

} // namespace zel
