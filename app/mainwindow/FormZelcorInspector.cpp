// The main window's property inspector and help pane.

#include "app/faceplates/Faceplates.h"
#include "app/mainwindow/FormZelcor.h"
#include "app/mainwindow/InspectorAdapter.h"
#include "app/mainwindow/ObjectInspector.h"
#include "app/mainwindow/PostedMessages.h"

#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/PropNotification.h"
#include "core/RegIniObj.h"
#include "core/UserDialogs.h"
#include "editors/notifications/FormEventNotification.h"
#include "editors/inspector/FormObjectInspector.h"
#include "editors/inspector/HelpLinks.h"

#include <QDockWidget>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zel {

namespace {

Q_LOGGING_CATEGORY(lcInspectorHost, "zelcor.app.inspector")

// The pages of the help contexts, inside the help file's folder.
QString HelpContextPage(int context)
{
    switch (context) {
    case 0: return QStringLiteral("Help_topics/Contents.htm");
    case 1: return QStringLiteral("Help_topics/Zones.htm");
    case 2: return QStringLiteral("Help_topics/Correlations.htm");
    case 3: return QStringLiteral("Help_topics/User_Keys.htm");
    case 4: return QStringLiteral("Help_topics/Communication.htm");
    default: return {};
    }
}

QString ProgramFolder()
{
    return TADXFiles::Exists() ? TADXFiles::Instance().AppPath() : TADXFiles::DefaultAppPath();
}

QString MainHelpFile()
{
    return TADXFiles::Exists() ? TADXFiles::Instance().HelpFile() : ProgramFolder() + QStringLiteral("EN_US_ADX_CU.CHM");
}

} // namespace

void TFormZelcor::CreateObjectInspector()
{
    if (fInspector)
        return;
    fInspector = new TFormObjectInspector(&fDialogs, ProgramFolder(), MainHelpFile());
    fInspector->SetHelpLinks(TRegIniObj().HelpLinks());
    fInspector->EditorProcessArrowKey();
    fInspector->SetOnShowError([this](QWidget*, const QString& text) { fDialogs.ShowMessage(TDialogKind::Error, text); });
    fInspector->OnDock = [this](QWidget* help, bool& docked) { DockHelpWindow(help, docked); };
    fInspector->HelpWindow()->OnGoTo = [this](int code) { GoToHelpNode(code); };
    fInspectorDock = new QDockWidget(fInspector->windowTitle(), this);
    fInspectorDock->setObjectName(QStringLiteral("dockInspector"));
    fInspectorDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    fInspectorDock->setWidget(fInspector);
    addDockWidget(Qt::RightDockWidgetArea, fInspectorDock);
    resizeDocks({fInspectorDock}, {320}, Qt::Horizontal);
    // Hidden until the tree shows an object in it.
    fInspectorDock->hide();
    fModel->Inspector.IsVisible = [this] { return fInspectorDock->isVisible(); };
    fModel->Inspector.SetVisible = [this](bool visible) { fInspectorDock->setVisible(visible); };
    fModel->FloatingHelp.SetVisible = [this](bool visible) {
        TFormWebHelp* help = fInspector->HelpWindow();
        if (!help->Docked() && help->isWindow())
            help->setVisible(visible);
    };
    if (fInspectorInterface)
        qCWarning(lcInspectorHost) << "The inspector interface was handed out before the inspector existed; it keeps recording";
    else
        fInspectorInterface = std::make_unique<TInspectorAdapter>(*fInspector, fInspectorDock,
                                                                  [this](const QString& topic) { ShowHelp(topic); });
    fMessages->SetHandler(PostedMessage::InspectorRefresh, [this](const QString&) { fInspector->Refresh(); });
    if (!ShowObjectInInspector)
        ShowObjectInInspector = [this](TPropBase* object) {
            fInspectorInterface->Show(object, false);
            fInspectorInterface->Reveal();
        };

    CreateHelpPane();

    // The program's event notification window, beside the inspector.
    fEventNotification = new TFormEventNotification(this);
    fEventNotification->SetDialogs(&fDialogs);
    fEventNotification->setObjectName(QStringLiteral("FormEventNotification"));
    fEventNotification->OnShowHelp = [this](const QString& topic) { fInspector->ShowHelp(topic); };
    fModel->EventNotification.IsVisible = [this] { return fEventNotification->isVisible(); };
    fModel->EventNotification.SetVisible = [this](bool visible) { fEventNotification->setVisible(visible); };
    // The Events page locks the grid for Operators and Visitors.
    EnableEventGrid = [this](bool enabled) { fEventNotification->setEnabled(enabled); };
    ShowHelp(QStringLiteral("Start"));
}

