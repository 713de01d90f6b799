/*
 * Lays out a report of the differences between a panel read back and the configured panel.
 * ShowADXDifferenceReport opens both panel objects and gives them to the form, whose SetPanelName
 * prepares the data; Build then has a TPrinter go through the sections in a fixed order. Sections
 * pair records by position, and Differs decides on a field and raises the shared flag fDiff, which
 * later steps read to place column headers and separators. The order of comparisons and flag
 * resets therefore shapes the output. SetPanels has to come before SetPanelName, and both before
 * the layout.
 */
#include "reports/difference/FormDiffReportADXPanel.h"

#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "panels/ADXBindingRoutines.h"
#include "panels/ADXPanel.h"
#include "panels/ADXPanelModels.h"
#include "reports/addressable/GroupMask.h"
#include "reports/pipeline/ReportLaunchers.h"
#include "reports/pipeline/ReportSections.h"
#include "reports/pipeline/ReportValues.h"
#include "reports/ReportsLog.h"
#include "schemas/XmlError.h"

#include <QFileInfo>
#include <QLocale>
#include <QTime>
#include <memory>

namespace zel {

namespace {

// The literal is read as Latin-1, so captions have to stay within that character set.
QString Tr(const char* text) { return LocalizeText(QString::fromLatin1(text)); }

// The value of a field of a record, or "" for a missing record.
QString FieldValue(const TXmlRow* row, const QString& field)
{
    // Just the missing record is covered here. An EXmlError raised while reading a field passes to
    // the caller; Differs is the place that catches it.
    return row ? row->Text(field) : QString();
}

// The field of a record holds the value (blanks at both ends and letter case ignored).
bool HasValue(const TXmlRow* row, const char* field, const char* value)
{
    return FieldValue(row, QString::fromLatin1(field)).trimmed().compare(QLatin1String(value), Qt::CaseInsensitive)
           == 0;
}

// How a row turns its two values into text.
enum class TValueKind { Plain, Translated, IPAccount };

// Prints an account value as a list of numbers when its translation is a whole number that fits
// one byte, and as the translated text otherwise.
QString IPAccountText(const QString& value)
{
    const QString translated = TranslateValue(value);
    bool ok = false;
    const int number = translated.trimmed().toInt(&ok);
    // The range is tested before the cast, because quint8 would wrap 256 to 0; 256 is printed as
    // text instead.
    return ok && number >= 0 && number < 256 ? BitsToNumberList(quint8(number)) : translated;
}

QString ValueText(const QString& value, TValueKind kind)
{
    switch (kind) {
    case TValueKind::Plain: return value;
    case TValueKind::Translated: return TranslateValue(value);
    case TValueKind::IPAccount: return IPAccountText(value);
    }
    return value;
}

} // namespace

// The groups of a correlation mask as "1-3,5,7-8": runs of consecutive groups as first-last.
QString CorrelationListText(const QString& mask)
{
    const TGroupMask groups(mask);
    QStringList items;
    for (int n = 1; n <= TGroupMask::Groups; ++n) {
        if (!groups.Has(n))
            continue;
        int last = n;
        // The bound is tested before the next group is asked for, so Has is not called past the
        // last group.
        while (last < TGroupMask::Groups && groups.Has(last + 1))
            ++last;
        items << (last > n ? QStringLiteral("%1-%2").arg(n).arg(last) : QString::number(n));
        // The loop's own increment then moves to last + 1, which is known to be unset or past the
        // end. With groups 1, 2, 3 and 5 set, n goes from 1 to 3, then 4 is skipped and "5"
        // follows, giving "1-3,5".
        n = last;
    }
    return items.join(QLatin1Char(','));
}

// The zones of a zone mask from first to last, ascending, separated by ",".
QString ZoneListText(const QString& mask, int first, int last)
{
    bool ok = false;
    // Zone n is bit n - 1: mask "5" gives "1,3" for zones 1 to 16. Text that is not a number
    // leaves ok false, which stops the loop at once and returns an empty list.
    const qint64 value = mask.trimmed().toLongLong(&ok);
    QStringList zones;
    for (int n = first; n <= last && ok; ++n)
        if (value & (qint64(1) << (n - 1)))
            zones << QString::number(n);
    return zones.join(QLatin1Char(','));
}

// Lays the sections out: one call per section, with the form's print state (fDiff, fLoopNum,
// fNumLoop) as members.
class TFormDiffReportADXPanel::TPrinter {
public:
    // The two sides are held by reference into the form's data, so the form has to outlive the
    // printer and must not prepare other data while it runs.
    TPrinter(TFormDiffReportADXPanel& form, TBandedLayout& layout)
        : fForm(form), fLayout(layout), fWidth(layout.ContentWidth()), fActual(form.fData.Actual()),
          fExpected(form.fData.Expected()), fNewDatabase(!form.fData.IsOldDatabase())
    {
    }

    // The order is part of the logic as well as of the page: PanelSection sets fNumLoop, which
    // LoopSection needs, and fDiff carries over from one section to the next unless a section
    // resets it.
    void Print()
    {
        // The title band heads every page.
        const TReportBand title = TitleBand();
        // The band is built once and copied into the callback. All pages therefore show the same
        // print time, and the callback does not depend on this printer, which is gone when Build
        // returns.
        fLayout.SetPageHeader([title](int) { return title; });
        PanelSection();
        NACZoneSection();
        ZoneSection();
        TelcoDialerSection();
        AccountSection();
        OffPremisesSection();
        SystemEventSection();
        PrinterSection();
        AnnunciatorSection();
        LoopSection();
        CorrelationSection();
        if (fNewDatabase)
            UserKeySection();
        IPDialerSection();
        IPAccountSection();
    }

private:
    // A record of each side: the current pair of a section.
    struct TPair {
        const TXmlRow* Actual = nullptr;
        // Null when the expected list is shorter than the actual one. Actual can be null just in a
        // pair made by PanelPair, because PairAt takes it from an existing row.
        const TXmlRow* Expected = nullptr;
    };

