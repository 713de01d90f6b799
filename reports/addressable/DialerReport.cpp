/*
 * Prints which events of a panel are reported to which dialer account, one block per telco or IP
 * account. SetPanelFileName loads the panel rows and derives the rest from them: usable accounts,
 * correlation groups in use, point numbers and the facts that decide which system events apply.
 * Build then gives each account a pair of event filters, and AddBlock prints its heading and lines
 * if AccountHasEvents finds a match. The account and correlation lists point into the loaded rows,
 * so they hold only while fRows is unchanged. ShowADXDialerReport runs the whole sequence and
 * shows the preview.
 */
#include "reports/addressable/DialerReport.h"

#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXPanel.h"
#include "core/UnusedAccountId.h"
#include "panels/ADXPanel.h"
#include "reports/addressable/GroupMask.h"
#include "reports/pipeline/ReportLaunchers.h"
#include "reports/pipeline/ReportValues.h"
#include "reports/ReportsLog.h"
#include "schemas/InternalPointsDocument.h"
#include "schemas/XmlError.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace zel {
namespace {

// On this database version event 3028 and the correlation events are left out of the report.
constexpr int OldDatabase = 13;
constexpr int ResetSystemEvent = 3028;

// Returns a reference and not a copy, because SetPanelFileName keeps the addresses of rows reached
// through it. A missing field gives the shared empty set, so callers can loop without a test.
const TXmlRowSet& NestedOf(const TXmlRow& row, const char* field)
{
    static const TXmlRowSet none;
    const int index = row.IndexOf(QString::fromLatin1(field));
    return index >= 0 ? row.Nested(index) : none;
}

// A missing column gives empty text, which lets the same code read rows of different lists.
QString TextOf(const TXmlRow& row, const char* field)
{
    const QString name = QString::fromLatin1(field);
    return row.Fields().IndexOf(name) >= 0 ? row.Text(name) : QString();
}

// 5 at three digits gives 005; a longer value is not cut.
QString Padded(const QString& value, int digits)
{
    return value.trimmed().rightJustified(digits, QLatin1Char('0'));
}

// The first match ends the search; a row without an Event list gives false.
bool AnyEvent(const TXmlRow& owner, const TFormReportADXDialer::TEventPredicate& filter)
{
    for (const TXmlRow& event : NestedOf(owner, "Event").Rows())
        if (filter(event))
            return true;
    return false;
}

// The columns of an account's lines, as parts of the width.
struct TColumn {
    qreal Left;
    qreal Right;
};
// Each column starts where the one before ends, and together they fill the width from 0 to 1.
// Moving an edge means changing the neighbour as well.
constexpr TColumn GroupColumn{0.0, 0.12};
constexpr TColumn MessagesColumn{0.12, 0.47};
constexpr TColumn LoopColumn{0.47, 0.54};
constexpr TColumn AddressColumn{0.54, 0.63};
constexpr TColumn EventColumn{0.63, 0.88};
constexpr TColumn CIDColumn{0.88, 1.0};

// The 3 units taken off keep the texts of neighbouring columns apart. At a width of 500 the
// Messages column starts at 60 and its text is 172 wide.
void Cell(TReportBand& band, qreal width, TColumn column, qreal y, const QString& text, const TTextStyle& style = {})
{
    band.Text(column.Left * width, y, (column.Right - column.Left) * width - 3, 10, text, style);
}

TReportBand ClosingRule(qreal width)
{
    TReportBand band(8);
    band.Line(0, 3, width, 3, 0.75);
    return band;
}

} // namespace

// One account's block: its heading texts and its selections.
struct TFormReportADXDialer::TAccountBlock {
    bool Telco = true;
    QString Number;           // telco account number or IP account ID
    QString AccountId;        // empty with a blank "Account ID:" caption
    bool ShowAccountId = true;
    bool ShowCID = true;
    // There are two filters because telco accounts test correlation events more loosely than the
    // others. IP accounts use the same filter for both.
    TEventPredicate Filter;              // devices, zones, system events
    TEventPredicate CorrelationFilter;   // correlation events
};

