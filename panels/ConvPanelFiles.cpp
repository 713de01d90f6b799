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

QString PanelRenameRefusal(const QString& newPanelName)
{
    if (newPanelName.trimmed().isEmpty())
        return QLatin1String(PanelNameBlankText);
    if (TADXFiles::Instance().PanelFileExist(newPanelName))
        return QLatin1String(PanelNameNotUniqueText);
    return {};
}

bool MovePanelFileSet(const QString& oldPanelName, const QString& newPanelName)
{
    TADXFiles& files = TADXFiles::Instance();
    if (!files.RenamePanelFile(oldPanelName, newPanelName))
        return false;
    const QString folder = QFileInfo(files.GetPanelFileName(newPanelName)).path();
    RenameFileSet(folder, oldPanelName, newPanelName);
    return true;
}

} // namespace zel
