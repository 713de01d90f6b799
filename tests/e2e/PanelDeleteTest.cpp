// Deleting panels in the program as main() builds it, where the delete does not end well: a run
// cut between setting the files aside and saving the project (left on disk as such a run leaves
// it), a delete that fails while the panel on show holds edits not yet saved, and one that fails
// and cannot put a file back.

#include "PlacedInTheWay.h"
#include "ProjectFilesFixture.h"
#include "core/ArchiveTestSupport.h"

#include "core/PropPanelContact.h"
#include "editors/inspector/FormObjectInspector.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTreeWidgetItem>

namespace zel::test {
namespace {

class PanelDelete : public ProjectFilesFixture {
protected:
    TProjectTree& Tree() const { return *Window->ProjectTree(); }

    QTreeWidgetItem* PanelNode(const QString& name) const
    {
        const QList<QTreeWidgetItem*> found = Tree().findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.size() == 1 ? found.first() : nullptr;
    }

    QStringList AsideFolders() const
    {
        return QDir(ProjectFolder()).entryList({QStringLiteral(".deleting-*")}, QDir::Dirs | QDir::Hidden);
    }

    static QByteArray Bytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The project's file replaced by a folder, so that no save of the project can succeed; its
    // bytes, for UnblockProjectFile.
    QByteArray BlockProjectFile() const
    {
        const QString projectFile = ProjectFolder() + QStringLiteral("Project.XML");
        QByteArray project = Bytes(projectFile);
        EXPECT_TRUE(QFile::remove(projectFile));
        EXPECT_TRUE(QDir().mkpath(projectFile + QStringLiteral("/blocked")));
        return project;
    }

    // The project's file back in its place.
    void UnblockProjectFile(const QByteArray& project) const
    {
        const QString projectFile = ProjectFolder() + QStringLiteral("Project.XML");
        ASSERT_TRUE(QDir(projectFile).removeRecursively());
        QFile restored(projectFile);
        ASSERT_TRUE(restored.open(QIODevice::WriteOnly));
        restored.write(project);
    }

    // Moves the version's file into a folder set aside by a delete, as the delete does.
    void SetAside(const QString& aside, const QString& file) const
    {
        ASSERT_TRUE(QDir().mkpath(ProjectFolder() + aside));
        ASSERT_TRUE(QFile::rename(ProjectFolder() + file, ProjectFolder() + aside + u'/' + file)) << file.toStdString();
    }

    // A click on the value of the inspector's row of the property, and the text typed and
    // entered there.
    void Type(const char* propName, const QString& text)
    {
        TFormObjectInspector& inspector = *Window->ObjectInspector();
        int row = -1;
        for (int r = 0; r < inspector.Rows().RowCount(); ++r)
            if (inspector.Rows().PropName(r) == QLatin1String(propName))
                row = r;
        ASSERT_GE(row, 0) << propName;
        QTableView* grid = inspector.Grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->visualRect(grid->model()->index(row, 1)).center());
        QCoreApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(inspector.ActiveEditor());
        ASSERT_NE(editor, nullptr) << propName;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }
};

// A version left by cut deletes: one cut after the first file of PANEL1 went aside (the project
// still lists PANEL1), one cut after the project was saved without PANEL2 (its files still
// aside), and the temporary file of a cut save. Opening the version puts PANEL1's file back,
// which then opens without a word, and removes what PANEL2 left. An export of a version so left
// settles it first, as an opening does: the archive holds PANEL1's file (an import of it finds
// every listed panel's file) and none of the folders set aside; the temporary file it leaves out
// and names.
TEST_F(PanelDelete, AVersionOpenedFinishesOrUndoesTheDeletesItsLastRunLeftHalfDone)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString first = AddPanel("TorA");
    const QString second = AddPanel("TorB");
    ASSERT_EQ(first, QStringLiteral("PANEL1"));
    ASSERT_EQ(second, QStringLiteral("PANEL2"));
    const QByteArray firstFile = Bytes(ProjectFolder() + QStringLiteral("PANEL1.XML"));
    ASSERT_FALSE(firstFile.isEmpty());

