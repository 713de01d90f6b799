#pragma once
// The project's files as a technician handles them in the program: "&Open..." of the version
// again, and "&Export..." and "&Import..." through their dialogs.

#include "ProgramFixture.h"

#include "app/project/ProjectArchiveDialogs.h"
#include "app/project/ProjectManager.h"

#include <QApplication>
#include <QLineEdit>

namespace zel::test {

class ProjectFilesFixture : public ProgramFixture {
protected:
    // "&Open..." of "&Project", the technician choosing the version "Plant" 01_00_00.
    void OpenVersion()
    {
        Window->RunProjectManagerDialog = [](TProjectManager& manager, TFormOperation) {
            return manager.OpenProject(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
        };
        Trigger("&Project", "&Open...");
        Settle();
    }

    // "&Export..." of "&Project": Plant into the sandbox's folder under its own name.
    QString Export()
    {
        bool clicked = false;
        Modals.Handle = [&](QWidget& window) {
            auto* form = qobject_cast<TFormExport*>(&window);
            if (!form)
                return true;
            if (!clicked) {
                clicked = true;
                EXPECT_TRUE(form->SelectProject(QStringLiteral("Plant")));
                form->edFilePath->setText(Sandbox.Home());
                form->ExportClick();
            }
            return false;
        };
        Trigger("&Project", "&Export...");
        EXPECT_TRUE(RunUntil([&] { return clicked && !QApplication::activeModalWidget(); }));
        Modals.Handle = nullptr;
        Settle();
        return Sandbox.Home() + QStringLiteral("/Plant.ADX");
    }

    // "&Import..." of "&Project", the archive typed into the dialog and "&OK" clicked.
    void Import(const QString& archive)
    {
        bool typed = false;
        Modals.Handle = [&](QWidget& window) {
            auto* form = qobject_cast<TFormImport*>(&window);
            if (!form)
                return true;
            if (!typed) {
                typed = true;
                form->edImportFile->setText(archive);
                form->OkClick();
            }
            return false;
        };
        Trigger("&Project", "&Import...");
        ASSERT_TRUE(RunUntil([&] { return typed && !QApplication::activeModalWidget(); }));
        Modals.Handle = nullptr;
        Settle();
    }
};

} // namespace zel::test
