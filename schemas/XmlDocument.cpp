#include "schemas/XmlDocument.h"

#include "core/CommonRoutines.h"

#include "core/FolderRoutines.h"
#include "core/RegularFile.h"
#include "core/Sha256.h"

#include "schemas/XmlError.h"
#include "schemas/XmlText.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <functional>
#include <utility>

namespace zel {

namespace {

constexpr unsigned kSaveFlags = pugi::format_raw | pugi::format_no_declaration;
constexpr unsigned kParseFlags = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata
    | pugi::parse_comments | pugi::parse_pi;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The value of the pseudo-attribute "encoding" of a declaration, empty when it has none.
QByteArray DeclaredEncoding(const QByteArray& decl)
{
    qsizetype at = 0;
    while ((at = decl.indexOf("encoding", at)) >= 0) {
        qsizetype i = at + 8;
        while (i < decl.size() && IsBlank(decl[i]))
            ++i;
        if (i < decl.size() && decl[i] == '=') {
            ++i;
            while (i < decl.size() && IsBlank(decl[i]))
                ++i;
            if (i < decl.size() && (decl[i] == '"' || decl[i] == '\'')) {
                const qsizetype end = decl.indexOf(decl[i], i + 1);
                if (end > i)
                    return decl.mid(i + 1, end - i - 1).trimmed();
            }
            return {};
        }
        at = i;
    }
    return {};
}

class ByteArrayWriter : public pugi::xml_writer {
public:
    explicit ByteArrayWriter(QByteArray& out) : fOut(out) {}
    void write(const void* data, size_t size) override
    {
        fOut.append(static_cast<const char*>(data), qsizetype(size));
    }

private:
    QByteArray& fOut;
};

// Compares the tree's output, re-encoded as a save writes it, with the file as it comes, a
// piece at a time. A UTF-8 sequence cut at the end of a piece waits for the next one.
class FileComparingWriter : public pugi::xml_writer {
public:
    // maxCode: the highest code of the single-byte encoding, 0 for UTF-8 written as it is.
    FileComparingWriter(TFileComparison& comparison, char32_t maxCode)
        : fComparison(comparison), fMaxCode(maxCode)
    {
    }

    void write(const void* data, size_t size) override
    {
        if (!fComparison.Same())
            return;
        const char* bytes = static_cast<const char*>(data);
        if (fMaxCode == 0) {
            fComparison.Expect(QByteArrayView(bytes, qsizetype(size)));
            return;
        }
        fPending.append(bytes, qsizetype(size));
        const qsizetype whole = WholeCharacters(fPending);
        fComparison.Expect(xmltext::Utf8ToSingleByte(fPending.constData(), size_t(whole), fMaxCode));
        fPending.remove(0, whole);
    }

    void Finish()
    {
        if (!fPending.isEmpty() && fComparison.Same())
            fComparison.Expect(xmltext::Utf8ToSingleByte(fPending.constData(), size_t(fPending.size()), fMaxCode));
        fPending.clear();
    }

private:
    // The length of the text without a UTF-8 sequence that its end cuts short.
    static qsizetype WholeCharacters(const QByteArray& text)
    {
        const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(text[i]); };
        for (qsizetype k = text.size() - 1; k >= 0 && k >= text.size() - 3; --k) {
            const unsigned char b = byte(k);
            if ((b & 0xC0) == 0x80)
                continue;   // a continuation byte: look further back for its lead
            const qsizetype needed = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
            return text.size() - k < needed ? k : text.size();
        }
        return text.size();
    }

    TFileComparison& fComparison;
    char32_t fMaxCode;
    QByteArray fPending;
};

} // namespace

std::shared_ptr<TXMLDocument> TXMLDocument::Load(const QString& fileName, TDocumentUse use)
{
    // Only a regular file is read: a pipe or a device in a document's place is told, never waited on.
    QFile file;
    if (QString reason; !OpenRegularFile(file, fileName, &reason))
        throw EXmlFileError(LocalizeText(QStringLiteral("Cannot open \"%1\": %2")).arg(fileName, reason));
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EXmlFileError(LocalizeText(QStringLiteral("Cannot read \"%1\": %2")).arg(fileName, file.errorString()));
    try {
        // The text read is the document's own: the tree is parsed in it, not in a copy.
        std::shared_ptr<TXMLDocument> doc(new TXMLDocument(use));
        doc->fFileName = fileName;
        // Recorded before the parse, which works in the bytes.
        if (use == TDocumentUse::Configuration)
            doc->RecordBytes(data);
        doc->Parse(std::move(data));
        return doc;
    } catch (const EXmlFileError& e) {
        throw EXmlFileError(QStringLiteral("\"%1\": %2").arg(fileName, e.Message()));
    }
}