    // ---- comparison ----
    // The field differs (trimmed, upper-cased); sets fDiff. A field the rows lack is no difference.
    bool Differs(const TPair& pair, const char* field)
    {
        // This function raises fDiff but does not clear it, so the flag tells whether anything
        // differed since the last reset. " yes" and "YES" count as equal.
        const QString name = QString::fromLatin1(field);
        // One try covers both reads: when either side raises for the field, the comparison as a
        // whole counts as no difference and leaves a debug line.
        try {
            if (FieldValue(pair.Actual, name).trimmed().toUpper()
                == FieldValue(pair.Expected, name).trimmed().toUpper())
                return false;
        } catch (const EXmlError& e) {
            qCDebug(lcReports) << "Difference report: no field" << name << e.Message();
            return false;
        }
        fDiff = true;
        return true;
    }
    bool AnyDiffers(const TPair& pair, std::initializer_list<const char*> fields)
    {
        bool any = false;
        for (const char* field : fields)
            any = Differs(pair, field) || any;
        return any;
    }
    static TPair PanelPair(const TADXDifferenceSide& a, const TADXDifferenceSide& e)
    {
        // An empty row set becomes a null record, whose fields read as empty text.
        return {a.Panel.IsEmpty() ? nullptr : &a.Panel.Row(0), e.Panel.IsEmpty() ? nullptr : &e.Panel.Row(0)};
    }
    TPair Panel() const { return PanelPair(fActual, fExpected); }
    // The rows of a nested field of the panel record on each side.
    static const TXmlRowSet& Nested(const TXmlRowSet& panel, const char* field)
    {
        // The function returns a reference, so the empty answer needs an object that outlives the
        // call.
        static const TXmlRowSet none;
        return panel.IsEmpty() ? none : panel.Row(0).Nested(QString::fromLatin1(field));
    }
    static TPair PairAt(const TXmlRowSet& actual, const TXmlRowSet& expected, int i)
    {
        // The index has to be valid for the actual list, and the callers loop over its count or
        // test it for emptiness first. With 3 actual and 2 expected records, i = 2 gives a null
        // Expected, and the record's values stand against empty ones.
        return {&actual.Row(i), i < expected.Count() ? &expected.Row(i) : nullptr};
    }
    static const TXmlRowSet& NestedOf(const TXmlRow* row, const char* field)
    {
        static const TXmlRowSet none;
        return row ? row->Nested(QString::fromLatin1(field)) : none;
    }

    // ---- bands ----
    TReportBand TitleBand() const
    {
        TReportBand band(80);
        band.Title(fWidth, 22, fForm.Title());
        TTextStyle bold;
        bold.Bold = true;
        TTextStyle plain;
        const QString captions[] = {Tr("Project :"), Tr("Date :"), Tr("Panel :")};
        const QString values[] = {fForm.ProjectName(), PrintDateTimeText(), fForm.fPanelName};
        for (int i = 0; i < 3; ++i) {
            band.Text(0, 28 + i * 14, 70, 12, captions[i], bold);
            band.Text(72, 28 + i * 14, fWidth - 72, 12, values[i], plain);
        }
        band.Line(0, 76, fWidth, 76, 1.0);
        return band;
    }
    // A section heading stands on the page of its first row.
    void Heading(const char* text)
    {
        // Both the pending and the installed continuation heading are dropped first. Otherwise a
        // page break at this heading would repeat the last record of the section before.
        fContinued.reset();
        fLayout.SetContinuationHeader(std::nullopt);
        fLayout.AddKeptWithNext(TReportBand(6));
        AddHeading(fLayout, Tr(text), 11);
    }
    void NoDifferences()
    {
        TReportBand band(14);
        TTextStyle italic;
        italic.Italic = true;
        band.Text(10, 1, fWidth - 10, 12, Tr("No differences found"), italic);
        fLayout.Add(band);
    }
    void ColumnHeader() { fLayout.AddKeptWithNext(ColumnHeaderBand()); }
    TReportBand ColumnHeaderBand() const
    {
        TReportBand band(15);
        TTextStyle bold;
        bold.Bold = true;
        bold.Background = QColor(0xE8, 0xE8, 0xE8);
        band.Fill(QRectF(0, 1, fWidth, 13), QColor(0xE8, 0xE8, 0xE8));
        band.Text(ColCaption(), 2, ColWidthCaption(), 11, Tr("Attribute"), bold);
        band.Text(ColActual(), 2, ColWidthValue(), 11, Tr("Panel Data"), bold);
        band.Text(ColExpected(), 2, ColWidthValue(), 11, Tr("ADX CU Data"), bold);
        return band;
    }
    // A record's heading: caption and value, then the column header.
    // A record whose rows run over a page carries the record's heading, marked continued, and
    // the column header on the next page.
    void RecordHeader(const QString& caption, const QString& value, bool withColumns = true)
    {
        // The record before it has ended.
        fLayout.SetContinuationHeader(std::nullopt);
        fLayout.AddKeptWithNext(RecordHeaderBand(caption, value));
        if (withColumns)
            ColumnHeader();
        // For zone 7 the next page would show "Zone Number" with "7 (continued)".
        TReportBand continued = RecordHeaderBand(caption, value + QLatin1Char(' ') + Tr("(continued)"));
        if (withColumns)
            continued.Append(ColumnHeaderBand());
        // Parked here and not yet given to the layout. The heading bands are kept with the first
        // row and may move to a new page together with it; a continuation heading installed by
        // then would print the record's heading twice. Row installs it once that first row is
        // placed.
        fContinued = std::move(continued);
    }
    TReportBand RecordHeaderBand(const QString& caption, const QString& value) const
    {
        TReportBand band(15);
        TTextStyle bold;
        bold.Bold = true;
        band.Text(4, 2, 110, 12, caption, bold);
        band.Text(116, 2, fWidth - 116, 12, value, bold);
        return band;
    }
    void Row(const QString& caption, const QString& actual, const QString& expected)
    {
        TReportBand band(13);
        TTextStyle plain;
        band.Text(ColCaption(), 1, ColWidthCaption(), 11, caption, plain);
        band.Text(ColActual(), 1, ColWidthValue(), 11, actual, plain);
        band.Text(ColExpected(), 1, ColWidthValue(), 11, expected, plain);
        fLayout.Add(band);
        // The record has begun on this page: a page break from here on repeats its heading.
        if (fContinued) {
            // Moving from an optional leaves it holding a moved-from band, so the reset below is
            // needed; without it the next row would install that emptied band as the heading.
            fLayout.SetContinuationHeader(std::move(fContinued));
            fContinued.reset();
        }
    }
    void Separator()
    {
        // Cleared before the line is added, so that a separator pushed to a new page does not
        // bring the heading of a finished record with it.
        fContinued.reset();
        fLayout.SetContinuationHeader(std::nullopt);
        TReportBand band(6);
        band.Line(0, 3, fWidth, 3, 0.5);
        fLayout.Add(band);
    }
    // On a width of 500 the caption runs from 10 to 168, the panel's value from 170 to 331 and the
    // expected value from 335 to 496, which leaves a small gap between neighbours.
    qreal ColCaption() const { return 10; }
    qreal ColWidthCaption() const { return fWidth * 0.34 - 12; }
    qreal ColActual() const { return fWidth * 0.34; }
    qreal ColExpected() const { return fWidth * 0.67; }
    qreal ColWidthValue() const { return fWidth * 0.33 - 4; }