TFormReportADXDialer::TFormReportADXDialer() : TReportForm(QStringLiteral("Dialer Report"), TPageOrientation::Portrait) {}

// Account 1 is the highest bit and account 8 the lowest. 160 is 0x80 plus 0x20 and gives "1,3,"
// with the comma at the end. Blank text gives empty text, while 0 or text that is no number gives
// None.
QString TFormReportADXDialer::IPAccountString(const QString& ipAccount)
{
    if (ipAccount.trimmed().isEmpty())
        return QString();
    const int bits = ipAccount.trimmed().toInt();
    QString text;
    for (int n = 1; n <= 8; ++n)
        if (bits & (0x80 >> (n - 1)))
            text += QString::number(n) + QLatin1Char(',');
    return text.isEmpty() ? QStringLiteral("None") : text;
}

// Reads the bits in the same order as IPAccountString: 160 selects accounts 1 and 3 but not 2. The
// range test comes first because a shift by a negative count is undefined.
bool TFormReportADXDialer::SelectsIPAccount(const QString& ipAccount, int account)
{
    if (account < 1 || account > 8)
        return false;
    return (ipAccount.trimmed().toInt() & (0x80 >> (account - 1))) != 0;
}

// The second and third parts must come in already padded: 110, 01 and 005 give 111001005.
QString TFormReportADXDialer::CIDCode(const QString& cid, const QString& second, const QString& third)
{
    return QStringLiteral("1") + cid.trimmed() + second + third;
}

// Gives the number printed in the address column for a system event; an ID without a pair is kept.
// The scan goes on with the replaced value, so the order of the pairs counts: with 5 to 12
// followed by 12 to 40, ID 5 ends as 040.
QString TFormReportADXDialer::PanelPointNumber(int id, const std::vector<std::pair<int, int>>& points)
{
    int value = id;
    for (const auto& [cuId, panelId] : points)
        if (cuId == value)
            value = panelId;
    return QString::number(value).rightJustified(3, QLatin1Char('0'));
}

bool TFormReportADXDialer::SystemEventPrintable(int id, const TDialerPanelFacts& facts)
{
    auto within = [id](int from, int to) { return id >= from && id <= to; };
    if (id == ResetSystemEvent && facts.DatabaseVersion == OldDatabase)
        return false;
    // Each range needs a minimum number of loops: 2000 to 2999 need two, 12000 to 12012 three and
    // 13000 to 13012 four. A two-loop panel prints 2005 but not 12005.
    if (facts.NumberOfLoop <= 1 && within(2000, 2999))
        return false;
    if (facts.NumberOfLoop <= 2 && within(12000, 12012))
        return false;
    if (facts.NumberOfLoop <= 3 && within(13000, 13012))
        return false;
    // The supervision events of NAC circuits 3 and 4 follow the class of circuits 1 and 2.
    if (id == 7003)
        return facts.NACZones > 2 && !facts.NAC1ClassA;
    if (id == 7004)
        return facts.NACZones > 2 && !facts.NAC2ClassA;
    return true;
}