    Answer(QStringLiteral("Are you sure to delete the panel?"), true);
    Tree().setCurrentItem(PanelNode(second));
    Trigger("Configur&e", "&Delete");
    Settle();
    ASSERT_EQ(PanelNode(second), nullptr);
    const auto leaveCutDeletes = [this] {
        Tree().setCurrentItem(Tree().ProjectNode());
        Settle();
        ASSERT_EQ(Window->Model().Panel(), nullptr) << "no panel open that would write its file again";
        ASSERT_NO_FATAL_FAILURE(SetAside(QStringLiteral(".deleting-1765000000001"), QStringLiteral("PANEL1.XML")));
        ASSERT_TRUE(QDir().mkpath(ProjectFolder() + QStringLiteral(".deleting-1765000000002")));
        for (const char* file : {"PANEL2.XML", "PANEL2.STA"}) {
            QFile left(ProjectFolder() + QStringLiteral(".deleting-1765000000002/") + QLatin1String(file));
            ASSERT_TRUE(left.open(QIODevice::WriteOnly));
            left.write("<Panel/>");
        }
        QFile temporary(ProjectFolder() + QStringLiteral(".zelcor-tmp-4711-qbZeRk"));
        ASSERT_TRUE(temporary.open(QIODevice::WriteOnly));
        temporary.write("<Proj");
    };
    ASSERT_NO_FATAL_FAILURE(leaveCutDeletes());

    ClearDialogs();
    OpenVersion();
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
    EXPECT_EQ(Bytes(ProjectFolder() + QStringLiteral("PANEL1.XML")), firstFile) << "the file is back";
    EXPECT_TRUE(AsideFolders().isEmpty()) << AsideFolders().join(u' ').toStdString();
    EXPECT_TRUE(QDir(ProjectFolder()).entryList({QStringLiteral("PANEL2.*")}, QDir::Files).isEmpty());

    QTreeWidgetItem* node = PanelNode(first);
    ASSERT_NE(node, nullptr);
    Tree().setCurrentItem(node);
    Settle();
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
    ASSERT_NE(Window->Model().Panel(), nullptr);
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), first);

    ASSERT_NO_FATAL_FAILURE(leaveCutDeletes());
    ClearDialogs();
    const QString archive = Export();
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Project Plant exported!\nLeft out (links, special files, or "
                                                        "what a delete or save cut short left behind): "
                                                        "01_00_00/.zelcor-tmp-4711-qbZeRk")});
    const QStringList entries = ZipEntryNames(archive);
    EXPECT_TRUE(entries.contains(QStringLiteral("01_00_00/Project.XML"))) << entries.join(u' ').toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("01_00_00/PANEL1.XML"))) << entries.join(u' ').toStdString();
    for (const QString& entry : entries) {
        EXPECT_FALSE(entry.contains(QStringLiteral("/."))) << entry.toStdString();
        EXPECT_FALSE(entry.contains(QStringLiteral("PANEL2"))) << entry.toStdString();
    }
    EXPECT_EQ(Bytes(ProjectFolder() + QStringLiteral("PANEL1.XML")), firstFile) << "the file is back";
    EXPECT_TRUE(AsideFolders().isEmpty()) << AsideFolders().join(u' ').toStdString();
}

