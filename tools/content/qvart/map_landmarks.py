"""One landmark per scene of the level map, so that each section is a place
of its own: a windmill in the meadow, a cabin in the forest, a lighthouse
on the beach, a sunken ship on the reef, a pyramid, a stone arch, an igloo,
a giant crystal, a smoking volcano, a cottage lit at night, a gingerbread
house and a castle in the clouds. Each is a picture of its own
("images/map_landmark_<name>.png", foot at the bottom middle), stood by
`place(s)` beside the path where it swings farthest to one side.
"""

import functools
import math

import cairo

from . import canvas, shapes
from .map_world import H, PERIOD, W, path_x
from .palette import dark, light, rgb

NAMES = ["windmill", "cabin", "lighthouse", "shipwreck", "pyramid", "arch", "igloo", "crystal", "volcano",
         "cottage", "gingerbread", "castle"]


def _shade(ctx, colour, x0, y0, x1, y1, lit=0.25, shade=0.25, outline=2.0):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    g.add_color_stop_rgb(0, *rgb(light(colour, lit)))
    g.add_color_stop_rgb(1, *rgb(dark(colour, shade)))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb(dark(colour, 0.5)))
    ctx.set_line_width(outline)
    ctx.stroke()


def _poly(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def _window(ctx, x, y, w, h, lit=(255, 220, 120)):
    shapes.rounded_rect(ctx, x, y, w, h, 3)
    ctx.set_source_rgb(*rgb(lit))
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb((70, 50, 50)))
    ctx.set_line_width(1.5)
    ctx.stroke()


def _foot_shadow(ctx, w, h, rx):
    ctx.save()
    ctx.translate(w / 2, h - 8)
    ctx.scale(rx, rx * 0.22)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, 0, 0, 0, 0.3)
    g.add_color_stop_rgba(1, 0, 0, 0, 0)
    ctx.set_source(g)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def windmill(ctx, w, h):
    _poly(ctx, [(w / 2 - 26, h - 10), (w / 2 - 16, h - 100), (w / 2 + 16, h - 100), (w / 2 + 26, h - 10)])
    _shade(ctx, (245, 235, 215), w / 2 - 26, 0, w / 2 + 26, 0)
    _poly(ctx, [(w / 2 - 22, h - 98), (w / 2, h - 124), (w / 2 + 22, h - 98)])
    _shade(ctx, (210, 80, 70), 0, h - 124, 0, h - 98)
    shapes.rounded_rect(ctx, w / 2 - 8, h - 34, 16, 24, 7)
    ctx.set_source_rgb(*rgb((130, 84, 50)))
    ctx.fill()
    _window(ctx, w / 2 - 6, h - 70, 12, 14)
    cx, cy = w / 2, h - 100
    for k in range(4):
        a = math.radians(20 + 90 * k)
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(a)
        ctx.rectangle(4, -7, 52, 14)
        _shade(ctx, (250, 248, 240), 0, -7, 0, 7, 0.1, 0.15, 1.5)
        for t in range(1, 5):
            ctx.move_to(4 + t * 10.4, -7)
            ctx.line_to(4 + t * 10.4, 7)
        ctx.set_source_rgba(0.5, 0.4, 0.3, 0.6)
        ctx.set_line_width(1)
        ctx.stroke()
        ctx.restore()
    shapes.circle(ctx, cx, cy, 6)
    ctx.set_source_rgb(*rgb((110, 70, 44)))
    ctx.fill()


def cabin(ctx, w, h):
    ctx.rectangle(w / 2 - 44, h - 70, 88, 60)
    _shade(ctx, (170, 110, 64), 0, h - 70, 0, h - 10)
    for k in range(1, 5):
        ctx.move_to(w / 2 - 44, h - 70 + k * 12)
        ctx.line_to(w / 2 + 44, h - 70 + k * 12)
    ctx.set_source_rgba(0.35, 0.2, 0.1, 0.5)
    ctx.set_line_width(1.5)
    ctx.stroke()
    _poly(ctx, [(w / 2 - 56, h - 66), (w / 2, h - 118), (w / 2 + 56, h - 66)])
    _shade(ctx, (120, 70, 60), 0, h - 118, 0, h - 66)
    ctx.rectangle(w / 2 + 22, h - 120, 12, 30)
    _shade(ctx, (150, 140, 140), 0, 0, 0, 0)
    shapes.rounded_rect(ctx, w / 2 - 10, h - 44, 20, 34, 4)
    ctx.set_source_rgb(*rgb((100, 60, 36)))
    ctx.fill()
    _window(ctx, w / 2 - 36, h - 56, 18, 16)
    _window(ctx, w / 2 + 18, h - 56, 18, 16)
    for k, (dx, dy, r) in enumerate(((28, -130, 7), (34, -142, 9), (44, -156, 11))):
        shapes.circle(ctx, w / 2 + dx, h + dy, r)
        ctx.set_source_rgba(1, 1, 1, 0.7 - k * 0.15)
        ctx.fill()