    // ---- rows ----
    // The row of one field when it differs.
    bool FieldRow(const TPair& pair, const char* caption, const char* field, TValueKind kind = TValueKind::Plain)
    {
        // The comparison works on trimmed, upper-cased text, but the row prints the values as
        // stored, turned into text by kind.
        if (!Differs(pair, field))
            return false;
        const QString name = QString::fromLatin1(field);
        Row(Tr(caption), ValueText(FieldValue(pair.Actual, name), kind),
            ValueText(FieldValue(pair.Expected, name), kind));
        return true;
    }
    struct TFieldRow {
        const char* Caption;
        const char* Field;
        TValueKind Kind = TValueKind::Plain;
    };
    bool FieldRows(const TPair& pair, std::initializer_list<TFieldRow> rows)
    {
        bool any = false;
        // FieldRow stands to the left of "||" on purpose: with the operands swapped, the first
        // differing field would stop the remaining rows from being printed.
        for (const TFieldRow& row : rows)
            any = FieldRow(pair, row.Caption, row.Field, row.Kind) || any;
        return any;
    }
    // A value split after its first 30 characters over two lines.
    static QString FirstLine(const QString& text) { return text.left(30); }
    // Holds all the rest, so a text of 42 characters splits into 30 and 12. The cut counts
    // characters and can fall inside a range of groups.
    static QString SecondLine(const QString& text) { return text.mid(30); }
    // A correlation list row; the second line always (bothLines), or only when either list is
    // longer than 30 characters (bothLines false), or never (firstOnly).
    enum class TLines { First, Both, WhenLong };
    bool CorrelationRow(const TPair& pair, const char* caption, const char* field, TLines lines)
    {
        // The stored masks are compared, not the lists made from them.
        if (!Differs(pair, field))
            return false;
        const QString name = QString::fromLatin1(field);
        const QString actual = CorrelationListText(FieldValue(pair.Actual, name));
        const QString expected = CorrelationListText(FieldValue(pair.Expected, name));
        Row(Tr(caption), FirstLine(actual), FirstLine(expected));
        // The lists are measured after conversion, and one long side is enough. With 34 characters
        // against 12, WhenLong prints a second row holding 4 characters and an empty cell; Both
        // prints that row even when the two cells are empty.
        if (lines == TLines::Both || (lines == TLines::WhenLong && (actual.size() > 30 || expected.size() > 30)))
            Row(QString(), SecondLine(actual), SecondLine(expected));
        return true;
    }
    // The four coders side by side.
    bool CoderRow(const TPair& pair)
    {
        // One differing coder prints all four of both sides, so that the changed one can be seen
        // in its place.
        if (!AnyDiffers(pair, {"Coder1", "Coder2", "Coder3", "Coder4"}))
            return false;
        const auto coders = [](const TXmlRow* row) {
            QStringList values;
            for (const char* field : {"Coder1", "Coder2", "Coder3", "Coder4"})
                values << FieldValue(row, QString::fromLatin1(field));
            return values.join(QStringLiteral("  "));
        };
        Row(Tr("Coder"), coders(pair.Actual), coders(pair.Expected));
        return true;
    }
    // The notification rows of an event of a zone, system event or correlation.
    void EventRows(const TPair& pair, bool withLCD, TValueKind ipKind)
    {
        // The LCD row is asked for by loop devices and correlations; events of zones and system
        // events go without it.
        if (withLCD)
            FieldRow(pair, "LCD", "LCD", TValueKind::Translated);
        FieldRows(pair, {{"Printer", "Printer", TValueKind::Translated},
                         {"Telco Account", "Account", TValueKind::Translated},
                         {"IP Account", "IPAccount", ipKind},
                         {"CID", "CID"}});
    }

    // ---- sections ----
    // A section of records: its heading, "No differences found" when no record is left, and
    // each record left with the one at the same position on the other side.
    template <class Fn>
    void RecordSection(const char* heading, const TXmlRowSet& actual, const TXmlRowSet& expected, Fn record)
    {
        // The callback receives a pair whose Actual is set and whose Expected may be null, so it
        // has to read the expected side through helpers that accept a missing record.
        Heading(heading);
        if (actual.IsEmpty())
            NoDifferences();
        for (int i = 0; i < actual.Count(); ++i)
            record(PairAt(actual, expected, i));
    }

