#pragma once
// What the About box shows, without the box: the short version text, the program name line, the
// table of program versions and the panel firmware versions they work with, and the box's two
// sizes (compatibility table hidden or shown).

#include <QList>
#include <QString>

namespace zel {

struct TCompatibilityRow {
    QString ProgramVersion;
    QString LatestFirmware;
    QString FirmwareVersions;
};

struct TAboutLayout {
    int WindowHeight;
    int PanelHeight;
    int OkButtonTop;
    QString ToggleCaption;
    bool Expanded;
};

namespace AboutInfo {

// The version as people say it: with the third number 0, the first number, "." and the second
// (4.0.0.0 -> "4.0", 3.32.0.0 -> "3.32", 3.5.0.0 -> "3.5"); otherwise the three first numbers
// two digits each, the leading zero dropped (4.1.2.0 -> "4.01.02"). A missing number counts 0,
// a number above 99 counts 99.
QString ShortVersionText(const QString& fileVersion);
// "Version: " and the short version of the program.
QString VersionText(const QString& fileVersion);
// "Program Name: " and the executable's file name without ".exe" (any capitals).
QString ProgramNameText(const QString& executablePath);
// The eight rows of the compatibility table, newest first.
const QList<TCompatibilityRow>& CompatibilityRows();
// The sizes and toggle caption with the table hidden or shown.
TAboutLayout Layout(bool expanded);

} // namespace AboutInfo
} // namespace zel