def lighthouse(ctx, w, h):
    rocks = ((-30, -12, 16), (28, -10, 18), (-8, -16, 22), (12, -20, 18))  # its rock in the sea
    for outline in (True, False):  # outlined all round first, then filled over: one rock, not four
        for dx, dy, r in rocks:
            shapes.circle(ctx, w / 2 + dx, h + dy, r)
        if outline:
            ctx.set_source_rgb(*rgb((80, 74, 70)))
            ctx.set_line_width(4)
            ctx.stroke()
        else:
            g = cairo.LinearGradient(0, h - 42, 0, h - 4)
            g.add_color_stop_rgb(0, *rgb((190, 182, 172)))
            g.add_color_stop_rgb(1, *rgb((120, 112, 104)))
            ctx.set_source(g)
            ctx.fill()
    for dx in (-44, 44):
        ctx.move_to(w / 2 + dx - 8, h - 6)
        ctx.line_to(w / 2 + dx + 8, h - 6)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.translate(0, -22)
    _poly(ctx, [(w / 2 - 24, h - 10), (w / 2 - 15, h - 120), (w / 2 + 15, h - 120), (w / 2 + 24, h - 10)])
    _shade(ctx, (250, 250, 250), w / 2 - 24, 0, w / 2 + 24, 0)
    for k in range(3):
        y = h - 30 - k * 32
        t0, t1 = (y + 10 - (h - 10)) / -110, (y - (h - 10)) / -110
        hw0, hw1 = 24 - 9 * t0, 24 - 9 * t1
        _poly(ctx, [(w / 2 - hw0, y + 10), (w / 2 - hw1, y), (w / 2 + hw1, y), (w / 2 + hw0, y + 10)])
        ctx.set_source_rgb(*rgb((230, 60, 70)))
        ctx.fill()
    g = cairo.RadialGradient(w / 2, h - 134, 4, w / 2, h - 134, 50)
    g.add_color_stop_rgba(0, 1, 0.95, 0.6, 0.8)
    g.add_color_stop_rgba(1, 1, 0.95, 0.6, 0)
    ctx.set_source(g)
    ctx.arc(w / 2, h - 134, 50, 0, 2 * math.pi)
    ctx.fill()
    ctx.rectangle(w / 2 - 14, h - 146, 28, 24)
    _shade(ctx, (255, 230, 130), 0, h - 146, 0, h - 122, 0.3, 0.1)
    _poly(ctx, [(w / 2 - 18, h - 146), (w / 2, h - 164), (w / 2 + 18, h - 146)])
    _shade(ctx, (60, 70, 110), 0, h - 164, 0, h - 146)
    shapes.rounded_rect(ctx, w / 2 - 7, h - 34, 14, 24, 6)
    ctx.set_source_rgb(*rgb((70, 80, 120)))
    ctx.fill()


def shipwreck(ctx, w, h):
    ctx.save()
    ctx.translate(w / 2, h - 30)
    ctx.rotate(-0.18)
    _poly(ctx, [(-60, -24), (60, -30), (46, 14), (-48, 16)])
    _shade(ctx, (150, 100, 60), 0, -30, 0, 16)
    for k in range(1, 3):
        ctx.move_to(-56, -24 + k * 13)
        ctx.line_to(54, -28 + k * 14)
    ctx.set_source_rgba(0.3, 0.18, 0.1, 0.6)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.rectangle(-6, -104, 8, 76)
    _shade(ctx, (130, 84, 50), 0, 0, 0, 0)
    _poly(ctx, [(2, -100), (40, -80), (30, -50), (2, -56)])
    _shade(ctx, (230, 220, 200), 0, -100, 0, -50, 0.1, 0.2)
    for k in range(3):
        shapes.circle(ctx, -34 + k * 26, -4, 5)
        ctx.set_source_rgb(*rgb((40, 30, 30)))
        ctx.fill()
    ctx.restore()
    shapes.rounded_rect(ctx, w / 2 + 30, h - 34, 30, 22, 4)
    _shade(ctx, (200, 140, 50), 0, h - 34, 0, h - 12)
    for dx in (36, 46, 54):
        shapes.circle(ctx, w / 2 + dx, h - 36, 4)
        ctx.set_source_rgb(*rgb((255, 220, 70)))
        ctx.fill()


