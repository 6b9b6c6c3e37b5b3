"""Interface icons, drawn as vectors in a unit box and rendered at any size.

Two looks: `glyph(name, size)` is a white symbol with a dark outline and soft
shadow, to sit on a coloured button; `badge(name, size)` is a full-colour
picture (gem, coin, stars, gift, trophy ...) that stands on its own.
"""

import math

import cairo

from . import canvas, shapes
from .palette import INK, light, dark, rgb, GEMS

# --- white symbols: each draws a path or strokes in a 0..1 box ---------------


def _play(ctx):
    shapes.rounded_polygon(ctx, [(0.3, 0.18), (0.82, 0.5), (0.3, 0.82)], 0.06)
    ctx.fill()


def _pause(ctx):
    shapes.rounded_rect(ctx, 0.24, 0.18, 0.17, 0.64, 0.05)
    shapes.rounded_rect(ctx, 0.59, 0.18, 0.17, 0.64, 0.05)
    ctx.fill()


def _retry(ctx):
    ctx.set_line_width(0.13)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.arc(0.5, 0.52, 0.29, math.radians(-60), math.radians(230))
    ctx.stroke()
    shapes.rounded_polygon(ctx, [(0.58, 0.06), (0.9, 0.24), (0.6, 0.42)], 0.03)
    ctx.fill()


def _home(ctx):
    shapes.rounded_polygon(ctx, [(0.5, 0.12), (0.9, 0.48), (0.78, 0.48), (0.78, 0.86), (0.6, 0.86), (0.6, 0.62),
                                 (0.4, 0.62), (0.4, 0.86), (0.22, 0.86), (0.22, 0.48), (0.1, 0.48)], 0.03)
    ctx.fill()


def _cross(ctx):
    ctx.set_line_width(0.17)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(0.25, 0.25)
    ctx.line_to(0.75, 0.75)
    ctx.move_to(0.75, 0.25)
    ctx.line_to(0.25, 0.75)
    ctx.stroke()


def _plus(ctx):
    ctx.set_line_width(0.18)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(0.5, 0.2)
    ctx.line_to(0.5, 0.8)
    ctx.move_to(0.2, 0.5)
    ctx.line_to(0.8, 0.5)
    ctx.stroke()


def _check(ctx):
    ctx.set_line_width(0.16)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(0.2, 0.52)
    ctx.line_to(0.42, 0.74)
    ctx.line_to(0.82, 0.28)
    ctx.stroke()


def _speaker(ctx):
    shapes.rounded_polygon(ctx, [(0.12, 0.38), (0.3, 0.38), (0.52, 0.18), (0.52, 0.82), (0.3, 0.62), (0.12, 0.62)], 0.03)
    ctx.fill()


def _sound_on(ctx):
    _speaker(ctx)
    ctx.set_line_width(0.08)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for r in (0.16, 0.3):
        ctx.arc(0.52, 0.5, r, math.radians(-45), math.radians(45))
        ctx.stroke()


def _sound_off(ctx):
    _speaker(ctx)
    ctx.set_line_width(0.09)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(0.64, 0.36)
    ctx.line_to(0.88, 0.64)
    ctx.move_to(0.88, 0.36)
    ctx.line_to(0.64, 0.64)
    ctx.stroke()


def _note(ctx):
    ctx.set_line_width(0.08)
    ctx.move_to(0.42, 0.74)
    ctx.line_to(0.42, 0.2)
    ctx.line_to(0.8, 0.12)
    ctx.line_to(0.8, 0.64)
    ctx.stroke()
    for cx, cy in ((0.32, 0.74), (0.7, 0.66)):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(1.3, 1.0)
        shapes.circle(ctx, 0, 0, 0.1)
        ctx.restore()
        ctx.fill()


def _music_on(ctx):
    _note(ctx)


def _music_off(ctx):
    _note(ctx)
    ctx.set_line_width(0.1)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(0.14, 0.14)
    ctx.line_to(0.86, 0.86)
    ctx.stroke()


