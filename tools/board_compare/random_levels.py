"""Random level files that reach every part of the board: sizes from 4 x 4 to
9 x 13 with hidden rows, three to six colours, falls through holes or not,
stones, clouds with and without diamonds, viruses and their sources, leaves,
countdown bombs, stars with their exits, specials and colour bombs placed
from the start, glass, locks, sea animals and every kind of goal. The same
seed writes the same files."""

import os
import random

GLASS = {1: 9, 2: 10, 3: 8}  # layers: their gid in the glass layer
OBSTACLES = ["stone", "stone", "cloud", "virus", "maker", "leaf", "bomb", "star", "special", "special", "hyper"]


def _properties(values):
    return "".join(f'<property name="{k}" type="int" value="{v}"/>' for k, v in values.items())


def tmx_object(x, y, width, height, values):
    return (f'<object x="{x * 64}" y="{y * 64}" width="{width * 64}" height="{height * 64}">'
            f"<properties>{_properties(values)}</properties></object>")


def tmx(width, height, props, layers, objects):
    """A Tiled map of the given size: int properties, csv layers by name, the "object" group's entries."""
    def layer(name, gids):
        return (f'<layer name="{name}" width="{width}" height="{height}"><data encoding="csv">'
                + ",".join(str(g) for g in gids) + "</data></layer>")
    return ('<?xml version="1.0" encoding="UTF-8"?>'
            f'<map version="1.10" orientation="orthogonal" width="{width}" height="{height}" '
            f'tilewidth="64" tileheight="64"><properties>{_properties(props)}</properties>'
            '<tileset firstgid="1" name="elements" tilewidth="64" tileheight="64" tilecount="60" columns="10"/>'
            + "".join(layer(name, gids) for name, gids in layers.items())
            + f'<objectgroup name="object">{"".join(objects)}</objectgroup></map>')


def _element(rng, kind, colours):
    """The element gid of an obstacle or placed piece, and its countdown object's values (or None)."""
    if kind == "stone":
        return rng.randint(48, 52), None
    if kind == "cloud":
        return rng.choice([57, 58, 59]), None
    if kind == "bomb":
        return 11 + rng.randrange(colours), ({"bomb_times": rng.randint(1, 8)} if rng.random() < 0.7 else None)
    if kind == "special":
        return rng.choice([17, 23, 35]) + rng.randrange(colours), None
    return {"virus": 3, "maker": 4, "leaf": 53, "star": 47, "hyper": 2}[kind], None


def level(rng):
    """One level file's text."""
    width, height = rng.randint(4, 9), rng.randint(4, 13)
    colours = rng.choice([3, 4, 4, 5, 5, 6])
    density = rng.choice([0.0, 0.05, 0.1, 0.2, 0.3])
    props = {"moves": rng.choice([3, 6, 10, 15, 25]), "row": min(height, rng.choice([height, height, 9, 7, 6])),
             "color_num": colours, "move_type": rng.choice([0, 0, 1]), "score_one": 500,
             "score_two": rng.choice([1000, 3000]), "score_three": rng.choice([3000, 8000, 20000])}
    area = width * height
    layers = {"bg": [60] * area, "elements": [0] * area, "glass": [0] * area, "lock": [0] * area}
    objects, has = [], set()
    for y in range(height):
        for x in range(width):
            i = y * width + x
            if rng.random() < density * 0.3:
                layers["bg"][i] = 0  # a hole
                continue
            r = rng.random()
            if r < density:
                kind = rng.choice(OBSTACLES)
                has.add(kind)
                layers["elements"][i], countdown = _element(rng, kind, colours)
                if countdown:
                    objects.append(tmx_object(x, y, 1, 1, countdown))
            elif r < density + 0.1:
                layers["elements"][i] = 41 + rng.randrange(colours)
            if rng.random() < density * 0.8:
                layers["glass"][i] = GLASS[rng.randint(1, 3)]
                has.add("glass")
            if rng.random() < density * 0.4:
                layers["lock"][i] = 1
    if rng.random() < 0.7:
        props[f"num{5 + rng.randrange(colours)}"] = rng.randint(5, 30)
    if "glass" in has and rng.random() < 0.6:
        props["num2"] = rng.randint(1, 10)
    if "cloud" in has and rng.random() < 0.6:
        props["num3"] = rng.randint(1, 3)
    if rng.random() < 0.25:
        props["num1"] = rng.randint(1, 3)
        for _ in range(rng.randint(1, 2)):
            objects.append(tmx_object(rng.randrange(width), height - 1, 1, 1, {"collect_star": 1}))
    if "glass" in has and rng.random() < 0.4:
        props["num4"] = 1
        objects.append(tmx_object(rng.randrange(width - 1), rng.randrange(height - 1), 2, 1, {"anima": 1}))
    return tmx(width, height, props, layers, objects)


def write_levels(folder, count, seed):
    """Writes count levels to folder (gen000.tmx, ...) and returns their paths."""
    rng = random.Random(seed)
    os.makedirs(folder, exist_ok=True)
    paths = []
    for n in range(count):
        paths.append(os.path.join(folder, f"gen{n:03d}.tmx"))
        with open(paths[-1], "w") as f:
            f.write(level(rng))
    return paths
