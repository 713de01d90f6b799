#pragma once
// Points the program folder at a temporary folder (for the copies of exchanged blocks) and
// restores it afterwards. Reading a file, and the end of the sandbox, wait for the copies queued
// so far to be written.

#include "core/ProgramValues.h"
#include "panels/ExchangeCopyWriter.h"

#include <QFile>
#include <QTemporaryDir>

namespace zel::test {

class ProgramFolderSandbox {
public:
    ProgramFolderSandbox() : fSaved(ProgramFolder()) { SetProgramFolder(fDir.path()); }
    ~ProgramFolderSandbox()
    {
        TExchangeCopyWriter::Instance().Flush();
        SetProgramFolder(fSaved);
    }
    QString Path(const QString& relative) const { return fDir.filePath(relative); }
    QByteArray Read(const QString& relative) const
    {
        TExchangeCopyWriter::Instance().Flush();
        QFile f(Path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool OwnerOnly(const QString& relative) const
    {
        TExchangeCopyWriter::Instance().Flush();
        return (QFile::permissions(Path(relative)) &
                (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                 QFile::ExeOther)) == 0;
    }

private:
    QTemporaryDir fDir;
    QString fSaved;
};

} // namespace zel::test
