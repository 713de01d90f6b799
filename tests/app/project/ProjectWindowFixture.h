#pragma once
// The main window after a first start (one administrator logged on) with the project "Alpha"
// open in version 1, sized for its faceplates. The program folder is the one the derived
// fixture names (it chooses the channel).

#include "tests/app/users/StartupFixture.h"

#include "app/mainwindow/FormZelcor.h"
#include "panels/PropProject.h"
#include "schemas/DocumentWriters.h"
#include "schemas/SmallDocumentTemplates.h"

namespace zel::test {

class ProjectWindowFixture : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        Window = std::make_unique<TFormZelcor>(Dialogs, LogonFactory(), Home(HomeName()));
        Answers = std::make_unique<TScriptedAnswers>();
        Answers->LoadText(FirstRun());
        ASSERT_TRUE(Window->FormCreate());
        TADXFiles& files = TADXFiles::Instance();
        const QString project = QStringLiteral("Alpha");
        ASSERT_TRUE(files.CreateNewProjFolder(project, QStringLiteral("1")));
        WriteDocumentIfMissing(files.GetProjectFileName(project, QStringLiteral("1")),
                               GetProjectTemplate(project, QStringLiteral("1")));
        TPropProject& store = *Window->Model().Project();
        ASSERT_TRUE(store.OpenProject(files.GetProjectFileName(project, QStringLiteral("1"))));
        store.SetFolder(files.GetProjectVersionPath(project, QStringLiteral("1")));
        // The faceplates live in the work area of the open project.
        Window->ShowProjectView();
        Window->resize(1100, 760);
        Dialogs.Shown.clear();
        Dialogs.Asked.clear();
    }
    void TearDown() override
    {
        Window.reset();
        StartupFixture::TearDown();
    }
    virtual const char* HomeName() const { return "Sarn-CU"; }

    std::unique_ptr<TFormZelcor> Window;
};

} // namespace zel::test