    void PanelSection()
    {
        Heading("Panel Configuration");
        // Called from the first section, while the pages are still being laid out.
        // ShowADXDifferenceReport uses this moment to close its waiting window.
        fForm.StartReport();
        fDiff = false;
        // Stays 0 without a panel object. LoopSection later measures the loop numbers against it.
        fNumLoop = fForm.fActualPanel ? fForm.fActualPanel->GetNumOfLoop() : 0;
        const TPair panel = Panel();
        // Taken from the panel read back alone: its setting decides whether the detailed
        // daylight-saving rows further down are printed.
        const bool dst =
            FieldValue(panel.Actual, QStringLiteral("DaylightSavings")).trimmed().toUpper() == QLatin1String("YES");
        // A first pass that prints nothing, because the notice or the column header has to stand
        // before the rows. The rows below compare their fields again. A field added there belongs
        // in this list too, or its row could follow "No differences found" without a column
        // header.
        const bool any =
            AnyDiffers(panel, {"BannerLine1", "BannerLine2", "Language", "ACFailDelay", "ZoneResound", "ResetInhibit",
                               "AutoSignalSilence", "DayStart", "NightStart", "Date", "EventNotification",
                               "NumberOfLoop", "AnnunciatorClass", "MarketPlace", "Panel_IP", "Gateway", "SubNetMask",
                               "AuxReset", "DaylightSavings", "DSTAdjustment", "DSTStartMonth", "DSTEndMonth",
                               "DSTStartWeek", "DSTEndWeek", "DSTStartDay", "DSTEndDay", "DSTStartHour", "DSTEndHour",
                               "Voltage", "StandAlone"})
            || (fNewDatabase && Differs(panel, "InSuiteAutoSignalSilenceTimer"));
        if (!any)
            NoDifferences();
        if (fDiff)
            ColumnHeader();
        // Cleared after the column header was decided, so that from here the flag speaks for the
        // printed rows.
        fDiff = false;
        FieldRows(panel, {{"Display Line 1", "BannerLine1"},
                          {"Display Line 2", "BannerLine2"},
                          {"Language", "Language"},
                          {"AC Fail Delay", "ACFailDelay", TValueKind::Translated},
                          {"Zone Resound", "ZoneResound", TValueKind::Translated},
                          {"Reset Inhibit", "ResetInhibit", TValueKind::Translated},
                          {"Auto Signal Silence", "AutoSignalSilence", TValueKind::Translated},
                          {"Day Start", "DayStart", TValueKind::Translated},
                          {"Night Start", "NightStart", TValueKind::Translated},
                          {"Date", "Date"},
                          {"Event Notification", "EventNotification", TValueKind::Translated},
                          {"Number of Loops", "NumberOfLoop", TValueKind::Translated},
                          {"Annunciator Class", "AnnunciatorClass", TValueKind::Translated},
                          {"Market Place", "MarketPlace", TValueKind::Translated},
                          {"IP", "Panel_IP"},
                          {"Gateway", "Gateway"},
                          {"Subnet Mask", "SubNetMask"},
                          {"Aux Reset", "AuxReset", TValueKind::Translated},
                          {"Voltage", "Voltage", TValueKind::Translated},
                          {"Daylight Savings", "DaylightSavings", TValueKind::Translated}});
        if (dst)
            FieldRows(panel, {{"DST Adjustment", "DSTAdjustment"},
                              {"DST Start Month", "DSTStartMonth", TValueKind::Translated},
                              {"DST End Month", "DSTEndMonth", TValueKind::Translated},
                              {"DST Start Week", "DSTStartWeek", TValueKind::Translated},
                              {"DST End Week", "DSTEndWeek", TValueKind::Translated},
                              {"DST Start Weekday", "DSTStartDay", TValueKind::Translated},
                              {"DST End Weekday", "DSTEndDay", TValueKind::Translated},
                              {"DST Start Hour", "DSTStartHour"},
                              {"DST End Hour", "DSTEndHour"}});
        if (fNewDatabase)
            FieldRow(panel, "In Suite Auto Signal Silence Timer", "InSuiteAutoSignalSilenceTimer");
        FieldRow(panel, "Standalone Mode", "StandAlone");
    }

    void NACZoneSection()
    {
        RecordSection("NAC Zone Configuration", Nested(fActual.Panel, "NACZone"), Nested(fExpected.Panel, "NACZone"),
                      [&](const TPair& pair) {
            RecordHeader(Tr("NAC Number"), FieldValue(pair.Actual, QStringLiteral("Number")));
            FieldRows(pair, {{"Message Line 1", "MessageLine1"},
                             {"Message Line 2", "MessageLine2"},
                             {"NAC Type", "NACType", TValueKind::Translated},
                             {"NAC Class", "NACClass", TValueKind::Translated}});
            // Both correlation lists of a NAC take two lines whenever they print, even if the
            // second is blank.
            CorrelationRow(pair, "Correlation IN1", "CorrelationIN1", TLines::Both);
            CorrelationRow(pair, "Correlation OUT", "CorrelationOUT", TLines::Both);
            Separator();
        });
    }

    void ZoneSection()
    {
        RecordSection("Zone Configuration", Nested(fActual.Panel, "Zone"), Nested(fExpected.Panel, "Zone"),
                      [&](const TPair& pair) {
            RecordHeader(Tr("Zone Number"), FieldValue(pair.Actual, QStringLiteral("Number")));
            FieldRows(pair, {{"Message Line 1", "MessageLine1"},
                             {"Message Line 2", "MessageLine2"},
                             {"Zone Type", "ZoneType", TValueKind::Translated}});
            CoderRow(pair);
            CorrelationRow(pair, "Correlation IN1", "CorrelationIN1", TLines::WhenLong);
            // Printed after the zone's own rows, because an event's heading replaces the zone's as
            // the one repeated on a new page. A break within an event therefore repeats the
            // event's name.
            PrintEvents(pair, false, TValueKind::IPAccount);
            Separator();
        });
    }

    // The events left of a record: "Event:" with the event's name and the column header, then
    // the differing notification rows and a separator.
    void PrintEvents(const TPair& parent, bool withLCD, TValueKind ipKind)
    {
        const TXmlRowSet& actual = NestedOf(parent.Actual, "Event");
        // A parent without a partner gives an empty list here, so its events are paired with null
        // and their values stand against empty ones.
        const TXmlRowSet& expected = NestedOf(parent.Expected, "Event");
        for (int e = 0; e < actual.Count(); ++e) {
            const TPair event = PairAt(actual, expected, e);
            RecordHeader(Tr("Event:"), TranslateValue(FieldValue(event.Actual, QStringLiteral("Name"))));
            // No test for a difference comes before the heading, unlike in DeviceRows: an event in
            // the list is headed whatever its rows then print.
            EventRows(event, withLCD, ipKind);
            Separator();
        }
    }

