#include "panels/ExchangeCopy.h"

#include "core/ADXPropDecl.h"
#include "core/FolderRoutines.h"
#include "core/ProgramValues.h"
#include "panels/PanelsLog.h"

#include <QDir>
#include <QFile>

namespace zel {

void WriteExchangeCopy(const QString& folder, const QString& fileName, QByteArrayView bytes)
{
    const QString dir = QDir(ProgramFolder()).filePath(folder);
    const QString path = QDir(dir).filePath(fileName);
    QString error;
    bool ok = QDir().mkpath(dir);
    if (!ok)
        error = QStringLiteral("cannot make the folder");
    ok = ok && WriteOwnerOnlyCopyAtomically(path, bytes, &error);
    if (!ok) {
        qCWarning(lcPanels) << "copy of an exchanged block not written:" << path << error;
        throw EExchangeCopyError((Tr("Cannot create file") + QStringLiteral(" \"%1\". %2").arg(QDir::toNativeSeparators(path), error)).toStdString());
    }
}

} // namespace zel
