/*
 * Carries loop-0 points between the panel's configuration objects and the configured-device
 * record, where the category picks the kind of object and the index its place in that kind's list.
 * Both directions work on the one TConfiguredDevice instance: it gets the database version, is
 * reset, and is then filled from objects or from received bytes, so a save and a load must not
 * overlap. Categories 0 to 5, 11 and 12 rest on a system event alone, 6 to 8 join an event with an
 * object of their own, and 9 and 10 use no event.
 */
#include "devices/InternalPointRecords.h"

#include "core/CommonRoutines.h"
#include "core/PropADXAnnunciator.h"
#include "core/PropADXCorrelation.h"
#include "core/PropADXEvent.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXPanel.h"
#include "core/PropADXPrinter.h"
#include "core/PropADXZone.h"
#include "core/PropNotification.h"
#include "core/PropUserKey.h"
#include "devices/ConfiguredDevice.h"
#include "devices/DeviceRecord.h"
#include "devices/DevicesLog.h"
#include "panels/ADXBindingRoutines.h"
#include "panels/ADXPanel.h"
#include "panels/ADXPanelBlocks.h"
#include "panels/ExchangeCopy.h"

#include <QMetaEnum>

#include <pugixml.hpp>

#include <optional>

namespace zel {

namespace {

using CD = TConfiguredDevice;

// The position of a text is the number of its TDeviceActivationType, so the order here has to
// follow that enumeration.
const char* const ActivationEvents[DeviceActivationTypeCount] = {"Active", "Trouble", "Disable", "Pre Alarm",
                                                                 "Alarm Verify", "Maintenance Alert", "Test", "Active3"};

// A text that is not in the table counts as Active, so notifications with unknown event texts
// share the Active slot of the record.
TDeviceActivationType ActivationOf(const QString& eventText)
{
    for (int i = 0; i < DeviceActivationTypeCount; ++i)
        if (eventText.compare(QLatin1String(ActivationEvents[i]), Qt::CaseInsensitive) == 0)
            return TDeviceActivationType(i);
    return TDeviceActivationType::daActive;
}

// The categories whose whole content comes from the event. Categories 7 and 8 also write their
// event, but then replace parts of it with data of the printer or annunciator.
bool IsEventCategory(int category) { return (category >= 0 && category <= 5) || category == 11 || category == 12; }

// Throws on a text that is no number instead of assuming a version. Both directions call it first,
// so such a panel stops the work before the shared record is touched.
int DatabaseVersion(TADXPanel& panel)
{
    const QString text = panel.PropPanel()->Database_Version().trimmed();
    bool ok = false;
    const int version = text.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    return version;
}

// Two display lines in fixed columns: the first from 0, the second from 20, the whole padded or
// cut to 40. "LOBBY" and "EAST" put the E of EAST at column 20, where loading looks for the second
// line.
QString Label(const QString& line1, const QString& line2)
{
    return (line1.leftJustified(20, QLatin1Char(' ')) + line2).leftJustified(40, QLatin1Char(' '), true);
}

// The slot is chosen by the notification's own event text, not by its place in the list, so the
// list may stand in any order.
void ReadNotificationsByEvent(CD& r, TPropADXNotifications* point)
{
    for (TPropNotification* n : point->Event_Notifications())
        r.ReadNotification(n, ActivationOf(n->Event()));
}

// The device type code of an event. Category 2 with index 2 gives 78, category 0 with index 4
// gives 77, and categories 3 to 5 give 76 whatever the index. For categories 7 and 8 the caller
// replaces the result.
int EventTypeCode(int category, int index)
{
    // The condition of the conditional operator is the whole "or" expression, so both index 0 and
    // index 2 give 78.
    if (category == 2)
        return index == 0 || index == 2 ? 78 : 76;
    if (category >= 3 && category <= 5)
        return 76;
    if (index == 0 || index == 9)
        return 78;
    return index == 4 ? 77 : 76;
}

// The key count serves as the upper bound, which holds only for enumerations numbered from 0
// without gaps. On failure the output is left untouched.
template <typename E>
bool EnumFrom(int value, E& out)
{
    if (value < 0 || value >= QMetaEnum::fromType<E>().keyCount())
        return false;
    out = E(value);
    return true;
}

// A numbered object of the panel, or null outside its list (a point the model does not have).
template <typename T, typename F>
T* Numbered(F&& get)
{
    // Only out_of_range becomes null; any other exception still reaches the caller.
    try {
        return get();
    } catch (const std::out_of_range&) {
        qCWarning(lcDevices) << "loop-0 point beyond the panel's list";
        return nullptr;
    }
}

} // namespace

// The position of the first SystemEvent entry of the panel document whose ID text is the number,
// read from the tree without going through every event object; -1 when none is, and nullopt when
// the tree cannot tell (no list, an entry without an ID, entries and events that do not pair),
// the events then being asked one by one.
static std::optional<int> DocumentEventPosition(const TADXPanel& panel, int id, const std::vector<TPropADXEvent*>& events)
{
    const IXMLADXPanel doc = panel.XMLADXPanel();
    if (doc.IsNull())
        return std::nullopt;
    const pugi::xml_node list = doc.Node().child("SystemEvents");
    if (!list)
        return std::nullopt;
    int position = 0;
    for (pugi::xml_node entry = list.child("SystemEvent"); entry; entry = entry.next_sibling("SystemEvent"), ++position) {
        // Each event object reads the entry its EventID numbers.
        if (std::size_t(position) >= events.size() || events[std::size_t(position)]->EventID != position + 1)
            return std::nullopt;
        // A missing attribute reads as an empty text in pugixml, so this one test covers both a
        // missing and an empty ID.
        const char* text = entry.attribute("ID").value();
        if (!*text)
            return std::nullopt;
        bool ok = false;
        // An ID that is present but not a number simply does not match; the search goes on.
        const int value = QLatin1StringView(text).trimmed().toInt(&ok);
        if (ok && value == id)
            return position;
    }
    // Absence can be trusted only when every event had its entry. With fewer entries than events
    // the answer stays open and the caller asks the events themselves.
    if (std::size_t(position) != events.size())
        return std::nullopt;
    return -1;
}

// The first event of the panel whose ID is 1000 × category + index + 1001.
static TPropADXEvent* ItemEvent(TADXPanel& panel, int category, int index, bool reading, int version)
{
    // Category 2 with index 3 looks for ID 2000 + 3 + 1001 = 3004.
    int id = 1000 * category + index + 1001;
    // Only when loading, and only up to version 14, does this point go to event 6009 instead of
    // 5000 + 1 + 1001 = 6002.
    if (reading && category == 5 && index == 1 && version <= 14)
        id = 6009;
    const std::vector<TPropADXEvent*>& events = panel.PropEvents();
    // A position of -1 is a definite "no such event" and ends the search. Only nullopt leads to
    // the slower pass below.
    if (const std::optional<int> position = DocumentEventPosition(panel, id, events))
        return *position < 0 ? nullptr : events[std::size_t(*position)];
    for (TPropADXEvent* event : events) {
        bool ok = false;
        const int eventId = event->ID().trimmed().toInt(&ok);
        // An ID that is no number counts as 0, which matches nothing, as the smallest ID for a
        // category and index from 0 is 1001.
        if ((ok ? eventId : 0) == id)
            return event;
    }
    return nullptr;
}

// Looks up and checks everything that can throw on bad text first, then resets the shared record,
// writes the common fields and lets the category's branch add its own. A point whose object is
// missing still yields a record, with only the common fields filled.
QByteArray TInternalPointRecords::SaveLoop0Device(int category, int address, int index, bool isFirstDevice)
{
    const int version = DatabaseVersion(fPanel);
    TPropADXEvent* event = ItemEvent(fPanel, category, index, false, version);
    // Pool texts are checked although no byte of them goes into the record.
    if (event && (IsEventCategory(category) || category == 7 || category == 8))
        BytePoolBytes(event->Byte_Pool());
    // Only the object the category needs is looked up; the others stay null and their branches are
    // skipped. The index counts from 0, the panel's numbering from 1.
    TPropADXNACZone* nac = category == 6 ? Numbered<TPropADXNACZone>([&] { return fPanel.GetPropADXNACZone(index + 1); }) : nullptr;
    TPropADXZone* zone = category == 9 ? Numbered<TPropADXZone>([&] { return fPanel.GetPropZone(index + 1); }) : nullptr;
    TPropADXAnnunciator* annunciator =
        category == 8 ? Numbered<TPropADXAnnunciator>([&] { return fPanel.GetPropAnnunciator(index + 1); }) : nullptr;
    if (nac)
        BytePoolBytes(nac->Byte_Pool());
    if (zone)
        BytePoolBytes(zone->Byte_Pool());

    CD& r = CD::Instance();
    r.SetPanelDatabaseVersion(version);
    r.Reset();
    r.SetWord(CD::oDeviceAddr, quint16(address));
    r.SetWord(CD::oCardAddr, 0);
    r.SetUseCorrelationConfigData(category == 10);
    // The type keeps this value when no branch below finds an object to write.
    r.SetDWord(CD::oDeviceType, 0xFFFFFFFFu);
    if (isFirstDevice)
        r.SetByte(CD::oUserKeyAssociation, 12);
    // Keys are counted from 0 in the panel and from 1 in the record. An empty key position is
    // skipped but still uses up its number, so later keys keep theirs.
    auto transferUserKeys = [&](TPropRelation* point) {
        for (int k = 0; k < fPanel.NumUserKey(); ++k)
            if (TPropUserKey* key = fPanel.GetUserKey(k))
                r.TransferToUserKeyAssociation(k + 1, key, point, fPanel.NumCorrelation());
    };
    // Shared by the pure event categories and by 7 and 8. Without an event it writes nothing, and
    // the code after it must still be able to run.
    auto writeEvent = [&] {
        if (!event)
            return;
        r.SetDWord(CD::oDeviceType, quint32(EventTypeCode(category, index)));
        r.SetByte(CD::oDeviceZoneID, 0);
        // The event holds a zone mask, the record one zone number: the lowest set bit plus 1. A
        // mask of 0x14 has bits 2 and 4 set and gives zone 3; an empty mask leaves 0.
        for (int n = 0; n < 64; ++n)
            if (quint64(event->Zone()) & (quint64(1) << n)) {
                r.SetByte(CD::oDeviceZoneID, quint8(n + 1));
                break;
            }
        r.SetDeviceLabel(event->Description().leftJustified(40, QLatin1Char(' '), true));
        transferUserKeys(event);
        r.SaveCorrelationData(event);
        for (TPropNotification* n : event->Event_Notifications())
            r.WriteNotification(n, ActivationOf(n->Event()));
    };

    if (IsEventCategory(category)) {
        writeEvent();
    } else if (category == 6 && nac) {
        r.SaveCorrelationData(nac);
        for (int n = 0; n < 64; ++n)
            if (quint64(nac->Zone()) & (quint64(1) << n)) {
                r.SetByte(CD::oDeviceZoneID, quint8(n + 1));
                break;
            }
        const auto type = nac->NAC_Type();
        // The latched type stands outside the run of codes and needs its own number; the others
        // are 48 plus their value, so value 2 gives 50.
        r.SetDWord(CD::oDeviceType, type == TADXNACType::ntContinuous_Non_Silenceable_Latched ? 81 : 48 + int(type));
        r.SetDeviceLabel(Label(nac->Message_Line_1(), nac->Message_Line_2()));
        if (event) {
            // These notifications are taken by list position: the first goes to Disable, the
            // second to Test, the third to Trouble. Later entries are not written.
            static constexpr TDeviceActivationType order[3] = {
                TDeviceActivationType::daDisable, TDeviceActivationType::daTest, TDeviceActivationType::daTrouble};
            const auto& list = event->Event_Notifications();
            for (int i = 0; i < 3 && i < list.size(); ++i)
                r.WriteNotification(list[i], order[i]);
        }
        transferUserKeys(nac);
    } else if (category == 7) {
        writeEvent();
        // Has to follow writeEvent, which has set an event type code that this one replaces.
        r.SetDWord(CD::oDeviceType, quint32(60 + int(fPanel.PropPrinter()->Printer_Type())));
    } else if (category == 8 && annunciator) {
        writeEvent();
        TPropADXAnnunciator* a = annunciator;
        r.SetDeviceLabel(Label(a->Message_Line_1(), a->Message_Line_2()));
        // Each kind but the first has three codes, one per number of expanders. Kind 2 with one
        // expander gives 67 + 1 = 68, which loading splits again: (68 - 64) / 3 + 1 = 2, remainder
        // 1.
        static constexpr int bases[] = {63, 64, 67, 70, 73};
        const int type = int(a->Annunciator_Type());
        r.SetDWord(CD::oDeviceType, quint32(type == 0 ? 63 : bases[type] + int(a->Expanders())));
    } else if (category == 9 && zone) {
        // The mask keeps the index within the four entries. Loading holds the inverse table, so
        // the two must change together.
        static constexpr int codes[] = {0, 3, 2, 1};   // szAlarm, szMonitor, szSupervisory, szWaterFlow
        r.SetDWord(CD::oDeviceType, quint32(codes[int(zone->Zone_Type()) & 3]));
        // The four zone coders have no fields of their own in the record; they travel in the
        // reporting configuration of the Active type.
        TReportingConfig& active = r.ReportingConfig(TDeviceActivationType::daActive);
        active.SetDeviceCoder(0, quint8(zone->Coder1()));
        active.SetDeviceCoder(1, quint8(zone->Coder2()));
        active.SetDeviceCoder(2, quint8(zone->Coder3()));
        active.SetDeviceCoder(3, quint8(zone->Coder4()));
        r.SetDeviceLabel(Label(zone->Message_Line_1(), zone->Message_Line_2()));
        const auto& list = zone->Event_Notifications();
        // The list position is used directly as the activation type, without a look at the event
        // text, and the list is cut after seven entries.
        for (int i = 0; i < 7 && i < list.size(); ++i)
            r.WriteNotification(list[i], TDeviceActivationType(i));
        transferUserKeys(zone);
        r.SaveCorrelationData(zone);
    } else if (category == 10) {
        // Fills the same shared instance that r refers to, so the returned reference is not
        // needed.
        SaveCorrelationToRecord(fPanel, index);
    }
    const QByteArray bytes = r.Data();
    WriteDownloadedCopy(QStringLiteral("Device_%1_%2_%3.bin").arg(category).arg(address).arg(index), bytes);
    return bytes;
}

// Reads the bytes into the shared record and then copies its fields to the objects the category
// names. Objects the panel does not have are skipped, and codes outside the known ranges fall back
// to a default or leave the present value alone.
void TInternalPointRecords::LoadLoop0Device(int category, int address, int index, QByteArrayView data)
{
    const int version = DatabaseVersion(fPanel);
    CD& r = CD::Instance();
    r.SetPanelDatabaseVersion(version);
    r.Reset();
    r.SetUseCorrelationConfigData(category == 10);
    r.ReadStream(data);
    WriteUploadedCopy(QStringLiteral("Device_%1_%2_%3.bin").arg(category).arg(address).arg(index), r.Bytes());
    // Without a record for this database version there are no fields to read, and the
    // configuration stays as it is.
    if (r.Size() == 0)
        return;
    const QString label = r.DeviceLabel();
    // One 20-column display line: the label is cut at the first zero character, then the columns
    // are taken and trailing spaces removed. A label that ends before the start column gives an
    // empty line.
    auto line = [&](int from) {
        QString text = label.left(40);
        const qsizetype zero = text.indexOf(QChar(0));
        if (zero >= 0)
            text.truncate(zero);
        text = text.mid(from, 20);
        while (!text.isEmpty() && text.back() == QLatin1Char(' '))
            text.chop(1);
        return text;
    };
    // An event description uses all 40 columns as one text, not as two lines.
    auto description = [&] {
        QString text = label.left(40);
        const qsizetype zero = text.indexOf(QChar(0));
        if (zero >= 0)
            text.truncate(zero);
        while (!text.isEmpty() && text.back() == QLatin1Char(' '))
            text.chop(1);
        return text;
    };
    const int zoneId = r.Byte(CD::oDeviceZoneID);
    // The reverse of the save: zone 3 becomes mask 4. Numbers outside 1 to 64 give an empty mask,
    // and the unsigned shift lets zone 64 reach the top bit.
    const qint64 zone = zoneId >= 1 && zoneId <= 64 ? qint64(quint64(1) << (zoneId - 1)) : 0;
    TPropADXEvent* event = ItemEvent(fPanel, category, index, true, version);
    const quint32 type = r.DWord(CD::oDeviceType);

    if (IsEventCategory(category)) {
        if (!event)
            return;
        r.LoadCorrelationData(event);
        event->SetZone(zone);
        event->SetDescription(description());
        // The record carries no pool bytes, so a loaded object is left with an empty pool; the
        // other branches do the same.
        event->SetByte_Pool(QString());
        r.SplitUserKeyAssociation(event);
        ReadNotificationsByEvent(r, event);
        return;
    }
    // The event behind these points is updated on its own, even when the NAC zone or annunciator
    // itself turns out to be missing.
    if ((category == 6 || category == 7 || category == 8) && event) {
        event->SetDescription(description());
        ReadNotificationsByEvent(r, event);
    }
    if (category == 6) {
        TPropADXNACZone* nac = Numbered<TPropADXNACZone>([&] { return fPanel.GetPropADXNACZone(index + 1); });
        if (!nac)
            return;
        TADXNACType nacType;
        // Code 81 is tested before the general run, where it would be taken as value 33. A code
        // that fits neither leaves the present type unchanged.
        if (type == 81)
            nac->SetNAC_Type(TADXNACType::ntContinuous_Non_Silenceable_Latched);
        else if (type >= 48 && EnumFrom(int(type - 48), nacType))
            nac->SetNAC_Type(nacType);
        r.LoadCorrelationData(nac);
        nac->SetMessage_Line_1(line(0));
        nac->SetMessage_Line_2(line(20));
        r.SplitUserKeyAssociation(nac);
        nac->SetByte_Pool(QString());
    } else if (category == 7) {
        TPropADXPrinter* printer = fPanel.PropPrinter();
        // Codes 60 to 62 are the printer types in order; anything else counts as supervised.
        printer->SetPrinter_Type(type >= 60 && type <= 62 ? TPrinterType(type - 60) : TPrinterType::ptSupervised);
        printer->SetByte_Pool(QString());
    } else if (category == 8) {
        TPropADXAnnunciator* a = Numbered<TPropADXAnnunciator>([&] { return fPanel.GetPropAnnunciator(index + 1); });
        if (!a)
            return;
        // Only the low byte counts. Codes 64 to 75 are four kinds of three expander settings each;
        // all others, 63 among them, mean Off without expanders.
        const int low = int(type & 0xFF);
        TLCRAType kind = TLCRAType::Off;
        TNumExpanders expanders = TNumExpanders::ne0;
        if (low >= 64 && low <= 75) {
            kind = TLCRAType(1 + (low - 64) / 3);
            expanders = TNumExpanders((low - 64) % 3);
        }
        a->SetAnnunciator_Type(kind);
        a->SetExpanders(expanders);
        a->SetMessage_Line_1(line(0));
        a->SetMessage_Line_2(line(20));
        a->SetByte_Pool(QString());
    } else if (category == 9) {
        TPropADXZone* z = Numbered<TPropADXZone>([&] { return fPanel.GetPropZone(index + 1); });
        if (!z)
            return;
        static constexpr TADXZoneType types[] = {TADXZoneType::szAlarm, TADXZoneType::szWaterFlow,
                                                 TADXZoneType::szSupervisory, TADXZoneType::szMonitor};
        // The type is unsigned, so one comparison guards the table; larger codes become Alarm.
        z->SetZone_Type(type <= 3 ? types[type] : TADXZoneType::szAlarm);
        r.LoadCorrelationData(z);
        const TReportingConfig& active = r.ReportingConfig(TDeviceActivationType::daActive);
        z->SetCoder1(active.DeviceCoder(0));
        z->SetCoder2(active.DeviceCoder(1));
        z->SetCoder3(active.DeviceCoder(2));
        z->SetCoder4(active.DeviceCoder(3));
        z->SetMessage_Line_1(line(0));
        z->SetMessage_Line_2(line(20));
        ReadNotificationsByEvent(r, z);
        r.SplitUserKeyAssociation(z);
        z->SetByte_Pool(QString());
    } else if (category == 10) {
        LoadCorrelationFromRecord(fPanel, r, index);
    }
}

// Adds the group's fields to the shared record without resetting it. For a missing group it logs a
// warning and returns the record as it was.
TConfiguredDevice& SaveCorrelationToRecord(TADXPanel& panel, int idx)
{
    CD& r = CD::Instance();
    TPropADXCorrelation* group = panel.GetCorrelation(idx);
    if (!group) {
        qCWarning(lcDevices) << "no correlation group" << idx + 1 << "for a loop-0 record";
        return r;
    }
    r.SetActivationCount(quint8(group->Activation_Count()));
    r.SetDelay(quint16(group->Delay()));
    // Bit 7 holds the silence flag; the lower seven bits keep whatever the record already has.
    r.SetCorrelationOptions(quint8((r.CorrelationOptions() & 0x7F) | (group->InSuite_Signal_Silence() ? 0x80 : 0)));
    r.SetInputCount(group->InputCount());
    r.SetDWord(CD::oDeviceType, 3);
    // A group has room for one notification here, stored in the Disable slot.
    if (!group->Event_Notifications().isEmpty())
        r.WriteNotification(group->Event_Notifications().first(), TDeviceActivationType::daDisable);
    return r;
}

// Takes the record as a parameter and changes only the group, so the caller must have read the
// bytes into it already.
void LoadCorrelationFromRecord(TADXPanel& panel, TConfiguredDevice& r, int idx)
{
    TPropADXCorrelation* group = panel.GetCorrelation(idx);
    if (!group) {
        qCWarning(lcDevices) << "no correlation group" << idx + 1 << "for a loop-0 record";
        return;
    }
    group->SetActivation_Count(r.ActivationCount());
    group->SetDelay(r.Delay());
    group->SetInSuite_Signal_Silence((r.CorrelationOptions() & 0x80) != 0);
    // The group name is not part of the record. It comes from the extension document, and without
    // one, or with too few entries there, the present name stays.
    if (panel.HasExtensionDocument()) {
        IXMLExtCorrelations names = panel.XMLADXPanelExt().Get_Correlations();
        if (idx >= 0 && idx < names.Count())
            group->SetCorrelation_Name(names.Items(idx).Get_Description());
    }
    if (!group->Event_Notifications().isEmpty()) {
        TPropNotification* n = group->Event_Notifications().first();
        r.ReadNotification(n, ActivationOf(n->Event()));
    }
}

} // namespace zel
