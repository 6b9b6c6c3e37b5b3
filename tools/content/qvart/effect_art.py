"""Sprites for the board's effect layouts (the layouts themselves come with
the issues that play them): glow, shock ring, beam, flash, shards of ice and
stone, leaf bits, goo, a broken chain link, a cloud puff, the star-exit arrow,
the booster target marker, a fiery burst, the cracks of breaking glass, and
for cleared pieces and firing specials: shards of each gem in its colour, a
spark streak, a four-point twinkle and a white pop in the shape of each gem.
Mostly white or near-white so a layout can tint them to the piece's colour;
the shards are drawn in their colours, whose light and shaded facets a tint
could not keep.
"""

import math

import cairo

from . import atlas, canvas, particles, shapes
from .palette import COLOUR_ORDER, GEMS, dark, light, rgb


def glow(size=128):
    def paint(ctx, w, h):
        g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, w / 2)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.95)
        g.add_color_stop_rgba(0.4, 1, 1, 1, 0.45)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(g)
        ctx.paint()
    return canvas.draw(size, size, paint)


def ring(size=128):
    def paint(ctx, w, h):
        shapes.circle(ctx, w / 2, h / 2, w / 2 - 10)
        ctx.set_line_width(8)
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.stroke()
    img = canvas.draw(size, size, paint)
    return canvas.stack(canvas.glow(img, (255, 255, 255), 4, 1.0), img)


def beam(w=256, h=48):
    def paint(ctx, W, H):
        g = cairo.LinearGradient(0, 0, 0, H)
        g.add_color_stop_rgba(0, 1, 1, 1, 0)
        g.add_color_stop_rgba(0.5, 1, 1, 1, 1)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.rectangle(0, 0, W, H)
        ctx.set_source(g)
        ctx.fill()
    img = canvas.draw(w, h, paint)
    fade = canvas.draw(w, h, lambda ctx, W, H: _hfade(ctx, W, H))
    return canvas.mask_with(img, fade)


def _hfade(ctx, W, H):
    g = cairo.LinearGradient(0, 0, W, 0)
    g.add_color_stop_rgba(0, 1, 1, 1, 0)
    g.add_color_stop_rgba(0.12, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.88, 1, 1, 1, 1)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(g)
    ctx.fill()


def flash(size=128):
    def paint(ctx, w, h):
        c = w / 2
        for k in range(12):
            a = k * math.pi / 6
            ctx.move_to(c, c)
            ctx.line_to(c + c * math.cos(a - 0.08), c + c * math.sin(a - 0.08))
            ctx.line_to(c + c * math.cos(a + 0.08), c + c * math.sin(a + 0.08))
            ctx.close_path()
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.fill()
        shapes.star(ctx, c, c, c * 0.45, c * 0.16, 4, 2, -90)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    img = canvas.draw(size, size, paint)
    return canvas.stack(canvas.blur(img, 2), img)


def shard(colour, size=24, sides=4):
    def paint(ctx, w, h):
        pts = [(w * 0.5, 2), (w - 3, h * 0.45), (w * 0.6, h - 2), (3, h * 0.6)][:sides]
        shapes.rounded_polygon(ctx, pts, 1.5)
        ctx.set_source_rgb(*rgb(colour))
        ctx.fill_preserve()
        ctx.set_line_width(1.5)
        ctx.set_source_rgba(0, 0, 0, 0.35)
        ctx.stroke()
    return canvas.draw(size, size, paint)


def leaf_bit(size=24):
    def paint(ctx, w, h):
        shapes.leaf(ctx, w / 2, h / 2, w * 0.42, -30)
        ctx.set_source_rgb(0.5, 0.78, 0.18)
        ctx.fill()
    return canvas.draw(size, size, paint)


def goo(size=48):
    def paint(ctx, w, h):
        c = w / 2
        shapes.circle(ctx, c, c, c * 0.5)
        for k in range(7):
            a = k * 2 * math.pi / 7
            shapes.circle(ctx, c + c * 0.62 * math.cos(a), c + c * 0.62 * math.sin(a), c * (0.16 + 0.06 * (k % 2)))
        ctx.set_source_rgb(0.62, 0.3, 0.85)
        ctx.fill()
    return canvas.draw(size, size, paint)