// Set the panel object, if there is one, before calling this, since the facts below are taken from
// it. The results of the previous panel are cleared before loading, so a load that throws leaves
// none of its rows or lists behind.
void TFormReportADXDialer::SetPanelFileName(const QString& fileName)
{
    fRows = TXmlRowSet();
    fAccounts.clear();
    fCorrelations.clear();
    fPoints.clear();
    fFacts = TDialerPanelFacts();
    fPanelFileName = fileName;
    fRows = LoadReportRows(TADXFiles::Instance().ADXPanelTransformFile(), fileName);
    if (fRows.IsEmpty())
        return;
    TXmlRow& panel = fRows.Row(0);

    // The IP settings are numbered in document order.
    if (panel.IndexOf(QStringLiteral("IPSetting")) >= 0) {
        // The position becomes the account number that Build matches against the bits of an
        // event's IPAccount: the third setting is account 3, bit 0x20. It is written into fRows
        // itself because Build reads it from there.
        TXmlRowSet& ip = panel.Nested(QStringLiteral("IPSetting"));
        for (int i = 0; i < ip.Count(); ++i)
            ip.Row(i).SetValue(QStringLiteral("ID"), QString::number(i + 1));
    }
    // Unused accounts are dropped here, so an empty list tells Build that all telco accounts are
    // disabled.
    for (const TXmlRow& account : NestedOf(panel, "Account").Rows())
        if (!IsUnusedAccountId(TextOf(account, "AccountCode")))
            fAccounts.push_back(&account);

    // Only the correlation groups that something refers to.
    TGroupMask used;
    // Gathers the groups of all rows in one mask. Lists that lack one of the two columns can go
    // through it as well, as TextOf then gives empty text.
    auto refer = [&used](const TXmlRow& row) {
        used |= TGroupMask(TextOf(row, "CorrelationIN1"));
        used |= TGroupMask(TextOf(row, "CorrelationOUT"));
    };
    for (const TXmlRow& loop : NestedOf(panel, "Loop").Rows()) {
        for (const TXmlRow& device : NestedOf(loop, "Module").Rows())
            refer(device);
        for (const TXmlRow& device : NestedOf(loop, "Detector").Rows())
            refer(device);
    }
    for (const char* list : {"Zone", "NACZone", "SystemEvent"})
        for (const TXmlRow& row : NestedOf(panel, list).Rows())
            refer(row);
    // Matched by the group's own Number, not by its position in the list.
    for (const TXmlRow& correlation : NestedOf(panel, "Correlation").Rows())
        if (used.Has(TextOf(correlation, "Number").toInt()))
            fCorrelations.push_back(&correlation);

    const IXMLInternalPoints points = OpenInternalPointsFile();
    for (int i = 0; i < points.Count(); ++i) {
        // The try is inside the loop so that one unreadable pair costs only itself and the others
        // keep their order.
        try {
            fPoints.emplace_back(points.Items(i).Get_CU_ID(), points.Items(i).Get_PANEL_ID());
        } catch (const EXmlError& error) {
            qCWarning(lcReports) << "Internal point" << i + 1 << "skipped:" << error.Message();
        }
    }

    bool isNumber = false;
    // The version of the panel object has precedence over the one in the file.
    const QString version = fADXPanel && fADXPanel->PropPanel() ? fADXPanel->PropPanel()->Database_Version()
                                                                 : TextOf(panel, "DatabaseVersion");
    fFacts.DatabaseVersion = version.trimmed().toInt(&isNumber);
    // A version that is no number counts as 1, so such a panel is not treated as the old database.
    if (!isNumber)
        fFacts.DatabaseVersion = 1;
    // Taken from the file even when there is a panel object. Text that is no number gives 0, which
    // SystemEventPrintable treats like a one-loop panel.
    fFacts.NumberOfLoop = TextOf(panel, "NumberOfLoop").trimmed().toInt();
    if (fADXPanel) {
        TADXPanel* adx = fADXPanel;
        fFacts.NACZones = adx->NumNACZones();
        // Circuits are numbered from 1 here. If one is absent, the exception ends the reading and
        // a class flag not yet read keeps its value from the reset above.
        try {
            if (fFacts.NACZones >= 1)
                fFacts.NAC1ClassA = adx->GetPropADXNACZone(1)->NAC_Class() == TClassType::A;
            if (fFacts.NACZones >= 2)
                fFacts.NAC2ClassA = adx->GetPropADXNACZone(2)->NAC_Class() == TClassType::A;
        } catch (const std::out_of_range&) {
            qCWarning(lcReports) << "Dialer report: the panel object has fewer NAC circuits than it counts";
        }
    } else {
        // Without a panel object the same facts come from the file, where the rows of circuits 1
        // and 2 are 0 and 1.
        const TXmlRowSet& nacs = NestedOf(panel, "NACZone");
        fFacts.NACZones = nacs.Count();
        if (nacs.Count() >= 1)
            fFacts.NAC1ClassA = TextOf(nacs.Row(0), "NACClass") == QLatin1String("A");
        if (nacs.Count() >= 2)
            fFacts.NAC2ClassA = TextOf(nacs.Row(1), "NACClass") == QLatin1String("A");
    }
}

