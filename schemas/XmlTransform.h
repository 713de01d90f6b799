#pragma once
// The transform engine: applies a transformation file (root XmlTransformation) to a document
// and gives its rows as a row set (XmlRowSet.h), or writes a row set back into a document.
//
// A transformation holds:
// - Transform, with Direction "ToCds" (document to rows) or "ToXml" (rows to document) and an
//   optional DataEncoding, holding one SelectEach. In "ToCds" the outermost SelectEach's from
//   is the path of the element that makes one row, from the document root ("\Activities\Activity";
//   "\Status" when the root itself is the one row); a SelectEach inside another makes the rows
//   of a nested field: its dest is the field's name, "\ROW" and the name again, its from the path
//   of the repeated element relative to the current row's element. Select maps one field: dest
//   "@" and the field name, from "@" and an attribute of the row's element, or a relative path of
//   child elements ("\E\F@A"; without "@" the element's text). In "ToXml" from and dest swap roles.
// - XmlSchema, whose RootName is the document's root element.
// - the data packet skeleton (Skeleton in "ToCds", CdsSkeleton in "ToXml"), as character data or
//   as elements: DATAPACKET / METADATA / FIELDS / FIELD with attrname, fieldtype ("string", "i4",
//   "i2", "nested" with FIELDS of its own) and WIDTH. The fields are those of the first METADATA;
//   a later METADATA block is not read.
//
// Reading: a path that names a missing element or attribute gives a null value (an empty field);
// every element along a path is matched by its exact tag, and a row path takes every element it
// reaches, in document order. A Select or SelectEach whose dest names no declared field is
// skipped. Text values are kept whole whatever the declared width. An integer field whose text is
// not a decimal number in its range raises EXmlTransformError naming the field and the text.
//
// Writing ("ToXml"): the items at the row path are replaced by one element per row, every Select
// written as an attribute (null as the empty text); the rest of the document is kept. A file is
// saved through a temporary file and a rename, in the encoding of its declaration; a new file is
// written in ISO-8859-1.

#include "schemas/XmlError.h"
#include "schemas/XmlRowSet.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace zel {

class TXMLDocument;

// A transformation that cannot be read or applied: not a transformation, a direction that does
// not fit the call, a document of another root, a value that does not fit its field.
class EXmlTransformError : public EXmlError {
public:
    using EXmlError::EXmlError;
};

enum class TXmlTransformDirection { ToCds, ToXml };

class TXmlTransform {
public:
    // Reads a transformation file. A file that is missing, unreadable or not well-formed raises
    // EXmlFileError; one that is not a transformation raises EXmlTransformError.
    static TXmlTransform Load(const QString& fileName);
    // Parses a transformation held in memory (as a file holds it, or as a built-in text).
    static TXmlTransform FromData(const QByteArray& data);
    static TXmlTransform FromText(const QString& text);

    TXmlTransformDirection Direction() const { return fDirection; }
    QString DataEncoding() const { return fDataEncoding; }
    QString RootName() const { return fRootName; }
    // Fields of the outermost rows.
    const std::shared_ptr<const TXmlFieldList>& Fields() const { return fFields; }
    // An empty row set with the transformation's fields, to be filled and written back.
    TXmlRowSet NewRowSet() const { return TXmlRowSet(fFields); }

    // ---- "ToCds" ----
    // The rows of a document. A document whose root element is not the one of the row path
    // raises EXmlTransformError.
    TXmlRowSet ToRows(pugi::xml_node documentElement) const;
    TXmlRowSet ToRows(const TXMLDocument& document) const;
    // Loads the document file (EXmlFileError when it cannot be read) and returns its rows.
    TXmlRowSet ToRowsFromFile(const QString& documentFile) const;

    // ---- "ToXml" ----
    // Replaces the items of the document element by the rows. The element must carry the
    // transformation's root name.
    void WriteRows(const TXmlRowSet& rows, pugi::xml_node documentElement) const;
    // The rows written into a new document: declaration with ISO-8859-1, root, one item per row.
    QByteArray ToDocumentData(const TXmlRowSet& rows) const;
    // Writes the rows into a file: an existing document keeps everything but its items; a
    // missing file is created. EXmlFileError when the file cannot be read or written.
    void SaveRows(const TXmlRowSet& rows, const QString& documentFile) const;

private:
    struct Select {
        int Field = -1;                  // index in the fields of the SelectEach
        std::vector<std::string> Path;   // element tags, relative to the row's element
        std::string Attribute;           // empty: the element's text
    };
    struct SelectEach {
        int Field = -1;                  // nested field in the parent's fields; -1 outermost
        std::vector<std::string> Path;   // element tags of the rows (from the root outermost)
        std::shared_ptr<const TXmlFieldList> Fields;
        std::vector<Select> Selects;
        std::vector<SelectEach> Children;
    };

    TXmlTransform() = default;
    static TXmlTransform Parse(pugi::xml_node root);
    static SelectEach ParseSelectEach(pugi::xml_node node, bool toXml, bool outermost,
                                      const std::shared_ptr<const TXmlFieldList>& fields);
    void RequireDirection(TXmlTransformDirection direction) const;
    static void FillRow(const SelectEach& each, pugi::xml_node element, TXmlRow& row);
    static void WriteItems(const SelectEach& each, const TXmlRowSet& rows, pugi::xml_node parent,
                           bool replace);

    TXmlTransformDirection fDirection = TXmlTransformDirection::ToCds;
    QString fDataEncoding;
    QString fRootName;
    std::shared_ptr<const TXmlFieldList> fFields;
    SelectEach fRows;
};

} // namespace zel
