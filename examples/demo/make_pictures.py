#!/usr/bin/python3
"""Draws the example presentation's pictures: SUNSET.GIF, a 16-colour
landscape for the 640 x 350 screens; PLASMA.PCX, a 256-colour pattern for
the 320 x 200 screen; NIGHT.PCX, the lighthouse at night in the four
colours of a CGA card (two bits a pixel, 320 x 200); and PLAN.PCX, a plan
of the lighthouse in black and white (one bit a pixel, 640 x 200). Needs
Python's imaging library (Debian: python3-pil; run it with
/usr/bin/python3). Run it in this folder; it overwrites the four files."""
import math
import struct

from PIL import Image, ImageDraw

# 16 colours, each component one the 64-colour EGA palette can show
# (0, 85, 170, 255), so the picture looks the same on EGA and VGA. Black,
# blue, grey, yellow and white keep their usual places, so the screen's
# own text and background look the same once the picture's palette is in.
SUNSET_COLOURS = [
    (0, 0, 0), (0, 0, 170), (85, 0, 85), (170, 0, 85),
    (255, 85, 0), (255, 170, 0), (255, 255, 170), (170, 170, 170),
    (0, 0, 85), (0, 85, 170), (170, 85, 0), (0, 85, 0),
    (0, 170, 0), (85, 85, 85), (255, 255, 85), (255, 255, 255),
]


