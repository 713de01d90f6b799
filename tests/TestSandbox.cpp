#include "TestSandbox.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>

namespace zel::test {

namespace {

// Qt has no getter for the settings folder: every change goes through here. Before the first
// change it is Qt's own default.
QString g_settingsFolder;

QString CurrentSettingsFolder()
{
    if (g_settingsFolder.isEmpty())
        g_settingsFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return g_settingsFolder;
}

void SetSettingsFolder(const QString& folder)
{
    g_settingsFolder = folder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

// One sandbox for the whole run, so that a test without one of its own still never reaches the
// real settings or writes next to the executable.
class RunSandboxEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        fSandbox = std::make_unique<TestSandbox>();
        ASSERT_TRUE(fSandbox->IsValid());
    }
    void TearDown() override { fSandbox.reset(); }

private:
    std::unique_ptr<TestSandbox> fSandbox;
};

const auto* const g_run = ::testing::AddGlobalTestEnvironment(new RunSandboxEnvironment);

} // namespace

TestSandbox::TestSandbox()
    : fSavedSettings(CurrentSettingsFolder())
    , fSavedCurrent(QDir::currentPath())
    , fSavedHome(qgetenv("ZELCOR_HOME"))
    , fHadHome(qEnvironmentVariableIsSet("ZELCOR_HOME"))
{
    if (!fDir.isValid())
        return;
    QDir().mkpath(Home());
    QDir().mkpath(SettingsFolder());
    SetSettingsFolder(SettingsFolder());
    qputenv("ZELCOR_HOME", QFile::encodeName(Home()));
}

TestSandbox::~TestSandbox()
{
    if (!fDir.isValid())
        return;
    SetSettingsFolder(fSavedSettings);
    if (fHadHome)
        qputenv("ZELCOR_HOME", fSavedHome);
    else
        qunsetenv("ZELCOR_HOME");
    QDir::setCurrent(fSavedCurrent);
}

} // namespace zel::test
