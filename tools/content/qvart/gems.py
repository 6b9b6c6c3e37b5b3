"""The coloured pieces: seven gems and, per level colour, the row, column,
explosive and countdown-bomb specials, plus the colour bomb.

Every frame is 64 x 64 (one cell at 1 pixel per unit). Specials keep their gem's
colour and silhouette and add a pattern that reads without colour: stripes
across for a row piece, stripes down for a column piece, a ring for the
explosive, a fuse and a dial for the countdown bomb. The bomb's dial stays
clear in the middle because the game writes the countdown there.
"""

import math

import cairo

from . import canvas, shapes
from .palette import GEMS, COLOUR_ORDER, light, dark, rgb

SIZE = 64
C = SIZE / 2

# Frame names, as the cells ask for them.
GEM_FRAME = {c: f"play_{c}.png" for c in COLOUR_ORDER}
GEM_FRAME["violet"] = "j7.png"


def silhouette(colour, r=25.0, size=SIZE):
    def paint(ctx, w, h):
        shapes.gem_path(ctx, colour, w / 2, h / 2, r)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    return canvas.draw(size, size, paint)


def body(colour, r=25.0, base=None, size=SIZE):
    """The soft-shaded gem: gradient body, dark rim, inner light and gloss."""
    c = base or GEMS[colour]
    cx = cy = size / 2

    def paint(ctx, w, h):
        shapes.gem_path(ctx, colour, cx, cy, r)
        path = ctx.copy_path()
        g = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.45, r * 0.1, cx, cy, r * 1.25)
        g.add_color_stop_rgb(0.0, *rgb(light(c, 0.55)))
        g.add_color_stop_rgb(0.45, *rgb(c))
        g.add_color_stop_rgb(1.0, *rgb(dark(c, 0.38)))
        ctx.set_source(g)
        ctx.fill_preserve()
        # bottom reflected light keeps the piece from looking flat
        ctx.save()
        ctx.clip_preserve()
        lg = cairo.LinearGradient(0, cy + r * 0.3, 0, cy + r * 1.1)
        lg.add_color_stop_rgba(0, *rgb(light(c, 0.4), 0.0))
        lg.add_color_stop_rgba(1, *rgb(light(c, 0.4), 0.55))
        ctx.set_source(lg)
        ctx.fill_preserve()
        ctx.restore()
        ctx.set_line_width(2.6)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgb(*rgb(dark(c, 0.5)))
        ctx.stroke()
        # inner light rim
        ctx.new_path()
        ctx.append_path(path)
        ctx.save()
        ctx.clip()
        ctx.append_path(path)
        ctx.set_line_width(4.5)
        ctx.set_source_rgba(*rgb(light(c, 0.6), 0.45))
        ctx.stroke()
        # gloss: a soft oval in the upper left
        gl = cairo.RadialGradient(cx - r * 0.32, cy - r * 0.5, 0, cx - r * 0.32, cy - r * 0.5, r * 0.62)
        gl.add_color_stop_rgba(0, 1, 1, 1, 0.95)
        gl.add_color_stop_rgba(0.55, 1, 1, 1, 0.5)
        gl.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.save()
        ctx.translate(cx - r * 0.32, cy - r * 0.5)
        ctx.scale(1.0, 0.62)
        ctx.translate(-(cx - r * 0.32), -(cy - r * 0.5))
        ctx.set_source(gl)
        shapes.circle(ctx, cx - r * 0.32, cy - r * 0.5, r * 0.62)
        ctx.fill()
        ctx.restore()
        # tiny sparkle
        ctx.set_source_rgba(1, 1, 1, 0.95)
        shapes.circle(ctx, cx - r * 0.42, cy - r * 0.42, r * 0.09)
        ctx.fill()
        ctx.restore()
    return canvas.draw(size, size, paint)


def gem(colour):
    b = body(colour)
    return canvas.stack(canvas.shadow(b, 2.0, (0, 2), 0.5), b)


