/*
 * Converts between XML documents and row sets as directed by a transformation that is itself an
 * XML document. Parse turns that document into a field list and a tree of SelectEach nodes, whose
 * paths say which elements form rows and which elements or attributes form values. A
 * transformation works in one direction only: ToRows walks a document and fills rows, while
 * WriteRows walks rows and creates elements. Both follow the same tree recursively, one level for
 * each nested row set, and a call in the wrong direction raises an error.
 */
#include "schemas/XmlTransform.h"

#include "schemas/XmlDocument.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <limits>

namespace zel {

namespace {

// The dataset side that the outermost SelectEach has to name, compared without regard to case.
const char* const kRowSide = "DATAPACKET\\ROWDATA\\ROW";

// Splits "\A\B@C" into the element tags A, B and the attribute C ("" when there is no "@").
void SplitPath(const std::string& text, std::vector<std::string>& elements, std::string* attribute)
{
    std::string path = text;
    if (attribute) {
        const auto at = path.find('@');
        *attribute = at == std::string::npos ? std::string() : path.substr(at + 1);
        if (at != std::string::npos)
            path.erase(at);
    }
    // Parts are cut at either kind of slash and empty parts are dropped, so leading, doubled and
    // trailing separators do no harm. The tags are appended to whatever the list already holds.
    std::string part;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!part.empty())
                elements.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        elements.push_back(part);
}

// The name of a dataset-side path: "@Name" -> "Name", "Name\ROWName" -> "Name".
QString DatasetName(const char* text)
{
    QString s = QString::fromUtf8(text);
    if (s.startsWith(QLatin1Char('@')))
        s.remove(0, 1);
    const int slash = s.indexOf(QLatin1Char('\\'));
    return slash < 0 ? s : s.left(slash);
}

// Builds the list depth first: a nested field gets the list parsed from its own FIELDS child. A
// field without a name or with an unknown type rejects the whole transformation.
std::shared_ptr<const TXmlFieldList> ParseFields(pugi::xml_node fields)
{
    std::vector<TXmlFieldDef> list;
    for (pugi::xml_node f : fields.children("FIELD")) {
        TXmlFieldDef def;
        def.Name = QString::fromUtf8(f.attribute("attrname").value());
        if (def.Name.isEmpty())
            throw EXmlTransformError(QStringLiteral("A field of the transformation has no name"));
        const QString type = QString::fromUtf8(f.attribute("fieldtype").value());
        if (!XmlFieldTypeFromName(type, def.Type))
            throw EXmlTransformError(
                QStringLiteral("Field '%1' has the unknown type '%2'").arg(def.Name, type));
        def.Width = f.attribute("WIDTH").as_int(0);
        // Without a FIELDS child the loop in the inner call has nothing to visit, and the nested
        // field gets an empty list.
        if (def.Type == TXmlFieldType::Nested)
            def.Fields = ParseFields(f.child("FIELDS"));
        list.push_back(std::move(def));
    }
    return std::make_shared<const TXmlFieldList>(std::move(list));
}

// The fields of the first METADATA block of a data packet skeleton held as elements or as text.
std::shared_ptr<const TXmlFieldList> SkeletonFields(pugi::xml_node skeleton)
{
    pugi::xml_node packet = skeleton.child("DATAPACKET");
    // Declared at function level because packet may point into this tree, which has to live until
    // ParseFields has copied the fields out.
    pugi::xml_document parsed;
    if (!packet) {
        std::string text;
        for (pugi::xml_node n : skeleton.children())
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
                text += n.value();
        // Parsing starts at the first "<", which skips blanks or other text before the markup. The
        // tree hands out UTF-8, so that encoding is given explicitly and one declared inside the
        // text is not followed.
        const auto begin = text.find('<');
        if (begin != std::string::npos) {
            const pugi::xml_parse_result ok =
                parsed.load_buffer(text.data() + begin, text.size() - begin, pugi::parse_default,
                                   pugi::encoding_utf8);
            if (!ok)
                throw EXmlTransformError(QStringLiteral("The data packet of the transformation is "
                                                        "not well-formed: %1")
                                             .arg(QString::fromUtf8(ok.description())));
            packet = parsed.child("DATAPACKET");
        }
    }
    // Looking up a child of a null pugixml node gives another null node, so a missing packet,
    // METADATA or FIELDS all end in the one test below.
    pugi::xml_node fields = packet.child("METADATA").child("FIELDS");
    if (!fields)
        throw EXmlTransformError(QStringLiteral("The transformation declares no fields"));
    return ParseFields(fields);
}

// A present but empty string stays an empty string, whereas a blank integer becomes null. Integers
// may have blanks around them.
QVariant ToValue(const TXmlFieldDef& field, const char* text, bool present)
{
    if (field.Type == TXmlFieldType::String)
        return present ? QVariant(QString::fromUtf8(text)) : QVariant();
    QByteArray digits = QByteArray(text).trimmed();
    if (digits.isEmpty())
        return QVariant();
    bool ok = false;
    // A failed conversion yields 0, which would pass the range test, so ok has to be checked as
    // well. For a 16-bit field "32767" is accepted and "32768" raises; the other integer fields
    // take the 32-bit range.
    const qlonglong v = digits.toLongLong(&ok, 10);
    const bool fits = field.Type == TXmlFieldType::Integer16
        ? v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max()
        : v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
    if (!ok || !fits)
        throw EXmlTransformError(QStringLiteral("'%1' is not a valid value for the integer field '%2'")
                                     .arg(QString::fromUtf8(text), field.Name));
    return QVariant(int(v));
}

// Calls f for every element reached from start by the tags path[i..], in document order.
template <typename F>
void ForEachAt(pugi::xml_node start, const std::vector<std::string>& path, std::size_t i, F&& f)
{
    // With the path used up, start itself is the match. For the path A, B the recursion visits
    // each B of the first A, then those of the next A, so several parents contribute to one
    // sequence.
    if (i == path.size()) {
        f(start);
        return;
    }
    const char* tag = path[i].c_str();
    for (pugi::xml_node n = start.child(tag); n; n = n.next_sibling(tag))
        ForEachAt(n, path, i + 1, f);
}

pugi::xml_node ChildOrNew(pugi::xml_node parent, const std::string& tag)
{
    pugi::xml_node n = parent.child(tag.c_str());
    return n ? n : parent.append_child(tag.c_str());
}

// A file name as given, or the entry of its folder whose name differs only in letter case.
QString ExistingName(const QString& fileName)
{
    // An exact match wins. Otherwise the first entry of the folder listing that matches without
    // regard to case is taken, and if there is none the name comes back unchanged for the caller
    // to load or create.
    QFileInfo info(fileName);
    if (info.exists())
        return fileName;
    const QDir dir = info.absoluteDir();
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return fileName;
}

} // namespace

