#pragma once
// TFormTFTPServer: the "TFTP Firmware Transfer" dialog. While it is open the program serves the
// firmware images of one folder to panels over TFTP (TFirmwareTransfer does the work); the
// window shows the folder with its picker, the transfer state in its status bar with a short
// tone per state, and a Close button. Closing during a transfer asks first.

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QSoundEffect;
class QStatusBar;
class QToolButton;

namespace zel {

class ITimerSource;
class IUserDialogs;
class TFirmwareTransfer;

class TFormTFTPServer : public QDialog {
    Q_OBJECT
public:
    // listenAddress empty: every address of the machine; timers null: Qt's timers.
    TFormTFTPServer(IUserDialogs* dialogs, QWidget* parent = nullptr, const QString& listenAddress = QString(),
                    ITimerSource* timers = nullptr);
    ~TFormTFTPServer() override;

    TFirmwareTransfer& Transfer() { return *fTransfer; }
    // The text of the status bar's state panel.
    QString StatusText() const;
    // The tones asked for, in order (their names); kept for the tests.
    const QStringList& SoundsPlayed() const { return fSounds; }

    // The picker: a file chosen in the open dialog (empty: cancelled). Tests answer for it.
    std::function<QString(const QString& startFolder)> ChooseFile;

    QLabel* Label1 = nullptr;
    QLineEdit* edFilePath = nullptr;
    QToolButton* sbLaunchFilePicker = nullptr;
    QStatusBar* myStatusBar = nullptr;
    QPushButton* btbnClose = nullptr;

    void sbLaunchFilePickerClick();

protected:
    void done(int result) override;

private:
    void StateChanged();
    void PlaySound(const QString& name);

    std::unique_ptr<TFirmwareTransfer> fTransfer;
    QLabel* fState = nullptr;
    QLabel* fDetail = nullptr;
    QSoundEffect* fSound = nullptr;
    QStringList fSounds;
    bool fClosed = false;
};

} // namespace zel
