#pragma once
// Starts the main window and opens the new project "Plant" (version 01_00_00) through the
// project manager, its name asked once.

#include "app/mainwindow/FormZelcor.h"
#include "app/project/ProjectManager.h"

#include <gtest/gtest.h>

#include <optional>

namespace zel::test {

inline void StartWithNewProjectPlant(TFormZelcor& w)
{
    w.RunProjectManagerDialog = [](TProjectManager& manager, TFormOperation) {
        return !manager.NewProject().isEmpty() && manager.OpenProject(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
    };
    w.AskProjectName = [](const QString&) -> std::optional<QString> { return QStringLiteral("Plant"); };
    EXPECT_TRUE(w.FormCreate());
    w.mnuManageProjectClick();
    EXPECT_TRUE(w.ProjectOpen());
}

} // namespace zel::test
