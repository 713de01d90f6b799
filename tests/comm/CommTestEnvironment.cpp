// For the whole run of the communication tests: a Qt application object (the TFTP tests run
// its event loop). The settings and the program folder live in the shared test sandbox.

#include <QCoreApplication>
#include <gtest/gtest.h>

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
    }
    void TearDown() override
    {
        delete fApp;
        fApp = nullptr;
    }

private:
    QCoreApplication* fApp = nullptr;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new CommTestEnvironment);

} // namespace
