/*
 * Translates an LED word into the lamps of a channel's faceplate by walking a fixed table from the
 * highest bit down. The word decides only the colours; the channel decides how many lamps are
 * returned. For example, 0x4080 lights Power in lime and Alarm in red and leaves the others
 * silver.
 */
#include "diagnostics/LedWord.h"

#include <array>

namespace zel {
namespace {

struct LampEntry {
    int Bit;
    const char* Name;
    TLedColour On;
};

// Keep the entries in descending bit order, because the loop below stops at the first bit that the
// faceplate lacks.
constexpr std::array<LampEntry, 16> kLamps{{
    {15, "Trouble", TLedColour::Yellow},
    {14, "Power", TLedColour::Lime},
    {13, "Ground Fault", TLedColour::Yellow},
    {12, "Walk Test", TLedColour::Yellow},
    {11, "Supervisory", TLedColour::Yellow},
    {10, "Alarm Silence", TLedColour::Yellow},
    {9, "Remote Disconnect", TLedColour::Yellow},
    {8, "Disable", TLedColour::Yellow},
    {7, "Alarm", TLedColour::Red},
    {6, "Service Detector", TLedColour::Yellow},
    {5, "User Key 1", TLedColour::Yellow},
    {4, "User Key 2", TLedColour::Yellow},
    {3, "Reset", TLedColour::Yellow},
    {2, "Panel Silence", TLedColour::Yellow},
    {1, "Drill", TLedColour::Yellow},
    {0, "Monitor", TLedColour::Yellow},
}};

// The lowest bit of a faceplate without the four lamps of the KVR and Wyd brands.
constexpr int kCommonLowestBit = 4;

} // namespace

std::vector<TFaceplateLamp> FaceplateLamps(quint16 ledWord, TChannel channel)
{
    const bool allLamps = channel == TChannel::ADX_KVR || channel == TChannel::ADX_Wyd;
    std::vector<TFaceplateLamp> lamps;
    for (const LampEntry& entry : kLamps) {
        // Without the four low lamps the result ends at bit 4, giving 12 entries instead of 16.
        if (!allLamps && entry.Bit < kCommonLowestBit)
            break;
        const bool lit = (ledWord >> entry.Bit) & 1u;
        lamps.push_back({entry.Bit, entry.Name, lit ? entry.On : TLedColour::Silver});
    }
    return lamps;
}

} // namespace zel
