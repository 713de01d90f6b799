/*
 * Builds a frameless, application-modal window around one centred label, whose text doubles as the
 * window title.
 */
#include "app/FormWaiting.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zel {

TFormWaiting::TFormWaiting(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), fTitle(new QLabel(this))
{
    setObjectName(QStringLiteral("FormWaiting"));
    // Qt applies a modality change only when the window is next shown, so it is set here.
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    fTitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(fTitle);
    setStyleSheet(QStringLiteral("TFormWaiting{border:1px solid palette(dark);}"));
}

void TFormWaiting::SetTitle(const QString& title)
{
    fTitle->setText(title);
    setWindowTitle(title);
    // Comes after the new text, so the window fits it.
    adjustSize();
}

QString TFormWaiting::Title() const
{
    return fTitle->text();
}

} // namespace zel