def pyramid(ctx, w, h):
    _poly(ctx, [(w / 2 - 64, h - 10), (w / 2, h - 110), (w / 2 + 64, h - 10)])
    _shade(ctx, (240, 200, 120), w / 2 - 64, 0, w / 2 + 64, 0, 0.2, 0.1)
    _poly(ctx, [(w / 2, h - 110), (w / 2 + 64, h - 10), (w / 2 + 10, h - 10)])
    ctx.set_source_rgba(0.5, 0.3, 0.1, 0.25)
    ctx.fill()
    for k in range(1, 6):
        y = h - 10 - k * 17
        half = 64 * (1 - k * 17 / 100)
        ctx.move_to(w / 2 - half, y)
        ctx.line_to(w / 2 + half, y)
    ctx.set_source_rgba(0.55, 0.38, 0.16, 0.45)
    ctx.set_line_width(1.5)
    ctx.stroke()
    shapes.rounded_rect(ctx, w / 2 - 8, h - 30, 16, 20, 6)
    ctx.set_source_rgb(*rgb((110, 70, 40)))
    ctx.fill()


def arch(ctx, w, h):
    red = (196, 104, 76)
    ctx.move_to(w / 2 - 60, h - 10)
    ctx.line_to(w / 2 - 56, h - 80)
    ctx.curve_to(w / 2 - 50, h - 130, w / 2 + 50, h - 130, w / 2 + 56, h - 80)
    ctx.line_to(w / 2 + 60, h - 10)
    ctx.line_to(w / 2 + 32, h - 10)
    ctx.line_to(w / 2 + 30, h - 70)
    ctx.curve_to(w / 2 + 24, h - 100, w / 2 - 24, h - 100, w / 2 - 30, h - 70)
    ctx.line_to(w / 2 - 32, h - 10)
    ctx.close_path()
    _shade(ctx, red, 0, h - 126, 0, h - 10, 0.25, 0.3)
    for k in range(1, 4):
        ctx.move_to(w / 2 - 58, h - 10 - k * 26)
        ctx.line_to(w / 2 - 33, h - 10 - k * 26)
        ctx.move_to(w / 2 + 33, h - 10 - k * 26)
        ctx.line_to(w / 2 + 58, h - 10 - k * 26)
    ctx.set_source_rgba(*rgb(dark(red, 0.4), 0.5))
    ctx.set_line_width(2)
    ctx.stroke()


def igloo(ctx, w, h):
    ctx.arc(w / 2, h - 10, 56, math.pi, 2 * math.pi)
    ctx.close_path()
    _shade(ctx, (250, 252, 255), w / 2 - 56, h - 66, w / 2 + 56, h - 10, 0, 0.15)
    for k in range(1, 4):
        ctx.arc(w / 2, h - 10, 56, math.pi, 2 * math.pi)
        ctx.new_path()
        y = h - 10 - k * 15
        half = math.sqrt(max(0, 56 ** 2 - (k * 15) ** 2))
        ctx.move_to(w / 2 - half, y)
        ctx.line_to(w / 2 + half, y)
    ctx.set_source_rgba(0.6, 0.7, 0.85, 0.8)
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.arc(w / 2 + 6, h - 10, 20, math.pi, 2 * math.pi)
    ctx.close_path()
    _shade(ctx, (220, 232, 250), 0, h - 30, 0, h - 10, 0, 0.1)
    ctx.arc(w / 2 + 6, h - 10, 12, math.pi, 2 * math.pi)
    ctx.close_path()
    ctx.set_source_rgb(*rgb((60, 70, 110)))
    ctx.fill()


