#pragma once
// The LED word of the status block: each bit lights one lamp of the addressable faceplate, in
// its colour when set and silver when clear. Bits 3 to 0 (Reset, Panel Silence, Drill,
// Monitor) belong to the faceplates of the ADX_KVR and ADX_Wyd channels only.

#include "core/Enumerations.h"

#include <QtGlobal>
#include <vector>

namespace zel {

enum class TLedColour { Silver, Yellow, Lime, Red };

struct TFaceplateLamp {
    int Bit = 0;
    const char* Name = "";   // the lamp of the faceplate, e.g. "Trouble", "Alarm"
    TLedColour Colour = TLedColour::Silver;
};

// The lamps of the faceplate of that channel, from bit 15 down, each in the colour the LED word
// gives it.
std::vector<TFaceplateLamp> FaceplateLamps(quint16 ledWord, TChannel channel);

} // namespace zel
