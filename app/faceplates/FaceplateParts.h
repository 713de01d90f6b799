#pragma once
// The fronts drawn on the faceplate pages: the conventional panel fronts (LEDs, zone and NAC
// panels with their Disable buttons, the control buttons), the dialer pages (configuration and
// account pictures, the event lists), the Peripherals boxes, and the addressable pages (brand
// front with its LEDs, NAC, CMS, communication, printer, annunciator and device pictures and
// controls). A click on a part is reported with what it stands for; the rules of what it
// selects are in FaceplateClicks.h, the LED colours in FaciaLeds.h.

#include "app/commands/ADXConnectionCommands.h"
#include "app/faceplates/ADXPages.h"
#include "app/faceplates/ConvInterlocks.h"
#include "app/faceplates/FaceplateClicks.h"
#include "app/faceplates/FaciaLeds.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <array>
#include <functional>
#include <map>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace zel {

class TFaceplates;
class ThhALed;

class TFaceplateParts : public QObject {
public:
    explicit TFaceplateParts(TFaceplates& faceplates);

    // A part of a conventional faceplate (of the model with that node code) was clicked.
    std::function<void(int modelCode, TConvPart part, int index, bool ctrl)> OnConvClick;
    // A part of the addressable faceplate was clicked.
    std::function<void(TADXPart part, int index, bool ctrl)> OnADXClick;
    // NAC picture n of the addressable NACs page.
    std::function<void(int nac, bool ctrl)> OnADXNACClick;
    // The Connect, Read and Write buttons and the connection method group.
    std::function<void()> OnConnectClick;
    std::function<void()> OnReadClick;
    std::function<void()> OnWriteClick;
    std::function<void(TConnectionType method)> OnConnectionMethod;
    // Devices page: mapping, class and fast group range of a loop changed by the technician.
    std::function<void(int loop, bool mapping)> OnLoopMapping;
    std::function<void(int loop, bool classA)> OnLoopClass;
    std::function<void(int loop, int item)> OnLoopFastGroup;
    std::function<void()> OnDeviceConfiguration;
    std::function<void()> OnLoopMap;
    // Devices page: the "Ferrow Series Sensors" box changed by the technician.
    std::function<void(bool on)> OnFerrowSensors;
    // Annunciators page: the "Enabled" box of annunciator n.
    std::function<void(int annunciator, bool enabled)> OnAnnunciatorEnabled;
    std::function<void()> OnMultiSelectEvents;
    std::function<void()> OnCommunicationHelp;
    // An event list of a conventional dialer page was clicked (list kind 1 System, 2 IDC,
    // 3 NAC, 4 Restore).
    std::function<void(int modelCode, int kind)> OnConvEventListClick;

    // ---- LEDs ----
    void ApplyFacia(QTabWidget* pageControl, const TFaciaState& state);
    ThhALed* Led(QTabWidget* pageControl, TFaciaLed led, int index = 0) const;
    QPushButton* DisableButton(QTabWidget* pageControl, bool nac, int index) const;
    // The four lamps of the KVR and Wyd brands show on those channels only.
    void ShowBrandLamps(TChannel channel);

    // ---- Conventional pages ----
    QListWidget* EventList(QTabWidget* pageControl, int kind) const;
    // Empties every event list (their items point at the events of the open panel).
    void ClearEventLists();
    void ShowRemoteModules(QTabWidget* pageControl, const std::vector<std::pair<TRemoteModuleBox, bool>>& boxes);
    QWidget* ZonePanel(QTabWidget* pageControl, bool nac, int index) const;