// Needs a loaded panel, as it takes Row(0) without a test. The first match ends the search.
bool TFormReportADXDialer::AccountHasEvents(const TEventPredicate& filter, const TEventPredicate& correlationFilter) const
{
    const TXmlRow& panel = fRows.Row(0);
    for (const TXmlRow& loop : NestedOf(panel, "Loop").Rows())
        for (const char* kind : {"Detector", "Module"})
            for (const TXmlRow& device : NestedOf(loop, kind).Rows())
                if (AnyEvent(device, filter))
                    return true;
    for (const TXmlRow& zone : NestedOf(panel, "Zone").Rows())
        if (AnyEvent(zone, filter))
            return true;
    for (const TXmlRow& event : NestedOf(panel, "SystemEvent").Rows()) {
        if (fFacts.DatabaseVersion == OldDatabase && TextOf(event, "ID").toInt() == ResetSystemEvent)
            continue;
        if (AnyEvent(event, filter))
            return true;
    }
    // AddLines prints no correlation events on the old database either, so they must not open a
    // block there.
    if (fFacts.DatabaseVersion != OldDatabase)
        for (const TXmlRow* correlation : fCorrelations)
            if (AnyEvent(*correlation, correlationFilter))
                return true;
    return false;
}

TReportBand TFormReportADXDialer::PageHeader(qreal width, int)
{
    StartReport();
    TReportBand band(50);
    band.Title(width, 20, LocalizeText(QStringLiteral("ADX Dialer Report")));
    TTextStyle bold;
    bold.Bold = true;
    const QString printed = PrintDateTimeText();
    const QList<QPair<QString, QString>> captions = {
        {LocalizeText(QStringLiteral("Date :")), printed},
        {LocalizeText(QStringLiteral("Project :")), ProjectName()},
        {LocalizeText(QStringLiteral("Panel :")), fRows.IsEmpty() ? QString() : TextOf(fRows.Row(0), "PanelName")}};
    // The captions stand at 22, 31 and 40, nine units each, so the last one ends at the rule drawn
    // at 49, just inside the band's height of 50.
    for (int i = 0; i < captions.size(); ++i) {
        band.Text(0, 22 + i * 9, 55, 9, captions[i].first, bold);
        band.Text(57, 22 + i * 9, width / 2, 9, captions[i].second);
    }
    band.Line(0, 49, width, 49, 1.0);
    // While AddBlock is adding lines, the header also carries the account's continued heading.
    // Both bands are copied into one of their summed height: the header items as they are, the
    // heading items moved down by the header's height.
    if (fContinuation) {
        TReportBand both(band.Height() + fContinuation->Height());
        for (const TPageItem& item : band.Items())
            std::visit([&both](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // Only texts and lines are copied. Another kind of item would need a branch in
                // both visits to appear on continued pages.
                if constexpr (std::is_same_v<T, TPageText>)
                    both.Text(value.Rect.x(), value.Rect.y(), value.Rect.width(), value.Rect.height(), value.Text, value.Style);
                else if constexpr (std::is_same_v<T, TPageLine>)
                    both.Line(value.From.x(), value.From.y(), value.To.x(), value.To.y(), value.Width);
            }, item);
        for (const TPageItem& item : fContinuation->Items())
            std::visit([&both, &band](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                const qreal dy = band.Height();
                if constexpr (std::is_same_v<T, TPageText>)
                    both.Text(value.Rect.x(), value.Rect.y() + dy, value.Rect.width(), value.Rect.height(), value.Text,
                              value.Style);
                else if constexpr (std::is_same_v<T, TPageLine>)
                    both.Line(value.From.x(), value.From.y() + dy, value.To.x(), value.To.y() + dy, value.Width);
            }, item);
        return both;
    }
    return band;
}

