"""The level map: twelve section backdrops (450 x 800 each, stacked bottom to
top), the top piece, the level buttons, the map star, and the main-menu and
loading backdrops with the game's title.

The winding path is painted into the backdrops and the level positions along
it are written to "tools/content/map_levels.json" (section -> level -> x, y in
the section's 450 x 800 design space, y up), so the section layouts can place
their "level_%d" nodes exactly on the painted path. The path leaves each
section at the x where the next one picks it up.
"""

import json
import math

import cairo
import numpy as np

from . import canvas, shapes, text
from .palette import dark, light, rgb

W, H = 450, 800
LEVEL_BUTTON = (62, 62)
TOP_PIECE = (600, 300)
SECTIONS = [(1, 13), (14, 27), (28, 40), (41, 52), (53, 65), (66, 80), (81, 94), (95, 108), (109, 120),
            (121, 132), (133, 145), (146, 160)]
# (sky top, sky bottom, far hills, near hills, accent) per section: meadow, forest, beach, reef,
# desert, canyon, snow, crystal cave, volcano, night, candy, sky castle.
THEMES = [
    ((150, 215, 255), (210, 245, 220), (120, 200, 110), (80, 170, 80), (255, 220, 90)),
    ((120, 190, 170), (190, 235, 200), (60, 140, 90), (40, 110, 70), (250, 180, 80)),
    ((120, 210, 255), (250, 235, 190), (90, 200, 220), (240, 215, 150), (255, 140, 120)),
    ((40, 140, 200), (100, 210, 220), (30, 110, 170), (250, 140, 160), (255, 230, 120)),
    ((250, 200, 120), (255, 235, 190), (230, 170, 90), (210, 140, 70), (120, 200, 120)),
    ((240, 150, 110), (255, 210, 170), (190, 100, 80), (160, 80, 70), (255, 230, 140)),
    ((180, 210, 250), (240, 250, 255), (200, 220, 245), (250, 252, 255), (120, 180, 255)),
    ((70, 50, 130), (130, 110, 200), (110, 80, 190), (150, 120, 230), (120, 240, 255)),
    ((90, 40, 60), (220, 110, 70), (110, 50, 60), (70, 35, 45), (255, 170, 60)),
    ((20, 24, 70), (70, 60, 140), (40, 40, 100), (30, 30, 80), (255, 240, 160)),
    ((255, 180, 220), (255, 230, 240), (250, 150, 200), (200, 120, 220), (120, 220, 250)),
    ((110, 170, 255), (220, 235, 255), (250, 250, 255), (200, 215, 250), (255, 215, 80)),
]


PERIOD = 960.0  # one full swing of the path, in map units


def _path_x(s, y):
    """x of the path at height y of section s; one curve runs through all sections."""
    return 225 + 140 * math.sin(2 * math.pi * ((s - 1) * H + y) / PERIOD)


def level_positions():
    """Level centres per section, evenly spaced along the path, y up from the section's bottom."""
    out = {}
    ys = np.linspace(40, 760, 2000)
    for s, (first, last) in enumerate(SECTIONS, start=1):
        xs = np.array([_path_x(s, y) for y in ys])
        arc = np.concatenate([[0], np.cumsum(np.hypot(np.diff(xs), np.diff(ys)))])
        n = last - first + 1
        targets = np.linspace(0, arc[-1], n)
        out[s] = {first + i: (round(float(np.interp(a, arc, xs)), 1), round(float(np.interp(a, arc, ys)), 1))
                  for i, a in enumerate(targets)}
    return out


