#pragma once
// A program folder holding the built-in lookup tables and their transformations, the product
// channel, and the process-wide panel status holder, all put back as they were afterwards; and a
// configured addressable panel whose model and database version the holders read.

#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "diagnostics/PanelStatus.h"
#include "schemas/DocumentSeeding.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zel::test {

class DiagnosticsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fDir.isValid());
        SetProgramFolder(fDir.path() + QLatin1Char('/'));
        SeedDocuments(LookupSeedDocuments(), ProgramFolder(), 0);
        fPanel.reset(CreateProp<TPropADXPanel>(nullptr));
    }
    void TearDown() override
    {
        TPanelStatus::Release();
        fPanel.reset();
        SetProgramFolder(fSavedFolder);
        SetCurrentChannel(fSavedChannel);
    }

    // The configured panel of that model and database version.
    TPropADXPanel& Panel(TPanelType model, int databaseVersion)
    {
        fPanel->SetModel(model);
        fPanel->SetDatabase_Version(QString::number(databaseVersion));
        return *fPanel;
    }
    QString Path(const QString& relative) const { return fDir.filePath(relative); }
    QByteArray Read(const QString& relative) const
    {
        QFile f(Path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Write(const QString& relative, const QByteArray& bytes) const
    {
        QFile f(Path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    std::unique_ptr<TPropADXPanel> fPanel;

private:
    QTemporaryDir fDir;
    QString fSavedFolder = ProgramFolder();
    TChannel fSavedChannel = CurrentChannel();
};

} // namespace zel::test