// Draws the heading into band and sets the height last, since it depends on the block: 28 for a
// telco account, 40 for an IP account with its extra title line.
void TFormReportADXDialer::AddHeading(TBandedLayout& layout, const TAccountBlock& block, bool continued,
                                      TReportBand& band) const
{
    const qreal width = layout.ContentWidth();
    TTextStyle bold;
    bold.Bold = true;
    qreal y = 2;
    if (!block.Telco) {
        band.Text(0, y, width, 11, LocalizeText(QStringLiteral("System Events")), bold);
        y += 12;
    }
    QString title = LocalizeText(block.Telco ? QStringLiteral("Telco Account") : QStringLiteral("IP Account"));
    if (!block.Number.isEmpty())
        title += QLatin1Char(' ') + block.Number;
    if (continued)
        title += QLatin1Char(' ') + LocalizeText(QStringLiteral("(continued)"));
    band.Text(0, y, width * 0.5, 11, title, bold);
    if (block.ShowAccountId)
        band.Text(width * 0.5, y, width * 0.5, 11,
                  LocalizeText(QStringLiteral("Account ID:")) + QLatin1Char(' ') + block.AccountId, bold);
    y += 13;
    TTextStyle head;
    head.Bold = true;
    head.Size = 7;
    Cell(band, width, GroupColumn, y, LocalizeText(QStringLiteral("Group")), head);
    Cell(band, width, MessagesColumn, y, LocalizeText(QStringLiteral("Messages")), head);
    Cell(band, width, LoopColumn, y, LocalizeText(QStringLiteral("Loop")), head);
    Cell(band, width, AddressColumn, y, LocalizeText(QStringLiteral("Address")), head);
    Cell(band, width, EventColumn, y, LocalizeText(QStringLiteral("Event")), head);
    // AddLines leaves out the codes by the same flag, so the column is either complete or absent.
    if (block.ShowCID)
        Cell(band, width, CIDColumn, y, LocalizeText(QStringLiteral("CID")), head);
    y += 11;
    band.Line(0, y, width, y, 0.5);
    band.SetHeight(y + 2);
}

