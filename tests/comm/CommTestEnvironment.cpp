// For the whole run of the communication tests: a Qt application object (the TFTP tests run
// its event loop) and the user's settings in a temporary folder.

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QTemporaryDir* g_settings = nullptr;
}

namespace zel::test {
QString CommRunSettingsFolder() { return g_settings ? g_settings->path() : QString(); }
} // namespace zel::test

namespace {

class CommTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_comm";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            fApp = new QCoreApplication(argc, argv);
        g_settings = new QTemporaryDir;
        ASSERT_TRUE(g_settings->isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, g_settings->path());
    }
    void TearDown() override
    {
        delete g_settings;
        g_settings = nullptr;
        delete fApp;
        fApp = nullptr;
    }

private:
    QCoreApplication* fApp = nullptr;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new CommTestEnvironment);

} // namespace
