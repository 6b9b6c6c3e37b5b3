"""Level files for the qvtool tests, written from rows of tokens as the board
fixtures draw them (top row first): "." a square for the fill, "r" to "p" a
plain piece, "r=", "r|", "r*" a row, column or explosive piece, "H" a colour
bomb, "r@4" a countdown bomb with its count, "v"/"V" a virus and its source,
"S" a stone, "l" a leaf, "X1" to "X5" a stone of that strength, "C1"/"C2"/"c1"
clouds; a trailing "~" per glass layer."""

import os
import sys

# One writer of Tiled maps serves the tools and their tests.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "board_compare"))
from random_levels import GLASS, tmx, tmx_object  # noqa: E402

COLOURS = "rogbyp"  # the element tileset's order
SIMPLE = {".": 0, "H": 2, "v": 3, "V": 4, "S": 47, "l": 53, "X": 48, "X5": 48, "X4": 49, "X3": 50, "X2": 51, "X1": 52,
          "C2": 57, "C1": 58, "c1": 59}


def element(token):
    """The element gid of a token, and a bomb's countdown (0 for none)."""
    if token in SIMPLE:
        return SIMPLE[token], 0
    colour = COLOURS.index(token[0])
    if len(token) == 1:
        return 41 + colour, 0
    if token[1] == "@":
        return 11 + colour, int(token[2:] or 0)
    return {"=": 17, "|": 35, "*": 23}[token[1]] + colour, 0


def level_tmx(rows, properties):
    """A Tiled map from rows of tokens (top row first): pieces, obstacles, "~" glass layers."""
    cells = [row.split() for row in rows]
    width, height = len(cells[0]), len(cells)
    elements, glass, objects = [], [], []
    for y, row in enumerate(cells):
        for x, token in enumerate(row):
            layers = token.count("~")
            gid, countdown = element(token.rstrip("~"))
            elements.append(gid)
            glass.append(GLASS.get(layers, 0))
            if countdown:
                objects.append(tmx_object(x, y, 1, 1, {"bomb_times": countdown}))
    layers = {"bg": [60] * width * height, "elements": elements, "glass": glass}
    return tmx(width, height, properties, layers, objects)
