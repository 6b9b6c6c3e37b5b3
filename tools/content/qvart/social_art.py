"""The social dialogs' pictures: the prompt to connect, the day's reward and
the notice that the network could not be reached.

- Panels "ui/social/panel_connect.png", "panel_reward.png",
  "panel_nowifi.png": the kit's panel, 352 wide (on the tallest phones
  dialogs grow by 1.25 and must still fit the 450-unit canvas), with a blue,
  a gold and a slate rim.
- "ui/social/friends.png": three friends' faces in round frames, the one in
  the middle in front, drawn like the friends' pictures on the map.
- "ui/social/gems.png": five gems in a heap on a warm glow, the reward.
- "ui/social/no_signal.png": the kit's round badge in slate holding its no-signal
  glyph.
- Titles "ui/social/title_connect.png", "title_reward.png",
  "title_nowifi.png".

Words that a player reads beside the pictures are left to the layouts
(social_layouts.py); only titles are drawn here.
"""

import math

import cairo

from . import canvas, friends, icons, shapes, text, ui_kit
from .palette import CREAM, GOLD, dark, light, rgb

PANEL_WIDTH = 352
CONNECT_RIM = (64, 120, 220)
REWARD_RIM = (236, 150, 30)
NOWIFI_RIM = (110, 120, 160)
FACE_MARGIN = 6  # room for a face's shadow


def _face(person, size, rim):
    """One friend's portrait cut to a circle of `size`, in a white ring and a coloured rim, with room
    around it for its shadow."""
    background, skin, hair, shirt, style = person
    picture = friends.portrait(background, skin, hair, shirt, style)
    inner = size - 12
    square = canvas.fit(canvas.crop(picture, (2, 0, 98, 96)), inner, inner)

    def disc(ctx, w, h):
        shapes.circle(ctx, w / 2, h / 2, w / 2)
        ctx.fill()
    face = canvas.mask_with(square, canvas.draw(inner, inner, disc))

    def ring(ctx, w, h):
        shapes.circle(ctx, w / 2, h / 2, size / 2 - 1.5)
        ctx.set_source_rgb(*rgb(dark(rim, 0.25)))
        ctx.fill()
        shapes.circle(ctx, w / 2, h / 2, size / 2 - 4)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    out = canvas.draw(size + 2 * FACE_MARGIN, size + 2 * FACE_MARGIN, ring)
    canvas.over(out, face, (FACE_MARGIN + 6, FACE_MARGIN + 6))
    return canvas.stack(canvas.shadow(out, 2, (0, 3), 0.4), out)


def friends_group(w=248, h=124):
    people = friends.PEOPLE
    side, middle, m = 76, 96, FACE_MARGIN
    out = canvas.blank(w, h)
    canvas.over(out, _face(people[1], side, CONNECT_RIM), (0, h - side - 2 * m))
    canvas.over(out, _face(people[3], side, CONNECT_RIM), (w - side - 2 * m, h - side - 2 * m))
    canvas.over(out, _face(people[2], middle, GOLD), ((w - middle) // 2 - m, 0))
    return out


def _gem(ctx, x, y, s, angle):
    """A currency gem of size s with its top-left corner at (x, y), turned by angle degrees."""
    ctx.save()
    ctx.translate(x + s / 2, y + s / 2)
    ctx.rotate(math.radians(angle))
    ctx.translate(-s / 2, -s / 2)
    icons.BADGES["gem"](ctx, s)
    ctx.restore()


# Five gems from the back of the heap to its front: (x, y, size, angle).
HEAP = [(34, 34, 52, -16), (94, 34, 52, 16), (64, 20, 56, 0), (44, 58, 56, -6), (82, 58, 56, 8)]


def gems_heap(w=170, h=170):
    def glow(ctx, W, H):
        g = cairo.RadialGradient(W / 2, H / 2, 6, W / 2, H / 2, W / 2)
        g.add_color_stop_rgba(0, *rgb(light(GOLD, 0.4), 0.95))
        g.add_color_stop_rgba(0.55, *rgb(GOLD, 0.45))
        g.add_color_stop_rgba(1, *rgb(GOLD, 0))
        ctx.set_source(g)
        ctx.paint()
        for i in range(12):  # soft rays
            a = math.radians(i * 30 + 8)
            ctx.move_to(W / 2, H / 2)
            ctx.line_to(W / 2 + W * math.cos(a - 0.12), H / 2 + W * math.sin(a - 0.12))
            ctx.line_to(W / 2 + W * math.cos(a + 0.12), H / 2 + W * math.sin(a + 0.12))
            ctx.close_path()
        rays = cairo.RadialGradient(W / 2, H / 2, 10, W / 2, H / 2, W / 2)
        rays.add_color_stop_rgba(0, 1, 1, 0.85, 0.55)
        rays.add_color_stop_rgba(1, 1, 1, 0.85, 0)
        ctx.set_source(rays)
        ctx.fill()

    def heap(ctx, W, H):
        for x, y, s, a in HEAP:
            _gem(ctx, x - 4, y + 18, s, a)
        for x, y, r in ((30, 46, 7), (150, 48, 6), (142, 134, 5)):
            shapes.star(ctx, x, y, r, r * 0.3, 4, 0.5, 0)
            ctx.set_source_rgba(1, 1, 0.9, 0.95)
            ctx.fill()
    gems = canvas.draw(w, h, heap)
    return canvas.stack(canvas.draw(w, h, glow), canvas.shadow(gems, 2.5, (0, 3), 0.4), gems)


def no_signal(size=132):
    """The kit's round badge in slate, room left around it for its shadow, holding the no-signal glyph."""
    disc = ui_kit.count_badge(size - 16, NOWIFI_RIM)
    out = canvas.blank(size, size)
    canvas.centre(out, disc)
    canvas.centre(out, icons.glyph("wifi_off", 84), -2)
    return canvas.stack(canvas.shadow(out, 2.5, (0, 4), 0.4), out)


def title(words, top, bottom, size=30):
    return text.word(words, size, top, bottom, outline=5)


def make(out):
    p = "ui/social/"
    out.png(p + "panel_connect.png", ui_kit.panel(PANEL_WIDTH, 470, rim=CONNECT_RIM, body=CREAM))
    out.png(p + "panel_reward.png", ui_kit.panel(PANEL_WIDTH, 430, rim=REWARD_RIM, body=CREAM))
    out.png(p + "panel_nowifi.png", ui_kit.panel(PANEL_WIDTH, 400, rim=NOWIFI_RIM, body=CREAM))
    out.png(p + "friends.png", friends_group())
    out.png(p + "gems.png", gems_heap())
    out.png(p + "no_signal.png", no_signal())
    out.png(p + "title_connect.png", title("Play with Friends", (235, 246, 255), (110, 170, 255), 26))
    out.png(p + "title_reward.png", title("Daily Gift", (255, 250, 210), (255, 176, 40)))
    out.png(p + "title_nowifi.png", title("No Connection", (240, 242, 250), (160, 170, 200)))
