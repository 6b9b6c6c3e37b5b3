"""The store's pictures: the gem shop, the best-value offer, the video offer
and the desktop sandbox's stand-in for a rewarded video.

- Packs "ui/shop/pack_1..6.png" (84 x 72): gem heaps that grow with the
  pack, then a pouch, a chest and an overflowing chest, so the bigger packs
  read as bigger at a glance.
- Shop: its panel (352 wide, so that it still fits on the tallest phones,
  where dialogs grow by 1.25), the row cards (a gold one for the best deal)
  and the "best value" tag, and the title.
- Best-value offer: its panel with a warm rim, the rays behind the pack,
  the red discount burst, the line across the old price, and the title.
- Video offer: its panel, a screen with a play button and "+5", the title.
- Sandbox video: a made-up advertisement picture and a black cover.

Text that changes (amounts, prices, the countdown) is left to the layouts
(store_layouts.py); only titles are drawn here.
"""

import math

import cairo

from . import canvas, icons, shapes, text, ui_kit
from .palette import CREAM, GOLD, GOLD_DARK, dark, light, rgb

PACK_SIZE = (84, 72)
WARM_RIM = (236, 120, 40)
SKY_RIM = (60, 150, 230)


def _gem(ctx, x, y, s, angle=0.0):
    """A currency gem of size s with its top-left corner at (x, y), turned by angle degrees."""
    ctx.save()
    ctx.translate(x + s / 2, y + s / 2)
    ctx.rotate(math.radians(angle))
    ctx.translate(-s / 2, -s / 2)
    icons.BADGES["gem"](ctx, s)
    ctx.restore()


# Heaps, as (x, y, size, angle) from the back of the heap to its front.
HEAPS = {
    1: [(24, 14, 40, -8), (34, 26, 40, 10)],
    2: [(8, 22, 34, -14), (42, 20, 34, 12), (22, 8, 38, 0), (26, 30, 38, -4)],
    3: [(2, 32, 30, -18), (52, 30, 30, 16), (14, 14, 32, -8), (40, 10, 32, 10), (26, 2, 30, 0),
        (20, 34, 34, 4), (36, 36, 32, -10)],
}


def _heap(number):
    def paint(ctx, w, h):
        for x, y, s, a in HEAPS[number]:
            _gem(ctx, x, y, s, a)
    return paint


def _pouch(ctx, w, h):
    cloth = (170, 96, 210)
    ctx.move_to(18, 30)
    ctx.curve_to(2, 46, 6, 70, 42, 70)
    ctx.curve_to(78, 70, 82, 46, 66, 30)
    ctx.close_path()
    g = cairo.LinearGradient(0, 30, 0, 70)
    g.add_color_stop_rgb(0, *rgb(light(cloth, 0.25)))
    g.add_color_stop_rgb(1, *rgb(dark(cloth, 0.3)))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_line_width(2.5)
    ctx.set_source_rgb(*rgb(dark(cloth, 0.55)))
    ctx.stroke()
    for x, y, s, a in [(10, 4, 30, -14), (44, 4, 30, 14), (26, 0, 32, 0)]:
        _gem(ctx, x, y, s, a)
    shapes.rounded_rect(ctx, 16, 26, 52, 10, 5)  # the drawstring over the gems' feet
    ctx.set_source_rgb(*rgb(GOLD))
    ctx.fill_preserve()
    ctx.set_line_width(2)
    ctx.set_source_rgb(*rgb(GOLD_DARK))
    ctx.stroke()


