#pragma once
// Settings of one communication test in a fresh folder, given back to the run's folder after it.

#include <QSettings>
#include <QTemporaryDir>

namespace zel::test {

QString CommRunSettingsFolder();

class CommSettingsSandbox {
public:
    CommSettingsSandbox() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, fDir.path()); }
    ~CommSettingsSandbox()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, CommRunSettingsFolder());
    }
    CommSettingsSandbox(const CommSettingsSandbox&) = delete;
    CommSettingsSandbox& operator=(const CommSettingsSandbox&) = delete;

private:
    QTemporaryDir fDir;
};

} // namespace zel::test