// ---- reading the transformation -----------------------------------------------------------

TXmlTransform TXmlTransform::Load(const QString& fileName)
{
    const auto document = TXMLDocument::Load(ExistingName(fileName));
    // Parse copies names, paths and fields out of the tree, so the document can be released when
    // this returns.
    return Parse(document->DocumentElement());
}

TXmlTransform TXmlTransform::FromData(const QByteArray& data)
{
    const auto document = TXMLDocument::LoadFromData(data);
    return Parse(document->DocumentElement());
}

TXmlTransform TXmlTransform::FromText(const QString& text)
{
    return FromData(text.toLatin1());
}

// Reads the direction first, because it decides which skeleton holds the fields and which
// attributes name the document side. The fields come next, since the row selections are resolved
// against them to positions.
TXmlTransform TXmlTransform::Parse(pugi::xml_node root)
{
    if (std::strcmp(root.name(), "XmlTransformation") != 0)
        throw EXmlTransformError(QStringLiteral("The document is not a transformation (root '%1')")
                                     .arg(QString::fromUtf8(root.name())));
    const pugi::xml_node transform = root.child("Transform");
    const QString direction = QString::fromUtf8(transform.attribute("Direction").value());
    TXmlTransform t;
    if (direction.compare(QLatin1String("ToCds"), Qt::CaseInsensitive) == 0)
        t.fDirection = TXmlTransformDirection::ToCds;
    else if (direction.compare(QLatin1String("ToXml"), Qt::CaseInsensitive) == 0)
        t.fDirection = TXmlTransformDirection::ToXml;
    else
        throw EXmlTransformError(QStringLiteral("The transformation has no valid direction ('%1')")
                                     .arg(direction));
    const bool toXml = t.fDirection == TXmlTransformDirection::ToXml;
    t.fDataEncoding = QString::fromUtf8(transform.attribute("DataEncoding").value());
    // A transformation that writes documents takes its dataset fields from CdsSkeleton, one that
    // reads them from Skeleton.
    t.fFields = SkeletonFields(root.child(toXml ? "CdsSkeleton" : "Skeleton"));

    const pugi::xml_node each = transform.child("SelectEach");
    if (!each)
        throw EXmlTransformError(QStringLiteral("The transformation selects no rows"));
    t.fRows = ParseSelectEach(each, toXml, true, t.fFields);
    if (t.fRows.Path.empty())
        throw EXmlTransformError(QStringLiteral("The transformation's row path is empty"));
    // Without a RootName the first tag of the row path serves as the root name; the test above
    // guarantees that there is one.
    t.fRootName = QString::fromUtf8(root.child("XmlSchema").attribute("RootName").value());
    if (t.fRootName.isEmpty())
        t.fRootName = QString::fromStdString(t.fRows.Path.front());
    return t;
}