def _back(ctx):
    shapes.rounded_polygon(ctx, [(0.12, 0.5), (0.48, 0.16), (0.48, 0.36), (0.86, 0.36), (0.86, 0.64), (0.48, 0.64),
                                 (0.48, 0.84)], 0.04)
    ctx.fill()


def _cart(ctx):
    ctx.set_line_width(0.08)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(0.08, 0.2)
    ctx.line_to(0.22, 0.2)
    ctx.line_to(0.32, 0.64)
    ctx.line_to(0.8, 0.64)
    ctx.stroke()
    shapes.rounded_polygon(ctx, [(0.26, 0.3), (0.9, 0.3), (0.82, 0.56), (0.31, 0.56)], 0.03)
    ctx.fill()
    for x in (0.38, 0.74):
        shapes.circle(ctx, x, 0.8, 0.07)
        ctx.fill()


def _trophy(ctx):
    shapes.rounded_polygon(ctx, [(0.26, 0.14), (0.74, 0.14), (0.7, 0.46), (0.5, 0.6), (0.3, 0.46)], 0.05)
    ctx.fill()
    ctx.set_line_width(0.07)
    ctx.arc(0.26, 0.3, 0.12, math.radians(90), math.radians(270))
    ctx.stroke()
    ctx.arc_negative(0.74, 0.3, 0.12, math.radians(90), math.radians(-90))
    ctx.stroke()
    ctx.rectangle(0.45, 0.58, 0.1, 0.16)
    shapes.rounded_rect(ctx, 0.28, 0.74, 0.44, 0.12, 0.03)
    ctx.fill()


def _gift(ctx):
    shapes.rounded_rect(ctx, 0.16, 0.4, 0.68, 0.46, 0.05)
    shapes.rounded_rect(ctx, 0.1, 0.28, 0.8, 0.14, 0.04)
    ctx.fill()
    ctx.set_line_width(0.07)
    ctx.arc(0.38, 0.22, 0.1, 0, 2 * math.pi)
    ctx.stroke()
    ctx.arc(0.62, 0.22, 0.1, 0, 2 * math.pi)
    ctx.stroke()


def _video(ctx):
    shapes.rounded_rect(ctx, 0.08, 0.24, 0.6, 0.52, 0.08)
    ctx.fill()
    shapes.rounded_polygon(ctx, [(0.7, 0.5), (0.92, 0.3), (0.92, 0.7)], 0.03)
    ctx.fill()


def _star_outline(ctx):
    shapes.star(ctx, 0.5, 0.53, 0.44, 0.2, 5, 0.04)
    ctx.fill()


def _friends(ctx):
    for cx, s in ((0.36, 1.0), (0.68, 0.82)):
        shapes.circle(ctx, cx, 0.3 + (1 - s) * 0.1, 0.14 * s)
        ctx.fill()
        ctx.save()
        ctx.translate(cx, 0.78)
        ctx.scale(1.0, 0.8)
        ctx.arc(0, 0, 0.26 * s, math.pi, 2 * math.pi)
        ctx.restore()
        ctx.close_path()
        ctx.fill()


def _wifi_off(ctx):
    ctx.set_line_width(0.08)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for r in (0.14, 0.28, 0.42):
        ctx.arc(0.5, 0.78, r, math.radians(225), math.radians(315))
        ctx.stroke()
    shapes.circle(ctx, 0.5, 0.78, 0.06)
    ctx.fill()
    ctx.set_line_width(0.09)
    ctx.move_to(0.16, 0.16)
    ctx.line_to(0.84, 0.84)
    ctx.stroke()


def _clock(ctx):
    ctx.set_line_width(0.09)
    shapes.circle(ctx, 0.5, 0.52, 0.36)
    ctx.stroke()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(0.5, 0.52)
    ctx.line_to(0.5, 0.3)
    ctx.move_to(0.5, 0.52)
    ctx.line_to(0.66, 0.6)
    ctx.stroke()


