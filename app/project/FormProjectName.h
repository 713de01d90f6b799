#pragma once
// "Project Name": asks the name of a new project or the new name of one being renamed. The
// field filters what is typed (a blank becomes "_", punctuation that cannot stand in a folder
// name is dropped); OK checks the trimmed name.

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace zel {

// Filters the edit's text as it is typed, keeping the cursor in place. A character the files
// cannot hold (beyond ISO-8859-1) is refused with its message through refuse, each time.
void InstallNameFilter(QLineEdit* edit, std::function<void(const QString& text)> refuse);

class TFormProjectName : public QDialog {
    Q_OBJECT
public:
    explicit TFormProjectName(QWidget* parent = nullptr);

    QLineEdit* EditProjectName = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QString ProjectName; // the result
    QString OldProName;  // the name before a rename; empty for a new project

    // Shows a refusal; a message box unless replaced.
    std::function<void(const QString& text)> ShowRefusal;

    void accept() override;
};

} // namespace zel