def crystal(ctx, w, h):
    g = cairo.RadialGradient(w / 2, h - 70, 6, w / 2, h - 70, 58)
    g.add_color_stop_rgba(0, 0.55, 0.95, 1, 0.6)
    g.add_color_stop_rgba(1, 0.55, 0.95, 1, 0)
    ctx.set_source(g)
    ctx.arc(w / 2, h - 70, 58, 0, 2 * math.pi)
    ctx.fill()
    for dx, height, half, tilt, colour in ((-30, 70, 14, -0.4, (200, 130, 250)), (30, 80, 15, 0.35, (120, 220, 255)),
                                           (0, 130, 22, 0, (150, 240, 255))):
        ctx.save()
        ctx.translate(w / 2 + dx, h - 10)
        ctx.rotate(tilt)
        _poly(ctx, [(-half, 0), (-half, -height + half), (0, -height), (half, -height + half), (half, 0)])
        _shade(ctx, colour, -half, 0, half, 0, 0.5, 0.25)
        _poly(ctx, [(0, -height), (half, -height + half), (half, 0), (0, 0)])
        ctx.set_source_rgba(0, 0, 0.2, 0.18)
        ctx.fill()
        ctx.restore()


def volcano(ctx, w, h):
    for k, (r, alpha) in enumerate(((14, 0.6), (20, 0.45), (26, 0.3))):
        shapes.circle(ctx, w / 2 + 6 * k, h - 128 - 18 * k, r)
        ctx.set_source_rgba(0.5, 0.45, 0.48, alpha)
        ctx.fill()
    _poly(ctx, [(w / 2 - 70, h - 10), (w / 2 - 16, h - 110), (w / 2 + 16, h - 110), (w / 2 + 70, h - 10)])
    _shade(ctx, (90, 60, 60), w / 2 - 70, 0, w / 2 + 70, 0, 0.2, 0.35)
    for dx in (-10, 6):
        ctx.move_to(w / 2 + dx, h - 110)
        ctx.curve_to(w / 2 + dx - 6, h - 80, w / 2 + dx + 10, h - 50, w / 2 + dx - 4, h - 14)
    for width, colour, alpha in ((9, (255, 100, 30), 0.4), (5, (255, 150, 40), 1), (2, (255, 230, 120), 1)):
        ctx.set_source_rgba(*rgb(colour, alpha))
        ctx.set_line_width(width)
        ctx.stroke_preserve()
    ctx.new_path()
    ctx.save()
    ctx.translate(w / 2, h - 110)
    ctx.scale(16, 5)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgb(*rgb((255, 140, 40)))
    ctx.fill()


def cottage(ctx, w, h):
    g = cairo.RadialGradient(w / 2, h - 50, 10, w / 2, h - 50, 62)
    g.add_color_stop_rgba(0, 1, 0.9, 0.5, 0.35)
    g.add_color_stop_rgba(1, 1, 0.9, 0.5, 0)
    ctx.set_source(g)
    ctx.arc(w / 2, h - 50, 62, 0, 2 * math.pi)
    ctx.fill()
    ctx.rectangle(w / 2 - 40, h - 64, 80, 54)
    _shade(ctx, (110, 100, 150), 0, h - 64, 0, h - 10)
    _poly(ctx, [(w / 2 - 50, h - 60), (w / 2, h - 106), (w / 2 + 50, h - 60)])
    _shade(ctx, (60, 60, 110), 0, h - 106, 0, h - 60)
    _window(ctx, w / 2 - 32, h - 50, 18, 18)
    _window(ctx, w / 2 + 14, h - 50, 18, 18)
    shapes.rounded_rect(ctx, w / 2 - 9, h - 40, 18, 30, 4)
    ctx.set_source_rgb(*rgb((60, 40, 50)))
    ctx.fill()
    shapes.circle(ctx, w / 2 + 40, h - 124, 12)  # the moon over the roof
    ctx.set_source_rgb(*rgb((255, 248, 210)))
    ctx.fill()
    shapes.circle(ctx, w / 2 + 46, h - 128, 10)
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)


def gingerbread(ctx, w, h):
    ctx.rectangle(w / 2 - 42, h - 66, 84, 56)
    _shade(ctx, (190, 120, 70), 0, h - 66, 0, h - 10)
    _poly(ctx, [(w / 2 - 54, h - 62), (w / 2, h - 112), (w / 2 + 54, h - 62)])
    _shade(ctx, (160, 96, 60), 0, h - 112, 0, h - 62)
    ctx.move_to(w / 2 - 54, h - 62)
    for k in range(13):  # the icing's drips along the roof
        x = w / 2 - 54 + k * 9
        ctx.line_to(x + 4.5, h - 62 + (6 if k % 2 else 2))
    ctx.set_source_rgb(1, 1, 1)
    ctx.set_line_width(5)
    ctx.stroke()
    for dx, colour in ((-28, (240, 70, 90)), (0, (90, 190, 250)), (28, (250, 210, 70))):
        shapes.circle(ctx, w / 2 + dx, h - 84 + abs(dx) * 0.5, 5)
        ctx.set_source_rgb(*rgb(colour))
        ctx.fill()
    _window(ctx, w / 2 - 34, h - 52, 18, 16, (255, 240, 250))
    _window(ctx, w / 2 + 16, h - 52, 18, 16, (255, 240, 250))
    shapes.rounded_rect(ctx, w / 2 - 9, h - 40, 18, 30, 8)
    ctx.set_source_rgb(*rgb((240, 90, 140)))
    ctx.fill()


