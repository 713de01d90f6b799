// The main window's faceplates at work: status lamps, clicks, the addressable pages, the
// connection commands and the configuration rules of the open panel.

#include "app/commands/ADXConnectionCommands.h"
#include "app/faceplates/ADXEventsPage.h"
#include "app/faceplates/ADXPages.h"
#include "app/commands/ADXTransferCommands.h"
#include "app/faceplates/ALed.h"
#include "app/AppLog.h"
#include "app/faceplates/ConvInterlocks.h"
#include "app/faceplates/FaceplateParts.h"
#include "app/faceplates/Faceplates.h"
#include "app/faceplates/FaciaLeds.h"
#include "app/mainwindow/FormZelcor.h"
#include "app/diagnostics/FormDiagnostics.h"
#include "editors/inspector/FormObjectInspector.h"
#include "editors/loopdevices/FormConfig.h"
#include "editors/relations/FormRelationEditors.h"
#include "app/mainwindow/ObjectInspector.h"
#include "app/mainwindow/PostedMessages.h"
#include "app/project/ProjectTree.h"
#include "comm/session/ADXSessionManager.h"
#include "comm/session/CommStatusModel.h"
#include "app/map/FormMap.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/EnumNames.h"
#include "core/PropADXAnnunciator.h"
#include "core/PropADXCUDialer.h"
#include "core/PropADXComPort.h"
#include "core/PropADXIPAccount.h"
#include "core/PropADXLoop.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXPanel.h"
#include "core/PropPanel.h"
#include "core/PropTCPIP.h"
#include "core/PropIDCEvent.h"
#include "core/PropNACEvent.h"
#include "core/PropRestoreEvent.h"
#include "core/PropSystemEvent.h"
#include "core/PropText.h"
#include "core/PropVoxIDCEvent.h"
#include "core/PropVoxNACEvent.h"
#include "core/PropVoxSystemEvent.h"
#include "core/ProgramValues.h"
#include "core/UserDialogs.h"
#include "devices/DefaultDevices.h"
#include "diagnostics/PanelStatus.h"
#include "diagnostics/UploadDispatch.h"
#include "panels/ADXPanel.h"
#include "panels/ConvPanel.h"
#include "panels/VoxPanel.h"
#include "schemas/Status.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

namespace zel {

namespace {

// Operators and visitors may look but not edit. The loop handlers below use a narrower test and
// turn away visitors alone.
bool ReadOnlyUser(TAuthority a) { return a == TAuthority::auOperator || a == TAuthority::Visitor; }

} // namespace

// What the rules and commands need of the window, in one place.
struct TFormZelcor::TFaceplateGlue : IInterlockHost, IConnectionView, IUploadListener {
    // Registers this object's address with the upload dispatcher and hands it to the interlocks as
    // their host, so the object must stay where it was made; the deleted copy operations below see
    // to that.
    explicit TFaceplateGlue(TFormZelcor& w)
        : window(w), interlocks(*this)
    {
        AddUploadListener(this);
    }
    // Takes the address back, so that no upload is sent to a destroyed listener.
    ~TFaceplateGlue() override { RemoveUploadListener(this); }
    TFaceplateGlue(const TFaceplateGlue&) = delete;
    TFaceplateGlue& operator=(const TFaceplateGlue&) = delete;

    // ---- IUploadListener: the addressable LEDs follow every status block of the panel ----
    void UploadDispatched(quint8 kind, bool) override
    {
        // Blocks of another kind are ignored, and so is a status block while the open panel is not
        // addressable.
        if (kind == TADXSessionManager::UploadPanelStatus && dynamic_cast<TADXPanel*>(window.Model().Panel()))
            window.UpdateADXFacia();
    }

    // ---- IInterlockHost ----
    void RenamePanelNode(const QString& name) override
    {
        // The status bar names the panel as its node does (an emptied name shows in neither).
        if (!name.isEmpty())
            window.ShowPanelName(name);
        if (window.RenameSelectedPanelNode)
            window.RenameSelectedPanelNode(name);
    }
    void RefillEventLists() override { window.RefillEventLists(); }
    void PostInspectorRefresh() override { window.Model().PostInspectorRefresh(); }

