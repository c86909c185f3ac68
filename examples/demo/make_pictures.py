#!/usr/bin/python3
"""Draws the example presentation's pictures: SUNSET.GIF, a 16-colour
landscape for the 640 x 350 screens, and PLASMA.PCX, a 256-colour pattern
for the 320 x 200 screen. Needs Python's imaging library (Debian:
python3-pil; run it with /usr/bin/python3). Run it in this folder; it overwrites both files."""
import math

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


if __name__ == "__main__":
    sunset()
    plasma()
