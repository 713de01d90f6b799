// The end-to-end tests run in the program's own application object (offscreen platform, set by
// CTest), made once for the whole run as main() makes it.
#include "app/mainwindow/ZelcorApplication.h"

#include <gtest/gtest.h>

namespace {

class ProgramApplication : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_e2e";
            static char* argv[] = {name, nullptr};
            fApp = new zel::TZelcorApplication(argc, argv);
        }
    }
    void TearDown() override
    {
        delete fApp;
        fApp = nullptr;
    }

private:
    zel::TZelcorApplication* fApp = nullptr;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ProgramApplication);

} // namespace