    void TelcoDialerSection()
    {
        Heading("Telco Dialer");
        // Reset so that the column header below depends on this section alone; a difference left
        // over from the panel or zone sections would otherwise print it under "No differences
        // found".
        fDiff = false;
        const TPair panel = Panel();
        if (!AnyDiffers(panel, {"DialerMode", "DialerTransmissionTestTime", "DialerTransmissionTestFrequency",
                                "DialerRingTypeToAnswer", "DialerAnswerOnRingNumber", "DialerPulseDialing1",
                                "DialerPulseDialing2", "DialerGroundFault", "DialerBlindCallDial",
                                "DialerLineCut1Duration", "DialerLineCut2Duration", "DialerCallingPartyDisconnect",
                                "DialerDialToneTimeOut", "DialerDTML_Level", "DialerDTMT_Level"}))
            NoDifferences();
        if (fDiff)
            ColumnHeader();
        // Reset a second time, so that the closing separator depends on the rows and not on the
        // pass above.
        fDiff = false;
        FieldRows(panel, {{"Dialer Mode", "DialerMode", TValueKind::Translated},
                          {"Transmission Test Time", "DialerTransmissionTestTime"},
                          {"Transmission Test Frequency", "DialerTransmissionTestFrequency"},
                          {"Ring Type", "DialerRingTypeToAnswer"},
                          {"Rings to Answer", "DialerAnswerOnRingNumber"},
                          {"Line 1 Dialing", "DialerPulseDialing1", TValueKind::Translated},
                          {"Line 2 Dialing", "DialerPulseDialing2", TValueKind::Translated},
                          {"Ground Fault", "DialerGroundFault", TValueKind::Translated},
                          {"Blind Call Dial", "DialerBlindCallDial", TValueKind::Translated},
                          {"Line 1 Cut Duration", "DialerLineCut1Duration"},
                          {"Line 2 Cut Duration", "DialerLineCut2Duration"},
                          {"CallingPartyDisconnect", "DialerCallingPartyDisconnect", TValueKind::Translated}});
        if (Differs(panel, "DialerDialToneTimeOut"))
            Row(Tr("Dial Tone Time Out"), FieldValue(panel.Actual, QStringLiteral("DialerDialToneTimeOut")),
                TranslateValue(FieldValue(panel.Expected, QStringLiteral("DialerDialToneTimeOut"))));
        FieldRows(panel, {{"DTMF High Tone Level", "DialerDTML_Level"}, {"DTMF Twist Ratio", "DialerDTMT_Level"}});
        if (fDiff)
            Separator();
        // Leaves no trace of the dialer for the sections that follow.
        fDiff = false;
    }

    void AccountSection()
    {
        RecordSection("Telco Accounts", Nested(fActual.Panel, "Account"), Nested(fExpected.Panel, "Account"),
                      [&](const TPair& pair) {
            RecordHeader(Tr("Account Number"), FieldValue(pair.Actual, QStringLiteral("Number")));
            // The separator depends on a printed row. Without one, the parked heading is replaced
            // by the next account's or dropped by the next section's heading.
            if (FieldRows(pair, {{"Format", "Format"},
                                 {"Account ID", "AccountCode"},
                                 {"Primary Phone", "PrimaryPhone"},
                                 {"Secondary Phone", "SecondaryPhone"},
                                 {"Retry Count", "RetryCount"},
                                 {"Retry Time", "RetryTime"},
                                 {"Account Restoration", "AccountRestoration", TValueKind::Translated},
                                 {"Account Reporting", "AccountReporting", TValueKind::Translated}}))
                Separator();
        });
    }

    void OffPremisesSection()
    {
        Heading("Off Premises Defaults");
        const TPair panel = Panel();
        const bool differs = Differs(panel, "SwingerShutDown");
        if (!differs) {
            NoDifferences();
        } else {
            ColumnHeader();
            FieldRow(panel, "Swinger Shutdown", "SwingerShutDown");
        }
        if (differs || !Nested(fActual.Panel, "OPDEvent").IsEmpty())
            Separator();
    }

    void SystemEventSection()
    {
        RecordSection("System Events", Nested(fActual.Panel, "SystemEvent"), Nested(fExpected.Panel, "SystemEvent"),
                      [&](const TPair& pair) {
            // The correlation comparisons of a system event are kept out of fDiff: the flag is put
            // back to this value after them, and what the event rows raise afterwards stays.
            const bool keep = fDiff;
            // Without columns, because the column header is needed here just for a differing
            // correlation. The events below bring their own.
            RecordHeader(Tr("System Event:"), TranslateValue(FieldValue(pair.Actual, QStringLiteral("Name"))), false);
            if (AnyDiffers(pair, {"CorrelationIN1", "CorrelationIN2"}))
                ColumnHeader();
            CorrelationRow(pair, "Correlation IN1", "CorrelationIN1", TLines::First);
            CorrelationRow(pair, "Correlation IN2", "CorrelationIN2", TLines::First);
            fDiff = keep;
            PrintEvents(pair, false, TValueKind::IPAccount);
            Separator();
        });
    }

    void PrinterSection()
    {
        Heading("Printer");
        const TPair panel = Panel();
        // FieldRow repeats this comparison when it prints; the test comes first to choose between
        // the notice and the column header.
        if (!Differs(panel, "PrinterType")) {
            NoDifferences();
            return;
        }
        ColumnHeader();
        FieldRow(panel, "Printer Type", "PrinterType", TValueKind::Translated);
        Separator();
    }

    void AnnunciatorSection()
    {
        RecordSection("Annunciators", Nested(fActual.Panel, "Annunciator"), Nested(fExpected.Panel, "Annunciator"),
                      [&](const TPair& pair) {
            RecordHeader(Tr("Annunciator"), FieldValue(pair.Actual, QStringLiteral("Number")));
            FieldRows(pair, {{"Annunciator Type", "AnnunciatorType", TValueKind::Translated},
                             {"Expanders", "Expanders"},
                             {"Message Line 1", "LabelLine1"},
                             {"Message Line 2", "LabelLine2"}});
            Separator();
        });
    }

    static bool IsNone(const TXmlRow* device)
    {
        // A missing record counts as "None", so a device known to one side is treated like one
        // that the other side has as an empty address.
        return !device || HasValue(device, "Kind", "None");
    }
    static bool IsDetector(const TXmlRow* device)
    {
        return device && HasValue(device, "Kind", "Detector");
    }

