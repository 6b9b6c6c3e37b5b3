"""The pictures of the title screen and the loading screen: the backdrop both
share, the game's title, and the big play button with the glow it pulses in.

The backdrop is a cover taller than any phone (460 x 1100): the screens hold it
by its bottom edge and do not fit it to the screen height, so a tall screen
sees more sky and a tablet less. Its light rays meet where the title and the
play button sit on a 9:16 screen.
"""

import math

import cairo
import numpy as np

from . import canvas, shapes, text, ui_kit
from .palette import GEMS, light, rgb

COVER_W, COVER_H = 460, 1100
# The rays' centre, in the cover's pixels from its top: 520 layout units above the bottom.
RAYS_AT = (COVER_W / 2, COVER_H - 520)
PLAY_W, PLAY_H = 264, 112


def backdrop():
    rng = np.random.default_rng(15)

    def sky(ctx, w, h):
        g = cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgb(0.0, *rgb((34, 20, 96)))
        g.add_color_stop_rgb(0.45, *rgb((104, 52, 178)))
        g.add_color_stop_rgb(0.8, *rgb((214, 84, 170)))
        g.add_color_stop_rgb(1.0, *rgb((255, 150, 120)))
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(g)
        ctx.fill()
        cx, cy = RAYS_AT
        for i in range(18):  # rays from behind the title
            a = i * 2 * math.pi / 18
            ctx.move_to(cx, cy)
            ctx.arc(cx, cy, 900, a, a + math.pi / 22)
            ctx.close_path()
        g = cairo.RadialGradient(cx, cy, 20, cx, cy, 620)
        g.add_color_stop_rgba(0, 1, 0.95, 0.85, 0.16)
        g.add_color_stop_rgba(1, 1, 0.95, 0.85, 0.0)
        ctx.set_source(g)
        ctx.fill()
        g = cairo.RadialGradient(cx, cy, 10, cx, cy, 300)  # the warm light the rays come from
        g.add_color_stop_rgba(0, 1, 0.9, 0.75, 0.35)
        g.add_color_stop_rgba(1, 1, 0.9, 0.75, 0.0)
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(g)
        ctx.fill()

    def bokeh(ctx, w, h):
        for _ in range(46):
            x, y, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(4, 20)
            shapes.circle(ctx, x, y, r)
            ctx.set_source_rgba(1, 1, 1, rng.uniform(0.05, 0.16))
            ctx.fill()

    def drifting_gems(ctx, w, h):
        names = list(GEMS)
        for i in range(16):  # large faint pieces far away, none under the title or the play button
            x = rng.uniform(20, w - 20)
            y = rng.uniform(40, h - 40)
            if abs(x - RAYS_AT[0]) < 150 and abs(y - RAYS_AT[1]) < 300:
                x = x + 200 if x < RAYS_AT[0] else x - 200
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(rng.uniform(-0.5, 0.5))
            shapes.gem_path(ctx, names[i % len(names)], 0, 0, rng.uniform(18, 34))
            ctx.set_source_rgba(*rgb(light(GEMS[names[i % len(names)]], 0.3), 0.22))
            ctx.fill()
            ctx.restore()

    img = canvas.draw(COVER_W, COVER_H, sky)
    far = canvas.blur(canvas.draw(COVER_W, COVER_H, drifting_gems), 2.5)
    near = canvas.blur(canvas.draw(COVER_W, COVER_H, bokeh), 1.2)
    return canvas.stack(img, far, near).convert("RGB")


def title():
    """The game's name, as big as the tallest screens allow (its letters at most 340 wide)."""
    word = text.word("Quorvale", 74, (255, 252, 210), (255, 160, 40), bold=3, outline=8, shadow=5,
                     ink=(70, 26, 110), gloss=0.45)
    w, h = canvas.size(word)
    if w > 340:
        w, h = 340, round(h * 340 / w)
        word = canvas.fit(word, w, h)
    pad = 14
    out = canvas.over(canvas.blank(w + 2 * pad, h + 2 * pad), word, (pad, pad))
    return canvas.stack(canvas.glow(out, (255, 200, 255), 9, 0.8), out)


def tagline():
    return text.word("a puzzle of gems", 24, (255, 255, 255), (255, 226, 250), bold=1, outline=3, shadow=2,
                     ink=(70, 26, 110), gloss=0.2)


def play_button(pressed=False):
    base = ui_kit.button(PLAY_W, PLAY_H, (70, 205, 80), pressed=pressed)
    label = text.word("PLAY", 50, (255, 255, 255), (236, 255, 200), bold=2, outline=5, shadow=3,
                      ink=(28, 96, 36), gloss=0.3)

    def triangle(ctx, w, h):
        shapes.rounded_polygon(ctx, [(6, 4), (w - 4, h / 2), (6, h - 4)], 5)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill_preserve()
        ctx.set_line_width(4)
        ctx.set_source_rgb(*rgb((28, 96, 36)))
        ctx.stroke()
    arrow = canvas.draw(40, 44, triangle)
    gap = 12
    (aw, ah), (lw, lh) = canvas.size(arrow), canvas.size(label)
    x = (PLAY_W - (aw + gap + lw)) // 2
    dy = 2 if pressed else -2  # the face of a pressed button sits lower
    out = base.copy()
    canvas.over(out, arrow, (x, (PLAY_H - ah) // 2 + dy - 2))
    canvas.over(out, label, (x + aw + gap, (PLAY_H - lh) // 2 + dy - 2))
    return out


def play_glow():
    def paint(ctx, w, h):
        ctx.save()
        ctx.translate(w / 2, h / 2)
        ctx.scale(1.0, h / w)
        g = cairo.RadialGradient(0, 0, 10, 0, 0, w / 2)
        g.add_color_stop_rgba(0, 1, 0.95, 0.6, 0.85)
        g.add_color_stop_rgba(0.55, 1, 0.85, 0.4, 0.35)
        g.add_color_stop_rgba(1, 1, 0.8, 0.3, 0.0)
        shapes.circle(ctx, 0, 0, w / 2)
        ctx.set_source(g)
        ctx.fill()
        ctx.restore()
    return canvas.draw(340, 180, paint)


def make(out):
    out.jpg("images/mainmenu_bg.jpg", backdrop())
    out.png("ui/mainmenu/title.png", title())
    out.png("ui/mainmenu/tagline.png", tagline())
    out.png("ui/mainmenu/btn_play.png", play_button())
    out.png("ui/mainmenu/btn_play_pressed.png", play_button(pressed=True))
    out.png("ui/mainmenu/play_glow.png", play_glow())
