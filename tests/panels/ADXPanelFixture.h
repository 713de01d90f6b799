#pragma once
// A program folder with one open project version for the addressable panel tests: the
// file-name object points at the version folder of a sandbox's program folder, the user's
// settings are the sandbox's, and new panel files are written from the templates.

#include "TestSandbox.h"
#include "core/ADXFiles.h"
#include "core/EnumNames.h"
#include "core/FolderRoutines.h"
#include "core/ProjectFolder.h"
#include "panels/ADXPanelModels.h"
#include "schemas/ADXPanelTemplate.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>
#include <memory>

namespace zel::test {

class TTestProjectFolder : public TProjectFolder {
public:
    QString folder;
    QString Folder() override { return folder; }
};

class ADXPanelFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fSandbox.IsValid());
        TADXFiles::Free();
        TADXFiles& files = TADXFiles::Create(
            std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
        QDir().mkpath(files.ProjectsDir());
        ASSERT_TRUE(files.CreateNewProjFolder(QStringLiteral("Plant"), QStringLiteral("01_00_00")));
        fProject.folder = files.GetProjectVersionPath(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
        files.SetPropProject(&fProject);
        Folder = fProject.folder;
    }

    void TearDown() override { TADXFiles::Free(); }

    static TADXFiles& Files() { return TADXFiles::Instance(); }

    // Writes a new panel (".XML" and, unless told otherwise, ".EXT") and returns its ".XML".
    QString NewPanelFile(const QString& name, TPanelType type, bool withExtension = true) const
    {
        const QString file = Files().GetPanelFileName(name);
        EXPECT_TRUE(WriteTextFile(file, GetADXPanelTemplate(name, EnumToStr(type))));
        if (withExtension) {
            EXPECT_TRUE(WriteTextFile(Files().GetPanelExtensionFileName(name), GetADXPanelExtensionTemplate()));
        }
        return file;
    }

    // A panel object of the model, opened on the file and initialized.
    std::unique_ptr<TADXPanel> OpenInitialized(TPanelType type, const QString& file)
    {
        std::unique_ptr<TADXPanel> panel(NewADXPanel(type));
        panel->OnMessage = [this](const QString& text) { Messages << text; };
        EXPECT_TRUE(panel->OpenPanel(file)) << file.toStdString();
        panel->Initialize();
        return panel;
    }

    static QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList FolderFiles() const
    {
        return QDir(Folder).entryList(QDir::Files, QDir::Name);
    }

    QString Folder;
    QStringList Messages;

private:
    TestSandbox fSandbox;
    TTestProjectFolder fProject;
};

} // namespace zel::test
