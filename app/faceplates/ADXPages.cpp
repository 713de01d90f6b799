/*
 * Turns the state of an addressable panel into plain values for the faceplate pages and writes
 * back the few settings its rules force. ShowLoopPage and UpdateNACClassPanels therefore change
 * the panel while they read it. TADXPanelUpdates hooks one panel at a time: Attach installs the
 * handler, and UpdateADXPanel then receives the panel object's property changes. TADXEditorOpeners
 * checks the panel's type before handing it to the installed opener.
 */
#include "app/faceplates/ADXPages.h"

#include "app/AppLog.h"
#include "core/ADXPropDecl.h"
#include "core/ProgramValues.h"
#include "core/PropADXLoop.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXPanel.h"
#include "core/PropText.h"
#include "core/UnusedAccountId.h"
#include "core/UserDialogs.h"
#include "devices/ADXDeviceStorage.h"
#include "panels/ADXPanel.h"

namespace zel {

namespace {
QObject* AsObject(TADXPanel* panel) { return panel; }
} // namespace

TLoopFastGroupRange FastGroupOfItem(int loop, int item)
{
    // Anything but item 1, -1 included, gives the first range, which the loops share. Only item 1
    // depends on the loop: loop 3 gives gr126To150.
    if (item != 1)
        return TLoopFastGroupRange::gr1To25;
    switch (loop) {
    case 3: return TLoopFastGroupRange::gr126To150;
    case 4: return TLoopFastGroupRange::gr151To175;
    default: return TLoopFastGroupRange::gr101To125;
    }
}

TLoopPage ShowLoopPage(TADXPanel& panel, TChannel channel)
{
    TLoopPage page;
    const bool four = IsFourLoopModel(panel.Panel_Type());
    const int loops = panel.GetNumOfLoop();
    const int shown = four ? 4 : 2;
    const bool noMapping = channel == TChannel::ADX_Qor || channel == TChannel::ADX_Sarn;
    for (int n = 1; n <= 4; ++n) {
        TLoopView& view = page[std::size_t(n - 1)];
        view.GroupVisible = n == 1 || (n <= shown && loops >= n);
        // A loop without an object, or beyond the model's two or four, keeps the view's defaults
        // and its Mapping is left alone.
        TPropADXLoop* loop = n <= int(panel.PropLoops().size()) ? panel.GetPropLoop(n) : nullptr;
        if (!loop || n > shown)
            continue;
        if (noMapping && loop->Mapping() != TNoYes::No)
            loop->SetMapping(TNoYes::No);
        view.MappingChecked = loop->Mapping() == TNoYes::Yes;
        view.MappingVisible = !noMapping && view.GroupVisible;
        view.ClassA = loop->Loop_Class() == TClassType::A;
        if (n >= 2) {
            // Item index = range - 1; beyond the two items the second shows; none shows nothing.
            const int range = int(loop->Fast_Group_Range());
            view.FastGroupItem = range == 0 ? -1 : qMin(range - 1, 1);
        }
    }
    return page;
}

int IPAccountImage(const QString& accountID) { return IsUnusedAccountId(accountID) ? 0 : 1; }

int AnnunciatorImage(TLCRAType type) { return type == TLCRAType::Off ? 1 : 0; }

std::array<bool, 2> UpdateNACClassPanels(TADXPanel& panel)
{
    std::array<bool, 2> visible{false, false};
    const int nacs = panel.NumNACZones();
    for (int i = 0; i < 2; ++i) {
        const int nac = 3 + i;
        // With four circuits, NAC 1 class A and NAC 2 class B, the result is {false, true} and NAC
        // 3's Correlation_OUT becomes "0".
        visible[std::size_t(i)] = nacs >= nac && panel.GetPropADXNACZone(1 + i)->NAC_Class() == TClassType::B;
        if (!visible[std::size_t(i)] && nacs >= nac)
            panel.GetPropADXNACZone(nac)->SetCorrelation_OUT(QStringLiteral("0"));
    }
    return visible;
}

void TADXPanelUpdates::Attach(TADXPanel* panel)
{
    // fAlive is tested first because fPanel keeps its old address after the panel is destroyed.
    // Attaching null only detaches.
    if (fAlive && fPanel && fPanel->PropPanel())
        fPanel->PropPanel()->OnUpdate = nullptr;
    fPanel = panel;
    fAlive = AsObject(panel);
    if (fPanel && fPanel->PropPanel())
        fPanel->PropPanel()->OnUpdate = [this](TPropBase* s, const QString& n) { return UpdateADXPanel(s, n); };
}

bool TADXPanelUpdates::UpdateADXPanel(TPropBase* sender, const QString& propName)
{
    auto* object = qobject_cast<TPropADXPanel*>(sender);
    if (!object || !fPanel || !fAlive)
        return true;
    if (propName == QLatin1String("Panel_Name")) {
        if (RenamePanelNode)
            RenamePanelNode(object->Panel_Name());
    } else if (propName == QLatin1String("Number_of_Loops")) {
        if (RebuildEventList)
            RebuildEventList();
        auto* store = TADXDeviceStorage::Of(fPanel);
        if (!store) {
            qCWarning(lcApp) << "No device store: the devices of the dropped loops stay";
            return true;
        }
        // The property's value is one less than the loop count, so value + 2 is the first dropped
        // loop: value 1, two loops, deletes the devices of loops 3 and 4.
        for (int loop = int(object->Number_of_Loops()) + 2; loop <= 4; ++loop)
            store->DeleteLoopDevices(loop);
    }
    return true;
}

bool TADXEditorOpeners::OpenEditor(TADXEditor editor, TPanelBase* current, IUserDialogs& dialogs) const
{
    auto* panel = dynamic_cast<TADXPanel*>(current);
    if (!panel) {
        dialogs.ShowMessage(TDialogKind::Information, Tr("No Panel Selected or Selected Panel is not a ADX Panel"));
        return false;
    }
    if (!Open) {
        qCWarning(lcApp) << "No window is installed for editor" << int(editor);
        return false;
    }
    Open(editor, *panel);
    return true;
}

} // namespace zel
