/*
 * Builds the correlation editor on top of the shared relation window, adding number boxes, a check
 * box and a reset choice on the right and an event notification pane at the bottom. User input
 * goes straight into fCorrelationCore, and RelationChanged draws the fields back from the core's
 * current group. fShowing is set during that drawing so that the number boxes' change handlers do
 * not store what was just shown. InitializeEditor picks the group to open with, from the number
 * that Closing stored the last time.
 */
#include "core/ADXPropDecl.h"
#include "core/PropADXCorrelation.h"
#include "core/RegIniObj.h"
#include "core/UserDialogs.h"
#include "editors/notifications/FormEvNotificationMultiSelect.h"
#include "editors/notifications/FormEventNotification.h"
#include "editors/relations/FormRelationEditors.h"
#include "editors/widgets/KVRSpinEdit.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace zel {

// The base class is constructed before the member fCorrelationCore, so the base constructor may
// keep the reference it gets here but must not call through it.
TFormCorrelation::TFormCorrelation(TADXPanel& panel, IUserDialogs& dialogs, QWidget* parent)
    : TFormBaseRelation(fCorrelationCore, parent), fCorrelationCore(panel, dialogs)
{
    setObjectName(QStringLiteral("FormCorrelation"));
    // LayoutSection prefers this property to the class name, so the stored layout is still found
    // if the class is renamed.
    setProperty("layoutSection", QStringLiteral("TFormCorrelation"));
    setWindowTitle(Tr("Correlations"));
    resize(940, 677);
    lblLeftTitle->setText(Tr("Available inputs and outputs"));
    lblLeftHint->hide();
    lblHeaderTitle->setText(Tr("Correlations"));

    auto* settings = new QHBoxLayout;
    settings->addWidget(new QLabel(Tr("Activation Count"), this));
    // 99 is only the starting limit: RelationChanged replaces it with the core's
    // MaxActivationCount whenever there is a current group.
    edtActivationCount = NewSpinEdit(1, 99);
    edtActivationCount->setObjectName(QStringLiteral("edtActivationCount"));
    settings->addWidget(edtActivationCount);
    settings->addSpacing(12);
    settings->addWidget(new QLabel(Tr("Delay"), this));
    edtDelay = NewSpinEdit(0, 300);
    edtDelay->setObjectName(QStringLiteral("edtDelay"));
    settings->addWidget(edtDelay);
    settings->addStretch(1);
    layRightFields->addLayout(settings);
    // The check box and the reset option on a second row: the right side stays as narrow as designed.
    settings = new QHBoxLayout;
    cbInSuite = new QCheckBox(Tr("In Suite Signal Silence"), this);
    settings->addWidget(cbInSuite);
    settings->addSpacing(12);
    auto* reset = new QGroupBox(Tr("Reset Option"), this);
    rgResetOption = reset;
    auto* resetLayout = new QHBoxLayout(reset);
    rbActivate = new QRadioButton(Tr("Activate"), reset);
    rbRestore = new QRadioButton(Tr("Restore"), reset);
    resetLayout->addWidget(rbActivate);
    resetLayout->addWidget(rbRestore);
    settings->addWidget(reset);
    settings->addStretch(1);
    layRightFields->addLayout(settings);

    // The cast is unchecked: both sides of the splitter must have a QVBoxLayout.
    for (QWidget* side : {splMain->widget(0), splMain->widget(1)})
        static_cast<QVBoxLayout*>(side->layout())->setSpacing(6);
    // The list panes are sized by hand, so eventFilter has to see each resize of pnlMain.
    pnlMain->installEventFilter(this);

    auto* notifications = new QGroupBox(Tr("Event notifications "), pnlCommand);
    auto* notificationLayout = new QVBoxLayout(notifications);
    auto* notificationPane = new QWidget(notifications);
    notificationPane->setMinimumHeight(130);
    notificationLayout->addWidget(notificationPane);
    fNotifications = new TFormEventNotification(this);
    fNotifications->SetDialogs(&dialogs);
    fNotifications->Embed(notificationPane);
    layCommand->addWidget(notifications);

    // Relation numbers count from 1 while the multi-select form gets a position counted from 0:
    // relation 3 is passed as 2. The notifications are redrawn only if the form was accepted.
    connect(btnMultiSelect, &QPushButton::clicked, this, [this] {
        const int position = fCorrelationCore.RelationNum() - 1;
        if (TFormEvNotificationMultiSelect::ShowForm(fCorrelationCore.Panel(), TRelationListType::rltCorrelation,
                                                     position, fCorrelationCore.Dialogs().CurrentAuthority(), &fCorrelationCore.Dialogs(),
                                                     this) == QDialog::Accepted)
            fNotifications->Repaint();
    });
    // A number counts once the box shows one within its range: a text still being typed (nothing,
    // a sign) is never stored as another value; leaving the box shows the value it stands for.
    connect(edtActivationCount, &QLineEdit::textChanged, this, [this](const QString& text) {
        // RelationChanged sets this box too, which changes its text. Without the fShowing test,
        // showing a group would store values back and call RelationChanged again from within
        // itself.
        if (fShowing || !edtActivationCount->Core().HoldsValue(text))
            return;
        fCorrelationCore.SetActivationCount(edtActivationCount->Value());
        // Redraws the fields because the visibility and choice of the reset option are read from
        // the core again after the count has changed.
        RelationChanged();
    });
    connect(edtDelay, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!fShowing && edtDelay->Core().HoldsValue(text))
            fCorrelationCore.SetDelay(edtDelay->Value());
    });
    // The clicked signal comes from the user and not from setChecked, so this handler and the two
    // radio button handlers need no fShowing test.
    connect(cbInSuite, &QCheckBox::clicked, this, [this](bool checked) { fCorrelationCore.SetInSuiteSignalSilence(checked); });
    connect(rbActivate, &QRadioButton::clicked, this, [this] {
        fCorrelationCore.SetResetOption(TResetChoice::Activate);
        RelationChanged();
    });
    connect(rbRestore, &QRadioButton::clicked, this, [this] {
        fCorrelationCore.SetResetOption(TResetChoice::Restore);
        RelationChanged();
    });
}

