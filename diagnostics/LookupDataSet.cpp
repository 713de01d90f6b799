/*
 * Loads a lookup document through its transformation and indexes the rows by the text of one
 * field. The index stores row numbers, so a search costs one hash access instead of a scan.
 */
#include "diagnostics/LookupDataSet.h"

#include "core/ProgramValues.h"
#include "schemas/XmlTransform.h"

#include <QDir>

namespace zel {

void TLookupDataSet::AddFieldIndex(const QString& field)
{
    // An unknown field leaves any earlier index usable.
    if (field.isEmpty() || fRows.Fields().IndexOf(field) < 0)
        return;
    fIndexField = field;
    fIndex.clear();
    const int column = fRows.Fields().IndexOf(field);
    for (int i = 0; i < fRows.Count(); ++i) {
        const QString key = fRows.Row(i).Value(column).toString();
        // Inserting again would replace the stored row number, so this check is what lets the
        // first of several equal keys win.
        if (!fIndex.contains(key))
            fIndex.insert(key, i);
    }
}

const TXmlRow* TLookupDataSet::FindKey(const QString& key) const
{
    const auto found = fIndex.constFind(key);
    return found == fIndex.constEnd() ? nullptr : &fRows.Row(found.value());
}

std::shared_ptr<TLookupDataSet> OpenLookupDataSet(const QString& name, const QString& indexField)
{
    const QString base = QDir(ProgramFolder()).filePath(name);
    const TXmlTransform transform = TXmlTransform::Load(base + QStringLiteral("_FromXML.XTR"));
    auto dataSet = std::make_shared<TLookupDataSet>(transform.ToRowsFromFile(base + QStringLiteral(".XML")));
    dataSet->AddFieldIndex(indexField);
    return dataSet;
}

} // namespace zel
