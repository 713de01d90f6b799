#pragma once
// The About box: the program's icon, name, version and executable name, and on request the
// table of the program versions and the panel firmware versions they work with.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zel {

class TAboutBox : public QDialog {
public:
    // The version and executable of this program.
    explicit TAboutBox(QWidget* parent = nullptr);
    TAboutBox(const QString& fileVersion, const QString& executablePath, QWidget* parent = nullptr);

    // Shows or hides the compatibility table (the toggle button).
    void Toggle();
    bool IsExpanded() const { return fExpanded; }

    QLabel* VersionLabel() const { return fVersion; }
    QLabel* ProgramNameLabel() const { return fProgramName; }
    QPushButton* ToggleButton() const { return fToggle; }
    QPushButton* OkButton() const { return fOk; }
    QTableWidget* Table() const { return fTable; }
    QFrame* TopPanel() const { return fPanel; }

private:
    void ApplyLayout(bool expanded);

    QFrame* fPanel = nullptr;
    QLabel* fVersion = nullptr;
    QLabel* fProgramName = nullptr;
    QPushButton* fToggle = nullptr;
    QPushButton* fOk = nullptr;
    QTableWidget* fTable = nullptr;
    bool fExpanded = false;
};

} // namespace zel
