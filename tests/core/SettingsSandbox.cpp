/*
 * Redirects the user-scope settings of the whole test run into a temporary folder that exists from
 * SetUp to TearDown; outside that time RunSettingsFolder gives an empty text.
 */
#include "SettingsSandbox.h"

#include <gtest/gtest.h>

namespace zel::test {

namespace {

QTemporaryDir* g_runFolder = nullptr;

class RunSettingsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        g_runFolder = new QTemporaryDir;
        ASSERT_TRUE(g_runFolder->isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, g_runFolder->path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, g_runFolder->path());
    }
    void TearDown() override
    {
        delete g_runFolder;
        g_runFolder = nullptr;
    }
};

// Registered during static initialisation, before the tests run. GoogleTest owns the environment
// and deletes it.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new RunSettingsEnvironment);

} // namespace

QString RunSettingsFolder() { return g_runFolder ? g_runFolder->path() : QString(); }

} // namespace zel::test
