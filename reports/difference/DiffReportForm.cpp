/*
 * Prints the attributes in which a panel's file and its earlier copy disagree. SetPanelFileName
 * loads both row sets through one transformation. Build takes row 0 of each, asks the derived form
 * for its sections and passes the printable ones to AddSection, which pairs list records by index
 * and hands each pair to AddBlock. There DiffValuesDiffer decides, under the derived form's rule,
 * whether a row prints. A missing copy travels down as a null row that reads as empty text, while
 * a missing panel row ends the report early. The file name has to be set before the layout is
 * built, or there are no rows to compare.
 */
#include "reports/difference/DiffReportForm.h"

#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "reports/pipeline/ReportValues.h"

#include <QFileInfo>

namespace zel {
namespace {

// The test against this is a strict "greater than": 5 IDC zones leave the many-zones rows out, 6
// print them.
constexpr int ManyZonesAbove = 5;

// The column positions, as parts of the width: with a key column, or without.
struct TDiffColumns {
    // A negative Key means there is no key column, and the drawing code tests for that. A column's
    // width is the distance to the next one; Copy runs to the right edge.
    qreal Key, Attribute, Panel, Copy;
};

TDiffColumns ColumnsFor(bool withKey)
{
    // On a width of 500 the columns start at 0, 95, 230 and 365 with a key, and at 0, 180 and 340
    // without.
    return withKey ? TDiffColumns{0.0, 0.19, 0.46, 0.73} : TDiffColumns{-1.0, 0.0, 0.36, 0.68};
}

QString ValueOf(const TXmlRow* row, const QString& field)
{
    // A missing row and a missing field both read as empty, so a field known to one file alone
    // differs when its value there is not blank.
    if (!row || row->Fields().IndexOf(field) < 0)
        return QString();
    return row->Text(field);
}

// The text printed for a row in one column.
QString PrintedValue(const TDiffRow& diffRow, const TXmlRow* row)
{
    QStringList parts;
    for (const QString& field : diffRow.Fields) {
        QString value = ValueOf(row, field);
        // Account formatting works on the stored value, so it has to come before the translation.
        if (diffRow.AccountFormat)
            value = AccountFormatText(value.trimmed());
        parts << (diffRow.Translate ? TranslateValue(value) : value);
    }
    // Empty values keep their place: "1", "" and "3" print as "1 -  - 3".
    return parts.join(QStringLiteral(" - "));
}

TReportBand ColumnHeader(qreal width, const QString& keyCaption)
{
    const TDiffColumns c = ColumnsFor(!keyCaption.isEmpty());
    TReportBand band(14);
    TTextStyle bold;
    bold.Bold = true;
    if (c.Key >= 0)
        band.Text(c.Key * width, 1, (c.Attribute - c.Key) * width - 4, 11, LocalizeText(keyCaption), bold);
    band.Text(c.Attribute * width, 1, (c.Panel - c.Attribute) * width - 4, 11, LocalizeText(QStringLiteral("Attribute")),
              bold);
    band.Text(c.Panel * width, 1, (c.Copy - c.Panel) * width - 4, 11, LocalizeText(QStringLiteral("Panel Data")), bold);
    band.Text(c.Copy * width, 1, (1 - c.Copy) * width, 11, LocalizeText(QStringLiteral("Zelcor Data")), bold);
    band.Line(0, 13, width, 13, 0.5);
    return band;
}

} // namespace

bool DiffValuesDiffer(const QString& panelValue, const QString& copyValue, const TDiffCompare& rule)
{
    const QString a = panelValue.trimmed();
    const QString b = copyValue.trimmed();
    if (a.compare(b, rule.CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
        return false;
    // Just the copy's side is tested: panel "3" against copy "Z" agrees, panel "Z" against copy
    // "3" differs. A lower-case "z" does not qualify, even under a rule that ignores case.
    return !(rule.CopyZAgrees && b == QLatin1String("Z"));
}

TDiffReportForm::TDiffReportForm(QString title, QString transformName)
    : TReportForm(std::move(title), TPageOrientation::Portrait), fTransformName(std::move(transformName))
{
}

void TDiffReportForm::SetPanelFileName(const QString& panelName)
{
    // Both sets are emptied first, so that a load that raises cannot leave rows of the previous
    // panel under the new name.
    fPanelRows = TXmlRowSet();
    fCopyRows = TXmlRowSet();
    fPanelName = QFileInfo(panelName).fileName();
    const TADXFiles& files = TADXFiles::Instance();
    const QString transform = files.AppPath() + fTransformName;
    fPanelRows = LoadReportRows(transform, files.GetPanelFileName(fPanelName));
    fCopyRows = LoadReportRows(transform, files.GetOrigPanelFileName(fPanelName));
}

void TDiffReportForm::Build(TBandedLayout& layout)
{
    const qreal width = layout.ContentWidth();
    const QString project = ProjectName();
    const QString panelName = fPanelName;
    layout.SetPageHeader([this, width, project, panelName](int) {
        return TitleBand(width,
                         {{LocalizeText(QStringLiteral("Project :")), project},
                          {LocalizeText(QStringLiteral("Panel :")), panelName}},
                         0, false);
    });
    layout.SetPageFooter([width](int page) { return PageNumberBand(width, page); });
    if (fPanelRows.IsEmpty()) {
        layout.Add(TReportBand(0));
        return;
    }
    const TXmlRow& panel = fPanelRows.Row(0);
    const TXmlRow* copy = fCopyRows.IsEmpty() ? nullptr : &fCopyRows.Row(0);
    const int idcIndex = panel.Fields().IndexOf(QStringLiteral("IDCZone"));
    // The zones are counted in the panel file alone, once, and the answer holds for all sections.
    const bool manyZones = idcIndex >= 0 && panel.Nested(idcIndex).Count() > ManyZonesAbove;
    for (const TDiffSection& section : Sections(panel)) {
        if (section.StartsReport)
            StartReport();
        if (section.Print)
            AddSection(layout, section, panel, copy, manyZones);
    }
}

void TDiffReportForm::AddSection(TBandedLayout& layout, const TDiffSection& section, const TXmlRow& panel,
                                 const TXmlRow* copy, bool manyZones) const
{
    AddHeading(layout, LocalizeText(section.Title), 10);
    layout.SetColumnHeader(ColumnHeader(layout.ContentWidth(), section.KeyCaption));
    if (section.List.isEmpty()) {
        const QString key = section.FixedKey.isEmpty() ? QString() : LocalizeText(section.FixedKey);
        AddBlock(layout, section, key, panel, copy, manyZones);
    } else {
        const int panelIndex = panel.Fields().IndexOf(section.List);
        const TXmlRowSet* copyList = nullptr;
        // Looking the field up first leaves copyList null for a copy without this list; its
        // records then compare against empty values.
        if (copy && copy->Fields().IndexOf(section.List) >= 0)
            copyList = &copy->Nested(section.List);
        if (panelIndex >= 0) {
            const TXmlRowSet& list = panel.Nested(panelIndex);
            for (int i = 0; i < list.Count(); ++i) {
                const TXmlRow& record = list.Row(i);
                // The copy's list advances with the panel file's; past its end the values are empty.
                const TXmlRow* paired = copyList && i < copyList->Count() ? &copyList->Row(i) : nullptr;
                const QString keyValue = ValueOf(&record, section.KeyField);
                AddBlock(layout, section, section.TranslateKey ? TranslateValue(keyValue) : keyValue, record, paired,
                         manyZones);
            }
        }
    }
    // Taken off before the closing gap, so that a page begun later does not repeat this section's
    // columns.
    layout.SetColumnHeader(std::nullopt);
    layout.Add(TReportBand(8));
}

void TDiffReportForm::AddBlock(TBandedLayout& layout, const TDiffSection& section, const QString& key,
                               const TXmlRow& panel, const TXmlRow* copy, bool manyZones) const
{
    const qreal width = layout.ContentWidth();
    const TDiffColumns c = ColumnsFor(!section.KeyCaption.isEmpty());
    const TDiffCompare rule = Rule(section.Kind);
    bool anyDifference = false;
    bool keyPrinted = false;
    TTextStyle keyStyle;
    keyStyle.Bold = true;
    auto newBand = [&](qreal height) {
        TReportBand band(height);
        // The key goes on the first band of the block; later bands leave its column blank.
        if (!keyPrinted && c.Key >= 0)
            band.Text(c.Key * width, 1, (c.Attribute - c.Key) * width - 4, height - 2, key, keyStyle);
        keyPrinted = true;
        return band;
    };
    for (const TDiffRow& row : section.Rows) {
        bool differs = false;
        for (const QString& field : row.Fields)
            differs = differs || DiffValuesDiffer(ValueOf(&panel, field), ValueOf(copy, field), rule);
        if (!differs)
            continue;
        const bool printed = !row.ManyZonesOnly || manyZones;
        // Take a zone in a panel of 4 zones whose sole difference is in a ManyZonesOnly row. With
        // HiddenRowsCount true it counts, and the "no differences" line stays away; with false
        // that line prints.
        if (printed || HiddenRowsCount())
            anyDifference = true;
        if (!printed)
            continue;
        TReportBand band = newBand(12);
        band.Text(c.Attribute * width, 1, (c.Panel - c.Attribute) * width - 4, 10, LocalizeText(row.Caption));
        band.Text(c.Panel * width, 1, (c.Copy - c.Panel) * width - 4, 10, PrintedValue(row, &panel));
        band.Text(c.Copy * width, 1, (1 - c.Copy) * width, 10, PrintedValue(row, copy));
        layout.Add(band);
    }
    if (!anyDifference) {
        TReportBand band = newBand(12);
        TTextStyle italic;
        italic.Italic = true;
        band.Text(c.Attribute * width, 1, (1 - c.Attribute) * width, 10,
                  LocalizeText(QStringLiteral("There are no differences")), italic);
        layout.Add(band);
    } else if (!keyPrinted && c.Key >= 0) {
        // Reached when the differences found are all in hidden rows: the key still gets a line, so
        // the block can be recognised.
        layout.Add(newBand(12));
    }
    // The separator under each block.
    TReportBand separator(4);
    separator.Line(0, 2, width, 2, 0.25);
    layout.Add(separator);
}

} // namespace zel
