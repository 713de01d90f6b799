#pragma once
// The difference report of a conventional or Vox panel after a read: the panel's configuration
// file (".XML", the data read, "Panel Data") against the copy taken before the read (".ORG",
// "Zelcor Data"). Only the attributes that differ print, one row each; a section or block whose
// attributes all agree prints "There are no differences" instead.
//
// Lists are paired by position: the n-th record of a list in the panel file is compared with the
// n-th record of the same list in the copy. Records of the panel file past the end of the copy's
// list are compared against empty values (every non-empty attribute then prints with an empty
// "Zelcor Data" cell); records of the copy past the end of the panel file's list are not shown.
//
// One engine serves both families; each family gives its sections and its comparison rules.

#include "reports/pipeline/ReportForm.h"
#include "reports/pipeline/ReportSections.h"

#include <vector>

namespace zel {

// How two values of one kind of section are compared (both trimmed, as text).
struct TDiffCompare {
    bool CaseSensitive = true;
    // A copy value of exactly "Z" (what new panel files carry in the second 4/2 digits) drops
    // the difference.
    bool CopyZAgrees = false;
};

// True when the two values count as a difference under the rule.
bool DiffValuesDiffer(const QString& panelValue, const QString& copyValue, const TDiffCompare& rule);

// The kinds of sections, each with its own comparison rule.
enum class TDiffKind { Panel, List, Event };

struct TDiffRow {
    QString Caption;
    // The field, or several fields printed side by side in each column, joined by " - " (the Vox
    // coder row):
    // the row differs when any of them does.
    QStringList Fields;
    bool Translate = false;
    bool AccountFormat = false;   // "42" prints "4/2"
    // NAC 3 and NAC 4 of an IDC zone: printed only when the panel file has more than 5 IDC zones.
    bool ManyZonesOnly = false;
};

struct TDiffSection {
    QString Title;
    TDiffKind Kind = TDiffKind::Panel;
    // The nested list walked block by block; empty for the panel row.
    QString List;
    // The column of the block's key, and the field printed there (translated when asked). A
    // section of the panel row may carry a fixed key instead ("Trouble", "Restore").
    QString KeyCaption;
    QString KeyField;
    bool TranslateKey = false;
    QString FixedKey;
    std::vector<TDiffRow> Rows;
    // False: the section does not print (a dialer the panel does not have).
    bool Print = true;
    // Page production counts as started when this section is reached, printed or not.
    bool StartsReport = false;
};

class TDiffReportForm : public TReportForm {
public:
    TDiffReportForm(QString title, QString transformName);

    // The panel's name as the project knows it: its configuration file and the ".ORG" copy of the
    // current project version are read (both must exist; a document the transformation cannot
    // read raises).
    void SetPanelFileName(const QString& panelName);
    const QString& PanelFileName() const { return fPanelName; }

    // The two panel rows (empty row sets before a file was set).
    const TXmlRowSet& PanelRows() const { return fPanelRows; }
    const TXmlRowSet& CopyRows() const { return fCopyRows; }

protected:
    void Build(TBandedLayout& layout) override;

    // The sections in print order, for the panel row of the panel file.
    virtual std::vector<TDiffSection> Sections(const TXmlRow& panel) const = 0;
    virtual TDiffCompare Rule(TDiffKind kind) const = 0;
    // Whether NAC 3 and NAC 4 of a zone keep the zone's "There are no differences" line away when
    // they differ but do not print (5 zones or fewer).
    virtual bool HiddenRowsCount() const = 0;

private:
    void AddSection(TBandedLayout& layout, const TDiffSection& section, const TXmlRow& panel, const TXmlRow* copy,
                    bool manyZones) const;
    void AddBlock(TBandedLayout& layout, const TDiffSection& section, const QString& key, const TXmlRow& panel,
                  const TXmlRow* copy, bool manyZones) const;

    QString fTransformName;
    QString fPanelName;
    TXmlRowSet fPanelRows;
    TXmlRowSet fCopyRows;
};

// The difference report of a plain conventional panel: the dialer sections follow the panel
// file's dialer model ("TORDACT" or "VOXDACT", any letter case).
class TFormDiffReportConvPanel : public TDiffReportForm {
public:
    TFormDiffReportConvPanel();

protected:
    std::vector<TDiffSection> Sections(const TXmlRow& panel) const override;
    TDiffCompare Rule(TDiffKind kind) const override;
    bool HiddenRowsCount() const override { return true; }
};

// The difference report of a Vox panel: every section prints; display lines compare with regard
// to letter case, zone and account values without.
class TFormDiffReportVoxPanel : public TDiffReportForm {
public:
    TFormDiffReportVoxPanel();

protected:
    std::vector<TDiffSection> Sections(const TXmlRow& panel) const override;
    TDiffCompare Rule(TDiffKind kind) const override;
    bool HiddenRowsCount() const override { return false; }
};

class IReportUi;

// The difference report of a conventional (vox false) or Vox panel by its name: both files must
// exist, otherwise the message names the missing one and nothing else happens. The prepared
// pages are saved as PDF under the panel's ".QRP" name (replaced whole, or left as it was when
// the save fails), then previewed. The plain conventional report shows the waiting window while
// it is prepared. True when a report was previewed; a document that cannot be read raises after
// the waiting window was closed.
bool ShowConvDiffReport(IReportUi& ui, const QString& projectName, const QString& panelName, bool vox);

} // namespace zel