def _more(ctx):
    for x in (0.24, 0.5, 0.76):
        shapes.circle(ctx, x, 0.5, 0.09)
        ctx.fill()


def _info(ctx):
    shapes.circle(ctx, 0.5, 0.24, 0.08)
    ctx.fill()
    shapes.rounded_rect(ctx, 0.42, 0.38, 0.16, 0.44, 0.05)
    ctx.fill()


def _percent(ctx):
    ctx.set_line_width(0.09)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(0.74, 0.22)
    ctx.line_to(0.26, 0.78)
    ctx.stroke()
    for cx, cy in ((0.3, 0.3), (0.7, 0.7)):
        shapes.circle(ctx, cx, cy, 0.1)
        ctx.stroke()


def _settings(ctx):
    shapes.star(ctx, 0.5, 0.5, 0.42, 0.32, 8, 0.03, -90)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    shapes.circle(ctx, 0.5, 0.5, 0.13)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)


GLYPHS = {
    "play": _play, "pause": _pause, "retry": _retry, "home": _home, "close": _cross, "plus": _plus,
    "check": _check, "sound_on": _sound_on, "sound_off": _sound_off, "music_on": _music_on,
    "music_off": _music_off, "back": _back, "shop": _cart, "trophy": _trophy, "gift": _gift,
    "video": _video, "rate": _star_outline, "friends": _friends, "wifi_off": _wifi_off, "clock": _clock,
    "more": _more, "info": _info, "discount": _percent, "settings": _settings,
}


def glyph(name, size, colour=(255, 255, 255), ink=INK):
    def paint(ctx, w, h):
        ctx.scale(w, h)
        ctx.set_source_rgb(*rgb(colour))
        GLYPHS[name](ctx)
    img = canvas.draw(size, size, paint)
    outline = canvas.glow(img, ink, max(1.0, size / 40), 1.0, passes=3)
    return canvas.stack(canvas.shadow(img, size / 30, (0, size / 24), 0.45), outline, img)


# --- full-colour pictures ------------------------------------------------------

def _currency_gem(ctx, s):
    c = (236, 64, 190)
    pts = [(0.5, 0.92), (0.06, 0.4), (0.24, 0.14), (0.76, 0.14), (0.94, 0.4)]
    shapes.rounded_polygon(ctx, [(x * s, y * s) for x, y in pts], s * 0.04)
    g = cairo.LinearGradient(0, 0, s, s)
    g.add_color_stop_rgb(0, *rgb(light(c, 0.55)))
    g.add_color_stop_rgb(0.6, *rgb(c))
    g.add_color_stop_rgb(1, *rgb(dark(c, 0.35)))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_line_width(s * 0.045)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*rgb(dark(c, 0.55)))
    ctx.stroke()
    ctx.set_line_width(s * 0.025)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.move_to(0.08 * s, 0.4 * s)
    ctx.line_to(0.92 * s, 0.4 * s)
    for a, b in ((0.24, 0.34), (0.76, 0.66), (0.5, 0.5)):
        ctx.move_to(a * s, 0.14 * s)
        ctx.line_to(b * s, 0.4 * s)
        ctx.line_to(0.5 * s, 0.92 * s)
    ctx.stroke()
    ctx.move_to(0.24 * s, 0.14 * s)
    ctx.line_to(0.34 * s, 0.4 * s)
    ctx.line_to(0.08 * s, 0.4 * s)
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.fill()


def _coin(ctx, s):
    shapes.circle(ctx, s / 2, s / 2, s * 0.44)
    g = cairo.RadialGradient(s * 0.38, s * 0.32, s * 0.05, s / 2, s / 2, s * 0.5)
    g.add_color_stop_rgb(0, 1.0, 0.96, 0.6)
    g.add_color_stop_rgb(0.6, 1.0, 0.78, 0.15)
    g.add_color_stop_rgb(1, 0.85, 0.5, 0.05)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_line_width(s * 0.05)
    ctx.set_source_rgb(0.6, 0.33, 0.02)
    ctx.stroke()
    shapes.circle(ctx, s / 2, s / 2, s * 0.32)
    ctx.set_line_width(s * 0.03)
    ctx.set_source_rgba(0.75, 0.45, 0.05, 0.8)
    ctx.stroke()
    shapes.star(ctx, s / 2, s * 0.52, s * 0.18, s * 0.08, 5, s * 0.01)
    ctx.set_source_rgb(1.0, 0.95, 0.6)
    ctx.fill()


