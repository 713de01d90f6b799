#pragma once
// "Save As": copies the open project version to a new version, under the same or another
// project name. The version numbers start at the project's latest version and may only go up;
// an existing version is refused.

#include "app/project/ProjectVersions.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zel {

class TKVRSpinEdit;
class TPropProject;

class TFormSaveAs : public QDialog {
    Q_OBJECT
public:
    explicit TFormSaveAs(TPropProject* project, QWidget* parent = nullptr);

    // Fills the name and starts the numbers at the project's latest version; the memo takes the
    // open project's change notes.
    void AssignProject(const QString& projectName);
    QString ProjectNameText() const;

    QLineEdit* edProject = nullptr;
    TKVRSpinEdit* seMajorVersion = nullptr;
    TKVRSpinEdit* seMinorVersion = nullptr;
    TKVRSpinEdit* seBuildVersion = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QString Version; // the result

    std::function<void(const QString& text)> ShowRefusal;
    // Tells what the new version goes without (entries of the version that are no regular
    // files, never opened), once it is saved.
    std::function<void(const QString& text)> ShowLeftOut;

    void accept() override;

private:
    // Shows the numbers and their minimums; the field being typed in keeps its text.
    void ShowNumbers(const TKVRSpinEdit* typing = nullptr);
    // Copies the open version's folder to the new version and writes its project file; on a
    // failure error names the file and why.
    bool SaveVersion(const QString& projectName, QString& error);

    TPropProject* fProject;
    TSaveAsVersion fVersion;
    bool fShowing = false;
};

} // namespace zel
