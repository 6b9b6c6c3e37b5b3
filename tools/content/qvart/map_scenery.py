"""The scenery standing on the level map: trees, rocks, corals, cacti,
crystals, candy ... as pictures of their own ("images/map_scenery_<kind>.png",
drawn by map_scenery_art.py), which of them grow in each scene, and where
each section's layout stands them (`place(s)`): beside the path, clear of it,
of the water and the lava and of the scene's landmark (map_landmarks.py),
farther ones first so nearer ones overlap them.
"""

import functools
import math

import numpy as np

from . import canvas, map_features, map_landmarks
from .map_props import balloon, candy_cane, cloud, crystal, cupcake, fish, lantern, lollipop, rock, snowman
from .map_scenery_art import bush, cactus, coral, fan_coral, mushroom, palm, pine, seaweed, tree
from .map_world import H, W, distance_to_path


# The pictures, by the name after "images/map_scenery_".
KINDS = {
    "tree_green": lambda: tree((96, 186, 80)), "tree_dark": lambda: tree((50, 130, 70)),
    "tree_night": lambda: tree((40, 80, 110), (60, 50, 60)), "tree_orange": lambda: tree((240, 150, 60)),
    "pine_green": lambda: pine((50, 130, 80)), "pine_snow": lambda: pine((60, 130, 110), snow=True),
    "bush_green": lambda: bush((90, 170, 80)), "rock_grey": lambda: rock((160, 160, 170)),
    "rock_sand": lambda: rock((220, 180, 120)), "rock_red": lambda: rock((190, 100, 80)),
    "rock_lava": lambda: rock((70, 50, 56), cracks=(255, 140, 40)), "rock_ice": lambda: rock((200, 226, 250)),
    "mushroom_red": lambda: mushroom((230, 60, 60)), "mushroom_glow": lambda: mushroom((120, 240, 250), True),
    "palm": palm, "coral_pink": lambda: coral((250, 120, 150)), "coral_orange": lambda: coral((255, 150, 70)),
    "coral_fan": lambda: fan_coral((170, 110, 230)), "seaweed": seaweed, "fish_yellow": lambda: fish((255, 210, 60)),
    "fish_orange": lambda: fish((255, 130, 60)), "cactus": cactus, "snowman": snowman,
    "crystal_cyan": lambda: crystal((100, 230, 250)), "crystal_pink": lambda: crystal((250, 130, 230)),
    "lantern": lantern, "lollipop_pink": lambda: lollipop((250, 90, 160)),
    "lollipop_blue": lambda: lollipop((90, 170, 250)), "candy_cane": candy_cane, "cupcake": cupcake,
    "cloud": cloud, "balloon_red": lambda: balloon((240, 80, 90)), "balloon_yellow": lambda: balloon((250, 200, 60)),
}

# What grows in each scene, with how often.
SCENES = [
    {"tree_green": 5, "bush_green": 3, "rock_grey": 1, "tree_orange": 1},
    {"pine_green": 5, "tree_dark": 4, "mushroom_red": 2},
    {"palm": 5, "rock_sand": 2, "bush_green": 1},
    {"coral_pink": 3, "coral_orange": 2, "coral_fan": 3, "seaweed": 3, "fish_yellow": 1, "fish_orange": 1},
    {"cactus": 5, "rock_sand": 3, "palm": 1},
    {"rock_red": 4, "cactus": 3, "tree_orange": 1},
    {"pine_snow": 6, "snowman": 1, "rock_ice": 2},
    {"crystal_cyan": 4, "crystal_pink": 3, "mushroom_glow": 3},
    {"rock_lava": 6, "rock_grey": 1},
    {"tree_night": 5, "lantern": 2, "mushroom_glow": 1},
    {"lollipop_pink": 3, "lollipop_blue": 3, "candy_cane": 3, "cupcake": 2},
    {"cloud": 4, "balloon_red": 1, "balloon_yellow": 1},
]
PER_SECTION = 16
# The scene whose scenery stands under the sea; elsewhere nothing stands in it.
UNDERWATER = 4


def name(kind):
    return f"images/map_scenery_{kind}.png"


def place(s):
    """(picture, x, y, scale, flipped) of the scenery of section s (y: its foot, up from the section's
    foot), farthest first; the scene's landmark among them."""
    rng = np.random.default_rng(1000 + s)
    kinds = list(SCENES[s - 1])
    weights = np.array([SCENES[s - 1][k] for k in kinds], float)
    landmark = map_landmarks.place(s)
    picture_name, lx, lfoot, lscale, (lw, lh) = landmark
    taken = [(lx, lfoot + lh / 2, max(lw, lh) / 2)]  # what is already standing: centre x, centre y, radius
    out = [(picture_name, lx, lfoot, lscale, False)]
    tries = 0
    while len(out) < PER_SECTION + 1 and tries < 2000:
        tries += 1
        kind = kinds[rng.choice(len(kinds), p=weights / weights.sum())]
        w, h = size(kind)
        scale = float(rng.uniform(0.85, 1.15))
        x, foot = float(rng.uniform(w / 2 * scale, W - w / 2 * scale)), float(rng.uniform(20, H - 20 - h * scale))
        cy, radius = foot + h * scale / 2, max(w, h) * scale / 2
        Y = (s - 1) * H + cy
        if (distance_to_path(x, Y) < 34 + radius or map_features.blocked(x, Y, radius) or
                map_features.under_sea(Y) != (s == UNDERWATER) or
                any(math.hypot(x - tx, cy - ty) < radius + tr * 0.8 for tx, ty, tr in taken)):
            continue
        taken.append((x, cy, radius))
        out.append((name(kind), round(x, 1), round(foot, 1), round(scale, 2), bool(rng.random() < 0.5)))
    return sorted(out, key=lambda item: -item[2])


@functools.lru_cache(maxsize=None)
def size(kind):
    """A picture's size in design units."""
    return canvas.size(KINDS[kind]())


def make(out):
    for kind, draw in KINDS.items():
        out.png(name(kind), draw())
