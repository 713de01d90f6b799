/*
 * Collects the events of one panel file that report to the chosen IP accounts and writes them as
 * CSV lines. BuildLines goes through devices, system events, zones and correlations in turn, lets
 * PassesAccounts choose the events and asks the state and label rules for the columns; ExportToCSV
 * turns the finished list into bytes and writes them in one go. System events, zones and
 * correlations each use a TPointLines of their own, so a code is compared within its kind and not
 * across kinds. The panel file name must be set before either is called.
 */
#include "reports/addressable/DialerEventsExport.h"

#include "core/ADXPropDecl.h"
#include "core/EnumNames.h"
#include "core/FolderRoutines.h"
#include "core/PropNotification.h"
#include "devices/EventNotificationDefaults.h"
#include "panels/ADXBindingRoutines.h"
#include "reports/ReportsLog.h"
#include "schemas/ADXPanelDocument.h"
#include "schemas/XmlError.h"

#include <QSet>

namespace zel {

// Nine columns; Line() below has to yield the same number in the same order.
const char* const TDialerEventsExport::Header =
    "Contact ID Event Code,Label,Description,Lumera State,Group/Partition ID,Group/Partition Label,Zone/User ID,"
    "Zone/User Label,Language Code";

namespace {

// Zeros are added on the left and longer values are kept whole: 7 at width 3 gives 007, 1234 stays
// 1234.
QString Pad(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }
QString Pad(const QString& text, int width) { return text.rightJustified(width, QLatin1Char('0')); }

// Maps an event code to the state column. troubleMark is set here but not cleared, so a caller can
// carry it across the events of a device. withCo makes 162 an alarm; without it 162 falls through
// to Trouble.
QString StateByCode(int code, bool& troubleMark, bool withCo)
{
    if ((code >= 110 && code <= 116) || (withCo && code == 162))
        return QStringLiteral("Alarm");
    if (code == 140)
        return QStringLiteral("Monitor");
    if (code == 200)
        return QStringLiteral("Supervisory");
    troubleMark = troubleMark || code == 373;
    // 373, and every code the receiving system has no state for.
    return QStringLiteral("Trouble");
}

// The names are compared exactly and with case, so callers trim the name first.
bool IsMonitorEvent(const QString& name)
{
    return name == QLatin1String("Alarm Verify") || name == QLatin1String("Maintenance Alert") ||
           name == QLatin1String("Pre Alarm") || name == QLatin1String("Test");
}

// The description and the zone label are a single blank. No field is quoted here, so the label
// must already have been through QuoteLabel. Group 01 and zone 005 end the line as 01,Group,005,
// ,en-US.
QString Line(const QString& code, const QString& label, const QString& state, const QString& group,
             const QString& zone)
{
    return code + u',' + label + QStringLiteral(", ,") + state + u',' + group + QStringLiteral(",Group,") + zone +
           QStringLiteral(", ,en-US");
}

// Looks the stored text up as an enum name with dt in front; an unknown text gives -1.
int DeviceTypeOf(const QString& stored)
{
    const std::optional<TDeviceTypes> type = StrToEnum<TDeviceTypes>(QStringLiteral("dt") + stored);
    return type ? int(*type) : -1;
}

// The lines of one kind of point (system events, zones, correlations), each code once.
class TPointLines {
public:
    TPointLines(QStringList& out, const QString& ipAccounts) : fOut(out), fAccounts(ipAccounts) {}