def chain_link(size=32):
    def paint(ctx, w, h):
        ctx.save()
        ctx.translate(w / 2, h / 2)
        ctx.rotate(0.6)
        ctx.scale(1, 0.55)
        ctx.arc(0, 0, w * 0.34, 0.4, 2 * math.pi - 0.4)
        ctx.restore()
        ctx.set_line_width(4)
        ctx.set_source_rgb(0.8, 0.82, 0.9)
        ctx.stroke()
    return canvas.draw(size, size, paint)


def puff(size=64):
    def paint(ctx, w, h):
        shapes.cloud(ctx, w / 2, h / 2, w * 0.45, [(-0.4, 0.1, 0.45), (0.1, -0.2, 0.55), (0.45, 0.15, 0.4)])
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.fill()
    return canvas.blur(canvas.draw(size, size, paint), 1.5)


def exit_arrow(size=64):
    """Marks a star exit: a bouncing arrow pointing down out of the board."""
    def paint(ctx, w, h):
        shapes.rounded_polygon(ctx, [(w * 0.34, 6), (w * 0.66, 6), (w * 0.66, h * 0.46), (w * 0.86, h * 0.46),
                                     (w * 0.5, h - 6), (w * 0.14, h * 0.46), (w * 0.34, h * 0.46)], 4)
        g = cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgb(0, 1.0, 0.95, 0.5)
        g.add_color_stop_rgb(1, 1.0, 0.65, 0.05)
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(3)
        ctx.set_source_rgb(0.55, 0.3, 0.02)
        ctx.stroke()
    img = canvas.draw(size, size, paint)
    return canvas.stack(canvas.shadow(img, 2, (0, 2), 0.5), img)


def target_marker(size=80):
    """Brackets around the piece a booster will hit."""
    def paint(ctx, w, h):
        ctx.set_line_width(5)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
            x0 = 6 if sx == 0 else w - 6
            y0 = 6 if sy == 0 else h - 6
            dx = 16 if sx == 0 else -16
            dy = 16 if sy == 0 else -16
            ctx.move_to(x0 + dx, y0)
            ctx.line_to(x0, y0)
            ctx.line_to(x0, y0 + dy)
        ctx.set_source_rgb(1, 0.92, 0.3)
        ctx.stroke()
    img = canvas.draw(size, size, paint)
    return canvas.stack(canvas.glow(img, (255, 200, 60), 3, 0.9), img)


def burst(size=160):
    """A cartoon explosion: a jagged star glowing from white-yellow to red."""
    def paint(ctx, w, h):
        c = w / 2
        spikes = 11
        for k in range(spikes * 2):
            a = k * math.pi / spikes - math.pi / 2
            r = c * (0.96 if k % 2 == 0 else 0.58) * (0.9 if k % 4 == 2 else 1.0)
            (ctx.move_to if k == 0 else ctx.line_to)(c + r * math.cos(a), c + r * math.sin(a))
        ctx.close_path()
        g = cairo.RadialGradient(c, c, 0, c, c, c)
        g.add_color_stop_rgb(0, 1.0, 1.0, 0.85)
        g.add_color_stop_rgb(0.35, 1.0, 0.86, 0.25)
        g.add_color_stop_rgb(0.7, 1.0, 0.45, 0.08)
        g.add_color_stop_rgb(1, 0.85, 0.12, 0.05)
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(4)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgba(0.45, 0.06, 0.02, 0.85)
        ctx.stroke()
    img = canvas.draw(size, size, paint)
    return canvas.stack(canvas.glow(img, (255, 150, 40), 6, 0.8), img)


def crack(size=64):
    """White cracks running out from a point a little off the middle of a cell."""
    def paint(ctx, w, h):
        cx, cy = w * 0.46, h * 0.42
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        arms = [(-2.6, 0.95), (-1.5, 0.8), (-0.4, 1.0), (0.55, 0.75), (1.5, 0.95), (2.4, 0.7)]
        for a, reach in arms:
            x, y = cx, cy
            ctx.move_to(x, y)
            for step in range(1, 4):
                bend = 0.35 * (-1) ** step
                d = reach * w * 0.17
                x += d * math.cos(a + bend)
                y += d * math.sin(a + bend)
                ctx.line_to(x, y)
        ctx.set_line_width(2.2)
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.stroke()
        shapes.circle(ctx, cx, cy, 3)
        ctx.fill()
    img = canvas.draw(size, size, paint)
    return canvas.stack(canvas.glow(img, (170, 225, 255), 2, 0.9), img)


