/*
 * Runs a blocking operation from a timer slot inside a dialog's modal loop and carries its
 * exception out to the caller. ShowProgressForm puts its box in gProgressForm for the length of
 * the call, and the free functions reach the box through that pointer. The operation runs on the
 * same thread as the box, so no events are handled meanwhile unless it lets them be.
 */
#include "editors/widgets/FormProgress.h"

#include "core/ADXPropDecl.h"
#include "editors/EditorsLog.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zel {

namespace {

// Points at a local object of ShowProgressForm, so it must be null again before that object goes.
TFormProgress* gProgressForm = nullptr;

constexpr int kWidth = 239;
constexpr int kHeightWithBar = 46;
constexpr int kHeightWithoutBar = 26;

} // namespace

TFormProgress::TFormProgress(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormProgress"));
    setWindowTitle(Tr("Progress..."));
    auto* pnlProgress = new QFrame(this);
    pnlProgress->setFrameShape(QFrame::Panel);
    pnlProgress->setFrameShadow(QFrame::Raised);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pnlProgress);
    auto* inner = new QVBoxLayout(pnlProgress);
    inner->setContentsMargins(6, 3, 6, 3);
    inner->setSpacing(2);
    lblInfo = new QLabel(pnlProgress);
    QFont bold = lblInfo->font();
    bold.setBold(true);
    lblInfo->setFont(bold);
    inner->addWidget(lblInfo);
    pbProgress = new QProgressBar(pnlProgress);
    pbProgress->setTextVisible(false);
    pbProgress->setFixedHeight(14);
    inner->addWidget(pbProgress);
    timExecute = new QTimer(this);
    timExecute->setSingleShot(true);
    timExecute->setInterval(10);
    connect(timExecute, &QTimer::timeout, this, &TFormProgress::timExecuteTimer);
    resize(kWidth, kHeightWithBar);
    // A new progress bar is visible by default; this call brings the bar and the height in line
    // with fShowProgressBar. It needs pbProgress to exist.
    SetShowProgressBar(false);
}

TFormProgress::~TFormProgress() = default;

void TFormProgress::SetShowProgressBar(bool value)
{
    fShowProgressBar = value;
    pbProgress->setVisible(value);
    setFixedHeight(value ? kHeightWithBar : kHeightWithoutBar);
}

// The width never falls below kWidth: a text 100 pixels wide asks for 200 and gets 239, one of 200
// gets 300. repaint() draws at once, where update() would wait for an event loop that the running
// operation holds up.
void TFormProgress::SetInfo(const QString& text)
{
    lblInfo->setText(text);
    const int wanted = lblInfo->fontMetrics().horizontalAdvance(text) + 100;
    setFixedWidth(std::max(kWidth, wanted));
    repaint();
    Q_EMIT InfoChanged(text);
}

void TFormProgress::StartTimer() { timExecute->start(); }

void TFormProgress::timExecuteTimer()
{
    timExecute->stop();
    try {
        // With no operation set, the box simply closes as accepted.
        if (Execute)
            Execute();
        done(QDialog::Accepted);
    } catch (...) {
        Failure = std::current_exception();
        done(QDialog::Rejected);
    }
}

void ShowProgressForm(const QString& text, bool showProgressBar, const std::function<void()>& operation)
{
    TFormProgress form;
    gProgressForm = &form;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Declared after form, so it is destroyed before it: the pointer is cleared while the box
    // still exists, on a normal return and on the rethrow alike.
    struct TRestore {
        ~TRestore()
        {
            gProgressForm = nullptr;
            QApplication::restoreOverrideCursor();
        }
    } restore;
    form.SetShowProgressBar(showProgressBar);
    form.SetInfo(text);
    form.Execute = operation;
    // The timer fires inside the modal loop, so the box is shown before the operation runs.
    form.StartTimer();
    form.exec();
    if (form.Failure) {
        qCWarning(lcEditors) << "The operation run in the progress box failed:" << text;
        std::rethrow_exception(form.Failure);
    }
}

TFormProgress* ProgressForm() { return gProgressForm; }

void ShowProgressInfo(const QString& text)
{
    if (gProgressForm)
        gProgressForm->SetInfo(text);
}

void SetProgressMax(int value)
{
    if (gProgressForm)
        gProgressForm->Bar()->setMaximum(value);
}

// QProgressBar ignores a value outside its range, so the maximum has to be set first: 150 changes
// nothing while the maximum is 100.
void SetProgressPosition(int value)
{
    if (gProgressForm)
        gProgressForm->Bar()->setValue(value);
}

} // namespace zel