// Resolves one SelectEach and, recursively, those inside it. The names "from" and "dest" swap
// roles with the direction, so after this step the rest of the code sees only a document path and
// a field position.
TXmlTransform::SelectEach TXmlTransform::ParseSelectEach(
    pugi::xml_node node, bool toXml, bool outermost, const std::shared_ptr<const TXmlFieldList>& fields)
{
    SelectEach each;
    const char* documentSide = node.attribute(toXml ? "dest" : "from").value();
    const char* datasetSide = node.attribute(toXml ? "from" : "dest").value();
    SplitPath(documentSide, each.Path, nullptr);
    if (outermost) {
        if (QString::fromUtf8(datasetSide).compare(QLatin1String(kRowSide), Qt::CaseInsensitive) != 0)
            throw EXmlTransformError(QStringLiteral("The outermost rows of the transformation go to "
                                                    "'%1'")
                                         .arg(QString::fromUtf8(datasetSide)));
        each.Fields = fields;
    } else {
        // An inner SelectEach names a nested field of the enclosing level, and that field's own
        // list then applies to everything inside it.
        each.Field = fields->IndexOf(DatasetName(datasetSide));
        if (each.Field < 0 || fields->Field(each.Field).Type != TXmlFieldType::Nested) {
            each.Field = -1;   // no declared nested field: nothing to fill
            return each;
        }
        each.Fields = fields->Field(each.Field).Fields;
    }
    for (pugi::xml_node child : node.children()) {
        if (std::strcmp(child.name(), "Select") == 0) {
            Select s;
            s.Field = each.Fields->IndexOf(DatasetName(child.attribute(toXml ? "from" : "dest").value()));
            // A selection for an undeclared field is left out without an error. A nested field is
            // left out too, because it takes rows from a SelectEach and not a single value.
            if (s.Field < 0 || each.Fields->Field(s.Field).Type == TXmlFieldType::Nested)
                continue;
            SplitPath(child.attribute(toXml ? "dest" : "from").value(), s.Path, &s.Attribute);
            each.Selects.push_back(std::move(s));
        } else if (std::strcmp(child.name(), "SelectEach") == 0) {
            SelectEach nested = ParseSelectEach(child, toXml, false, each.Fields);
            // A negative Field marks an inner selection that matched no nested field; dropping it
            // here means that FillRow and WriteItems can use the position unchecked.
            if (nested.Field >= 0)
                each.Children.push_back(std::move(nested));
        }
    }
    return each;
}

