/*
 * Stores dataset rows in memory, with row sets nested inside rows. A row set passes its field list
 * to each row it adds, and the row sizes its values and nested row sets from that list. Access by
 * name first finds the field position, and nested access then turns that position into a slot. The
 * list is used without a null test.
 */
#include "schemas/XmlRowSet.h"

#include "schemas/XmlError.h"

namespace zel {

namespace {

std::shared_ptr<const TXmlFieldList> NoFields()
{
    // One shared empty list stands in for a missing one, so a row set built without fields still
    // has a list to refer to.
    static const auto empty = std::make_shared<const TXmlFieldList>();
    return empty;
}

} // namespace

// ---- TXmlRowSet --------------------------------------------------------------------------

TXmlRowSet::TXmlRowSet()
    : fFields(NoFields())
{
}

TXmlRowSet::TXmlRowSet(std::shared_ptr<const TXmlFieldList> fields)
    : fFields(fields ? std::move(fields) : NoFields())
{
}

const TXmlRow& TXmlRowSet::Row(int index) const
{
    if (index < 0 || index >= Count())
        throw EXmlIndexError(index);
    return fRows[std::size_t(index)];
}

TXmlRow& TXmlRowSet::Row(int index)
{
    if (index < 0 || index >= Count())
        throw EXmlIndexError(index);
    return fRows[std::size_t(index)];
}

TXmlRow& TXmlRowSet::AddRow()
{
    // Growth may move the rows, so a reference from an earlier AddRow must not be kept across this
    // call unless Reserve made room.
    fRows.emplace_back(fFields);
    return fRows.back();
}

// ---- TXmlRow -----------------------------------------------------------------------------

TXmlRow::TXmlRow(std::shared_ptr<const TXmlFieldList> fields)
    : fFields(std::move(fields))
    , fValues(std::size_t(fFields->Count()))
{
    fNested.reserve(std::size_t(fFields->NestedCount()));
    // Row sets are made in field order: with the fields text, nested, nested, the last has
    // position 2 but slot 1.
    for (const TXmlFieldDef& field : fFields->Fields())
        if (field.Type == TXmlFieldType::Nested)
            fNested.emplace_back(field.Fields);
}

int TXmlRow::IndexOf(const QString& field) const
{
    const int index = fFields->IndexOf(field);
    if (index < 0)
        throw EXmlError(QStringLiteral("Field '%1' not found").arg(field));
    return index;
}

const TXmlRowSet& TXmlRow::Nested(int index) const
{
    const int slot = fFields->NestedSlot(index);
    if (slot < 0)
        throw EXmlError(QStringLiteral("Field '%1' is not a nested dataset").arg(fFields->Field(index).Name));
    return fNested[std::size_t(slot)];
}

TXmlRowSet& TXmlRow::Nested(int index)
{
    const int slot = fFields->NestedSlot(index);
    if (slot < 0)
        throw EXmlError(QStringLiteral("Field '%1' is not a nested dataset").arg(fFields->Field(index).Name));
    return fNested[std::size_t(slot)];
}

const TXmlRowSet& TXmlRow::Nested(const QString& field) const
{
    return Nested(IndexOf(field));
}

TXmlRowSet& TXmlRow::Nested(const QString& field)
{
    return Nested(IndexOf(field));
}

} // namespace zel