void TFormZelcor::ShowEventNotifications(const QList<TPropNotification*>& notifications, const QString& helpPrefix)
{
    if (!fEventNotification)
        return;
    // One object inspected (or none) starts the window again; several add their lists. Lists
    // whose objects were freed meanwhile (a panel closed) are never drawn again.
    const bool freed = std::any_of(fNotificationsShown.cbegin(), fNotificationsShown.cend(),
                                   [](const QPointer<QObject>& shown) { return shown.isNull(); });
    if (fInspector->Rows().Props().size() <= 1 || freed) {
        if (freed && fInspector->Rows().Props().size() > 1)
            qCWarning(lcInspectorHost) << "Notifications of a freed object left the notification window";
        fEventNotification->Clear();
        fNotificationsShown.clear();
    }
    for (TPropNotification* notification : notifications)
        fNotificationsShown << QPointer<QObject>(notification);
    fEventNotification->AddProps(notifications);
    fEventNotification->HelpPrefix = helpPrefix;
    fEventNotification->show();
    fEventNotification->raise();
    // The left edge of the client area, just above the status bar (placed once its size is known).
    const QWidget* client = centralWidget();
    const int top = statusBar()->y() - fEventNotification->frameGeometry().height();
    fEventNotification->move(mapToGlobal(QPoint(client ? client->x() : 0, qMax(0, top))));
}

void TFormZelcor::ReleasePanelObjects()
{
    // The faceplate's lists first: emptying one moves its current row, which shows that row's
    // notifications again; then the notification window, so that it keeps none of them.
    ClearFaceplateEventLists();
    if (fEventNotification) {
        fEventNotification->Clear();
        fNotificationsShown.clear();
    }
    if (fInspectorInterface)
        fInspectorInterface->Clear();
    // The inspector window itself too: an object can reach it past the interface (an event of
    // the Events page), and the interface may still be the recording stand-in.
    if (fInspector) {
        fInspector->SetProp(nullptr);
        fInspector->Rows().ADXPanelPorts = {};
    }
}

void TFormZelcor::SetInspectorPanel(std::function<bool(QString& oldName, QString& newName)> onExitName,
                                    std::function<int()> panelPort, std::function<int(int account)> accountPort)
{
    if (!fInspector)
        return;
    fInspector->OnExitName = std::move(onExitName);
    fInspector->Rows().ADXPanelPorts = {std::move(panelPort), std::move(accountPort)};
}

void TFormZelcor::UndockHelpWindow()
{
    if (!fHelpHost || fHelpHost->layout()->count() == 0)
        return;
    auto* help = qobject_cast<TFormWebHelp*>(fHelpHost->layout()->itemAt(0)->widget());
    if (!help)
        return;
    fHelpHost->layout()->removeWidget(help);
    help->setParent(this, Qt::Tool | Qt::WindowStaysOnTopHint);
    help->SetDocked(false);
    QRect floating = fDockRect;
    floating.moveTop(mapToGlobal(QPoint(0, height() / 2)).y());
    help->setGeometry(floating);
    help->show();
    help->raise();
    fHelpDock->hide();
}

void TFormZelcor::ShowHelp(const QString& topic)
{
    ShowHelp(QString(), topic);
}

void TFormZelcor::ShowHelp(const QString& folder, const QString& topic)
{
    if (!fInspector)
        return;
    // A whole location ("its:" and a help file's path) is shown as it is.
    if (folder.isEmpty() && topic.startsWith(QLatin1String("its:"))) {
        fInspector->ShowHelp(topic);
        return;
    }
    const QString embedded = TADXFiles::Exists() ? TADXFiles::Instance().EmbbedTopic()
                                                 : ProgramFolder() + QStringLiteral("EN_US_ADX_CU_EMBED.chm::/Embedded_Topics/");
    fInspector->ShowHelp(QStringLiteral("its:") + embedded + folder + topic + QStringLiteral(".HTM"));
}

void TFormZelcor::GoToHelpNode(int code)
{
    // Only while a panel's faceplate is on show: the jump lands on a node of that panel.
    if (!fFaceplates || !fFaceplates->Shown() || !SelectNodeByCode)
        return;
    SelectNodeByCode(code, false);
}

void TFormZelcor::ShowHelpContext(int context)
{
    const QString page = HelpContextPage(context);
    if (page.isEmpty() || !fInspector) {
        qCWarning(lcInspectorHost) << "no help page for context" << context;
        return;
    }
    fInspector->HelpWindow()->OpenViewer(HelpTopicsLocation(page, MainHelpFile(), ProgramFolder()));
}

void TFormZelcor::DockHelpWindow(QWidget* help, bool& docked)
{
    // Acts only while the pane holds no help window.
    if (!fHelpHost || fHelpHost->layout()->count() > 0 || !help)
        return;
    // The help window docks under the tree when it is dropped over the left half of the window
    // while the tree is on screen.
    const QPoint centre = mapFromGlobal(help->frameGeometry().center());
    if (centre.x() >= width() / 2 || !fProjectPane->isVisible()) {
        docked = false;
        return;
    }
    if (docked)
        return;
    fDockRect = help->geometry();
    help->setParent(fHelpHost, Qt::Widget);
    fHelpHost->layout()->addWidget(help);
    fHelpDock->setWindowTitle(help->windowTitle());
    if (auto* caption = qobject_cast<QToolButton*>(fHelpCaption))
        caption->setText(help->windowTitle());
    fHelpDock->show();
    help->show();
    MaximizeHelpPane();
    docked = true;
}

IObjectInspector& TFormZelcor::InspectorInterface()
{
    // Before the inspector window exists a recording stand-in keeps the calls.
    if (!fInspectorInterface)
        fInspectorInterface = std::make_unique<TRecordingInspector>();
    return *fInspectorInterface;
}

} // namespace zel
