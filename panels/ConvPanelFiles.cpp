/*
 * Stamps the document before writing it, so the file on disk carries the new time.
 */
#include "panels/ConvPanelFiles.h"

#include "panels/PanelSaveStamp.h"
#include "schemas/XmlError.h"

namespace zel {

bool StampAndSavePanelDocument(TXMLNode root, const QString& fileName, QString& error)
{
    // A null root fails without a text: error keeps what it held.
    if (root.IsNull())
        return false;
    try {
        TPanelSaveStamp stamp(root);
        if (fileName.isEmpty())
            root.OwnerDocument().Save();
        else
            root.OwnerDocument().Save(fileName);
        // Skipped when Save throws.
        stamp.Keep();
        return true;
    } catch (const EXmlError& e) {
        error = e.Message();
        return false;
    }
}

} // namespace zel