    // ---- IConnectionView ----
    void ApplyControls(const TConnectionControls& c) override
    {
        // Kept unmasked, so that ApplyTransferState() can work out the shown state again when a
        // transfer starts or ends without a new call from the connection commands.
        controls = c;
        ApplyTransferState();
        if (QAction* a = window.MenuAction(QStringLiteral("Connect")))
            a->setEnabled(c.MenuConnect);
        if (QAction* a = window.MenuAction(QStringLiteral("Disconnect")))
            a->setEnabled(c.MenuDisconnect);
    }
    // The connection controls and both "&Communication" menus as the connection state and the
    // rights allow, all off while a transfer runs. The menus themselves always open when
    // enabled: only their entries in the menu bar are switched.
    void ApplyTransferState()
    {
        // Works on a copy: masking the stored controls would lose the button states that have to
        // come back after the transfer.
        TConnectionControls shown = controls;
        if (transferRunning)
            shown.ConnectButton = shown.ReadButton = shown.WriteButton = false;
        window.FaceplateParts().ApplyConnectionControls(shown);
        window.ApplyCommunicationMenus();
    }
    void ShowInformation(const QString& text) override { window.fDialogs.ShowMessage(TDialogKind::Information, text); }
    void HideCommStatusWindow() override { window.Model().StatusWindow().Hide(); }
    void ResetADXFacia() override { window.ResetADXFacia(); }
    void DisplayInfo(const QString& text, bool popup) override
    {
        window.statusBar()->showMessage(text);
        window.Model().StatusWindow().AddStatusLine(text);
        if (popup)
            window.Model().PostInfoText(text);
    }
    void SelectConnectionObject(TConnectionType method) override
    {
        TFaceplateParts& parts = window.FaceplateParts();
        // Both hints go off first and the serial port case switches one on again, so another
        // method or a panel that is not addressable leaves none behind.
        parts.ShowCommHint(false, false);
        auto* panel = dynamic_cast<TADXPanel*>(window.Model().Panel());
        if (!panel)
            return;
        TPropBase* object = nullptr;
        switch (method) {
        case TConnectionType::ctModem: object = panel->PropCUDialer(); break;
        case TConnectionType::ctComPort:
            object = panel->PropComPort();
            parts.ShowCommHint(true, false);
            break;
        case TConnectionType::ctTcpIp: object = panel->PropTCPIP(); break;
        }
        if (!object)
            return;
        IObjectInspector& inspector = window.InspectorInterface();
        inspector.Show(object, false);
        // The inspector window can be absent; then the object is shown without a mark on its
        // picture.
        if (TFormObjectInspector* marks = window.ObjectInspector())
            marks->SetControl(parts.ADXPicture(method == TConnectionType::ctModem     ? TADXPart::Modem
                                               : method == TConnectionType::ctComPort ? TADXPart::ComPort
                                                                                      : TADXPart::TcpIp));
        inspector.Reveal();
    }
    void SelectNodeByCode(int code) override
    {
        if (window.SelectNodeByCode)
            window.SelectNodeByCode(code, false);
    }
    void EnableTransferItems(bool enabled) override
    {
        // The flag is the inverse of the argument: items are enabled when no transfer runs.
        // TransferRunning() and the communication menus read it as well.
        transferRunning = !enabled;
        ApplyTransferState();
    }
    IDiagnosticsConnection* Diagnostics() override
    {
        // DiagnosticsWindow is an optional function; before it is set there is no diagnostics
        // connection to report. EditorOpeners() fills it when the window is opened.
        return window.DiagnosticsWindow ? window.DiagnosticsWindow() : nullptr;
    }

