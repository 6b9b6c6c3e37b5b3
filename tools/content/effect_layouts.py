"""Writes the layouts of the special pieces' effects on the board into
assets/res/effect/ (our layout format, docs/layout-format.md): a piece
becoming special, the idle auras, the 3 x 3 blast, the row and column beams,
the whole-board blast, the colour bomb's charge, and the bursts a removed gem,
leaf, virus or cloud leaves. The effects of one kind differ only by colour, so
they are made here from one description each; edit this file, not the JSON.

    python3 tools/content/effect_layouts.py

Only the standard library is needed; the output is the same on every run.
Each effect that plays once has one clip ending on its last frame; the auras
loop. Frames are at 60 per second; removal bursts stay under half a second so
that they are over before the board comes to rest. Their lengths are part of
the board's timing (the colour bomb's stars fly when its charge ends, and a
run that draws nothing waits as long), so changing how an effect looks keeps
its length.
"""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets", "res", "effect")

# Gem colours by the names the effect files carry. The fifth file is the one
# the orange gem (the board's fifth colour) plays, so it is orange; GEM_OF
# names the gem whose shape each file's flash has.
GEM_OF = {"red": "red", "yellow": "yellow", "green": "green", "blue": "blue", "purple": "orange", "pink": "pink"}
COLOURS = {
    "red": (255, 84, 84),
    "yellow": (255, 214, 64),
    "green": (96, 222, 96),
    "blue": (84, 160, 255),
    "purple": (255, 150, 52),
    "pink": (255, 112, 204),
}
WHITE = (255, 255, 255)
GOLD = (255, 226, 140)
FIRE = (255, 160, 70)

# Frames of the effect sheet: an effect made for every cleared piece finds
# them by name, without looking for files.
SHEET = "effect/effects.plist"
GLOW = "fx_glow.png"
RING = "fx_ring.png"
FLASH = "fx_flash.png"
BEAM = "fx_beam.png"
SHARD = "fx_shard_ice.png"
LEAF = "fx_leaf_bit.png"
GOO = "fx_goo.png"
PUFF = "fx_puff.png"
BURST = "fx_burst.png"
SPARK = "fx_spark.png"
TWINKLE = "fx_twinkle.png"


def lighter(rgb, t):
    return tuple(round(c + (255 - c) * t) for c in rgb)


