#include "app/commands/CommStatusDialog.h"

#include "app/commands/BusyDialog.h"
#include "comm/session/CommStatusModel.h"
#include "core/CommonRoutines.h"

#include <QApplication>
#include <QColor>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextCharFormat>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

namespace zel {

namespace {

QString Tr(const char* english) { return LocalizeText(QString::fromUtf8(english)); }

// The space above the log's first line.
constexpr int LogTopMargin = 12;

// The character format of a line of the style: bold blue, bold red, bold olive or the log's own.
QTextCharFormat LineFormat(TStatusLineStyle style)
{
    QTextCharFormat format;
    const char* colour = nullptr;
    switch (style) {
    case TStatusLineStyle::Bold: colour = "blue"; break;
    case TStatusLineStyle::Error: colour = "red"; break;
    case TStatusLineStyle::Warning: colour = "olive"; break;
    case TStatusLineStyle::Default: return format;
    }
    format.setFontWeight(QFont::Bold);
    format.setForeground(QColor::fromString(QLatin1String(colour)));
    return format;
}

// The window a window belongs to, if any.
QWidget* OwnerOf(const QWidget* window)
{
    const QWidget* parent = window->parentWidget();
    return parent ? parent->window() : nullptr;
}

// The modal window the technician works in (the loop map, the diagnostics window): the modal
// window on show, or the one the box, question or busy box being answered over it belongs to.
// What is answered over the status window itself (its question, its save dialog) is passed over.
// Null while none is open.
QWidget* WorkingModalWindow(const QWidget* statusWindow)
{
    QWidget* top = QApplication::activeModalWidget();
    for (QWidget* w = top; w; w = OwnerOf(w))
        if (w == statusWindow) {
            top = OwnerOf(statusWindow);
            break;
        }
    for (QWidget* w = top; w; w = OwnerOf(w)) {
        if (qobject_cast<QMessageBox*>(w) || dynamic_cast<TBusyDialog*>(w))
            continue;
        return w->isModal() && w->isVisible() ? w : nullptr;
    }
    return nullptr;
}

} // namespace

TCommStatusDialog::TCommStatusDialog(TCommStatusModel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    , fModel(model)
    , fProgressBar(new QProgressBar(this))
    , fMulti(new QPushButton(this))
    , fSaveFile(new QPushButton(Tr("&Save as"), this))
    , fErrorCaption(new QLabel(Tr("Error Count:"), this))
    , fErrorCount(new QLabel(this))
    , fRetryCaption(new QLabel(Tr("Retry Count:"), this))
    , fRetryCount(new QLabel(this))
    , fEventLog(new QTextEdit(this))
{
    setObjectName(QStringLiteral("CommStatusForm"));
    fEventLog->setReadOnly(true);
    fEventLog->setLineWrapMode(QTextEdit::NoWrap);
    fEventLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fEventLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    fEventLog->setFont(font);
    fProgressBar->setVisible(false);

    auto* counts = new QHBoxLayout;
    counts->addWidget(fErrorCaption);
    counts->addWidget(fErrorCount);
    counts->addWidget(fRetryCaption);
    counts->addWidget(fRetryCount);
    counts->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fProgressBar);
    buttons->addStretch();
    buttons->addWidget(fSaveFile);
    buttons->addWidget(fMulti);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(counts);
    layout->addWidget(fEventLog, 1);
    layout->addLayout(buttons);
    resize(520, 360);

    // The newest line stays in view: the log grows only at its end.
    QScrollBar* scroll = fEventLog->verticalScrollBar();
    connect(scroll, &QScrollBar::rangeChanged, this, [scroll](int, int maximum) { scroll->setValue(maximum); });
    connect(fMulti, &QPushButton::clicked, this, [this] { fModel.ButtonClicked(); });
    connect(fSaveFile, &QPushButton::clicked, this, [this] { SaveAs(); });
    fModel.OnChanged = [this] { Refresh(); };
    Refresh();
}

TCommStatusDialog::~TCommStatusDialog() { fModel.OnChanged = nullptr; }

void TCommStatusDialog::Refresh()
{
    setWindowTitle(fModel.Caption());
    ShowLog();
    fErrorCaption->setVisible(fModel.ValidateMode());
    fErrorCount->setVisible(fModel.ValidateMode());
    fRetryCaption->setVisible(!fModel.ValidateMode());
    fRetryCount->setVisible(!fModel.ValidateMode());
    fErrorCount->setText(fModel.ErrorCountText());
    fRetryCount->setText(fModel.RetryCountText());
    fMulti->setText(fModel.ButtonCaption());
    // The icon is looked up (and its image read) only when the button changes role.
    if (!fShownCompleted || *fShownCompleted != fModel.Completed()) {
        fMulti->setIcon(style()->standardIcon(fModel.Completed() ? QStyle::SP_DialogCloseButton
                                                                 : QStyle::SP_DialogCancelButton));
        fShownCompleted = fModel.Completed();
    }
    fMulti->setDefault(fModel.Completed());
    fSaveFile->setEnabled(fModel.SaveAsEnabled());
    // Shown while a modal window is open, the window belongs to it, which lets it take input
    // over that window (a window of its own would be shut out with the rest of the program).
    if (fModel.Visible())
        BelongTo(WorkingModalWindow(this));
    // A box or question being answered stays in front and keeps the input: the window comes up
    // behind it.
    QWidget* answered = QApplication::activeModalWidget();
    if (answered == this || (answered && (answered == parentWidget() || !answered->isVisible())))
        answered = nullptr;
    if (fModel.Visible() && !isVisible()) {
        setAttribute(Qt::WA_ShowWithoutActivating, answered != nullptr);
        show();
        if (answered) {
            // The box goes over this window, which stays on top of the others.
            if (answered->isWindow() && answered->windowHandle() && windowHandle()
                && answered->windowHandle()->transientParent() != windowHandle())
                answered->windowHandle()->setTransientParent(windowHandle());
            answered->raise();
            answered->activateWindow();
        }
    } else if (!fModel.Visible() && isVisible()) {
        hide();
    }
    if (fModel.Visible() && !fModel.Behind() && !answered)
        raise();
    else if (fModel.Behind())
        lower();
}

void TCommStatusDialog::BelongTo(QWidget* owner)
{
    if (owner == parentWidget())
        return;
    if (QWidget* previous = parentWidget())
        previous->removeEventFilter(this);
    // A new parent hides the window; the redraw that follows shows it again.
    setParent(owner, windowFlags());
    if (owner)
        owner->installEventFilter(this);
}

bool TCommStatusDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The window it belongs to closes (or goes): the window stays, on its own, and shows what it
    // showed.
    if (watched == parentWidget() && event->type() == QEvent::Hide) {
        BelongTo(nullptr);
        Refresh();
    }
    return QDialog::eventFilter(watched, event);
}

