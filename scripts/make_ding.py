#!/usr/bin/env python3
"""Writes data/sounds/Ding.wav: the short bell the countdown's reminders play.

The sound is our own, synthesised here (a struck bell: three partials that die away), so the
file can be made again byte for byte: scripts/make_ding.py [output.wav]
"""
import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
SECONDS = 0.7
# (frequency ratio, loudness, decay time in seconds) of a small bell's partials.
PARTIALS = ((1.0, 1.0, 0.22), (2.76, 0.45, 0.09), (5.40, 0.2, 0.04))
FUNDAMENTAL = 1046.5  # C6
ATTACK = 0.004
PEAK = 0.6


def samples():
    total = sum(loudness for _, loudness, _ in PARTIALS)
    for n in range(int(RATE * SECONDS)):
        t = n / RATE
        value = sum(loudness * math.exp(-t / decay) * math.sin(2 * math.pi * FUNDAMENTAL * ratio * t)
                    for ratio, loudness, decay in PARTIALS) / total
        value *= min(1.0, t / ATTACK)
        yield int(round(max(-1.0, min(1.0, value * PEAK)) * 32767))


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else \
        Path(__file__).resolve().parent.parent / 'data' / 'sounds' / 'Ding.wav'
    out.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(out), 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b''.join(struct.pack('<h', s) for s in samples()))


if __name__ == '__main__':
    main()