void TXmlTransform::RequireDirection(TXmlTransformDirection direction) const
{
    if (fDirection != direction)
        throw EXmlTransformError(direction == TXmlTransformDirection::ToCds
                                     ? QStringLiteral("The transformation writes documents; it cannot read one")
                                     : QStringLiteral("The transformation reads documents; it cannot write one"));
}

// ---- document to rows ---------------------------------------------------------------------

TXmlRowSet TXmlTransform::ToRows(pugi::xml_node documentElement) const
{
    RequireDirection(TXmlTransformDirection::ToCds);
    // The first tag of the row path is the root itself, which is why the walks below begin at
    // index 1. With the path Doc, Items, Item they start at Items.
    if (!documentElement || fRows.Path.front() != documentElement.name())
        throw EXmlTransformError(QStringLiteral("The document's root is '%1'; the transformation "
                                                "reads '%2'")
                                     .arg(QString::fromUtf8(documentElement.name()),
                                          QString::fromStdString(fRows.Path.front())));
    TXmlRowSet rows(fFields);
    int count = 0;
    // The first walk only counts, so that Reserve can make room for all rows at once and the
    // second walk adds them without moving the finished ones.
    ForEachAt(documentElement, fRows.Path, 1, [&](pugi::xml_node) { ++count; });
    rows.Reserve(count);
    ForEachAt(documentElement, fRows.Path, 1,
              [&](pugi::xml_node element) { FillRow(fRows, element, rows.AddRow()); });
    return rows;
}

TXmlRowSet TXmlTransform::ToRows(const TXMLDocument& document) const
{
    return ToRows(document.DocumentElement());
}

TXmlRowSet TXmlTransform::ToRowsFromFile(const QString& documentFile) const
{
    // Tested before loading, so a transformation of the wrong direction fails without reading the
    // file.
    RequireDirection(TXmlTransformDirection::ToCds);
    const auto document = TXMLDocument::Load(ExistingName(documentFile));
    return ToRows(*document);
}

// Fills one row from one element: first the plain values, then each nested row set by calling
// itself for the matching elements.
void TXmlTransform::FillRow(const SelectEach& each, pugi::xml_node element, TXmlRow& row)
{
    const TXmlFieldList& fields = *each.Fields;
    for (const Select& s : each.Selects) {
        pugi::xml_node node = element;
        // Only the first child of each tag is followed, since a field holds one value; repeated
        // elements are the business of ForEachAt.
        for (const std::string& tag : s.Path) {
            node = node.child(tag.c_str());
            if (!node)
                break;
        }
        if (!node)
            continue;   // a missing element leaves the field null
        // A path without "@" takes the element's own text. With "@" a missing attribute leaves the
        // field null, while an empty one gives an empty string in a text field.
        if (s.Attribute.empty()) {
            row.SetValue(s.Field, ToValue(fields.Field(s.Field), node.child_value(), true));
        } else {
            const pugi::xml_attribute a = node.attribute(s.Attribute.c_str());
            if (a)
                row.SetValue(s.Field, ToValue(fields.Field(s.Field), a.value(), true));
        }
    }
    for (const SelectEach& child : each.Children) {
        TXmlRowSet& nested = row.Nested(child.Field);
        int count = 0;
        // The path of a nested selection is relative to the row's element, so the walk begins at
        // index 0 and not at 1 as for the outermost rows.
        ForEachAt(element, child.Path, 0, [&](pugi::xml_node) { ++count; });
        nested.Reserve(count);
        ForEachAt(element, child.Path, 0, [&](pugi::xml_node n) { FillRow(child, n, nested.AddRow()); });
    }
}

