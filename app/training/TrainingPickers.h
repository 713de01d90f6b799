#pragma once
// The three small pickers of the training macros: the command to add (TFormMacroCommand), a
// file (TFormFilePicker: a sound, or a macro of the Training folder) and the pointer's speed
// (TFormTrainingSpeed).

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;

namespace zel {

class TFormMacroCommand : public QDialog {
public:
    explicit TFormMacroCommand(QWidget* parent = nullptr);
    // The keyword chosen ("Delay", "Narrate" or "PlaySoundFile").
    QString Command() const;
    QListWidget* lbCommand = nullptr;
};

class TFormFilePicker : public QDialog {
public:
    // start: a folder to list, or a file to list its folder with that file chosen.
    TFormFilePicker(const QString& caption, const QString& mask, const QString& start, QWidget* parent = nullptr);
    // The full path of the chosen file; empty when none is chosen.
    QString FileName() const;
    // Lists a folder (the files that match the mask and the sub-folders).
    void ShowFolder(const QString& folder);
    // A click on a file takes it; a double click takes it and presses OK.
    void ChooseFile(const QString& name, bool andClose = false);

    QLabel* lblFolder = nullptr;
    QListWidget* DirectoryListBox = nullptr;
    QListWidget* FileListBox = nullptr;
    QLineEdit* edFileName = nullptr;

private:
    QString fMask;
    QString fFolder;
};

class TFormTrainingSpeed : public QDialog {
public:
    explicit TFormTrainingSpeed(int speed, QWidget* parent = nullptr);
    int Speed() const;
    QSlider* TrackBar1 = nullptr;
};

} // namespace zel
