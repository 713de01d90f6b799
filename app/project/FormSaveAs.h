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
class QSpinBox;

namespace zel {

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
    QSpinBox* seMajorVersion = nullptr;
    QSpinBox* seMinorVersion = nullptr;
    QSpinBox* seBuildVersion = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QString Version; // the result

    std::function<void(const QString& text)> ShowRefusal;

    void accept() override;

private:
    void ShowNumbers();
    bool SaveVersion(const QString& projectName);

    TPropProject* fProject;
    TSaveAsVersion fVersion;
    bool fShowing = false;
};

} // namespace zel