    TFormZelcor& window;
    // The last state given to ApplyControls(), before the transfer mask.
    TConnectionControls controls;
    bool transferRunning = false;
    TConvInterlocks interlocks;
    TADXPanelUpdates adxUpdates;
    TADXEditorOpeners openers;
    // Null until the first FaceplateParts() call, which makes the parts and wires them.
    TFaceplateParts* parts = nullptr;
    QSoundEffect* ding = nullptr; // made at the first ring
};

// Without the glue no transfer can have been announced, so the answer is false.
bool TFormZelcor::TransferRunning() const { return fFaceplateGlue && fFaceplateGlue->transferRunning; }

void TFormZelcor::ApplyCommunicationMenus()
{
    if (!fModel || !fConvCommunication || !fADXCommunication)
        return;
    const bool rights = fModel->Menus().CommunicationEnabled && !TransferRunning();
    fConvCommunication->menuAction()->setEnabled(rights);
    // The addressable menu needs the connection state's permission too; before the glue exists
    // there is no such state and the rights alone decide.
    fADXCommunication->menuAction()->setEnabled(
        rights && (!fFaceplateGlue || fFaceplateGlue->controls.AddressableMenu));
}

void TFormZelcor::ClearFaceplateEventLists()
{
    // Tests the pointers instead of calling FaceplateParts(), which would build the widgets just
    // to empty their lists.
    if (fFaceplateGlue && fFaceplateGlue->parts)
        fFaceplateGlue->parts->ClearEventLists();
    if (fFaceplates && fFaceplates->ADXEventList())
        fFaceplates->ADXEventList()->clear();
}

// Builds the parts on the first call and wires their callbacks, menu entries and page signals;
// later calls go straight to the return. The block depends on being run once, since a second pass
// would connect the same signals again.
TFaceplateParts& TFormZelcor::FaceplateParts()
{
    ConnectionCommands(); // makes the glue
    if (!fFaceplateGlue->parts) {
        auto* parts = new TFaceplateParts(Faceplates());
        // Stored before the wiring, so that a call back into this method from here on finds the
        // parts and does not build a second set.
        fFaceplateGlue->parts = parts;
        parts->OnConvClick = [this](int c, TConvPart part, int index, bool ctrl) {
            TPanelBase* panel = Model().Panel();
            // c names the faceplate clicked; a click on one that does not belong to the open
            // panel's model is dropped.
            if (!panel || ConvModelCode(panel->Panel_Type()) != c)
                return;
            const TClickTarget target = ConvClick(panel->Panel_Type(), part, index, ctrl);
            // An unset MultiSelected leaves the window's flag as it was; a set one is taken over
            // before the node is selected.
            if (target.MultiSelected)
                fMultiSelected = *target.MultiSelected;
            if (target.Selects() && SelectNodeByCode)
                SelectNodeByCode(target.Code, target.Add);
        };
        parts->OnADXClick = [this](TADXPart part, int index, bool ctrl) {
            const TClickTarget target = ADXClick(part, index, ctrl);
            if (target.MultiSelected)
                fMultiSelected = *target.MultiSelected;
            // Parts that stand for a connection method take another way: the group is set to the
            // method and the connection commands carry out the choice.
            if (const std::optional<TConnectionType> method = ConnectionOfPart(part)) {
                FaceplateParts().SetConnectionMethod(*method);
                ConnectionCommands().ChooseConnectionMethod(*method);
                return; // the choice selects the method's node
            }
            if (target.Selects() && SelectNodeByCode)
                SelectNodeByCode(target.Code, target.Add);
        };
        parts->OnADXNACClick = [this](int nac, bool ctrl) { imgADXNACsMouseDown(nac, ctrl); };
        parts->OnConnectClick = [this] { btnConnectClick(); };
        // Panel commands: the Communication page's transfer buttons.
        parts->OnReadClick = [this] { TransferCommands().btnReadFromPanelClick(); };
        parts->OnWriteClick = [this] { TransferCommands().btnWriteToPanelClick(); };
        parts->OnConnectionMethod = [this](TConnectionType m) { ConnectionCommands().ChooseConnectionMethod(m); };
        parts->OnCommunicationHelp = [this] { ShowHelpContext(4); };
        parts->OnLoopMapping = [this](int loop, bool on) {
            // The panel is looked up at each click instead of captured, because this wiring is
            // done once while the open panel can change. Without an addressable panel, or for a
            // visitor, nothing is written.
            auto* panel = dynamic_cast<TADXPanel*>(Model().Panel());
            if (panel && Model().CurrentAuthority() != TAuthority::Visitor)
                panel->GetPropLoop(loop)->SetMapping(on ? TNoYes::Yes : TNoYes::No);
        };
        parts->OnLoopClass = [this](int loop, bool classA) {
            auto* panel = dynamic_cast<TADXPanel*>(Model().Panel());
            if (panel && Model().CurrentAuthority() != TAuthority::Visitor)
                panel->GetPropLoop(loop)->SetLoop_Class(classA ? TClassType::A : TClassType::B);
        };
        parts->OnLoopFastGroup = [this](int loop, int item) {
            auto* panel = dynamic_cast<TADXPanel*>(Model().Panel());
            if (panel && Model().CurrentAuthority() != TAuthority::Visitor)
                panel->GetPropLoop(loop)->SetFast_Group_Range(FastGroupOfItem(loop, item));
        };
        parts->OnAnnunciatorEnabled = [this](int n, bool enabled) {
            auto* panel = dynamic_cast<TADXPanel*>(Model().Panel());
            if (!panel || ReadOnlyUser(Model().CurrentAuthority())) {
                // A refused click sets the annunciator pictures and the enabled state of the boxes
                // again from the panel and the rights.
                tsADXAnnunciatorsShow();
                return;
            }
            // The setter comes first and the node is selected after it. Annunciator nodes are
            // numbered from 981, so annunciator 3 selects 983.
            panel->GetPropAnnunciator(n)->SetAnnunciator_Type(enabled ? TLCRAType::LCD_C : TLCRAType::Off);
            if (SelectNodeByCode)
                SelectNodeByCode(980 + n, false);
        };
        parts->OnDeviceConfiguration = [this] {
            EditorOpeners().OpenEditor(TADXEditor::LoopDevices, Model().Panel(), fDialogs);
        };
        parts->OnLoopMap = [this] { EditorOpeners().OpenEditor(TADXEditor::LoopMap, Model().Panel(), fDialogs); };
        parts->OnFerrowSensors = [this](bool on) { chkFerrowSensorsClick(on); };
        parts->OnConvEventListClick = [this](int, int kind) {
            TPanelBase* panel = Model().Panel();
            if (!panel)
                return;
            QTabWidget* pc = Faceplates().PageControl(panel->Panel_Type());
            // Kinds follow RefillEventLists(): 1 system, 2 IDC, 3 NAC and 4 restore events.
            QListWidget* list = FaceplateParts().EventList(pc, kind);
            // NAC and restore events never mix in the inspector.
            if (kind == 3 || kind == 4)
                if (QListWidget* other = FaceplateParts().EventList(pc, kind == 3 ? 4 : 3))
                    other->clearSelection();
            ShowListSelection(*this, list);
        };
        // Events page: a click on the list, and the multi-select dialog over its events.
        connect(Faceplates().ADXEventList(), &QListWidget::itemSelectionChanged, this, [this] { lbADXEventsClick(*this); });
        parts->OnMultiSelectEvents = [this] { btnMultiSelectEventsClick(*this); };
        QTabWidget* adx = Faceplates().ADX();
        connect(adx, &QTabWidget::currentChanged, this, [this, adx](int index) {
            // The cases are page codes given in the TFaceplates constructor, from 95 for
            // Communication to 99 for Devices; a page without a case does nothing here.
            switch (TFaceplates::CodeOf(adx->widget(index))) {
            case 95: tsADXCommunicationShow(); break;
            case 96: tsADXEventsShow(); break;
            case 98: tsADXAnnunciatorsShow(); break;
            case 99: tsADXDevicesShow(); break;
            default: break;
            }
        });
        fMessages->SetHandler(PostedMessage::ConvStatus, [this](const QString&) { WMConvStatus(); });
        // A page change of a conventional faceplate selects the page's node and shows the
        // help topic of its caption; a dialer page change refills its events list first.
        for (QTabWidget* pc : Faceplates().All()) {
            if (pc == Faceplates().ADX())
                continue;
            connect(pc, &QTabWidget::currentChanged, this, [this, pc](int index) {
                TPanelBase* panel = Model().Panel();
                // A change on another model's page control is ignored, and while fTurningFaceplate
                // is set the page turns without selecting a node or showing help.
                if (!panel || Faceplates().PageControl(panel->Panel_Type()) != pc || fTurningFaceplate)
                    return;
                const TClickTarget target =
                    ConvClick(panel->Panel_Type(), TConvPart::PageChange, TFaceplates::CodeOf(pc->widget(index)));
                if (!target.Selects())
                    return;
                if (SelectNodeByCode)
                    SelectNodeByCode(target.Code, false);
                ShowHelp(QStringLiteral("TOR_CONV\\"), pc->tabText(index));
            });
            if (QTabWidget* dialer = TFaceplates::DialerPages(pc)) {
                connect(dialer, &QTabWidget::currentChanged, this, [this, pc, dialer](int index) {
                    TPanelBase* panel = Model().Panel();
                    if (!panel || Faceplates().PageControl(panel->Panel_Type()) != pc)
                        return;
                    const int code = TFaceplates::CodeOf(dialer->widget(index));
                    // The last two digits name the events page: 3431 to 3433 match for dialer code
                    // 34, while 3434 (Restore), 341 and 342 do not, since they end in 34, 41 and
                    // 42. The refill happens even while fTurningFaceplate is set; just the node
                    // selection is held back.
                    if (code % 100 >= 31 && code % 100 <= 33)
                        RefillEventLists();
                    if (SelectNodeByCode && !fTurningFaceplate)
                        SelectNodeByCode(ConvClick(panel->Panel_Type(), TConvPart::DialerPageChange, code).Code, false);
                });
            }
        }
        // While a conventional alarm lamp blinks, each step rings.
        for (QTabWidget* pc : Faceplates().All()) {
            // pcADX is left out, and a page control without an alarm lamp gives null and gets no
            // handler.
            ThhALed* alarm = pc == Faceplates().ADX() ? nullptr : parts->Led(pc, TFaciaLed::Alarm);
            if (alarm)
                alarm->OnTimer = [this, alarm] {
                    if (alarm->Blink())
                        PlayDing();
                };
        }
        if (QAction* a = MenuAction(QStringLiteral("Disconnect")))
            BindCommand(a, [this] { btnConnectClick(); });
        if (QAction* a = MenuAction(QStringLiteral("Status / Diagnostic")))
            BindCommand(a, [this] { mnuStatusDiagnosticClick(); });
    }
    return *fFaceplateGlue->parts;
}

IConnectionView& TFormZelcor::ConnectionView()
{
    // The glue is made on first need and then kept, so its address, its transfer flag and its
    // stored controls stay the same for later callers.
    if (!fFaceplateGlue)
        fFaceplateGlue = std::make_shared<TFaceplateGlue>(*this);
    return *fFaceplateGlue;
}

TADXConnectionCommands& TFormZelcor::ConnectionCommands()
{
    ConnectionView(); // makes the glue
    return fSession->Commands();
}

TConvInterlocks& TFormZelcor::Interlocks()
{
    // Going through ConnectionCommands() guarantees that the glue exists before it is
    // dereferenced.
    ConnectionCommands();
    return fFaceplateGlue->interlocks;
}

TADXEditorOpeners& TFormZelcor::EditorOpeners()
{
    ConnectionCommands();
    TADXEditorOpeners& openers = fFaceplateGlue->openers;
    // Open is assigned once; a function already in place is kept.
    if (!openers.Open)
        openers.Open = [this](TADXEditor editor, TADXPanel& panel) {
            // Each of these windows holds objects of the panel until it has been destroyed.
            const TPostedMessages::TWindowOpen open(*fMessages);
            switch (editor) {
            // Relation editors: their Help button opens the main window's help at their context.
            case TADXEditor::Zones: ShowZoneEditor(panel, fDialogs, this, [this](int c) { ShowHelpContext(c); }); break;
            case TADXEditor::Correlations:
                ShowCorrelationEditor(panel, fDialogs, this, [this](int c) { ShowHelpContext(c); });
                break;
            case TADXEditor::UserKeys:
                ShowUserKeyEditor(panel, fDialogs, this, [this](int c) { ShowHelpContext(c); });
                break;
            // Loop devices: the "Configuration" window.
            case TADXEditor::LoopDevices:
                try {
                    // A renamed panel is opened again first: the window gets the reopened one.
                    TADXPanel* current = &panel;
                    // Reopening can replace the panel object, so the reference passed in may no
                    // longer be used after it; current is read from the model again and is null if
                    // the open panel is not addressable.
                    if (Model().PanelRenamed()) {
                        ReloadRenamedPnl();
                        current = dynamic_cast<TADXPanel*>(Model().Panel());
                    }
                    if (!current) {
                        fDialogs.ShowMessage(TDialogKind::Information,
                                             Tr("No Panel Selected or Selected Panel is not a ADX Panel"));
                        break;
                    }
                    ShowDeviceConfiguration(*current, fDialogs, this);
                } catch (const std::exception& e) {
                    qCWarning(lcApp) << "The loop device window failed:" << e.what();
                    fDialogs.ShowMessage(TDialogKind::Error,
                                         Tr("ShowDeviceConfigurationForm ") + QString::fromLocal8Bit(e.what()));
                }
                break;
            // Loop map: the configured panel beside the mapping panel of the last read.
            case TADXEditor::LoopMap:
                ShowLoopMap(panel, Model().ActualMapPanel(),
                            {&fDialogs, Model().SessionManager(), &Model().StatusWindow(),
                             [this](int context) { ShowHelpContext(context); }},
                            this);
                break;
            // Diagnostics: the live window of the diagnostic panel (the panel handed over).
            case TADXEditor::Diagnostics: {
                TFormDiagnostics::TServices services;
                services.Dialogs = &fDialogs;
                services.Session = Model().SessionManager();
                // CurrentPanel is the panel open in the main window and null if that is not
                // addressable; the window's own subject is the panel argument.
                services.CurrentPanel = dynamic_cast<TADXPanel*>(Model().Panel());
                services.ConnectDisconnect = [this] { btnConnectClick(); };
                services.EnableCommunicationGUI = [this](bool allow) { EnableCommunicationGUI(allow); };
                services.Help = [this](int context) { ShowHelpContext(context); };
                // Set before the window is shown, so that the glue's Diagnostics() can reach it; a
                // function set earlier is kept.
                if (!DiagnosticsWindow)
                    DiagnosticsWindow = []() -> IDiagnosticsConnection* { return OpenDiagnosticsWindow(); };
                ShowDiagnostics(panel, std::move(services), this);
                break;
            }
            default:
                qCWarning(lcApp) << "No window for this addressable editor yet:" << int(editor);
                break;
            }
        };
    return openers;
}

// Translates the node's window into an editor and opens it for the model's current panel; the loop
// map is refused while the Ferrow box is checked.
void TFormZelcor::OpenNodeWindow(TNodeWindow window)
{
    TADXEditor editor = TADXEditor::Zones;
    switch (window) {
    case TNodeWindow::ZoneEditor: editor = TADXEditor::Zones; break;
    case TNodeWindow::CorrelationEditor: editor = TADXEditor::Correlations; break;
    case TNodeWindow::UserKeyEditor: editor = TADXEditor::UserKeys; break;
    case TNodeWindow::DeviceConfiguration: editor = TADXEditor::LoopDevices; break;
    case TNodeWindow::LoopMap:
        // The sensors of the series are not mapped.
        if (FaceplateParts().FerrowSensorsBox()->isChecked())
            return;
        editor = TADXEditor::LoopMap;
        break;
    case TNodeWindow::None: return;
    }
    EditorOpeners().OpenEditor(editor, Model().Panel(), fDialogs);
}

// Ties the rules to the panel that is open now, so it has to run again after a change of panel.
// The interlocks get the panel as it is; adxUpdates and the connection commands get null unless it
// is addressable, so they are not left with the previous one. The branch then fills the pages of
// the kind that is open.
void TFormZelcor::AttachPanelRules()
{
    TPanelBase* panel = Model().Panel();
    TFaceplateParts& parts = FaceplateParts();
    Interlocks().Attach(panel);
    auto* adx = dynamic_cast<TADXPanel*>(panel);
    // The callbacks are assigned before Attach(), so a rule that fires while attaching finds them
    // in place.
    fFaceplateGlue->adxUpdates.RenamePanelNode = [this](const QString& name) { fFaceplateGlue->RenamePanelNode(name); };
    fFaceplateGlue->adxUpdates.RebuildEventList = [this] { FillADXEventList(); };
    fFaceplateGlue->adxUpdates.Attach(adx);
    ConnectionCommands().SetPanel(adx ? adx->PropPanel() : nullptr);
    if (adx) {
        parts.ShowBrandLamps(Model().Channel());
        parts.SetBrandCaption(EnumToStr(adx->Panel_Type()));
        parts.ShowADXNACPanels(UpdateNACClassPanels(*adx));
        for (int n = 1; n <= 8; ++n) {
            TPropADXIPAccount* account = adx->GetPropADXIPAccounts(n);
            parts.SetIPAccountImage(n, IPAccountImage(account->Account_ID()));
            // The lambda captures the number, not the account: the property object comes in as
            // sender when it changes. It filters by property name, so other changes leave the
            // picture alone, and returns true in each case.
            account->OnUpdate = [this, n](TPropBase* sender, const QString& name) {
                if (name == QLatin1String("Account_ID"))
                    FaceplateParts().SetIPAccountImage(n, IPAccountImage(static_cast<TPropADXIPAccount*>(sender)->Account_ID()));
                return true;
            };
            TPropADXAnnunciator* annunciator = adx->GetPropAnnunciator(n);
            annunciator->OnUpdate = [this, n](TPropBase* sender, const QString& name) {
                if (name == QLatin1String("Annunciator_Type"))
                    FaceplateParts().SetAnnunciatorImage(
                        n, AnnunciatorImage(static_cast<TPropADXAnnunciator*>(sender)->Annunciator_Type()));
                return true;
            };
        }
        ConnectionCommands().EnableCommunicationGUI(true);
    } else if (panel) {
        RefillEventLists();
        ShowRemoteModules();
    }
}

// ---- Status lamps ----

void TFormZelcor::PlayDing()
{
    // A missing file or sound device stays silent.
    const QString file = TADXFiles::Instance().AppPath() + QStringLiteral("Sound/Ding.wav");
    if (!QFileInfo::exists(file))
        return;
    // The effect is made at the first ring and reused, so the sound file is not set again at later
    // steps; the window is its parent and deletes it.
    if (!fFaceplateGlue->ding) {
        fFaceplateGlue->ding = new QSoundEffect(this);
        fFaceplateGlue->ding->setSource(QUrl::fromLocalFile(file));
    }
    fFaceplateGlue->ding->play();
}

void TFormZelcor::UpdateADXFacia()
{
    // Before a status object exists the lamps keep their state. The zel:: prefix below picks the
    // free function that computes the lamps; inside the class the plain name would be this method.
    if (!TPanelStatus::Exists())
        return;
    FaceplateParts().ApplyFacia(Faceplates().ADX(), zel::UpdateADXFacia(TPanelStatus::Instance().LedStatus(), Model().Channel()));
}

void TFormZelcor::ResetADXFacia()
{
    // Needs no status object: the channel alone decides which lamps are switched off.
    FaceplateParts().ApplyFacia(Faceplates().ADX(), zel::ResetADXFacia(Model().Channel()));
}

void TFormZelcor::WMConvStatus()
{
    TPanelBase* panel = Model().Panel();
    if (!panel)
        return;
    // Addressable panels take their lamps from the LED word, so they branch off before the
    // conventional status is asked for.
    if (dynamic_cast<TADXPanel*>(panel)) {
        UpdateADXFacia();
        return;
    }
    TStatus* status = Model().ConventionalStatus();
    if (!status)
        return;
    const bool vox = dynamic_cast<TVoxPanel*>(panel) != nullptr;
    FaceplateParts().ApplyFacia(Faceplates().PageControl(panel->Panel_Type()),
                                ConvStatusFacia(*status, panel->NumIDCZones(), panel->NumNACZones(), vox));
}

// ---- Conventional pages ----

void TFormZelcor::RefillEventLists()
{
    // Rebuilds the event lists on the open panel's page control from its event objects. A Vox
    // panel gets fixed names and returns early; a conventional one chooses between two sets of
    // events by its dialer model and also settles whether the Restore tab shows.
    TPanelBase* panel = Model().Panel();
    if (!panel)
        return;
    QTabWidget* pc = Faceplates().PageControl(panel->Panel_Type());
    TFaceplateParts& parts = FaceplateParts();
    auto fill = [&](int kind, const std::vector<TPropBase*>& events, bool blanks) {
        QListWidget* list = parts.EventList(pc, kind);
        if (!list)
            return;
        list->clear();
        for (TPropBase* event : events) {
            QString text;
            // An event whose name cannot be read still gets a row, with empty text, so it does not
            // drop out of the list.
            try {
                text = GetPropText(event, QStringLiteral("Event"));
            } catch (const std::exception& e) {
                qCWarning(lcApp) << "Event without a name:" << e.what();
            }
            if (blanks)
                text.replace(QLatin1Char('_'), QLatin1Char(' '));
            auto* item = new QListWidgetItem(LocalizeText(text), list);
            // The item carries a plain pointer to the event and does not own it, so the lists have
            // to be cleared or refilled before the events are destroyed.
            item->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(event)));
        }
    };
    // The panel's lists differ in element type; copying them into base pointers lets one lambda
    // fill each kind.
    auto objects = [](const auto& list) { return std::vector<TPropBase*>(list.begin(), list.end()); };
    if (auto* vox = dynamic_cast<TVoxPanel*>(panel)) {
        // The Vox lists carry the fixed names of the panel's own events.
        auto fixed = [&](int kind, const QStringList& names, const std::vector<TPropBase*>& events) {
            QListWidget* list = parts.EventList(pc, kind);
            list->clear();
            // The names set the number of rows: with five names and three events the last two rows
            // carry no object.
            for (int i = 0; i < names.size(); ++i) {
                auto* item = new QListWidgetItem(names[i], list);
                if (std::size_t(i) < events.size())
                    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(events[std::size_t(i)])));
            }
        };
        fixed(1, VoxSystemEventNames, objects(vox->PropSystemEvents()));
        fixed(2, VoxIDCEventNames, objects(vox->PropIDCEvents()));
        fixed(3, VoxNACEventNames, objects(vox->PropNACEvents()));
        return;
    }
    auto* conv = dynamic_cast<TConvPanel*>(panel);
    if (!conv || !conv->PropPanel())
        return;
    // TORDACT takes the panel's own event objects, another dialer model the Vox ones. In both
    // cases just the system list has its underscores turned into blanks.
    const bool own = conv->PropPanel()->Dialer_Model() == TDialerModel::TORDACT;
    if (own) {
        fill(1, objects(conv->PropSystemEvents()), true);
        fill(2, objects(conv->PropIDCEvents()), false);
        fill(3, objects(conv->PropNACEvents()), false);
    } else {
        fill(1, objects(conv->PropVoxSystemEvents()), true);
        fill(2, objects(conv->PropVoxIDCEvents()), false);
        fill(3, objects(conv->PropVoxNACEvents()), false);
    }
    fill(4, objects(conv->PropRestoreEvents()), false);
    QTabWidget* dialer = TFaceplates::DialerPages(pc);
    // Same arithmetic as in the TFaceplates constructor: model code 3 gives (3 * 10 + 4) * 100 +
    // 34 = 3434. The tab is hidden, not removed, so the next call still finds the page by this
    // code.
    const int restoreCode = (ConvModelCode(panel->Panel_Type()) * 10 + 4) * 100 + 34;
    if (QWidget* restore = TFaceplates::PageByCode(dialer, restoreCode))
        dialer->setTabVisible(dialer->indexOf(restore), own);
    if (fTree)
        fTree->ShowOwnDialerNodes(own);
}

