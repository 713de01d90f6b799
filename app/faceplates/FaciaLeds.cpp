/*
 * Turns panel status into a map of lamp states without touching a widget. The addressable path
 * takes lamps and colours from FaceplateLamps and translates their bit numbers through kBitLamps;
 * the conventional path reads the yes/no texts of TStatus and derives the lamps by rules. Both
 * start from an empty TFaciaState, so a lamp that is not written has no entry and Find() returns
 * null for it. In the conventional path the order counts, since a later Set() on the same lamp
 * replaces an earlier one.
 */
#include "app/faceplates/FaciaLeds.h"

#include "schemas/Status.h"

#include <array>

namespace zel {

namespace {

// The lamp of each bit of the LED word, bit 0 first.
constexpr std::array<TFaciaLed, 16> kBitLamps{
    TFaciaLed::ADXMonitor,       TFaciaLed::ADXDrill,   TFaciaLed::ADXPanelSilence, TFaciaLed::ADXReset,
    TFaciaLed::UserKey2,         TFaciaLed::UserKey1,   TFaciaLed::ADXServiceDetector, TFaciaLed::Alarm,
    TFaciaLed::Disable,          TFaciaLed::ADXRemoteDisconnect, TFaciaLed::AlarmSilence, TFaciaLed::Supervisory,
    TFaciaLed::WalkTest,         TFaciaLed::GndFault,   TFaciaLed::Power,           TFaciaLed::Trouble,
};

// Upper or lower case does not matter; an empty or other text counts as no.
bool Active(const QString& text) { return text.toUpper() == QLatin1String("YES"); }

// The lamp is on in both cases; an inactive one is shown in silver, so a false flag overwrites an
// earlier colour.
void Set(TFaciaState& state, bool flag, TFaciaLed led, TLedColour colour, int index = 0)
{
    state.Leds[{led, index}] = {true, flag ? colour : TLedColour::Silver};
}

} // namespace

TFaciaState UpdateADXFacia(quint16 ledWord, TChannel channel)
{
    TFaciaState state;
    // lamp.Bit is the index into the table and has to be 0 to 15; bit 7 gives Alarm and bit 15
    // Trouble.
    for (const TFaceplateLamp& lamp : FaceplateLamps(ledWord, channel))
        state.Leds[{kBitLamps[std::size_t(lamp.Bit)], 0}] = {true, lamp.Colour};
    return state;
}

TFaciaState ResetADXFacia(TChannel channel)
{
    // A zero word yields the same set of lamps for the channel, which are then switched off while
    // their colours stay.
    TFaciaState state = UpdateADXFacia(0, channel);
    for (auto& [key, led] : state.Leds)
        led.On = false;
    return state;
}

TFaciaState ConvStatusFacia(TStatus& status, int idcZones, int nacZones, bool vox)
{
    TFaciaState state;
    TPropStatusSystem& sys = *status.StatusSystem();
    // Counts out of range are pulled in, -1 to 0 for instance, so the loops below stay within the
    // numbers TStatus holds; with 0 zones they do not run and anyIDC and anyNAC give false.
    idcZones = qBound(0, idcZones, TStatus::IDCCount);
    nacZones = qBound(0, nacZones, TStatus::NACCount);
    // Takes the getter to ask as a member pointer, so one loop serves several zone properties; it
    // stops at the first zone that says YES.
    auto anyIDC = [&](QString (TPropStatusIDC::*field)()) {
        for (int n = 1; n <= idcZones; ++n)
            if (Active((status.GetStatusIDC(n)->*field)()))
                return true;
        return false;
    };
    auto anyNAC = [&](QString (TPropStatusNAC::*field)()) {
        for (int n = 1; n <= nacZones; ++n)
            if (Active((status.GetStatusNAC(n)->*field)()))
                return true;
        return false;
    };
    const bool annunDisabled = Active(sys.Annunciator_Disabled());
    const bool battery = Active(sys.Battery_Missing()) || Active(sys.Battery_Bad());
    const bool annunTrouble =
        Active(sys.Annunciator_Supervision_Trouble()) || Active(sys.Annunciator_Communication_Trouble());
    const bool anyDisabled = anyIDC(&TPropStatusIDC::Disabled) || anyNAC(&TPropStatusNAC::Disabled);
    const bool systemTrouble =
        Active(sys.XFRMR2_Trouble()) || annunTrouble || Active(sys.Aux_Power_Trouble())
        || Active(sys.Charger_Trouble()) || Active(sys.Walk_Test()) || Active(sys.Remote_Disconnect())
        || Active(sys.AC_Failure()) || Active(sys.Ground_Fault()) || battery || anyIDC(&TPropStatusIDC::Trouble)
        || anyNAC(&TPropStatusNAC::Trouble);
    // The NAC circuit checks cover circuits 1 to 4 whatever the model's count.
    bool nacFault = false;
    for (int n = 1; n <= TStatus::NACCount; ++n)
        nacFault = nacFault || Active(status.GetStatusNAC(n)->Over_Current()) || Active(status.GetStatusNAC(n)->Shorted());

    Set(state, anyIDC(&TPropStatusIDC::Alarm) || anyIDC(&TPropStatusIDC::WaterFlow), TFaciaLed::Alarm, TLedColour::Red);
    Set(state, systemTrouble || anyDisabled || annunDisabled || nacFault, TFaciaLed::Trouble, TLedColour::Yellow);
    Set(state, anyIDC(&TPropStatusIDC::Supervisory), TFaciaLed::Supervisory, TLedColour::Yellow);
    // Power needs the exact answer NO: an empty text leaves the lamp silver, where !Active() would
    // light it.
    Set(state, sys.AC_Failure().toUpper() == QLatin1String("NO"), TFaciaLed::Power, TLedColour::Lime);
    for (int n = 1; n <= idcZones; ++n)
        state.IDCDisabled[n] = Active(status.GetStatusIDC(n)->Disabled());
    for (int n = 1; n <= nacZones; ++n)
        state.NACDisabled[n] = Active(status.GetStatusNAC(n)->Disabled());
    Set(state, annunTrouble, TFaciaLed::AnnunTrouble, TLedColour::Yellow);
    Set(state, battery, TFaciaLed::BattTrouble, TLedColour::Yellow);
    Set(state, anyDisabled || annunDisabled, TFaciaLed::Disable, TLedColour::Yellow);
    Set(state, Active(sys.Ground_Fault()), TFaciaLed::GndFault, TLedColour::Yellow);
    Set(state, Active(sys.Walk_Test()), TFaciaLed::WalkTest, TLedColour::Yellow);
    Set(state, Active(sys.Signal_Silenced()), TFaciaLed::AlarmSilence, TLedColour::Yellow);

    for (int n = 1; n <= idcZones; ++n) {
        TPropStatusIDC& zone = *status.GetStatusIDC(n);
        // The three lamps go to silver first and at most one is lit, by rank: a zone with both
        // alarm and trouble shows red in IDCAlarm and silver in IDCTrouble.
        Set(state, false, TFaciaLed::IDCAlarm, TLedColour::Red, n);
        Set(state, false, TFaciaLed::IDCTrouble, TLedColour::Yellow, n);
        Set(state, false, TFaciaLed::IDCSupervisory, TLedColour::Yellow, n);
        if (Active(zone.Alarm()) || Active(zone.WaterFlow()))
            Set(state, true, TFaciaLed::IDCAlarm, TLedColour::Red, n);
        else if (Active(zone.Trouble()) || Active(zone.Disabled()))
            Set(state, true, TFaciaLed::IDCTrouble, TLedColour::Yellow, n);
        else if (Active(zone.Supervisory()))
            Set(state, true, TFaciaLed::IDCSupervisory, TLedColour::Yellow, n);
    }
    for (int n = 1; n <= nacZones; ++n) {
        TPropStatusNAC& nac = *status.GetStatusNAC(n);
        Set(state, Active(nac.Trouble()) || Active(nac.Disabled()) || Active(nac.Over_Current()) || Active(nac.Shorted()),
            TFaciaLed::NACTrouble, TLedColour::Yellow, n);
    }
    if (vox) {
        Set(state, anyIDC(&TPropStatusIDC::WaterFlow), TFaciaLed::WaterFlow, TLedColour::Red);
        Set(state, Active(sys.Remote_Disconnect()), TFaciaLed::RemoteDisconnect, TLedColour::Yellow);
        for (int n = 1; n <= idcZones; ++n) {
            if (Active(status.GetStatusIDC(n)->Service_Detector())) {
                Set(state, true, TFaciaLed::ServiceDetector, TLedColour::Yellow);
                // Has to follow the zone loop above, which sets this lamp to silver; here it can
                // be lit beside the zone's alarm or trouble lamp.
                Set(state, true, TFaciaLed::IDCSupervisory, TLedColour::Yellow, n);
            }
        }
    }
    return state;
}

} // namespace zel
