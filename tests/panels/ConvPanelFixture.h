#pragma once
// A program folder with one open project version for the conventional and Vox panel tests: the
// file-name object (English texts) points at the version folder, the user's settings live in
// a temporary folder, and new panel files are written from the templates.

#include "core/ADXFiles.h"
#include "core/EnumNames.h"
#include "core/FolderRoutines.h"
#include "core/ProjectFolder.h"
#include "core/PropText.h"
#include "panels/ConvPanelModels.h"
#include "panels/VoxPanelModels.h"
#include "schemas/ConvPanelTemplates.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <pugixml.hpp>

namespace zel::test {

class TConvTestProjectFolder : public TProjectFolder {
public:
    QString folder;
    QString Folder() override { return folder; }
};

// The panel object class the main window creates for a conventional or Vox panel type.
inline std::unique_ptr<TPanelBase> NewConvFamilyPanel(TPanelType type)
{
    switch (type) {
    case TPanelType::TorA: return std::make_unique<TPanelTorA>();
    case TPanelType::TorB: return std::make_unique<TPanelTorB>();
    case TPanelType::TorC: return std::make_unique<TPanelTorC>();
    case TPanelType::QorD: case TPanelType::VoxA: case TPanelType::TornelA: return std::make_unique<TPanelVoxA>();
    case TPanelType::QorE: case TPanelType::VoxB: case TPanelType::TornelB: return std::make_unique<TPanelVoxB>();
    case TPanelType::QorF: case TPanelType::VoxC: case TPanelType::TornelC: return std::make_unique<TPanelVoxC>();
    default: return nullptr;
    }
}

class ConvPanelFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fHome.isValid());
        fHadHome = qEnvironmentVariableIsSet("ZELCOR_HOME");
        fSavedHome = qEnvironmentVariable("ZELCOR_HOME");
        qputenv("ZELCOR_HOME", fHome.path().toLocal8Bit());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, fHome.filePath(QStringLiteral("settings")));
        TADXFiles::Free();
        TADXFiles& files = TADXFiles::Create(
            std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
        ASSERT_TRUE(QDir().mkpath(files.ProjectsDir()));
        ASSERT_TRUE(files.CreateNewProjFolder(QStringLiteral("Site"), QStringLiteral("01_00_00")));
        fProject.folder = files.GetProjectVersionPath(QStringLiteral("Site"), QStringLiteral("01_00_00"));
        files.SetPropProject(&fProject);
        Folder = fProject.folder;
    }

    void TearDown() override
    {
        TADXFiles::Free();
        if (fHadHome)
            qputenv("ZELCOR_HOME", fSavedHome.toLocal8Bit());
        else
            qunsetenv("ZELCOR_HOME");
    }

    static TADXFiles& Files() { return TADXFiles::Instance(); }

    // Writes a new panel file of the type and returns its path.
    static QString NewPanelFile(const QString& name, TPanelType type)
    {
        const QString file = Files().GetPanelFileName(name);
        EXPECT_TRUE(WriteTextFile(file, GetConvPanelTemplate(type)));
        return file;
    }

    // The panel object of the type, opened on the file and initialized, its errors collected.
    template <class Panel = TPanelBase>
    std::unique_ptr<Panel> Open(TPanelType type, const QString& file)
    {
        std::unique_ptr<TPanelBase> panel = NewConvFamilyPanel(type);
        panel->OnShowError = [this](QObject*, const QString& text) { Errors << text; };
        EXPECT_TRUE(panel->OpenPanel(file)) << file.toStdString() << " " << panel->GetLastError().toStdString();
        panel->Initialize();
        return std::unique_ptr<Panel>(static_cast<Panel*>(panel.release()));
    }

    static QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The text an XPath expression selects in a file (an attribute's value), and whether it
    // selects anything.
    static bool Select(const QString& path, const char* xpath, QString& text)
    {
        pugi::xml_document doc;
        const QByteArray bytes = ReadAll(path);
        if (!doc.load_buffer(bytes.constData(), std::size_t(bytes.size()), pugi::parse_default, pugi::encoding_latin1))
            return false;
        const pugi::xpath_node node = doc.select_node(xpath);
        if (!node)
            return false;
        text = QString::fromUtf8(node.attribute() ? node.attribute().value() : node.node().child_value());
        return true;
    }
    static QString Stored(const QString& path, const char* xpath)
    {
        QString text;
        EXPECT_TRUE(Select(path, xpath, text)) << xpath;
        return text;
    }

    QStringList FolderFiles() const { return QDir(Folder).entryList(QDir::Files, QDir::Name); }

    QString Folder;
    QStringList Errors;

private:
    QTemporaryDir fHome;
    TConvTestProjectFolder fProject;
    QString fSavedHome;
    bool fHadHome = false;
};

} // namespace zel::test
