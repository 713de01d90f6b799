/*
 * Shows a number edit with up and down buttons and leaves the reading, stepping and checking of
 * the number to fEntry. The edit's text is copied into the entry before each decision and copied
 * back when the entry may have changed it. Setup must run before the box is shown, since it
 * supplies the bounds; ShowNumericDialog does the whole sequence for a caller.
 */
#include "editors/widgets/FormNumeric.h"

#include "core/ADXPropDecl.h"
#include "editors/inspector/DigitKeyFilter.h"
#include "editors/widgets/EntryLineEdit.h"
#include "editors/widgets/KVRSpinEdit.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zel {

TFormNumeric::TFormNumeric(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setFixedSize(167, 100);
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(0, 0, 167, 100);

    lblTitle = new QLabel(Tr("Address :"), panel);
    // A number pasted goes in whole, or is refused with a word: never cut, never a letter.
    auto* numeric = new TEntryLineEdit(panel, 3);
    numeric->setText(fEntry.Text);
    numeric->TakeDigitsOnly();
    numeric->OnRefused = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
    edNumeric = numeric;
    edNumeric->setFixedWidth(56);
    edNumeric->installEventFilter(new TDigitKeyFilter(edNumeric, false));
    UpDown = new TMySpinButton(panel);
    UpDown->setFixedSize(16, edNumeric->sizeHint().height());
    UpDown->SetFocusControl(edNumeric);
    // The text is taken from the edit first, so a step starts from what the user has just typed
    // and not from the last number the entry held.
    UpDown->OnUpClick = [this] {
        fEntry.Text = edNumeric->text();
        fEntry.Step(1);
        edNumeric->setText(fEntry.Text);
    };
    UpDown->OnDownClick = [this] {
        fEntry.Text = edNumeric->text();
        fEntry.Step(-1);
        edNumeric->setText(fEntry.Text);
    };
    btnOK = new QPushButton(Tr("OK"), panel);
    btnCancel = new QPushButton(Tr("Cancel"), panel);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TFormNumeric::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TFormNumeric::reject);

    auto* field = new QHBoxLayout;
    field->setSpacing(0);
    field->addWidget(edNumeric);
    field->addWidget(UpDown);
    field->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(lblTitle);
    layout->addLayout(field);
    layout->addLayout(buttons);
}

// The order matters: the bounds are in place before the entry is asked for its length, and the
// edit's limit is set before its text, because QLineEdit cuts text to the limit. With a limit of
// 3, a value of 1000 would show as 100.
void TFormNumeric::Setup(const QString& title, int minimum, int maximum, int value)
{
    lblTitle->setText(title);
    fEntry.Minimum = minimum;
    fEntry.Maximum = maximum;
    fEntry.Text = QString::number(value);
    edNumeric->setMaxLength(fEntry.MaxLength());
    edNumeric->setText(fEntry.Text);
}

// Closes the box only for an accepted number. A clamped one is shown as corrected, so the user
// sees it and must press OK again; an unreadable one only beeps and keeps its text.
void TFormNumeric::accept()
{
    fEntry.Text = edNumeric->text();
    switch (fEntry.Ok()) {
    case TNumericEntry::TOkResult::Accepted:
        QDialog::accept();
        return;
    case TNumericEntry::TOkResult::Clamped:
        edNumeric->setText(fEntry.Text);
        break;
    case TNumericEntry::TOkResult::Unreadable:
        QApplication::beep();
        break;
    }
    // Reached by both refusals: with the whole text selected, the next digit typed replaces it.
    edNumeric->setFocus();
    edNumeric->selectAll();
}

bool ShowNumericDialog(int top, int left, const QString& title, int minimum, int maximum, int& value, QWidget* parent)
{
    TFormNumeric box(parent);
    box.Setup(title, minimum, maximum, value);
    // QWidget::move takes x before y, the reverse of this function's top and left parameters.
    box.move(left, top);
    // Any end other than OK returns before value is written, so the caller's number is left
    // untouched.
    if (box.exec() != QDialog::Accepted)
        return false;
    value = box.Entry().Value();
    return true;
}

} // namespace zel
