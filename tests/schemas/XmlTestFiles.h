#pragma once
// Files for the document tests: a temporary folder, writing and reading raw bytes.

#include "schemas/SmallDocumentTemplates.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zel::test {

class XmlFiles : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return fDir.filePath(name); }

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

    QStringList Entries() const { return QDir(fDir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir fDir;
};

// The new conventional status document, as the panel models write it.
inline QByteArray StatusTemplateText()
{
    return GetPanelStatusTemplate().toLatin1();
}

} // namespace zel::test
