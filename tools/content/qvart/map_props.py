"""The pictures of the level map's other scenery (placed by map_scenery.py):
rocks, fish, snowmen, crystals, lanterns, candy, clouds and balloons. Fish,
clouds and balloons float and have no ground shadow.
"""

import math

import cairo

from . import canvas, shapes
from .map_scenery_art import fill as _fill, outline as _outline, picture
from .palette import rgb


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
