#pragma once
// The save stamp of a panel document: LastModified on its root, the current local date and time
// as a day count in the fixed US-English form. A save that does not go through takes the stamp
// back, so the panel still shows when its file was last written and its document is as
// unchanged as before the try (a document whose root had no stamp keeps it, empty).
//
//     TPanelSaveStamp stamp(root);
//     document.Save();   // throws when the file cannot be written: the stamp goes
//     stamp.Keep();

#include "schemas/DocumentKeptBeside.h"
#include "schemas/XmlNode.h"

#include <QString>
#include <string>

namespace zel {

class TPanelSaveStamp {
public:
    // Stamps the root of a bound document.
    explicit TPanelSaveStamp(const TXMLNode& root);
    // Takes the stamp back unless it was kept.
    ~TPanelSaveStamp();
    TPanelSaveStamp(const TPanelSaveStamp&) = delete;
    TPanelSaveStamp& operator=(const TPanelSaveStamp&) = delete;

    // The save went through: the stamp stays.
    void Keep() { fKept = true; }

private:
    TXMLNode fRoot;
    bool fHadStamp = false;
    std::string fOldStamp;
    bool fWasModified = false;
    bool fKept = false;
};

// Writes the current time into LastModified of the root and saves the document to the given
// file (its own file when empty; its own file name is kept). False with the reason in error
// when the document cannot be written; the file on disk and the stamp are then unchanged.
bool StampAndSavePanelDocument(TXMLNode root, const QString& fileName, QString& error);

// The same stamped document written beside its own file (SaveBesideItsFile), for a file changed
// on disk that is left as it is: the stamp is taken back afterwards, so the document holds its
// changes unsaved as before. False with the reason in error when it cannot be written.
bool StampAndSavePanelDocumentBeside(TXMLNode root, TKeptBeside& kept, QString& error);

// True when a save to the document's own file would change what is on disk: the document holds
// what its file does not, or the file is gone. A panel saves only then, so a file nobody changed
// keeps its bytes, its time and the LastModified of its last change.
bool PanelDocumentUnsaved(const TXMLDocument& document);

// True when a save of the document would write over a change made to its file on disk since
// this program read or wrote it: the document holds what its file does not, and the file no
// longer holds what it held then.
bool SaveGoesOverChangeOnDisk(const TXMLDocument& document);
// The reason a save refuses such a file, naming it.
QString ChangedOnDiskText(const QString& fileName);

} // namespace zel