class Effect:
    """One layout: sprites under a root node and the tracks that move them."""

    def __init__(self, name, what):
        self.name, self.what = name, what
        self.children, self.tracks = [], []

    def sprite(self, name, picture, pos=(0, 0), scale=1.0, opacity=255, color=WHITE, additive=True,
               rotation=0, anchor=None):
        node = {"type": "sprite", "name": name, "atlas": SHEET, "picture": picture, "position": list(pos)}
        if scale != 1:
            node["scale"] = scale
        if opacity != 255:
            node["opacity"] = opacity
        if color != WHITE:
            node["color"] = list(color)
        if additive:
            node["additive"] = True
        if rotation:
            node["rotation"] = rotation
        if anchor:
            node["anchor"] = list(anchor)
        self.children.append(node)
        return name

    def track(self, node, prop, *keys):
        """keys: (frame, value) or (frame, value, ease)."""
        frames = []
        for key in keys:
            frame = {"frame": key[0], "value": _rounded(key[1])}
            if len(key) > 2:
                frame["ease"] = key[2]
            frames.append(frame)
        self.tracks.append({"node": node, "property": prop, "keyframes": frames})

    def burst(self, prefix, picture, count, radius, end, color=WHITE, scale=1.0, spin=180, phase=0.0,
              fall=0.0, start=0, additive=False, offset=0.0):
        """`count` pieces thrown out from the middle (or from `offset` out of it) to `radius`,
        turning and fading; `fall` pulls them down by that much on the way (leaves drift,
        splashes drop)."""
        for k in range(count):
            a = phase + 2 * math.pi * k / count
            name = self.sprite(f"{prefix}{k}", picture, scale=scale, opacity=0, color=color, additive=additive,
                               rotation=(k * 47) % 360)
            r = radius * (0.8 + 0.4 * ((k * 7) % 5) / 4)  # not all alike
            x, y = r * math.cos(a), r * math.sin(a) - fall
            from_ = (offset * math.cos(a), offset * math.sin(a)) if offset else (0, 0)
            self.track(name, "position", (start, from_, "quadOut"), (end, (x, y)))
            self.track(name, "opacity", *([(0, 0)] if start else []), (start, 255),
                       (start + (end - start) * 2 // 3, 230), (end, 0))
            self.track(name, "scale", (start, scale), (end, scale * 0.5))
            self.track(name, "rotation", (start, (k * 47) % 360), (end, (k * 47) % 360 + spin * (1 if k % 2 else -1)))

    def sparks(self, prefix, count, radius, end, color=WHITE, scale=0.7, spread=math.pi, heading=0.0,
               start=0, phase=0.0):
        """`count` streaks of light shot out from the middle, each pointing where it flies: spread
        around `heading` (radians, 0 to the right, y up), `spread` to each side (pi: all round)."""
        for k in range(count):
            f = (k + 0.5) / count
            a = heading + phase + (2 * f - 1) * spread if spread < math.pi else phase + 2 * math.pi * f
            if spread < math.pi and k % 2:
                a += math.pi  # both ways along the heading
            r = radius * (0.7 + 0.6 * ((k * 5) % 7) / 6)
            name = self.sprite(f"{prefix}{k}", SPARK, scale=(scale, scale * 0.8), opacity=0, color=color,
                               rotation=round(-math.degrees(a)) % 360)
            self.track(name, "position", (start, (0, 0), "cubicOut"), (end, (r * math.cos(a), r * math.sin(a))))
            self.track(name, "opacity", *([(0, 0)] if start else []), (start, 255), (start + (end - start) // 2, 230),
                       (end, 0))
            self.track(name, "scale", (start, (scale * 1.3, scale * 0.8)), (end, (scale * 0.3, scale * 0.4)))

    def write(self, end, loop=False):
        """One node and one track per line, so that a change reads as a change."""
        clip = {"name": "loop" if loop else "play", "start": 0, "end": end}
        lines = ["// " + self.what, "// Written by tools/content/effect_layouts.py; edit it there.", "{",
                 ' "layout": 1,', f' "root": {{"name": "{self.name}", "children": [']
        lines += ["  " + _compact(node) + "," for node in self.children]
        lines[-1] = lines[-1].rstrip(",")
        lines += [" ]},", f' "timeline": {{"fps": 60, "duration": {end}, "clips": [{_compact(clip)}], "tracks": [']
        lines += ["  " + _compact(track) + "," for track in self.tracks]
        lines[-1] = lines[-1].rstrip(",")
        lines += [" ]}", "}"]
        with open(os.path.join(OUT, self.name + ".json"), "w") as f:
            f.write("\n".join(lines) + "\n")


def _compact(value):
    return json.dumps(value, separators=(", ", ": "))


def _rounded(value):
    if isinstance(value, (tuple, list)):
        return [round(v, 2) for v in value]
    return round(value, 3) if isinstance(value, float) else value


def creation():
    e = Effect("play_effect_hecheng", "A piece becomes special: a golden ring and a star flash burst out of it. "
               "Played once on the piece, scaled 1.6.")
    e.sprite("glow", GLOW, scale=0.2, opacity=0, color=GOLD)
    e.track("glow", "scale", (0, 0.2, "quadOut"), (24, 0.55))
    e.track("glow", "opacity", (0, 0), (4, 220), (24, 0))
    e.sprite("ring", RING, scale=0.1, color=GOLD)
    e.track("ring", "scale", (0, 0.1, "cubicOut"), (24, 0.5))
    e.track("ring", "opacity", (0, 255), (14, 200), (24, 0))
    e.sprite("flash", FLASH, scale=0.05, opacity=0)
    e.track("flash", "scale", (0, 0.05, "backOut"), (8, 0.36), (24, 0.18))
    e.track("flash", "opacity", (0, 0), (3, 255), (16, 200), (24, 0))
    e.track("flash", "rotation", (0, 0), (24, 90))
    e.burst("spark", GLOW, 6, 34, 22, color=GOLD, scale=0.09, spin=0, additive=True)
    e.write(24)


def blast_aura():
    e = Effect("play_effect_fangxiao_daiji", "The idle aura of an explosive (scaled 2) or a colour bomb (2.2): "
               "a soft halo that breathes and two sparks that circle the piece. Loops.")
    e.sprite("halo", GLOW, scale=0.3, opacity=60, color=GOLD)
    e.track("halo", "scale", (0, 0.3, "sineInOut"), (30, 0.36, "sineInOut"), (60, 0.3))
    e.track("halo", "opacity", (0, 50, "sineInOut"), (30, 110, "sineInOut"), (60, 50))
    for k, offset in enumerate((0.0, math.pi)):
        name = e.sprite(f"spark{k}", FLASH, scale=0.07, opacity=200)
        keys = []
        for step in range(9):
            a = offset + 2 * math.pi * step / 8
            keys.append((step * 60 // 8, (13 * math.cos(a), 13 * math.sin(a))))
        e.track(name, "position", *keys)
        e.track(name, "rotation", (0, 0), (60, 360))
    e.write(60, loop=True)


def line_aura():
    e = Effect("play_effect_hengshuxiao_daiji", "The idle aura of a row piece (scaled 1.5; turned a quarter "
               "for a column piece): two glints run out to the piece's sides, showing the way its beam goes. Loops.")
    for k, side in enumerate((-1, 1)):
        name = e.sprite(f"glint{k}", GLOW, opacity=0)
        e.track(name, "position", (0, (side * 4, 0), "sineOut"), (40, (side * 24, 0)), (48, (side * 24, 0)))
        e.track(name, "scale", (0, (0.1, 0.05)), (40, (0.2, 0.06)), (48, (0.2, 0.06)))
        e.track(name, "opacity", (0, 0), (12, 170), (40, 0), (48, 0))
    e.write(48, loop=True)


def blast():
    e = Effect("play_effect_3X3baozha", "An explosive goes off: a fiery flash, a shock ring and embers over its "
               "3 x 3 square. Played once in the map, scaled 1.2, above the board.")
    e.sprite("heat", GLOW, scale=0.5, opacity=190, color=FIRE)
    e.track("heat", "scale", (0, 0.5, "quadOut"), (26, 1.8))
    e.track("heat", "opacity", (0, 190), (12, 170), (26, 0))
    e.sprite("ring", RING, scale=0.2, color=(255, 170, 80))
    e.track("ring", "scale", (0, 0.2, "cubicOut"), (20, 1.5))
    e.track("ring", "opacity", (0, 255), (12, 230), (20, 0))
    e.sprite("core", GLOW, scale=0.3, opacity=170, color=(255, 214, 140))
    e.track("core", "scale", (0, 0.3, "quadOut"), (8, 0.8), (22, 0.5))
    e.track("core", "opacity", (0, 170), (8, 150), (22, 0))
    e.sprite("flash", FLASH, scale=0.2, opacity=150, color=(255, 190, 100))
    e.track("flash", "scale", (0, 0.2, "quadOut"), (8, 0.7), (18, 0.5))
    e.track("flash", "opacity", (0, 150), (8, 120), (18, 0))
    e.track("flash", "rotation", (0, 0), (18, 40))
    e.burst("ember", GLOW, 8, 92, 26, color=(255, 190, 90), scale=0.18, spin=0, phase=0.3, additive=True)
    e.sparks("spark", 12, 104, 22, color=(255, 226, 160), scale=0.9, phase=0.15)
    e.write(26)


def beam(colour):
    rgb = COLOURS[colour]
    e = Effect(f"play_effect_hengxiao_{colour}", f"A {colour} row piece fires: a beam shoots both ways along "
               "the row from the piece (turned a quarter for a column). Played once in the map, scaled 1.08, "
               "above the board.")
    e.sprite("glow", GLOW, scale=0.4, color=rgb)
    e.track("glow", "scale", (0, 0.4, "quadOut"), (8, 0.8), (24, 0.5))
    e.track("glow", "opacity", (0, 255), (12, 220), (24, 0))
    for k, side in enumerate((-1, 1)):
        anchor = (1, 0.5) if side < 0 else (0, 0.5)
        outer = e.sprite(f"beam{k}", BEAM, scale=(0.1, 1.3), color=rgb, anchor=anchor, additive=False)
        e.track(outer, "scale", (0, (0.1, 1.3), "cubicOut"), (12, (2.2, 1.0)), (24, (2.3, 0.3)))
        e.track(outer, "opacity", (0, 255), (14, 235), (24, 0))
        inner = e.sprite(f"core{k}", BEAM, scale=(0.1, 0.4), anchor=anchor)
        e.track(inner, "scale", (0, (0.1, 0.4), "cubicOut"), (12, (2.2, 0.3)), (24, (2.3, 0.08)))
        e.track(inner, "opacity", (0, 230), (12, 200), (24, 0))
        head = e.sprite(f"head{k}", GLOW, scale=0.4, color=rgb)
        e.track(head, "position", (0, (0, 0), "cubicOut"), (16, (side * 540, 0)))
        e.track(head, "opacity", (0, 255), (10, 255), (16, 0))
    e.sprite("flash", FLASH, scale=0.15, opacity=200, color=rgb)
    e.track("flash", "scale", (0, 0.15, "backOut"), (6, 0.4), (18, 0.1))
    e.track("flash", "opacity", (0, 220), (10, 200), (18, 0))
    e.sparks("spark", 10, 150, 20, color=lighter(rgb, 0.5), scale=0.8, spread=0.35)
    e.write(24)


def board_blast():
    e = Effect("play_effect_daojishi_quanping_baozha", "The whole board goes up (two colour bombs swapped "
               "together, a countdown running out): a white flash, a fireball and two shock rings sweep the shown rows. "
               "Played once at the middle of the window, in board-layer units.")
    e.sprite("glow", GLOW, scale=1.0, opacity=210, color=GOLD)
    e.track("glow", "scale", (0, 1.0, "quadOut"), (40, 5.5))
    e.track("glow", "opacity", (0, 210), (16, 190), (40, 0))
    e.sprite("flash", FLASH, scale=0.4, opacity=150, color=(255, 236, 180))
    e.track("flash", "scale", (0, 0.4, "quadOut"), (12, 1.9), (30, 1.6))
    e.track("flash", "opacity", (0, 170), (12, 140), (30, 0))
    e.track("flash", "rotation", (0, 0), (30, 30))
    e.sprite("fire", BURST, scale=0.3, additive=False)
    e.track("fire", "scale", (0, 0.3, "backOut"), (10, 2.2), (40, 3.0))
    e.track("fire", "opacity", (0, 255), (18, 235), (40, 0))
    e.track("fire", "rotation", (0, 0), (40, 25))
    for k, (start, end) in enumerate(((0, 30), (8, 40))):
        name = e.sprite(f"ring{k}", RING, scale=0.3, opacity=0, color=(255, 214, 150))
        e.track(name, "scale", (start, 0.3, "cubicOut"), (end, 5.2))
        e.track(name, "opacity", *([(0, 0)] if start else []), (start, 255), (end - 8, 220), (end, 0))
    e.burst("ember", GLOW, 12, 260, 40, color=(255, 210, 120), scale=0.3, spin=0, additive=True)
    e.sparks("spark", 16, 300, 30, color=(255, 236, 190), scale=1.6, phase=0.1)
    e.sprite("whiteout", GLOW, scale=3.0, opacity=255)
    e.track("whiteout", "scale", (0, 3.0, "quadOut"), (14, 7.5))
    e.track("whiteout", "opacity", (0, 255), (14, 0))
    e.write(40)


def charge():
    e = Effect("play_effect_tongsexiaochu01", "A colour bomb charges before its stars fly: sparks of every colour "
               "spiral into it and it flares. Played once on the bomb, scaled 1.2.")
    for k, rgb in enumerate(COLOURS.values()):
        name = e.sprite(f"spark{k}", GLOW, scale=0.3, opacity=0, color=rgb)
        keys = []
        for step in range(5):
            a = 2 * math.pi * k / 6 + step * 0.6
            r = 58 * (1 - step / 4)
            keys.append((step * 5, (r * math.cos(a), r * math.sin(a))))
        e.track(name, "position", *keys)
        e.track(name, "opacity", (0, 0), (4, 255), (20, 255), (22, 0))
    e.sprite("ring", RING, scale=0.9, opacity=0, color=GOLD)
    e.track("ring", "scale", (0, 0.9, "quadIn"), (20, 0.25))
    e.track("ring", "opacity", (0, 0), (8, 255), (20, 0))
    e.sprite("flare", FLASH, scale=0.05, opacity=0)
    e.track("flare", "scale", (0, 0.05), (16, 0.1, "backOut"), (24, 0.7))
    e.track("flare", "opacity", (0, 0), (16, 255), (24, 0))
    e.track("flare", "rotation", (0, 0), (24, 120))
    # the flash the stars leave in: white light swelling over the bomb's neighbours
    e.sprite("flash", GLOW, scale=0.2, opacity=0)
    e.track("flash", "scale", (0, 0.2), (16, 0.2, "quadOut"), (24, 2.2))
    e.track("flash", "opacity", (0, 0), (16, 0), (19, 255), (24, 0))
    for k, rgb in enumerate(COLOURS.values()):
        name = e.sprite(f"twinkle{k}", TWINKLE, scale=0.5, opacity=0, color=lighter(rgb, 0.3))
        a = 2 * math.pi * (k + 0.5) / 6
        e.track(name, "position", (0, (0, 0)), (17, (0, 0), "cubicOut"), (24, (56 * math.cos(a), 56 * math.sin(a))))
        e.track(name, "opacity", (0, 0), (17, 255), (24, 0))
        e.track(name, "rotation", (0, 0), (24, 90))
    e.write(24)


def gem_burst(colour):
    rgb = COLOURS[colour]
    e = Effect(f"play_effect_yuansuxiaochu_{colour}", f"A {colour} piece is cleared: it flashes out in its own "
               "shape and colour, shards of it fly and fall, and a few twinkles pop. Played once in the map where "
               "the piece was.")
    e.sprite("pop", f"fx_pop_{GEM_OF[colour]}.png", scale=1.0, opacity=240, color=rgb, additive=False)
    e.track("pop", "scale", (0, 1.0, "quadOut"), (10, 1.55))
    e.track("pop", "opacity", (0, 240), (10, 0))
    e.sprite("core", GLOW, scale=0.25, opacity=255)
    e.track("core", "scale", (0, 0.25, "quadOut"), (7, 0.6))
    e.track("core", "opacity", (0, 255), (7, 0))
    e.sprite("ring", RING, scale=0.22, color=lighter(rgb, 0.2), additive=False)
    e.track("ring", "scale", (0, 0.22, "cubicOut"), (14, 0.62))
    e.track("ring", "opacity", (0, 230), (14, 0))
    e.burst("shard", f"fx_shard_{GEM_OF[colour]}.png", 8, 48, 21, scale=0.9, spin=300, phase=0.5, fall=18,
            offset=9)
    e.burst("twinkle", TWINKLE, 4, 32, 17, color=lighter(rgb, 0.6), scale=0.5, spin=90, phase=1.1, start=2,
            additive=True)
    e.write(21)


def leaf_burst():
    e = Effect("play_effect_tielian", "A leaf is cleared: it bursts into bits that drift down. Played once in "
               "the map where the leaf was.")
    e.sprite("glow", GLOW, scale=0.3, color=(150, 230, 90))
    e.track("glow", "scale", (0, 0.3, "quadOut"), (18, 0.6))
    e.track("glow", "opacity", (0, 200), (18, 0))
    e.burst("bit", LEAF, 6, 38, 26, scale=1.1, spin=260, phase=0.2, fall=22)
    e.write(26)


def virus_burst():
    e = Effect("play_effect_bingduxiaochu", "A virus is cleared: it pops into splashes of goo. Played once in "
               "the map where the virus was.")
    e.sprite("pop", GLOW, scale=0.3, color=(190, 110, 255))
    e.track("pop", "scale", (0, 0.3, "backOut"), (8, 0.7), (22, 0.8))
    e.track("pop", "opacity", (0, 230), (22, 0))
    e.burst("goo", GOO, 5, 40, 22, scale=0.55, spin=90, phase=0.9, fall=10)
    e.write(22)


def cloud_burst():
    e = Effect("play_effect_cloud", "A cloud is cleared: it breaks into puffs that blow apart. Played once in "
               "the map where the cloud was.")
    e.burst("puff", PUFF, 5, 34, 27, scale=0.9, spin=40, phase=0.6)
    e.sprite("core", PUFF, scale=1.0, opacity=220, additive=False)
    e.track("core", "scale", (0, 1.0, "quadOut"), (27, 1.5))
    e.track("core", "opacity", (0, 220), (27, 0))
    e.write(27)


def main():
    os.makedirs(OUT, exist_ok=True)
    creation()
    blast_aura()
    line_aura()
    blast()
    board_blast()
    charge()
    leaf_burst()
    virus_burst()
    cloud_burst()
    for colour in COLOURS:
        beam(colour)
        gem_burst(colour)


if __name__ == "__main__":
    main()
