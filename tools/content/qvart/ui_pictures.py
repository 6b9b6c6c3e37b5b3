"""The interface pictures the game names one by one: backdrops, booster icons,
the done mark, the finger, combo words and the bonus banner, promotion icons,
the friend-picture frame and default picture, the loading frames and the
colour bomb's shooting star.

Booster icons show what the booster does on the board: 1001 a hammer (one
piece), 1002 a bomb (3 x 3 blast), 1003 a cross of beams (its row and column),
1004 "+5" moves; the pre-round ones show a striped piece (2001), a ringed
explosive (2002) and the colour bomb (2003).
"""

import math

import cairo

from . import canvas, gems, icons, shapes, text
from .palette import BUTTONS, VIOLET, dark, light, rgb

# Combo words in order of the combo count they announce (3 .. 9, then 10 and up).
COMBO_WORDS = {3: "Good!", 4: "Great!", 5: "Sweet!", 6: "Delicious!", 7: "Perfect!", 8: "Excellent!",
               9: "Amazing!", 10: "Unbelievable!"}
COMBO_COLOURS = {3: ((255, 250, 180), (255, 190, 40)), 4: ((210, 255, 200), (70, 210, 90)),
                 5: ((255, 220, 250), (255, 100, 200)), 6: ((255, 230, 200), (255, 130, 40)),
                 7: ((210, 240, 255), (60, 150, 255)), 8: ((240, 220, 255), (160, 100, 240)),
                 9: ((255, 235, 200), (250, 80, 90)), 10: ((255, 255, 220), (255, 160, 20))}


def dark_cover(w=460, h=1100, alpha=0.66):
    return canvas.blank(w, h, (8, 6, 24, round(alpha * 255)))


