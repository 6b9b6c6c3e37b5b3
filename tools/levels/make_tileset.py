#!/usr/bin/env python3
"""Draws the tileset picture that level files use in Tiled.

Level files (assets/res/map/level*.tmx) name their tiles by global id; the
board reads the ids, never the pictures. So that a designer sees in Tiled what
each id places, this script composes assets/res/map/level_tiles.png from the
game's own element atlas: tile N - 1 of the 10 x 6 grid shows what gid N
means (the table in level_tiles.tsx). Run it again when the atlas changes:

    tools/levels/make_tileset.py

Needs only Python 3's standard library; the output is byte-identical run to run.
"""

import os
import plistlib
import re
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
MAP = os.path.join(HERE, "..", "..", "assets", "res", "map")
ATLAS = os.path.join(MAP, "elements", "elements_re")
SQUARE = os.path.join(MAP, "elements", "tile.png")
OUT = os.path.join(MAP, "level_tiles.png")
TILE, COLUMNS, ROWS = 64, 10, 6

# Colours in the order the gids list them.
COLOURS = ["red", "orange", "green", "blue", "yellow", "pink"]

# gid -> (atlas frame, layer marks: how many dots to draw in the corner)
TILES = {1: ("game_cell_state_lock.png", 0), 2: ("play_5xiao.png", 0), 3: ("game_cell_type_bingdu.png", 0),
         4: ("game_cell_type_bingdufashengqi.png", 0), 8: ("game_cell_type_boli1.png", 3),
         9: ("game_cell_type_boli2.png", 1), 10: ("game_cell_type_boli1.png", 2), 47: ("star.png", 0),
         53: ("game_cell_type_yezi.png", 0), 57: ("cloud3.png", 0), 58: ("cloud2.png", 0),
         59: ("cloud1.png", 0), 60: (None, 0)}
for i, colour in enumerate(COLOURS):
    TILES[11 + i] = (f"play_bomb_{colour}.png", 0)
    TILES[17 + i] = (f"play_{colour}_02.png", 0)
    TILES[23 + i] = (f"play_{colour}_effect_bg.png", 0)
    TILES[35 + i] = (f"play_{colour}_01.png", 0)
    TILES[41 + i] = (f"play_{colour}.png", 0)
for i in range(5):
    TILES[48 + i] = (f"game_cell_type_yanshi{i + 1}.png", 0)


def read_png(path):
    """RGBA rows of an 8-bit, non-interlaced RGBA or RGB PNG."""
    data = open(path, "rb").read()
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace:
        raise SystemExit(f"{path}: only 8-bit RGB(A) non-interlaced pictures are read")
    channels = 4 if colour_type == 6 else 3
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        if channels == 3:
            line = bytearray(b"".join(bytes(line[i:i + 3]) + b"\xff" for i in range(0, stride, 3)))
        rows.append(line)
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def blend(canvas, x0, y0, picture, px, py, size):
    """Draws a size x size block of `picture` from (px, py) onto the canvas at (x0, y0)."""
    for y in range(size):
        src, dst = picture[py + y], canvas[y0 + y]
        for x in range(size):
            s, d = 4 * (px + x), 4 * (x0 + x)
            a = src[s + 3]
            for c in range(3):
                dst[d + c] = (src[s + c] * a + dst[d + c] * (255 - a)) // 255
            dst[d + 3] = max(dst[d + 3], a)


def dots(canvas, x0, y0, count):
    for i in range(count):
        for y in range(5):
            for x in range(5):
                d = 4 * (x0 + 4 + i * 8 + x)
                canvas[y0 + 4 + y][d:d + 4] = b"\xff\xff\xff\xff"


def main():
    frames = plistlib.load(open(ATLAS + ".plist", "rb"))["frames"]
    _, _, atlas = read_png(ATLAS + ".png")
    _, _, square = read_png(SQUARE)
    width, height = TILE * COLUMNS, TILE * ROWS
    canvas = [bytearray(4 * width) for _ in range(height)]
    for gid, (frame, marks) in sorted(TILES.items()):
        x0, y0 = TILE * ((gid - 1) % COLUMNS), TILE * ((gid - 1) // COLUMNS)
        blend(canvas, x0, y0, square, 0, 0, TILE)
        if frame:
            fx, fy = map(int, re.findall(r"-?\d+", frames[frame]["frame"])[:2])
            blend(canvas, x0, y0, atlas, fx, fy, TILE)
        dots(canvas, x0, y0, marks)
    write_png(OUT, width, height, canvas)
    print(f"wrote {os.path.relpath(OUT)}")


if __name__ == "__main__":
    main()
