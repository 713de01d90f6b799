#pragma once
// The per-panel document a diagnostics holder keeps: bound by file name, written from its empty
// text when the file is missing, loaded when nothing is bound yet or the name changed, and kept
// in memory (changes included) while the same name is bound again.

#include "core/CommonRoutines.h"
#include "diagnostics/DiagnosticsLog.h"
#include "schemas/DocumentWriters.h"
#include "schemas/XmlNode.h"

#include <QDateTime>
#include <QString>

namespace zel {

// The current date and time as the diagnostics documents write it: a day count in general
// number form with "." as separator.
inline QString DiagnosticsNowText() { return FloatToUSText(DateTimeToDayCount(QDateTime::currentDateTime())); }

template <class Root> class TDiagnosticsDocument {
public:
    // Binds the file. A file that cannot be written or loaded raises EXmlFileError (or
    // EXmlInterfaceError for a document of another kind); the holder is then left without a
    // document, so nothing of the previous panel can be saved under the new name.
    void Bind(const QString& fileName, const QString& emptyText)
    {
        const QString oldName = fFileName;
        fFileName = fileName;
        try {
            WriteDocumentIfMissing(fileName, emptyText);
            if (fRoot.IsNull() || fileName != oldName)
                fRoot = LoadDocument<Root>(fileName);
        } catch (...) {
            fRoot = Root();
            throw;
        }
    }

    bool IsBound() const { return !fRoot.IsNull(); }
    const QString& FileName() const { return fFileName; }
    Root& Document() { return fRoot; }

    // Saves the bound document to its file name (EXmlFileError when it cannot be written); does
    // nothing when no document is bound.
    void Save() const
    {
        if (IsBound())
            fRoot.OwnerDocument().Save(fFileName);
        else
            qCWarning(lcDiagnostics) << "Nothing to save: no document bound for" << fFileName;
    }

    // Removes every item and saves.
    void Clear()
    {
        if (!IsBound())
            return;
        fRoot.Clear();
        Save();
    }

private:
    QString fFileName;
    Root fRoot;
};

} // namespace zel
