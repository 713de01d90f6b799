/*
 * Presents a TFirmwareTransfer as a dialog: the constructor opens the firmware server, and the
 * transfer's callbacks drive the state line, the detail text and the sounds. The folder belongs to
 * the transfer; typing and the file picker pass it on, and the field is filled from there. The
 * server runs until done() or the destructor closes it, and fClosed keeps the two from closing it
 * twice.
 */
#include "app/commands/FormTFTPServer.h"

#include "app/AppLog.h"
#include "comm/firmware/FirmwareTransfer.h"
#include "core/CommonRoutines.h"

#include <QAudioDevice>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QPushButton>
#include <QSoundEffect>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zel {

namespace {
QString Tr(const char* english) { return LocalizeText(QString::fromUtf8(english)); }
constexpr int kStatePanelWidth = 170;
} // namespace

TFormTFTPServer::TFormTFTPServer(IUserDialogs* dialogs, QWidget* parent, const QString& listenAddress,
                                 ITimerSource* timers)
    : QDialog(parent)
    , fTransfer(std::make_unique<TFirmwareTransfer>(dialogs, timers))
{
    setObjectName(QStringLiteral("FormTFTPServer"));
    setWindowTitle(Tr("TFTP Firmware Transfer"));
    Label1 = new QLabel(Tr("File Path"), this);
    edFilePath = new QLineEdit(this);
    edFilePath->setObjectName(QStringLiteral("edFilePath"));
    edFilePath->setMinimumWidth(320);
    Label1->setBuddy(edFilePath);
    sbLaunchFilePicker = new QToolButton(this);
    sbLaunchFilePicker->setObjectName(QStringLiteral("sbLaunchFilePicker"));
    sbLaunchFilePicker->setText(QStringLiteral("..."));
    sbLaunchFilePicker->setToolTip(Tr("Select Small Analog Image File"));
    btbnClose = new QPushButton(Tr("Close"), this);
    btbnClose->setObjectName(QStringLiteral("btbnClose"));
    fDetail = new QLabel(this);
    fDetail->setWordWrap(true);
    fDetail->hide();
    myStatusBar = new QStatusBar(this);
    myStatusBar->setSizeGripEnabled(false);
    fState = new QLabel(myStatusBar);
    fState->setMinimumWidth(kStatePanelWidth);
    myStatusBar->addWidget(fState, 1);

    auto* folder = new QGridLayout;
    folder->addWidget(Label1, 0, 0, 1, 2);
    folder->addWidget(edFilePath, 1, 0);
    folder->addWidget(sbLaunchFilePicker, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btbnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folder);
    layout->addWidget(fDetail);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(myStatusBar);

    // Held as a function so that the picker can be replaced; the click handler treats an empty
    // function like a cancelled choice.
    ChooseFile = [this](const QString& startFolder) {
        return QFileDialog::getOpenFileName(this, Tr("Select Small Analog Image File"), startFolder,
                                            Tr("Image files") + QStringLiteral(" (*.BIN *.bin);;") + Tr("All files")
                                                + QStringLiteral(" (*)"));
    };
    connect(sbLaunchFilePicker, &QToolButton::clicked, this, [this] { sbLaunchFilePickerClick(); });
    connect(btbnClose, &QPushButton::clicked, this, [this] { close(); });
    // textEdited reports typing only, so filling the field from the transfer's own folder does not
    // send it back.
    connect(edFilePath, &QLineEdit::textEdited, this, [this](const QString& text) { fTransfer->SetFolder(text); });

    // The callbacks are set before Open, so that changes reported while it opens already reach the
    // window.
    fTransfer->OnStateChanged = [this] { StateChanged(); };
    fTransfer->OnPlaySound = [this](const QString& name) { PlaySound(name); };
    if (!listenAddress.isEmpty())
        fTransfer->SetListenAddress(listenAddress);
    // A failed start is logged but does not stop the dialog from opening; StateChanged below shows
    // the transfer's state and detail.
    if (!fTransfer->Open())
        qCWarning(lcApp) << "The firmware server did not start:" << fTransfer->StateDetail();
    edFilePath->setText(fTransfer->Folder());
    StateChanged();
    // Comes after StateChanged, because a visible detail text adds to the size hint. The larger
    // value counts in each direction: a hint of 380 by 180 gives 420 by 180.
    resize(sizeHint().expandedTo(QSize(420, 150)));
}

// Covers a dialog destroyed without having gone through done(); the transfer is then closed
// without asking.
TFormTFTPServer::~TFormTFTPServer()
{
    if (!fClosed)
        fTransfer->Close();
}

QString TFormTFTPServer::StatusText() const { return fState->text(); }

// Reads everything anew from the transfer, so it can be called at any time. An empty detail hides
// its label, and the path controls are open only while the transfer lets the folder change.
void TFormTFTPServer::StateChanged()
{
    fState->setText(fTransfer->StateText());
    fDetail->setText(fTransfer->StateDetail());
    fDetail->setVisible(!fTransfer->StateDetail().isEmpty());
    const bool editable = fTransfer->FolderEditable();
    edFilePath->setEnabled(editable);
    sbLaunchFilePicker->setEnabled(editable);
}

void TFormTFTPServer::PlaySound(const QString& name)
{
    // Noted before the device test, so fSounds also lists the sounds that could not be heard.
    fSounds << name;
    // Without a sound device the dialog stays silent.
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    // Created at the first sound that can be played, then used again; the dialog owns it as its
    // parent.
    if (!fSound)
        fSound = new QSoundEffect(this);
    fSound->setSource(QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(name)));
    fSound->play();
}

void TFormTFTPServer::sbLaunchFilePickerClick()
{
    const QString chosen = ChooseFile ? ChooseFile(edFilePath->text()) : QString();
    if (chosen.isEmpty())
        return;
    fTransfer->FileChosen(chosen);
    // Shows the folder the transfer holds after the choice, not the chosen file's path.
    edFilePath->setText(fTransfer->Folder());
}

// The Close button, Escape and the window's own close button all end here, since QDialog turns
// them into reject(). When CloseQuery refuses, returning without calling the base keeps the dialog
// open and the server running.
void TFormTFTPServer::done(int result)
{
    if (!fClosed) {
        if (!fTransfer->CloseQuery())
            return;
        // Hands over the field's final text while the transfer is still open; the order before
        // Close matters.
        fTransfer->SetFolder(edFilePath->text());
        fTransfer->Close();
        fClosed = true;
    }
    QDialog::done(result);
}

} // namespace zel