TFormCorrelation::~TFormCorrelation() = default;

// OnRefused is attached last, so setting the range and the first value here cannot open a message.
TKVRSpinEdit* TFormCorrelation::NewSpinEdit(int minimum, int maximum)
{
    auto* spin = new TKVRSpinEdit(this);
    spin->Core().SetMinValue(minimum);
    spin->Core().SetMaxValue(maximum);
    spin->SetValue(minimum);
    spin->setFixedWidth(64);
    // A paste or a key the box refuses, and a value out of range, are told.
    spin->OnRefused = [this](const QString& text) { fCorrelationCore.Dialogs().ShowMessage(TDialogKind::Error, text); };
    return spin;
}

// The event is passed on to the base class in either case, so the resize itself still takes its
// normal course.
bool TFormCorrelation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnlMain && event->type() == QEvent::Resize)
        SizeListPanes();
    return TFormBaseRelation::eventFilter(watched, event);
}

void TFormCorrelation::SizeListPanes()
{
    // The command pane lies below the main pane here, so it takes nothing from its height. The
    // panes are only held to that height: a side whose header is taller gives its panes less.
    const int top = pnlSourceInputs->mapTo(pnlMain, QPoint(0, 0)).y();
    // With a main pane 500 high and the upper pane starting at 45, each pane may be (500 - 45 - 0
    // - 5) / 2 = 225 high. If the pane's minimum size hint is 240, the limit becomes 240, so the
    // maximum never cuts into what the contents need.
    const int height = std::max(ListPaneHeight(pnlMain->height(), top, 0), pnlSourceInputs->minimumSizeHint().height());
    for (QWidget* pane : {pnlSourceInputs, pnlSourceOutputs, pnlDestinationInputs, pnlDestinationOutputs})
        pane->setMaximumHeight(height);
}

// The core is set up before the window. The relation number is then set directly on the core,
// which leaves the window behind, so the lists and the fields are both drawn again afterwards.
void TFormCorrelation::InitializeEditor()
{
    fCorrelationCore.InitializeEditor();
    TFormBaseRelation::InitializeEditor();
    fCorrelationCore.SetRelationNum(fCorrelationCore.InitialGroup(TRegIniObj().LastSelCorr()));
    RefreshLists();
    RelationChanged();
}

// Without a current group the notifications are emptied and the numbers and the check box keep
// what they last showed; the reset option is still taken from the core.
void TFormCorrelation::RelationChanged()
{
    fShowing = true;
    TPropADXCorrelation* group = fCorrelationCore.CurrentGroup();
    fNotifications->Clear();
    if (group) {
        fNotifications->AddProps(group->Event_Notifications());
        // The limit is set before the value, so that the count is judged by this group's range and
        // not by that of the group shown before.
        edtActivationCount->Core().SetMaxValue(fCorrelationCore.MaxActivationCount());
        edtActivationCount->SetValue(group->Activation_Count());
        edtDelay->SetValue(group->Delay());
        cbInSuite->setChecked(group->InSuite_Signal_Silence());
    }
    rgResetOption->setVisible(fCorrelationCore.ResetOptionVisible());
    // Qt does not let the checked button of an exclusive set be unchecked. Exclusivity is lifted
    // for the moment so that both buttons can be cleared when the core's choice is neither
    // Activate nor Restore.
    rbActivate->setAutoExclusive(false);
    rbRestore->setAutoExclusive(false);
    rbActivate->setChecked(fCorrelationCore.ResetOption() == TResetChoice::Activate);
    rbRestore->setChecked(fCorrelationCore.ResetOption() == TResetChoice::Restore);
    rbActivate->setAutoExclusive(true);
    rbRestore->setAutoExclusive(true);
    fShowing = false;
}

void TFormCorrelation::SetEditorReadOnly(bool value)
{
    TFormBaseRelation::SetEditorReadOnly(value);
    fNotifications->setEnabled(!value);
    edtActivationCount->SetReadOnly(value);
    edtDelay->SetReadOnly(value);
    rgResetOption->setEnabled(!value);
    // Unlike the other fields, this box follows the core's own rule instead of the value passed
    // in.
    cbInSuite->setEnabled(fCorrelationCore.InSuiteEnabled());
}

// InitializeEditor reads this number back and passes it through InitialGroup to choose the group
// to open.
void TFormCorrelation::Closing()
{
    TRegIniObj().SetLastSelCorr(fCorrelationCore.RelationNum());
}

void ShowCorrelationEditor(TADXPanel& panel, IUserDialogs& dialogs, QWidget* parent,
                    const std::function<void(int)>& showHelp)
{
    // The form lives on the stack and Execute is modal, so panel and dialogs need to outlive only
    // this call. OnHelp has to be set before Execute, which does not return until the window
    // closes.
    TFormCorrelation form(panel, dialogs, parent);
    form.OnHelp = showHelp;
    form.Execute();
}

} // namespace zel
