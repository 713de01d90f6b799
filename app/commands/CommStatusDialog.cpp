#include "app/commands/CommStatusDialog.h"

#include "comm/session/CommStatusModel.h"
#include "core/CommonRoutines.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zel {

namespace {

QString Tr(const char* english) { return LocalizeText(QString::fromUtf8(english)); }

QString LineHtml(const TStatusLine& line)
{
    const QString text = line.Text.toHtmlEscaped();
    switch (line.Style) {
    case TStatusLineStyle::Bold: return QStringLiteral("<b><font color=\"blue\">%1</font></b>").arg(text);
    case TStatusLineStyle::Error: return QStringLiteral("<b><font color=\"red\">%1</font></b>").arg(text);
    case TStatusLineStyle::Warning: return QStringLiteral("<b><font color=\"olive\">%1</font></b>").arg(text);
    case TStatusLineStyle::Default: break;
    }
    return text;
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

    connect(fMulti, &QPushButton::clicked, this, [this] { fModel.ButtonClicked(); });
    connect(fSaveFile, &QPushButton::clicked, this, [this] { SaveAs(); });
    fModel.OnChanged = [this] { Refresh(); };
    Refresh();
}

TCommStatusDialog::~TCommStatusDialog() { fModel.OnChanged = nullptr; }

void TCommStatusDialog::Refresh()
{
    setWindowTitle(fModel.Caption());
    QStringList html;
    for (const TStatusLine& line : fModel.Lines())
        html << LineHtml(line);
    fEventLog->setHtml(QStringLiteral("<p style=\"white-space:pre\">") + html.join(QStringLiteral("<br>"))
                       + QStringLiteral("</p>"));
    fErrorCaption->setVisible(fModel.ValidateMode());
    fErrorCount->setVisible(fModel.ValidateMode());
    fRetryCaption->setVisible(!fModel.ValidateMode());
    fRetryCount->setVisible(!fModel.ValidateMode());
    fErrorCount->setText(fModel.ErrorCountText());
    fRetryCount->setText(fModel.RetryCountText());
    fMulti->setText(fModel.ButtonCaption());
    fMulti->setIcon(style()->standardIcon(fModel.Completed() ? QStyle::SP_DialogCloseButton
                                                             : QStyle::SP_DialogCancelButton));
    fMulti->setDefault(fModel.Completed());
    fSaveFile->setEnabled(fModel.SaveAsEnabled());
    if (fModel.Visible() && !isVisible())
        show();
    else if (!fModel.Visible() && isVisible())
        hide();
    if (fModel.Visible() && !fModel.Behind())
        raise();
    else if (fModel.Behind())
        lower();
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