// Adds the lines in a fixed order: devices loop by loop, zones, correlations, system events. Each
// object goes to addObject with the filter, the heading texts and the two code parts that suit its
// kind. Needs a loaded panel.
void TFormReportADXDialer::AddLines(TBandedLayout& layout, const TAccountBlock& block) const
{
    const qreal width = layout.ContentWidth();
    const TXmlRow& panel = fRows.Row(0);
    TTextStyle bold;
    bold.Bold = true;
    // One object's event lines: the first also carries the object's heading.
    auto addObject = [&](const TXmlRow& owner, const TEventPredicate& filter, const QString& group,
                         const QStringList& messages, const QString& loop, const QString& address, bool headingOnEvery,
                         const QString& cidSecond, const QString& cidThird) {
        bool first = true;
        for (const TXmlRow& event : NestedOf(owner, "Event").Rows()) {
            if (!filter(event))
                continue;
            const bool heading = first || headingOnEvery;
            // Two messages make a band of 22 units, one makes 12. A line without the heading needs
            // a single row, however many messages the object has.
            const int messageLines = heading ? int(messages.size()) : 1;
            TReportBand band(qMax(1, messageLines) * 10 + 2);
            if (heading) {
                Cell(band, width, GroupColumn, 1, group, bold);
                for (int m = 0; m < messages.size(); ++m)
                    Cell(band, width, MessagesColumn, 1 + m * 10, messages[m]);
                Cell(band, width, LoopColumn, 1, loop);
                Cell(band, width, AddressColumn, 1, address);
            }
            Cell(band, width, EventColumn, 1, TranslateValue(TextOf(event, "Name")));
            if (block.ShowCID)
                Cell(band, width, CIDColumn, 1, CIDCode(TextOf(event, "CID"), cidSecond, cidThird));
            layout.Add(band);
            // Cleared only after a line is out, so an event that the filter drops does not use up
            // the heading.
            first = false;
        }
    };
    // The two messages; an empty second message takes no line.
    auto messagesOf = [](const TXmlRow& row) {
        // The first message keeps its line even when it is empty, so the list has at least one
        // entry.
        QStringList messages{TranslateValue(TextOf(row, "MessageLine1"))};
        const QString second = TextOf(row, "MessageLine2");
        if (!second.trimmed().isEmpty())
            messages << TranslateValue(second);
        return messages;
    };

    for (const TXmlRow& loop : NestedOf(panel, "Loop").Rows()) {
        const QString num = TextOf(loop, "Num");
        for (const char* kind : {"Detector", "Module"}) {
            const QString group = LocalizeText(QString::fromLatin1(kind));
            for (const TXmlRow& device : NestedOf(loop, kind).Rows()) {
                const QString address = Padded(TextOf(device, "Address"), 3);
                // The loop is printed as stored but padded for the code: loop 1 and address 5 end
                // the code in 01005.
                addObject(device, block.Filter, group, messagesOf(device), num, address, false, Padded(num, 2), address);
            }
        }
    }
    for (const TXmlRow& zone : NestedOf(panel, "Zone").Rows()) {
        const QString number = Padded(TextOf(zone, "Number"), 3);
        addObject(zone, block.Filter, LocalizeText(QStringLiteral("Zone")), messagesOf(zone), QString(), number, false,
                  QStringLiteral("00"), number);
    }
    if (fFacts.DatabaseVersion != OldDatabase) {
        for (const TXmlRow* correlation : fCorrelations) {
            const QString number = Padded(TextOf(*correlation, "Number"), 3);
            // The group number is shown as the address, but the code ends in 00000. The true
            // repeats the heading on each event line of the group.
            addObject(*correlation, block.CorrelationFilter, LocalizeText(QStringLiteral("Correlation")),
                      {TranslateValue(TextOf(*correlation, "Description"))}, QString(), number, true,
                      QStringLiteral("00"), QStringLiteral("000"));
        }
    }
    for (const TXmlRow& event : NestedOf(panel, "SystemEvent").Rows()) {
        const int id = TextOf(event, "ID").toInt();
        if (!SystemEventPrintable(id, fFacts))
            continue;
        // The mapped point number appears only in the address column; the code ends in 00000 for
        // each system event.
        addObject(event, block.Filter, LocalizeText(QStringLiteral("Events")), {TranslateValue(TextOf(event, "Name"))},
                  QString(), PanelPointNumber(id, fPoints), false, QStringLiteral("00"), QStringLiteral("000"));
    }
}

// The first heading goes in before fContinuation is set, so a page that starts with it does not
// show it twice. From then until the reset, PageHeader repeats it as continued. The reset comes
// before the closing rule to keep the heading off a page begun for the rule or for the next block.
void TFormReportADXDialer::AddBlock(TBandedLayout& layout, const TAccountBlock& block)
{
    TReportBand heading;
    AddHeading(layout, block, false, heading);
    layout.Add(heading);
    TReportBand continued;
    AddHeading(layout, block, true, continued);
    fContinuation = continued;
    AddLines(layout, block);
    fContinuation.reset();
    layout.Add(ClosingRule(layout.ContentWidth()));
}

// The heading stays so that the reader sees which account is meant; one sentence takes the place
// of the lines. That is too short to continue, so fContinuation is not set.
void TFormReportADXDialer::AddDisabledBlock(TBandedLayout& layout, const TAccountBlock& block, const QString& text) const
{
    TReportBand heading;
    AddHeading(layout, block, false, heading);
    layout.Add(heading);
    TReportBand line(14);
    TTextStyle bold;
    bold.Bold = true;
    line.Text(0, 2, layout.ContentWidth(), 11, text, bold);
    layout.Add(line);
    layout.Add(ClosingRule(layout.ContentWidth()));
}