def gem_shard(colour, size=20):
    """A cut fragment of a piece in its own colour: a long diamond with a lit and a shaded facet."""
    c = GEMS[colour]

    def paint(ctx, w, h):
        top, right, bottom, left = (w * 0.5, 1.5), (w * 0.78, h * 0.55), (w * 0.46, h - 1.5), (w * 0.2, h * 0.48)
        for pts, shade in (([top, right, bottom], dark(c, 0.28)), ([top, bottom, left], light(c, 0.35))):
            ctx.move_to(*pts[0])
            for p in pts[1:]:
                ctx.line_to(*p)
            ctx.close_path()
            ctx.set_source_rgb(*rgb(shade))
            ctx.fill()
        ctx.move_to(*top)
        for p in (right, bottom, left):
            ctx.line_to(*p)
        ctx.close_path()
        ctx.set_line_width(0.8)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgba(*rgb(dark(c, 0.55), 0.8))
        ctx.stroke()
        shapes.circle(ctx, w * 0.4, h * 0.36, 1.3)
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.fill()
    return canvas.draw(size, size, paint)


def spark(w=48, h=12):
    """A streak of light, brightest at its head (the right end), tapering to nothing behind."""
    def paint(ctx, W, H):
        ctx.move_to(2, H / 2)
        ctx.curve_to(W * 0.5, H / 2 - 1, W * 0.8, H / 2 - H * 0.34, W - H / 2, H / 2 - H * 0.34)
        ctx.arc(W - H / 2, H / 2, H * 0.34, -math.pi / 2, math.pi / 2)
        ctx.curve_to(W * 0.8, H / 2 + H * 0.34, W * 0.5, H / 2 + 1, 2, H / 2)
        ctx.close_path()
        g = cairo.LinearGradient(0, 0, W, 0)
        g.add_color_stop_rgba(0, 1, 1, 1, 0)
        g.add_color_stop_rgba(0.6, 1, 1, 1, 0.7)
        g.add_color_stop_rgba(1, 1, 1, 1, 1)
        ctx.set_source(g)
        ctx.fill()
    img = canvas.draw(w, h, paint)
    return canvas.stack(canvas.glow(img, (255, 255, 255), 2, 0.8), img)


def pop(colour, size=64):
    """The cleared piece flashing out: its silhouette in white, a little blurred, with a halo."""
    def paint(ctx, w, h):
        shapes.gem_path(ctx, colour, w / 2, h / 2, 21)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    img = canvas.draw(size, size, paint)
    return canvas.stack(canvas.glow(img, (255, 255, 255), 5, 0.9), canvas.blur(img, 1.2))


def pictures():
    """Every effect sprite by its frame name (also its file name under effect/)."""
    return {
        "fx_glow.png": glow(),
        "fx_ring.png": ring(),
        "fx_beam.png": beam(),
        "fx_flash.png": flash(),
        "fx_shard_ice.png": shard((200, 235, 255)),
        "fx_shard_stone.png": shard((150, 130, 112)),
        "fx_leaf_bit.png": leaf_bit(),
        "fx_goo.png": goo(),
        "fx_chain_link.png": chain_link(),
        "fx_puff.png": puff(),
        "fx_exit_arrow.png": exit_arrow(),
        "fx_target_marker.png": target_marker(),
        "fx_burst.png": burst(),
        "fx_crack.png": crack(),
    }


def sheet_pictures():
    """Sprites only the sheet holds: effects that play for every cleared piece or firing special."""
    return {
        **{f"fx_shard_{colour}.png": gem_shard(colour) for colour in COLOUR_ORDER},
        "fx_spark.png": spark(),
        "fx_twinkle.png": particles.twinkle(),
        **{f"fx_pop_{colour}.png": pop(colour) for colour in COLOUR_ORDER},
    }


def make(out):
    frames = pictures()
    for name, img in frames.items():
        out.png("effect/" + name, img)
    frames.update(sheet_pictures())
    # The same sprites in one sheet: an effect played for every cleared piece
    # finds its frames by name instead of looking for files.
    sheet, rects = atlas.pack(frames, width=512)
    out.png("effect/effects.png", sheet, keep=False)
    out.text("effect/effects.plist", atlas.plist_text(rects, "effects.png", sheet))
