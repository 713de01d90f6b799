#pragma once
// One XML file held in memory: the pugixml tree, the file name it was loaded from and the
// declaration it began with. Element bindings (XmlNode.h) point into the tree and share
// ownership of the document, so the document lives as long as any of its elements.
//
// Loading reads the declaration's encoding itself and hands it to pugixml explicitly:
// ISO-8859-1 (and US-ASCII, read as its superset) is converted to the tree's UTF-8, UTF-8 is
// read as it is, and a file without a declaration is UTF-8. Whitespace between elements is
// kept, so a saved file keeps the layout it was loaded with; elements added later get no
// indentation. Saving writes back the declaration exactly as it was read (none when there was
// none) and the text in the declared encoding; a character the encoding cannot hold is written
// as a character reference. A save goes through a temporary file and a rename: when it fails
// the old file is left whole and EXmlFileError says why.
//
// pugixml never expands entities of a DOCTYPE; nothing here changes that.

#include "core/DocumentGeneration.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include <pugixml.hpp>

namespace zel {

// What a document is read by. Objects that pull their values from documents skip a pull while
// no configuration document changed (DocumentGeneration.h); a standalone document (a lookup
// table the exchanges rebuild, a panel file the upgrade rewrites) feeds no such object, so loading
// and changing it leaves what they pulled valid; nor is it compared with its file (ChangedOnDisk).
enum class TDocumentUse { Configuration, Standalone };

class TXMLDocument {
public:
    // Reads and parses a file. A missing or unreadable file, a file that is not well-formed
    // XML, has no document element or declares an encoding we do not handle raises EXmlFileError.
    static std::shared_ptr<TXMLDocument> Load(const QString& fileName,
                                              TDocumentUse use = TDocumentUse::Configuration);
    // Parses text already in memory; fileName is only remembered for a later Save().
    static std::shared_ptr<TXMLDocument> LoadFromData(const QByteArray& data, const QString& fileName = QString(),
                                                      TDocumentUse use = TDocumentUse::Configuration);
    // A document of its own that holds what this one holds as a save would write it (the element
    // kept aside left out), with its file name, its modified state and what its file held when
    // this program last read or wrote it: put back in this one's place later, it is as this one
    // was.
    std::shared_ptr<TXMLDocument> Copy() const;

    TXMLDocument(const TXMLDocument&) = delete;
    TXMLDocument& operator=(const TXMLDocument&) = delete;

    QString FileName() const { return fFileName; }
    void SetFileName(const QString& fileName) { fFileName = fileName; }
    // The encoding that the declaration names, or "UTF-8" when there is no declaration.
    QString Encoding() const { return fEncodingName; }
    bool HasDeclaration() const { return fHasDeclaration; }

    // Saves to the current file name, or to the given one (the file name is not changed).
    void Save() const;
    void Save(const QString& fileName) const;
    // The bytes a save writes.
    QByteArray SaveToData() const;
    // True when a save to the document's own file would write the bytes that file holds now.
    bool MatchesFile() const;
    // True when the document's own file no longer holds the bytes this program last read from it
    // or wrote to it: another program (or a hand) changed it since, and a save would write over
    // that change. A file that cannot be read counts as changed; a file that is gone, a
    // document never read from or written to its own file, or a standalone one, does not. A
    // touch that leaves the bytes as they were is no change.
    bool ChangedOnDisk() const;
    // The program takes the file as it is on disk now as the one it read (the technician chose
    // to write over a change made there, or the program itself wrote it by other means): the
    // next ChangedOnDisk compares with these bytes; a file that cannot be read is no longer
    // compared with anything.
    void RecordFileOnDisk();
    // Takes over the other document's record of what its own file held (a document put in its
    // place, with the text it held before a change that could not be saved): a change made on
    // disk since the other read it is still one, and a save still asks before writing over it.
    void TakeFileRecordOf(const TXMLDocument& other)
    {
        fDiskSize = other.fDiskSize;
        fDiskDigest = other.fDiskDigest;
    }
    // True once the bindings changed the tree (an attribute written with another text, an
    // element added to a list, an element removed) since it was loaded or last saved to its own
    // file. A value read while missing, which the tree then holds empty or with its default, is
    // no change.
    bool Modified() const { return fModified; }
    void MarkModified()
    {
        fModified = true;
        Changed();
    }
    // True when the tree holds what its own file does not: changed since it was loaded or last
    // saved there, and a save would write other bytes than the file holds.
    bool HasUnsavedChanges() const { return fModified && !MatchesFile(); }
    // Puts the modified state back after a change was taken back by hand (the stamp of a save
    // that failed); whoever pulled from the document pulls again.
    void RestoreModified(bool modified)
    {
        fModified = modified;
        Changed();
    }