    void LoopSection()
    {
        RecordSection("Loop", fActual.Loops, fExpected.Loops, [&](const TPair& loop) {
            // Text that is not a number becomes 0, which counts as in range.
            fLoopNum = FieldValue(loop.Actual, QStringLiteral("Num")).toInt();
            // With fNumLoop at 2, loop 3 is out of range: its heading, its own rows and the
            // separators are left out. Its devices are still walked, with inRange telling
            // DeviceRows about the separators.
            const bool inRange = fLoopNum <= fNumLoop;
            if (inRange) {
                RecordHeader(Tr("Loop Number"), FieldValue(loop.Actual, QStringLiteral("Num")));
                FieldRows(loop, {{"Mapping", "Mapping", TValueKind::Translated},
                                 {"Loop Class", "LoopClass"},
                                 {"Fast Group Range", "FastGroupRange"}});
            }
            const TXmlRowSet& devices = NestedOf(loop.Actual, "Device");
            const TXmlRowSet& expectedDevices = NestedOf(loop.Expected, "Device");
            for (int d = 0; d < devices.Count(); ++d)
                DeviceRows(PairAt(devices, expectedDevices, d), inRange);
            // DeviceRows clears the flag after each event it prints, so this looks at what was
            // raised since the last such reset.
            if (inRange && fDiff)
                Separator();
        });
    }

    void DeviceRows(const TPair& device, bool inRange)
    {
        // Example: a detector read back where the configuration has "None" gives either and
        // detector true, both false. Its model, texts and detector settings print, while
        // correlations, zones and events are passed over, as these need a device on both sides.
        const bool either = !IsNone(device.Actual) || !IsNone(device.Expected);
        const bool both = !IsNone(device.Actual) && !IsNone(device.Expected);
        const bool detector = IsDetector(device.Actual) || IsDetector(device.Expected);
        // Addresses unused on both sides end here, before a heading is printed.
        if (!either)
            return;
        RecordHeader(Tr("Address"), FieldValue(device.Actual, QStringLiteral("Address")));
        FieldRow(device, "Model", "Model", TValueKind::Translated);
        if (Differs(device, "DeviceType")) {
            const QString actual = TranslateValue(FieldValue(device.Actual, QStringLiteral("DeviceType")));
            const QString expected = TranslateValue(FieldValue(device.Expected, QStringLiteral("DeviceType")));
            Row(Tr("Device Type"), FirstLine(actual), FirstLine(expected));
            if (FieldValue(device.Actual, QStringLiteral("DeviceType")).size() > 30
                || FieldValue(device.Expected, QStringLiteral("DeviceType")).size() > 30)
                Row(QString(), SecondLine(actual), SecondLine(expected));
        }
        // The serial number is compared just for these two panel classes. A dynamic_cast of a null
        // pointer gives null, so a form without a panel object skips the row.
        if (dynamic_cast<TPanelKVR*>(fForm.fActualPanel) || dynamic_cast<TPanelWyd*>(fForm.fActualPanel))
            FieldRow(device, "Serial Number", "SerialNumber");
        FieldRows(device, {{"Message Line 1", "MessageLine1"}, {"Message Line 2", "MessageLine2"}});
        CoderRow(device);
        FieldRows(device, {{"Verification", "Verification", TValueKind::Translated},
                           {"Alt Verification", "AltVerification", TValueKind::Translated}});
        if (detector)
            FieldRows(device, {{"Sensitivity", "Sensitivity", TValueKind::Translated},
                               {"Alt Sensitivity", "AltSensitivity", TValueKind::Translated},
                               {"Pre Alarm", "PreAlarm", TValueKind::Translated},
                               {"Alt Pre Alarm", "AltPreAlarm", TValueKind::Translated},
                               {"Base Type", "BaseType", TValueKind::Translated},
                               {"Follow Option", "FollowOption", TValueKind::Translated},
                               {"Latched", "Latched", TValueKind::Translated}});
        if (both) {
            // The second line appears when a list needs it, which keeps a long run of devices
            // short.
            CorrelationRow(device, "Correlation IN1", "CorrelationIN1", TLines::WhenLong);
            CorrelationRow(device, "Correlation IN2", "CorrelationIN2", TLines::WhenLong);
            CorrelationRow(device, "Correlation OUT", "CorrelationOUT", TLines::WhenLong);
            ZoneRow(device, "Zone", "Zone");
            ZoneRow(device, "SecZone", "SecZone");
        }
        const auto isMXB = [](const TXmlRow* row) {
            return HasValue(row, "Model", "MXB");
        };
        // One side with this model is enough, so a change to or from it also shows the operation
        // settings. A missing record reads as an empty model and does not match.
        if (detector && (isMXB(device.Actual) || isMXB(device.Expected)))
            FieldRows(device, {{"Operation", "Operation", TValueKind::Translated},
                               {"Alt Operation", "AltOperation", TValueKind::Translated}});
        if (detector)
            FieldRow(device, "Follow CO", "Follow_CO", TValueKind::Translated);
        if (both) {
            const TXmlRowSet& actualEvents = NestedOf(device.Actual, "Event");
            const TXmlRowSet& expectedEvents = NestedOf(device.Expected, "Event");
            for (int e = 0; e < actualEvents.Count(); ++e) {
                const TPair event = PairAt(actualEvents, expectedEvents, e);
                // This test is stricter than the one behind the rows: it takes in the record's
                // other fields and keeps blanks at the ends. An event can therefore get a heading
                // without a row below it.
                if (!EventDiffers(event))
                    continue;
                RecordHeader(Tr("Event:"), TranslateValue(FieldValue(event.Actual, QStringLiteral("Name"))));
                EventRows(event, true, TValueKind::Translated);
                if (inRange && fDiff)
                    Separator();
                // Cleared so that the next event's separator depends on its own rows, and so that
                // the check after the loop does not draw a second line under the last event.
                fDiff = false;
            }
        }
        // Closes a device whose rows were not followed by an event; after a printed event the flag
        // is already false.
        if (inRange && fDiff)
            Separator();
    }

    // Any field of the two event records differs (upper-cased, blanks kept).
    static bool EventDiffers(const TPair& event)
    {
        // Has to come first, because the loop reads Expected without a further check. An event
        // without a partner counts as different.
        if (!event.Expected)
            return true;
        const TXmlFieldList& fields = event.Actual->Fields();
        // Both records are read by the same index, so they have to carry the same fields in the
        // same order. The first difference ends the search.
        for (int f = 0; f < fields.Count(); ++f)
            if (event.Actual->Value(f).toString().toUpper() != event.Expected->Value(f).toString().toUpper())
                return true;
        return false;
    }

