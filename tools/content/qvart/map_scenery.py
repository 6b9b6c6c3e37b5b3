"""The scenery standing on the level map: trees, rocks, corals, cacti,
crystals, candy ... drawn as pictures of their own ("images/map_scenery_<kind>.png",
foot at the bottom middle, a soft ground shadow under it), and where each
section's layout stands them (`place(s)`): beside the path, clear of it and
of the scene's landmark (map_landmarks.py), farther ones first so nearer
ones overlap them.
"""

import functools
import math

import cairo
import numpy as np

from . import canvas, map_features, map_landmarks, shapes
from .map_world import H, W, distance_to_path
from .palette import dark, light, rgb


def _outline(ctx, colour, width=2.0):
    ctx.set_source_rgb(*rgb(dark(colour, 0.45)))
    ctx.set_line_width(width)
    ctx.stroke_preserve()


def _fill(ctx, colour, x0, y0, x1, y1, lit=0.25, shade=0.2):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    g.add_color_stop_rgb(0, *rgb(light(colour, lit)))
    g.add_color_stop_rgb(1, *rgb(dark(colour, shade)))
    ctx.set_source(g)
    ctx.fill_preserve()


def _ground_shadow(ctx, cx, cy, rx, ry=None):
    ry = ry or rx * 0.3
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, 0, 0, 0, 0.32)
    g.add_color_stop_rgba(1, 0, 0, 0, 0)
    ctx.set_source(g)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def picture(w, h, body, shadow=0.36):
    """A scenery picture: `body(ctx, w, h)` draws it standing on the bottom middle."""
    def paint(ctx, W_, H_):
        _ground_shadow(ctx, W_ / 2, H_ - 6, W_ * shadow)
        body(ctx, W_, H_)
    return canvas.draw(w, h, paint)


def tree(canopy, trunk=(130, 84, 50)):
    def body(ctx, w, h):
        ctx.rectangle(w / 2 - 5, h - 34, 10, 28)
        _fill(ctx, trunk, w / 2 - 5, 0, w / 2 + 5, 0)
        _outline(ctx, trunk, 1.5)
        ctx.new_path()
        for cx, cy, r in ((w / 2 - 13, h - 44, 16), (w / 2 + 13, h - 44, 16), (w / 2, h - 60, 20)):
            ctx.new_sub_path()
            ctx.arc(cx, cy, r, 0, 2 * math.pi)
        _fill(ctx, canopy, w / 2 - 20, h - 80, w / 2 + 20, h - 30)
        _outline(ctx, canopy)
        ctx.new_path()
        shapes.circle(ctx, w / 2 - 6, h - 68, 7)
        ctx.set_source_rgba(1, 1, 1, 0.3)
        ctx.fill()
    return picture(62, 86, body)


def pine(colour, snow=False):
    def body(ctx, w, h):
        ctx.rectangle(w / 2 - 4, h - 18, 8, 12)
        ctx.set_source_rgb(*rgb((110, 70, 44)))
        ctx.fill()
        for k, (half, top, bottom) in enumerate(((24, h - 56, h - 14), (19, h - 76, h - 40), (13, h - 94, h - 62))):
            ctx.move_to(w / 2, top)
            ctx.line_to(w / 2 + half, bottom)
            ctx.line_to(w / 2 - half, bottom)
            ctx.close_path()
            _fill(ctx, colour, w / 2 - half, 0, w / 2 + half, 0, 0.2, 0.3)
            _outline(ctx, colour, 1.5)
            ctx.new_path()
            if snow:
                ctx.move_to(w / 2, top)
                ctx.line_to(w / 2 + half * 0.5, top + (bottom - top) * 0.45)
                ctx.curve_to(w / 2, top + (bottom - top) * 0.6, w / 2, top + (bottom - top) * 0.4,
                             w / 2 - half * 0.5, top + (bottom - top) * 0.5)
                ctx.close_path()
                ctx.set_source_rgb(1, 1, 1)
                ctx.fill()
    return picture(54, 100, body, 0.32)


