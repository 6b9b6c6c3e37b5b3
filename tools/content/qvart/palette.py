"""Colours of Quorvale: the seven gem colours and the interface palette.

Colours are (r, g, b) tuples of 0..255 ints; `rgb()` turns them into cairo's 0..1 floats.
"""

# Gem colours in the game's colour order (1 red .. 6 pink, 7 the seventh colour).
GEMS = {
    "red": (240, 58, 74),
    "yellow": (255, 204, 38),
    "green": (70, 204, 92),
    "blue": (52, 142, 255),
    "orange": (255, 132, 28),
    "pink": (255, 96, 196),
    "violet": (150, 92, 236),
}
COLOUR_ORDER = ["red", "yellow", "green", "blue", "orange", "pink"]

# Interface palette.
INK = (44, 26, 84)  # dark outline / text ink
NIGHT = (18, 20, 52)  # board night blue
CREAM = (255, 247, 232)
GOLD = (255, 200, 40)
GOLD_DARK = (196, 112, 10)
VIOLET = (122, 78, 214)
VIOLET_DARK = (76, 44, 150)
WHITE = (255, 255, 255)
BUTTONS = {
    "green": (76, 200, 80),
    "blue": (50, 150, 250),
    "orange": (255, 150, 30),
    "red": (236, 64, 74),
    "purple": (150, 90, 230),
    "grey": (150, 150, 165),
}


def mix(a, b, t):
    """Linear blend of colours a and b, t = 0 gives a."""
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def light(c, t):
    return mix(c, WHITE, t)


def dark(c, t):
    return mix(c, (0, 0, 0), t)


def rgb(c, alpha=None):
    v = tuple(x / 255.0 for x in c[:3])
    return v if alpha is None else v + (alpha,)
