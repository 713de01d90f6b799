// The help pane under the project tree: it holds the help window while that is docked there,
// under a caption bar with "Minimize" and "Maximize".

#include "app/mainwindow/FormZelcor.h"

#include "core/CommonRoutines.h"

#include <QBoxLayout>
#include <QDockWidget>
#include <QToolButton>

namespace zel {

// Builds the help pane once as a hidden dock in the project pane, which must already exist, with a
// caption bar above an empty host widget. DockHelpWindow later puts the help window into the
// host's layout, shows the dock and then has MaximizeHelpPane size it; UndockHelpWindow takes the
// window out and hides the dock again. Minimizing and maximizing only toggle the host and fix the
// dock's height.
void TFormZelcor::CreateHelpPane()
{
    // Empty until the help window is dropped there; its caption sends the help window back to
    // where it was docked from.
    fHelpDock = new QDockWidget(LocalizeText(QStringLiteral("Help")), fProjectPane);
    fHelpDock->setObjectName(QStringLiteral("dockHelp"));
    fHelpDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    fHelpTitleBar = new QWidget(fHelpDock);
    fHelpTitleBar->setObjectName(QStringLiteral("pnlHelpTitle"));
    auto* bar = new QHBoxLayout(fHelpTitleBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(2);
    auto* caption = new QToolButton(fHelpTitleBar);
    caption->setObjectName(QStringLiteral("pnlHelpDesc"));
    caption->setText(LocalizeText(QStringLiteral("Help")));
    caption->setToolButtonStyle(Qt::ToolButtonTextOnly);
    caption->setAutoRaise(true);
    caption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(caption, &QToolButton::clicked, this, &TFormZelcor::UndockHelpWindow);
    fHelpCaption = caption;
    bar->addWidget(caption, 1);
    auto addButton = [this, bar](const char* name, const char* text, void (TFormZelcor::*click)()) {
        auto* button = new QToolButton(fHelpTitleBar);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(LocalizeText(QString::fromLatin1(text)));
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, click);
        bar->addWidget(button);
    };
    addButton("sbMinimize", "Minimize", &TFormZelcor::MinimizeHelpPane);
    addButton("sbMaxRestore", "Maximize", &TFormZelcor::MaximizeHelpPane);
    fHelpDock->setTitleBarWidget(fHelpTitleBar);
    fHelpHost = new QWidget(fHelpDock);
    auto* hostLayout = new QVBoxLayout(fHelpHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    fHelpDock->setWidget(fHelpHost);
    // The dock sits in the pane's own layout as an ordinary widget, not in a dock area of the main
    // window.
    if (auto* pane = qobject_cast<QBoxLayout*>(fProjectPane->layout()))
        pane->addWidget(fHelpDock);
    fHelpDock->hide();
}

void TFormZelcor::MinimizeHelpPane()
{
    if (!fHelpDock || fHelpDock->isHidden())
        return;
    fHelpHost->hide();
    fHelpDock->setFixedHeight(fHelpTitleBar->sizeHint().height());
}

void TFormZelcor::MaximizeHelpPane()
{
    // DockHelpWindow must show the dock before calling this, or the height would stay unset.
    if (!fHelpDock || fHelpDock->isHidden())
        return;
    fHelpHost->show();
    // Half of a 600 pixel pane gives 300; in a very low pane the caption bar's height wins. The
    // height is fixed, so it doesn't follow a later resize of the pane.
    fHelpDock->setFixedHeight(qMax(fHelpTitleBar->sizeHint().height(), fProjectPane->height() / 2));
}

} // namespace zel
