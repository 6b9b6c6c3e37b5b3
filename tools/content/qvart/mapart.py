"""The level map's pictures: the twelve section backdrops (painted by
map_world.py and map_features.py), the scenery and landmarks standing on
them (map_scenery.py, map_landmarks.py), the piece above the last section,
the level buttons and the map star; and the main-menu and loading backdrops
with the game's title.

The level positions along the path are also written to
"tools/content/map_levels.json" (section -> level -> x, y in the section's
450 x 800 design space, y up), for anyone laying out a section by hand.
"""

import json
import math

import cairo
import numpy as np

from . import canvas, map_features, map_landmarks, map_scenery, map_world, shapes, text
from .palette import dark, light, rgb

W, H = 450, 800
LEVEL_BUTTON = (62, 62)
# Wider than the screen: the game widens it by H / 800 from its left edge, and on a tablet (0.75) it
# must still reach across.
TOP_PIECE = (600, 300)


def top_piece():
    """The sky above the last section: light brightening upward, the sun, and a bank of clouds that
    closes the map. Its foot is the colour the last section ends in; what matters sits in its left 360
    units, the part every screen shows."""
    w, h = TOP_PIECE
    foot = map_world.THEMES[-1]["ground"][1]

    def paint(ctx, W_, H_):
        g = cairo.LinearGradient(0, H_, 0, 0)
        g.add_color_stop_rgb(0, *rgb(foot))
        g.add_color_stop_rgb(0.15, *rgb(foot))
        g.add_color_stop_rgb(1, *rgb(light(foot, 0.6)))
        ctx.rectangle(0, 0, W_, H_)
        ctx.set_source(g)
        ctx.fill()
        sun = (180, 120)
        glow = cairo.RadialGradient(*sun, 10, *sun, 150)
        glow.add_color_stop_rgba(0, 1, 0.95, 0.7, 0.8)
        glow.add_color_stop_rgba(1, 1, 0.95, 0.7, 0)
        ctx.set_source(glow)
        ctx.paint()
        for k in range(16):  # rays
            a = k * math.pi / 8
            ctx.move_to(*sun)
            ctx.line_to(sun[0] + 160 * math.cos(a - 0.08), sun[1] + 160 * math.sin(a - 0.08))
            ctx.line_to(sun[0] + 160 * math.cos(a + 0.08), sun[1] + 160 * math.sin(a + 0.08))
            ctx.close_path()
        ctx.set_source_rgba(1, 0.97, 0.8, 0.25)
        ctx.fill()
        shapes.circle(ctx, *sun, 38)
        disc = cairo.RadialGradient(sun[0] - 10, sun[1] - 12, 4, *sun, 38)
        disc.add_color_stop_rgb(0, 1, 0.98, 0.8)
        disc.add_color_stop_rgb(1, 1, 0.8, 0.3)
        ctx.set_source(disc)
        ctx.fill()
        rng = np.random.default_rng(13)
        for row, (y, colour) in enumerate(((H_ - 170, (236, 242, 255)), (H_ - 120, (255, 255, 255)))):
            for x in range(-30, W_ + 40, 44):  # clouds floating over the last section's sky
                shapes.circle(ctx, x + row * 20, y + rng.uniform(-10, 10), rng.uniform(24, 38))
            ctx.set_source_rgba(*rgb(colour, 0.9))
            ctx.fill()
    return canvas.draw(w, h, paint).convert("RGB")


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
    world = map_features.build()
    for s in range(1, 13):
        out.jpg(f"images/map_bg_{s}.jpg", world.paint_section(s))
    map_scenery.make(out)
    map_landmarks.make(out)
    out.png("images/map_top.png", top_piece())
    out.png("images/select_checkpoint1.png", level_button("open"))
    out.png("images/select_checkpoint2.png", level_button("locked"))
    out.png("images/map_star.png", map_star())
    out.png("images/map_path_dot.png", path_dot())
    out.png("ui/common/title_logo.png", title_logo())
    out.jpg("images/menu_bg.jpg", backdrop(1, (110, 70, 200), (40, 120, 200)))
    out.jpg("images/loading_bg.jpg", backdrop(2, (60, 40, 130), (30, 60, 130)))
    positions = map_world.level_positions()
    pos = {str(s): {str(k): list(v) for k, v in pts.items()} for s, pts in positions.items()}
    with open(positions_path, "w") as f:
        json.dump({"note": "level_%d centres per map section, design units, y up from the section bottom",
                   "sections": pos}, f, indent=1, sort_keys=True)
        f.write("\n")
