"""Portraits of the desktop sandbox's made-up people (the player and seven
friends; src/social/sandbox_friends.cpp names them): a head and shoulders on
a soft gradient, each with its own background, skin, hair and shirt, drawn
at the default friend picture's size (100 x 96) so they fit the same frame.
Picture 0 is the player: a gold background with a star on the shirt.
"""

import cairo

from . import canvas, shapes
from .palette import GOLD, dark, light, rgb

W, H = 100, 96

# (background, skin, hair, shirt, hairstyle)
PEOPLE = [
    ((255, 214, 110), (241, 194, 160), (92, 58, 34), (122, 78, 214), "short"),
    ((140, 214, 200), (226, 170, 132), (40, 30, 30), (240, 58, 74), "long"),
    ((170, 196, 255), (170, 112, 78), (30, 24, 22), (255, 204, 38), "curly"),
    ((255, 178, 190), (250, 210, 180), (214, 120, 40), (52, 142, 255), "bun"),
    ((196, 230, 150), (205, 150, 110), (120, 118, 126), (255, 132, 28), "bald"),
    ((214, 190, 255), (120, 80, 56), (20, 16, 14), (70, 204, 92), "long"),
    ((255, 200, 150), (236, 186, 150), (180, 40, 60), (44, 26, 84), "curly"),
    ((160, 220, 240), (214, 160, 120), (60, 40, 24), (255, 96, 196), "short"),
]


def _hair_back(ctx, style, hair):
    ctx.set_source_rgb(*rgb(hair))
    if style == "long":
        shapes.rounded_rect(ctx, W / 2 - 25, 22, 50, 52, 20)
        ctx.fill()
    elif style == "bun":
        shapes.circle(ctx, W / 2, 15, 11)
        ctx.fill()


def _hair_front(ctx, style, hair):
    ctx.set_source_rgb(*rgb(hair))
    if style == "bald":
        for dx in (-19, 19):
            shapes.circle(ctx, W / 2 + dx, 40, 6)
            ctx.fill()
        return
    if style == "curly":
        for dx, dy, r in [(-16, 30, 9), (-6, 24, 10), (7, 24, 10), (17, 30, 9), (-21, 40, 6), (22, 40, 6)]:
            shapes.circle(ctx, W / 2 + dx, dy, r)
            ctx.fill()
        return
    # a cap of hair over the top of the head, parted to one side
    ctx.save()
    ctx.arc(W / 2, 44, 22, 3.3, 6.12)
    ctx.curve_to(W / 2 + 14, 30, W / 2 - 2, 34, W / 2 - 8, 28)
    ctx.close_path()
    ctx.fill()
    ctx.restore()


def portrait(background, skin, hair, shirt, style, player=False):
    def paint(ctx, w, h):
        g = cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgb(0, *rgb(light(background, 0.35)))
        g.add_color_stop_rgb(1, *rgb(background))
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(g)
        ctx.fill()
        _hair_back(ctx, style, hair)
        # shoulders
        ctx.save()
        ctx.translate(w / 2, h * 1.04)
        ctx.scale(1.0, 0.62)
        shapes.circle(ctx, 0, 0, w * 0.42)
        ctx.restore()
        ctx.set_source_rgb(*rgb(shirt))
        ctx.fill()
        if player:
            shapes.star(ctx, w / 2, h - 13, 9, 4)
            ctx.set_source_rgb(*rgb(GOLD))
            ctx.fill()
        # neck and head
        shapes.rounded_rect(ctx, w / 2 - 7, 56, 14, 16, 4)
        ctx.set_source_rgb(*rgb(dark(skin, 0.12)))
        ctx.fill()
        shapes.circle(ctx, w / 2, 44, 20)
        ctx.set_source_rgb(*rgb(skin))
        ctx.fill()
        _hair_front(ctx, style, hair)
        # eyes and a smile
        ctx.set_source_rgb(*rgb((40, 30, 40)))
        for dx in (-7, 7):
            shapes.circle(ctx, w / 2 + dx, 45, 2.2)
            ctx.fill()
        ctx.set_line_width(2)
        ctx.arc(w / 2, 49, 7, 0.5, 2.64)
        ctx.stroke()
        ctx.set_source_rgba(*rgb((255, 120, 120), 0.35))
        for dx in (-12, 12):
            shapes.circle(ctx, w / 2 + dx, 52, 3.5)
            ctx.fill()
    return canvas.draw(W, H, paint)


def make(out):
    for i, (background, skin, hair, shirt, style) in enumerate(PEOPLE):
        out.png(f"images/sandbox_friend_{i}.png", portrait(background, skin, hair, shirt, style, player=i == 0))
