#pragma once
// Keeps the tests away from the real user's settings: for the whole test run the user-scope
// INI settings live in a temporary folder, and a SettingsSandbox gives one test a fresh,
// empty folder of its own.

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace zel::test {

// The temporary folder that holds the user-scope settings while no sandbox is active.
QString RunSettingsFolder();

class SettingsSandbox {
public:
    SettingsSandbox() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path()); }
    ~SettingsSandbox() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, RunSettingsFolder()); }
    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

    // The file the program's settings are kept in.
    QString IniFile() const { return m_dir.filePath(QStringLiteral("KVR/Torvane.ini")); }

private:
    QTemporaryDir m_dir;
};

} // namespace zel::test