def bush(colour):
    def body(ctx, w, h):
        for cx, cy, r in ((w / 2 - 12, h - 16, 12), (w / 2 + 12, h - 16, 12), (w / 2, h - 24, 15)):
            ctx.new_sub_path()
            ctx.arc(cx, cy, r, 0, 2 * math.pi)
        _fill(ctx, colour, 0, h - 40, 0, h - 6)
        _outline(ctx, colour)
        ctx.new_path()
        for cx, cy in ((w / 2 - 8, h - 26), (w / 2 + 10, h - 20), (w / 2 + 2, h - 32)):
            shapes.circle(ctx, cx, cy, 2.5)
            ctx.set_source_rgb(*rgb((255, 110, 130)))
            ctx.fill()
    return picture(54, 44, body)


def rock(colour, cracks=None):
    def body(ctx, w, h):
        shapes.rounded_polygon(ctx, [(6, h - 8), (12, h - 30), (26, h - 40), (44, h - 34), (52, h - 14), (46, h - 6)], 6)
        _fill(ctx, colour, 10, h - 40, 50, h - 6, 0.3, 0.3)
        _outline(ctx, colour)
        ctx.new_path()
        if cracks:
            ctx.move_to(20, h - 34)
            ctx.line_to(26, h - 22)
            ctx.line_to(22, h - 12)
            ctx.move_to(36, h - 30)
            ctx.line_to(40, h - 18)
            for width, alpha in ((5, 0.35), (2, 1.0)):
                ctx.set_source_rgba(*rgb(cracks, alpha))
                ctx.set_line_width(width)
                ctx.stroke_preserve()
            ctx.new_path()
    return picture(58, 46, body)


def mushroom(cap, glow=False):
    def body(ctx, w, h):
        if glow:
            g = cairo.RadialGradient(w / 2, h - 30, 2, w / 2, h - 30, 28)
            g.add_color_stop_rgba(0, *rgb(cap, 0.55))
            g.add_color_stop_rgba(1, *rgb(cap, 0))
            ctx.set_source(g)
            ctx.paint()
        shapes.rounded_rect(ctx, w / 2 - 6, h - 26, 12, 20, 4)
        _fill(ctx, (250, 240, 220), w / 2 - 6, 0, w / 2 + 6, 0)
        _outline(ctx, (200, 180, 160), 1.5)
        ctx.new_path()
        ctx.arc(w / 2, h - 24, 18, math.pi, 2 * math.pi)
        ctx.close_path()
        _fill(ctx, cap, 0, h - 42, 0, h - 24, 0.3, 0.15)
        _outline(ctx, cap)
        ctx.new_path()
        for cx, cy, r in ((w / 2 - 8, h - 32, 3), (w / 2 + 6, h - 36, 3.5), (w / 2 + 11, h - 28, 2)):
            shapes.circle(ctx, cx, cy, r)
            ctx.set_source_rgba(1, 1, 1, 0.9)
            ctx.fill()
    return picture(56, 56, body, 0.3)


def palm():
    def body(ctx, w, h):
        ctx.move_to(w / 2 - 4, h - 6)
        ctx.curve_to(w / 2 - 2, h - 40, w / 2 + 8, h - 70, w / 2 + 14, h - 92)
        ctx.line_to(w / 2 + 20, h - 90)
        ctx.curve_to(w / 2 + 14, h - 68, w / 2 + 6, h - 40, w / 2 + 6, h - 6)
        ctx.close_path()
        _fill(ctx, (170, 120, 70), w / 2 - 4, 0, w / 2 + 8, 0)
        _outline(ctx, (170, 120, 70), 1.5)
        ctx.new_path()
        top = (w / 2 + 17, h - 92)
        for angle in (-160, -120, -70, -25, 15, 200):
            a = math.radians(angle)
            tip = (top[0] + 38 * math.cos(a), top[1] + 30 * math.sin(a) + 14)
            mid = (top[0] + 22 * math.cos(a), top[1] + 22 * math.sin(a) - 6)
            ctx.move_to(*top)
            ctx.curve_to(mid[0], mid[1] - 6, tip[0], tip[1] - 6, *tip)
            ctx.curve_to(tip[0], tip[1] + 2, mid[0], mid[1] + 6, *top)
            _fill(ctx, (70, 170, 70), top[0] - 30, 0, top[0] + 30, 0)
            _outline(ctx, (70, 170, 70), 1.2)
            ctx.new_path()
        for dx in (-4, 4):
            shapes.circle(ctx, top[0] + dx, top[1] + 4, 4.5)
            ctx.set_source_rgb(*rgb((120, 80, 40)))
            ctx.fill()
    return picture(84, 110, body, 0.25)


