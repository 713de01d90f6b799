#pragma once
// The rows a transformation makes from a document (XmlTransform.h): a row set is a list of
// rows that share one field list; a row holds one value per field and, for every nested field,
// a row set of its own. A value is a QString for a text field, an int for an integer field, or
// null when the document has no value there. Reports and diagnostics read documents only
// through these rows.

#include "schemas/XmlFieldList.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace zel {

class TXmlRow;

class TXmlRowSet {
public:
    TXmlRowSet();
    explicit TXmlRowSet(std::shared_ptr<const TXmlFieldList> fields);

    const TXmlFieldList& Fields() const { return *fFields; }
    const std::shared_ptr<const TXmlFieldList>& FieldList() const { return fFields; }

    int Count() const;
    bool IsEmpty() const;
    // The row at a position; a position outside 0 to Count - 1 raises EXmlIndexError.
    const TXmlRow& Row(int index) const;
    TXmlRow& Row(int index);
    // Appends a row whose values are all null and whose nested row sets are empty.
    TXmlRow& AddRow();
    void Reserve(int rows);

    const std::vector<TXmlRow>& Rows() const { return fRows; }

private:
    std::shared_ptr<const TXmlFieldList> fFields;
    std::vector<TXmlRow> fRows;
};

class TXmlRow {
public:
    explicit TXmlRow(std::shared_ptr<const TXmlFieldList> fields);

    const TXmlFieldList& Fields() const { return *fFields; }

    // Field access by position or by name (case ignored). A name that is not a field of the
    // row raises EXmlError "Field '<name>' not found".
    QVariant Value(int index) const { return fValues.at(std::size_t(index)); }
    QVariant Value(const QString& field) const { return Value(IndexOf(field)); }
    // The value as text: "" for null, the decimal text of an integer.
    QString Text(const QString& field) const { return Value(field).toString(); }
    bool IsNull(const QString& field) const { return Value(field).isNull(); }
    void SetValue(int index, const QVariant& value) { fValues.at(std::size_t(index)) = value; }
    void SetValue(const QString& field, const QVariant& value) { SetValue(IndexOf(field), value); }

    // The rows of a nested field; a field that is not nested raises EXmlError.
    const TXmlRowSet& Nested(const QString& field) const;
    TXmlRowSet& Nested(const QString& field);
    const TXmlRowSet& Nested(int index) const;
    TXmlRowSet& Nested(int index);

    int IndexOf(const QString& field) const;

private:
    std::shared_ptr<const TXmlFieldList> fFields;
    std::vector<QVariant> fValues;     // one per field; nested fields stay null
    std::vector<TXmlRowSet> fNested;   // one per nested field, by its nested slot
};

// Defined once both classes are complete: a row set's list of rows needs the whole row type.
inline int TXmlRowSet::Count() const { return int(fRows.size()); }
inline bool TXmlRowSet::IsEmpty() const { return fRows.empty(); }
inline void TXmlRowSet::Reserve(int rows) { fRows.reserve(std::size_t(rows)); }

} // namespace zel
