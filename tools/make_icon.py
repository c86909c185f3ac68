#!/usr/bin/env python3
"""Draws the player's desktop icon, data/kalder.svg, from the pixel art of
the window icon (src/hosts/sdl/window_icon.cpp), so that the two stay one
picture: a 4:3 monitor with a sunset over hills. Each pixel of the art
becomes a square of the SVG; transparent pixels are left out.

    python3 tools/make_icon.py            # writes data/kalder.svg
    python3 tools/make_icon.py --check    # fails when data/kalder.svg differs
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "src/hosts/sdl/window_icon.cpp"
TARGET = ROOT / "data/kalder.svg"


def read_art(source):
    rows = re.findall(r'^\s*"([^"]*)",\s*$', source, re.M)
    colours = {key: value for key, value in re.findall(r"case '(.)': return 0xFF([0-9A-Fa-f]{6})u;", source)}
    if not rows or any(len(row) != len(rows) for row in rows):
        sys.exit("make_icon.py: the art in %s is not square" % SOURCE)
    return rows, colours


def svg(rows, colours):
    size = len(rows)
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!-- Made by tools/make_icon.py from src/hosts/sdl/window_icon.cpp. -->',
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
        'shape-rendering="crispEdges">' % (size * 4, size * 4, size, size),
    ]
    for y, row in enumerate(rows):
        x = 0
        while x < size:
            key = row[x]
            run = 1
            while x + run < size and row[x + run] == key:
                run += 1
            if key in colours:
                lines.append('<rect x="%d" y="%d" width="%d" height="1" fill="#%s"/>'
                             % (x, y, run, colours[key].lower()))
            x += run
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main():
    rows, colours = read_art(SOURCE.read_text())
    text = svg(rows, colours)
    if "--check" in sys.argv[1:]:
        if TARGET.read_text() != text:
            sys.exit("make_icon.py: %s differs from the window icon; run tools/make_icon.py" % TARGET)
        return
    TARGET.write_text(text)


if __name__ == "__main__":
    main()