def sunset():
    w, h = 400, 200
    img = Image.new("P", (w, h), 0)
    img.putpalette([c for rgb in SUNSET_COLOURS for c in rgb])
    d = ImageDraw.Draw(img)
    # Sky in bands, dithered where two bands meet.
    bands = [8, 2, 3, 4, 5]
    for y in range(120):
        band = y * len(bands) / 120
        lower = min(int(band), len(bands) - 1)
        upper = min(lower + 1, len(bands) - 1)
        frac = band - int(band)
        for x in range(w):
            dither = ((x + y) % 4) / 4.0
            img.putpixel((x, y), bands[upper] if frac > 0.5 + dither / 2 else bands[lower])
    # The sun on the horizon, with rays.
    d.ellipse((160, 70, 240, 150), fill=14, outline=6)
    for i in range(9):
        a = math.pi * (i + 0.5) / 9
        d.line((200 - 50 * math.cos(a), 110 - 50 * math.sin(a),
                200 - 70 * math.cos(a), 110 - 70 * math.sin(a)), fill=14, width=2)
    # Mountains.
    d.polygon([(0, 120), (60, 60), (110, 100), (150, 70), (190, 120)], fill=13)
    d.polygon([(210, 120), (270, 80), (310, 100), (350, 50), (400, 90), (400, 120)], fill=13)
    d.polygon([(350, 50), (335, 65), (345, 62), (355, 68), (363, 60)], fill=15)
    # The lake, with the sun's reflection in broken lines.
    d.rectangle((0, 120, w, 170), fill=9)
    for y in range(124, 170, 5):
        half = 40 - (y - 120) // 2
        for x in range(200 - half, 200 + half, 10):
            d.line((x, y, x + 6, y), fill=5 if (y // 5) % 2 else 14)
    # The shore and two trees.
    d.rectangle((0, 170, w, h), fill=11)
    for tx in (40, 340):
        d.rectangle((tx - 3, 150, tx + 3, 185), fill=10)
        d.ellipse((tx - 20, 115, tx + 20, 160), fill=12, outline=11)
    d.rectangle((0, 0, w - 1, h - 1), outline=7)
    img.save("SUNSET.GIF", optimize=False)  # keep the colour numbers as drawn


def plasma():
    w, h = 320, 200
    img = Image.new("P", (w, h), 0)
    # Black in colour 0 and white in 255, which the menu bar is drawn in
    # (and the screen's own box and text), a rainbow in between.
    palette = [0, 0, 0]
    for i in range(254):
        t = 2 * math.pi * i / 254
        palette += [int(127.5 + 127.5 * math.sin(t)),
                    int(127.5 + 127.5 * math.sin(t + 2 * math.pi / 3)),
                    int(127.5 + 127.5 * math.sin(t + 4 * math.pi / 3))]
    palette += [255, 255, 255]
    img.putpalette(palette)
    for y in range(h):
        for x in range(w):
            v = (math.sin(x / 16.0) + math.sin(y / 12.0) + math.sin((x + y) / 24.0)
                 + math.sin(math.hypot(x - 160, y - 100) / 10.0))
            img.putpixel((x, y), 1 + min(int((v + 4) * 254 / 8), 253))
    img.save("PLASMA.PCX")


def write_packed_pcx(name, img, bits, colours):
    """Writes a PCX file of one plane with `bits` (1 or 2) bits a pixel, as
    the paint programs of CGA days did (Pillow writes only 8-bit pictures):
    the pixels packed from the most significant bit, each scan line run-length
    coded on its own, the colours in the header."""
    w, h = img.size
    per_byte = 8 // bits
    bytes_per_line = (w + per_byte - 1) // per_byte
    bytes_per_line += bytes_per_line % 2  # an even count, as the format asks
    palette = bytearray(48)
    for i, rgb in enumerate(colours):
        palette[3 * i:3 * i + 3] = bytes(rgb)
    header = struct.pack("<BBBBHHHHHH", 10, 5, 1, bits, 0, 0, w - 1, h - 1, 72, 72)
    header += bytes(palette) + bytes([0, 1]) + struct.pack("<HH", bytes_per_line, 1)
    header += bytes(128 - len(header))
    data = bytearray()
    px = img.load()
    for y in range(h):
        line = bytearray(bytes_per_line)
        for x in range(w):
            shift = 8 - bits * (x % per_byte + 1)
            line[x // per_byte] |= (px[x, y] & ((1 << bits) - 1)) << shift
        i = 0
        while i < len(line):
            run = 1
            while i + run < len(line) and line[i + run] == line[i] and run < 63:
                run += 1
            if run > 1 or line[i] >= 0xC0:
                data += bytes([0xC0 | run, line[i]])
            else:
                data.append(line[i])
            i += run
    with open(name, "wb") as out:
        out.write(header + bytes(data))


def night():
    """The lighthouse at night: black, cyan, magenta and white, the colours
    of a CGA card's second palette."""
    w, h = 320, 148
    img = Image.new("P", (w, h), 0)
    d = ImageDraw.Draw(img)
    # Stars, always in the same places.
    for i in range(60):
        x = (i * 97 + 13) % w
        y = (i * 53 + 7) % 90
        img.putpixel((x, y), 3 if i % 3 else 1)
    # A crescent moon.
    d.ellipse((250, 14, 276, 40), fill=3)
    d.ellipse((258, 10, 284, 36), fill=0)
    # The beams: wedges of dithered light from the lamp.
    lamp = (96, 46)
    for far in ((0, 18, 0, 58), (320, 30, 320, 80)):
        wedge = Image.new("1", (w, h), 0)
        ImageDraw.Draw(wedge).polygon([lamp, far[:2], far[2:]], fill=1)
        for y in range(h):
            for x in range(w):
                if wedge.getpixel((x, y)) and (x + 2 * y) % 4 == 0 and img.getpixel((x, y)) == 0:
                    img.putpixel((x, y), 1)
    # The sea in rows of waves, and the rock.
    for y in range(104, h):
        for x in range(w):
            if (x + (y // 3) * 5) % 12 < 2 + (y - 104) // 12:
                img.putpixel((x, y), 1)
    d.polygon([(40, 148), (56, 112), (80, 100), (120, 100), (140, 112), (158, 148)], fill=2)
    # The tower: white, with magenta bands, the lamp room on top.
    d.polygon([(84, 104), (90, 56), (102, 56), (108, 104)], fill=3)
    for top in (64, 80, 96):
        d.polygon([(85 + (104 - top) // 8, top), (107 - (104 - top) // 8, top),
                   (107 - (104 - top - 6) // 8, top + 6), (85 + (104 - top - 6) // 8, top + 6)], fill=2)
    d.rectangle((86, 52, 106, 56), fill=2)
    d.rectangle((90, 40, 102, 51), fill=3)
    d.rectangle((92, 42, 100, 50), fill=1)
    d.polygon([(88, 40), (96, 30), (104, 40)], fill=2)
    img.putpixel((96, 29), 3)
    write_packed_pcx("NIGHT.PCX", img, 2, [(0, 0, 0), (85, 255, 255), (255, 85, 255), (255, 255, 255)])


def plan():
    """A builder's plan of the lighthouse, black on white paper, for a mode
    whose pixels are about 2.4 times as tall as they are wide."""
    w, h = 640, 176
    img = Image.new("P", (w, h), 1)
    d = ImageDraw.Draw(img)
    d.rectangle((2, 1, w - 3, h - 2), outline=0)
    cx, ground = 160, 160
    # The ground, hatched.
    d.line((40, ground, 280, ground), fill=0)
    for x in range(44, 280, 8):
        d.line((x, ground + 1, x - 6, ground + 6), fill=0)
    # The tower, narrowing upwards, with its door and windows.
    d.polygon([(cx - 55, ground), (cx - 32, 62), (cx + 32, 62), (cx + 55, ground)], outline=0)
    d.rectangle((cx - 10, ground - 24, cx + 10, ground), outline=0)
    d.arc((cx - 10, ground - 30, cx + 10, ground - 18), 180, 360, fill=0)
    for y in (88, 116):
        d.rectangle((cx - 4, y, cx + 4, y + 10), outline=0)
    # The stairs inside, as a dotted zigzag.
    y, left = ground - 6, True
    while y > 70:
        half = 32 + (ground - y) * -23 // 98 + 20
        x0, x1 = (cx - half + 6, cx + half - 6) if left else (cx + half - 6, cx - half + 6)
        for t in range(0, 21):
            if t % 2 == 0:
                img.putpixel((x0 + (x1 - x0) * t // 20, y - 12 * t // 20), 0)
        y -= 12
        left = not left
    # The gallery and its railing.
    d.rectangle((cx - 48, 56, cx + 48, 62), outline=0)
    d.line((cx - 48, 44, cx + 48, 44), fill=0)
    for x in range(cx - 48, cx + 49, 8):
        d.line((x, 44, x, 56), fill=0)
    # The lamp room with its glazing bars, the dome and the vane.
    d.rectangle((cx - 24, 24, cx + 24, 44), outline=0)
    for x in range(cx - 16, cx + 17, 8):
        d.line((x, 24, x, 44), fill=0)
    d.chord((cx - 28, 10, cx + 28, 38), 180, 360, outline=0)
    d.line((cx, 10, cx, 3), fill=0)
    d.line((cx, 4, cx + 12, 6), fill=0)
    # A measure of the height beside it.
    d.line((40, 4, 40, ground), fill=0)
    for y in (4, ground):
        d.line((34, y, 46, y), fill=0)
    d.polygon([(40, 4), (37, 12), (43, 12)], fill=0)
    d.polygon([(40, ground), (37, ground - 8), (43, ground - 8)], fill=0)
    write_packed_pcx("PLAN.PCX", img, 1, [(0, 0, 0), (255, 255, 255)])


if __name__ == "__main__":
    sunset()
    plasma()
    night()
    plan()
