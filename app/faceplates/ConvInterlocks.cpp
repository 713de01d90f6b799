/*
 * Keeps the zones and circuits of a conventional or Vox panel consistent while their properties
 * are edited. Attach hooks the panel object and its zones; a change then reaches an Update method,
 * which checks the sender's type and passes the zone number and property name to a pairing rule.
 * The rules treat 1-2, 3-4 and so on as pairs: they copy settings to the partner, lock the even
 * one and then open or close the NAC outputs of the IDC zones. Two free functions at the end list
 * the remote modules a panel type offers and which are present.
 */
#include "app/faceplates/ConvInterlocks.h"

#include "app/AppLog.h"
#include "core/PropIDCZone.h"
#include "core/PropNACZone.h"
#include "core/PropPanel.h"
#include "core/PropRemoteModule.h"
#include "core/PropText.h"
#include "core/PropVoxIDCZone.h"
#include "core/PropVoxNACZone.h"
#include "core/PropVoxPanel.h"
#include "panels/ConvPanel.h"
#include "panels/VoxPanel.h"

#include <utility>

namespace zel {

namespace {

const QString kDescription = QStringLiteral("Description");
const QString kNACClass = QStringLiteral("NAC_Class");
const QString kIDCClass = QStringLiteral("IDC_Class");
const QString kZoneType = QStringLiteral("Zone_Type");
const QString kOutputType = QStringLiteral("Output_Type");
const QString kSilenceable = QStringLiteral("Silenceable");

// Zones count from 1 and pair odd with even: 3 gives 4 and 4 gives 3. The partner may lie beyond
// the last zone, as 6 does for zone 5 of five, so callers test what IDC or NAC returns for it.
int PartnerOf(int k) { return k % 2 == 1 ? k + 1 : k - 1; }
// The even zone of the pair that k belongs to.
int FollowerOf(int k) { return k % 2 == 1 ? k + 1 : k; }
QString NACZoneProp(int n) { return QStringLiteral("NAC_Zone_%1").arg(n); }

void ReadOnlyExceptDescription(TPropBase* object)
{
    object->DisableAll();
    object->Enable(kDescription);
}

// Takes an object's update handler aside for as long as it lives and puts it back after.
class THandlerAside {
public:
    // A null object is allowed; any other must outlive this guard. Guards may nest on one object,
    // as when PairConvNACZones holds the partner and SilentCopy takes it again: the inner one puts
    // back what it found, and the outer one still restores the real handler. A handler installed
    // in between is overwritten at the end.
    explicit THandlerAside(TPropBase* object) : fObject(object)
    {
        if (fObject)
            fHandler = std::move(fObject->OnUpdate);
    }
    ~THandlerAside()
    {
        if (fObject)
            fObject->OnUpdate = std::move(fHandler);
    }
    THandlerAside(const THandlerAside&) = delete;
    THandlerAside& operator=(const THandlerAside&) = delete;

private:
    TPropBase* fObject;
    TSeldomHandler<TOnUpdateProperty> fHandler;
};

// The value travels as text. An exception is logged and swallowed, so one property that can't be
// copied doesn't stop the rest of a list.
void CopyByName(TPropBase* from, TPropBase* to, const QString& name)
{
    try {
        SetPropText(to, name, GetPropText(from, name));
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "Copying" << name << "from" << from->objectName() << "to" << to->objectName()
                         << "failed:" << e.what();
    }
}

// Sets the listed properties of the partner from the zone without a notification.
void SilentCopy(TPropBase* from, TPropBase* to, const QStringList& names)
{
    if (!from || !to)
        return;
    THandlerAside aside(to);
    for (const QString& name : names)
        CopyByName(from, to, name);
}

// The class is in the list, so a copy also brings the partner into the same class. The list is
// built from kSilenceable and kNACClass and must stay below them, because the statics of one file
// are initialised in order.
const QStringList kConvNACCopy{QStringLiteral("Output_Type"), kSilenceable, kNACClass, QStringLiteral("Trbl_Reporting")};

template <class T> T* As(TPropBase* object) { return qobject_cast<T*>(object); }

bool IsVoxPairedClass(TVoxClassType c) { return c == TVoxClassType::ppA || c == TVoxClassType::ppParallel; }

} // namespace

// The installed handlers capture this object, so they must come off before it goes.
TConvInterlocks::~TConvInterlocks() { Detach(); }

int TConvInterlocks::IDCCount() const { return fPanel ? fPanel->NumIDCZones() : 0; }
int TConvInterlocks::NACCount() const { return fPanel ? fPanel->NumNACZones() : 0; }

TPropBase* TConvInterlocks::IDC(int n) const
{
    if (n < 1 || n > IDCCount())
        return nullptr;
    // The cast relies on fVox, which Attach sets together with fConv; if the two disagreed, the
    // behaviour would be undefined.
    if (fVox)
        return static_cast<TVoxPanel*>(fConv)->GetPropIDCZone(n);
    return static_cast<TConvPanel*>(fConv)->GetPropIDCZone(n);
}

TPropBase* TConvInterlocks::NAC(int n) const
{
    return n >= 1 && n <= NACCount() ? fPanel->PropNACZone(n) : nullptr;
}

QStringList TConvInterlocks::NACZoneNames() const
{
    QStringList names{NACZoneProp(1), NACZoneProp(2)};
    if (IDCCount() == 10)
        names << NACZoneProp(3) << NACZoneProp(4);
    return names;
}

QStringList TConvInterlocks::ConvIDCCopy() const
{
    return QStringList{kZoneType, kIDCClass, QStringLiteral("Act_Reporting"), QStringLiteral("Trbl_Reporting")}
           + NACZoneNames();
}

QStringList TConvInterlocks::VoxIDCCopy() const
{
    return QStringList{kZoneType, kIDCClass, QStringLiteral("Act_Reporting"), QStringLiteral("Trbl_Reporting")}
           + NACZoneNames()
           + QStringList{QStringLiteral("Service_Detector_Enable"), QStringLiteral("Matrix_RRM_Relay"),
                         QStringLiteral("Non_Latching"), QStringLiteral("Coder1"), QStringLiteral("Coder2"),
                         QStringLiteral("Coder3"), QStringLiteral("Coder4")};
}

// ---- Attaching ----

void TConvInterlocks::Detach()
{
    // This test comes first because fConv would dangle once the panel is gone, and the calls below
    // would then reach freed memory.
    if (!fAlive) {
        // The panel was freed with its objects: nothing is left to detach from.
        fPanel = nullptr;
        fConv = nullptr;
        fVox = false;
        return;
    }
    if (!fConv)
        return;
    if (TPropBase* object = fVox ? static_cast<TPropBase*>(static_cast<TVoxPanel*>(fConv)->PropPanel())
                                 : static_cast<TPropBase*>(static_cast<TConvPanel*>(fConv)->PropPanel()))
        object->OnUpdate = nullptr;
    fConv->SetOnUpdateNAC(nullptr);
    if (fVox)
        static_cast<TVoxPanel*>(fConv)->SetOnUpdateIDC(nullptr);
    else
        static_cast<TConvPanel*>(fConv)->SetOnUpdateIDC(nullptr);
    fPanel = nullptr;
    fConv = nullptr;
    fVox = false;
}

void TConvInterlocks::Attach(TPanelBase* panel)
{
    // The same address isn't enough to skip the work: a new panel may lie where a freed one was,
    // so the attached one must also still be alive.
    if (panel == fPanel && fAlive)
        return;
    Detach();
    // Null, or a panel of neither kind, leaves fPanel and fConv empty: nothing is hooked and both
    // zone counts are 0.
    fAlive = panel;
    if (auto* vox = dynamic_cast<TVoxPanel*>(panel)) {
        fPanel = panel;
        fConv = vox;
        fVox = true;
        if (vox->PropPanel())
            vox->PropPanel()->OnUpdate = [this](TPropBase* s, const QString& n) { return UpdateVoxPanel(s, n); };
        vox->SetOnUpdateIDC([this](TPropBase* s, const QString& n) { return UpdateVoxIDCZone(s, n); });
        vox->SetOnUpdateNAC([this](TPropBase* s, const QString& n) { return UpdateVoxNACZone(s, n); });
    } else if (auto* conv = dynamic_cast<TConvPanel*>(panel)) {
        fPanel = panel;
        fConv = conv;
        if (conv->PropPanel())
            conv->PropPanel()->OnUpdate = [this](TPropBase* s, const QString& n) { return UpdateConvPanel(s, n); };
        // TorA has no zone rules.
        if (conv->GetNumIDCZones() > 3) {
            conv->SetOnUpdateIDC([this](TPropBase* s, const QString& n) { return UpdateConvIDCZone(s, n); });
            conv->SetOnUpdateNAC([this](TPropBase* s, const QString& n) { return UpdateConvNACZone(s, n); });
        }
    }
}

// ---- Plain panels ----

bool TConvInterlocks::UpdateConvPanel(TPropBase* sender, const QString& propName)
{
    // UpdateVoxPanel calls this as well, which is why the Dialer_Model rule tests fVox.
    auto* object = As<TPropPanel>(sender);
    if (!object)
        return true;
    if (propName == QLatin1String("Panel_Name"))
        fHost.RenamePanelNode(object->Panel_Name());
    else if (propName == QLatin1String("Dialer_Model") && !fVox)
        fHost.RefillEventLists();
    return true;
}

bool TConvInterlocks::UpdateConvNACZone(TPropBase* sender, const QString& propName)
{
    auto* zone = As<TPropNACZone>(sender);
    if (!zone || fVox)
        return true;
    // The pairing must come first: when NAC 1 becomes class A, it copies that class to NAC 2, and
    // the mapping then finds class A there and disables NAC_Zone_2 on the IDC zones. The other way
    // round, the mapping would read NAC 2's old class.
    PairConvNACZones(zone->ZoneNum, propName);
    if (propName == kNACClass)
        for (int n = 1; n <= IDCCount(); ++n)
            ApplyConvNACMapping(n, propName);
    return true;
}

void TConvInterlocks::PairConvNACZones(int k, const QString& name)
{
    auto* zone = As<TPropNACZone>(NAC(k));
    auto* partner = As<TPropNACZone>(NAC(PartnerOf(k)));
    if (!zone || !partner)
        return;
    THandlerAside aside(partner);
    if (name == kNACClass) {
        if (zone->NAC_Class() == TClassType::B) {
            partner->EnableAll();
            zone->EnableAll();
            partner->SetNAC_Class(TClassType::B);
        } else {
            // The lock falls on the even circuit whichever of the two was changed, while the copy
            // runs from the changed one: class A set on NAC 4 locks NAC 4 and copies its settings
            // to NAC 3.
            ReadOnlyExceptDescription(NAC(FollowerOf(k)));
            SilentCopy(zone, partner, kConvNACCopy);
        }
        for (int n = 1; n <= IDCCount(); ++n) {
            if (k == 2 || k == 4)
                IDC(n)->Enable(NACZoneProp(k));
        }
    } else if (k % 2 == 1 && zone->NAC_Class() == TClassType::A) {
        // While a pair is class A, a change to another property of the odd circuit carries the
        // whole list over; changes to the even one aren't copied back.
        SilentCopy(zone, partner, kConvNACCopy);
    }
}

// Decides which NAC outputs the IDC zone may edit, from the circuits' classes and its own. The
// outputs' values change only in the Monitor_nonLatching case. propName is the property that
// started the rule and may belong to a circuit or to the partner rather than to this zone.
void TConvInterlocks::ApplyConvNACMapping(int zoneNum, const QString& propName)
{
    auto* zone = As<TPropIDCZone>(fVox ? nullptr : IDC(zoneNum));
    if (!zone || IDCCount() < 5)
        return;
    const bool ten = IDCCount() == 10;
    if (propName == kZoneType) {
        if (zone->Zone_Type() == TZoneType::Monitor_nonLatching) {
            for (const QString& name : NACZoneNames()) {
                SetPropText(zone, name, QStringLiteral("No"));
                zone->Disable(name);
            }
            fHost.PostInspectorRefresh();
            return;
        }
        // Any other type offers the NAC outputs again as the NAC classes allow, at once (a zone
        // set back from Monitor_nonLatching keeps its outputs No, but editable).
        fHost.PostInspectorRefresh();
    }
    auto classA = [this](int nac) {
        auto* n = As<TPropNACZone>(NAC(nac));
        return n && n->NAC_Class() == TClassType::A;
    };
    // Outputs 1 and 3 belong to the odd circuits and open in either class; 2 and 4 follow their
    // own circuit. With NAC 2 class A and NAC 4 class B, a ten-zone panel opens 1, 3 and 4.
    zone->Enable(NACZoneProp(1));
    if (ten)
        zone->Enable(NACZoneProp(3));
    classA(2) ? zone->Disable(NACZoneProp(2)) : zone->Enable(NACZoneProp(2));
    if (ten)
        classA(4) ? zone->Disable(NACZoneProp(4)) : zone->Enable(NACZoneProp(4));
    // This comes last because it overrides the lines above: the even zone of a class A pair
    // follows its partner, so zone 4 in class A has all its outputs disabled.
    if (zoneNum % 2 == 0 && zone->IDC_Class() == TClassType::A)
        for (const QString& name : NACZoneNames())
            zone->Disable(name);
}

bool TConvInterlocks::UpdateConvIDCZone(TPropBase* sender, const QString& propName)
{
    auto* zone = As<TPropIDCZone>(sender);
    if (zone && !fVox && (IDCCount() == 5 || IDCCount() == 10))
        PairConvIDCZones(zone->ZoneNum, propName);
    return true;
}

void TConvInterlocks::PairConvIDCZones(int k, const QString& name)
{
    // With five zones this stops zone 5, which has no zone 6 to pair with.
    if (k < 1 || k >= IDCCount())
        return;
    const int p = PartnerOf(k);
    auto* zone = As<TPropIDCZone>(IDC(k));
    auto* partner = As<TPropIDCZone>(IDC(p));
    if (!zone || !partner)
        return;
    THandlerAside aside(partner);
    if (name == kIDCClass) {
        if (zone->IDC_Class() == TClassType::B) {
            partner->EnableAll();
            zone->EnableAll();
            partner->SetIDC_Class(TClassType::B);
            // EnableAll has also opened outputs 2 and 4. On ten zones this loop closes those of
            // class A circuits again for the changed zone, and the mapping below does the same for
            // the partner.
            if (IDCCount() == 10) {
                for (int nac : {2, 4}) {
                    auto* n = As<TPropNACZone>(NAC(nac));
                    (n && n->NAC_Class() == TClassType::A) ? zone->Disable(NACZoneProp(nac))
                                                           : zone->Enable(NACZoneProp(nac));
                }
            }
            ApplyConvNACMapping(p, name);
        } else {
            const int follower = FollowerOf(k);
            // The copy must precede the mapping, which first reopens outputs and closes them all
            // again only when the follower is class A. With class A set on zone 3, zone 4 is
            // locked, takes zone 3's values, class included, and ends with its NAC outputs
            // disabled.
            ReadOnlyExceptDescription(IDC(follower));
            SilentCopy(zone, partner, ConvIDCCopy());
            ApplyConvNACMapping(follower, name);
        }
        return;
    }
    // The mapping runs before the copy because a change to Monitor_nonLatching sets the zone's
    // outputs to No here, and the copy then takes those values to the partner.
    ApplyConvNACMapping(k, name);
    if (k % 2 == 1 && zone->IDC_Class() == TClassType::A)
        SilentCopy(zone, partner, ConvIDCCopy());
}

// ---- Vox panels ----

bool TConvInterlocks::UpdateVoxPanel(TPropBase* sender, const QString& propName)
{
    UpdateConvPanel(sender, propName);
    auto* object = As<TPropVoxPanel>(sender);
    if (!object)
        return true;
    if (propName == QLatin1String("Panel_Operating_Mode")) {
        ApplyOperatingMode(object->Panel_Operating_Mode());
    } else if (propName == QLatin1String("RRM_Mode")) {
        const bool matrix = object->RRM_Mode() == TRRMCommonMode::Matrix;
        for (int n = 1; n <= IDCCount(); ++n)
            matrix ? IDC(n)->Enable(QStringLiteral("Matrix_RRM_Relay")) : IDC(n)->Disable(QStringLiteral("Matrix_RRM_Relay"));
    } else if (propName == QLatin1String("Marketplace") && object->Marketplace() == TCountry::Canada) {
        // Only Canada forces a value; a change to another country leaves the zones as they are.
        for (int n = 1; n <= IDCCount(); ++n)
            As<TPropVoxIDCZone>(IDC(n))->SetNon_Latching(TNoYes::No);
    }
    return true;
}

// Forces Non_Latching by operating mode; zone types a mode doesn't name keep their value. A
// ppSupervisory zone goes to No under FACP and Sprinkler_Supervisory and to Yes under FACom, while
// a ppMonitor zone set to Yes by FACom keeps it when the mode returns to FACP.
void TConvInterlocks::ApplyOperatingMode(TPanelOperatingMode mode)
{
    using Z = TVoxZoneType;
    for (int n = 1; n <= IDCCount(); ++n) {
        auto* zone = As<TPropVoxIDCZone>(IDC(n));
        const Z type = zone->Zone_Type();
        switch (mode) {
        case TPanelOperatingMode::FACP:
            if (type == Z::ppAlarm_unverified || type == Z::ppAlarm_verified
                || type == Z::ppWaterFlow_Retard_with_Supervisory || type == Z::ppWaterFlow_with_Supervisory
                || type == Z::ppSupervisory)
                zone->SetNon_Latching(TNoYes::No);
            break;
        case TPanelOperatingMode::FACom: zone->SetNon_Latching(TNoYes::Yes); break;
        case TPanelOperatingMode::Sprinkler_Supervisory:
            if (type == Z::ppSupervisory)
                zone->SetNon_Latching(TNoYes::No);
            break;
        }
    }
}

// Does for Vox zones what ApplyConvNACMapping does for plain ones, but tests the monitor type on
// each call, whichever property changed, and posts no inspector refresh.
void TConvInterlocks::ApplyVoxNACMapping(int zoneNum)
{
    auto* zone = As<TPropVoxIDCZone>(fVox ? IDC(zoneNum) : nullptr);
    if (!zone || IDCCount() < 5)
        return;
    const bool ten = IDCCount() == 10;
    if (zone->Zone_Type() == TVoxZoneType::ppMonitor) {
        for (const QString& name : NACZoneNames()) {
            SetPropText(zone, name, QStringLiteral("No"));
            zone->Disable(name);
        }
        return;
    }
    auto nacClass = [this](int nac) {
        auto* n = As<TPropVoxNACZone>(NAC(nac));
        return n ? n->NAC_Class() : TVoxClassType::ppB;
    };
    zone->Enable(NACZoneProp(1));
    if (ten)
        zone->Enable(NACZoneProp(3));
    // Parallel on circuit 2 closes output 4 as well: with circuit 2 ppParallel and circuit 4 ppB,
    // a ten-zone panel opens only outputs 1 and 3.
    IsVoxPairedClass(nacClass(2)) ? zone->Disable(NACZoneProp(2)) : zone->Enable(NACZoneProp(2));
    if (ten)
        (nacClass(4) == TVoxClassType::ppA || nacClass(2) == TVoxClassType::ppParallel)
            ? zone->Disable(NACZoneProp(4))
            : zone->Enable(NACZoneProp(4));
    if (zoneNum % 2 == 0 && zone->IDC_Class() == TClassType::A)
        for (const QString& name : NACZoneNames())
            zone->Disable(name);
}

bool TConvInterlocks::UpdateVoxIDCZone(TPropBase* sender, const QString& propName)
{
    auto* zone = As<TPropVoxIDCZone>(sender);
    if (!zone || !fVox)
        return true;
    switch (IDCCount()) {
    case 3: PairVoxIDCZones3(zone->ZoneNum, propName); break;
    case 5:
    case 10: PairVoxIDCZones(zone->ZoneNum, propName); break;
    default: break;
    }
    return true;
}

// Ties zones 1 and 2 only while the type is ppCross_Zone_Alarm; zone 3 has no partner and is left
// out.
void TConvInterlocks::PairVoxIDCZones3(int k, const QString& name)
{
    if (k < 1 || k > 2)
        return;
    auto* zone = As<TPropVoxIDCZone>(IDC(k));
    auto* partner = As<TPropVoxIDCZone>(IDC(PartnerOf(k)));
    if (!zone || !partner)
        return;
    // The partner keeps its handler: what is set on it outside the silent copy runs its own rule.
    if (name == kZoneType) {
        if (zone->Zone_Type() == TVoxZoneType::ppCross_Zone_Alarm) {
            SilentCopy(zone, partner, VoxIDCCopy());
            ReadOnlyExceptDescription(IDC(FollowerOf(k)));
        } else if (partner->Zone_Type() == TVoxZoneType::ppCross_Zone_Alarm) {
            // Leaving the cross zone type releases both zones. If this set starts the partner's
            // own rule, that rule changes nothing, since neither zone is ppCross_Zone_Alarm any
            // more.
            partner->SetZone_Type(zone->Zone_Type());
            partner->EnableAll();
            zone->EnableAll();
        }
    }
    // Single changes go from zone 1 to zone 2 only, so a rule started on zone 2 by this copy
    // doesn't copy back through here.
    if (k % 2 == 1 && zone->Zone_Type() == TVoxZoneType::ppCross_Zone_Alarm)
        CopyByName(zone, partner, name);
}

void TConvInterlocks::PairVoxIDCZones(int k, const QString& name)
{
    if (k < 1 || k >= IDCCount())
        return;
    const int p = PartnerOf(k);
    auto* zone = As<TPropVoxIDCZone>(IDC(k));
    auto* partner = As<TPropVoxIDCZone>(IDC(p));
    if (!zone || !partner)
        return;
    THandlerAside aside(partner);
    const bool leaderA = [&] { return k % 2 == 1 && zone->IDC_Class() == TClassType::A; }();
    if (name == kIDCClass) {
        if (zone->IDC_Class() == TClassType::B) {
            partner->EnableAll();
            zone->EnableAll();
            partner->SetIDC_Class(TClassType::B);
            if (IDCCount() == 10) {
                for (int nac : {2, 4}) {
                    auto* n = As<TPropVoxNACZone>(NAC(nac));
                    (n && n->NAC_Class() == TVoxClassType::ppA) ? zone->Disable(NACZoneProp(nac))
                                                                : zone->Enable(NACZoneProp(nac));
                }
            }
            ApplyVoxNACMapping(p);
        } else {
            const int follower = FollowerOf(k);
            ReadOnlyExceptDescription(IDC(follower));
            // The follower must have class A before the mapping runs, or the mapping would reopen
            // outputs that were just locked.
            SilentCopy(zone, partner, VoxIDCCopy());
            ApplyVoxNACMapping(follower);
        }
    } else if (name == kZoneType) {
        if (zone->Zone_Type() == TVoxZoneType::ppCross_Zone_Alarm) {
            SilentCopy(zone, partner, VoxIDCCopy());
            ReadOnlyExceptDescription(IDC(FollowerOf(k)));
        } else if (partner->Zone_Type() == TVoxZoneType::ppCross_Zone_Alarm) {
            partner->SetZone_Type(zone->Zone_Type());
            partner->EnableAll();
            zone->EnableAll();
        }
        // This follows the cross zone branch because that may have enabled the partner: when zone
        // 1 of a class A pair leaves ppCross_Zone_Alarm, both zones are enabled above and zone 2
        // is disabled again here, its Description included.
        if (leaderA) {
            SilentCopy(zone, partner, VoxIDCCopy());
            partner->DisableAll();
        }
    } else {
        // The zone's own outputs are settled first, so that the copy hands the partner of a class
        // A pair the final values.
        ApplyVoxNACMapping(k);
        if (leaderA)
            SilentCopy(zone, partner, VoxIDCCopy());
    }
    // A cross zone pair in class B has had no copy for an ordinary property so far; here the odd
    // zone hands on the one that changed.
    if (k % 2 == 1 && zone->Zone_Type() == TVoxZoneType::ppCross_Zone_Alarm)
        CopyByName(zone, partner, name);
}

bool TConvInterlocks::UpdateVoxNACZone(TPropBase* sender, const QString& propName)
{
    auto* zone = As<TPropVoxNACZone>(sender);
    if (!zone || !fVox)
        return true;
    // No NAC rule runs inside another while this one changes the circuits.
    fConv->SetOnUpdateNAC(nullptr);
    // The destructor reinstalls the handler on each way out, an exception included, and only after
    // EnableCoderForNAC has finished.
    struct TReattach {
        TConvInterlocks* self;
        ~TReattach()
        {
            self->fConv->SetOnUpdateNAC([s = self](TPropBase* o, const QString& n) { return s->UpdateVoxNACZone(o, n); });
        }
    } reattach{this};
    PairVoxNACZones(zone->ZoneNum, propName);
    if (propName == kOutputType)
        EnableCoderForNAC(zone->ZoneNum);
    return true;
}

void TConvInterlocks::PairVoxNACZones(int k, const QString& name)
{
    auto* zone = As<TPropVoxNACZone>(NAC(k));
    auto* partner = As<TPropVoxNACZone>(NAC(PartnerOf(k)));
    if (!zone)
        return;
    if (partner) {
        if (name == kNACClass) {
            if (zone->NAC_Class() == TVoxClassType::ppB) {
                partner->EnableAll();
                zone->EnableAll();
                partner->SetNAC_Class(TVoxClassType::ppB);
            } else {
                // Any class but ppB lands here, ppParallel too, and the partner takes that class
                // through the copy.
                ReadOnlyExceptDescription(NAC(FollowerOf(k)));
                SilentCopy(zone, partner, kConvNACCopy);
            }
            for (int n = 1; n <= IDCCount(); ++n)
                if (k == 2 || k == 4)
                    IDC(n)->Enable(NACZoneProp(k));
        } else if (k % 2 == 1 && zone->NAC_Class() == TVoxClassType::ppA) {
            SilentCopy(zone, partner, kConvNACCopy);
            ReadOnlyExceptDescription(partner);
        }
    }
    if (name == kOutputType) {
        EnableCoderForNAC(k);
        const TVoxOutputType type = zone->Output_Type();
        // A coder or city tie circuit has Silenceable fixed at No. Other types unlock it only on
        // an unpaired circuit, since enabling it on the even one of a pair would undo part of its
        // lock.
        if (type == TVoxOutputType::ppCoder || type == TVoxOutputType::ppCity_Tie) {
            zone->SetSilenceable(TNoYes::No);
            zone->Disable(kSilenceable);
        } else if (!IsVoxPairedClass(zone->NAC_Class())) {
            zone->Enable(kSilenceable);
        }
        fHost.PostInspectorRefresh();
    }
}

// Opens Coder1 on the IDC zones whose output to circuit k is "Yes", provided the circuit's type is
// ppCoder. It only enables and does nothing for other output types.
void TConvInterlocks::EnableCoderForNAC(int k)
{
    auto* nac = As<TPropVoxNACZone>(NAC(k));
    if (!nac || k < 1 || k > 4 || nac->Output_Type() != TVoxOutputType::ppCoder)
        return;
    for (int n = 1; n <= IDCCount(); ++n) {
        TPropBase* zone = IDC(n);
        if (GetPropText(zone, NACZoneProp(k)) == QLatin1String("Yes"))
            zone->Enable(QStringLiteral("Coder1"));
    }
}

// ---- Peripherals ----

std::vector<TRemoteModuleBox> RemoteModuleBoxes(TPanelType type)
{
    const QString rsi = QStringLiteral("RSI"), rzi = QStringLiteral("RZI"), rzi15 = QStringLiteral("RZI (1-5 Zone)"),
                  rzi610 = QStringLiteral("RZI (6-10 Zone)"), common = QStringLiteral("RRM (Common)"),
                  rrm13 = QStringLiteral("RRM (1-3 Zone)"), rrm15 = QStringLiteral("RRM (1-5 Zone)"),
                  rrm610 = QStringLiteral("RRM (6-10 Zone)"), matrix = QStringLiteral("RRM (Matrix)");
    auto both = [](std::vector<TRemoteModuleBox> one, std::vector<TRemoteModuleBox> two) {
        for (auto& b : two)
            b.Group = 2;
        one.insert(one.end(), two.begin(), two.end());
        return one;
    };
    // The property names don't follow from group and label, so the tables can't be merged across
    // families: the group 1 "RZI (6-10 Zone)" is RZI1_B on TorC but RZI2_A on VoxC. A wrong name
    // would show another module's state.
    switch (type) {
    case TPanelType::TorA:
        return both({{1, rsi, "RSI_A"}, {1, rzi, "RZI1_A"}, {1, common, "RRM4_A"}, {1, rrm13, "RRM1_A"}},
                    {{2, rsi, "RSI_B"}, {2, rzi, "RZI2_A"}, {2, common, "RRM4_B"}, {2, rrm13, "RRM2_A"}});
    case TPanelType::TorB:
        return both({{1, rsi, "RSI_A"}, {1, rzi, "RZI1_A"}, {1, common, "RRM4_A"}, {1, rrm15, "RRM1_A"}},
                    {{2, rsi, "RSI_B"}, {2, rzi, "RZI2_A"}, {2, common, "RRM4_B"}, {2, rrm15, "RRM2_A"}});
    case TPanelType::TorC:
        return both({{1, rsi, "RSI_A"}, {1, rzi15, "RZI1_A"}, {1, rzi610, "RZI1_B"}, {1, common, "RRM4_A"},
                     {1, rrm15, "RRM1_A"}, {1, rrm610, "RRM1_B"}},
                    {{2, rsi, "RSI_B"}, {2, rzi15, "RZI2_A"}, {2, rzi610, "RZI2_B"}, {2, common, "RRM4_B"},
                     {2, rrm15, "RRM2_A"}, {2, rrm610, "RRM2_B"}});
    case TPanelType::VoxA:
    case TPanelType::QorD:
    case TPanelType::TornelA:
        return both({{1, rsi, "RSI_A"}, {1, rzi, "RZI1_A"}, {1, rrm13, "RRM1_A"}, {1, matrix, "RRM3_A"},
                     {1, common, "RRM4_A"}},
                    {{2, rsi, "RSI_B"}, {2, rzi, "RZI2_B"}, {2, rrm13, "RRM1_B"}, {2, matrix, "RRM3_B"},
                     {2, common, "RRM4_B"}});
    case TPanelType::VoxB:
    case TPanelType::QorE:
    case TPanelType::TornelB:
        return both({{1, rsi, "RSI_A"}, {1, rzi15, "RZI1_A"}, {1, rrm15, "RRM1_A"}, {1, matrix, "RRM3_A"},
                     {1, common, "RRM4_A"}},
                    {{2, rsi, "RSI_B"}, {2, rzi15, "RZI1_B"}, {2, rrm15, "RRM1_B"}, {2, matrix, "RRM3_B"},
                     {2, common, "RRM4_B"}});
    case TPanelType::VoxC:
    case TPanelType::QorF:
    case TPanelType::TornelC:
        return both({{1, rsi, "RSI_A"}, {1, rzi15, "RZI1_A"}, {1, rzi610, "RZI2_A"}, {1, rrm15, "RRM1_A"},
                     {1, rrm610, "RRM2_A"}, {1, matrix, "RRM3_A"}, {1, common, "RRM4_A"}},
                    {{2, rsi, "RSI_B"}, {2, rzi15, "RZI1_B"}, {2, rzi610, "RZI2_B"}, {2, rrm15, "RRM1_B"},
                     {2, rrm610, "RRM2_B"}, {2, matrix, "RRM3_B"}, {2, common, "RRM4_B"}});
    default: return {};
    }
}

// Pairs each box of the panel's type with whether its module is "Present". The result is empty for
// a panel outside the conventional family, one without a remote module object, or a type without
// boxes.
std::vector<std::pair<TRemoteModuleBox, bool>> ShowRemoteModules(TPanelBase& panel)
{
    std::vector<std::pair<TRemoteModuleBox, bool>> boxes;
    auto* family = dynamic_cast<TConvFamilyPanel*>(&panel);
    TPropRemoteModule* modules = family ? family->PropRemoteModule() : nullptr;
    if (!modules)
        return boxes;
    for (TRemoteModuleBox& box : RemoteModuleBoxes(panel.Panel_Type())) {
        bool present = false;
        // An unreadable property is logged and its box still listed, as absent, so the list keeps
        // its full length and order.
        try {
            present = GetPropText(modules, box.Property) == QLatin1String("Present");
        } catch (const std::exception& e) {
            qCWarning(lcApp) << "Remote module" << box.Property << "unreadable:" << e.what();
        }
        boxes.emplace_back(std::move(box), present);
    }
    return boxes;
}

} // namespace zel
