#pragma once
// The fields of a dataset made from a document through a transformation (XmlTransform.h): each
// field has a name, a type and, for text, the width the transformation declares; a nested field
// carries the field list of its own rows. Field names are matched without regard to case.

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace zel {

enum class TXmlFieldType {
    String,     // "string": text
    Integer32,  // "i4": signed 32-bit integer
    Integer16,  // "i2": signed 16-bit integer
    Nested,     // "nested": a row set of its own in every row
};

class TXmlFieldList;

struct TXmlFieldDef {
    QString Name;
    TXmlFieldType Type = TXmlFieldType::String;
    // Declared maximum length of a text field in characters (0 when none is declared). A longer
    // value is kept whole: the width describes the report column, it does not cut the data.
    int Width = 0;
    std::shared_ptr<const TXmlFieldList> Fields;   // the nested rows' fields; null otherwise
};

class TXmlFieldList {
public:
    TXmlFieldList() = default;
    explicit TXmlFieldList(std::vector<TXmlFieldDef> fields);

    int Count() const { return int(fFields.size()); }
    const TXmlFieldDef& Field(int index) const { return fFields.at(std::size_t(index)); }
    const std::vector<TXmlFieldDef>& Fields() const { return fFields; }
    // Position of the field with that name (case ignored), -1 when there is none.
    int IndexOf(const QString& name) const;
    // Nested fields are numbered 0, 1, ... in field order; -1 for a field that is not nested.
    int NestedSlot(int index) const { return fNestedSlot.at(std::size_t(index)); }
    int NestedCount() const { return fNestedCount; }

private:
    std::vector<TXmlFieldDef> fFields;
    QHash<QString, int> fIndex;   // lower-case name -> position (first of equal names)
    std::vector<int> fNestedSlot;
    int fNestedCount = 0;
};

// "string", "i4", "i2", "nested" (case ignored); false for any other type name.
bool XmlFieldTypeFromName(const QString& name, TXmlFieldType& type);
QString XmlFieldTypeName(TXmlFieldType type);

} // namespace zel