void TFormReportADXDialer::Build(TBandedLayout& layout)
{
    const qreal width = layout.ContentWidth();
    // Drops a heading left over when an earlier build was ended by an exception inside AddLines.
    fContinuation.reset();
    // The lambda holds this, so the form has to live for as long as the layout calls it.
    layout.SetPageHeader([this, width](int page) { return PageHeader(width, page); });
    layout.SetPageFooter([width](int page) { return PageNumberBand(width, page); });
    // Without panel rows the report gets a band of height 0 and nothing else; returning here keeps
    // Row(0) below from being asked of an empty set.
    if (fRows.IsEmpty()) {
        layout.Add(TReportBand(0));
        return;
    }
    // Telco accounts.
    if (fAccounts.empty()) {
        // A default block is a telco one without a number, so its title is just Telco Account.
        TAccountBlock block;
        block.ShowAccountId = false;
        AddDisabledBlock(layout, block, LocalizeText(QStringLiteral("All Telco Accounts are disabled.")));
    }
    for (const TXmlRow* account : fAccounts) {
        TAccountBlock block;
        block.Number = TextOf(*account, "Number").trimmed();
        block.AccountId = TextOf(*account, "AccountCode");
        block.ShowCID = TextOf(*account, "Format").trimmed() == QLatin1String("CID");
        const QString own = QStringLiteral("Account_") + block.Number;
        // Account 1 takes events marked Account_1 or Account_1_2, but not Account_2.
        block.Filter = [own](const TXmlRow& event) {
            const QString value = TextOf(event, "Account");
            return value == own || value == QLatin1String("Account_1_2");
        };
        const QString number = block.Number;
        // The number only has to occur in the text, so 2 matches Account_1_2. The test for an
        // empty number is needed because every text contains the empty text.
        block.CorrelationFilter = [number](const TXmlRow& event) {
            return !number.isEmpty() && TextOf(event, "Account").contains(number);
        };
        if (AccountHasEvents(block.Filter, block.CorrelationFilter))
            AddBlock(layout, block);
    }

    // IP accounts.
    for (const TXmlRow& ip : NestedOf(fRows.Row(0), "IPSetting").Rows()) {
        TAccountBlock block;
        block.Telco = false;
        block.Number = TextOf(ip, "ID");
        block.AccountId = TextOf(ip, "Number");
        // Each disabled IP account gets a block of its own, unlike the telco accounts, which share
        // one sentence when none is usable.
        if (IsUnusedAccountId(block.AccountId)) {
            block.ShowAccountId = false;
            AddDisabledBlock(layout, block, LocalizeText(QStringLiteral("This IP Account is disabled")));
            continue;
        }
        const int id = block.Number.toInt();
        // id is the position given in SetPanelFileName. A setting after the eighth matches nothing
        // in SelectsIPAccount and so gets no block.
        block.Filter = [id](const TXmlRow& event) { return SelectsIPAccount(TextOf(event, "IPAccount"), id); };
        block.CorrelationFilter = block.Filter;
        if (AccountHasEvents(block.Filter, block.CorrelationFilter))
            AddBlock(layout, block);
    }
}

// Returns false only when the panel file does not exist, and does so before the waiting display is
// shown. A failure during preparation is logged and thrown on to the caller.
bool ShowADXDialerReport(IReportUi& ui, TADXPanel* panel, const QString& projectName, const QString& fileName)
{
    if (!QFileInfo::exists(fileName)) {
        qCWarning(lcReports) << "Dialer report: the panel file" << fileName << "does not exist";
        return false;
    }
    ui.ShowWaiting();
    TFormReportADXDialer form;
    // Closes the waiting display once the report starts. The calls below cover a run that ends
    // without getting that far, so CloseWaiting may be called more than once.
    form.OnStartReport = [&ui](TReportForm&) { ui.CloseWaiting(); };
    TReportDocument document;
    try {
        // The panel object has to be set before the file name, because SetPanelFileName reads the
        // version and the NAC circuits from it.
        form.SetADXPanel(panel);
        form.SetProjectName(projectName);
        form.SetPanelFileName(fileName);
        document = form.Prepare();
    } catch (...) {
        qCWarning(lcReports) << "The dialer report of" << fileName << "could not be prepared";
        // Closed before the exception goes on, otherwise the waiting display would stay open.
        ui.CloseWaiting();
        throw;
    }
    ui.CloseWaiting();
    ui.Preview(form, document, false);
    return true;
}

} // namespace zel
