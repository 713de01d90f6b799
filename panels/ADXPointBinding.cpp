// The store handlers of the addressable panel's points (zones, NAC zones, system events,
// correlation groups, user keys) and of their event notifications. Zone and correlation
// names have a second home, the extension document, which the handlers prefer when the panel
// holds one.

#include "panels/ADXAttributeRows.h"
#include "panels/ADXPanel.h"

#include "core/PropADXCorrelation.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXZone.h"
#include "core/PropNotification.h"
#include "core/PropUserKey.h"

namespace zel {

using namespace adxrows;

namespace {

const TConv Pfx = TConv::Prefix;

using Z = TXMLZoneType;
// Each row ties a property name to the zone element's attribute accessors, and the rows that name
// a conversion also give its prefix, such as "sz" for Zone_Type. ZoneName and Zone have no row
// because SetZone and GetZone answer them before the table is searched.
const TRow<Z> kZoneRows[] = {
    ZEL_ROW(Z, "Correlation_IN1", CorrelationIN1),
    ZEL_ROW(Z, "Trouble_Correlation", TroubleCorrelation),
    ZEL_ROW(Z, "Pre_Alarm_Correlation", PreAlarmCorrelation),
    ZEL_ROW(Z, "User_Key", UserKey),
    ZEL_ROW(Z, "User_Key_Type", UserKeyType),
    ZEL_ROW(Z, "User_Key_Function", UserKeyFunction),
    ZEL_ROW(Z, "Zone_Type", ZoneType, Pfx, "sz"),
    ZEL_ROW(Z, "Message_Line_1", MessageLine1),
    ZEL_ROW(Z, "Message_Line_2", MessageLine2),
    ZEL_ROW(Z, "Coder1", Coder1),
    ZEL_ROW(Z, "Coder2", Coder2),
    ZEL_ROW(Z, "Coder3", Coder3),
    ZEL_ROW(Z, "Coder4", Coder4),
    ZEL_ROW(Z, "Correlation_IN2", CorrelationIN2),
    ZEL_ROW(Z, "Correlation_OUT", CorrelationOUT),
};

using N = TXMLNACZoneType;
// The property and attribute names are not always alike: here the property "Description" reads and
// writes the element's NACName.
const TRow<N> kNACZoneRows[] = {
    ZEL_ROW(N, "Description", NACName),
    ZEL_ROW(N, "NAC_Type", NACType, Pfx, "nt"),
    ZEL_ROW(N, "NAC_Class", NACClass),
    ZEL_ROW(N, "Message_Line_1", MessageLine1),
    ZEL_ROW(N, "Message_Line_2", MessageLine2),
    ZEL_ROW(N, "Correlation_IN1", CorrelationIN1),
    ZEL_ROW(N, "Trouble_Correlation", TroubleCorrelation),
    ZEL_ROW(N, "Pre_Alarm_Correlation", PreAlarmCorrelation),
    ZEL_ROW(N, "Zone", Zone),
    ZEL_ROW(N, "User_Key", UserKey),
    ZEL_ROW(N, "User_Key_Type", UserKeyType),
    ZEL_ROW(N, "User_Key_Function", UserKeyFunction),
    ZEL_ROW(N, "Byte_Pool", BytePool),
    ZEL_ROW(N, "Correlation_IN2", CorrelationIN2),
    ZEL_ROW(N, "Correlation_OUT", CorrelationOUT),
};

using S = TXMLSystemEventType;
// "Event" is stored as the element's Name and "Description" as its own attribute, so changing one
// leaves the other alone.
const TRow<S> kSystemEventRows[] = {
    ZEL_ROW(S, "Event", Name),
    ZEL_ROW(S, "ID", ID),
    ZEL_ROW(S, "Correlation_IN1", CorrelationIN1),
    ZEL_ROW(S, "Trouble_Correlation", TroubleCorrelation),
    ZEL_ROW(S, "Pre_Alarm_Correlation", PreAlarmCorrelation),
    ZEL_ROW(S, "Zone", Zone),
    ZEL_ROW(S, "Description", Description),
    ZEL_ROW(S, "Byte_Pool", BytePool),
    ZEL_ROW(S, "User_Key", UserKey),
    ZEL_ROW(S, "User_Key_Function", UserKeyFunction),
    ZEL_ROW(S, "Correlation_IN2", CorrelationIN2),
    ZEL_ROW(S, "Correlation_OUT", CorrelationOUT),
};

using E = TXMLEventType;
// One table serves the notifications of zones, NAC zones, system events, correlation groups and
// the off-premise defaults, so a row changed here changes all five. The two account properties
// convert differently: Telco_Account by the prefix "at", IP_Account by selection.
const TRow<E> kNotificationRows[] = {
    ZEL_ROW(E, "Event", Name),
    ZEL_ROW(E, "LCD", LCD),
    ZEL_ROW(E, "Printer", Printer),
    ZEL_ROW(E, "Telco_Account", Account, Pfx, "at"),
    ZEL_ROW(E, "IP_Account", IPAccount, TConv::Selection),
    ZEL_ROW(E, "CID", CID),
};

using G = TXMLCorrelationType;
// Correlation_Name has no row, since its text may be held in two documents and is handled by
// SetCorrelationData and GetCorrelationData.
const TRow<G> kCorrelationRows[] = {
    ZEL_ROW(G, "Activation_Count", ActivationCount),
    ZEL_ROW(G, "Delay", Delay),
    ZEL_ROW(G, "InSuite_Signal_Silence", InSuiteSignalSilence),
};

using K = TXMLUserKeyType;
// Id is left out on purpose of the table path: GetUserKeyData reads it directly and SetUserKeyData
// refuses it.
const TRow<K> kUserKeyRows[] = {
    ZEL_ROW(K, "User_Key_Function", UserKeyFunction, Pfx, "uf"),
    ZEL_ROW(K, "Correlation_Groups", CorrelationGroups),
    ZEL_ROW(K, "Correlation_Devices", CorrelationDevices),
};

// Taking the array by reference lets the compiler deduce Count, so a row added to a table needs no
// length updated elsewhere. The span only points at the rows, which have static storage and so
// outlive each call.
template <class T, size_t Count> std::span<const TRow<T>> Rows(const TRow<T> (&rows)[Count]) { return rows; }

// Matches the whole name without regard to case; used for the properties that are handled outside
// the tables.
bool Is(const QString& name, const char* row) { return name.compare(QLatin1String(row), Qt::CaseInsensitive) == 0; }

// Zone numbers start at 1, so 0 stands for a sender that is no zone object (or is null). The
// callers subtract 1 without testing for it, which makes the index -1 in that case.
int ZoneNumOf(TPropBase* sender)
{
    auto* zone = qobject_cast<TPropADXZone*>(sender);
    return zone ? zone->ZoneNum : 0;
}

// Same convention as ZoneNumOf: numbers from 1, and 0 when the sender is not a correlation group.
int CorrelationNumOf(TPropBase* sender)
{
    auto* group = qobject_cast<TPropADXCorrelation*>(sender);
    return group ? group->Correlation_Num : 0;
}

// Same convention as ZoneNumOf, for user key objects.
int UserKeyNumOf(TPropBase* sender)
{
    auto* key = qobject_cast<TPropUserKey*>(sender);
    return key ? key->UserKeyNumber : 0;
}

} // namespace

// ---- zones ----

bool TADXPanel::SetZone(TPropBase* sender, const QString& propName, const QString& propValue)
{
    const int n = ZoneNumOf(sender);
    // The zone number is refused before any element is looked up, so the document stays as it was.
    if (Is(propName, "Zone"))
        return Stored(false);
    // The name is written to one document only: the extension document when the panel holds one,
    // otherwise the main one. GetZone makes the same choice, and the two must stay in step or a
    // name just set would not be read back.
    if (Is(propName, "ZoneName")) {
        if (HasExtensionDocument())
            fXMLADXPanelExt.Get_Zones().Items(n - 1).Set_ZoneName(propValue);
        else
            fXMLADXPanel.Get_Zones().Items(n - 1).Set_ZoneName(propValue);
        return Stored(true);
    }
    // Every other property goes through the row table to the main document, whether or not there
    // is an extension document. Zone 1 is item 0.
    return Stored(Set(fXMLADXPanel.Get_Zones().Items(n - 1), Rows(kZoneRows), propName, propValue));
}

QString TADXPanel::GetZone(TPropBase* sender, const QString& propName)
{
    const int n = ZoneNumOf(sender);
    if (Is(propName, "Zone"))
        return QStringLiteral("0");
    // Mirrors the choice of document in SetZone; there is no fallback to the main document when
    // the extension holds an empty name.
    if (Is(propName, "ZoneName"))
        return HasExtensionDocument() ? fXMLADXPanelExt.Get_Zones().Items(n - 1).Get_ZoneName()
                                      : fXMLADXPanel.Get_Zones().Items(n - 1).Get_ZoneName();
    return Get(fXMLADXPanel.Get_Zones().Items(n - 1), Rows(kZoneRows), propName);
}

// ---- NAC zones ----

bool TADXPanel::SetNACZone(int zoneNum, const QString& propName, const QString& propValue)
{
    return Stored(Set(fXMLADXPanel.Get_NACZones().Items(zoneNum - 1), Rows(kNACZoneRows), propName, propValue));
}

// Reading any property of NAC zone 3 or 4 also hides NAC_Class on that zone's property object, as
// a side effect. The size test is needed because a model may have created fewer than four objects:
// with two of them, zone 3 fails 3 <= 2 and the vector is not touched, while with four it uses
// slot 2.
QString TADXPanel::GetNACZone(int zoneNum, const QString& propName)
{
    // The editors offer the circuit class for NAC zones 1 and 2 only.
    if (zoneNum == 3 || zoneNum == 4)
        if (zoneNum <= int(fPropNACZones.size()))
            fPropNACZones[size_t(zoneNum - 1)]->Hidden(QStringLiteral("NAC_Class"));
    return Get(fXMLADXPanel.Get_NACZones().Items(zoneNum - 1), Rows(kNACZoneRows), propName);
}

// ---- system events ----

bool TADXPanel::SetEvent(int eventNum, const QString& propName, const QString& propValue)
{
    // eventNum is the event's position in the list counted from 1, not its ID attribute, which is
    // an ordinary row of the table.
    return Stored(Set(fXMLADXPanel.Get_SystemEvents().Items(eventNum - 1), Rows(kSystemEventRows), propName, propValue));
}

QString TADXPanel::GetEvent(int eventNum, const QString& propName)
{
    return Get(fXMLADXPanel.Get_SystemEvents().Items(eventNum - 1), Rows(kSystemEventRows), propName);
}

// ---- correlation groups ----

bool TADXPanel::SetCorrelationData(TPropBase* sender, const QString& propName, const QString& propValue)
{
    const int n = CorrelationNumOf(sender);
    // Unlike a zone name, a group name is written to the main document and, when there is one, to
    // the extension document as well.
    if (Is(propName, "Correlation_Name")) {
        fXMLADXPanel.Get_Correlations().Items(n - 1).Set_Description(propValue);
        if (HasExtensionDocument())
            fXMLADXPanelExt.Get_Correlations().Items(n - 1).Set_Description(propValue);
        return Stored(true);
    }
    // The remaining properties have their home in the main document alone.
    return Stored(Set(fXMLADXPanel.Get_Correlations().Items(n - 1), Rows(kCorrelationRows), propName, propValue));
}

QString TADXPanel::GetCorrelationData(TPropBase* sender, const QString& propName)
{
    const int n = CorrelationNumOf(sender);
    if (Is(propName, "Correlation_Name"))
        return HasExtensionDocument() ? fXMLADXPanelExt.Get_Correlations().Items(n - 1).Get_Description() : QString();
    return Get(fXMLADXPanel.Get_Correlations().Items(n - 1), Rows(kCorrelationRows), propName);
}

// ---- user keys ----

bool TADXPanel::SetUserKeyData(TPropBase* sender, const QString& propName, const QString& propValue)
{
    // Tested before the key's element is fetched, so an attempt to change the Id never reaches the
    // document.
    if (Is(propName, "Id"))
        return Stored(false);
    IXMLUserKey key = fXMLADXPanel.Get_UserKeys().Items(UserKeyNumOf(sender) - 1);
    return Stored(Set(key, Rows(kUserKeyRows), propName, propValue));
}

QString TADXPanel::GetUserKeyData(TPropBase* sender, const QString& propName)
{
    // The element is fetched first here, unlike in SetUserKeyData, because the Id is itself read
    // from it.
    IXMLUserKey key = fXMLADXPanel.Get_UserKeys().Items(UserKeyNumOf(sender) - 1);
    if (Is(propName, "Id"))
        return key.Get_Id();
    return Get(key, Rows(kUserKeyRows), propName);
}

// ---- notifications ----

IXMLEvents TADXPanel::ZoneEvents(int n) const { return fXMLADXPanel.Get_Zones().Items(n - 1).Get_Events(); }
// This and its three siblings share one signature, so NotificationElement can take any of them as
// a member pointer; n counts from 1.
IXMLEvents TADXPanel::NACEvents(int n) const { return fXMLADXPanel.Get_NACZones().Items(n - 1).Get_Events(); }
IXMLEvents TADXPanel::SystemEventEvents(int n) const
{
    return fXMLADXPanel.Get_SystemEvents().Items(n - 1).Get_Events();
}
IXMLEvents TADXPanel::CorrelationEvents(int n) const
{
    return fXMLADXPanel.Get_Correlations().Items(n - 1).Get_Events();
}

// Finds the event element behind a notification object: ParentNum picks the point through the
// given list function and NotificationNum picks the event within it, both counted from 1. With
// ParentNum 3 and NotificationNum 2 under ZoneEvents, that is item 2 of the zones and item 1 of
// its events.
IXMLEvent TADXPanel::NotificationElement(TPropBase* sender, IXMLEvents (TADXPanel::*list)(int) const) const
{
    auto* n = qobject_cast<TPropNotification*>(sender);
    // The function must return an element and has no way to report failure in its result, so a
    // sender of another class (or null) ends in an exception. The off-premise handlers, which do
    // their own cast, answer false or an empty text instead.
    if (!n)
        throw EXmlIndexError(-1);
    return (this->*list)(n->ParentNum).Items(n->NotificationNum - 1);
}

// The common end of all notification writers: once the element is found, the kind of point no
// longer matters.
bool TADXPanel::SetNotification(const IXMLEvent& element, const QString& propName, const QString& propValue)
{
    return Stored(Set(element, Rows(kNotificationRows), propName, propValue));
}

QString TADXPanel::GetNotification(const IXMLEvent& element, const QString& propName)
{
    return Get(element, Rows(kNotificationRows), propName);
}

// The zone, NAC zone, system event and correlation pairs differ only in the list function they
// pass. Setter and getter of a pair must name the same one, or they would work on different
// elements.
bool TADXPanel::SetZoneNotification(TPropBase* sender, const QString& propName, const QString& propValue)
{
    return SetNotification(NotificationElement(sender, &TADXPanel::ZoneEvents), propName, propValue);
}

QString TADXPanel::GetZoneNotification(TPropBase* sender, const QString& propName)
{
    return GetNotification(NotificationElement(sender, &TADXPanel::ZoneEvents), propName);
}

bool TADXPanel::SetNACNotification(TPropBase* sender, const QString& propName, const QString& propValue)
{
    return SetNotification(NotificationElement(sender, &TADXPanel::NACEvents), propName, propValue);
}

QString TADXPanel::GetNACNotification(TPropBase* sender, const QString& propName)
{
    return GetNotification(NotificationElement(sender, &TADXPanel::NACEvents), propName);
}

bool TADXPanel::SetSystemEventNotification(TPropBase* sender, const QString& propName, const QString& propValue)
{
    return SetNotification(NotificationElement(sender, &TADXPanel::SystemEventEvents), propName, propValue);
}

QString TADXPanel::GetSystemEventNotification(TPropBase* sender, const QString& propName)
{
    return GetNotification(NotificationElement(sender, &TADXPanel::SystemEventEvents), propName);
}

bool TADXPanel::SetCorrelationNotification(TPropBase* sender, const QString& propName, const QString& propValue)
{
    return SetNotification(NotificationElement(sender, &TADXPanel::CorrelationEvents), propName, propValue);
}

QString TADXPanel::GetCorrelationNotification(TPropBase* sender, const QString& propName)
{
    return GetNotification(NotificationElement(sender, &TADXPanel::CorrelationEvents), propName);
}

// The off-premise defaults are a single element: only the notification's own number counts.
bool TADXPanel::SetOffPremiseDefaultsNotification(TPropBase* sender, const QString& propName, const QString& propValue)
{
    auto* n = qobject_cast<TPropNotification*>(sender);
    // Answers a sender that is no notification with a refusal, where the handlers above would
    // throw.
    if (!n)
        return Stored(false);
    // ParentNum is not consulted, as there is no list of points to choose from; NotificationNum 1
    // is item 0.
    return SetNotification(fXMLADXPanel.Get_OffPremisesDefault().Get_Events().Items(n->NotificationNum - 1), propName,
                           propValue);
}

QString TADXPanel::GetOffPremiseDefaultsNotification(TPropBase* sender, const QString& propName)
{
    auto* n = qobject_cast<TPropNotification*>(sender);
    if (!n)
        return {};
    return GetNotification(fXMLADXPanel.Get_OffPremisesDefault().Get_Events().Items(n->NotificationNum - 1), propName);
}

// ---- stored devices ----

bool TADXPanel::FindDetectorIndex(int aLoop, int aAddr, int& index) const
{
    // Searches the loop's detectors in document order and gives the position of the first one with
    // the address, so with duplicates the later ones are not found. The position counts from 0
    // although aLoop counts from 1. When nothing matches, index keeps the caller's value, so the
    // result must be tested before it is used.
    IXMLDetectors list = fXMLADXPanel.Get_Devices().Get_Loops().Items(aLoop - 1).Get_Detectors();
    for (int i = 0; i < list.Count(); ++i)
        if (DecimalOf(list.Items(i).Get_Address()) == aAddr) {
            index = i;
            return true;
        }
    return false;
}

// The same search over the loop's modules. They are a separate list, so an address used by a
// detector is not found here, and an index from one function must not be used on the other's list.
bool TADXPanel::FindModuleIndex(int aLoop, int aAddr, int& index) const
{
    IXMLModules list = fXMLADXPanel.Get_Devices().Get_Loops().Items(aLoop - 1).Get_Modules();
    for (int i = 0; i < list.Count(); ++i)
        if (DecimalOf(list.Items(i).Get_Address()) == aAddr) {
            index = i;
            return true;
        }
    return false;
}

} // namespace zel
