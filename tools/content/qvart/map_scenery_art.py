"""The pictures of what grows on the level map (placed by map_scenery.py):
trees, pines, bushes, mushrooms, palms, cacti, corals and seaweed, each
drawn standing on its picture's bottom middle with a soft ground shadow;
and the drawing helpers the map's other scenery (map_props.py) shares.
"""

import math

import cairo

from . import canvas, shapes
from .palette import dark, light, rgb


def outline(ctx, colour, width=2.0):
    ctx.set_source_rgb(*rgb(dark(colour, 0.45)))
    ctx.set_line_width(width)
    ctx.stroke_preserve()


def fill(ctx, colour, x0, y0, x1, y1, lit=0.25, shade=0.2):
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
        fill(ctx, trunk, w / 2 - 5, 0, w / 2 + 5, 0)
        outline(ctx, trunk, 1.5)
        ctx.new_path()
        for cx, cy, r in ((w / 2 - 13, h - 44, 16), (w / 2 + 13, h - 44, 16), (w / 2, h - 60, 20)):
            ctx.new_sub_path()
            ctx.arc(cx, cy, r, 0, 2 * math.pi)
        fill(ctx, canopy, w / 2 - 20, h - 80, w / 2 + 20, h - 30)
        outline(ctx, canopy)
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
            fill(ctx, colour, w / 2 - half, 0, w / 2 + half, 0, 0.2, 0.3)
            outline(ctx, colour, 1.5)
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
        fill(ctx, colour, 0, h - 40, 0, h - 6)
        outline(ctx, colour)
        ctx.new_path()
        for cx, cy in ((w / 2 - 8, h - 26), (w / 2 + 10, h - 20), (w / 2 + 2, h - 32)):
            shapes.circle(ctx, cx, cy, 2.5)
            ctx.set_source_rgb(*rgb((255, 110, 130)))
            ctx.fill()
    return picture(54, 44, body)


def mushroom(cap, glow=False):
    def body(ctx, w, h):
        if glow:
            g = cairo.RadialGradient(w / 2, h - 30, 2, w / 2, h - 30, 28)
            g.add_color_stop_rgba(0, *rgb(cap, 0.55))
            g.add_color_stop_rgba(1, *rgb(cap, 0))
            ctx.set_source(g)
            ctx.paint()
        shapes.rounded_rect(ctx, w / 2 - 6, h - 26, 12, 20, 4)
        fill(ctx, (250, 240, 220), w / 2 - 6, 0, w / 2 + 6, 0)
        outline(ctx, (200, 180, 160), 1.5)
        ctx.new_path()
        ctx.arc(w / 2, h - 24, 18, math.pi, 2 * math.pi)
        ctx.close_path()
        fill(ctx, cap, 0, h - 42, 0, h - 24, 0.3, 0.15)
        outline(ctx, cap)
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
        fill(ctx, (170, 120, 70), w / 2 - 4, 0, w / 2 + 8, 0)
        outline(ctx, (170, 120, 70), 1.5)
        ctx.new_path()
        top = (w / 2 + 17, h - 92)
        for angle in (-160, -120, -70, -25, 15, 200):
            a = math.radians(angle)
            tip = (top[0] + 38 * math.cos(a), top[1] + 30 * math.sin(a) + 14)
            mid = (top[0] + 22 * math.cos(a), top[1] + 22 * math.sin(a) - 6)
            ctx.move_to(*top)
            ctx.curve_to(mid[0], mid[1] - 6, tip[0], tip[1] - 6, *tip)
            ctx.curve_to(tip[0], tip[1] + 2, mid[0], mid[1] + 6, *top)
            fill(ctx, (70, 170, 70), top[0] - 30, 0, top[0] + 30, 0)
            outline(ctx, (70, 170, 70), 1.2)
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
        fill(ctx, colour, 0, h - 42, 0, h - 8, 0.2, 0.25)
        outline(ctx, colour)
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


def cactus():
    def body(ctx, w, h):
        green = (80, 170, 90)
        shapes.rounded_rect(ctx, w / 2 - 8, h - 74, 16, 70, 8)
        shapes.rounded_rect(ctx, w / 2 - 26, h - 52, 10, 26, 5)
        shapes.rounded_rect(ctx, w / 2 - 26, h - 30, 24, 10, 5)
        shapes.rounded_rect(ctx, w / 2 + 16, h - 62, 10, 30, 5)
        shapes.rounded_rect(ctx, w / 2 + 2, h - 36, 24, 10, 5)
        fill(ctx, green, w / 2 - 26, 0, w / 2 + 26, 0)
        outline(ctx, green)
        ctx.new_path()
        shapes.circle(ctx, w / 2, h - 76, 4)
        ctx.set_source_rgb(*rgb((255, 120, 160)))
        ctx.fill()
    return picture(60, 82, body, 0.3)
