#pragma once
// TFormRecordMacro: the training macro recorder and editor. It lists the commands of the open
// macro, shows and edits the parameters of the selected one (every change is saved at once; the
// narration edited in the narrator when it is taken), adds, deletes and moves commands (drag a row
// onto another), and plays the macro from the selected row with the player buttons. It stays on
// top, has no border icons and is freed when closed; "E&xit" stops a playing macro and closes it,
// which ends training mode.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zel {

class TFormNarrator;
class TTraining;

class TFormRecordMacro : public QWidget {
public:
    explicit TFormRecordMacro(QWidget* parent = nullptr);

    // The engine (set by the main window) and the narrator that shows Narrate texts.
    TTraining* Training = nullptr;
    QPointer<TFormNarrator> Narrator;
    // The pickers; by default the modal dialogs. Empty result: cancelled.
    std::function<std::optional<QString>()> PickCommand;
    std::function<std::optional<QString>(const QString& caption, const QString& mask, const QString& start)> PickFile;

    // Lists the keywords of all commands, selects the first and shows it.
    void LoadMacro();
    // Shows the parameters of the selected command.
    void ShowCommandParams();
    // The selected row, -1 when none.
    int SelectedCommand() const;
    void SelectCommand(int row);
    // Where a new command goes: after the selected row, at the top when none is selected.
    int InsertPosition() const;
    // Lists a command the engine holds at that position (recorded by the main window), selects
    // and shows it.
    void AddCommand(int position);
    // Stores the text the narrator shows into the Narrate command it was shown for, when the
    // technician changed it (once, whatever he typed meanwhile). Taken when he leaves the text,
    // and before anything else changes the macro or the command shown.
    void TakeNarration();

    // The buttons' commands.
    void btnAddCommandClick();
    void btnDeleteCommandClick();
    void btnExitClick();
    void Play();
    void Stop();
    void Begin();
    void End();
    void Last();
    void Next();
    // A row dropped onto another (onto -1: empty space) moves behind it.
    void MoveRow(int from, int onto);

    QListWidget* lbCommand = nullptr;
    QLabel* lblParam1 = nullptr;
    QLineEdit* edParam = nullptr;
    QLineEdit* edIntParam = nullptr;
    QGroupBox* rgBlink = nullptr;
    QRadioButton* rbBlink = nullptr;
    QRadioButton* rbSteady = nullptr;
    QGroupBox* rgWait = nullptr;
    QRadioButton* rbSynchronous = nullptr;
    QRadioButton* rbAsynchronous = nullptr;
    QToolButton* sbFileName = nullptr;
    QPushButton* btnAddCommand = nullptr;
    QPushButton* btnDeleteCommand = nullptr;
    QPushButton* btnExit = nullptr;
    QToolButton* btnPlay = nullptr;
    QToolButton* btnStop = nullptr;
    QToolButton* btnLast = nullptr;
    QToolButton* btnBegin = nullptr;
    QToolButton* btnEnd = nullptr;
    QToolButton* btnNext = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Relist(int select);
    void WriteParam(int param, const QString& value);
    void PickSoundFile();
    void HideEditors();
    bool fShowing = false;
    // The Narrate command whose text the narrator shows (its row in that macro), -1 for none.
    int fNarratedRow = -1;
    QString fNarratedMacro;
};

} // namespace zel