def coral(colour):
    def body(ctx, w, h):
        def branch(x, y, angle, length, width):
            if length < 8:
                return
            x2, y2 = x + length * math.cos(angle), y - length * math.sin(angle)
            ctx.move_to(x, y)
            ctx.line_to(x2, y2)
            ctx.set_line_width(width)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.set_source_rgb(*rgb(colour))
            ctx.stroke()
            shapes.circle(ctx, x2, y2, width * 0.6)
            ctx.set_source_rgb(*rgb(light(colour, 0.35)))
            ctx.fill()
            branch(x2, y2, angle + 0.45, length * 0.7, width * 0.8)
            branch(x2, y2, angle - 0.5, length * 0.65, width * 0.8)
        branch(w / 2, h - 8, math.pi / 2, 26, 8)
    return picture(70, 76, body, 0.3)


def fan_coral(colour):
    def body(ctx, w, h):
        ctx.move_to(w / 2, h - 8)
        ctx.arc(w / 2, h - 8, 34, math.radians(200), math.radians(340))
        ctx.close_path()
        _fill(ctx, colour, 0, h - 42, 0, h - 8, 0.2, 0.25)
        _outline(ctx, colour)
        ctx.new_path()
        for k in range(7):
            a = math.radians(205 + k * 21.5)
            ctx.move_to(w / 2, h - 8)
            ctx.line_to(w / 2 + 30 * math.cos(a), h - 8 + 30 * math.sin(a))
        ctx.set_source_rgba(*rgb(light(colour, 0.45), 0.8))
        ctx.set_line_width(1.6)
        ctx.stroke()
    return picture(72, 48, body, 0.32)


def seaweed():
    def body(ctx, w, h):
        for k, (dx, length) in enumerate(((-8, 52), (0, 66), (9, 48))):
            ctx.move_to(w / 2 + dx, h - 6)
            for t in range(1, 11):
                y = h - 6 - length * t / 10
                ctx.line_to(w / 2 + dx + 5 * math.sin(t * 0.9 + k), y)
            ctx.set_source_rgb(*rgb((60, 170, 90) if k != 1 else (80, 190, 100)))
            ctx.set_line_width(6 - k % 2)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke()
    return picture(40, 76, body, 0.3)


def fish(colour):
    def body(ctx, w, h):
        cy = h / 2
        ctx.move_to(12, cy)
        ctx.curve_to(22, cy - 16, 44, cy - 14, 52, cy)
        ctx.curve_to(44, cy + 14, 22, cy + 16, 12, cy)
        ctx.close_path()
        _fill(ctx, colour, 0, cy - 14, 0, cy + 14)
        _outline(ctx, colour)
        ctx.new_path()
        ctx.move_to(14, cy)
        ctx.line_to(2, cy - 10)
        ctx.line_to(2, cy + 10)
        ctx.close_path()
        _fill(ctx, colour, 0, cy - 10, 0, cy + 10)
        _outline(ctx, colour)
        ctx.new_path()
        shapes.circle(ctx, 42, cy - 3, 3)
        ctx.set_source_rgb(*rgb((30, 30, 50)))
        ctx.fill()
    return canvas.draw(56, 34, body)


def cactus():
    def body(ctx, w, h):
        green = (80, 170, 90)
        shapes.rounded_rect(ctx, w / 2 - 8, h - 74, 16, 70, 8)
        shapes.rounded_rect(ctx, w / 2 - 26, h - 52, 10, 26, 5)
        shapes.rounded_rect(ctx, w / 2 - 26, h - 30, 24, 10, 5)
        shapes.rounded_rect(ctx, w / 2 + 16, h - 62, 10, 30, 5)
        shapes.rounded_rect(ctx, w / 2 + 2, h - 36, 24, 10, 5)
        _fill(ctx, green, w / 2 - 26, 0, w / 2 + 26, 0)
        _outline(ctx, green)
        ctx.new_path()
        shapes.circle(ctx, w / 2, h - 76, 4)
        ctx.set_source_rgb(*rgb((255, 120, 160)))
        ctx.fill()
    return picture(60, 82, body, 0.3)


