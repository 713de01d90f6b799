#pragma once
// File steps the conventional and Vox panel objects share: stamping and saving the panel
// document, checking a new panel name and moving a panel's whole file set to a new name.

#include "schemas/XmlNode.h"

#include <QString>

namespace zel {

// The refusals of a rename, as the user sees them.
inline constexpr const char* PanelNameBlankText = "Panel Name Cannot be Blank";
inline constexpr const char* PanelNameNotUniqueText = "Panel name must be unique";
// Open failures.
inline constexpr const char* FileDoesNotExistText = " File does not exist!";
inline constexpr const char* CannotParseDataText = "Cannot parse data";

// The current local date and time as a day count in the fixed US-English form.
QString DayCountNowText();

// Writes the current time into LastModified of the root and saves the document to the given
// file (its own file when empty; its own file name is kept). False with the reason in error
// when the document cannot be written; the file on disk is then unchanged.
bool StampAndSavePanelDocument(TXMLNode root, const QString& fileName, QString& error);

// The text that refuses the new panel name, or empty text when the name may be used: blank (or
// only blanks), or the name of a panel document that exists already in the open version.
QString PanelRenameRefusal(const QString& newPanelName);

// Moves the panel document "<old>.XML" to the new name, then every other file "<old>.<ext>" of
// the version folder (history, status, copies...). False, with nothing moved, when the document
// cannot be moved; another file that cannot be moved (its new name taken) stays where it is.
bool MovePanelFileSet(const QString& oldPanelName, const QString& newPanelName);

} // namespace zel
