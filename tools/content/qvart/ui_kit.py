"""The dialog kit: panels, buttons, bars, slots, badges and boxes in one style.

Style: soft cream panels in a violet rim with a deep drop shadow; glossy pill
buttons in six colours and three sizes, each with a pressed look (darker,
pushed down) and a grey disabled look; round icon buttons; dark translucent
bars for the heads-up display. Later dialogs assemble their layouts from these
pictures under "ui/common/".
"""

import cairo

from . import canvas, icons, shapes
from .palette import BUTTONS, CREAM, INK, VIOLET, VIOLET_DARK, dark, light, rgb

BUTTON_SIZES = {"l": (240, 84), "m": (180, 70), "s": (124, 58)}


def panel(w, h, rim=VIOLET, body=CREAM, radius=30):
    m = 10  # room for the shadow

    def paint(ctx, W, H):
        shapes.rounded_rect(ctx, m, m, W - 2 * m, H - 2 * m - 4, radius)
        g = cairo.LinearGradient(0, m, 0, H - m)
        g.add_color_stop_rgb(0, *rgb(light(rim, 0.25)))
        g.add_color_stop_rgb(1, *rgb(dark(rim, 0.2)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(3)
        ctx.set_source_rgb(*rgb(dark(rim, 0.5)))
        ctx.stroke()
        shapes.rounded_rect(ctx, m + 12, m + 12, W - 2 * m - 24, H - 2 * m - 28, radius - 10)
        g = cairo.LinearGradient(0, m, 0, H - m)
        g.add_color_stop_rgb(0, *rgb(light(body, 0.5)))
        g.add_color_stop_rgb(1, *rgb(dark(body, 0.06)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2)
        ctx.set_source_rgba(*rgb(dark(rim, 0.3), 0.6))
        ctx.stroke()
        # gloss along the rim's top
        shapes.rounded_rect(ctx, m + 5, m + 3, W - 2 * m - 10, 10, 5)
        ctx.set_source_rgba(1, 1, 1, 0.3)
        ctx.fill()
    img = canvas.draw(w, h, paint)
    return canvas.stack(canvas.shadow(img, 5, (0, 5), 0.55), img)


def inner_box(w, h, colour=(234, 222, 250)):
    def paint(ctx, W, H):
        shapes.rounded_rect(ctx, 2, 2, W - 4, H - 4, 16)
        ctx.set_source_rgb(*rgb(colour))
        ctx.fill_preserve()
        ctx.set_line_width(2)
        ctx.set_source_rgba(*rgb(dark(colour, 0.3), 0.8))
        ctx.stroke()
        shapes.rounded_rect(ctx, 4, 4, W - 8, 8, 4)
        ctx.set_source_rgba(0, 0, 0, 0.06)
        ctx.fill()
    return canvas.draw(w, h, paint)


def ribbon(w, h, colour=(255, 112, 150)):
    def paint(ctx, W, H):
        for sgn in (-1, 1):  # tails behind
            x = W / 2 + sgn * (W / 2 - 6)
            ctx.move_to(x, H * 0.3)
            ctx.line_to(x - sgn * 44, H * 0.3)
            ctx.line_to(x - sgn * 44, H * 0.92)
            ctx.line_to(x, H * 0.92)
            ctx.line_to(x - sgn * 16, H * 0.61)
            ctx.close_path()
            ctx.set_source_rgb(*rgb(dark(colour, 0.28)))
            ctx.fill()
        shapes.rounded_rect(ctx, 30, 4, W - 60, H * 0.74, 14)
        g = cairo.LinearGradient(0, 4, 0, H * 0.78)
        g.add_color_stop_rgb(0, *rgb(light(colour, 0.3)))
        g.add_color_stop_rgb(1, *rgb(dark(colour, 0.1)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2.5)
        ctx.set_source_rgb(*rgb(dark(colour, 0.5)))
        ctx.stroke()
        shapes.rounded_rect(ctx, 38, 9, W - 76, 10, 5)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.fill()
    img = canvas.draw(w, h, paint)
    return canvas.stack(canvas.shadow(img, 3, (0, 3), 0.45), img)


def button(w, h, colour, pressed=False, round_=False):
    c = dark(colour, 0.12) if pressed else colour
    drop = 2 if pressed else 6  # the pressed face sits lower, over a thinner base

    def paint(ctx, W, H):
        r = (H - 8) / 2 if not round_ else (H - 8) / 2
        x, y, bw, bh = 3, 3, W - 6, H - 10
        if round_:
            shapes.circle(ctx, W / 2, H / 2 + 2, H / 2 - 4)
        else:
            shapes.rounded_rect(ctx, x, y + 4, bw, bh, r)
        ctx.set_source_rgb(*rgb(dark(colour, 0.45)))
        ctx.fill()
        off = 6 - drop
        if round_:
            shapes.circle(ctx, W / 2, H / 2 - 2 + off, H / 2 - 5)
        else:
            shapes.rounded_rect(ctx, x, y + off, bw, bh - 2, r)
        g = cairo.LinearGradient(0, y, 0, y + bh)
        g.add_color_stop_rgb(0, *rgb(light(c, 0.35)))
        g.add_color_stop_rgb(0.55, *rgb(c))
        g.add_color_stop_rgb(1, *rgb(dark(c, 0.18)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2.5)
        ctx.set_source_rgb(*rgb(dark(colour, 0.55)))
        ctx.stroke()
        # gloss
        if round_:
            ctx.save()
            ctx.translate(W / 2, H * 0.3 + off)
            ctx.scale(1.0, 0.5)
            shapes.circle(ctx, 0, 0, H * 0.3)
            ctx.restore()
        else:
            shapes.rounded_rect(ctx, x + r * 0.6, y + off + 4, bw - r * 1.2, bh * 0.3, bh * 0.15)
        ctx.set_source_rgba(1, 1, 1, 0.38)
        ctx.fill()
    img = canvas.draw(w, h, paint)
    return canvas.stack(canvas.shadow(img, 2.5, (0, 2), 0.4), img)


def bar(w, h, colour=(20, 18, 60), alpha=0.72, radius=22):
    """Dark translucent bar (heads-up display, gem counter)."""
    def paint(ctx, W, H):
        shapes.rounded_rect(ctx, 2, 2, W - 4, H - 4, radius)
        g = cairo.LinearGradient(0, 0, 0, H)
        g.add_color_stop_rgba(0, *rgb(light(colour, 0.15), alpha))
        g.add_color_stop_rgba(1, *rgb(colour, alpha + 0.1))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2.5)
        ctx.set_source_rgba(*rgb(light(VIOLET, 0.5), 0.9))
        ctx.stroke()
    return canvas.draw(w, h, paint)


def progress(w, h, fill_colour=None):
    """The trough (fill_colour None) or the fill of a progress bar."""
    def paint(ctx, W, H):
        r = H / 2 - 1
        shapes.rounded_rect(ctx, 1, 1, W - 2, H - 2, r)
        if fill_colour is None:
            ctx.set_source_rgba(*rgb(INK, 0.8))
            ctx.fill_preserve()
            ctx.set_line_width(2)
            ctx.set_source_rgba(1, 1, 1, 0.5)
            ctx.stroke()
        else:
            g = cairo.LinearGradient(0, 0, 0, H)
            g.add_color_stop_rgb(0, *rgb(light(fill_colour, 0.4)))
            g.add_color_stop_rgb(1, *rgb(dark(fill_colour, 0.15)))
            ctx.set_source(g)
            ctx.fill()
            shapes.rounded_rect(ctx, 4, 3, W - 8, H * 0.3, H * 0.15)
            ctx.set_source_rgba(1, 1, 1, 0.4)
            ctx.fill()
    return canvas.draw(w, h, paint)


def slot(size, colour=(60, 48, 130)):
    """A round well that holds a goal or a booster."""
    def paint(ctx, W, H):
        shapes.circle(ctx, W / 2, H / 2, W / 2 - 3)
        g = cairo.RadialGradient(W / 2, H * 0.4, 2, W / 2, H / 2, W / 2)
        g.add_color_stop_rgba(0, *rgb(light(colour, 0.25), 0.9))
        g.add_color_stop_rgba(1, *rgb(dark(colour, 0.3), 0.95))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(3)
        ctx.set_source_rgb(*rgb(light(VIOLET, 0.55)))
        ctx.stroke()
    return canvas.draw(size, size, paint)


def count_badge(size, colour=(236, 64, 74)):
    def paint(ctx, W, H):
        shapes.circle(ctx, W / 2, H / 2, W / 2 - 2)
        g = cairo.LinearGradient(0, 0, 0, H)
        g.add_color_stop_rgb(0, *rgb(light(colour, 0.3)))
        g.add_color_stop_rgb(1, *rgb(dark(colour, 0.2)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2.2)
        ctx.set_source_rgb(1, 1, 1)
        ctx.stroke()
    return canvas.draw(size, size, paint)


def plus_badge(size):
    b = count_badge(size, BUTTONS["green"])
    g = icons.glyph("plus", int(size * 0.8))
    canvas.centre(b, g)
    return b


def checkbox(size, checked):
    def paint(ctx, W, H):
        shapes.rounded_rect(ctx, 3, 3, W - 6, H - 6, 10)
        ctx.set_source_rgb(*rgb(CREAM))
        ctx.fill_preserve()
        ctx.set_line_width(3)
        ctx.set_source_rgb(*rgb(VIOLET_DARK))
        ctx.stroke()
    img = canvas.draw(size, size, paint)
    if checked:
        tick = icons.glyph("check", size, (90, 210, 90))
        img = canvas.stack(img, tick)
    return img


def price_tag(w, h, colour=(255, 200, 40)):
    def paint(ctx, W, H):
        shapes.rounded_polygon(ctx, [(H * 0.45, 3), (W - 4, 3), (W - 4, H - 4), (H * 0.45, H - 4), (3, H / 2)], 8)
        g = cairo.LinearGradient(0, 0, 0, H)
        g.add_color_stop_rgb(0, *rgb(light(colour, 0.4)))
        g.add_color_stop_rgb(1, *rgb(dark(colour, 0.15)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2.5)
        ctx.set_source_rgb(*rgb(dark(colour, 0.5)))
        ctx.stroke()
        shapes.circle(ctx, H * 0.5, H / 2, 5)
        ctx.set_source_rgb(*rgb(dark(colour, 0.45)))
        ctx.fill()
    img = canvas.draw(w, h, paint)
    return canvas.stack(canvas.shadow(img, 2, (0, 2), 0.4), img)


def make(out):
    """Writes the kit under ui/common/."""
    p = "ui/common/"
    for name, (w, h) in {"panel_large": (430, 600), "panel_medium": (430, 460), "panel_small": (400, 320),
                         "panel_wide": (440, 200)}.items():
        out.png(p + name + ".png", panel(w, h))
    out.png(p + "inner_box.png", inner_box(340, 150))
    out.png(p + "inner_box_small.png", inner_box(150, 120))
    out.png(p + "ribbon.png", ribbon(400, 96))
    out.png(p + "ribbon_green.png", ribbon(400, 96, (90, 200, 90)))
    for colour, rgbv in BUTTONS.items():
        for size, (w, h) in BUTTON_SIZES.items():
            if colour == "grey":
                out.png(p + f"btn_disabled_{size}.png", button(w, h, rgbv))
                continue
            out.png(p + f"btn_{colour}_{size}.png", button(w, h, rgbv))
            out.png(p + f"btn_{colour}_{size}_pressed.png", button(w, h, rgbv, pressed=True))
        if colour != "grey":
            out.png(p + f"btn_round_{colour}.png", button(84, 88, rgbv, round_=True))
            out.png(p + f"btn_round_{colour}_pressed.png", button(84, 88, rgbv, pressed=True, round_=True))
    close = button(64, 68, BUTTONS["red"], round_=True)
    out.png(p + "btn_close.png", canvas.stack(close, _centred(icons.glyph("close", 38), 64, 68, -3)))
    close_p = button(64, 68, BUTTONS["red"], pressed=True, round_=True)
    out.png(p + "btn_close_pressed.png", canvas.stack(close_p, _centred(icons.glyph("close", 38), 64, 68, 1)))
    out.png(p + "bar_top.png", bar(450, 150, radius=26))
    out.png(p + "bar_bottom.png", bar(450, 120, radius=26))
    out.png(p + "bar_gems.png", bar(190, 54, radius=26))
    out.png(p + "bar_small.png", bar(130, 48, radius=22))
    out.png(p + "progress_bg.png", progress(300, 30))
    out.png(p + "progress_fill.png", progress(296, 26, (255, 200, 40)))
    out.png(p + "progress_fill_green.png", progress(296, 26, (90, 210, 90)))
    out.png(p + "slot_target.png", slot(84))
    out.png(p + "slot_booster.png", slot(92, (80, 56, 150)))
    out.png(p + "badge_count.png", count_badge(34))
    out.png(p + "badge_plus.png", plus_badge(34))
    out.png(p + "checkbox.png", checkbox(56, False))
    out.png(p + "checkbox_checked.png", checkbox(56, True))
    out.png(p + "tick.png", icons.glyph("check", 48, (120, 230, 100)))
    out.png(p + "price_tag.png", price_tag(160, 56))
    out.png(p + "price_tag_green.png", price_tag(160, 56, (110, 215, 90)))
    for name in sorted(icons.GLYPHS):
        out.png(p + f"icon_{name}.png", icons.glyph(name, 48))
    for name in ("gem", "coin", "heart"):
        out.png(p + f"icon_{name}.png", icons.badge(name, 56))
    out.png(p + "gift_big.png", icons.badge("gift", 120))
    out.png(p + "star_small.png", icons.badge("star", 40))
    out.png(p + "star_small_empty.png", icons.badge("star_empty", 40))
    out.png(p + "star_medium.png", icons.badge("star", 72))
    out.png(p + "star_big.png", icons.badge("star", 120))
    out.png(p + "star_big_empty.png", icons.badge("star_empty", 120))
    out.png(p + "gem_big.png", icons.badge("gem", 120))


def _centred(img, w, h, dy=0):
    out = canvas.blank(w, h)
    canvas.centre(out, img, dy)
    return out