def _tile(size, colour):
    def paint(ctx, W, H):
        shapes.rounded_rect(ctx, 4, 4, W - 8, H - 8, W * 0.22)
        g = cairo.LinearGradient(0, 0, 0, H)
        g.add_color_stop_rgb(0, *rgb(light(colour, 0.35)))
        g.add_color_stop_rgb(1, *rgb(dark(colour, 0.2)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(3)
        ctx.set_source_rgb(*rgb(dark(colour, 0.5)))
        ctx.stroke()
        shapes.rounded_rect(ctx, 10, 8, W - 20, H * 0.3, W * 0.14)
        ctx.set_source_rgba(1, 1, 1, 0.25)
        ctx.fill()
    return canvas.draw(size, size, paint)


def _hammer(size):
    def paint(ctx, W, H):
        ctx.translate(W / 2, H / 2)
        ctx.rotate(math.radians(-35))
        s = W / 96
        ctx.scale(s, s)
        shapes.rounded_rect(ctx, -5, -10, 10, 52, 4)
        g = cairo.LinearGradient(-5, 0, 5, 0)
        g.add_color_stop_rgb(0, 0.75, 0.5, 0.28)
        g.add_color_stop_rgb(1, 0.5, 0.3, 0.15)
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2.4)
        ctx.set_source_rgb(0.3, 0.16, 0.06)
        ctx.stroke()
        shapes.rounded_rect(ctx, -26, -34, 52, 26, 6)
        g = cairo.LinearGradient(0, -34, 0, -8)
        g.add_color_stop_rgb(0, 0.88, 0.9, 0.98)
        g.add_color_stop_rgb(1, 0.5, 0.54, 0.66)
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_source_rgb(0.2, 0.22, 0.32)
        ctx.stroke()
        shapes.rounded_rect(ctx, -22, -31, 44, 6, 3)
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.fill()
    img = canvas.draw(size, size, paint)
    return canvas.stack(canvas.shadow(img, 2, (0, 2), 0.5), img)


def _bomb(size):
    def paint(ctx, W, H):
        s = W / 96
        ctx.scale(s, s)
        shapes.circle(ctx, 44, 54, 30)
        g = cairo.RadialGradient(34, 42, 3, 44, 54, 32)
        g.add_color_stop_rgb(0, 0.5, 0.5, 0.62)
        g.add_color_stop_rgb(1, 0.08, 0.08, 0.14)
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(3)
        ctx.set_source_rgb(0.04, 0.04, 0.08)
        ctx.stroke()
        shapes.rounded_rect(ctx, 52, 18, 16, 14, 3)
        ctx.set_source_rgb(0.3, 0.3, 0.38)
        ctx.fill()
        ctx.set_line_width(4)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.move_to(62, 18)
        ctx.curve_to(66, 8, 76, 10, 78, 6)
        ctx.set_source_rgb(0.55, 0.38, 0.2)
        ctx.stroke()
        shapes.star(ctx, 80, 6, 9, 3.5, 6, 0.8)
        ctx.set_source_rgb(1.0, 0.85, 0.2)
        ctx.fill()
        ctx.save()
        ctx.translate(33, 42)
        ctx.scale(1, 0.6)
        shapes.circle(ctx, 0, 0, 9)
        ctx.restore()
        ctx.set_source_rgba(1, 1, 1, 0.45)
        ctx.fill()
    img = canvas.draw(size, size, paint)
    return canvas.stack(canvas.shadow(img, 2, (0, 2), 0.5), img)


def _beams(size):
    """A plus of light beams over a piece: its row and its column."""
    def paint(ctx, W, H):
        for vertical in (False, True):
            if vertical:
                g = cairo.LinearGradient(W / 2 - 10, 0, W / 2 + 10, 0)
            else:
                g = cairo.LinearGradient(0, H / 2 - 10, 0, H / 2 + 10)
            g.add_color_stop_rgba(0, 1, 1, 1, 0)
            g.add_color_stop_rgba(0.5, 1, 0.95, 0.6, 1)
            g.add_color_stop_rgba(1, 1, 1, 1, 0)
            ctx.set_source(g)
            if vertical:
                shapes.rounded_rect(ctx, W / 2 - 10, 4, 20, H - 8, 10)
            else:
                shapes.rounded_rect(ctx, 4, H / 2 - 10, W - 8, 20, 10)
            ctx.fill()
        for ang in range(4):
            ctx.save()
            ctx.translate(W / 2, H / 2)
            ctx.rotate(ang * math.pi / 2)
            shapes.rounded_polygon(ctx, [(W * 0.47, 0), (W * 0.36, -8), (W * 0.36, 8)], 2)
            ctx.restore()
            ctx.set_source_rgb(1, 1, 1)
            ctx.fill()
    beams = canvas.draw(size, size, paint)
    piece = canvas.fit(gems.gem("blue"), int(size * 0.5), int(size * 0.5))
    out = canvas.stack(canvas.glow(beams, (255, 220, 120), 3, 0.9), beams)
    canvas.centre(out, piece)
    return out


def _plus_moves(size):
    word = text.word("+5", int(size * 0.5), (255, 255, 255), (200, 240, 255), bold=2, outline=4, shadow=2)
    return canvas.fit(word, size - 8, size - 8)


def booster_icon(picture, tile_colour, size=96):
    base = _tile(size, tile_colour)
    pic = canvas.fit(picture, int(size * 0.82), int(size * 0.82))
    canvas.centre(base, pic)
    return canvas.stack(canvas.shadow(base, 2.5, (0, 3), 0.5), base)


def locked_booster(size=96):
    base = _tile(size, (130, 130, 150))
    lock = _padlock(int(size * 0.55))
    canvas.centre(base, lock, 2)
    return canvas.stack(canvas.shadow(base, 2.5, (0, 3), 0.5), base)


def _padlock(size):
    def paint(ctx, W, H):
        s = W / 60
        ctx.scale(s, s)
        ctx.set_line_width(7)
        ctx.set_source_rgb(0.35, 0.35, 0.42)
        ctx.arc(30, 26, 13, math.pi, 2 * math.pi)
        ctx.stroke()
        ctx.set_line_width(4)
        ctx.set_source_rgb(0.85, 0.86, 0.92)
        ctx.arc(30, 26, 13, math.pi, 2 * math.pi)
        ctx.stroke()
        shapes.rounded_rect(ctx, 10, 24, 40, 32, 6)
        g = cairo.LinearGradient(0, 24, 0, 56)
        g.add_color_stop_rgb(0, 1.0, 0.86, 0.3)
        g.add_color_stop_rgb(1, 0.85, 0.55, 0.05)
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2.5)
        ctx.set_source_rgb(0.5, 0.3, 0.02)
        ctx.stroke()
        shapes.circle(ctx, 30, 37, 4.5)
        ctx.fill()
        ctx.rectangle(28, 38, 4, 10)
        ctx.fill()
    img = canvas.draw(size, size, paint)
    return canvas.stack(canvas.shadow(img, 1.5, (0, 1.5), 0.5), img)


