#pragma once
// Keeps the tests away from the real user's settings and program folder. For the whole run of a
// test executable the user-scope INI settings and the program folder ($ZELCOR_HOME) live in a
// temporary folder; a TestSandbox gives one test fresh, empty ones of its own and puts back, when
// it goes, the settings folder, $ZELCOR_HOME and the current folder as they were.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace zel::test {

class TestSandbox {
public:
    TestSandbox();
    ~TestSandbox();
    TestSandbox(const TestSandbox&) = delete;
    TestSandbox& operator=(const TestSandbox&) = delete;

    bool IsValid() const { return fDir.isValid(); }
    // The program folder ($ZELCOR_HOME while the sandbox lives), without a trailing slash.
    QString Home() const { return fDir.filePath(QStringLiteral("home")); }
    // The folder the user-scope settings are kept in while the sandbox lives.
    QString SettingsFolder() const { return fDir.filePath(QStringLiteral("settings")); }
    // The file the program's settings are kept in.
    QString SettingsFile() const { return SettingsFolder() + QStringLiteral("/KVR/Torvane.ini"); }

private:
    QTemporaryDir fDir;
    QString fSavedSettings;
    QString fSavedCurrent;
    QByteArray fSavedHome;
    bool fHadHome = false;
};

} // namespace zel::test
