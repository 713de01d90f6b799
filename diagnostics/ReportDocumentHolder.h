#pragma once
// What the report data objects (history and walk test, device status, sensitivity) share: the
// report document they fill, bound once from the first file they are given and kept for their
// life, and the steps of an upload: Clear when it starts, the decoder once per reply, Save when
// it ends.

#include "diagnostics/DiagnosticsLog.h"
#include "schemas/DocumentWriters.h"

#include <QByteArray>
#include <QString>

namespace zel {

template <class Root> class TReportDocumentHolder {
public:
    // The text of the empty document and the load function of its binding.
    using TEmptyDocument = QString (*)();
    using TLoader = Root (*)(const QString&);

    TReportDocumentHolder(TEmptyDocument emptyDocument, TLoader loader)
        : fEmptyDocument(emptyDocument), fLoader(loader)
    {
    }
    virtual ~TReportDocumentHolder() = default;
    TReportDocumentHolder(const TReportDocumentHolder&) = delete;
    TReportDocumentHolder& operator=(const TReportDocumentHolder&) = delete;

    QString Filename() const { return fFilename; }
    // Keeps the path Save writes to. When no file is there, writes the empty document there;
    // when no document is bound yet, loads the file and binds it. The document is bound once: a
    // later assignment changes where Save writes, not the document in memory. A file that cannot
    // be written, read or parsed raises EXmlFileError (EXmlInterfaceError for another root);
    // the path is kept and no document is bound, so the next assignment tries again.
    void SetFilename(const QString& fileName)
    {
        fFilename = fileName;
        WriteDocumentIfMissing(fileName, fEmptyDocument());
        if (fRoot.IsNull())
            fRoot = fLoader(fileName);
    }

    bool IsBound() const { return !fRoot.IsNull(); }
    // The bound document's root (a null handle before the first successful SetFilename).
    Root Document() const { return fRoot; }

    // Removes every Record of the bound document; the file is not touched.
    void Clear()
    {
        if (IsBound())
            fRoot.Clear();
    }

    // Writes the bound document to Filename, then removes every Record from memory. A failed
    // write raises EXmlFileError and keeps the records (and the old file whole).
    void Save()
    {
        if (!RequireBound("save"))
            return;
        WriteFile();
        fRoot.Clear();
    }

protected:
    // False, with a warning, when no document is bound yet (no file was given or it failed).
    bool RequireBound(const char* action) const
    {
        if (IsBound())
            return true;
        qCWarning(lcDiagnostics) << "Report data: cannot" << action << "before a report file is bound";
        return false;
    }
    // Writes the bound document to Filename as it is (temporary file and rename).
    void WriteFile() const { fRoot.OwnerDocument().Save(fFilename); }
    // One page of a paged upload whose file is written after every page: decode(Document(),
    // reply) appends the page's records and returns how many, then the file is written. A reply
    // shorter than the page header, or no bound document, changes nothing. True when records
    // were added.
    template <class Decode> bool AppendPage(const QByteArray& reply, int headerSize, const char* what, Decode decode)
    {
        if (!RequireBound("decode a report page"))
            return false;
        if (reply.size() < headerSize) {
            qCWarning(lcDiagnostics) << what << "reply of" << reply.size() << "bytes is shorter than its header; ignored";
            return false;
        }
        const int added = decode(fRoot, reply);
        WriteFile();
        return added > 0;
    }

private:
    TEmptyDocument fEmptyDocument;
    TLoader fLoader;
    Root fRoot;
    QString fFilename;
};

} // namespace zel