def finger(w=96, h=110):
    """A pointing hand with its fingertip at the picture's top-left corner."""
    def paint(ctx, W, H):
        skin, line = (255, 222, 190), (120, 70, 50)
        ctx.translate(W * 0.5, H * 0.52)
        ctx.rotate(math.radians(-32))
        ctx.translate(-W * 0.5, -H * 0.52)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        # index finger
        shapes.rounded_rect(ctx, W * 0.4, 2, W * 0.2, H * 0.56, W * 0.1)
        # palm and folded fingers
        shapes.rounded_rect(ctx, W * 0.26, H * 0.44, W * 0.52, H * 0.44, W * 0.16)
        ctx.set_source_rgb(*rgb(skin))
        ctx.fill_preserve()
        ctx.set_line_width(3)
        ctx.set_source_rgb(*rgb(line))
        ctx.stroke()
        shapes.rounded_rect(ctx, W * 0.4, 2, W * 0.2, H * 0.56, W * 0.1)
        ctx.set_source_rgb(*rgb(skin))
        ctx.fill_preserve()
        ctx.set_source_rgb(*rgb(line))
        ctx.stroke()
        for k in range(3):
            x = W * (0.3 + 0.15 * k)
            ctx.move_to(x + W * 0.02, H * 0.6)
            ctx.line_to(x + W * 0.02, H * 0.7)
        ctx.set_line_width(2)
        ctx.stroke()
        shapes.rounded_rect(ctx, W * 0.44, 7, W * 0.12, H * 0.1, W * 0.05)  # nail
        ctx.set_source_rgba(1, 1, 1, 0.7)
        ctx.fill()
        # sleeve cuff
        shapes.rounded_rect(ctx, W * 0.22, H * 0.84, W * 0.6, H * 0.14, 6)
        ctx.set_source_rgb(*rgb(BUTTONS["blue"]))
        ctx.fill_preserve()
        ctx.set_source_rgb(*rgb(dark(BUTTONS["blue"], 0.5)))
        ctx.stroke()
    img = canvas.draw(w, h, paint)
    x0, y0, _, _ = canvas.bbox(img)
    img = canvas.crop(img, (x0, y0, w, h))  # put the fingertip at the corner
    return canvas.stack(canvas.shadow(img, 2.5, (2, 3), 0.45), img)


