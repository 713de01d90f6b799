#pragma once
// Version folders of a project ("MM_mm_bb": major, minor and build, two digits each), the
// change notes kept with a version, and the version rules of the Save As dialog.

#include <QString>
#include <QStringList>

namespace zel {

// "01_00_00": the version a new project starts with.
QString FirstVersionName();
// "MM_mm_bb" of the three numbers (each 0 to 99).
QString VersionName(int major, int minor, int build);
// Reads "MM_mm_bb"; false for any other text.
bool ParseVersionName(const QString& name, int& major, int& minor, int& build);

// The version folders of a project, sorted (oldest first); empty when the project has none.
QStringList VersionFolders(const QString& projectName);
// The last of VersionFolders; empty when there is none.
QString LatestVersionFolder(const QString& projectName);

// Change notes: the project file keeps line breaks as the text "&#13;&#10;".
QString ChangesToNotes(const QString& changes);
QString NotesToChanges(const QString& notes);
// The notes of a version as its Project.XML holds them; empty when it cannot be read.
QString ReadChangeNotes(const QString& projectName, const QString& version);

// The three version numbers of the Save As dialog. Each starts at the latest version of the
// project, which is also its minimum; raising the major number frees minor and build (both 0,
// minimum 0), going back restores their minimums; the minor number does the same for build.
class TSaveAsVersion {
public:
    void Assign(int major, int minor, int build);
    void SetMajor(int value);
    void SetMinor(int value);
    void SetBuild(int value);
    int Major() const { return fMajor; }
    int Minor() const { return fMinor; }
    int Build() const { return fBuild; }
    int MinMajor() const { return fMinMajor; }
    int MinMinor() const { return fMinMinor; }
    int MinBuild() const { return fMinBuild; }
    QString Name() const { return VersionName(fMajor, fMinor, fBuild); }

private:
    int fMajor = 1, fMinor = 0, fBuild = 0;
    int fMinMajor = 1, fMinMinor = 0, fMinBuild = 0;
    // The minimums of the latest version, restored when going back to it.
    int fBaseMinor = 0, fBaseBuild = 0;
};

// ---- panel templates ----
// The template names of the template folder: each file's name up to its first ".", sorted,
// each once (a template's ".XML" and ".EXT" give one name).
QStringList TemplateNames();
// The panel model of a template: the root element's "Model" attribute of its ".XML"; empty when
// the file cannot be read or has none.
QString ReadTemplateModel(const QString& templateName);

} // namespace zel
