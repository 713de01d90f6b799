#!/usr/bin/env python3
"""Writes the short tones the firmware transfer dialog plays for its states into
resources/sounds/ (8 kHz, 16-bit mono PCM). The output is the same byte for byte on every run."""
import math
import os
import struct
import wave

RATE = 8000
# name: list of (frequency in Hz, milliseconds); frequency 0 is a pause.
TONES = {
    "DeviceConnect": [(660, 70), (0, 20), (990, 90)],
    "SystemExclamation": [(880, 160)],
    "SystemHand": [(330, 120), (0, 30), (330, 120)],
    "SystemAsterisk": [(784, 80), (1047, 140)],
    "DeviceFail": [(990, 90), (0, 20), (660, 130)],
}


def samples(parts):
    out = []
    for freq, ms in parts:
        n = RATE * ms // 1000
        for i in range(n):
            # a short fade in and out keeps the tone from clicking
            env = min(1.0, i / 80, (n - i) / 80)
            v = 0 if freq == 0 else 0.35 * env * math.sin(2 * math.pi * freq * i / RATE)
            out.append(int(round(v * 32767)))
    return out


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, parts in TONES.items():
        with wave.open(os.path.join(folder, name + ".wav"), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            data = samples(parts)
            w.writeframes(struct.pack("<%dh" % len(data), *data))


if __name__ == "__main__":
    main()
