/*
 * Puts messages and questions to the user in modal message boxes and turns the clicked button into
 * the caller's answer. The builders return a box not yet shown, all starting from CreateBox for
 * the icon, caption and owner window; the asking methods hand it to a TBox, run it and compare the
 * clicked button with the box's own. The box can be destroyed along with its window while it is
 * up, so an asking method tests exec() before it reads the box, and a box lost that way counts as
 * No or Cancel.
 */
#include "app/dialogs/MessageBoxDialogs.h"

#include "app/dialogs/BoxOwner.h"
#include "app/mainwindow/HintPause.h"
#include "core/ADXPropDecl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace zel {

namespace {

// A box on show: freed when it is done with, unless the window it opened over took it along;
// the window worked in gets the keyboard back once it has gone.
class TBox {
public:
    explicit TBox(QMessageBox* box) : fBox(box) {}
    ~TBox() { delete fBox.data(); }
    // One holder for one box: the first of two copies to go would delete the box the other still
    // uses.
    TBox(const TBox&) = delete;
    TBox& operator=(const TBox&) = delete;
    // Shows the box until it is answered; false when it went with its window.
    bool exec() const
    {
        // exec() runs an event loop of its own, in which the owner window may be destroyed and
        // take the box with it. The QPointer then turns null, and the delete in the destructor
        // does nothing.
        if (fBox)
            fBox->exec();
        return !fBox.isNull();
    }
    // Null once the box went with its window, so after exec() this may be used only when exec()
    // returned true.
    QMessageBox* operator->() const { return fBox.data(); }

private:
    TKeyboardReturn fKeyboard; // given back after the box is freed
    QPointer<QMessageBox> fBox;
};

// The answer a button of its own gives, on the button.
constexpr const char* kChoice = "saveChoice";

} // namespace

// The parent is held in a QPointer, so these dialogs may outlive it; fParent then reads as null.
TMessageBoxDialogs::TMessageBoxDialogs(QWidget* parent, QString caption, TAuthoritySource authority)
    : fParent(parent)
    , fCaption(std::move(caption))
    , fAuthority(std::move(authority))
{
}

QString TMessageBoxDialogs::Caption() const
{
    // Worked out anew for each box, so SetCaption changes the boxes built after it and leaves one
    // already built as it is.
    if (!fCaption.isEmpty())
        return fCaption;
    const QString title = QApplication::applicationDisplayName();
    return title.isEmpty() ? Tr("Zelcor") : title;
}

QMessageBox* TMessageBoxDialogs::CreateBox(TDialogKind kind, const QString& text, bool question) const
{
    // The kind goes before the question: a Warning question shows the warning sign, and the
    // question mark is left for a question that is neither Warning nor Error.
    QMessageBox::Icon icon = QMessageBox::Information;
    if (kind == TDialogKind::Warning)
        icon = QMessageBox::Warning;
    else if (kind == TDialogKind::Error)
        icon = QMessageBox::Critical;
    else if (question)
        icon = QMessageBox::Question;
    // A box stands in front of every window of the program (the communication status window
    // stays on top of the others), over the window in front.
    auto* box = new QMessageBox(icon, Caption(), text, QMessageBox::NoButton, BoxOwner(fParent.data()));
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    // button() finds a button only after setStandardButtons has made it, so the texts, the default
    // and the escape button have to follow that call. Enter answers Yes, Escape answers No.
    if (question) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->button(QMessageBox::Yes)->setText(Tr("&Yes"));
        box->button(QMessageBox::No)->setText(Tr("&No"));
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->button(QMessageBox::Ok)->setText(Tr("OK"));
    }
    return box;
}

void TMessageBoxDialogs::ShowMessage(TDialogKind kind, const QString& text)
{
    const TBox box(CreateBox(kind, text, false));
    box.exec();
}

bool TMessageBoxDialogs::AskYesNo(TDialogKind kind, const QString& text)
{
    const TBox box(CreateBox(kind, text, true));
    return box.exec() && box->clickedButton() == box->button(QMessageBox::Yes);
}

bool TMessageBoxDialogs::AskYesNoWithHint(TDialogKind kind, const QString& text, const QString& yesHint)
{
    if (yesHint.isEmpty())
        return AskYesNo(kind, text);
    const TBox box(CreateBox(kind, text, true));
    box->button(QMessageBox::Yes)->setToolTip(yesHint);
    // The pause holds for the whole application, so the old value is kept here and put back as
    // soon as the box closes, also when the box went with its window.
    const int pause = ApplicationHintPause();
    SetApplicationHintPause(0);
    const bool answered = box.exec();
    SetApplicationHintPause(pause);
    return answered && box->clickedButton() == box->button(QMessageBox::Yes);
}