std::shared_ptr<TXMLDocument> TXMLDocument::LoadFromData(const QByteArray& data, const QString& fileName,
                                                         TDocumentUse use)
{
    std::shared_ptr<TXMLDocument> doc(new TXMLDocument(use));
    doc->fFileName = fileName;
    doc->Parse(data);
    return doc;
}

std::shared_ptr<TXMLDocument> TXMLDocument::Copy() const
{
    std::shared_ptr<TXMLDocument> doc = LoadFromData(SaveToData(), fFileName, fUse);
    doc->fDiskSize = fDiskSize;
    doc->fDiskDigest = fDiskDigest;
    doc->fModified = fModified;
    return doc;
}

void TXMLDocument::Parse(QByteArray owned)
{
    const QByteArray& data = owned;   // read without detaching
    // Objects that pulled from a document before do not hold this one's values.
    Changed();
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(data[i]); };
    if (data.size() >= 2 && ((byte(0) == 0xFE && byte(1) == 0xFF) || (byte(0) == 0xFF && byte(1) == 0xFE)))
        throw EXmlFileError(LocalizeText(QStringLiteral("UTF-16 and UTF-32 files are not supported")));

    qsizetype pos = 0;
    if (data.startsWith("\xEF\xBB\xBF"))
        pos = 3;
    qsizetype start = pos;
    while (start < data.size() && IsBlank(data[start]))
        ++start;
    if (data.mid(start, 5) == "<?xml" && start + 5 < data.size() && IsBlank(data[start + 5])) {
        const qsizetype end = data.indexOf("?>", start);
        if (end < 0)
            throw EXmlFileError(LocalizeText(QStringLiteral("The XML declaration is not closed")));
        fHasDeclaration = true;
        const QByteArray name = DeclaredEncoding(data.mid(start, end - start));
        const QByteArray key = name.toUpper();
        if (key.isEmpty() || key == "UTF-8" || key == "UTF8") {
            fEncoding = TextEncoding::Utf8;
        } else if (key == "ISO-8859-1" || key == "ISO8859-1" || key == "ISO_8859-1" || key == "LATIN1"
                   || key == "LATIN-1" || key == "L1") {
            fEncoding = TextEncoding::Latin1;
        } else if (key == "US-ASCII" || key == "ASCII") {
            fEncoding = TextEncoding::Ascii;
        } else {
            throw EXmlFileError(LocalizeText(QStringLiteral("The encoding \"%1\" is not supported"))
                                    .arg(QString::fromLatin1(name)));
        }
        fEncodingName = name.isEmpty() ? QStringLiteral("UTF-8") : QString::fromLatin1(name);
        pos = end + 2;
        while (pos < data.size() && IsBlank(data[pos]))
            ++pos;
    }
    fPrologue = data.left(pos);
    fLoadedSize = data.size();

    qsizetype tail = data.size();
    while (tail > pos && IsBlank(data[tail - 1]))
        --tail;
    fEpilogue = data.mid(tail);

    // US-ASCII is read as ISO-8859-1, which holds it, so a stray 8-bit byte is not lost.
    const pugi::xml_encoding encoding
        = fEncoding == TextEncoding::Utf8 ? pugi::encoding_utf8 : pugi::encoding_latin1;
    // The tree is parsed in place, in a text of its own (a text shared with the caller is copied
    // here); the text it was parsed in before goes once the new tree has replaced it.
    const QByteArray previous = std::exchange(fSource, std::move(owned));
    char* const text = fSource.data();
    const pugi::xml_parse_result result
        = fTree.load_buffer_inplace(text + pos, size_t(tail - pos), kParseFlags, encoding);
    if (!result)
        throw EXmlFileError(LocalizeText(QStringLiteral("Not a well-formed XML document: %1 (at byte %2)"))
                                .arg(QString::fromLatin1(result.description()))
                                .arg(qint64(result.offset + pos)));
    if (!fTree.document_element())
        throw EXmlFileError(LocalizeText(QStringLiteral("The document has no document element")));
    // A text that had to be converted (8-bit characters) was parsed in the tree's own converted
    // copy: the text as read is then no longer needed.
    const char* const name = fTree.document_element().name();
    const std::less<const char*> before;
    if (before(name, text) || !before(name, text + fSource.size()))
        fSource = QByteArray();
}

TXMLDocument::ListCursor& TXMLDocument::CursorOf(pugi::xml_node list, const char* tag)
{
    ListCursor& c = fCursors[list.internal_object()];
    if (!c.tag || std::strcmp(c.tag, tag) != 0)
        c = ListCursor{tag, -1, {}, -1};
    return c;
}

pugi::xml_node TXMLDocument::KnownChild(pugi::xml_node parent, const char* tag) const
{
    const auto it = fChildren.find(parent.internal_object());
    if (it == fChildren.end())
        return {};
    for (const TKnownChild& known : it->second)
        if (known.tag == tag)
            return known.child;
    return {};
}