// A delete that fails (the project cannot be saved: its file's place is taken by a folder) while
// the panel on show holds an edit not yet saved: one box says nothing was deleted, and the panel
// stays on show with the edit; its file and the project are as they were.
TEST_F(PanelDelete, ADeleteThatFailsKeepsThePanelWithItsEdits)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString name = AddPanel("TorA");
    ASSERT_FALSE(name.isEmpty());
    QTreeWidgetItem* panel = PanelNode(name);
    ASSERT_NE(panel, nullptr);
    Tree().setCurrentItem(panel->child(0)); // Contact
    Settle();
    ASSERT_NO_FATAL_FAILURE(Type("Contact_Name", QStringLiteral("Jane Roe")));
    ASSERT_NE(Window->Model().Panel(), nullptr);
    ASSERT_EQ(Window->Model().Panel()->PropPanelContact()->Contact_Name(), QStringLiteral("Jane Roe"));

    const QString panelFile = ProjectFolder() + name + QStringLiteral(".XML");
    const QByteArray onDisk = Bytes(panelFile);
    const QByteArray project = BlockProjectFile();
    Answer(QStringLiteral("Are you sure to delete the panel?"), true);
    ClearDialogs();

    Trigger("Configur&e", "&Delete");
    Settle();

    ASSERT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join(u'|').toStdString();
    EXPECT_TRUE(Dialogs.Shown.first().startsWith(QStringLiteral("Nothing was deleted"))) << Dialogs.Shown.first().toStdString();
    ASSERT_NE(PanelNode(name), nullptr) << "the node stays";
    ASSERT_NE(Window->Model().Panel(), nullptr) << "the panel stays on show";
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), name);
    EXPECT_EQ(Window->Model().Panel()->PropPanelContact()->Contact_Name(), QStringLiteral("Jane Roe"));
    EXPECT_EQ(Bytes(panelFile), onDisk);
    EXPECT_TRUE(AsideFolders().isEmpty()) << AsideFolders().join(u' ').toStdString();
    EXPECT_EQ(Window->Model().Project()->GetPanelInfo(0, 0, 0, QStringLiteral("ItemName")), name);

    // The project's file back in its place: the edit is saved with the panel.
    UnblockProjectFile(project);
    Trigger("&Project", "&Save");
    Settle();
    EXPECT_TRUE(Bytes(panelFile).contains("Jane Roe"));
}

// A delete that fails (the project cannot be saved) and cannot put one of the panel's files back,
// its place taken just then: the file stays in the folder set aside, the one box says so, and
// once the place is free the next opening puts it back.
TEST_F(PanelDelete, AFileThatCannotBePutBackStaysAsideForTheNextOpening)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString name = AddPanel("TorA");
    ASSERT_FALSE(name.isEmpty());
    const QString history = ProjectFolder() + name + QStringLiteral(".HST");
    const QByteArray events = "<EventHistories><Event Text=\"Fire\"/></EventHistories>";
    {
        QFile file(history);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(events);
    }
    const QByteArray project = BlockProjectFile();
    Answer(QStringLiteral("Are you sure to delete the panel?"), true);
    ClearDialogs();
    {
        TPlacedInTheWay inTheWay(history);
        Trigger("Configur&e", "&Delete");
        Settle();
        ASSERT_TRUE(inTheWay.Placed());
    }

    ASSERT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join(u'|').toStdString();
    EXPECT_TRUE(Dialogs.Shown.first().startsWith(QStringLiteral("Nothing was deleted"))) << Dialogs.Shown.first().toStdString();
    EXPECT_TRUE(Dialogs.Shown.first().contains(QStringLiteral("could not be put back"))) << Dialogs.Shown.first().toStdString();
    ASSERT_EQ(AsideFolders().size(), 1);
    EXPECT_EQ(Bytes(ProjectFolder() + AsideFolders().first() + u'/' + name + QStringLiteral(".HST")), events);
    EXPECT_TRUE(QFileInfo(ProjectFolder() + name + QStringLiteral(".XML")).isFile()) << "the other file is back";
    ASSERT_NE(PanelNode(name), nullptr);

    // What stood in the way gone, and the project's file back in its place.
    ASSERT_TRUE(QDir().rmdir(history));
    UnblockProjectFile(project);
    ClearDialogs();
    OpenVersion();
    EXPECT_EQ(Bytes(history), events);
    EXPECT_TRUE(AsideFolders().isEmpty()) << AsideFolders().join(u' ').toStdString();
}

} // namespace
} // namespace zel::test
