#pragma once
// The project's files as a technician handles them in the program: "&Open..." of the version
// again, and "&Export..." and "&Import..." through their dialogs.

#include "ProgramFixture.h"

#include "app/project/ProjectArchiveDialogs.h"
#include "app/project/ProjectManager.h"

#include <QApplication>
#include <QLineEdit>

namespace zel::test {

// "&Open..." of "&Project", the technician choosing the version "Plant" 01_00_00.
inline void OpenPlantVersion(TProgramUnderTest& program)
{
    program.Window->RunProjectManagerDialog = [](TProjectManager& manager, TFormOperation) {
        return manager.OpenProject(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
    };
    const QString error = program.TriggerMenuItem("&Project", "&Open...");
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    Settle();
}

// "&Export..." of "&Project": Plant into the folder under its own name; the archive's path.
inline QString ExportPlant(TProgramUnderTest& program, const QString& folder)
{
    bool clicked = false;
    program.Modals.Handle = [&](QWidget& window) {
        auto* form = qobject_cast<TFormExport*>(&window);
        if (!form)
            return true;
        if (!clicked) {
            clicked = true;
            EXPECT_TRUE(form->SelectProject(QStringLiteral("Plant")));
            form->edFilePath->setText(folder);
            form->ExportClick();
        }
        return false;
    };
    const QString error = program.TriggerMenuItem("&Project", "&Export...");
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(RunUntil([&] { return clicked && !QApplication::activeModalWidget(); }));
    program.Modals.Handle = nullptr;
    Settle();
    return folder + QStringLiteral("/Plant.ADX");
}

// "&Import..." of "&Project", the archive typed into the dialog and "&OK" clicked.
inline void ImportArchive(TProgramUnderTest& program, const QString& archive)
{
    bool typed = false;
    program.Modals.Handle = [&](QWidget& window) {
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
    const QString error = program.TriggerMenuItem("&Project", "&Import...");
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(RunUntil([&] { return typed && !QApplication::activeModalWidget(); }));
    program.Modals.Handle = nullptr;
    Settle();
}

class ProjectFilesFixture : public ProgramFixture {
protected:
    void OpenVersion() { OpenPlantVersion(*this); }
    // Plant into the sandbox's folder under its own name.
    QString Export() { return ExportPlant(*this, Sandbox.Home()); }
    void Import(const QString& archive) { ImportArchive(*this, archive); }
};

} // namespace zel::test
