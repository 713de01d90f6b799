#pragma once
// Files for the document tests: a temporary folder (the program folder of a sandbox, the user's
// settings in one too), writing and reading raw bytes.

#include "TestSandbox.h"
#include "schemas/SmallDocumentTemplates.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace zel::test {

class XmlFiles : public ::testing::Test {
protected:
    QString Folder() const { return fSandbox.Home(); }
    QString PathOf(const QString& name) const { return QDir(Folder()).filePath(name); }

    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(PathOf(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return PathOf(name);
    }

    QByteArray Read(const QString& name) const
    {
        QFile f(PathOf(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QStringList Entries() const { return QDir(Folder()).entryList(QDir::Files | QDir::Hidden); }

    TestSandbox fSandbox;
};

// The new conventional status document, as the panel models write it.
inline QByteArray StatusTemplateText()
{
    return GetPanelStatusTemplate().toLatin1();
}

} // namespace zel::test