void TFormZelcor::ShowRemoteModules()
{
    TPanelBase* panel = Model().Panel();
    if (!panel)
        return;
    // The free function of the same name works out the modules; the parts then show them on the
    // page control of the model.
    FaceplateParts().ShowRemoteModules(Faceplates().PageControl(panel->Panel_Type()), zel::ShowRemoteModules(*panel));
}

// ---- Addressable pages ----

void TFormZelcor::imgADXNACsMouseDown(int nac, bool ctrl)
{
    auto* panel = dynamic_cast<TADXPanel*>(Model().Panel());
    // nac counts from 1; with 4 zones a click on 5 ends here and leaves the selection flag
    // untouched.
    if (!panel || nac < 1 || nac > panel->NumNACZones())
        return;
    fMultiSelected = ctrl;
    QTabWidget* adx = Faceplates().ADX();
    // The page is turned before the zone is shown, so what the page change selects comes first and
    // the zone has the last word.
    if (QWidget* page = TFaceplates::PageByCode(adx, 92))
        adx->setCurrentWidget(page);
    IObjectInspector& inspector = InspectorInterface();
    // A refusal by the inspector ends the click with a beep, before a picture is marked.
    if (!inspector.Show(panel->GetPropADXNACZone(nac), ctrl)) {
        QApplication::beep();
        return;
    }
    if (TFormObjectInspector* marks = ObjectInspector())
        marks->SetControl(FaceplateParts().ADXNACPicture(nac));
    if (ReadOnlyUser(Model().CurrentAuthority()))
        inspector.SetReadOnly();
    inspector.Reveal();
}