def _stripes(colour, vertical):
    c = GEMS[colour]

    def paint(ctx, w, h):
        shapes.gem_path(ctx, colour, C, C, 25)
        ctx.clip()
        for k in (-1, 0, 1):
            pos = C + k * 12.5
            if vertical:
                g = cairo.LinearGradient(pos - 4, 0, pos + 4, 0)
            else:
                g = cairo.LinearGradient(0, pos - 4, 0, pos + 4)
            g.add_color_stop_rgba(0, 1, 1, 1, 0)
            g.add_color_stop_rgba(0.3, *rgb(light(c, 0.85), 0.95))
            g.add_color_stop_rgba(0.7, *rgb(light(c, 0.85), 0.95))
            g.add_color_stop_rgba(1, 1, 1, 1, 0)
            ctx.set_source(g)
            if vertical:
                ctx.rectangle(pos - 4, 0, 8, h)
            else:
                ctx.rectangle(0, pos - 4, w, 8)
            ctx.fill()
    return canvas.draw(SIZE, SIZE, paint)


def _arrows(vertical):
    """Small white chevrons at the two ends of the beam direction."""
    def paint(ctx, w, h):
        ctx.set_line_width(2.4)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        for sgn in (-1, 1):
            ctx.save()
            ctx.translate(C, C)
            if vertical:
                ctx.rotate(math.pi / 2)
            tip = sgn * 30.5
            ctx.move_to(tip - sgn * 4.5, -4.5)
            ctx.line_to(tip, 0)
            ctx.line_to(tip - sgn * 4.5, 4.5)
            ctx.restore()
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.stroke()
    return canvas.draw(SIZE, SIZE, paint)


def line_special(colour, vertical):
    c = GEMS[colour]
    b = body(colour)
    stripes = _stripes(colour, vertical)
    arrows = _arrows(vertical)
    halo = canvas.glow(b, light(c, 0.5), 3.5, 0.85)
    return canvas.stack(halo, canvas.shadow(b, 2.0, (0, 2), 0.45), b, stripes,
                        canvas.shadow(arrows, 1.0, (0, 1), 0.6, dark(c, 0.6)), arrows)


def explosive(colour):
    """Gem wrapped in a bright ring: the 3 x 3 blast piece."""
    c = GEMS[colour]
    b = body(colour, r=19.5)

    def ring(ctx, w, h):
        ctx.set_line_width(5.0)
        shapes.circle(ctx, C, C, 27.0)
        g = cairo.LinearGradient(0, 4, 0, 60)
        g.add_color_stop_rgb(0, *rgb(light(c, 0.9)))
        g.add_color_stop_rgb(1, *rgb(light(c, 0.35)))
        ctx.set_source(g)
        ctx.stroke_preserve()
        ctx.set_line_width(1.4)
        ctx.set_source_rgb(*rgb(dark(c, 0.45)))
        shapes.circle(ctx, C, C, 29.6)
        ctx.stroke()
        shapes.circle(ctx, C, C, 24.4)
        ctx.stroke()
        # four studs on the ring
        for k in range(4):
            a = math.radians(45 + 90 * k)
            shapes.circle(ctx, C + 27 * math.cos(a), C + 27 * math.sin(a), 3.2)
            ctx.set_source_rgb(1, 1, 1)
            ctx.fill_preserve()
            ctx.set_line_width(1.0)
            ctx.set_source_rgb(*rgb(dark(c, 0.45)))
            ctx.stroke()
    r = canvas.draw(SIZE, SIZE, ring)
    inner_glow = canvas.glow(b, light(c, 0.7), 4, 1.0)
    return canvas.stack(canvas.shadow(r, 2.0, (0, 2), 0.5), inner_glow, r, canvas.shadow(b, 1.5, (0, 1.5), 0.4), b)