def snowman():
    def body(ctx, w, h):
        for cy, r in ((h - 20, 16), (h - 46, 12)):
            shapes.circle(ctx, w / 2, cy, r)
            _fill(ctx, (255, 255, 255), w / 2 - r, cy - r, w / 2 + r, cy + r, 0, 0.12)
            _outline(ctx, (190, 210, 240), 1.5)
            ctx.new_path()
        ctx.move_to(w / 2, h - 46)
        ctx.line_to(w / 2 + 12, h - 44)
        ctx.line_to(w / 2, h - 42)
        ctx.set_source_rgb(*rgb((255, 140, 40)))
        ctx.fill()
        for dx in (-4, 4):
            shapes.circle(ctx, w / 2 + dx, h - 50, 1.8)
            ctx.set_source_rgb(0.15, 0.15, 0.2)
            ctx.fill()
        ctx.rectangle(w / 2 - 9, h - 60, 18, 4)
        ctx.rectangle(w / 2 - 6, h - 72, 12, 13)
        ctx.set_source_rgb(*rgb((60, 50, 80)))
        ctx.fill()
        ctx.rectangle(w / 2 - 12, h - 36, 24, 5)
        ctx.set_source_rgb(*rgb((230, 60, 70)))
        ctx.fill()
    return picture(48, 78, body, 0.36)


def crystal(colour):
    def body(ctx, w, h):
        g = cairo.RadialGradient(w / 2, h - 30, 2, w / 2, h - 30, 34)
        g.add_color_stop_rgba(0, *rgb(colour, 0.5))
        g.add_color_stop_rgba(1, *rgb(colour, 0))
        ctx.set_source(g)
        ctx.paint()
        for dx, height, half, tilt in ((-12, 34, 7, -0.35), (12, 40, 8, 0.3), (0, 56, 10, 0)):
            x0 = w / 2 + dx
            ctx.save()
            ctx.translate(x0, h - 8)
            ctx.rotate(tilt)
            ctx.move_to(-half, 0)
            ctx.line_to(-half, -height + half)
            ctx.line_to(0, -height)
            ctx.line_to(half, -height + half)
            ctx.line_to(half, 0)
            ctx.close_path()
            _fill(ctx, colour, -half, 0, half, 0, 0.45, 0.2)
            _outline(ctx, colour, 1.5)
            ctx.new_path()
            ctx.move_to(0, -height)
            ctx.line_to(0, 0)
            ctx.set_source_rgba(1, 1, 1, 0.45)
            ctx.set_line_width(1.5)
            ctx.stroke()
            ctx.restore()
    return picture(60, 70, body, 0.3)


def lantern():
    def body(ctx, w, h):
        g = cairo.RadialGradient(w / 2, 22, 2, w / 2, 22, 26)
        g.add_color_stop_rgba(0, 1, 0.92, 0.6, 0.7)
        g.add_color_stop_rgba(1, 1, 0.9, 0.5, 0)
        ctx.set_source(g)
        ctx.arc(w / 2, 22, 26, 0, 2 * math.pi)
        ctx.fill()
        ctx.rectangle(w / 2 - 2, 30, 4, h - 36)
        ctx.set_source_rgb(*rgb((40, 40, 60)))
        ctx.fill()
        shapes.rounded_rect(ctx, w / 2 - 8, 12, 16, 20, 3)
        ctx.set_source_rgb(*rgb((255, 230, 140)))
        ctx.fill_preserve()
        ctx.set_source_rgb(*rgb((40, 40, 60)))
        ctx.set_line_width(2)
        ctx.stroke()
    return picture(52, 78, body, 0.25)


