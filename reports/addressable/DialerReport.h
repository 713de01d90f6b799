#pragma once
// The dialer report of an addressable panel: for every reporting account, first the telco
// accounts of the dialer, then the IP accounts, the devices of every loop, the zones, the
// correlation groups and the system events that have an event notification routed to that
// account, one line per such event with its Contact ID code.
//
// The panel file is read through the addressable panel transformation; accounts not in use
// (telco account code "FFFF") and correlation groups that no device, zone, NAC zone or system
// event references are left out of the rows in memory only. The selections of an account are
// typed predicates over the event rows.

#include "reports/pipeline/ReportForm.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zel {

class IReportUi;
class TADXPanel;

// What the report asks of the panel beyond its file.
struct TDialerPanelFacts {
    int DatabaseVersion = 1;   // 1 when the stored text is not a number
    int NumberOfLoop = 1;
    int NACZones = 0;
    bool NAC1ClassA = false;
    bool NAC2ClassA = false;
};

class TFormReportADXDialer : public TReportForm {
public:
    using TEventPredicate = std::function<bool(const TXmlRow& event)>;

    TFormReportADXDialer();

    // The panel object of the file (not owned); set before the file. Without one, the panel's
    // database version and NAC circuits are taken from the file.
    void SetADXPanel(TADXPanel* panel) { fADXPanel = panel; }
    // Reads the panel file (a document the transformation cannot read raises) and the internal
    // points document of the program folder (written first when it is missing).
    void SetPanelFileName(const QString& fileName);
    const QString& PanelFileName() const { return fPanelFileName; }

    const TDialerPanelFacts& Facts() const { return fFacts; }
    // The telco accounts in use and the correlation groups kept, in document order.
    const std::vector<const TXmlRow*>& Accounts() const { return fAccounts; }
    const std::vector<const TXmlRow*>& Correlations() const { return fCorrelations; }

    // ---- Rules ----
    // The IP accounts of an event's IPAccount byte: "1," for bit 0x80 ... "8," for 0x01, "None"
    // when no bit is set, empty for an empty value.
    static QString IPAccountString(const QString& ipAccount);
    // Whether the IPAccount byte selects IP account n (1 to 8).
    static bool SelectsIPAccount(const QString& ipAccount, int account);
    // "1" + the event's code + the two parts (loop and address, "00" and zone, "00" and "000").
    static QString CIDCode(const QString& cid, const QString& second, const QString& third);
    // The panel's number of a system event through the CU_ID/PANEL_ID pairs, in order: each entry
    // whose CU_ID equals the current value moves it on. At least three digits.
    static QString PanelPointNumber(int id, const std::vector<std::pair<int, int>>& points);
    // Whether a system event prints on this panel (the loop count, database 13 and the NAC
    // circuits decide).
    static bool SystemEventPrintable(int id, const TDialerPanelFacts& facts);

protected:
    void Build(TBandedLayout& layout) override;

private:
    struct TAccountBlock;
    bool AccountHasEvents(const TEventPredicate& filter, const TEventPredicate& correlationFilter) const;
    void AddBlock(TBandedLayout& layout, const TAccountBlock& block);
    // The heading of an account not in use and its one line of text.
    void AddDisabledBlock(TBandedLayout& layout, const TAccountBlock& block, const QString& text) const;
    void AddHeading(TBandedLayout& layout, const TAccountBlock& block, bool continued, TReportBand& band) const;
    void AddLines(TBandedLayout& layout, const TAccountBlock& block) const;
    TReportBand PageHeader(qreal width, int pageNumber);

    TADXPanel* fADXPanel = nullptr;
    QString fPanelFileName;
    TXmlRowSet fRows;
    std::vector<const TXmlRow*> fAccounts;
    std::vector<const TXmlRow*> fCorrelations;
    std::vector<std::pair<int, int>> fPoints;
    TDialerPanelFacts fFacts;
    // The heading repeated with "(continued)" under the page heading while inside a block.
    std::optional<TReportBand> fContinuation;
};

// The dialer report of an addressable panel's configuration file: waiting window, prepare,
// preview. False when the file does not exist; a document that cannot be read raises after the
// waiting window was closed.
bool ShowADXDialerReport(IReportUi& ui, TADXPanel* panel, const QString& projectName, const QString& fileName);

} // namespace zel
