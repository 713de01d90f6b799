#pragma once
// The program as a technician meets it (tests/support/ProgramUnderTest.h), in a sandbox of its
// own for each test, with the channel and program folder put back afterwards.

#include "core/ADXFiles.h"
#include "core/ProgramValues.h"
#include "devices/ADXDeviceStorage.h"
#include "panels/PropProject.h"
#include "tests/TestSandbox.h"
#include "tests/support/ProgramUnderTest.h"

#include <QDir>
#include <gtest/gtest.h>

namespace zel::test {

class ProgramFixture : public ::testing::Test, public TProgramUnderTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Sandbox.IsValid());
        // The program keeps its port settings in the folder it was started from.
        ASSERT_TRUE(QDir::setCurrent(Sandbox.Home()));
        fSavedChannel = CurrentChannel();
        fSavedFolder = ProgramFolder();
        TADXFiles::Free();
    }
    void TearDown() override
    {
        CloseProgram();
        SetCurrentChannel(fSavedChannel);
        SetProgramFolder(fSavedFolder);
    }

    // Starts the program under the executable name (it chooses the channel), adds the first
    // administrator, logs on and opens the new project "Plant".
    void Start(const char* executable = "zelcor")
    {
        QString error;
        ASSERT_TRUE(StartProgram(Sandbox.Home(), executable, error)) << error.toStdString();
    }

    // Clicks a menu item (visible and enabled, as a technician sees it) of the menu of that
    // caption or object name.
    void Trigger(const char* menu, const char* item)
    {
        const QString error = TriggerMenuItem(menu, item);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    TestSandbox Sandbox;

private:
    TChannel fSavedChannel = TChannel::Pelk;
    QString fSavedFolder;
};

} // namespace zel::test
