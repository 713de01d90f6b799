#pragma once
// A document whose file another program or a hand changed on disk since this program read it,
// when nobody is there to say whose change goes (the program ends at a signal): the file stays as
// it is, and what the document holds is written beside it under a name that says what it is,
// "<file name>.unsaved-<yyyyMMdd>-<HHmmss>" ("PANEL3.EXT.unsaved-20261218-101500"), "-2", "-3" ...
// added when that name is taken. Nothing that has the name is written over. The name is no
// marked file of the program's (never taken for a leftover) and no file of a panel's set (a
// second "." before its extension): it stays until the technician does something with it.

#include <QDateTime>
#include <QString>

namespace zel {

class TXMLDocument;

struct TKeptBeside {
    QString File;   // the file changed on disk, left as it is
    QString Beside; // the file that holds this program's version of it
};

// The name of the version of the file kept beside it at that time, before a taken name's suffix.
QString KeptBesideName(const QString& fileName, const QDateTime& when);

// Writes what the document holds beside its own file (KeptBesideName, the first name free),
// whole or not at all. The document keeps its file name and counts as unsaved as before. False,
// with the reason naming the file in error, when it could not be written.
bool SaveBesideItsFile(const TXMLDocument& document, TKeptBeside& kept, QString& error,
                       const QDateTime& when = QDateTime::currentDateTime());

// What the technician and the log read of it: both files named.
QString KeptBesideText(const TKeptBeside& kept);

} // namespace zel
