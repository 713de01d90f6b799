/*
 * Keeps a set of edits and drop-down lists in step with fEntry, which holds the values and decides
 * on them. TakeFields copies the controls into the entry and ShowFields copies the entry back; the
 * handlers call the entry in between. The first show loads the entry, leaving an edit lets the
 * entry correct it, and OK closes the dialog only when Apply succeeds. The entry sees typed text
 * only after TakeFields, except for the adjustment, which is passed on at each edit.
 */
#include "editors/widgets/FormDaylightSaving.h"

#include "core/ADXPropDecl.h"
#include "editors/inspector/DigitKeyFilter.h"
#include "editors/widgets/EntryLineEdit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zel {

TFormDaylightSaving::TFormDaylightSaving(IUserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), fEntry(dialogs)
{
    setWindowTitle(Tr("Daylight Saving Time Settings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Builds one number edit of at most length digits. Its width is that of length + 1 zeros plus
    // 16 pixels, so the adjustment edit, with length 3, has room for four.
    auto makeEdit = [this, &dialogs](int length, const QString& text) {
        // A paste is a number whole, or refused with a word: never cut, never a letter.
        auto* edit = new TEntryLineEdit(this, length);
        edit->setText(text);
        edit->TakeDigitsOnly();
        edit->OnRefused = [&dialogs](const QString& refusal) { dialogs.ShowMessage(TDialogKind::Error, refusal); };
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * (length + 1) + 16);
        edit->installEventFilter(new TDigitKeyFilter(edit, true));
        // Qt runs the filter installed last first, so the dialog's eventFilter sees an event
        // before the digit filter does.
        edit->installEventFilter(this);
        return edit;
    };
    edDSTAdjustment = makeEdit(3, fEntry.Adjustment);
    edDSTStartHour = makeEdit(2, fEntry.StartHour);
    edDSTEndHour = makeEdit(2, fEntry.EndHour);
    auto makeList = [this]() {
        auto* box = new QComboBox(this);
        // The lists are still empty here and are filled in ShowFields; the boxes must widen with
        // their items then.
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return box;
    };
    cbDSTStartMonth = makeList();
    cbDSTEndMonth = makeList();
    cbDSTStartWeek = makeList();
    cbDSTEndWeek = makeList();
    cbDSTStartDay = makeList();
    cbDSTEndDay = makeList();

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(Tr("Adjustment"), this));
    top->addWidget(edDSTAdjustment);
    top->addWidget(new QLabel(Tr("Minute(s)"), this));
    top->addStretch();

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(Tr("Start"), this), 0, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(Tr("End"), this), 0, 2, Qt::AlignHCenter);
    const char* rows[] = {"Month", "Week", "Day", "Hour"};
    for (int r = 0; r < 4; ++r)
        grid->addWidget(new QLabel(Tr(rows[r]), this), r + 1, 0);
    grid->addWidget(cbDSTStartMonth, 1, 1);
    grid->addWidget(cbDSTEndMonth, 1, 2);
    grid->addWidget(cbDSTStartWeek, 2, 1);
    grid->addWidget(cbDSTEndWeek, 2, 2);
    grid->addWidget(cbDSTStartDay, 3, 1);
    grid->addWidget(cbDSTEndDay, 3, 2);
    grid->addWidget(edDSTStartHour, 4, 1, Qt::AlignLeft);
    grid->addWidget(edDSTEndHour, 4, 2, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(Tr("OK"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(Tr("Cancel"), QDialogButtonBox::RejectRole);
    btnOK->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormDaylightSaving::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormDaylightSaving::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // Ties the dialog to its layout's size hint, so it grows by itself when the lists are filled
    // and widen.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // textEdited comes from the user's edits alone, not from setText, so writing the entry's text
    // back here does not call this handler again.
    connect(edDSTAdjustment, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (fEntry.AdjustmentChanged(text))
            edDSTAdjustment->setText(fEntry.Adjustment);
    });
    ShowFields();
}

// EndDay leaves the switch and is answered by the last return, so the function has a result on
// every path.
QComboBox* TFormDaylightSaving::ListBox(TDSTList list) const
{
    switch (list) {
    case TDSTList::StartMonth:
        return cbDSTStartMonth;
    case TDSTList::EndMonth:
        return cbDSTEndMonth;
    case TDSTList::StartWeek:
        return cbDSTStartWeek;
    case TDSTList::EndWeek:
        return cbDSTEndWeek;
    case TDSTList::StartDay:
        return cbDSTStartDay;
    case TDSTList::EndDay:
        break;
    }
    return cbDSTEndDay;
}

// The loop turns 0 to kDSTListCount - 1 into TDSTList values, so the enumerators must stay
// consecutive from 0 and match the slots of ListIndex. A list with nothing chosen gives -1.
void TFormDaylightSaving::TakeFields()
{
    fEntry.Adjustment = edDSTAdjustment->text();
    fEntry.StartHour = edDSTStartHour->text();
    fEntry.EndHour = edDSTEndHour->text();
    for (int i = 0; i < kDSTListCount; ++i)
        fEntry.ListIndex[static_cast<size_t>(i)] = ListBox(static_cast<TDSTList>(i))->currentIndex();
}

void TFormDaylightSaving::ShowFields()
{
    edDSTAdjustment->setText(fEntry.Adjustment);
    edDSTStartHour->setText(fEntry.StartHour);
    edDSTEndHour->setText(fEntry.EndHour);
    for (int i = 0; i < kDSTListCount; ++i) {
        QComboBox* box = ListBox(static_cast<TDSTList>(i));
        const QStringList& items = fEntry.ListItems(static_cast<TDSTList>(i));
        // A box is refilled only when its item count differs from the entry's; a list that changes
        // its words but not its length would keep the old ones. An empty list leaves the box as it
        // is.
        if (!items.isEmpty() && box->count() != items.size()) {
            // Clearing and filling move the current index; the blocker keeps those passing states
            // from being signalled. It ends with this block, before the real index is set.
            const QSignalBlocker block(box);
            box->clear();
            box->addItems(items);
        }
        // Must follow the refill, because clear() drops the current index. An index of -1 leaves
        // the box with no choice.
        box->setCurrentIndex(fEntry.ListIndex[static_cast<size_t>(i)]);
    }
}

// Replaces whatever the controls hold. Setting fLoaded here too means that a call made before the
// dialog is shown is not repeated by showEvent.
void TFormDaylightSaving::LoadValues()
{
    fEntry.Load();
    ShowFields();
    fLoaded = true;
}

void TFormDaylightSaving::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Without this test, hiding the dialog and showing it again would load anew and lose the
    // user's edits.
    if (!fLoaded)
        LoadValues();
}

bool TFormDaylightSaving::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // The entry judges its own copy of the text, so the controls are taken before
        // LeaveAdjustment or LeaveHour is asked.
        TakeFields();
        // A false result means that the entry's text has to be shown again. LeaveHour does not
        // tell which hour it was about, so both hour edits are rewritten.
        if (watched == edDSTAdjustment && !fEntry.LeaveAdjustment())
            edDSTAdjustment->setText(fEntry.Adjustment);
        else if ((watched == edDSTStartHour || watched == edDSTEndHour) && !fEntry.LeaveHour()) {
            edDSTStartHour->setText(fEntry.StartHour);
            edDSTEndHour->setText(fEntry.EndHour);
        }
    }
    // The focus event is only observed: it goes on to the edit, which needs it for its own focus
    // handling.
    return QDialog::eventFilter(watched, event);
}

void TFormDaylightSaving::accept()
{
    TakeFields();
    // When Apply returns false the dialog stays open, and the controls are refreshed from the
    // entry in case it changed its values.
    if (!fEntry.Apply()) {
        ShowFields();
        return;
    }
    QDialog::accept();
}

} // namespace zel