// ---- rows to document ---------------------------------------------------------------------

void TXmlTransform::WriteRows(const TXmlRowSet& rows, pugi::xml_node documentElement) const
{
    RequireDirection(TXmlTransformDirection::ToXml);
    if (!documentElement || fRootName != QString::fromUtf8(documentElement.name()))
        throw EXmlTransformError(QStringLiteral("The document's root is '%1'; the transformation "
                                                "writes '%2'")
                                     .arg(QString::fromUtf8(documentElement.name()), fRootName));
    // The outermost path names the root first; the items are written below it.
    SelectEach items = fRows;
    // The root tag is removed from a copy, as the transformation itself must stay usable for
    // further calls. Doc, Items, Item becomes Items, Item; a path of the root alone leaves no tag
    // for the items and raises.
    items.Path.erase(items.Path.begin());
    if (items.Path.empty())
        throw EXmlTransformError(QStringLiteral("The transformation writes no item elements"));
    WriteItems(items, rows, documentElement, true);
}

// Writes one element per row, with nested rows below it. Only the outermost call replaces: inner
// calls write into an item that has just been created and so has no earlier rows to remove.
void TXmlTransform::WriteItems(const SelectEach& each, const TXmlRowSet& rows, pugi::xml_node parent,
                               bool replace)
{
    pugi::xml_node container = parent;
    // All tags but the last are containers, reused when present. For Items, Item a single Items
    // element is found or added, and an Item is appended to it for each row.
    for (std::size_t i = 0; i + 1 < each.Path.size(); ++i)
        container = ChildOrNew(container, each.Path[i]);
    const std::string& tag = each.Path.back();
    // The old items have to go before the first append, or the loop would remove the new ones too.
    // Children of the container with other tags are kept.
    if (replace)
        while (pugi::xml_node old = container.child(tag.c_str()))
            container.remove_child(old);
    for (const TXmlRow& row : rows.Rows()) {
        pugi::xml_node item = container.append_child(tag.c_str());
        for (const Select& s : each.Selects) {
            pugi::xml_node node = item;
            // Selections whose paths begin alike share the elements on the way, because a tag
            // already added to this item is found again.
            for (const std::string& t : s.Path)
                node = ChildOrNew(node, t);
            // A null value turns into empty text, so its attribute or element is written all the
            // same.
            const QByteArray text = row.Value(s.Field).toString().toUtf8();
            if (s.Attribute.empty())
                node.text().set(text.constData());
            else
                node.append_attribute(s.Attribute.c_str()).set_value(text.constData());
        }
        for (const SelectEach& child : each.Children)
            WriteItems(child, row.Nested(child.Field), item, false);
    }
}

QByteArray TXmlTransform::ToDocumentData(const TXmlRowSet& rows) const
{
    RequireDirection(TXmlTransformDirection::ToXml);
    // A document holding just the root gives WriteRows the tag it insists on.
    const QByteArray empty = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<" + fRootName.toUtf8() + "/>";
    const auto document = TXMLDocument::LoadFromData(empty);
    WriteRows(rows, document->DocumentElement());
    return document->SaveToData();
}

void TXmlTransform::SaveRows(const TXmlRowSet& rows, const QString& documentFile) const
{
    RequireDirection(TXmlTransformDirection::ToXml);
    const QString name = ExistingName(documentFile);
    if (QFileInfo::exists(name)) {
        // An existing file is updated in place: the outermost items are replaced and its other
        // content stays in the tree. If its root does not match, WriteRows raises before Save is
        // reached.
        const auto document = TXMLDocument::Load(name);
        WriteRows(rows, document->DocumentElement());
        document->Save();
        return;
    }
    // With no file there yet, the document is built in memory from the rows and takes the name as
    // the caller gave it.
    const auto document = TXMLDocument::LoadFromData(ToDocumentData(rows), documentFile);
    document->Save();
}

} // namespace zel
