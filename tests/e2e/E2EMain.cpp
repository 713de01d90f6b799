// The program runs with a QApplication for the whole run (offscreen platform, set by CTest).
#include <QApplication>
#include <gtest/gtest.h>

namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_e2e";
            static char* argv[] = {name, nullptr};
            fApp = new QApplication(argc, argv);
        }
    }
    void TearDown() override
    {
        delete fApp;
        fApp = nullptr;
    }

private:
    QApplication* fApp = nullptr;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace
