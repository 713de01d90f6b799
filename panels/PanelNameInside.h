#pragma once
// A panel's configuration and the copies of it (".XML", ".ACT", ".AMP", ".DIA") carry the
// panel's name inside: the PanelName of their root. The opening of a panel shows it under the name
// the project lists without writing that name (nothing was typed); so a rename, and the settling
// of a rename a cut run left, write the name into them themselves, once, as part of the move.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace zel {

// What a panel's document says of itself; Read false when it is no regular file that reads as an
// XML document (a link, a pipe, a damaged file: the opening tells of it, not this).
struct TPanelDocumentInside {
    bool Read = false;
    QString Name;   // PanelName of the root; empty when it has none
    QString Model;  // Model of the root; empty when it has none
};
TPanelDocumentInside ReadPanelDocumentInside(const QString& path);

// True for a document that carries the panel's name inside: its configuration and the copies.
bool CarriesPanelName(const QString& fileName);

class TPanelNameInside {
public:
    // Gives every document of the list (names in the folder) that carries the panel's name and
    // names it otherwise the name, each written whole through a temporary file. A document that
    // reads as none (ReadPanelDocumentInside) is left as it is. False, with *failed naming the
    // file and *reason saying why, when one cannot be written: those this call wrote are put back.
    bool Write(const QString& folder, const QStringList& fileNames, const QString& name, QString* failed,
               QString* reason);
    // Puts back what Write wrote (after a move that failed); false when a file could not be.
    bool Undo();
    // The files written.
    QStringList Written() const;

private:
    QList<std::pair<QString, QByteArray>> fWritten; // path, what it held before
};

} // namespace zel
