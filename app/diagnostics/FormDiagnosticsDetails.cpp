// The diagnostics window's Connect hint (shown at once for a serial port connection, the
// application's hint pause restored on closing), the Loop Status page's cut below the mapping
// rows, and the hidden "&Print" of Analog Status.

#include "app/diagnostics/FormDiagnostics.h"

#include "app/AppLog.h"
#include "app/mainwindow/HintPause.h"
#include "app/diagnostics/LoopPanelArea.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/PropADXPanel.h"
#include "core/UserDialogs.h"
#include "panels/ADXPanel.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

namespace zel {

namespace {

// Runs an action whenever the mouse enters or moves over the watched control.
class TMouseMoveHook : public QObject {
public:
    TMouseMoveHook(QObject* parent, std::function<void()> action) : QObject(parent), fAction(std::move(action)) {}

protected:
    // Watches without consuming: the base class filter returns false, so the control still gets
    // the event and its own hover and tooltip handling goes on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            fAction();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> fAction;
};

} // namespace

// ---- Connect hint ----

bool TFormDiagnostics::SerialPortConnection() const
{
    const TADXPanel* panel = fServices.CurrentPanel;
    return panel && panel->PropPanel() && panel->PropPanel()->Connection_Type() == TConnectionType::ctComPort;
}

QString TFormDiagnostics::ConnectHint() const { return fConnect->toolTip(); }

void TFormDiagnostics::btnConnectMouseMove()
{
    // For other connections the text is empty, and Qt shows no tooltip for an empty one.
    fConnect->setToolTip(SerialPortConnection()
                             ? Tr("Set the \"RS232 CU Enable\" option on the panel before communicating")
                             : QString());
}

void TFormDiagnostics::SaveHintPause()
{
    // A repeated call while a pause is already saved must not read it again: it would take the 0
    // set below for the application's own pause, and RestoreHintPause would then bring back 0.
    if (!fHintPauseSaved) {
        fHintPause = ApplicationHintPause();
        fHintPauseSaved = true;
        // Without mouse tracking Qt sends move events only while a button is held down.
        fConnect->setMouseTracking(true);
        fConnect->installEventFilter(new TMouseMoveHook(this, [this] { btnConnectMouseMove(); }));
    }
    if (SerialPortConnection())
        SetApplicationHintPause(0);
    btnConnectMouseMove();
}

void TFormDiagnostics::RestoreHintPause()
{
    if (!fHintPauseSaved)
        return;
    // Dropping the flag first makes a second call return early, so it can't overwrite a pause set
    // by others in the meantime.
    fHintPauseSaved = false;
    SetApplicationHintPause(fHintPause);
}

// ---- Loop panels ----

QWidget* TFormDiagnostics::LoopPanelArea() const { return fLoopArea; }

void TFormDiagnostics::UpdateMappingLayout()
{
    const TLoopPanel& loop1 = fLoops[0];
    // isHidden() tells whether the caption itself was hidden, so the answer also holds before the
    // window is on screen, when isVisible() would still be false.
    fLoopArea->UpdateMappingLayout(!loop1.Captions[3]->isHidden(), loop1.Captions[3], loop1.Gauges[3]);
}

// ---- Printing ----

bool TFormDiagnostics::PrintAnalogStatus(QPrinter& printer)
{
    // A page that has never been the current one has not been sized yet.
    if (QWidget* current = fPages->currentWidget(); current && current != fAnalogPage)
        fAnalogPage->resize(current->size());
    // The bottom 35 pixels stay off the paper: a page 600 pixels high is printed down to 565, and
    // one of 35 or less is refused below.
    const int height = fAnalogPage->height() - 35;
    if (fAnalogPage->width() <= 0 || height <= 0) {
        qCWarning(lcApp) << "The Analog Status page is too small to print:" << fAnalogPage->size();
        return false;
    }
    const QPixmap picture = fAnalogPage->grab(QRect(0, 0, fAnalogPage->width(), height));
    // Set before painting begins, so that the page rectangle read below is already the landscape
    // one.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer)) {
        qCWarning(lcApp) << "The printer could not start the Analog Status page";
        return false;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is stretched to the page's full width and height. The target starts at (0, 0)
    // because the painter's origin already lies at the corner of the printable area.
    painter.drawPixmap(QRect(QPoint(0, 0), printer.pageRect(QPrinter::DevicePixel).size().toSize()), picture);
    return painter.end();
}

void TFormDiagnostics::btnPrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    if (PrintAnalogStatus(printer))
        return;
    // PrintAnalogStatus has logged the reason by now; without a dialogs service the log is the
    // only trace of the failure.
    if (fServices.Dialogs)
        fServices.Dialogs->ShowMessage(TDialogKind::Error, Tr("The Analog Status page could not be printed."));
}

} // namespace zel
