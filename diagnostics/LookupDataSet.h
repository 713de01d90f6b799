#pragma once
// A built-in lookup document of the program folder held in memory as rows, read through the
// document's "_FromXML.XTR" transformation, found by the text of one key field. The diagnostics
// holders translate every code of a panel upload through one of these.

#include "schemas/XmlRowSet.h"

#include <QHash>
#include <QString>
#include <memory>

namespace zel {

class TLookupDataSet {
public:
    explicit TLookupDataSet(TXmlRowSet rows) : fRows(std::move(rows)) {}

    const TXmlRowSet& Rows() const { return fRows; }
    int Count() const { return fRows.Count(); }

    // Makes the field the key of FindKey when the rows have a field of that name (letter case
    // ignored); otherwise nothing changes. Of rows with equal keys the first is found.
    void AddFieldIndex(const QString& field);
    // The field FindKey looks in; empty while there is none.
    QString IndexField() const { return fIndexField; }

    // The row whose key field holds the key (compared as text: 7 finds "7"); null when no row
    // does or no key field is set.
    const TXmlRow* FindKey(const QString& key) const;
    const TXmlRow* FindKey(int key) const { return FindKey(QString::number(key)); }

private:
    TXmlRowSet fRows;
    QString fIndexField;
    QHash<QString, int> fIndex;
};

// Reads <program folder>name.XML through <program folder>name_FromXML.XTR and, when indexField
// is not empty, makes that field the key. A missing or damaged document or transformation raises
// (EXmlFileError, EXmlTransformError) for the caller.
std::shared_ptr<TLookupDataSet> OpenLookupDataSet(const QString& name, const QString& indexField);

} // namespace zel
