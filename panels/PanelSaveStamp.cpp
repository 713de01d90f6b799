/*
 * Puts the save time on a panel document's root for the length of a save, and tells whether a save
 * is due or would overwrite a change on disk. A guard object stamps when built and, when
 * destroyed, restores the old value and modified state unless Keep was called. Both save functions
 * rely on that scope to undo the stamp.
 */
#include "panels/PanelSaveStamp.h"

#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "schemas/XmlError.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace zel {

namespace {
constexpr const char* kStamp = "LastModified";
}

TPanelSaveStamp::TPanelSaveStamp(const TXMLNode& root) : fRoot(root)
{
    const pugi::xml_attribute old = fRoot.Node().attribute(kStamp);
    fHadStamp = !old.empty();
    // Copied into a string, because pugixml's value pointer does not outlast the new stamp.
    fOldStamp = old.value();
    // Has to be read before the stamp is set, so that it tells the state the destructor must
    // restore.
    fWasModified = fRoot.OwnerDocument().Modified();
    fRoot.SetAttribute(kStamp, FloatToUSText(DateTimeToDayCount(QDateTime::currentDateTime())));
}

TPanelSaveStamp::~TPanelSaveStamp()
{
    if (fKept)
        return;
    fRoot.Node().attribute(kStamp).set_value(fOldStamp.c_str());
    // A stamp the file did not have stays in the tree, empty (bindings may point at it), as a
    // value read while missing does: no change. The document is as changed as it was.
    fRoot.OwnerDocument().RestoreModified(fWasModified);
}

bool StampAndSavePanelDocument(TXMLNode root, const QString& fileName, QString& error)
{
    if (root.IsNull())
        return false;
    try {
        TPanelSaveStamp stamp(root);
        if (fileName.isEmpty())
            root.OwnerDocument().Save();
        else
            root.OwnerDocument().Save(fileName);
        stamp.Keep();
        return true;
    } catch (const EXmlError& e) {
        // Unwinding has already destroyed the guard, so the old stamp is back by now.
        error = e.Message();
        return false;
    }
}

bool StampAndSavePanelDocumentBeside(TXMLNode root, TKeptBeside& kept, QString& error)
{
    if (root.IsNull())
        return false;
    // Never kept: the result is computed with the new stamp in place, then the guard takes it back
    // even on success.
    const TPanelSaveStamp stamp(root);
    return SaveBesideItsFile(root.OwnerDocument(), kept, error);
}

bool PanelDocumentUnsaved(const TXMLDocument& document)
{
    return document.HasUnsavedChanges() || !QFileInfo(document.FileName()).isFile();
}

bool SaveGoesOverChangeOnDisk(const TXMLDocument& document)
{
    return document.HasUnsavedChanges() && document.ChangedOnDisk();
}

QString ChangedOnDiskText(const QString& fileName)
{
    return Tr("%1 was changed on disk since this program read it.").arg(QDir::toNativeSeparators(fileName));
}

} // namespace zel
