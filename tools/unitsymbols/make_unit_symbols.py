#!/usr/bin/env python3
"""Draws the program's unit-symbol templates: 24 x 16 black-on-white 1-bit BMP files, one per
physical unit, written into data/PhysicalUnits/24x16 from a small pixel font kept here.

    tools/unitsymbols/make_unit_symbols.py [OUTPUT_FOLDER] [--show]

The font has caps nine pixels high on a baseline at row 12, lowercase letters six pixels high
with ascenders to cap height and descenders of three pixels; --show prints every symbol."""
import os
import struct
import sys

WIDTH, HEIGHT = 24, 16
TOP = 3  # canvas row of a glyph's first row
ROWS = 12  # glyph rows: 9 to the baseline, 3 of descender

# Each glyph: rows from the cap line down; '#' is black. Rows left out at the end are white.
CAPS = {
    'A': [".###.", "#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", "#...#"],
    'C': [".###.", "#...#", "#....", "#....", "#....", "#....", "#....", "#...#", ".###."],
    'F': ["#####", "#....", "#....", "#....", "####.", "#....", "#....", "#....", "#...."],
    'H': ["#...#", "#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", "#...#"],
    'K': ["#...#", "#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#", "#...#"],
    'M': ["#.....#", "##...##", "#.#.#.#", "#..#..#", "#.....#", "#.....#", "#.....#",
          "#.....#", "#.....#"],
    'P': ["####.", "#...#", "#...#", "#...#", "####.", "#....", "#....", "#....", "#...."],
    'R': ["####.", "#...#", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#", "#...#"],
    'V': ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    'W': ["#.....#", "#.....#", "#.....#", "#.....#", "#..#..#", "#..#..#", "#.#.#.#",
          "##...##", "#.....#"],
    'Ω': ["..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..#.#..",
          "..#.#..", "###.###"],
    '%': ["##...#.", "##...#.", "....#..", "....#..", "...#...", "..#....", "..#....",
          ".#...##", ".#...##"],
    '/': ["..#", "..#", "..#", ".#.", ".#.", ".#.", "#..", "#..", "#.."],
    '°': [".#.", "#.#", ".#."],
    '³': ["###", "..#", ".##", "..#", "###"],
}
ASCENDERS = {
    'b': ["#...", "#...", "#...", "###.", "#..#", "#..#", "#..#", "#..#", "###."],
    'h': ["#...", "#...", "#...", "###.", "#..#", "#..#", "#..#", "#..#", "#..#"],
    'k': ["#...", "#...", "#...", "#..#", "#.#.", "##..", "##..", "#.#.", "#..#"],
    'l': ["#"] * 9,
    'i': [".", "#", ".", "#", "#", "#", "#", "#", "#"],
}
SMALL = {  # six rows above the baseline, then the descender
    'a': [".##.", "...#", ".###", "#..#", "#..#", ".###"],
    'm': ["####.", "#.#.#", "#.#.#", "#.#.#", "#.#.#", "#.#.#"],
    'n': ["###.", "#..#", "#..#", "#..#", "#..#", "#..#"],
    'p': ["###.", "#..#", "#..#", "#..#", "#..#", "###.", "#...", "#...", "#..."],
    'r': ["#.##", "##..", "#...", "#...", "#...", "#..."],
    's': [".###", "#...", ".##.", "...#", "...#", "###."],
    'z': ["####", "...#", "..#.", ".#..", "#...", "####"],
    'µ': ["#..#", "#..#", "#..#", "#..#", "#..#", "####", "#...", "#...", "#..."],
}
FONT = {**CAPS, **ASCENDERS, **{c: [""] * 3 + rows for c, rows in SMALL.items()}}

# File name (without .bmp) and the text drawn.
SYMBOLS = [
    ("°C", "°C"), ("°F", "°F"), ("K", "K"), ("%", "%"), ("%RH", "%RH"),
    ("V", "V"), ("mV", "mV"), ("kV", "kV"), ("A", "A"), ("mA", "mA"), ("µA", "µA"),
    ("W", "W"), ("kW", "kW"), ("kWh", "kWh"), ("Hz", "Hz"), ("Ω", "Ω"),
    ("bar", "bar"), ("mbar", "mbar"), ("Pa", "Pa"), ("kPa", "kPa"), ("MPa", "MPa"),
    ("m³ per h", "m³/h"), ("l per min", "l/min"), ("rpm", "rpm"), ("ppm", "ppm"),
    ("pH", "pH"), ("s", "s"), ("min", "min"), ("h", "h"), ("m", "m"), ("mm", "mm"),
]


def render(text):
    """The 16 rows of 24 pixels (True = black) of a text, centred."""
    glyphs = [FONT[c] for c in text]
    widths = [max(len(r) for r in g) for g in glyphs]
    total = sum(widths) + len(glyphs) - 1
    if total > WIDTH:
        raise ValueError(f"{text!r} is {total} pixels wide")
    pixels = [[False] * WIDTH for _ in range(HEIGHT)]
    x = (WIDTH - total) // 2
    for glyph, width in zip(glyphs, widths):
        for y, row in enumerate(glyph[:ROWS]):
            for dx, ch in enumerate(row):
                if ch == '#':
                    pixels[TOP + y][x + dx] = True
        x += width + 1
    return pixels


def bmp(pixels):
    """A 1-bit BMP file: palette entry 0 black, 1 white; rows from the bottom."""
    stride = (WIDTH + 31) // 32 * 4
    rows = b""
    for row in reversed(pixels):
        bits = 0
        for black in row:
            bits = bits << 1 | (0 if black else 1)
        bits <<= stride * 8 - WIDTH
        rows += bits.to_bytes(stride, "big")
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 1, 0, len(rows), 2835, 2835, 2, 2)
    return header + info + palette + rows


def main():
    args = [a for a in sys.argv[1:] if a != "--show"]
    here = os.path.dirname(os.path.abspath(__file__))
    folder = args[0] if args else os.path.join(here, "..", "..", "data", "PhysicalUnits", "24x16")
    os.makedirs(folder, exist_ok=True)
    for name, text in SYMBOLS:
        pixels = render(text)
        with open(os.path.join(folder, name + ".bmp"), "wb") as f:
            f.write(bmp(pixels))
        if "--show" in sys.argv:
            print(name)
            print("\n".join("".join("#" if p else "." for p in row) for row in pixels))


if __name__ == "__main__":
    main()
