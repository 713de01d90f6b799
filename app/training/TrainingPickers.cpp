/*
 * Builds three modal pickers whose results the caller reads from the widgets after the dialog
 * closes. The first hands back the text of the current list row and the last the slider position.
 * The file picker keeps one current folder: listing a folder refills both lists and empties the
 * chosen name, and choosing a file fills that name from the folder and the list item. A file can
 * therefore be chosen only after its folder has been listed.
 */
#include "app/training/TrainingPickers.h"

#include "app/dialogs/DialogParts.h"
#include "core/ADXPropDecl.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace zel {

// ---- TFormMacroCommand ----

TFormMacroCommand::TFormMacroCommand(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormMacroCommand"));
    setWindowTitle(Tr("Add Command"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Tr("Command"), this));
    lbCommand = new QListWidget(this);
    lbCommand->setObjectName(QStringLiteral("lbCommand"));
    // These keywords stay untranslated, unlike the captions, because Command() returns the item's
    // text as it stands.
    lbCommand->addItems({QStringLiteral("Delay"), QStringLiteral("Narrate"), QStringLiteral("PlaySoundFile")});
    lbCommand->setCurrentRow(0);
    connect(lbCommand, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(lbCommand);
    layout->addWidget(NewOkCancelBox(*this));
}

QString TFormMacroCommand::Command() const
{
    // currentItem() is null when no row is current, and the result is then an empty string.
    return lbCommand->currentItem() ? lbCommand->currentItem()->text() : QString();
}

// ---- TFormFilePicker ----

TFormFilePicker::TFormFilePicker(const QString& caption, const QString& mask, const QString& start, QWidget* parent)
    : QDialog(parent)
    , fMask(mask)
{
    setObjectName(QStringLiteral("FormFilePicker"));
    setWindowTitle(caption);
    auto* layout = new QGridLayout(this);
    lblFolder = new QLabel(this);
    lblFolder->setObjectName(QStringLiteral("lblFolder"));
    layout->addWidget(lblFolder, 0, 0, 1, 2);
    DirectoryListBox = new QListWidget(this);
    DirectoryListBox->setObjectName(QStringLiteral("DirectoryListBox"));
    FileListBox = new QListWidget(this);
    FileListBox->setObjectName(QStringLiteral("FileListBox"));
    layout->addWidget(DirectoryListBox, 1, 0);
    layout->addWidget(FileListBox, 1, 1);
    edFileName = new QLineEdit(this);
    edFileName->setObjectName(QStringLiteral("edFileName"));
    edFileName->setReadOnly(true);
    layout->addWidget(edFileName, 2, 0, 1, 2);
    layout->addWidget(NewOkCancelBox(*this), 3, 0, 1, 2);
    resize(520, 340);

    connect(DirectoryListBox, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The ".." entry needs no case of its own: from "/a/b" the path becomes "/a/b/..", which
        // ShowFolder cleans to "/a".
        ShowFolder(QDir(fFolder).filePath(item->text()));
    });
    connect(FileListBox, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ChooseFile(item->text()); });
    connect(FileListBox, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ChooseFile(item->text(), true); });

    // A file is chosen only after its folder is listed, because ChooseFile searches the list and
    // ShowFolder clears the name. A start that is neither a file nor a folder falls back to the
    // current directory.
    const QFileInfo info(start);
    if (info.isFile()) {
        ShowFolder(info.absolutePath());
        ChooseFile(info.fileName());
    } else {
        ShowFolder(info.isDir() ? info.absoluteFilePath() : QDir::currentPath());
    }
}

void TFormFilePicker::ShowFolder(const QString& folder)
{
    fFolder = QDir::cleanPath(QDir(folder).absolutePath());
    lblFolder->setText(QDir::toNativeSeparators(fFolder));
    const QDir dir(fFolder);
    DirectoryListBox->clear();
    // A root folder has no parent, so it gets no ".." entry.
    if (!dir.isRoot())
        DirectoryListBox->addItem(QStringLiteral(".."));
    DirectoryListBox->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    FileListBox->clear();
    FileListBox->addItems(dir.entryList({fMask}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    // The old name belonged to the folder just left, so the choice starts again empty.
    edFileName->clear();
}

void TFormFilePicker::ChooseFile(const QString& name, bool andClose)
{
    // MatchFixedString ignores case, so "beep.wav" finds a listed "Beep.WAV", and the path below
    // takes the listed spelling. A name not in the list, for example one the mask excludes,
    // changes nothing and does not close the dialog, even with andClose.
    const QList<QListWidgetItem*> found = FileListBox->findItems(name, Qt::MatchFixedString);
    if (found.isEmpty())
        return;
    FileListBox->setCurrentItem(found.first());
    edFileName->setText(QDir(fFolder).filePath(found.first()->text()));
    if (andClose)
        accept();
}

QString TFormFilePicker::FileName() const { return edFileName->text(); }

// ---- TFormTrainingSpeed ----

TFormTrainingSpeed::TFormTrainingSpeed(int speed, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormTrainingSpeed"));
    setWindowTitle(Tr("Speed"));
    auto* layout = new QVBoxLayout(this);
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setRange(1, 10);
    TrackBar1->setSingleStep(10);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    // The slider clamps to its range, so a speed of 0 shows as 1 and 25 as 10.
    TrackBar1->setValue(speed);
    layout->addWidget(TrackBar1);
    auto* ends = new QHBoxLayout;
    ends->addWidget(new QLabel(Tr("Slow"), this));
    ends->addStretch(1);
    ends->addWidget(new QLabel(Tr("Fast"), this));
    layout->addLayout(ends);
    // NewOkCancelBox hands its OK button back through this pointer, so the box must be built
    // before the button is relabelled.
    QPushButton* ok = nullptr;
    layout->addWidget(NewOkCancelBox(*this, &ok));
    ok->setText(Tr("&Close"));
    setMinimumWidth(260);
}

int TFormTrainingSpeed::Speed() const { return TrackBar1->value(); }

} // namespace zel