void TCommStatusDialog::ShowLog()
{
    // A transfer adds a few lines per request to a log of thousands: each line is a paragraph of
    // its own, so that adding one does not lay out the whole log again.
    const std::vector<TStatusLine>& lines = fModel.Lines();
    if (fShownLog != fModel.LogNumber() || fShownLines > lines.size()) {
        fEventLog->clear();
        fShownLines = 0;
        fShownLog = fModel.LogNumber();
    }
    if (fShownLines == lines.size())
        return;
    QTextCursor end(fEventLog->document());
    end.movePosition(QTextCursor::End);
    for (std::size_t i = fShownLines; i < lines.size(); ++i) {
        QTextBlockFormat paragraph;
        paragraph.setNonBreakableLines(true);
        if (i == 0) {
            paragraph.setTopMargin(LogTopMargin);
            end.setBlockFormat(paragraph);
        } else {
            end.insertBlock(paragraph, QTextCharFormat());
        }
        end.insertText(lines[i].Text, LineFormat(lines[i].Style));
    }
    fShownLines = lines.size();
}

void TCommStatusDialog::reject()
{
    // Esc cancels only while the button is Cancel.
    if (!fModel.Completed())
        fModel.ButtonClicked();
}

void TCommStatusDialog::SaveAs()
{
    fModel.SetBehind(true);
    const QString name = QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("*.txt"));
    if (!name.isEmpty())
        fModel.SaveLog(name);
    fModel.SetBehind(false);
}

} // namespace zel
