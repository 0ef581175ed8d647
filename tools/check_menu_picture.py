#!/usr/bin/env python3
"""Checks that a --screenshot shows the main menu, drawn: not a black or blank frame.

    check_menu_picture.py MENU.png UI.json

UI.json is the same run's --dump-ui. The run must be in the main menu (scene 0) with its play
button pressable, and the picture must show that button where the menu puts it: brighter than the
night sky around the menu, with its white label on it (text needs the fonts), in a picture of many
colours. Prints what it found; exits 1 when the picture is not the menu. Needs nothing beyond Python
(the PNG is read with zlib).
"""
import json
import struct
import sys
import zlib

CANVAS = (1080, 1920)  # the canvas that --dump-ui's rectangles are in


def read_png(path):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit RGB or RGBA, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: expected an 8-bit RGB(A) PNG without interlacing")
    step = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * step
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b, c = prev[i], prev[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, step)])
        prev = line
    return width, height, rows


def brightness(pixels):
    return sum(0.299 * r + 0.587 * g + 0.114 * b for r, g, b in pixels) / max(1, len(pixels))


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    picture, ui_path = sys.argv[1], sys.argv[2]
    with open(ui_path, encoding="utf-8") as f:
        ui = json.load(f)
    play = next((c for c in ui.get("controls", []) if c.get("name") == "PlayButton"), None)
    if ui.get("scene") != 0 or not play or not play.get("pressable"):
        print(f"{ui_path}: not the main menu with its play button (scene {ui.get('scene')})", file=sys.stderr)
        return 1

    width, height, rows = read_png(picture)
    # The canvas is scaled to fit the picture and centred.
    scale = min(width / CANVAS[0], height / CANVAS[1])
    ox, oy = (width - CANVAS[0] * scale) / 2, (height - CANVAS[1] * scale) / 2
    x, y, w, h = play["rect"]
    # The middle of the button, clear of its rounded ends.
    x0, x1 = int(ox + (x + w * 0.2) * scale), int(ox + (x + w * 0.8) * scale)
    y0, y1 = int(oy + (y + h * 0.2) * scale), int(oy + (y + h * 0.8) * scale)
    button = [p for row in rows[y0:y1] for p in row[x0:x1]]
    # The sky: the left and right edges at the button's height.
    sky = [p for row in rows[y0:y1] for p in row[:max(1, x0 // 4)] + row[width - max(1, x0 // 4):]]
    colours = len({p for row in rows[::4] for p in row[::4]})
    lit, dark = brightness(button), brightness(sky)
    label = sum(1 for p in button if brightness([p]) > 220) / max(1, len(button))
    print(f"{picture}: {width}x{height}, play button {lit:.0f} against the sky {dark:.0f}, "
          f"{label:.0%} of it its label, {colours} colours in a sample")
    if not button or lit < dark + 60:
        print(f"{picture}: the play button is not drawn where the menu puts it", file=sys.stderr)
        return 1
    if label < 0.02:
        print(f"{picture}: the play button has no label: are the fonts missing?", file=sys.stderr)
        return 1
    if colours < 50:
        print(f"{picture}: too few colours for the menu: a blank frame?", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
