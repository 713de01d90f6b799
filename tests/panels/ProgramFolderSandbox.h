#pragma once
// Points the program folder at a temporary folder (for the copies of exchanged blocks) and
// restores it afterwards.

#include "core/ProgramValues.h"

#include <QFile>
#include <QTemporaryDir>

namespace zel::test {

class ProgramFolderSandbox {
public:
    ProgramFolderSandbox() : fSaved(ProgramFolder()) { SetProgramFolder(fDir.path()); }
    ~ProgramFolderSandbox() { SetProgramFolder(fSaved); }
    QString Path(const QString& relative) const { return fDir.filePath(relative); }
    QByteArray Read(const QString& relative) const
    {
        QFile f(Path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool OwnerOnly(const QString& relative) const
    {
        return (QFile::permissions(Path(relative)) &
                (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                 QFile::ExeOther)) == 0;
    }

private:
    QTemporaryDir fDir;
    QString fSaved;
};

} // namespace zel::test