def _star(ctx, s, filled=True):
    shapes.star(ctx, s / 2, s * 0.53, s * 0.46, s * 0.21, 5, s * 0.05)
    if filled:
        g = cairo.RadialGradient(s * 0.4, s * 0.35, s * 0.03, s / 2, s / 2, s * 0.55)
        g.add_color_stop_rgb(0, 1.0, 0.98, 0.7)
        g.add_color_stop_rgb(0.5, 1.0, 0.8, 0.12)
        g.add_color_stop_rgb(1, 0.95, 0.52, 0.02)
        ctx.set_source(g)
    else:
        ctx.set_source_rgba(0.25, 0.2, 0.45, 0.85)
    ctx.fill_preserve()
    ctx.set_line_width(s * 0.05)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*((0.6, 0.3, 0.02) if filled else (0.15, 0.1, 0.3)))
    ctx.stroke()
    if filled:
        shapes.star(ctx, s / 2, s * 0.53, s * 0.3, s * 0.14, 5, s * 0.03)
        ctx.set_source_rgba(1, 1, 0.85, 0.4)
        ctx.fill()


def _heart(ctx, s):
    shapes.heart(ctx, s / 2, s / 2, s * 0.42)
    g = cairo.RadialGradient(s * 0.35, s * 0.3, s * 0.03, s / 2, s / 2, s * 0.55)
    c = GEMS["red"]
    g.add_color_stop_rgb(0, *rgb(light(c, 0.6)))
    g.add_color_stop_rgb(0.6, *rgb(c))
    g.add_color_stop_rgb(1, *rgb(dark(c, 0.35)))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_line_width(s * 0.05)
    ctx.set_source_rgb(*rgb(dark(c, 0.55)))
    ctx.stroke()


def _colour_glyph(name, colour):
    def draw(ctx, s):
        ctx.save()
        ctx.scale(s, s)
        ctx.set_source_rgb(*rgb(colour))
        GLYPHS[name](ctx)
        ctx.restore()
    return draw


def _gift_box(ctx, s):
    box, ribbon = (90, 170, 250), (255, 90, 140)
    shapes.rounded_rect(ctx, s * 0.14, s * 0.42, s * 0.72, s * 0.48, s * 0.05)
    ctx.set_source_rgb(*rgb(box))
    ctx.fill_preserve()
    ctx.set_line_width(s * 0.04)
    ctx.set_source_rgb(*rgb(dark(box, 0.5)))
    ctx.stroke()
    shapes.rounded_rect(ctx, s * 0.08, s * 0.3, s * 0.84, s * 0.16, s * 0.04)
    ctx.set_source_rgb(*rgb(light(box, 0.25)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb(dark(box, 0.5)))
    ctx.stroke()
    ctx.rectangle(s * 0.44, s * 0.3, s * 0.12, s * 0.6)
    ctx.set_source_rgb(*rgb(ribbon))
    ctx.fill()
    ctx.set_line_width(s * 0.07)
    for cx in (0.36, 0.64):
        ctx.arc(s * cx, s * 0.22, s * 0.1, 0, 2 * math.pi)
        ctx.stroke()


BADGES = {
    "gem": _currency_gem, "coin": _coin, "star": _star, "star_empty": lambda c, s: _star(c, s, False),
    "heart": _heart, "gift": _gift_box,
}


def badge(name, size):
    def paint(ctx, w, h):
        BADGES[name](ctx, w)
    img = canvas.draw(size, size, paint)
    return canvas.stack(canvas.shadow(img, size / 32, (0, size / 28), 0.45), img)
