#pragma once
// A program folder with one open project version for the conventional and Vox panel tests: the
// file-name object (English texts) points at the version folder of a sandbox's program folder,
// the user's settings are the sandbox's, and new panel files are written from the templates.

#include "TestSandbox.h"
#include "core/ADXFiles.h"
#include "core/EnumNames.h"
#include "core/FolderRoutines.h"
#include "core/ProjectFolder.h"
#include "core/PropRemoteModule.h"
#include "core/PropText.h"
#include "core/StringCipher.h"
#include "panels/ConvPanelModels.h"
#include "panels/VoxPanelModels.h"
#include "schemas/ConvPanelTemplates.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>
#include <memory>
#include <pugixml.hpp>

namespace zel::test {

// One mapped property of a panel of either family: the object it belongs to, a value written
// through it, where the saved file stores it and what a reopened panel reads.
using ObjectOf = QObject* (*)(TPanelBase&);

struct PanelRoundTrip {
    const char* label;
    ObjectOf object;
    const char* prop;
    const char* value;
    const char* xpath;     // the attribute in the saved file
    const char* stored;    // its text; nullptr: enciphered (deciphers to the value)
    const char* readBack;  // what a reopened panel reads; nullptr: the value
};

inline void PrintTo(const PanelRoundTrip& c, std::ostream* os) { *os << c.label; }

// The objects both families have.
inline QObject* ContactObj(TPanelBase& p) { return p.PropPanelContact(); }
inline QObject* BannerObj(TPanelBase& p) { return p.PropBanner(); }
inline QObject* DialerObj(TPanelBase& p) { return p.PropDialer(); }
inline QObject* DialerConfigObj(TPanelBase& p) { return p.PropDialerConfig(); }
inline QObject* RemoteObj(TPanelBase& p) { return static_cast<TConvFamilyPanel&>(p).PropRemoteModule(); }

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
        ASSERT_TRUE(fSandbox.IsValid());
        TADXFiles::Free();
        TADXFiles& files = TADXFiles::Create(
            std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
        ASSERT_TRUE(QDir().mkpath(files.ProjectsDir()));
        ASSERT_TRUE(files.CreateNewProjFolder(QStringLiteral("Site"), QStringLiteral("01_00_00")));
        fProject.folder = files.GetProjectVersionPath(QStringLiteral("Site"), QStringLiteral("01_00_00"));
        files.SetPropProject(&fProject);
        Folder = fProject.folder;
    }

    void TearDown() override { TADXFiles::Free(); }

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

    // Writes the property through a new panel of the type and saves it; then the stored text
    // (never the plain text of an enciphered one) and what a reopened panel reads.
    void ExpectRoundTrip(TPanelType type, const PanelRoundTrip& c)
    {
        const QString file = NewPanelFile(QStringLiteral("RT"), type);
        {
            auto panel = Open(type, file);
            SetPropText(c.object(*panel), QString::fromUtf8(c.prop), QString::fromUtf8(c.value));
            ASSERT_TRUE(panel->SavePanel()) << panel->GetLastError().toStdString();
        }
        const QString stored = Stored(file, c.xpath);
        if (c.stored) {
            EXPECT_EQ(stored, QString::fromUtf8(c.stored));
        } else {
            EXPECT_NE(stored, QString::fromUtf8(c.value)) << "never the plain text";
            EXPECT_EQ(DecryptText(stored), QString::fromUtf8(c.value));
        }
        auto reopened = Open(type, file);
        EXPECT_EQ(GetPropText(c.object(*reopened), QString::fromUtf8(c.prop)),
                  QString::fromUtf8(c.readBack ? c.readBack : c.value));
    }

    QString Folder;
    QStringList Errors;

private:
    TestSandbox fSandbox;
    TConvTestProjectFolder fProject;
};

} // namespace zel::test
