"""Obstacles and collect items of the element atlas.

Strength reads at a glance: stones lose pips and gain cracks as they are hit
(yanshi1 = five hits left ... yanshi5 = one), a two-layer cloud is fuller and
darker than a one-layer cloud, the cloud that hides a diamond shows it through,
glass with two or three layers has a thick double frame, one layer a thin one.
Glass lies under the piece, so its pattern sits at the cell's edges. All frames
are 64 x 64 except the stretched sea-animal picture (128 x 128).
"""

import math

import cairo

from . import canvas, shapes
from .palette import light, dark, rgb

S = 64
C = S / 2


def _shaded(paint, shadow=True, glow_colour=None):
    img = canvas.draw(S, S, paint)
    layers = []
    if glow_colour:
        layers.append(canvas.glow(img, glow_colour, 3, 0.7))
    if shadow:
        layers.append(canvas.shadow(img, 2.0, (0, 2), 0.5))
    layers.append(img)
    return canvas.stack(*layers)


def star():
    def paint(ctx, w, h):
        shapes.star(ctx, C, C + 1.5, 28, 13, 5, 3.5)
        g = cairo.RadialGradient(C - 6, C - 8, 2, C, C, 30)
        g.add_color_stop_rgb(0, 1.0, 0.98, 0.7)
        g.add_color_stop_rgb(0.5, 1.0, 0.8, 0.12)
        g.add_color_stop_rgb(1, 0.92, 0.5, 0.02)
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2.4)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgb(0.62, 0.3, 0.02)
        ctx.stroke()
        shapes.star(ctx, C, C + 1.5, 19, 9, 5, 2)
        ctx.set_source_rgba(1, 1, 0.85, 0.45)
        ctx.fill()
        # friendly face: the star is the one piece players guide home
        ctx.set_source_rgb(0.45, 0.2, 0.02)
        for dx in (-5, 5):
            shapes.circle(ctx, C + dx, C + 1, 2.1)
            ctx.fill()
        ctx.set_line_width(1.8)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.arc(C, C + 4.5, 4, 0.2 * math.pi, 0.8 * math.pi)
        ctx.stroke()
    return _shaded(paint, glow_colour=(255, 230, 120))


