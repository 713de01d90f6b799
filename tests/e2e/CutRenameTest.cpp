// A panel renamed in the inspector, the run cut by a kill at each step of the rename (its record
// written, the project saved, each of the panel's files moved): the version folder as the kill
// left it is opened again through "&Open...", and the panel shows under one name, old or new,
// with all its files, and opens without a word.

#include "CaseName.h"
#include "FilesBelow.h"
#include "InspectorFixture.h"

#include "app/project/ProjectArchiveDialogs.h"
#include "core/ADXFiles.h"
#include "core/FolderRoutines.h"
#include "panels/PanelBase.h"
#include "panels/PanelRenameRecord.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <vector>

namespace zel::test {
namespace {

struct TCutRenameCase {
    const char* Name;
    const char* Panel;
    int Code; // of the panel's node
    // A companion file put beside a panel whose new document has none (a copy of its document,
    // as a read from the panel keeps the configuration it found): the rename moves a set of two.
    const char* Companion = nullptr;
};
void PrintTo(const TCutRenameCase& c, std::ostream* os) { *os << c.Name; }

class CutRenameFixture : public InspectorFixture {
protected:
    void TearDown() override
    {
        TPanelRenameRecord::StepHook() = nullptr;
        InspectorFixture::TearDown();
    }
    static QString VersionFolder()
    {
        return TADXFiles::Instance().GetProjectVersionPath(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
    }
    // The version folder as it is now: every file, hidden ones included.
    using TFolderState = std::map<QString, QByteArray>;
    static void PutBack(const TFolderState& state)
    {
        ASSERT_TRUE(DeleteFolder(VersionFolder()));
        for (const auto& [name, bytes] : state) {
            const QString path = QDir(VersionFolder()).filePath(name);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
            file.write(bytes);
        }
    }
    // The extensions of the panel's files in the version folder, in upper case, sorted.
    static QStringList ExtensionsOf(const QString& panel)
    {
        QStringList extensions;
        for (const QString& name : QDir(VersionFolder()).entryList(QDir::Files | QDir::Hidden))
            if (IsFileOfSet(name, panel))
                extensions << name.mid(panel.size() + 1).toUpper();
        extensions.sort();
        return extensions;
    }
    // Renames the panel in the inspector, as the technician does, noting the version folder as a
    // kill would have left it after each step of the rename.
    std::vector<TFolderState> RenameNotingEachStep(const QString& oldName, int code, const QString& newName)
    {
        Open(Node(oldName, code));
        auto* editor = qobject_cast<QLineEdit*>(ClickValue("Panel_Name"));
        EXPECT_NE(editor, nullptr);
        std::vector<TFolderState> cut;
        if (!editor)
            return cut;
        TPanelRenameRecord::StepHook() = [&cut] { cut.push_back(FilesBelow(VersionFolder())); };
        Press(Qt::Key_End);
        while (!editor->text().isEmpty())
            Press(Qt::Key_Backspace);
        Type(newName + u'\r');
        Settle();
        TPanelRenameRecord::StepHook() = nullptr;
        EXPECT_EQ(Window->Model().Panel()->GetPanelName(), newName);
        return cut;
    }
};

class CutRename : public CutRenameFixture, public ::testing::WithParamInterface<TCutRenameCase> {};

TEST_P(CutRename, TheNextOpeningShowsThePanelUnderOneNameWithAllItsFiles)
{
    const TCutRenameCase& c = GetParam();
    const QString oldName = QString::fromLatin1(c.Panel);
    const QString newName = QStringLiteral("NORTH");
    StartWithPlant();
    if (c.Companion) {
        const QDir version(VersionFolder());
        ASSERT_TRUE(QFile::copy(version.filePath(oldName + QStringLiteral(".XML")),
                                version.filePath(oldName + QString::fromLatin1(c.Companion))));
    }
    const QStringList extensions = ExtensionsOf(oldName);
    ASSERT_GE(extensions.size(), 2) << "a panel with companion files";
    const std::vector<TFolderState> cut = RenameNotingEachStep(oldName, c.Code, newName);
    ASSERT_FALSE(HasFailure());
    // The record written, the project saved, then one step for each file moved.
    ASSERT_EQ(cut.size(), size_t(2 + extensions.size()));
    Window->MenuAction(QStringLiteral("&Close"))->trigger();
    Settle();

    for (size_t step = 0; step < cut.size(); ++step) {
        SCOPED_TRACE("killed after step " + std::to_string(step + 1));
        ASSERT_NO_FATAL_FAILURE(PutBack(cut[step]));
        Dialogs.Shown.clear();
        Window->MenuAction(QStringLiteral("&Open..."))->trigger();
        Settle();
        ASSERT_TRUE(Window->ProjectOpen());

        // Before the project was saved the rename had not happened; after, it had.
        const QString shown = step == 0 ? oldName : newName;
        const QString gone = step == 0 ? newName : oldName;
        EXPECT_NE(Node(shown, c.Code), nullptr) << shown.toStdString();
        EXPECT_EQ(Node(gone, c.Code), nullptr) << gone.toStdString();
        EXPECT_EQ(ExtensionsOf(shown), extensions);
        EXPECT_EQ(ExtensionsOf(gone), QStringList());
        EXPECT_EQ(QDir(VersionFolder()).entryList({QStringLiteral(".zelcor-*")}, QDir::Files | QDir::Hidden),
                  QStringList())
            << "the record is removed once settled";

        Open(Node(shown, c.Code));
        Settle();
        ASSERT_NE(Window->Model().Panel(), nullptr);
        EXPECT_EQ(Window->Model().Panel()->GetPanelName(), shown);
        EXPECT_EQ(Dialogs.Shown, QStringList()) << "the panel opens without a word";
        Window->MenuAction(QStringLiteral("&Close"))->trigger();
        Settle();
    }
}

// A version whose rename a kill cut after the project was saved (it lists NORTH, the files are
// PANEL1's) is exported through "&Export...": the archive holds the version as its next opening
// finds it, so "&Import..." of it takes it, and the panel opens there under the listed name with
// all its files.
TEST_F(CutRenameFixture, AnExportOfACutRenameImportsWithThePanelUnderItsListedName)
{
    StartWithPlant();
    const QString oldName = QStringLiteral("PANEL1");
    const QString newName = QStringLiteral("NORTH");
    const QStringList extensions = ExtensionsOf(oldName);
    const std::vector<TFolderState> cut = RenameNotingEachStep(oldName, 9, newName);
    ASSERT_FALSE(HasFailure());
    ASSERT_GE(cut.size(), size_t(2));
    Window->MenuAction(QStringLiteral("&Close"))->trigger();
    Settle();
    // Killed once the project was saved, before any file moved.
    ASSERT_NO_FATAL_FAILURE(PutBack(cut[1]));
    ASSERT_EQ(ExtensionsOf(oldName), extensions);

    Dialogs.Shown.clear();
    const QString archive = Sandbox.Home() + QStringLiteral("/Copy.ADX");
    const bool exported = CatchWindow<TFormExport>(
        [this] { Window->MenuAction(QStringLiteral("&Export..."))->trigger(); },
        [this](TFormExport& form) {
            EXPECT_TRUE(form.SelectProject(QStringLiteral("Plant")));
            form.edFilePath->setText(Sandbox.Home());
            form.ShowExportFileName(QStringLiteral("Copy.ADX"));
            form.ExportClick();
        });
    ASSERT_TRUE(exported);
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Project Plant exported as Copy.ADX!")});

    Dialogs.Shown.clear();
    const bool imported = CatchWindow<TFormImport>(
        [this] { Window->MenuAction(QStringLiteral("&Import..."))->trigger(); },
        [&archive](TFormImport& form) {
            form.edImportFile->setText(archive);
            form.OkClick();
        });
    ASSERT_TRUE(imported);
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Copy imported")});
    const QString copy = TADXFiles::Instance().GetProjectVersionPath(QStringLiteral("Copy"), QStringLiteral("01_00_00"));
    QStringList copied;
    for (const QString& name : QDir(copy).entryList(QDir::Files | QDir::Hidden))
        if (IsFileOfSet(name, newName))
            copied << name.mid(newName.size() + 1).toUpper();
        else
            EXPECT_FALSE(IsFileOfSet(name, oldName)) << name.toStdString();
    copied.sort();
    EXPECT_EQ(copied, extensions) << "every file of the panel, under its listed name";

    // The imported project opens with the panel under its listed name, without a word.
    ProjectName = QStringLiteral("Copy");
    Dialogs.Shown.clear();
    Window->MenuAction(QStringLiteral("&Open..."))->trigger();
    Settle();
    ASSERT_TRUE(Window->ProjectOpen());
    EXPECT_EQ(Node(oldName, 9), nullptr);
    ASSERT_NE(Node(newName, 9), nullptr);
    Open(Node(newName, 9));
    Settle();
    ASSERT_NE(Window->Model().Panel(), nullptr);
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), newName);
    EXPECT_EQ(Dialogs.Shown, QStringList()) << Dialogs.Shown.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Panel, CutRename,
                         ::testing::Values(TCutRenameCase{"Addressable", "PANEL1", 9},
                                           TCutRenameCase{"Conventional", "PANEL2", 4, ".ACT"}),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