    void ZoneRow(const TPair& device, const char* caption, const char* field)
    {
        if (!Differs(device, field))
            return;
        const QString name = QString::fromLatin1(field);
        const QString actual = FieldValue(device.Actual, name);
        const QString expected = FieldValue(device.Expected, name);
        // A mask of 65537 has bits 0 and 16 set: it prints "1" here and "17" on the second line.
        Row(Tr(caption), ZoneListText(actual, 1, 16), ZoneListText(expected, 1, 16));
        // The second line depends on the panel's number of zones, not on the masks; without a
        // panel object it is left out.
        if (fForm.fActualPanel && fForm.fActualPanel->GetNumZones() > 16)
            Row(QString(), ZoneListText(actual, 17, 32), ZoneListText(expected, 17, 32));
    }

    void CorrelationSection()
    {
        // For an old database the heading stands alone, with neither records nor a notice, and
        // Print leaves the user keys out as well.
        if (!fNewDatabase) {
            Heading("Correlation Configuration");
            return;
        }
        RecordSection("Correlation Configuration", Nested(fActual.Panel, "Correlation"),
                      Nested(fExpected.Panel, "Correlation"), [&](const TPair& pair) {
            RecordHeader(Tr("Number"), FieldValue(pair.Actual, QStringLiteral("Number")));
            FieldRows(pair, {{"Activation Count", "ActivationCount"},
                             {"Delay", "Delay"},
                             {"In Suite Signal Silence", "InSuiteSignalSilence", TValueKind::Translated}});
            const TXmlRowSet& actualEvents = NestedOf(pair.Actual, "Event");
            const TXmlRowSet& expectedEvents = NestedOf(pair.Expected, "Event");
            for (int e = 0; e < actualEvents.Count(); ++e) {
                const TPair event = PairAt(actualEvents, expectedEvents, e);
                // The expected event gives the name where there is one; the actual event stands in
                // when the pair has no partner.
                const QString name = FieldValue(event.Expected ? event.Expected : event.Actual, QStringLiteral("Name"));
                RecordHeader(Tr("Event:"), TranslateValue(name));
                EventRows(event, true, TValueKind::IPAccount);
                if (fDiff)
                    Separator();
                // Cleared so that the next event of this correlation is judged by its own rows.
                fDiff = false;
            }
            Separator();
        });
    }

    static QString OptionText(const QString& option)
    {
        if (option == QLatin1String("1"))
            return Tr("Members");
        if (option == QLatin1String("2"))
            return Tr("Group");
        if (option == QLatin1String("3"))
            return Tr("Members + Group");
        // Other values, an empty one included, give an empty cell. The comparison is exact,
        // without trimming.
        return QString();
    }

    void UserKeySection()
    {
        RecordSection("User Key Configuration", fActual.UserKeys, fExpected.UserKeys, [&](const TPair& key) {
            RecordHeader(Tr("Number"), FieldValue(key.Actual, QStringLiteral("Id")));
            // Remembered for the end of the record: the closing separator depends on this row, not
            // on the correlations printed in between.
            const bool function = FieldRow(key, "Function", "UserKeyFunction");
            const TXmlRowSet& actualGroups = NestedOf(key.Actual, "correlation");
            const TXmlRowSet& expectedGroups = NestedOf(key.Expected, "correlation");
            if (!actualGroups.IsEmpty())
                RecordHeader(Tr("Correlations"), QString());
            const auto isDisable = [](const TXmlRow* row) {
                return HasValue(row, "UserKeyFunction", "Disable");
            };
            // One disabling side is enough, so a key changed to or from "Disable" shows its
            // options too.
            const bool disable = isDisable(key.Actual) || isDisable(key.Expected);
            for (int c = 0; c < actualGroups.Count(); ++c) {
                const TPair group = PairAt(actualGroups, expectedGroups, c);
                // Compared ahead of the test below because the result is needed again to choose
                // the kind of row; inside that test a differing "exist" would skip it.
                const bool optionDiffers = Differs(group, "option");
                if (!Differs(group, "exist") && !optionDiffers)
                    continue;
                const QString number = TranslateValue(FieldValue(group.Actual, QStringLiteral("number")));
                // For a disabling key, option "1" against "3" prints "Members" beside "Members +
                // Group". Otherwise the row carries an "X" on each side where the group exists.
                if (optionDiffers && disable) {
                    Row(number + QStringLiteral("   ") + Tr("Option"),
                        OptionText(FieldValue(group.Actual, QStringLiteral("option"))),
                        OptionText(FieldValue(group.Expected, QStringLiteral("option"))));
                } else {
                    const auto mark = [](const TXmlRow* row) {
                        return FieldValue(row, QStringLiteral("exist")) == QLatin1String("1") ? QStringLiteral("X")
                                                                                            : QString();
                    };
                    Row(number, mark(group.Actual), mark(group.Expected));
                }
            }
            if (function)
                Separator();
        });
    }

    // The IP setting records in which any of the fields differs; "No differences found" when the
    // first record left has none of them differing.
    template <class RowsFn>
    void IPSection(const char* heading, const char* recordCaption, std::initializer_list<const char*> fields,
                   RowsFn rows)
    {
        Heading(heading);
        // Both IP sections walk this one list and filter it by their own fields: a record
        // differing just in "TimeOut" shows under the dialer and not under the account.
        const TXmlRowSet& actual = Nested(fActual.Panel, "IPSetting");
        const TXmlRowSet& expected = Nested(fExpected.Panel, "IPSetting");
        // The emptiness test guards the pair after it, which reads row 0.
        if (actual.IsEmpty() || !AnyDiffers(PairAt(actual, expected, 0), fields))
            NoDifferences();
        for (int i = 0; i < actual.Count(); ++i) {
            const TPair pair = PairAt(actual, expected, i);
            // The filter decides on the heading, so a field printed by the callback has to be in
            // the list as well; otherwise a record differing in it alone would be passed over.
            if (!AnyDiffers(pair, fields))
                continue;
            RecordHeader(Tr(recordCaption), FieldValue(pair.Actual, QStringLiteral("ID")));
            rows(pair);
            Separator();
        }
    }

