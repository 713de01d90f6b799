#include "panels/ConvPanelFiles.h"

#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/FolderRoutines.h"
#include "schemas/XmlError.h"

#include <QDateTime>
#include <QFileInfo>

namespace zel {

QString DayCountNowText()
{
    return FloatToUSText(DateTimeToDayCount(QDateTime::currentDateTime()));
}

bool StampAndSavePanelDocument(TXMLNode root, const QString& fileName, QString& error)
{
    if (root.IsNull())
        return false;
    try {
        root.SetAttribute("LastModified", DayCountNowText());
        if (fileName.isEmpty())
            root.OwnerDocument().Save();
        else
            root.OwnerDocument().Save(fileName);
        return true;
    } catch (const EXmlError& e) {
        error = e.Message();
        return false;
    }
}

} // namespace zel
