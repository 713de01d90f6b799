#pragma once
// A program folder of the benchmark's own: "home" (the program folder, also the current folder,
// where the program keeps its port settings) and "settings" (the user-scope settings) made inside
// the folder given, and the program pointed at them.

#include "core/ADXFiles.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace zel::bench {

// Returns the program folder.
inline QString UseProgramFolderIn(const QTemporaryDir& dir)
{
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString settings = dir.filePath(QStringLiteral("settings"));
    QDir().mkpath(home);
    QDir().mkpath(settings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    qputenv("ZELCOR_HOME", QFile::encodeName(home));
    QDir::setCurrent(home);
    TADXFiles::Free();
    return home;
}

} // namespace zel::bench