    // ---- Addressable pages ----
    void ApplyConnectionControls(const TConnectionControls& controls);
    void SetConnectionMethod(TConnectionType method);
    void ShowCommHint(bool rs232, bool password);
    QPushButton* ConnectButton() const { return fConnect; }
    QPushButton* ReadButton() const { return fRead; }
    QPushButton* WriteButton() const { return fWrite; }
    QGroupBox* MethodGroup() const { return fMethodGroup; }
    void ApplyLoopPage(const TLoopPage& page);
    void EnableLoopGroups(bool enabled);
    // The sensor-series box as the switch stands (no OnFerrowSensors); while it is ticked the
    // "Enable Mapping" boxes of loops 1 and 2 are disabled.
    void ShowFerrowSensors(bool on);
    // The technician's change of the sensor-series box: ticked clears the "Enable Mapping" boxes
    // of loops 1 and 2 (their loops' mapping follows) and disables them; cleared enables them.
    void DisableMappingForFerrow(bool on);
    QCheckBox* FerrowSensorsBox() const { return fFerrow; }
    void SetIPAccountImage(int account, int image);
    void SetAnnunciatorImage(int annunciator, int image);
    void EnableAnnunciatorBoxes(bool enabled);
    QCheckBox* AnnunciatorBox(int annunciator) const;
    void ShowADXNACPanels(const std::array<bool, 2>& nac3And4);
    QWidget* ADXPicture(TADXPart part, int index = 0) const;
    QWidget* ADXNACPicture(int nac) const;
    void SetBrandCaption(const QString& brand);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TClickable {
        bool conv = true;
        int modelCode = 0;
        TConvPart convPart = TConvPart::LedArea;
        TADXPart adxPart = TADXPart::FrontPicture;
        int index = 0;
        bool adxNAC = false;
    };
    static TClickable ConvClickable(int modelCode, TConvPart part, int index)
    {
        TClickable c;
        c.modelCode = modelCode;
        c.convPart = part;
        c.index = index;
        return c;
    }
    static TClickable ADXClickable(TADXPart part, int index)
    {
        TClickable c;
        c.conv = false;
        c.adxPart = part;
        c.index = index;
        return c;
    }
    void BuildConvFront(QTabWidget* pc, int c);
    void BuildConvDialer(QTabWidget* pc, int c);
    // A zone or NAC panel of the zone area with its label panel and Disable button; the lamps
    // go into row 1 of the returned grid.
    QGridLayout* NewZonePanel(QTabWidget* pc, QWidget* area, int c, bool nac, int k);
    void BuildPeripherals(QTabWidget* pc, int c);
    void BuildADX(QTabWidget* pc);
    ThhALed* NewLed(QTabWidget* pc, QWidget* parent, TFaciaLed led, int index);
    QLabel* NewPicture(QWidget* parent, const QString& caption, int width = 110, int height = 44);
    void Clickable(QWidget* widget, const TClickable& click);

    TFaceplates& fFaceplates;
    QHash<QObject*, TClickable> fClicks;
    std::map<std::tuple<QTabWidget*, TFaciaLed, int>, QPointer<ThhALed>> fLeds;
    std::map<std::tuple<QTabWidget*, bool, int>, QPointer<QPushButton>> fDisableButtons;
    std::map<std::tuple<QTabWidget*, bool, int>, QPointer<QWidget>> fZonePanels;
    std::map<std::pair<QTabWidget*, int>, QPointer<QListWidget>> fEventLists;
    std::map<std::pair<QTabWidget*, QString>, QPointer<QWidget>> fRemoteBoxes;
    std::map<std::pair<TADXPart, int>, QPointer<QWidget>> fADXPictures;
    QLabel* fBrand = nullptr;
    QPushButton* fConnect = nullptr;
    QPushButton* fRead = nullptr;
    QPushButton* fWrite = nullptr;
    QGroupBox* fMethodGroup = nullptr;
    QButtonGroup* fMethods = nullptr;
    QLabel* fHintRS232 = nullptr;
    QLabel* fHintPassword = nullptr;
    std::array<QCheckBox*, 4> fMapping{};
    QCheckBox* fFerrow = nullptr;
    std::array<QRadioButton*, 4> fClassA{};
    std::array<QRadioButton*, 4> fClassB{};
    std::array<QButtonGroup*, 4> fFastGroup{};
    std::array<QCheckBox*, 8> fAnnunciatorBoxes{};
    std::array<QWidget*, 4> fADXNACs{};
    bool fApplying = false;
    std::pair<quint64, QPoint> fLastPress{0, QPoint(-1, -1)};
};

} // namespace zel