void TFormZelcor::tsADXDevicesShow()
{
    auto* panel = dynamic_cast<TADXPanel*>(Model().Panel());
    if (!panel)
        return;
    FaceplateParts().ApplyLoopPage(ShowLoopPage(*panel, Model().Channel()));
    // Operators keep the loop groups enabled, as the loop handlers in FaceplateParts() turn away
    // visitors alone.
    FaceplateParts().EnableLoopGroups(Model().CurrentAuthority() != TAuthority::Visitor);
    FaceplateParts().ShowFerrowSensors(FerrowSensors());
}

void TFormZelcor::chkFerrowSensorsClick(bool on)
{
    if (on)
        fDialogs.AskYesNo(TDialogKind::Information, Tr("Ferrow Sensor type is selected.Mapping will be disabled."));
    FaceplateParts().DisableMappingForFerrow(on);
    // The setting is stored before the catalogue is initialised again, and it stays if that fails:
    // the error is reported and nothing is rolled back.
    SetFerrowSensors(on);
    TDefaultDevices* catalog = Model().DeviceCatalog();
    if (!catalog)
        return;
    try {
        catalog->Initialize();
    } catch (const std::exception& e) {
        fDialogs.ShowMessage(TDialogKind::Error, QString::fromUtf8(e.what()));
    }
}