def done_mark(size=56):
    def paint(ctx, W, H):
        shapes.circle(ctx, W / 2, H / 2, W / 2 - 3)
        g = cairo.LinearGradient(0, 0, 0, H)
        g.add_color_stop_rgb(0, *rgb(light(BUTTONS["green"], 0.4)))
        g.add_color_stop_rgb(1, *rgb(dark(BUTTONS["green"], 0.2)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(3)
        ctx.set_source_rgb(1, 1, 1)
        ctx.stroke()
    base = canvas.draw(size, size, paint)
    tick = icons.glyph("check", int(size * 0.8))
    canvas.centre(base, tick)
    return canvas.stack(canvas.shadow(base, 2, (0, 2), 0.45), base)


def combo_word(n):
    top, bottom = COMBO_COLOURS[n]
    size = 78 if len(COMBO_WORDS[n]) <= 7 else 62
    w = text.word(COMBO_WORDS[n], size, top, bottom, bold=2, outline=7, shadow=4)
    return canvas.stack(canvas.glow(w, light(bottom, 0.3), 6, 0.6), w) if canvas.size(w)[0] <= 430 else canvas.fit(w, 430, canvas.size(w)[1])


def bonus_banner():
    w, h = 430, 150
    band = canvas.draw(w, h, lambda ctx, W, H: _banner(ctx, W, H))
    word = text.word("Bonus Time!", 58, (255, 255, 220), (255, 170, 20), bold=2, outline=6, shadow=3)
    band = canvas.stack(canvas.shadow(band, 4, (0, 4), 0.5), band)
    canvas.centre(band, word, -6)
    return band


def _banner(ctx, W, H):
    colour = (236, 64, 120)
    for sgn in (-1, 1):
        x = W / 2 + sgn * (W / 2 - 4)
        ctx.move_to(x, H * 0.3)
        ctx.line_to(x - sgn * 60, H * 0.3)
        ctx.line_to(x - sgn * 60, H * 0.86)
        ctx.line_to(x, H * 0.86)
        ctx.line_to(x - sgn * 20, H * 0.58)
        ctx.close_path()
        ctx.set_source_rgb(*rgb(dark(colour, 0.3)))
        ctx.fill()
    shapes.rounded_rect(ctx, 36, H * 0.16, W - 72, H * 0.6, 20)
    g = cairo.LinearGradient(0, H * 0.16, 0, H * 0.76)
    g.add_color_stop_rgb(0, *rgb(light(colour, 0.3)))
    g.add_color_stop_rgb(1, *rgb(dark(colour, 0.15)))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgb(*rgb(dark(colour, 0.5)))
    ctx.stroke()
    for k in range(9):  # little stars along the band
        x = 60 + k * (W - 120) / 8
        shapes.star(ctx, x, H * 0.1 + (k % 2) * 6, 6, 2.5, 5, 0.5)
        ctx.set_source_rgb(1.0, 0.9, 0.3)
        ctx.fill()


def new_badge():
    w, h = 84, 40

    def paint(ctx, W, H):
        shapes.rounded_rect(ctx, 2, 2, W - 4, H - 4, H / 2 - 2)
        ctx.set_source_rgb(*rgb(BUTTONS["red"]))
        ctx.fill_preserve()
        ctx.set_line_width(2.5)
        ctx.set_source_rgb(1, 1, 1)
        ctx.stroke()
    base = canvas.draw(w, h, paint)
    word = canvas.fit(text.word("NEW", 26, (255, 255, 255), (255, 230, 200), bold=1, outline=2, shadow=1), w - 12, h - 6)
    canvas.centre(base, word)
    return base


def promo_icon(k, size=120):
    """App-style icons for the host's promotion of other games."""
    colours = {1: (60, 170, 250), 2: (250, 120, 60), 3: (140, 90, 230)}
    base = _tile(size, colours[k])

    def paint(ctx, W, H):
        if k == 1:  # bubbles
            for (x, y, r) in [(0.38, 0.56, 0.2), (0.64, 0.4, 0.14), (0.62, 0.7, 0.1)]:
                shapes.circle(ctx, W * x, H * y, W * r)
                ctx.set_source_rgba(1, 1, 1, 0.85)
                ctx.set_line_width(W * 0.04)
                ctx.stroke()
        elif k == 2:  # falling blocks
            for (x, y) in [(0.3, 0.3), (0.5, 0.3), (0.5, 0.5), (0.5, 0.7), (0.7, 0.7)]:
                shapes.rounded_rect(ctx, W * (x - 0.09), H * (y - 0.09), W * 0.18, H * 0.18, W * 0.04)
                ctx.set_source_rgba(1, 1, 1, 0.9)
                ctx.fill()
        else:  # a fruit
            shapes.circle(ctx, W * 0.5, H * 0.56, W * 0.26)
            ctx.set_source_rgb(1, 0.35, 0.4)
            ctx.fill()
            shapes.leaf(ctx, W * 0.6, H * 0.26, W * 0.12, -30)
            ctx.set_source_rgb(0.4, 0.85, 0.4)
            ctx.fill()
    pic = canvas.draw(size, size, paint)
    return canvas.stack(canvas.shadow(base, 3, (0, 3), 0.5), base, pic)


def friend_frame(w=58, h=75):
    def paint(ctx, W, H):
        shapes.rounded_polygon(ctx, [(3, 3), (W - 3, 3), (W - 3, H - 14), (W / 2 + 7, H - 14), (W / 2, H - 3),
                                     (W / 2 - 7, H - 14), (3, H - 14)], 6)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill_preserve()
        ctx.set_line_width(2.5)
        ctx.set_source_rgb(*rgb(VIOLET))
        ctx.stroke()
    return canvas.draw(w, h, paint)


def default_friend(w=100, h=96):
    def paint(ctx, W, H):
        g = cairo.LinearGradient(0, 0, 0, H)
        g.add_color_stop_rgb(0, 0.62, 0.78, 1.0)
        g.add_color_stop_rgb(1, 0.36, 0.5, 0.9)
        ctx.rectangle(0, 0, W, H)
        ctx.set_source(g)
        ctx.fill()
        ctx.set_source_rgb(1, 1, 1)
        shapes.circle(ctx, W / 2, H * 0.38, W * 0.18)
        ctx.fill()
        ctx.save()
        ctx.translate(W / 2, H * 1.02)
        ctx.scale(1.0, 0.78)
        shapes.circle(ctx, 0, 0, W * 0.36)
        ctx.restore()
        ctx.fill()
    return canvas.draw(w, h, paint)


def loading_frame(k, size=200):
    """The plate behind the loading screen's spinning piece, in three looks."""
    colour = {1: (255, 150, 60), 2: (255, 205, 50), 3: (150, 100, 240)}[k]

    def paint(ctx, W, H):
        c = W / 2
        for i in range(16):  # soft rays
            a0 = i * math.pi / 8
            ctx.move_to(c, c)
            ctx.arc(c, c, c - 2, a0, a0 + math.pi / 16)
            ctx.close_path()
            ctx.set_source_rgba(*rgb(light(colour, 0.6), 0.35))
            ctx.fill()
        shapes.circle(ctx, c, c, c * 0.62)
        g = cairo.RadialGradient(c, c * 0.8, 4, c, c, c * 0.62)
        g.add_color_stop_rgb(0, *rgb(light(colour, 0.55)))
        g.add_color_stop_rgb(1, *rgb(dark(colour, 0.25)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(6)
        ctx.set_source_rgb(1, 1, 1)
        ctx.stroke()
        shapes.circle(ctx, c, c, c * 0.52)
        ctx.set_line_width(2)
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.stroke()
    img = canvas.draw(size, size, paint)
    return canvas.stack(canvas.glow(img, colour, 6, 0.5), img)


def shooting_star(w=110, h=36):
    """Head at 80 % of the width (the sprite's anchor), tail streaming left."""
    def paint(ctx, W, H):
        hx, hy = W * 0.8, H / 2
        g = cairo.LinearGradient(0, 0, hx, 0)
        g.add_color_stop_rgba(0, 1, 1, 1, 0)
        g.add_color_stop_rgba(1, 1, 0.95, 0.7, 0.95)
        ctx.move_to(0, hy)
        ctx.line_to(hx, hy - 8)
        ctx.line_to(hx, hy + 8)
        ctx.close_path()
        ctx.set_source(g)
        ctx.fill()
        shapes.star(ctx, hx, hy, 15, 6, 5, 1.2)
        ctx.set_source_rgb(1, 1, 0.85)
        ctx.fill()
    img = canvas.draw(w, h, paint)
    return canvas.stack(canvas.glow(img, (255, 210, 120), 3, 0.9), img)


def make(out):
    out.png("images/help_black_bg.png", dark_cover())
    out.png("ui/help_black_bg.png", dark_cover())
    neibu = {1: (_hammer(96), BUTTONS["orange"]), 2: (_bomb(96), BUTTONS["red"]), 3: (_beams(96), BUTTONS["blue"]),
             4: (_plus_moves(96), BUTTONS["green"])}
    for k, (pic, colour) in neibu.items():
        out.png(f"images/item_neibu_icon_{k}.png", booster_icon(pic, colour))
    waibu = {1: (gems.line_special("pink", vertical=False), (170, 110, 240)),
             2: (gems.explosive("yellow"), (250, 110, 110)), 3: (gems.colour_bomb(), (60, 190, 200))}
    for k, (pic, colour) in waibu.items():
        out.png(f"images/item_waibu_icon_{k}.png", booster_icon(pic, colour))
    out.png("images/item_icon_lock.png", locked_booster())
    out.png("ui/finger.png", finger())
    out.png("ui/play_yes.png", done_mark())
    for n in range(3, 11):
        out.png(f"ui/combo{n}.png", combo_word(n))
    out.png("ui/play_text_bonustime.png", bonus_banner())
    out.png("ui/new_game_text.png", new_badge())
    for k in (1, 2, 3):
        out.png(f"ui/icon_{k}.png", promo_icon(k))
        out.png(f"images/{k}.png", loading_frame(k))
    out.png("images/fb_user_icon_bg.png", friend_frame())
    out.png("images/fb_default_pic.png", default_friend())
    out.png("other/shootting_star_1.png", shooting_star())


