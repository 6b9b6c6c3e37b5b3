"""Packs named frames into one sheet and writes its XML property list.

The plist is the common sprite-sheet layout "format 2": frames are not rotated
and not trimmed, and each is surrounded by 2 units of its own edge colour so
linear filtering never bleeds a neighbour in. Frames are placed on shelves in
name order, which keeps the output identical from run to run.

Places and sizes are in design units, so the sheet of every set (1x, 2x, 3x)
has the same layout and one property list serves them all; the game measures
a sheet's frames in the units of its picture. Sheets are a whole number of
8 units high, not a power of two: phones draw such textures, and at 3x the
rounding would waste a third of the memory.
"""

import numpy as np
from PIL import Image

from . import canvas

PAD = 2
HEIGHT_STEP = 8


def _extrude(img, pixels):
    a = np.asarray(img)
    a = np.pad(a, ((pixels, pixels), (pixels, pixels), (0, 0)), mode="edge")
    return Image.fromarray(a, "RGBA")


def pack(frames, width=1024, extrude=True):
    """frames: name -> image. Returns (sheet image, name -> (x, y, w, h) in units).

    extrude=False leaves the padding transparent (glyph pages want that)."""
    sizes = {name: tuple(int(v) for v in canvas.size(img)) for name, img in frames.items()}
    order = sorted(frames, key=lambda n: (-sizes[n][1], n))
    rects, x, y, shelf = {}, 0, 0, 0
    for name in order:
        w, h = sizes[name]
        if x + w + 2 * PAD > width:
            x, y, shelf = 0, y + shelf, 0
        rects[name] = (x + PAD, y + PAD, w, h)
        x += w + 2 * PAD
        shelf = max(shelf, h + 2 * PAD)
    height = -(-(y + shelf) // HEIGHT_STEP) * HEIGHT_STEP
    sheet = canvas.blank(width, height)
    k = canvas.scale()
    for name in order:
        fx, fy, _, _ = rects[name]
        if extrude:
            sheet.paste(_extrude(frames[name], PAD * k), ((fx - PAD) * k, (fy - PAD) * k))
        else:
            sheet.paste(frames[name], (fx * k, fy * k))
    return sheet, rects


def plist_text(rects, texture_name, sheet):
    """The property list of a packed sheet; sizes and places in units."""
    size = [int(v) for v in canvas.size(sheet)]
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "<dict>",
        "    <key>frames</key>",
        "    <dict>",
    ]
    for name in sorted(rects):
        x, y, w, h = rects[name]
        lines += [
            f"        <key>{name}</key>",
            "        <dict>",
            "            <key>frame</key>",
            f"            <string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
            "            <key>offset</key>",
            "            <string>{0,0}</string>",
            "            <key>rotated</key>",
            "            <false/>",
            "            <key>sourceColorRect</key>",
            f"            <string>{{{{0,0}},{{{w},{h}}}}}</string>",
            "            <key>sourceSize</key>",
            f"            <string>{{{w},{h}}}</string>",
            "        </dict>",
        ]
    lines += [
        "    </dict>",
        "    <key>metadata</key>",
        "    <dict>",
        "        <key>format</key>",
        "        <integer>2</integer>",
        "        <key>textureFileName</key>",
        f"        <string>{texture_name}</string>",
        "        <key>size</key>",
        f"        <string>{{{size[0]},{size[1]}}}</string>",
        "    </dict>",
        "</dict>",
        "</plist>",
        "",
    ]
    return "\n".join(lines)
