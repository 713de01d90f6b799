/*
 * Builds the state a tree test needs and records what the tree does with it. TreeProject goes
 * first: it moves into the sandbox, replaces the global TADXFiles instance, then writes and opens
 * a project file from the template. TreeFixture::SetUp then creates the tree over that project and
 * fills its hooks, which append to Log and Pages or answer from the flags. The tree has no nodes
 * until a test calls RebuildProjectTree, so a derived fixture fills Store before that.
 */
#pragma once
// A project tree over an open project version in a sandboxed program folder, with a recording
// inspector, recorded dialogs and hooks that log what the tree asks of the window.

#include "TestDialogs.h"
#include "TestSandbox.h"
#include "app/mainwindow/ObjectInspector.h"
#include "app/project/ProjectTree.h"
#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/FolderRoutines.h"
#include "core/PropBase.h"
#include "core/PropIDCZone.h"
#include "core/PropNACZone.h"
#include "core/ResStrings.h"
#include "panels/PropProject.h"
#include "schemas/SmallDocumentTemplates.h"

#include <QDir>
#include <QLocale>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace zel::test {

// Builds a project version with the given name; the program folder is the sandbox's.
class TreeProject {
public:
    explicit TreeProject(const QString& name = QStringLiteral("Plant"))
    {
        QDir::setCurrent(fSandbox.Home());
        // Drops an instance left by an earlier test, so that the new one starts in this sandbox.
        TADXFiles::Free();
        TADXFiles& files = TADXFiles::Create(
            std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
        QDir().mkpath(files.ProjectsDir());
        files.CreateNewProjFolder(name, QStringLiteral("01_00_00"));
        const QString file = files.GetProjectFileName(name, QStringLiteral("01_00_00"));
        WriteTextFile(file, GetProjectTemplate(name, QStringLiteral("01_00_00")));
        Project = CreateProp<TPropProject>(nullptr);
        files.SetPropProject(Project);
        Project->OpenProject(file);
        Project->SetFolder(files.GetProjectVersionPath(name, QStringLiteral("01_00_00")));
    }
    ~TreeProject()
    {
        // The body runs before fSandbox is destroyed, so the project and the file service go while
        // their folder still exists.
        delete Project;
        TADXFiles::Free();
    }
    // A panel entry with its file set.
    void Panel(int r, int s, int n, const QString& name, TPanelType type)
    {
        // A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
        ASSERT_TRUE(Project->NewPanel(type, name)) << name.toStdString();
        ASSERT_TRUE(Project->AddPanel(r, s, n, name, type));
    }
    QStringList Files() const
    {
        QStringList names = QDir(Project->Folder()).entryList(QDir::Files, QDir::Name);
        // The project file belongs to no panel; without it the sorted list can be compared
        // directly with the files of given panels.
        names.removeAll(QStringLiteral("Project.XML"));
        return names;
    }

    TestSandbox fSandbox;
    TPropProject* Project = nullptr;
};

class TreeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tree = std::make_unique<TProjectTree>(*Store.Project, Inspector, Dialogs);
        TProjectTreeHooks& h = Tree->Hooks();
        h.DisplayPanel = [this](TPanelType type, const TNodePosition& at) {
            Log << QStringLiteral("display %1 %2/%3/%4")
                       .arg(QString::number(static_cast<int>(type)))
                       .arg(at.Region).arg(at.Site).arg(at.Panel);
            // The request is logged even when the panel is made to fail.
            return DisplayOk;
        };
        // An empty sub-page leaves the slash at the end, as in "CMS/".
        h.TurnPage = [this](const QString& page, const QString& sub) { Pages << (page + QLatin1Char('/') + sub); };
        h.ObjectOf = [this](TNodeObject object, int index) -> TPropBase* {
            // The first request for a kind and index creates the object and later ones return the
            // same pointer, so a test can set properties before the tree asks and compare
            // addresses afterwards.
            auto& slot = Objects[{static_cast<int>(object), index}];
            if (!slot) {
                if (object == TNodeObject::IdcZone)
                    slot.reset(CreateProp<TPropIDCZone>(nullptr));
                else if (object == TNodeObject::NacZone)
                    slot.reset(CreateProp<TPropNACZone>(nullptr));
                else
                    slot.reset(CreateProp<TPropBase>(nullptr));
            }
            return slot.get();
        };
        h.Connected = [this] { return Connected; };
        h.MigratePanel = [this](const TNodePosition& at, TPanelType to) {
            Log << QStringLiteral("migrate %1/%2/%3 to %4").arg(at.Region).arg(at.Site).arg(at.Panel)
                       .arg(static_cast<int>(to));
            return true;
        };
        // Shares Log with the display and migrate entries, so tests can check their order.
        h.StatusMessage = [this](const QString& text) { Log << text; };
    }

    // The node with the code under the node of the text (depth first), null when none.
    QTreeWidgetItem* Find(const QString& text, int code = -2) const
    {
        QTreeWidgetItem* found = nullptr;
        // A node whose text matches turns inside on for itself and its descendants, not its
        // siblings. Find("Tor1", 424) enters at Tor1, whose own code is 4, and returns the first
        // node below it with code 424. The default -2 compares only the text.
        std::function<void(QTreeWidgetItem*, bool)> walk = [&](QTreeWidgetItem* n, bool inside) {
            inside = inside || n->text(0) == text;
            if (!found && inside && (code == -2 ? n->text(0) == text : TProjectTree::NodeCode(n) == code))
                found = n;
            for (int i = 0; i < n->childCount(); ++i)
                walk(n->child(i), inside);
        };
        walk(Tree->ProjectNode(), false);
        return found;
    }
    TPropBase* Object(TNodeObject object, int index) { return Tree->Hooks().ObjectOf(object, index); }
    void Select(QTreeWidgetItem* node)
    {
        ASSERT_NE(node, nullptr);
        // Without this, selecting the node that is already selected would change nothing, and the
        // tree would not dispatch it again.
        Tree->clearSelection();
        Tree->setCurrentItem(node); // selects and dispatches
    }

    // Tree is declared after Store, Inspector and Dialogs because it is built on references to
    // them and has to be destroyed first.
    TreeProject Store;
    TRecordingInspector Inspector;
    TTestDialogs Dialogs;
    std::unique_ptr<TProjectTree> Tree;
    std::map<std::pair<int, int>, std::unique_ptr<TPropBase>> Objects;
    QStringList Log;
    QStringList Pages;
    bool DisplayOk = true;
    bool Connected = false;
};

} // namespace zel::test
