#pragma once
// Seeding of the built-in documents: which file of the program folder receives which built-in
// document at start-up. A built-in file is written when it is missing or older than the program
// (WriteDocumentIfStale) and then takes the program's modification time, so it is renewed once
// after a newer program is installed and a user's later change survives.
//
// The main window seeds in this order:
//   1. SeedTransformFiles, for every channel, before the project store objects are created;
//   2. the project store objects and the activity log (the store writes "Activity.XML" when it
//      is missing);
//   3. SeedUsersFile, before the users store opens "Users.XML";
//   4. the addressable session manager;
//   5. for the addressable channels only, SeedLookupFiles, before the device catalog is created.
// SeedHelpFiles writes the help pages the program ships (its resources under ":/help") below the
// program folder, in the folders named after their help files, by the same rule, for every
// channel.
//
// Files are written into the file-name object's program folder under the names it gives; an
// existing file whose name differs only in letter case is that file. Writing failures raise
// EXmlFileError (at start-up this ends the start like any other error there).

#include "core/Enumerations.h"
#include "schemas/BuiltinDocument.h"
#include "schemas/DocumentWriters.h"

#include <QString>

namespace zel {

// True for ADX_Qor, ADX_KVR, ADX_Wyd and ADX_Sarn.
bool IsAddressableChannel(TChannel channel);

// The fifteen report transformations written at every start, in order.
const TBuiltinDocuments& TransformSeedDocuments();
// The 32 documents of the addressable channels, in order: the nine device catalog tables, the
// nine lookup tables and the internal point map, then the thirteen lookup and diagnostics
// transformations.
const TBuiltinDocuments& LookupSeedDocuments();
// Every built-in document the start-up writes in a channel, in order.
TBuiltinDocuments ChannelSeedDocuments(TChannel channel);

// Writes every document of the list into the folder with WriteDocumentIfStale.
void SeedDocuments(const TBuiltinDocuments& documents, const QString& folder, TFileStamp exeStamp);

// The start-up steps, with the program folder and the executable's stamp (computed once).
void SeedTransformFiles();
void SeedLookupFiles();
void SeedHelpFiles();
// "Users.XML" in the program folder from the empty users document, only when it is missing.
void SeedUsersFile();

} // namespace zel