def leaf():
    def paint(ctx, w, h):
        base = (120, 190, 40)
        shapes.leaf(ctx, C, C + 1, 27, -38)
        g = cairo.LinearGradient(8, 8, 56, 56)
        g.add_color_stop_rgb(0, *rgb(light(base, 0.45)))
        g.add_color_stop_rgb(0.5, *rgb(base))
        g.add_color_stop_rgb(1, *rgb(dark(base, 0.35)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2.4)
        ctx.set_source_rgb(*rgb(dark(base, 0.55)))
        ctx.stroke()
        # veins
        ctx.save()
        ctx.translate(C, C + 1)
        ctx.rotate(math.radians(-38))
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_source_rgba(*rgb(light(base, 0.7), 0.85))
        ctx.set_line_width(2.0)
        ctx.move_to(-24, 0)
        ctx.line_to(22, 0)
        ctx.stroke()
        ctx.set_line_width(1.4)
        for x in (-12, -2, 8):
            for sgn in (-1, 1):
                ctx.move_to(x, 0)
                ctx.line_to(x + 8, sgn * 9)
        ctx.stroke()
        ctx.restore()
        # stem
        ctx.set_line_width(3)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_source_rgb(0.42, 0.3, 0.12)
        ctx.move_to(C - 20, C + 17)
        ctx.line_to(C - 27, C + 25)
        ctx.stroke()
    return _shaded(paint)


def glass(layers):
    """Ice under the piece; layers 1 (thin frame) or 2+ (thick double frame)."""
    thick = layers >= 2

    def paint(ctx, w, h):
        shapes.rounded_rect(ctx, 2, 2, 60, 60, 9)
        g = cairo.LinearGradient(0, 0, 64, 64)
        a = 0.62 if thick else 0.42
        g.add_color_stop_rgba(0, 0.86, 0.97, 1.0, a + 0.1)
        g.add_color_stop_rgba(0.5, 0.55, 0.82, 0.98, a)
        g.add_color_stop_rgba(1, 0.36, 0.62, 0.92, a + 0.12)
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(3.2 if thick else 2.0)
        ctx.set_source_rgba(0.93, 0.99, 1.0, 0.95)
        ctx.stroke()
        if thick:
            shapes.rounded_rect(ctx, 7, 7, 50, 50, 6)
            ctx.set_line_width(2.2)
            ctx.set_source_rgba(0.93, 0.99, 1.0, 0.8)
            ctx.stroke()
        # glints in two corners, visible around the piece
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.set_line_width(2.6)
        ctx.move_to(8, 19)
        ctx.line_to(19, 8)
        ctx.stroke()
        ctx.set_line_width(1.8)
        ctx.move_to(9, 27)
        ctx.line_to(27, 9)
        ctx.stroke()
        ctx.move_to(45, 56)
        ctx.line_to(56, 45)
        ctx.stroke()
        # frost dots
        for (x, y) in [(50, 12), (12, 50), (54, 24), (24, 55)]:
            shapes.circle(ctx, x, y, 1.3)
            ctx.fill()
        ctx.set_source_rgba(0.25, 0.45, 0.75, 0.7)
        ctx.set_line_width(1.0)
        shapes.rounded_rect(ctx, 1, 1, 62, 62, 10)
        ctx.stroke()
    return canvas.draw(S, S, paint)


def virus():
    base = (150, 60, 200)

    def paint(ctx, w, h):
        r = 19
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        for k in range(10):  # spikes with knobs
            a = math.radians(k * 36 + 8)
            x0, y0 = C + r * math.cos(a), C + 1 + r * math.sin(a)
            x1, y1 = C + (r + 8) * math.cos(a), C + 1 + (r + 8) * math.sin(a)
            ctx.set_line_width(3.4)
            ctx.set_source_rgb(*rgb(dark(base, 0.35)))
            ctx.move_to(x0, y0)
            ctx.line_to(x1, y1)
            ctx.stroke()
            shapes.circle(ctx, x1, y1, 3.6)
            ctx.set_source_rgb(170 / 255, 240 / 255, 60 / 255)
            ctx.fill_preserve()
            ctx.set_line_width(1.2)
            ctx.set_source_rgb(*rgb(dark(base, 0.5)))
            ctx.stroke()
        shapes.circle(ctx, C, C + 1, r)
        g = cairo.RadialGradient(C - 6, C - 6, 2, C, C + 1, r + 2)
        g.add_color_stop_rgb(0, *rgb(light(base, 0.5)))
        g.add_color_stop_rgb(0.6, *rgb(base))
        g.add_color_stop_rgb(1, *rgb(dark(base, 0.4)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2.2)
        ctx.set_source_rgb(*rgb(dark(base, 0.55)))
        ctx.stroke()
        # spots and a grumpy face
        ctx.set_source_rgba(170 / 255, 240 / 255, 60 / 255, 0.8)
        for (dx, dy, rr) in [(-9, 8, 3), (10, 9, 2.4), (9, -11, 2.2)]:
            shapes.circle(ctx, C + dx, C + dy, rr)
            ctx.fill()
        for dx in (-6, 6):
            shapes.circle(ctx, C + dx, C - 2, 4.2)
            ctx.set_source_rgb(1, 1, 1)
            ctx.fill()
            shapes.circle(ctx, C + dx * 0.85, C - 1.4, 2.1)
            ctx.set_source_rgb(0.1, 0.04, 0.15)
            ctx.fill()
        ctx.set_line_width(2.0)
        ctx.move_to(C - 10, C - 8)
        ctx.line_to(C - 3, C - 5.5)
        ctx.move_to(C + 10, C - 8)
        ctx.line_to(C + 3, C - 5.5)
        ctx.stroke()
        ctx.arc_negative(C, C + 10, 4.5, -0.2 * math.pi, -0.8 * math.pi)
        ctx.stroke()
    return _shaded(paint)


def virus_maker():
    """A brewing flask that keeps the viruses coming; cannot be removed."""
    def paint(ctx, w, h):
        metal = (110, 118, 140)
        shapes.rounded_rect(ctx, 6, 6, 52, 54, 10)
        g = cairo.LinearGradient(0, 6, 0, 60)
        g.add_color_stop_rgb(0, *rgb(light(metal, 0.35)))
        g.add_color_stop_rgb(1, *rgb(dark(metal, 0.45)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2.4)
        ctx.set_source_rgb(*rgb(dark(metal, 0.65)))
        ctx.stroke()
        # glass window with bubbling goo
        shapes.circle(ctx, C, C + 3, 18)
        ctx.set_source_rgb(0.12, 0.08, 0.2)
        ctx.fill()
        ctx.save()
        shapes.circle(ctx, C, C + 3, 17)
        ctx.clip()
        goo = cairo.LinearGradient(0, C, 0, C + 22)
        goo.add_color_stop_rgb(0, 0.72, 0.35, 0.95)
        goo.add_color_stop_rgb(1, 0.42, 0.12, 0.6)
        ctx.set_source(goo)
        ctx.rectangle(0, C + 1, 64, 40)
        ctx.fill()
        ctx.set_source_rgba(0.7, 0.95, 0.25, 0.95)
        for (dx, dy, rr) in [(-7, -2, 3.4), (4, -8, 2.4), (8, 2, 2.8), (-2, -12, 1.8)]:
            shapes.circle(ctx, C + dx, C + 3 + dy, rr)
            ctx.fill()
        ctx.restore()
        shapes.circle(ctx, C, C + 3, 18)
        ctx.set_line_width(3)
        ctx.set_source_rgb(*rgb(light(metal, 0.5)))
        ctx.stroke()
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.set_line_width(2)
        ctx.arc(C, C + 3, 13, 1.1 * math.pi, 1.45 * math.pi)
        ctx.stroke()
        # bolts
        ctx.set_source_rgb(*rgb(light(metal, 0.6)))
        for (x, y) in [(11, 11), (53, 11), (11, 55), (53, 55)]:
            shapes.circle(ctx, x, y, 2.3)
            ctx.fill()
        # warning stripe on top
        ctx.save()
        shapes.rounded_rect(ctx, 16, 4, 32, 7, 3)
        ctx.clip()
        ctx.set_source_rgb(1.0, 0.8, 0.1)
        ctx.paint()
        ctx.set_source_rgb(0.15, 0.1, 0.1)
        for x in range(10, 56, 8):
            ctx.move_to(x, 12)
            ctx.line_to(x + 5, 3)
            ctx.line_to(x + 9, 3)
            ctx.line_to(x + 4, 12)
            ctx.close_path()
        ctx.fill()
        ctx.restore()
    return _shaded(paint)


_PUFFS = [(-0.52, 0.16, 0.44), (0.0, -0.2, 0.56), (0.54, 0.14, 0.44), (-0.24, 0.36, 0.46), (0.26, 0.38, 0.46),
          (0.0, 0.12, 0.5)]
_PUFFS_BIG = [(-0.6, 0.1, 0.46), (-0.16, -0.34, 0.52), (0.38, -0.24, 0.5), (0.64, 0.18, 0.44),
              (-0.3, 0.4, 0.48), (0.26, 0.42, 0.48), (0.02, 0.05, 0.56)]


def _diamond_shape(ctx, cx, cy, s):
    pts = [(cx - s, cy - s * 0.35), (cx - s * 0.55, cy - s * 0.8), (cx + s * 0.55, cy - s * 0.8),
           (cx + s, cy - s * 0.35), (cx, cy + s)]
    shapes.rounded_polygon(ctx, pts, s * 0.08)


def cloud(layers, hides_diamond):
    tone = (222, 230, 248) if layers == 1 else (178, 190, 222)
    puffs = _PUFFS if layers == 1 else _PUFFS_BIG

    def paint(ctx, w, h):
        shapes.cloud(ctx, C, C + 2, 30, puffs)
        g = cairo.LinearGradient(0, 8, 0, 60)
        g.add_color_stop_rgb(0, *rgb(light(tone, 0.75)))
        g.add_color_stop_rgb(1, *rgb(dark(tone, 0.12)))
        ctx.set_source(g)
        ctx.fill()
        if hides_diamond:  # the hidden goal shows through the single layer
            _diamond_shape(ctx, C, C + 4, 12)
            ctx.set_source_rgba(0.3, 0.75, 1.0, 0.55)
            ctx.fill_preserve()
            ctx.set_line_width(1.6)
            ctx.set_source_rgba(0.15, 0.45, 0.8, 0.6)
            ctx.stroke()
        # soft highlights on the upper puffs
        for dx, dy, rr in puffs:
            if dy < 0.2:
                shapes.circle(ctx, C + dx * 30 - 3, C + 2 + dy * 30 - 4, rr * 30 * 0.45)
                ctx.set_source_rgba(1, 1, 1, 0.5)
                ctx.fill()
        if layers > 1:  # a second, inner rim tells the extra layer
            ctx.set_line_width(2)
            ctx.set_source_rgba(1, 1, 1, 0.65)
            ctx.arc(C, C + 4, 13, 1.05 * math.pi, 1.95 * math.pi)
            ctx.stroke()
    img = canvas.draw(S, S, paint)
    outline = canvas.glow(img, dark(tone, 0.55), 1.0, 1.0, passes=3)
    return canvas.stack(canvas.shadow(img, 2.5, (0, 2.5), 0.5), outline, img)


def stone(hits_left):
    """A boulder; fewer pips and more cracks as it is hit."""
    base = (150, 130, 112)
    rock = [(6, 22), (14, 8), (34, 5), (52, 10), (59, 28), (56, 50), (40, 59), (18, 58), (6, 44)]

    def paint(ctx, w, h):
        shapes.rounded_polygon(ctx, rock, 7)
        g = cairo.RadialGradient(C - 8, C - 10, 3, C, C, 36)
        g.add_color_stop_rgb(0, *rgb(light(base, 0.4)))
        g.add_color_stop_rgb(0.6, *rgb(base))
        g.add_color_stop_rgb(1, *rgb(dark(base, 0.45)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2.6)
        ctx.set_source_rgb(*rgb(dark(base, 0.6)))
        ctx.stroke()
        # facets
        ctx.set_source_rgba(1, 1, 1, 0.22)
        ctx.move_to(14, 10)
        ctx.line_to(34, 7)
        ctx.line_to(26, 22)
        ctx.close_path()
        ctx.fill()
        # cracks grow with the damage taken
        cracks = [
            [(32, 6), (28, 18), (34, 26), (30, 34)],
            [(58, 30), (46, 32), (42, 42)],
            [(8, 40), (20, 36), (24, 46)],
            [(40, 58), (38, 46), (46, 40), (52, 44)],
        ]
        ctx.set_line_width(2.2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_source_rgb(*rgb(dark(base, 0.7)))
        for crack in cracks[: 5 - hits_left]:
            ctx.move_to(*crack[0])
            for p in crack[1:]:
                ctx.line_to(*p)
            ctx.stroke()
        # pips: one per hit still needed
        spacing = 8.5
        x0 = C - spacing * (hits_left - 1) / 2
        for k in range(hits_left):
            shapes.circle(ctx, x0 + k * spacing, 48, 3.2)
            ctx.set_source_rgb(1.0, 0.93, 0.7)
            ctx.fill_preserve()
            ctx.set_line_width(1.3)
            ctx.set_source_rgb(*rgb(dark(base, 0.7)))
            ctx.stroke()
    return _shaded(paint)


def lock():
    """Chains and a padlock over a piece; the piece stays readable in the middle."""
    def paint(ctx, w, h):
        steel = (200, 205, 220)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        for (x0, y0, x1, y1) in [(4, 4, 60, 60), (60, 4, 4, 60)]:
            n = 7
            for k in range(n):
                t = (k + 0.5) / n
                x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
                ctx.save()
                ctx.translate(x, y)
                ctx.rotate(math.atan2(y1 - y0, x1 - x0) + (math.pi / 2 if k % 2 else 0))
                ctx.scale(1.0, 0.55)
                shapes.circle(ctx, 0, 0, 5.2)
                ctx.restore()
                ctx.set_line_width(3.6)
                ctx.set_source_rgb(*rgb(dark(steel, 0.55)))
                ctx.stroke_preserve()
                ctx.set_line_width(2.0)
                ctx.set_source_rgb(*rgb(steel))
                ctx.stroke()
        # padlock at the crossing
        ctx.set_line_width(3.4)
        ctx.set_source_rgb(0.45, 0.3, 0.05)
        ctx.arc(C, C - 3, 6.5, math.pi, 2 * math.pi)
        ctx.stroke()
        ctx.set_line_width(2.0)
        ctx.set_source_rgb(0.95, 0.85, 0.5)
        ctx.arc(C, C - 3, 6.5, math.pi, 2 * math.pi)
        ctx.stroke()
        shapes.rounded_rect(ctx, C - 10, C - 3, 20, 16, 4)
        g = cairo.LinearGradient(0, C - 3, 0, C + 13)
        g.add_color_stop_rgb(0, 1.0, 0.88, 0.35)
        g.add_color_stop_rgb(1, 0.85, 0.55, 0.05)
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(1.8)
        ctx.set_source_rgb(0.5, 0.3, 0.02)
        ctx.stroke()
        shapes.circle(ctx, C, C + 3.5, 2.4)
        ctx.fill()
        ctx.rectangle(C - 1, C + 4, 2, 5)
        ctx.fill()
    return _shaded(paint, shadow=True)


def diamond():
    def paint(ctx, w, h):
        s = 25
        cx, cy = C, C + 2
        _diamond_shape(ctx, cx, cy, s)
        g = cairo.LinearGradient(cx - s, cy - s, cx + s, cy + s)
        g.add_color_stop_rgb(0, 0.85, 1.0, 1.0)
        g.add_color_stop_rgb(0.5, 0.35, 0.85, 1.0)
        g.add_color_stop_rgb(1, 0.1, 0.45, 0.9)
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2.2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgb(0.08, 0.3, 0.62)
        ctx.stroke()
        # facets
        ctx.set_line_width(1.2)
        ctx.set_source_rgba(1, 1, 1, 0.75)
        top = cy - s * 0.35
        ctx.move_to(cx - s, top)
        ctx.line_to(cx + s, top)
        for xa, xb in [(-0.55, -0.3), (0.55, 0.3), (-0.05, 0.05)]:
            ctx.move_to(cx + xa * s, cy - s * 0.8)
            ctx.line_to(cx + xb * s, top)
            ctx.line_to(cx, cy + s)
        ctx.stroke()
        ctx.set_source_rgba(1, 1, 1, 0.55)
        ctx.move_to(cx - s * 0.55, cy - s * 0.8)
        ctx.line_to(cx - s * 0.3, top)
        ctx.line_to(cx - s, top)
        ctx.close_path()
        ctx.fill()
        shapes.star(ctx, cx + s * 0.55, cy - s * 0.62, 5, 1.4, 4, 0.3, 0)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    return _shaded(paint, glow_colour=(160, 230, 255))


def turtle(size):
    """The sea animal: a friendly turtle, top view, drawn for a square of size."""
    k = size / 128.0

    def paint(ctx, w, h):
        ctx.scale(k, k)
        skin = (120, 210, 150)
        shell = (60, 150, 120)
        ctx.set_line_width(3)
        for (x, y, a) in [(34, 36, -40), (94, 36, 40), (36, 94, 220), (92, 94, 140)]:  # flippers
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(math.radians(a))
            ctx.scale(1.0, 0.55)
            shapes.circle(ctx, 0, -8, 17)
            ctx.restore()
            ctx.set_source_rgb(*rgb(skin))
            ctx.fill_preserve()
            ctx.set_source_rgb(*rgb(dark(skin, 0.5)))
            ctx.stroke()
        shapes.circle(ctx, 64, 18, 15)  # head
        ctx.set_source_rgb(*rgb(skin))
        ctx.fill_preserve()
        ctx.set_source_rgb(*rgb(dark(skin, 0.5)))
        ctx.stroke()
        for dx in (-6, 6):
            shapes.circle(ctx, 64 + dx, 14, 3.2)
            ctx.set_source_rgb(0.08, 0.12, 0.1)
            ctx.fill()
            shapes.circle(ctx, 64 + dx + 1, 13, 1.1)
            ctx.set_source_rgb(1, 1, 1)
            ctx.fill()
        ctx.save()
        ctx.translate(64, 68)
        ctx.scale(1.0, 1.12)
        shapes.circle(ctx, 0, 0, 38)
        ctx.restore()
        g = cairo.RadialGradient(54, 52, 4, 64, 68, 44)
        g.add_color_stop_rgb(0, *rgb(light(shell, 0.45)))
        g.add_color_stop_rgb(1, *rgb(dark(shell, 0.35)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(4)
        ctx.set_source_rgb(*rgb(dark(shell, 0.6)))
        ctx.stroke()
        ctx.set_line_width(2.5)
        ctx.set_source_rgba(*rgb(light(shell, 0.6), 0.9))
        shapes.regular(ctx, 64, 68, 15, 6, 0, 3)
        ctx.stroke()
        for a in range(6):
            ang = math.radians(a * 60)
            ctx.move_to(64 + 15 * math.cos(ang), 68 + 15 * math.sin(ang))
            ctx.line_to(64 + 36 * math.cos(ang), 68 + 40 * math.sin(ang))
        ctx.stroke()
    img = canvas.draw(size, size, paint)
    return canvas.stack(canvas.shadow(img, 2.5 * k + 1, (0, 2), 0.45), img)


def placeholder():
    """Never shown (the slot is invisible); a faint dot helps when debugging."""
    def paint(ctx, w, h):
        shapes.circle(ctx, C, C, 6)
        ctx.set_source_rgba(1, 1, 1, 0.25)
        ctx.fill()
    return canvas.draw(S, S, paint)


def frames():
    out = {
        "star.png": star(),
        "game_cell_type_yezi.png": leaf(),
        "game_cell_type_boli1.png": glass(2),
        "game_cell_type_boli2.png": glass(1),
        "game_cell_type_bingdu.png": virus(),
        "game_cell_type_bingdufashengqi.png": virus_maker(),
        "cloud1.png": cloud(1, False),
        "cloud2.png": cloud(1, True),
        "cloud3.png": cloud(2, False),
        "game_cell_state_lock.png": lock(),
        "diamond.png": diamond(),
        "sea_animal.png": turtle(128),
        "sea_animal0.png": turtle(64),
        "bomb1.png": placeholder(),
    }
    for n in range(1, 6):
        out[f"game_cell_type_yanshi{n}.png"] = stone(6 - n)
    return out