TYesNoAll TMessageBoxDialogs::AskYesNoAll(TDialogKind kind, const QString& text)
{
    // Yes as the default and No as Escape come from CreateBox; the two buttons added here leave
    // both as they are.
    const TBox box(CreateBox(kind, text, true));
    box->addButton(QMessageBox::NoToAll)->setText(Tr("N&o to All"));
    box->addButton(QMessageBox::YesToAll)->setText(Tr("Yes to &All"));
    if (!box.exec())
        return TYesNoAll::No;
    const QAbstractButton* clicked = box->clickedButton();
    if (clicked == box->button(QMessageBox::Yes))
        return TYesNoAll::Yes;
    if (clicked == box->button(QMessageBox::YesToAll))
        return TYesNoAll::YesToAll;
    if (clicked == box->button(QMessageBox::NoToAll))
        return TYesNoAll::NoToAll;
    // No itself ends here, and with it Escape, so anything but the three answers above changes
    // nothing beyond this one question.
    return TYesNoAll::No;
}

QMessageBox* TMessageBoxDialogs::CreateRetrySaveAsBox(TDialogKind kind, const QString& text, bool leave) const
{
    // Built as a message, not a question, so the Information kind keeps the information sign.
    // setStandardButtons then puts its three buttons in place of the OK button CreateBox made.
    QMessageBox* box = CreateBox(kind, text, false);
    box->setStandardButtons(QMessageBox::Retry | QMessageBox::Save | QMessageBox::Cancel);
    box->button(QMessageBox::Retry)->setText(Tr("&Retry"));
    box->button(QMessageBox::Save)->setText(Tr("Save &As..."));
    box->button(QMessageBox::Cancel)->setText(Tr("Cancel"));
    if (leave) {
        // addButton adds to the three buttons above; setStandardButtons would replace them.
        box->addButton(QMessageBox::Discard)->setText(Tr("&Leave Without Saving"));
        box->setInformativeText(Tr("Leave Without Saving: the changes are not kept and the file stays as it was."));
    }
    box->setDefaultButton(QMessageBox::Retry);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

TSaveFailureChoice TMessageBoxDialogs::AskRetrySaveAs(TDialogKind kind, const QString& text)
{
    return AskSaveFailure(kind, text, false);
}

TSaveFailureChoice TMessageBoxDialogs::AskRetrySaveAsOrLeave(TDialogKind kind, const QString& text)
{
    return AskSaveFailure(kind, text, true);
}

TSaveFailureChoice TMessageBoxDialogs::AskSaveFailure(TDialogKind kind, const QString& text, bool leave)
{
    const TBox box(CreateRetrySaveAsBox(kind, text, leave));
    if (!box.exec())
        return TSaveFailureChoice::Cancel;
    const QAbstractButton* clicked = box->clickedButton();
    if (clicked == box->button(QMessageBox::Retry))
        return TSaveFailureChoice::Retry;
    if (clicked == box->button(QMessageBox::Save))
        return TSaveFailureChoice::SaveAs;
    // Without leave the box has no Discard button and button() gives null, which would match a
    // clicked button that is null too; testing leave first rules that out.
    if (leave && clicked == box->button(QMessageBox::Discard))
        return TSaveFailureChoice::LeaveWithoutSaving;
    return TSaveFailureChoice::Cancel;
}

QMessageBox* TMessageBoxDialogs::CreateChangedOnDiskBox(TDialogKind kind, const QString& text) const
{
    QMessageBox* box = CreateBox(kind, text, false);
    box->setStandardButtons(QMessageBox::Save | QMessageBox::Cancel);
    box->button(QMessageBox::Save)->setText(Tr("Save &As..."));
    box->button(QMessageBox::Cancel)->setText(Tr("Cancel"));
    // Enter and Escape cancel: both other answers drop a change, the other program's or this one's.
    QPushButton* over = box->addButton(Tr("&Write Over It"), QMessageBox::DestructiveRole);
    // A button added by text and role has no standard button value to look it up by, so it carries
    // its answer as an int property, which AskChangedOnDisk casts back.
    over->setProperty(kChoice, int(TSaveFailureChoice::WriteOver));
    QPushButton* keep = box->addButton(Tr("&Keep the File on Disk"), QMessageBox::ActionRole);
    keep->setProperty(kChoice, int(TSaveFailureChoice::KeepFileOnDisk));
    box->setInformativeText(Tr("Write Over It: the file on disk takes this program's changes and the other change is lost.") + u'\n'
                            + Tr("Keep the File on Disk: the file stays as it is on disk and this program's changes to it are dropped."));
    box->setDefaultButton(QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

TSaveFailureChoice TMessageBoxDialogs::AskChangedOnDisk(TDialogKind kind, const QString& text)
{
    const TBox box(CreateChangedOnDiskBox(kind, text));
    if (!box.exec())
        return TSaveFailureChoice::Cancel;
    const QAbstractButton* clicked = box->clickedButton();
    if (clicked == box->button(QMessageBox::Save))
        return TSaveFailureChoice::SaveAs;
    // The two added buttons are told by their property: Write Over It holds int(WriteOver) and
    // comes back as WriteOver. Cancel has no such property and falls through to the last line, as
    // does a null button.
    if (clicked && clicked->property(kChoice).isValid())
        return TSaveFailureChoice(clicked->property(kChoice).toInt());
    return TSaveFailureChoice::Cancel;
}

TAuthority TMessageBoxDialogs::CurrentAuthority() const
{
    return fAuthority ? fAuthority() : TAuthority::Administrator;
}

} // namespace zel
