#pragma once
// The faceplates of the main window: one page control per conventional model (plain and
// dialer, 3, 5 and 10 zones) and the addressable one, pcADX. Each tab carries in its "Tag"
// the node code of the project tree it stands for. The faceplates can be dragged inside the
// client area (not over the project pane), draw their own tabs, and the modem picture of the
// conventional channels blinks while a modem call runs.

#include "app/faceplates/FaceplateRules.h"
#include "core/Enumerations.h"

#include <QObject>
#include <QPointer>
#include <QVector>
#include <functional>

class QLabel;
class QListWidget;
class QGroupBox;
class QTabWidget;
class QTimer;
class QWidget;

namespace zel {

class TFaceplates : public QObject {
public:
    // The faceplates are made hidden, as children of the client area.
    explicit TFaceplates(QWidget* clientArea);

    // The page control of the model a panel type opens as; pcADX for the addressable models.
    QTabWidget* PageControl(TPanelType type) const;
    QTabWidget* ADX() const { return fADX; }
    const QVector<QTabWidget*>& All() const { return fAll; }
    // The page of a page control whose tab carries that code; null when none.
    static QWidget* PageByCode(QTabWidget* pageControl, int code);
    static int CodeOf(QWidget* page);
    // The dialer sub-page control of a conventional page control; null for pcADX.
    static QTabWidget* DialerPages(QTabWidget* pageControl);

    // Hides every faceplate.
    void HideFaceplates();
    // Shows the page control at the client area's top-left corner, the others hidden, large
    // enough for every page's contents.
    void ShowFaceplate(QTabWidget* pageControl);
    // A faceplate is on show (not hidden).
    bool Shown() const;

    // The two LCD labels of a page control (line 1 and 2).
    QLabel* LCD(QTabWidget* pageControl, int line) const;
    QListWidget* ADXEventList() const { return fADXEvents; }
    // The loop groups 1 to 4 of the addressable Devices tab.
    QGroupBox* LoopGroup(int loop) const;
    // Loops 2, 3 and 4 show when the panel has more than 1, 2 and 3 loops; the faceplate grows
    // to show them whole.
    void ShowLoopGroups(int loops);

    // The project pane's width, kept free on the right of the client area.
    std::function<int()> ProjectPaneWidth;
    // The addressable page control turned to the page of that code.
    std::function<void(int code)> OnADXPageChanged;
    // An LCD label was clicked (line 1 or 2).
    std::function<void(int line)> OnLCDClick;

    // ---- Modem picture ----
    QLabel* Modem() const { return fModem; }
    QTimer* ModemTimer() const { return fModemTimer; }
    void TimerModemLightTimer();
    int ModemFrame() const { return fModemFrame; }
    int ModemImageCnt() const { return fModemLight.ImageCnt(); }
    // After log-on: the counter at 1 and frame 0 (the idle picture) on show.
    void ResetModemLight();
    // The call has ended: the light stops, dark (the idle picture, as after log-on).
    void StopModemLight();
    // Places the modem picture at the client area's left edge, 5 pixels above its bottom.
    void PlaceModem();

    TFaceplateDrag& Drag() { return fDrag; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTabWidget* NewPageControl(const QString& name, const QString& panelCaption, int panelCode);
    void AddPage(QTabWidget* pageControl, const QString& caption, int code, const QString& name = QString());
    QTabWidget* ContainingPageControl(QObject* watched) const;
    // Grows the page control to its pages' size hint; it never shrinks, so it does not jump as
    // the pages change.
    static void GrowToContents(QTabWidget* pageControl);

    QWidget* fClient;
    QVector<QTabWidget*> fAll;
    QTabWidget* fConv[6] = {};
    QTabWidget* fADX = nullptr;
    QListWidget* fADXEvents = nullptr;
    QGroupBox* fLoops[4] = {};
    QLabel* fModem = nullptr;
    QTimer* fModemTimer = nullptr;
    TModemLight fModemLight;
    int fModemFrame = 0;
    TFaceplateDrag fDrag;
    bool fPhoneDrag = false;
    QPoint fPhonePos;
};

} // namespace zel
