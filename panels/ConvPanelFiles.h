#pragma once
// File steps the conventional and Vox panel objects share: stamping and saving the panel
// document.

#include "panels/PanelTexts.h"
#include "schemas/XmlNode.h"

#include <QString>

namespace zel {

// Writes the current time into LastModified of the root and saves the document to the given
// file (its own file when empty; its own file name is kept). False with the reason in error
// when the document cannot be written; the file on disk and the stamp are then unchanged.
bool StampAndSavePanelDocument(TXMLNode root, const QString& fileName, QString& error);

} // namespace zel