def _chest(big):
    wood, band = (176, 98, 46), (255, 196, 60)

    def paint(ctx, w, h):
        top = 30 if big else 34
        gems = [(4, 6, 28, -18), (52, 6, 28, 18), (16, 0, 30, -6), (38, 0, 30, 8), (28, 10, 28, 0)]
        if big:
            gems += [(-2, 18, 24, -30), (62, 18, 24, 30), (26, -4, 30, 0)]
        shapes.rounded_rect(ctx, 6, top - 10, w - 12, 16, 6)  # the open lid behind
        ctx.set_source_rgb(*rgb(dark(wood, 0.35)))
        ctx.fill()
        for x, y, s, a in gems:
            _gem(ctx, x, y + (top - 34), s, a)
        shapes.rounded_rect(ctx, 6, top, w - 12, h - top - 2, 7)
        g = cairo.LinearGradient(0, top, 0, h)
        g.add_color_stop_rgb(0, *rgb(light(wood, 0.2)))
        g.add_color_stop_rgb(1, *rgb(dark(wood, 0.3)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2.5)
        ctx.set_source_rgb(*rgb(dark(wood, 0.6)))
        ctx.stroke()
        for x in (16, w - 22):
            ctx.rectangle(x, top, 6, h - top - 2)
        ctx.rectangle(6, top + 6, w - 12, 6)
        ctx.set_source_rgb(*rgb(band))
        ctx.fill()
        shapes.rounded_rect(ctx, w / 2 - 7, top + 4, 14, 16, 3)  # the lock
        ctx.set_source_rgb(*rgb(light(band, 0.2)))
        ctx.fill_preserve()
        ctx.set_line_width(1.5)
        ctx.set_source_rgb(*rgb(GOLD_DARK))
        ctx.stroke()
        if big:  # spilling over the front
            for x, y, s, a in [(-2, 46, 24, -24), (60, 47, 24, 22), (12, 50, 20, 8)]:
                _gem(ctx, x, y, s, a)
    return paint


def _sparkles(img, points):
    def paint(ctx, w, h):
        for x, y, r in points:
            shapes.star(ctx, x, y, r, r * 0.3, 4, 0.5, 0)
            ctx.set_source_rgba(1, 1, 0.85, 0.95)
            ctx.fill()
    return canvas.stack(img, canvas.draw(*canvas.size(img), paint))


def pack(number):
    w, h = PACK_SIZE
    paint = {1: _heap(1), 2: _heap(2), 3: _heap(3), 4: _pouch, 5: _chest(False), 6: _chest(True)}[number]
    img = canvas.draw(w, h, paint)
    if number == 6:
        img = _sparkles(canvas.stack(_halo(w, h), img), [(8, 12, 6), (76, 10, 7), (70, 44, 4)])
    return canvas.stack(canvas.shadow(img, 2.5, (0, 3), 0.4), img)


def _halo(w, h, colour=(255, 214, 90)):
    def paint(ctx, W, H):
        g = cairo.RadialGradient(W / 2, H / 2, 4, W / 2, H / 2, min(W, H) / 2)
        g.add_color_stop_rgba(0, *rgb(colour, 0.8))
        g.add_color_stop_rgba(1, *rgb(colour, 0))
        ctx.set_source(g)
        ctx.paint()
    return canvas.draw(w, h, paint)


def row_card(w, h, best):
    rim = GOLD_DARK if best else (196, 178, 232)
    body = (255, 238, 170) if best else (250, 245, 255)

    def paint(ctx, W, H):
        shapes.rounded_rect(ctx, 2, 2, W - 4, H - 6, 16)
        g = cairo.LinearGradient(0, 0, 0, H)
        g.add_color_stop_rgb(0, *rgb(light(body, 0.4)))
        g.add_color_stop_rgb(1, *rgb(dark(body, 0.05)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(3 if best else 2)
        ctx.set_source_rgb(*rgb(rim))
        ctx.stroke()
    img = canvas.draw(w, h, paint)
    return canvas.stack(canvas.shadow(img, 2, (0, 2), 0.25), img)


def tag(w, h, colour=(236, 64, 74)):
    """A tag with a notch at each end, for a short word over a row."""
    def paint(ctx, W, H):
        shapes.rounded_polygon(ctx, [(2, 2), (W - 2, 2), (W - 10, H / 2), (W - 2, H - 3), (2, H - 3),
                                     (10, H / 2)], 3)
        g = cairo.LinearGradient(0, 0, 0, H)
        g.add_color_stop_rgb(0, *rgb(light(colour, 0.25)))
        g.add_color_stop_rgb(1, *rgb(dark(colour, 0.15)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(1.5)
        ctx.set_source_rgb(*rgb(dark(colour, 0.5)))
        ctx.stroke()
    img = canvas.draw(w, h, paint)
    return canvas.stack(canvas.shadow(img, 1.5, (0, 2), 0.35), img)


def rays(size, colour=(255, 214, 90)):
    def paint(ctx, w, h):
        c = w / 2
        for i in range(16):
            a0 = math.radians(i * 22.5)
            a1 = a0 + math.radians(9)
            ctx.move_to(c, c)
            ctx.line_to(c + c * math.cos(a0), c + c * math.sin(a0))
            ctx.line_to(c + c * math.cos(a1), c + c * math.sin(a1))
            ctx.close_path()
        g = cairo.RadialGradient(c, c, 0, c, c, c)
        g.add_color_stop_rgba(0, *rgb(colour, 0.9))
        g.add_color_stop_rgba(1, *rgb(colour, 0))
        ctx.set_source(g)
        ctx.fill()
    return canvas.draw(size, size, paint)


def burst(size, colour=(236, 50, 64)):
    def paint(ctx, w, h):
        shapes.star(ctx, w / 2, h / 2, w * 0.48, w * 0.4, 14, 1.5, 0)
        g = cairo.RadialGradient(w * 0.4, h * 0.35, 2, w / 2, h / 2, w / 2)
        g.add_color_stop_rgb(0, *rgb(light(colour, 0.35)))
        g.add_color_stop_rgb(1, *rgb(dark(colour, 0.2)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2.5)
        ctx.set_source_rgb(*rgb(dark(colour, 0.5)))
        ctx.stroke()
    img = canvas.draw(size, size, paint)
    return canvas.stack(canvas.shadow(img, 2, (0, 2), 0.4), img)


def strike(w, h=4, colour=(220, 40, 50)):
    def paint(ctx, W, H):
        shapes.rounded_rect(ctx, 1, 1, W - 2, H - 2, (H - 2) / 2)
        ctx.set_source_rgb(*rgb(colour))
        ctx.fill()
    return canvas.draw(w, h, paint)


def screen(w, h):
    """A video screen with a play button, and a "+5" coming out of its corner."""
    def paint(ctx, W, H):
        shapes.rounded_rect(ctx, 4, 4, W - 8, H - 30, 14)
        ctx.set_source_rgb(*rgb((44, 36, 84)))
        ctx.fill()
        shapes.rounded_rect(ctx, 14, 14, W - 28, H - 50, 8)
        g = cairo.LinearGradient(0, 14, 0, H - 36)
        g.add_color_stop_rgb(0, *rgb((120, 200, 255)))
        g.add_color_stop_rgb(1, *rgb((60, 110, 220)))
        ctx.set_source(g)
        ctx.fill()
        shapes.circle(ctx, W / 2, (H - 26) / 2 + 2, 24)
        ctx.set_source_rgba(1, 1, 1, 0.92)
        ctx.fill()
        shapes.rounded_polygon(ctx, [(W / 2 - 8, (H - 26) / 2 - 10), (W / 2 - 8, (H - 26) / 2 + 14),
                                     (W / 2 + 13, (H - 26) / 2 + 2)], 3)
        ctx.set_source_rgb(*rgb((60, 110, 220)))
        ctx.fill()
        shapes.rounded_rect(ctx, W / 2 - 30, H - 28, 60, 10, 4)  # the stand
        ctx.set_source_rgb(*rgb((44, 36, 84)))
        ctx.fill()
    img = canvas.draw(w, h, paint)
    return canvas.stack(canvas.shadow(img, 3, (0, 4), 0.45), img)


def advert(w, h):
    """The sandbox's made-up advertisement: falling gems on a bright sky."""
    def paint(ctx, W, H):
        g = cairo.LinearGradient(0, 0, 0, H)
        g.add_color_stop_rgb(0, *rgb((255, 150, 200)))
        g.add_color_stop_rgb(1, *rgb((120, 90, 230)))
        shapes.rounded_rect(ctx, 0, 0, W, H, 12)
        ctx.set_source(g)
        ctx.fill()
        for i in range(14):
            x = (i * 73) % (W - 40) + 4
            y = (i * 47) % (H - 40) + 4
            if abs(x + 16 - W / 2) < 70 and abs(y + 16 - H / 2) < 60:
                continue  # the play button's place
            _gem(ctx, x, y, 26 + (i % 3) * 8, (i * 37) % 60 - 30)
    return canvas.draw(w, h, paint)


def title(words, top=(255, 250, 210), bottom=(255, 176, 40)):
    return text.word(words, 38, top, bottom, outline=5)


def make(out):
    for number in range(1, 7):
        out.png(f"ui/shop/pack_{number}.png", pack(number))
    out.png("ui/shop/panel.png", ui_kit.panel(352, 720))
    out.png("ui/shop/row.png", row_card(328, 80, False))
    out.png("ui/shop/row_best.png", row_card(328, 80, True))
    out.png("ui/shop/tag_best.png", tag(118, 28))
    out.png("ui/shop/title.png", title("Gem Shop"))
    out.png("ui/bestvalue/panel.png", ui_kit.panel(352, 500, rim=WARM_RIM, body=CREAM))
    out.png("ui/bestvalue/rays.png", rays(240))
    out.png("ui/bestvalue/burst.png", burst(86))
    out.png("ui/bestvalue/strike.png", strike(84))
    out.png("ui/bestvalue/title.png", title("Best Value!", (255, 255, 230), (255, 120, 40)))
    out.png("ui/video/panel.png", ui_kit.panel(352, 440, rim=SKY_RIM, body=CREAM))
    out.png("ui/video/screen.png", screen(200, 156))
    out.png("ui/video/title.png", title("Free Moves", (230, 250, 255), (90, 190, 255)))
    out.png("images/sandbox_video.png", advert(400, 225))
    out.png("images/sandbox_cover.png", canvas.blank(8, 8, (0, 0, 0, 255)))
