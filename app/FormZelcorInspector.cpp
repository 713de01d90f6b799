// The main window's property inspector and help pane.

#include "app/FormZelcor.h"
#include "app/ObjectInspector.h"

#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/UserDialogs.h"
#include "editors/FormObjectInspector.h"
#include "editors/HelpLinks.h"

#include <QDockWidget>
#include <QFileInfo>
#include <QLoggingCategory>

namespace zel {

namespace {

Q_LOGGING_CATEGORY(lcInspectorHost, "zelcor.app.inspector")

// The pages of the help contexts, inside the help file's folder.
QString HelpContextPage(int context)
{
    // Only contexts 1 to 4 have a page. The empty string for others makes ShowHelpContext log a
    // warning and open nothing.
    switch (context) {
    case 1: return QStringLiteral("Help_topics/Zones.htm");
    case 2: return QStringLiteral("Help_topics/Correlations.htm");
    case 3: return QStringLiteral("Help_topics/User_Keys.htm");
    case 4: return QStringLiteral("Help_topics/Communication.htm");
    default: return {};
    }
}

QString ProgramFolder()
{
    // Exists() is asked before Instance(), so the path can be worked out before the files object
    // has been set up.
    return TADXFiles::Exists() ? TADXFiles::Instance().AppPath() : TADXFiles::DefaultAppPath();
}

QString MainHelpFile()
{
    return TADXFiles::Exists() ? TADXFiles::Instance().HelpFile() : ProgramFolder() + QStringLiteral("EN_US_ADX_CU.CHM");
}

} // namespace

void TFormZelcor::CreateObjectInspector()
{
    // A second call changes nothing, which keeps a single inspector and a single pair of docks.
    if (fInspector)
        return;
    fInspector = new TFormObjectInspector(&fDialogs, ProgramFolder(), MainHelpFile());
    fInspector->SetOnShowError([this](QWidget*, const QString& text) { fDialogs.ShowMessage(TDialogKind::Error, text); });
    fInspector->OnDock = [this](QWidget* help, bool& docked) { DockHelpWindow(help, docked); };
    fInspector->HelpWindow()->OnGoTo = [this](int topic) {
        if (OnHelpGoTo)
            OnHelpGoTo(topic);
    };
    fInspectorDock = new QDockWidget(fInspector->windowTitle(), this);
    // QMainWindow saves and restores dock positions by object name, so changing this name or the
    // help dock's loses saved layouts.
    fInspectorDock->setObjectName(QStringLiteral("dockInspector"));
    // Without the closable feature the dock has no close button; the model's callbacks below show
    // and hide it.
    fInspectorDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    fInspectorDock->setWidget(fInspector);
    addDockWidget(Qt::RightDockWidgetArea, fInspectorDock);
    fModel->Inspector.IsVisible = [this] { return fInspectorDock->isVisible(); };
    fModel->Inspector.SetVisible = [this](bool visible) { fInspectorDock->setVisible(visible); };

    fHelpDock = new QDockWidget(LocalizeText(QStringLiteral("Help")), this);
    fHelpDock->setObjectName(QStringLiteral("dockHelp"));
    fHelpDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::LeftDockWidgetArea, fHelpDock);
    // The help dock starts empty and hidden; DockHelpWindow fills and shows it.
    fHelpDock->hide();
    // Must come after fInspector is set, since ShowHelp returns at once without it.
    ShowHelp(QStringLiteral("Start"));
}

void TFormZelcor::ShowHelp(const QString& topic)
{
    ShowHelp(QString(), topic);
}

void TFormZelcor::ShowHelp(const QString& folder, const QString& topic)
{
    if (!fInspector)
        return;
    const QString embedded = TADXFiles::Exists() ? TADXFiles::Instance().EmbbedTopic()
                                                 : ProgramFolder() + QStringLiteral("EN_US_ADX_CU_EMBED.chm::/Embedded_Topics/");
    // The parts are joined without separators, so a non-empty folder must bring its own trailing
    // slash. Without a files object, the topic "Start" gives "its:", the program folder and then
    // "EN_US_ADX_CU_EMBED.chm::/Embedded_Topics/Start.HTM".
    fInspector->HelpWindow()->ShowHelp(QStringLiteral("its:") + embedded + folder + topic + QStringLiteral(".HTM"));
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
    // Once the dock holds a widget, later moves of the help window are ignored.
    if (!fHelpDock || fHelpDock->widget())
        return;
    // A hidden dock gives an empty rectangle, which contains no point, so then only the left-half
    // test below counts.
    const QRect dockArea = fHelpDock->isVisible() ? fHelpDock->geometry() : QRect();
    if (docked || !help)
        return;
    // The help window docks under the tree when it is dropped over the left half of the window.
    const QPoint centre = mapFromGlobal(help->frameGeometry().center());
    // With a window 1000 wide, a centre at x 499 docks. One at 500 docks only if it lies inside
    // the visible help dock.
    if (centre.x() >= width() / 2 && !dockArea.contains(centre)) {
        docked = false;
        return;
    }
    // The Qt::Widget flag turns the separate window into a child. Changing the parent also hides a
    // widget, which is why help is shown again below.
    help->setParent(fHelpDock, Qt::Widget);
    fHelpDock->setWidget(help);
    fHelpDock->setWindowTitle(help->windowTitle());
    fHelpDock->show();
    help->show();
    // Written through the reference, this tells the caller that the window is now docked.
    docked = true;
}

IObjectInspector& TFormZelcor::InspectorInterface()
{
    // Until the inspector window answers the tree itself, a recording stand-in keeps the calls.
    if (!fInspectorInterface)
        fInspectorInterface = std::make_unique<TRecordingInspector>();
    return *fInspectorInterface;
}

} // namespace zel
