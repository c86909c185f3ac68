#!/usr/bin/python3
"""Writes the example presentation's sound, CHIME.VOC: two notes of a
chime as a Creative Voice file, 8-bit samples at 11 025 Hz (an extended
block gives the rate, a silence block the pause between the notes, a
continuation block the second note's tail). Needs only Python. Run it in
this folder; it overwrites the file."""
import math
import struct

RATE = 11025


def note(hz, seconds):
    """A struck note: a sine with an overtone, dying away."""
    count = int(RATE * seconds)
    samples = bytearray()
    for n in range(count):
        t = n / RATE
        level = math.exp(-4.0 * t / seconds)
        value = math.sin(2 * math.pi * hz * t) + 0.3 * math.sin(4 * math.pi * hz * t)
        samples.append(max(0, min(255, round(128 + 90 * level * value))))
    return bytes(samples)


def block(kind, body):
    return bytes([kind]) + struct.pack("<I", len(body))[:3] + body


def main():
    header = b"Creative Voice File\x1a" + struct.pack("<HHH", 26, 0x010A, (~0x010A + 0x1234) & 0xFFFF)
    # The extended block's time constant: 65536 - 256 000 000 / rate.
    extended = block(8, struct.pack("<HBB", 65536 - 256000000 // RATE, 0, 0))
    first = note(880, 0.18)
    # The sound data block's own time constant and packing (8-bit); the
    # extended block before it decides.
    sound = block(1, bytes([256 - 1000000 // RATE, 0]) + first)
    # 0.04 s of silence; the length is one less than the samples.
    silence = block(3, struct.pack("<HB", int(RATE * 0.04) - 1, 256 - 1000000 // RATE))
    second = note(1318, 0.22)
    half = len(second) // 2
    extended_again = extended
    sound_again = block(1, bytes([256 - 1000000 // RATE, 0]) + second[:half])
    tail = block(2, second[half:])
    with open("CHIME.VOC", "wb") as out:
        out.write(header + extended + sound + silence + extended_again + sound_again + tail + b"\x00")


if __name__ == "__main__":
    main()