// Runs when the page is turned to and again after a refused click on a box, so both end with the
// panel's own state on view.
void TFormZelcor::tsADXAnnunciatorsShow()
{
    auto* panel = dynamic_cast<TADXPanel*>(Model().Panel());
    if (!panel)
        return;
    for (int n = 1; n <= 8; ++n)
        FaceplateParts().SetAnnunciatorImage(n, AnnunciatorImage(panel->GetPropAnnunciator(n)->Annunciator_Type()));
    FaceplateParts().EnableAnnunciatorBoxes(!ReadOnlyUser(Model().CurrentAuthority()));
}

void TFormZelcor::tsADXCommunicationShow()
{
    auto* panel = dynamic_cast<TADXPanel*>(Model().Panel());
    if (!panel || !panel->PropPanel())
        return;
    const TConnectionType method = panel->PropPanel()->Connection_Type();
    FaceplateParts().SetConnectionMethod(method);
    // Goes straight to the glue: the stored method is shown and its object selected, without
    // running a choice that would store it again.
    fFaceplateGlue->SelectConnectionObject(method);
}

void TFormZelcor::SetConnectionMethodGroup(TConnectionType method)
{
    auto* panel = dynamic_cast<TADXPanel*>(Model().Panel());
    if (!panel || !panel->PropPanel())
        return;
    FaceplateParts().SetConnectionMethod(method);
    // A change of the group runs its click: the method is stored and its node selected (which
    // comes back here with nothing left to change).
    if (panel->PropPanel()->Connection_Type() != method)
        ConnectionCommands().ChooseConnectionMethod(method);
}

void TFormZelcor::tsADXEventsShow()
{
    if (EnableEventGrid)
        EnableEventGrid(!ReadOnlyUser(Model().CurrentAuthority()));
}

void TFormZelcor::mnuStatusDiagnosticClick()
{
    Model().StatusWindow().Hide();
    auto* diagnostic = Model().DiagnosticPanel();
    // The window gets the diagnostic panel, not the open one, hence the direct call to Open; an
    // addressable panel has to be open as well.
    if (dynamic_cast<TADXPanel*>(Model().Panel()) && diagnostic && EditorOpeners().Open)
        EditorOpeners().Open(TADXEditor::Diagnostics, *diagnostic);
    // Runs whether or not the window was opened.
    if (RedispatchSelectedNode)
        RedispatchSelectedNode();
}

} // namespace zel