def castle(ctx, w, h):
    stone = (236, 230, 250)
    for dx, tw, th in ((-46, 26, 96), (46, 26, 96), (0, 34, 130)):
        ctx.rectangle(w / 2 + dx - tw / 2, h - 10 - th, tw, th)
        _shade(ctx, stone, w / 2 + dx - tw / 2, 0, w / 2 + dx + tw / 2, 0, 0.1, 0.2)
        _poly(ctx, [(w / 2 + dx - tw / 2 - 5, h - 10 - th), (w / 2 + dx, h - 10 - th - 34),
                    (w / 2 + dx + tw / 2 + 5, h - 10 - th)])
        _shade(ctx, (130, 90, 220), 0, h - th - 44, 0, h - 10 - th)
        _window(ctx, w / 2 + dx - 4, h - th + 14, 8, 14, (255, 230, 140))
    ctx.rectangle(w / 2 - 46, h - 64, 92, 54)
    _shade(ctx, stone, 0, h - 64, 0, h - 10, 0.1, 0.2)
    for k in range(6):
        ctx.rectangle(w / 2 - 46 + k * 17, h - 72, 10, 9)
    _shade(ctx, stone, 0, 0, 0, 0, 0, 0.1, 1.5)
    shapes.rounded_rect(ctx, w / 2 - 11, h - 44, 22, 34, 11)
    ctx.set_source_rgb(*rgb((110, 80, 160)))
    ctx.fill()
    ctx.move_to(w / 2, h - 174)
    ctx.line_to(w / 2, h - 196)
    ctx.set_source_rgb(*rgb((90, 70, 60)))
    ctx.set_line_width(2)
    ctx.stroke()
    _poly(ctx, [(w / 2, h - 196), (w / 2 + 18, h - 190), (w / 2, h - 184)])
    ctx.set_source_rgb(*rgb((240, 70, 90)))
    ctx.fill()


PAINTERS = dict(zip(NAMES, [windmill, cabin, lighthouse, shipwreck, pyramid, arch, igloo, crystal, volcano, cottage,
                            gingerbread, castle]))
SIZES = {"windmill": (130, 170), "cabin": (130, 170), "lighthouse": (120, 200), "shipwreck": (150, 130),
         "pyramid": (140, 120), "arch": (140, 140), "igloo": (130, 80), "crystal": (120, 150),
         "volcano": (150, 210), "cottage": (130, 150), "gingerbread": (130, 124), "castle": (140, 210)}


def name(s):
    return f"images/map_landmark_{NAMES[s - 1]}.png"


def draw(landmark):
    w, h = SIZES[landmark]

    def paint(ctx, W_, H_):
        _foot_shadow(ctx, W_, H_, W_ * 0.4)
        PAINTERS[landmark](ctx, W_, H_)
    return canvas.draw(w, h, paint)


@functools.lru_cache(maxsize=None)
def place(s):
    """(picture, x, foot, scale, (w, h)) of section s's landmark: where the path swings farthest to one
    side (near the section's middle), it stands on the other."""
    base = (s - 1) * H
    w, h = SIZES[NAMES[s - 1]]
    swings = [k * PERIOD / 2 + PERIOD / 4 for k in range(30)]  # heights where the path is farthest out
    Y = min((y for y in swings if base + h / 2 + 30 <= y <= base + H - h / 2 - 40),
            key=lambda y: abs(y - base - H / 2))
    x = 112.0 if path_x(Y) > W / 2 else W - 112.0
    return name(s), x, round(Y - base - h / 2, 1), 1.0, (w, h)


def make(out):
    for landmark in NAMES:
        out.png(f"images/map_landmark_{landmark}.png", draw(landmark))
