#pragma once
// The documents the program keeps for a panel in its version folder: "<panel>" and one of the
// kinds below. A rename, its settling after a cut run and a delete move or remove these and
// nothing else: a file of the technician's beside them ("PANEL1.TXT", "PANEL1.notes") stays,
// whatever its name starts with.

#include <QString>
#include <QStringList>

namespace zel {

// Every kind of document the program writes for a panel (TADXFiles names them): its
// configuration and the extension of it, the copies read from the panel and kept before a read,
// the history, status, report, validation and diagnostics documents.
inline constexpr const char* kPanelDocumentKinds[] = {
    ".XML", ".EXT", ".ACT", ".AMP", ".DIA", ".ORG", ".HST", ".STA", ".WAT", ".ADS", ".SEN", ".QRP",
    ".VAL", ".ADV", ".EDV", ".AUK", ".EUK", ".COR", ".DLS", ".DLP", ".DME", ".DMC", ".DAS", ".DSH",
};

// True when the file name is the panel's name followed by one of the kinds, letter case ignored:
// "PANEL1.xml" is a document of "PANEL1", "PANEL1.TXT" and "PANEL1.B.XML" are none.
bool IsPanelDocumentName(const QString& fileName, const QString& panelName);

// The names of the panel's documents in the folder, found as the program finds its files
// (FindFileNoCase): for each kind, the entry of exactly that name, else the first whose name
// equals it ignoring letter case. A folder of such a name is no document; a link is one (it is
// moved or removed as the link).
QStringList PanelDocumentsIn(const QString& folder, const QString& panelName);

} // namespace zel