def section_backdrop(s, rng):
    sky_top, sky_bottom, far, near, accent = THEMES[s - 1]
    night = s in (8, 10)

    def paint(ctx, w, h):
        g = cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgb(0, *rgb(sky_top))
        g.add_color_stop_rgb(1, *rgb(sky_bottom))
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(g)
        ctx.fill()
        if night:
            for _ in range(90):
                shapes.circle(ctx, rng.uniform(0, w), rng.uniform(0, h), rng.uniform(0.6, 1.8))
                ctx.set_source_rgba(1, 1, 1, rng.uniform(0.3, 0.9))
                ctx.fill()
        # three bands of rolling land climbing the section
        for band, (colour, y0) in enumerate([(far, 260), (near, 520), (light(near, 0.1), 790)]):
            ph = rng.uniform(0, 6.28)
            ctx.move_to(0, h)
            for x in range(0, w + 1, 5):
                y = y0 + 28 * math.sin(x / 60 + ph) + 12 * math.sin(x / 21 + 2 * ph)
                ctx.line_to(x, y)
            ctx.line_to(w, h)
            ctx.close_path()
            gg = cairo.LinearGradient(0, y0 - 40, 0, h)
            gg.add_color_stop_rgb(0, *rgb(light(colour, 0.12)))
            gg.add_color_stop_rgb(1, *rgb(dark(colour, 0.18)))
            ctx.set_source(gg)
            ctx.fill()
        # scenery dots: trees, shells, crystals ... one simple motif in the theme's accent
        for _ in range(26):
            x, y = rng.uniform(10, w - 10), rng.uniform(60, h - 20)
            if abs(x - _path_x(s, h - y)) < 60:
                continue
            r = rng.uniform(7, 16)
            if s in (1, 2, 5, 6):
                shapes.circle(ctx, x, y - r, r)
                ctx.set_source_rgba(*rgb(dark(near, 0.25), 0.9))
                ctx.fill()
                ctx.rectangle(x - 2, y - 2, 4, 10)
                ctx.set_source_rgba(0.4, 0.25, 0.15, 0.9)
                ctx.fill()
            elif s in (7, 8, 12):
                shapes.regular(ctx, x, y, r, 6 if s != 8 else 4, -90, 2)
                ctx.set_source_rgba(*rgb(light(accent, 0.3), 0.7))
                ctx.fill()
            else:
                shapes.circle(ctx, x, y, r * 0.6)
                ctx.set_source_rgba(*rgb(accent, 0.55))
                ctx.fill()
        # the path: a soft light ribbon with dashes
        ys = np.linspace(-10, h + 10, 120)
        for width, colour, alpha in ((34, dark(near, 0.35), 0.35), (26, (255, 245, 220), 0.95)):
            ctx.set_line_width(width)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            for k, y in enumerate(ys):
                x = _path_x(s, y)
                (ctx.move_to if k == 0 else ctx.line_to)(x, h - y)
            ctx.set_source_rgba(*rgb(colour, alpha))
            ctx.stroke()
        ctx.set_line_width(5)
        ctx.set_dash([2, 14])
        for k, y in enumerate(ys):
            x = _path_x(s, y)
            (ctx.move_to if k == 0 else ctx.line_to)(x, h - y)
        ctx.set_source_rgba(*rgb(dark(accent, 0.2), 0.8))
        ctx.stroke()
        ctx.set_dash([])
    return canvas.draw(W, H, paint).convert("RGB")


def scenery(s):
    """(picture, x, y, scale, flipped) of the scenery standing in section s, y of its foot."""
    return []


def top_piece():
    """Clouds that close the map above the last section."""
    w, h = TOP_PIECE

    def paint(ctx, W_, H_):
        g = cairo.LinearGradient(0, 0, 0, H_)
        g.add_color_stop_rgba(0, 1, 1, 1, 1)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.rectangle(0, 0, W_, H_)
        ctx.set_source(g)
        ctx.fill()
        for k in range(12):
            shapes.circle(ctx, k * 56 + 10, H_ * 0.55 + (k % 3) * 12, 48 - (k % 2) * 10)
            ctx.set_source_rgba(1, 1, 1, 0.95)
            ctx.fill()
    return canvas.draw(w, h, paint)