def lollipop(colour):
    def body(ctx, w, h):
        ctx.rectangle(w / 2 - 2, h - 44, 4, 38)
        ctx.set_source_rgb(*rgb((250, 250, 240)))
        ctx.fill()
        shapes.circle(ctx, w / 2, h - 58, 18)
        _fill(ctx, colour, w / 2 - 18, h - 76, w / 2 + 18, h - 40, 0.2, 0.1)
        _outline(ctx, colour)
        ctx.new_path()
        for k in range(40):  # the swirl
            a = k * 0.45
            r = 2 + k * 0.38
            (ctx.move_to if k == 0 else ctx.line_to)(w / 2 + r * math.cos(a), h - 58 + r * math.sin(a))
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.set_line_width(3)
        ctx.stroke()
    return picture(44, 84, body, 0.25)


def candy_cane():
    def body(ctx, w, h):
        ctx.move_to(w / 2 + 6, h - 6)
        ctx.line_to(w / 2 + 6, h - 56)
        ctx.arc_negative(w / 2 - 4, h - 56, 10, 0, math.pi)
        ctx.set_line_width(9)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_source_rgb(1, 1, 1)
        ctx.stroke_preserve()
        ctx.set_dash([7, 7])
        ctx.set_source_rgb(*rgb((235, 60, 80)))
        ctx.stroke()
    return picture(40, 80, body, 0.25)


def cupcake():
    def body(ctx, w, h):
        ctx.move_to(w / 2 - 16, h - 30)
        ctx.line_to(w / 2 + 16, h - 30)
        ctx.line_to(w / 2 + 12, h - 6)
        ctx.line_to(w / 2 - 12, h - 6)
        ctx.close_path()
        _fill(ctx, (120, 190, 250), 0, h - 30, 0, h - 6)
        _outline(ctx, (120, 190, 250), 1.5)
        ctx.new_path()
        for cx, cy, r in ((w / 2 - 9, h - 33, 10), (w / 2 + 9, h - 33, 10), (w / 2, h - 43, 12)):
            ctx.new_sub_path()
            ctx.arc(cx, cy, r, 0, 2 * math.pi)
        _fill(ctx, (255, 200, 225), 0, h - 55, 0, h - 26, 0.3, 0.1)
        _outline(ctx, (255, 170, 210), 1.5)
        ctx.new_path()
        shapes.circle(ctx, w / 2, h - 56, 5)
        ctx.set_source_rgb(*rgb((230, 40, 60)))
        ctx.fill()
    return picture(50, 66, body, 0.3)


def cloud():
    puffs = [(-20, 4, 14), (-6, -6, 18), (12, -4, 16), (24, 6, 12), (2, 8, 16)]

    def body(ctx, w, h):
        # The outline first, then the puffs over it: only the cloud's outer edge stays outlined.
        for width, colour in ((3, (196, 210, 244)), (0, (255, 255, 255))):
            shapes.cloud(ctx, w / 2, h / 2 + 4, 1, puffs)
            if width:
                ctx.set_source_rgb(*rgb(colour))
                ctx.set_line_width(width)
                ctx.stroke()
            else:
                g = cairo.LinearGradient(0, 10, 0, h - 6)
                g.add_color_stop_rgb(0, 1, 1, 1)
                g.add_color_stop_rgb(1, *rgb((226, 234, 252)))
                ctx.set_source(g)
                ctx.fill()
    return canvas.draw(78, 50, body)


def balloon(colour):
    def body(ctx, w, h):
        ctx.save()
        ctx.translate(w / 2, 26)
        ctx.scale(20, 24)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        _fill(ctx, colour, w / 2 - 20, 2, w / 2 + 20, 50)
        _outline(ctx, colour)
        ctx.new_path()
        for dx in (-8, 8):
            ctx.move_to(w / 2 + dx * 1.6, 46)
            ctx.line_to(w / 2 + dx * 0.6, 60)
        ctx.set_source_rgb(*rgb((90, 70, 50)))
        ctx.set_line_width(1.2)
        ctx.stroke()
        shapes.rounded_rect(ctx, w / 2 - 8, 60, 16, 12, 3)
        ctx.set_source_rgb(*rgb((170, 110, 60)))
        ctx.fill()
        ctx.save()
        ctx.translate(w / 2 - 7, 16)
        ctx.scale(5, 8)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(1, 1, 1, 0.4)
        ctx.fill()
    return canvas.draw(48, 76, body)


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