def countdown_bomb(colour):
    """The gem darkened, with a fuse and a clear dial in the middle for the number."""
    c = GEMS[colour]
    b = body(colour, r=23.5, base=dark(c, 0.12))

    def parts(ctx, w, h):
        # dial for the countdown digits
        shapes.circle(ctx, C, C + 1, 13.5)
        g = cairo.RadialGradient(C, C - 4, 1, C, C + 1, 14)
        g.add_color_stop_rgb(0, *rgb(dark(c, 0.55)))
        g.add_color_stop_rgb(1, *rgb(dark(c, 0.78)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2.2)
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.stroke()
        # fuse
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_width(3.2)
        ctx.move_to(C + 13, C - 17)
        ctx.curve_to(C + 17, C - 25, C + 22, C - 24, C + 24, C - 28)
        ctx.set_source_rgb(0.35, 0.24, 0.16)
        ctx.stroke()
        # spark
        shapes.star(ctx, C + 25, C - 28.5, 5.5, 2.2, 5, 0.6)
        ctx.set_source_rgb(1.0, 0.92, 0.35)
        ctx.fill()
        shapes.circle(ctx, C + 25, C - 28.5, 1.6)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    p = canvas.draw(SIZE, SIZE, parts)
    spark_glow = canvas.glow(p, (255, 210, 80), 2.5, 0.6)
    return canvas.stack(canvas.shadow(b, 2.0, (0, 2), 0.5), b, spark_glow, p)


def colour_bomb():
    """A dark sphere with rainbow swirls and sprinkles: clears one colour."""
    r = 26.5
    hues = [GEMS[c] for c in ("red", "orange", "yellow", "green", "blue", "violet", "pink")]

    def paint(ctx, w, h):
        shapes.circle(ctx, C, C, r)
        ctx.save()
        ctx.clip()
        ctx.set_source_rgb(0.16, 0.1, 0.32)
        ctx.paint()
        n = len(hues)
        for i, hcol in enumerate(hues):
            a0 = 2 * math.pi * i / n
            ctx.move_to(C, C)
            steps = 24
            for s in range(steps + 1):  # swirl: wedge edges bend with radius
                t = s / steps
                ang = a0 + t * 0.9
                ctx.line_to(C + r * 1.2 * t * math.cos(ang + 0.0), C + r * 1.2 * t * math.sin(ang))
            for s in range(steps, -1, -1):
                t = s / steps
                ang = a0 + 2 * math.pi / n * 0.62 + t * 0.9
                ctx.line_to(C + r * 1.2 * t * math.cos(ang), C + r * 1.2 * t * math.sin(ang))
            ctx.close_path()
            ctx.set_source_rgb(*rgb(light(hcol, 0.12)))
            ctx.fill()
        shade = cairo.RadialGradient(C - 8, C - 10, 2, C, C, r)
        shade.add_color_stop_rgba(0, 1, 1, 1, 0.35)
        shade.add_color_stop_rgba(0.55, 1, 1, 1, 0.0)
        shade.add_color_stop_rgba(1, 0.05, 0.0, 0.15, 0.55)
        ctx.set_source(shade)
        ctx.paint()
        ctx.restore()
        shapes.circle(ctx, C, C, r)
        ctx.set_line_width(2.4)
        ctx.set_source_rgb(0.18, 0.1, 0.34)
        ctx.stroke()
        # gloss and sprinkles
        ctx.save()
        ctx.translate(C - 9, C - 13)
        ctx.scale(1, 0.55)
        gl = cairo.RadialGradient(0, 0, 0, 0, 0, 11)
        gl.add_color_stop_rgba(0, 1, 1, 1, 0.95)
        gl.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(gl)
        shapes.circle(ctx, 0, 0, 11)
        ctx.fill()
        ctx.restore()
        for k, (dx, dy) in enumerate([(9, -6), (-12, 8), (4, 13), (14, 6), (-4, -2), (-15, -6)]):
            shapes.circle(ctx, C + dx, C + dy, 1.8)
            ctx.set_source_rgba(1, 1, 1, 0.9 if k % 2 == 0 else 0.7)
            ctx.fill()
    b = canvas.draw(SIZE, SIZE, paint)
    aura = canvas.glow(b, (255, 240, 255), 3, 0.7)
    return canvas.stack(aura, canvas.shadow(b, 2, (0, 2), 0.5), b)


def frames():
    """All coloured-piece frames, name -> 64 x 64 picture."""
    out = {}
    for colour in COLOUR_ORDER + ["violet"]:
        out[GEM_FRAME[colour]] = gem(colour)
    for colour in COLOUR_ORDER:
        out[f"play_{colour}_01.png"] = line_special(colour, vertical=True)
        out[f"play_{colour}_02.png"] = line_special(colour, vertical=False)
        out[f"play_{colour}_effect_bg.png"] = explosive(colour)
        out[f"play_bomb_{colour}.png"] = countdown_bomb(colour)
    out["d7.png"] = countdown_bomb("violet")
    out["play_5xiao.png"] = colour_bomb()
    return out


