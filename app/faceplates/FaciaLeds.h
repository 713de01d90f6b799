#pragma once
// The status lamps of the faceplates as data: which lamp of the current model is lit and in
// which colour, computed from the addressable LED word or from the conventional status holder.
// The faceplate widgets only apply the result (a lamp the model lacks is skipped).

#include "core/Enumerations.h"
#include "diagnostics/LedWord.h"

#include <map>
#include <utility>

namespace zel {

class TStatus;

enum class TFaciaLed {
    Alarm, Trouble, Supervisory, Power, Disable, AnnunTrouble, BattTrouble, GndFault, WalkTest, AlarmSilence,
    // conventional and Vox models
    RemoteDisconnect, WaterFlow, ServiceDetector,
    // addressable models
    ADXServiceDetector, ADXRemoteDisconnect, UserKey1, UserKey2,
    // KVR and Wyd channels only
    ADXMonitor, ADXReset, ADXPanelSilence, ADXDrill,
    // per zone (index: zone or circuit number)
    IDCAlarm, IDCTrouble, IDCSupervisory, NACTrouble,
};

struct TLedState {
    bool On = false;
    TLedColour Colour = TLedColour::Silver;
    bool operator==(const TLedState&) const = default;
};

// Lamp and zone number (0 for the common lamps).
using TLedKey = std::pair<TFaciaLed, int>;

struct TFaciaState {
    std::map<TLedKey, TLedState> Leds;
    // Disable buttons: red when the zone or circuit is disabled (IDC and NAC, by number).
    std::map<int, bool> IDCDisabled;
    std::map<int, bool> NACDisabled;
    // The state of a lamp; nullptr when the update does not touch it.
    const TLedState* Find(TFaciaLed led, int index = 0) const
    {
        auto it = Leds.find({led, index});
        return it == Leds.end() ? nullptr : &it->second;
    }
};

// From the LED word of the panel status upload: every lamp of the channel lit, in its colour
// when its bit is set, silver otherwise. The Monitor, Reset, Panel Silence and Drill lamps belong
// to the ADX_KVR and ADX_Wyd channels only.
TFaciaState UpdateADXFacia(quint16 ledWord, TChannel channel);
// The same lamps switched off (the session ended).
TFaciaState ResetADXFacia(TChannel channel);
// From the conventional status holder, for a panel with that many zones and circuits; the
// water flow, remote disconnect and service detector indications for Vox panels only.
TFaciaState ConvStatusFacia(TStatus& status, int idcZones, int nacZones, bool vox);

} // namespace zel