    void IPDialerSection()
    {
        IPSection("IP Dialer Configuration", "Dialer Number",
                  {"ReceiverType", "ReceiverNumber", "LineNumber", "HelloTime", "TimeOut"}, [this](const TPair& pair) {
                      FieldRows(pair, {{"Receiver Type", "ReceiverType", TValueKind::Translated},
                                       {"Receiver Number", "ReceiverNumber"},
                                       {"Line Number", "LineNumber"},
                                       {"Hello Time", "HelloTime"},
                                       {"Time Out", "TimeOut"}});
                  });
    }

    void IPAccountSection()
    {
        IPSection("IP Account Configuration", "Account Number",
                  {"Number", "IP", "TCPIPPort", "AccountRestoration", "AccountReporting"}, [this](const TPair& pair) {
                      // The account ID compares exactly.
                      const QString actual = FieldValue(pair.Actual, QStringLiteral("Number"));
                      // The filter in IPSection ignores letter case and outer blanks, so a number
                      // differing just in those gets this row when another listed field let the
                      // record through.
                      const QString expected = FieldValue(pair.Expected, QStringLiteral("Number"));
                      if (actual != expected)
                          Row(Tr("Account ID"), actual, expected);
                      FieldRows(pair, {{"IP Address", "IP"},
                                       {"TCP IP Port", "TCPIPPort"},
                                       {"Account Restoration", "AccountRestoration"},
                                       {"Account Reporting", "AccountReporting"}});
                  });
    }

    TFormDiffReportADXPanel& fForm;
    TBandedLayout& fLayout;
    qreal fWidth;
    const TADXDifferenceSide& fActual;
    const TADXDifferenceSide& fExpected;
    bool fNewDatabase;
    // Raised by Differs and lowered by explicit resets in the sections. Before using it for a new
    // decision, check which comparisons ran since the last reset.
    bool fDiff = false;
    // Filled by RecordHeader, handed to the layout by the record's first Row, and dropped by
    // Heading and Separator.
    std::optional<TReportBand> fContinued;   // the heading a record repeats on a new page
    int fLoopNum = 0;
    // Set in PanelSection from the panel read back, so that section has to run before the loops.
    int fNumLoop = 0;
};

TFormDiffReportADXPanel::TFormDiffReportADXPanel()
    : TReportForm(QStringLiteral("Panel Difference Report"), TPageOrientation::Portrait)
{
}

void TFormDiffReportADXPanel::SetPanels(TADXPanel* actualPanel, TADXPanel* expectedPanel)
{
    // Plain pointers that the form does not delete. The caller keeps both panels alive while pages
    // are laid out, because the printer still asks the actual panel for its loops, zones and
    // class.
    fActualPanel = actualPanel;
    fExpectedPanel = expectedPanel;
}

void TFormDiffReportADXPanel::SetPanelName(const QString& name)
{
    fPanelName = name;
    // The panels are dereferenced below, so a call made before SetPanels ends here with a message.
    if (!fActualPanel || !fExpectedPanel)
        throw EXmlError(
            LocalizeText(QStringLiteral("The difference report needs the panel read back and the configured panel")));
    // The data is taken at this moment; a later SetPanels does not refresh it until a name is set
    // again.
    fData.Prepare(*fActualPanel, *fExpectedPanel, name);
}

void TFormDiffReportADXPanel::Build(TBandedLayout& layout)
{
    const qreal width = layout.ContentWidth();
    layout.SetPageFooter([width](int page) { return PageNumberBand(width, page); });
    // The printer lives for this statement alone, and its state starts fresh with each layout.
    TPrinter(*this, layout).Print();
}

namespace {

// A panel object of the report's own, opened from one of the panel's files.
std::unique_ptr<TADXPanel> OpenReportPanel(TPanelType model, const QString& fileName)
{
    // Owned from the start, so the panel is freed when one of the checks below raises.
    std::unique_ptr<TADXPanel> panel(NewADXPanel(model));
    // Tested ahead of opening, so that a missing file is reported by its name.
    if (!QFileInfo::exists(fileName))
        throw EXmlFileError(fileName + LocalizeText(QStringLiteral(" File not found")));
    // The panel's own message is preferred; an empty one falls back to the file name with the "not
    // found" text, so the exception does not arrive blank.
    if (!panel->OpenPanel(fileName))
        throw EXmlFileError(panel->GetLastError().isEmpty() ? fileName + LocalizeText(QStringLiteral(" File not found"))
                                                            : panel->GetLastError());
    // Runs after a successful open, and the caller receives the panel with both steps done.
    panel->Initialize();
    return panel;
}

} // namespace

void ShowADXDifferenceReport(IReportUi& ui, TPanelType model, const QString& panelName, const QString& projectName)
{
    ui.ShowWaiting();
    try {
        const TADXFiles& files = TADXFiles::Instance();
        // Opened before the file read back, so when both are missing the message names the
        // configured one.
        const std::unique_ptr<TADXPanel> configured = OpenReportPanel(model, files.GetPanelFileName(panelName));
        const std::unique_ptr<TADXPanel> actual = OpenReportPanel(model, files.GetActualPanelFileName(panelName));
        // Declared after the two panels and therefore destroyed before them, which keeps the
        // form's plain pointers valid for its whole life.
        TFormDiffReportADXPanel form;
        // The window closes as soon as the first section starts, while Prepare is still at work.
        // The handler refers to ui, which outlives the form.
        form.OnStartReport = [&ui](TReportForm&) { ui.CloseWaiting(); };
        // The read-back panel comes first: it becomes the "Panel Data" column, and the configured
        // one the "ADX CU Data" column. This has to precede SetPanelName, which raises without
        // both.
        form.SetPanels(actual.get(), configured.get());
        form.SetProjectName(projectName);
        form.SetPanelName(panelName);
        const TReportDocument document = form.Prepare();
        // Repeated after Prepare, so that the preview does not open behind a waiting window if the
        // handler did not run.
        ui.CloseWaiting();
        ui.Preview(form, document, false);
    } catch (...) {
        // The try block also takes in the preview, so a failure there is logged with this text
        // too.
        qCWarning(lcReports) << "The difference report of" << panelName << "could not be prepared";
        ui.CloseWaiting();
        // Rethrows the same exception with its type and message, after the waiting window was
        // closed.
        throw;
    }
}

} // namespace zel