void TXMLDocument::NoteChild(pugi::xml_node parent, const char* tag, pugi::xml_node child)
{
    fChildren[parent.internal_object()].push_back(TKnownChild{tag, child});
}

QByteArray TXMLDocument::SaveToData() const
{
    return fPrologue + Body() + fEpilogue;
}

bool TXMLDocument::MatchesFile() const
{
    if (fFileName.isEmpty())
        return false;
    TFileComparison comparison(fFileName);
    comparison.Expect(fPrologue);
    FileComparingWriter writer(comparison, MaxCode());
    WriteTree(writer);
    writer.Finish();
    comparison.Expect(fEpilogue);
    return comparison.SameToTheEnd();
}

char32_t TXMLDocument::MaxCode() const
{
    switch (fEncoding) {
    case TextEncoding::Latin1: return 0xFF;
    case TextEncoding::Ascii: return 0x7F;
    case TextEncoding::Utf8: break;
    }
    return 0;
}

void TXMLDocument::WriteTree(pugi::xml_writer& writer) const
{
    if (!fAside) {
        fTree.save(writer, "", kSaveFlags, pugi::encoding_utf8);
        return;
    }
    // Raw output of the document is that of its children one after the other.
    for (pugi::xml_node node = fTree.first_child(); node; node = node.next_sibling())
        if (node != fAside)
            node.print(writer, "", kSaveFlags, pugi::encoding_utf8);
}

pugi::xml_node TXMLDocument::Aside()
{
    if (!fAside)
        fAside = fTree.append_child("Aside");
    return fAside;
}

void TXMLDocument::RemoveAside()
{
    if (!fAside)
        return;
    fTree.remove_child(std::exchange(fAside, pugi::xml_node()));
    // Nodes were freed: nothing kept may point at them.
    fCursors.clear();
    fChildren.clear();
}

QByteArray TXMLDocument::Body() const
{
    QByteArray body;
    body.reserve(fLoadedSize + fLoadedSize / 8);   // saves are about the size of the file loaded
    ByteArrayWriter writer(body);
    WriteTree(writer);
    if (const char32_t maxCode = MaxCode())
        body = xmltext::Utf8ToSingleByte(body.constData(), size_t(body.size()), maxCode);
    body = xmltext::WithoutForbiddenReferences(body);
    return body;
}

void TXMLDocument::Save() const
{
    Save(fFileName);
}

void TXMLDocument::Save(const QString& fileName) const
{
    if (fileName.isEmpty())
        throw EXmlFileError(LocalizeText(QStringLiteral("Cannot save: the document has no file name")));
    const QByteArray body = Body();
    QString reason;
    if (!WriteFileAtomically(fileName, {fPrologue, body, fEpilogue}, &reason))
        throw EXmlFileError(LocalizeText(QStringLiteral("Cannot save \"%1\": %2")).arg(fileName, reason));
    if (fileName == fFileName) {
        fModified = false;
        // What was written, recorded as RecordBytes does, without joining the pieces first.
        if (fUse == TDocumentUse::Configuration) {
            fDiskSize = fPrologue.size() + body.size() + fEpilogue.size();
            fDiskDigest = Sha256Of({fPrologue, body, fEpilogue});
        }
    }
}

void TXMLDocument::RecordBytes(QByteArrayView bytes) const
{
    fDiskSize = bytes.size();
    fDiskDigest = Sha256Of({bytes});
}

bool TXMLDocument::ChangedOnDisk() const
{
    if (fDiskDigest.isEmpty() || fFileName.isEmpty())
        return false;
    // Nothing there, or no file at all (a folder in its place): no change of another's to keep;
    // the save goes on and, where it cannot write, says why.
    if (!QFileInfo(fFileName).isFile())
        return false;
    QFile file;
    // Another size is another file; the same size is compared byte for byte through the digest
    // (a change within the same second keeps the time, a touch changes only the time).
    if (QFileInfo(fFileName).size() != fDiskSize)
        return true;
    if (!OpenRegularFile(file, fFileName))
        return true;
    const QByteArray bytes = file.readAll();
    return file.error() != QFileDevice::NoError || Sha256Of({bytes}) != fDiskDigest;
}

void TXMLDocument::RecordFileOnDisk()
{
    // A file that cannot be read is taken as it is: the next save goes over it unasked.
    fDiskDigest.clear();
    QFile file;
    if (fFileName.isEmpty() || !OpenRegularFile(file, fFileName))
        return;
    const QByteArray bytes = file.readAll();
    if (file.error() == QFileDevice::NoError)
        RecordBytes(bytes);
}

} // namespace zel