    pugi::xml_node DocumentElement() const { return fTree.document_element(); }

    // An element beside the document element that saves and the comparison with the file leave
    // out: nodes of the tree are moved there to be kept aside for a while (pugixml moves nodes
    // only within their document). Made when first asked for; RemoveAside frees it with what it
    // holds. Neither changes what the document saves.
    pugi::xml_node Aside();
    void RemoveAside();

    // ---- used by the element bindings ----
    // A cursor per list element: the item tag, the last position reached in the list and its
    // item count, so a walk over one list stays linear while walks over other lists come in
    // between. A cursor never points into a changed list: a child added to an element drops
    // that element's cursor, and any removal (which may free the nodes of every list below the
    // removed one) drops them all.
    struct ListCursor {
        const char* tag = nullptr;
        int index = -1;          // position of item below, -1 when none
        pugi::xml_node item;
        int count = -1;          // item count, -1 when not known
    };
    // The cursor of the list element for items of that tag; a fresh one when there was none or
    // it was kept for another tag.
    ListCursor& CursorOf(pugi::xml_node list, const char* tag);
    void ChildAdded(pugi::xml_node parent)
    {
        fModified = true;
        ChildFilledIn(parent);
    }
    // A value read while missing was added empty (or with its default): the tree holds it from
    // now on, but nothing was changed, and the document is no more modified than it was.
    void FilledIn() const { Changed(); }
    void ChildFilledIn(pugi::xml_node parent)
    {
        Changed();
        fCursors.erase(parent.internal_object());
        fChildren.erase(parent.internal_object());
    }
    void ChildRemoved()
    {
        fModified = true;
        Changed();
        fCursors.clear();
        fChildren.clear();
    }
    // The first child element of that tag found last time under the parent; null when none
    // was noted. Kept like the cursors: an added child drops its parent's, a removal drops all.
    pugi::xml_node KnownChild(pugi::xml_node parent, const char* tag) const;
    void NoteChild(pugi::xml_node parent, const char* tag, pugi::xml_node child);

private:
    enum class TextEncoding { Utf8, Latin1, Ascii };

    explicit TXMLDocument(TDocumentUse use) : fUse(use) {}
    void Changed() const
    {
        if (fUse == TDocumentUse::Configuration)
            DocumentChanged();
    }
    void Parse(QByteArray data);
    QByteArray Body() const;
    // The highest character code the file's encoding holds as one byte; 0 for UTF-8.
    char32_t MaxCode() const;
    // Writes the tree as a save does: without the element kept aside.
    void WriteTree(pugi::xml_writer& writer) const;

    const TDocumentUse fUse;
    // The text as read: the tree is parsed in it and its names and values lie in it, so it is
    // kept as long as the tree (and freed after it).
    QByteArray fSource;
    pugi::xml_document fTree;
    QString fFileName;
    QString fEncodingName = QStringLiteral("UTF-8");
    TextEncoding fEncoding = TextEncoding::Utf8;
    bool fHasDeclaration = false;
    QByteArray fPrologue;   // byte-order mark, declaration and the whitespace after it, as read
    QByteArray fEpilogue;   // whitespace after the document element, as read
    qsizetype fLoadedSize = 0;
    // What the own file held when this program last read or wrote it: its size and the digest
    // of its bytes; no digest when nothing was recorded.
    void RecordBytes(QByteArrayView bytes) const;
    mutable qint64 fDiskSize = -1;
    mutable QByteArray fDiskDigest;
    mutable bool fModified = false;
    std::unordered_map<const pugi::xml_node_struct*, ListCursor> fCursors;
    struct TKnownChild {
        std::string tag;
        pugi::xml_node child;
    };
    std::unordered_map<const pugi::xml_node_struct*, std::vector<TKnownChild>> fChildren;
    pugi::xml_node fAside;
};

} // namespace zel