    // A candidate line: its code not written yet in this kind and the event for an account chosen.
    bool IsCandidate(const QString& code, const QString& ipAccount) const
    {
        // Does not mark the code as used. A line may still be held back or dropped after this
        // test, and only Write takes the code.
        return !fWritten.contains(code) && TDialerEventsExport::PassesAccounts(ipAccount, fAccounts);
    }
    void Write(const QString& code, const QString& line)
    {
        fWritten.insert(code);
        fOut << line;
    }

private:
    QStringList& fOut;
    QString fAccounts;
    QSet<QString> fWritten;
};

// Writes the lines of one detector or module. Codes are not checked for repeats here, unlike in
// TPointLines; loop and address are part of the code and tell the devices apart.
template <class Element> void DeviceLines(QStringList& out, const Element& device, const char* kind, int loop,
                                          const QString& ipAccounts)
{
    const int address = device.Get_Address().toInt();
    const int type = DeviceTypeOf(device.Get_DeviceType());
    const QString head = QString::fromLatin1(kind) + u' ' + Pad(address, 3) + u' ' + device.Get_MessageLine1() +
                         device.Get_MessageLine2() + u' ';
    // Lives for one device: once an event has got its state from code 373, later events of that
    // device named Trouble are left out.
    bool troubleMark = false;
    const auto events = device.Get_Events();
    for (int e = 0; e < events.Count(); ++e) {
        const auto event = events.Items(e);
        if (!TDialerEventsExport::PassesAccounts(event.Get_IPAccount(), ipAccounts))
            continue;
        const QString name = event.Get_Name();
        // Taken before the call that may set the mark, so only an earlier event counts. A Trouble
        // event that stands before the marking one is still written.
        const bool wasMarked = troubleMark;
        const QString state = TDialerEventsExport::DeviceEventState(name, type, troubleMark);
        if (wasMarked && name.trimmed() == QLatin1String("Trouble"))
            continue;
        // CID 110 on loop 1 at address 5 gives the code 111001005.
        out << Line(QStringLiteral("1") + event.Get_CID() + Pad(loop, 2) + Pad(address, 3),
                    TDialerEventsExport::QuoteLabel(head + name), state, Pad(loop, 2), Pad(address, 3));
    }
}

} // namespace

bool TDialerEventsExport::PassesAccounts(const QString& ipAccountValue, const QString& ipAccounts)
{
    bool ok = false;
    const int bits = ipAccountValue.trimmed().toInt(&ok);
    const QString list = BitsToNumberList(quint8(ok ? bits : 0));
    // Comparing single characters is enough, because a byte selects at most eight accounts and
    // each number is one digit. Commas and blanks are skipped so that a separator found in both
    // texts is not taken for a match. An empty accounts text selects nothing.
    for (const QChar ch : ipAccounts) {
        if (ch != u',' && ch != u' ' && list.contains(ch))
            return true;
    }
    return false;
}

QString TDialerEventsExport::QuoteLabel(const QString& label)
{
    QString text = label;
    // Doubling comes before the outer quotes are added, otherwise those would be doubled too.
    // Lobby "A" becomes "Lobby ""A""".
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    if (text.contains(u',') || text.contains(u'"'))
        return u'"' + text + u'"';
    return text;
}

// Only Active and Active3 depend on the device type, and only they can set troubleMark. Other
// names are settled by the name alone, with Trouble as the fallback.
QString TDialerEventsExport::DeviceEventState(const QString& eventName, int deviceType, bool& troubleMark)
{
    const QString name = eventName.trimmed();
    // The defaults take the type as a byte, so the -1 of an unknown device type is passed as 255.
    const quint8 type = quint8(deviceType < 0 ? 255 : deviceType);
    if (name == QLatin1String("Active")) {
        TEventNotificationRec rec;
        DeviceTypeNotificationDefaults(type, rec);
        return StateByCode(rec.CID.toInt(), troubleMark, true);
    }
    if (name == QLatin1String("Active3")) {
        // The defaults are worked out on a notification of our own: the panel's stays as it is.
        TPropNotification scratch;
        TEventNotificationRec rec;
        ApplyDeviceTypeNotificationDefaults(type, &scratch, rec);
        const int code = rec.CID.toInt();
        if (code == 0) {
            return QStringLiteral("Trouble");
        }
        return StateByCode(code, troubleMark, true);
    }
    if (IsMonitorEvent(name))
        return QStringLiteral("Monitor");
    return QStringLiteral("Trouble");
}

// Uses the event's own code, not the device type's defaults. Code 162 gives Trouble here because
// the last argument is false, and the mark is thrown away as no later event depends on it.
QString TDialerEventsExport::PointEventState(const QString& eventName, const QString& cid)
{
    const QString name = eventName.trimmed();
    if (name == QLatin1String("Active")) {
        bool unused = false;
        return StateByCode(cid.toInt(), unused, false);
    }
    if (IsMonitorEvent(name))
        return QStringLiteral("Monitor");
    return QStringLiteral("Trouble");
}

// With kind Zone and event Active, the name Lobby gives "Zone Lobby Active" and the name Zone 3
// gives "Zone 3 Active".
QString TDialerEventsExport::PointLabel(const QString& kind, const QString& recordName, const QString& eventName)
{
    const QString name = recordName.startsWith(kind) ? recordName : kind + u' ' + recordName;
    return name + u' ' + eventName;
}

QStringList TDialerEventsExport::BuildLines(const QString& ipAccounts) const
{
    const IXMLADXPanel panel = LoadADXPanel(fPanelName);
    QStringList out{QString::fromLatin1(Header)};

    const int numberOfLoop = panel.Get_NumberOfLoop().toInt();
    const IXMLLoops loops = panel.Get_Devices().Get_Loops();
    // The loop number is the element's position from 1. Both limits count: elements beyond the
    // panel's number of loops are ignored, and a number larger than the elements present does not
    // read past the end.
    for (int loop = 1; loop <= numberOfLoop && loop <= loops.Count(); ++loop) {
        const IXMLLoop element = loops.Items(loop - 1);
        const auto detectors = element.Get_Detectors();
        for (int i = 0; i < detectors.Count(); ++i)
            DeviceLines(out, detectors.Items(i), "Detector", loop, ipAccounts);
        const auto modules = element.Get_Modules();
        for (int i = 0; i < modules.Count(); ++i)
            DeviceLines(out, modules.Items(i), "Module", loop, ipAccounts);
    }

    // System events: 1005 and 2005 wait for 3023; 2000 to 2999 belong to the second and later
    // loops and are left out on a one-loop panel.
    {
        // System event codes end in 00000 and differ by CID alone. Once a code is written, other
        // system events with the same CID are skipped.
        TPointLines lines(out, ipAccounts);
        QString heldA, heldACode, heldB, heldBCode;
        const IXMLSystemEvents events = panel.Get_SystemEvents();
        for (int i = 0; i < events.Count(); ++i) {
            const IXMLSystemEvent record = events.Items(i);
            const int id = record.Get_ID().toInt();
            const auto notifications = record.Get_Events();
            for (int e = 0; e < notifications.Count(); ++e) {
                const auto event = notifications.Items(e);
                const QString code = QStringLiteral("1") + event.Get_CID() + QStringLiteral("00000");
                if (!lines.IsCandidate(code, event.Get_IPAccount()))
                    continue;
                const QString line =
                    Line(code, QuoteLabel(PointLabel(QStringLiteral("System Event"), record.Get_Name(), event.Get_Name())),
                         PointEventState(event.Get_Name(), event.Get_CID()), QStringLiteral("00"), QStringLiteral("000"));
                // Held lines do not take their code yet, so it stays free for other records. If no
                // 3023 event follows, the held line is left out.
                if (id == 1005) {
                    heldA = line;
                    heldACode = code;
                    continue;
                }
                if (id >= 2000 && id <= 2999) {
                    if (numberOfLoop == 1)
                        continue;
                    if (id == 2005) {
                        heldB = line;
                        heldBCode = code;
                        continue;
                    }
                }
                if (id == 3023) {
                    // The first four characters are the leading 1 and a three-digit CID. The held
                    // line goes out ahead of the 3023 line, and only if its CID differs from that
                    // line's.
                    if (!heldA.isEmpty() && heldA.left(4) != line.left(4) && !heldACode.isEmpty())
                        lines.Write(heldACode, heldA);
                    if (!heldB.isEmpty() && heldB.left(4) != line.left(4))
                        lines.Write(heldBCode, heldB);
                }
                lines.Write(code, line);
            }
        }
    }

    {
        // The zone number is part of the code, so repeats are dropped only within one zone number.
        // CID 110 in zone 12 gives 111000012.
        TPointLines lines(out, ipAccounts);
        const IXMLZones zones = panel.Get_Zones();
        for (int i = 0; i < zones.Count(); ++i) {
            const IXMLZone zone = zones.Items(i);
            const QString number = Pad(zone.Get_Number(), 3);
            const auto notifications = zone.Get_Events();
            for (int e = 0; e < notifications.Count(); ++e) {
                const auto event = notifications.Items(e);
                const QString code = QStringLiteral("1") + event.Get_CID() + QStringLiteral("00") + number;
                if (!lines.IsCandidate(code, event.Get_IPAccount()))
                    continue;
                lines.Write(code, Line(code, QuoteLabel(PointLabel(QStringLiteral("Zone"), zone.Get_ZoneName(), event.Get_Name())),
                                       PointEventState(event.Get_Name(), event.Get_CID()), QStringLiteral("00"), number));
            }
        }
    }

    {
        TPointLines lines(out, ipAccounts);
        const auto correlations = panel.Get_Correlations();
        // Takes the first 199 correlations by position. The code again ends in 00000, so one CID
        // yields one line for all correlations together, labelled with the first that passes.
        for (int i = 0; i < correlations.Count() && i < 199; ++i) {
            const auto correlation = correlations.Items(i);
            const auto notifications = correlation.Get_Events();
            for (int e = 0; e < notifications.Count(); ++e) {
                const auto event = notifications.Items(e);
                const QString code = QStringLiteral("1") + event.Get_CID() + QStringLiteral("00000");
                if (!lines.IsCandidate(code, event.Get_IPAccount()))
                    continue;
                lines.Write(code, Line(code,
                                       QuoteLabel(PointLabel(QStringLiteral("Correlation"), correlation.Get_Description(),
                                                             event.Get_Name())),
                                       PointEventState(event.Get_Name(), event.Get_CID()), QStringLiteral("00"),
                                       QStringLiteral("000")));
            }
        }
    }
    return out;
}

bool TDialerEventsExport::ExportToCSV(const QString& fileName, const QString& ipAccounts, QString* error) const
{
    QStringList lines;
    try {
        // Everything is read and formatted before the target file is touched, so an unreadable
        // panel file leaves an earlier export in place.
        lines = BuildLines(ipAccounts);
    } catch (const EXmlError& e) {
        qCWarning(lcReports) << "Dialer events export: cannot read" << fPanelName << e.Message();
        if (error)
            *error = e.Message();
        return false;
    }
    QByteArray bytes;
    // The last line gets its CR LF too. Characters outside Latin-1 cannot be carried over by
    // toLatin1 and are lost from the labels.
    for (const QString& line : lines) {
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    QString reason;
    if (!WriteFileAtomically(fileName, {bytes}, &reason)) {
        qCWarning(lcReports) << "Dialer events export: cannot write" << fileName << reason;
        // error may be null; the log entry is written either way.
        if (error)
            *error = FillS(Tr("%s could not be written: %s"), {fileName, reason});
        return false;
    }
    return true;
}

} // namespace zel
