#pragma once
// A strict XML 1.0 parse of a file by libxml2's xmllint (libxml2-utils), as any other reader of
// the program's files parses them.

#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace zel::test {

// Empty when the file parses; otherwise xmllint's complaint, or why it could not run.
inline QString StrictXmlFault(const QString& file)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        return QStringLiteral("xmllint is not installed (libxml2-utils)");
    QProcess process;
    process.start(xmllint, {QStringLiteral("--noout"), file});
    if (!process.waitForFinished(30000))
        return QStringLiteral("xmllint did not finish");
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardError()) + QStringLiteral(" (exit code ")
           + QString::number(process.exitCode()) + u')';
}

} // namespace zel::test