def level_button(state, size=62):
    """state: "open" (won or playable) or "locked"."""
    colour = (255, 160, 60) if state == "open" else (140, 140, 160)

    def paint(ctx, w, h):
        c = w / 2
        shapes.circle(ctx, c, c + 3, c - 3)
        ctx.set_source_rgb(*rgb(dark(colour, 0.45)))
        ctx.fill()
        shapes.circle(ctx, c, c, c - 4)
        g = cairo.RadialGradient(c - 8, c - 10, 2, c, c, c)
        g.add_color_stop_rgb(0, *rgb(light(colour, 0.5)))
        g.add_color_stop_rgb(1, *rgb(dark(colour, 0.12)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(3.5)
        ctx.set_source_rgb(1, 1, 1)
        ctx.stroke()
        ctx.save()
        ctx.translate(c, c * 0.62)
        ctx.scale(1, 0.45)
        shapes.circle(ctx, 0, 0, c * 0.6)
        ctx.restore()
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.fill()
        if state == "locked":
            ctx.set_line_width(4)
            ctx.set_source_rgb(*rgb(dark(colour, 0.5)))
            ctx.arc(c, c - 3, 8, math.pi, 2 * math.pi)
            ctx.stroke()
            shapes.rounded_rect(ctx, c - 11, c - 3, 22, 17, 4)
            ctx.fill()
    img = canvas.draw(size, size, paint)
    return canvas.stack(canvas.shadow(img, 2, (0, 2), 0.45), img)


def path_dot(size=18):
    """A stepping stone for layouts that draw extra path marks between levels."""
    def paint(ctx, w, h):
        shapes.circle(ctx, w / 2, h / 2 + 1, w / 2 - 2)
        ctx.set_source_rgba(0, 0, 0, 0.25)
        ctx.fill()
        shapes.circle(ctx, w / 2, h / 2, w / 2 - 3)
        ctx.set_source_rgb(1.0, 0.96, 0.86)
        ctx.fill_preserve()
        ctx.set_line_width(2)
        ctx.set_source_rgb(0.85, 0.6, 0.3)
        ctx.stroke()
    return canvas.draw(size, size, paint)


def map_star(size=52):
    def paint(ctx, w, h):
        shapes.star(ctx, w / 2, h / 2 + 1, w * 0.46, w * 0.21, 5, w * 0.05)
        g = cairo.RadialGradient(w * 0.4, h * 0.35, 1, w / 2, h / 2, w * 0.5)
        g.add_color_stop_rgb(0, 1.0, 0.98, 0.7)
        g.add_color_stop_rgb(1, 1.0, 0.7, 0.05)
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(w * 0.07)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgb(0.55, 0.28, 0.02)
        ctx.stroke()
    return canvas.draw(size, size, paint)


def title_logo():
    word = text.word("Quorvale", 92, (255, 250, 200), (255, 150, 40), bold=3, outline=9, shadow=5, ink=(70, 30, 110))
    return canvas.stack(canvas.glow(word, (255, 210, 255), 8, 0.7), word)


def backdrop(seed, top, bottom):
    rng = np.random.default_rng(seed)

    def paint(ctx, w, h):
        g = cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgb(0, *rgb(top))
        g.add_color_stop_rgb(1, *rgb(bottom))
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(g)
        ctx.fill()
        for _ in range(40):  # floating gems in the distance
            x, y, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(6, 22)
            shapes.circle(ctx, x, y, r)
            ctx.set_source_rgba(1, 1, 1, rng.uniform(0.04, 0.12))
            ctx.fill()
    return canvas.blur(canvas.draw(W, H, paint), 1.5).convert("RGB")


def make(out, positions_path):
    rng = np.random.default_rng(160)
    for s in range(1, 13):
        out.jpg(f"images/map_bg_{s}.jpg", section_backdrop(s, rng))
    out.png("images/map_top.png", top_piece())
    out.png("images/select_checkpoint1.png", level_button("open"))
    out.png("images/select_checkpoint2.png", level_button("locked"))
    out.png("images/map_star.png", map_star())
    out.png("images/map_path_dot.png", path_dot())
    out.png("ui/common/title_logo.png", title_logo())
    out.jpg("images/menu_bg.jpg", backdrop(1, (110, 70, 200), (40, 120, 200)))
    out.jpg("images/loading_bg.jpg", backdrop(2, (60, 40, 130), (30, 60, 130)))
    pos = {str(s): {str(k): list(v) for k, v in pts.items()} for s, pts in level_positions().items()}
    with open(positions_path, "w") as f:
        json.dump({"note": "level_%d centres per map section, design units, y up from the section bottom",
                   "sections": pos}, f, indent=1, sort_keys=True)
        f.write("\n")


