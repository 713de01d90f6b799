#include "app/training/FormNarrator.h"

#include "app/AppLog.h"
#include "app/training/Training.h"
#include "core/ADXPropDecl.h"
#include "editors/widgets/EntryMemo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextToSpeech>
#include <QVBoxLayout>

namespace zel {

namespace {

// The longest a synchronous narration is waited for: a generous reading time of its length.
int SpeechTimeoutMs(const QString& text) { return qBound(3000, 2000 + int(text.size()) * 120, 120000); }

} // namespace

TFormNarrator::TFormNarrator(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormNarrator"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    Memo = new TEntryMemo(kMaxNarrationLength, this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    // What is typed or pasted goes into the macro's file as it is: it holds only what the file
    // can, and a refusal is told. Tab leaves the text, as in every other field.
    Memo->SetRefuseUnstorable(true);
    Memo->setTabChangesFocus(true);
    Memo->OnRefused = [this](const QString& text) {
        if (OnRefused)
            OnRefused(text);
        else
            QMessageBox::warning(this, Tr("Record Macro"), text);
    };
    Memo->installEventFilter(this);
    Memo->setFrameShape(QFrame::NoFrame);
    Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setStyleSheet(QStringLiteral("background:#fffbe6;"));
    layout->addWidget(Memo);
    resize(280, 140);
}

bool TFormNarrator::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the text takes the narration; its own menu over it does not leave it.
    if (watched == Memo && event->type() == QEvent::FocusOut && !Memo->isReadOnly() && OnTextTaken
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        OnTextTaken();
    return QWidget::eventFilter(watched, event);
}

void TFormNarrator::ShowText(const QString& text)
{
    Memo->setPlainText(text);
}

QString TFormNarrator::Text() const { return Memo->toPlainText(); }
void TFormNarrator::SetEditable(bool editable) { Memo->setReadOnly(!editable); }
bool TFormNarrator::Editable() const { return !Memo->isReadOnly(); }

QTextToSpeech* TFormNarrator::SpVoice()
{
    if (!fVoiceTried) {
        fVoiceTried = true;
        if (QTextToSpeech::availableEngines().isEmpty()) {
            qCWarning(lcApp) << "No speech engine: the narrator only shows its texts";
        } else {
            fVoice = new QTextToSpeech(this);
            if (fVoice->state() == QTextToSpeech::Error) {
                qCWarning(lcApp) << "The speech engine failed to start: the narrator only shows its texts";
                delete fVoice;
                fVoice = nullptr;
            }
        }
    }
    return fVoice;
}

bool TFormNarrator::CanSpeak() { return fSpeechEnabled && SpVoice(); }

void TFormNarrator::Narrate(const QString& message, bool sync)
{
    ShowText(message);
    QCoreApplication::processEvents();
    if (!CanSpeak())
        return;
    fVoice->say(message);
    if (!sync)
        return;
    const QPointer<QTextToSpeech> voice(fVoice);
    // Let the engine leave Ready first, then wait until it is back (or has failed).
    if (Training) {
        Training->Wait(500, [voice] { return !voice || voice->state() != QTextToSpeech::Ready; });
        Training->Wait(SpeechTimeoutMs(message), [voice] {
            return !voice || voice->state() == QTextToSpeech::Ready || voice->state() == QTextToSpeech::Error;
        });
    }
}

void TFormNarrator::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        fDragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QWidget::mousePressEvent(event);
}

void TFormNarrator::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - fDragOffset);
    QWidget::mouseMoveEvent(event);
}

void TFormNarrator::paintEvent(QPaintEvent*)
{
    // A speech bubble: the rounded body the memo sits in.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 18, 18);
    p.fillPath(bubble, QColor(0xff, 0xfb, 0xe6));
    p.setPen(QPen(QColor(0x80, 0x70, 0x40), 2));
    p.drawPath(bubble);
}

} // namespace zel
