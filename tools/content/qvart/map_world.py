"""The level map's world: one winding path through twelve scenes stacked
bottom to top (meadow, forest, beach, reef, desert, canyon, snow, crystal
cave, volcano, night, candy land, sky), painted as twelve section backdrops
of 450 x 800.

Everything is drawn in world coordinates (x right, Y up from the bottom of
the first section; section s spans Y from (s - 1) x 800 to s x 800) as a
list of drawing steps in one global order. A section's backdrop is the
steps that reach into it, drawn through its own window, so the pixels on
either side of a join come from the same steps: the sections meet without
a seam. Colours blend from scene to scene through gradients defined over
the whole world.

The level buttons sit on the path at `level_positions()`; the scenery that
stands on the ground (trees, houses ...) is placed by map_scenery.py as
separate pictures, so that it keeps its shape when the game stretches the
backdrops to a screen's height.
"""

import math

import cairo
import numpy as np

from . import canvas, shapes
from .palette import dark, light, mix, rgb

W, H = 450, 800
COUNT = 12
WORLD_H = COUNT * H
SECTIONS = [(1, 13), (14, 27), (28, 40), (41, 52), (53, 65), (66, 80), (81, 94), (95, 108), (109, 120),
            (121, 132), (133, 145), (146, 160)]
PERIOD = 960.0  # one full swing of the path
LEVEL_MARGIN = 40  # the first and last level of a section stand this far inside it

# Per scene: ground at its foot and its head, the far and near land, the path's edge and its dashes.
THEMES = [
    dict(name="meadow", ground=((150, 214, 104), (126, 200, 96)), land=((118, 196, 92), (92, 176, 84)),
         edge=(96, 140, 70), dash=(214, 160, 90)),
    dict(name="forest", ground=((84, 160, 92), (64, 136, 86)), land=((60, 140, 84), (44, 116, 74)),
         edge=(70, 96, 60), dash=(176, 130, 80)),
    dict(name="beach", ground=((246, 226, 168), (240, 214, 150)), land=((236, 206, 140), (226, 192, 126)),
         edge=(196, 160, 100), dash=(230, 150, 110)),
    dict(name="reef", ground=((52, 156, 196), (36, 112, 180)), land=((230, 214, 160), (70, 170, 190)),
         edge=(40, 110, 150), dash=(250, 170, 140)),
    dict(name="desert", ground=((246, 206, 132), (240, 190, 112)), land=((236, 186, 110), (226, 168, 96)),
         edge=(196, 140, 80), dash=(214, 110, 70)),
    dict(name="canyon", ground=((222, 132, 88), (200, 110, 82)), land=((206, 112, 76), (176, 88, 68)),
         edge=(140, 70, 56), dash=(250, 196, 120)),
    dict(name="snow", ground=((236, 244, 252), (214, 230, 248)), land=((246, 250, 255), (200, 220, 244)),
         edge=(150, 176, 214), dash=(120, 170, 230)),
    dict(name="cave", ground=((78, 58, 132), (56, 40, 110)), land=((96, 70, 156), (66, 46, 124)),
         edge=(40, 26, 80), dash=(140, 240, 255)),
    dict(name="volcano", ground=((92, 50, 54), (64, 36, 44)), land=((104, 58, 60), (76, 40, 46)),
         edge=(40, 20, 26), dash=(255, 150, 60)),
    dict(name="night", ground=((40, 70, 100), (30, 44, 92)), land=((48, 86, 110), (34, 60, 100)),
         edge=(20, 30, 60), dash=(255, 230, 140)),
    dict(name="candy", ground=((255, 196, 222), (250, 176, 214)), land=((255, 214, 232), (246, 160, 206)),
         edge=(200, 110, 160), dash=(120, 200, 250)),
    dict(name="sky", ground=((168, 210, 255), (210, 230, 255)), land=((246, 250, 255), (222, 236, 255)),
         edge=(150, 176, 230), dash=(255, 200, 80)),
]
PATH_COLOUR = {"meadow": (255, 244, 214), "forest": (240, 222, 180), "beach": (255, 248, 226),
               "reef": (246, 234, 196), "desert": (255, 236, 196), "canyon": (255, 222, 180),
               "snow": (255, 255, 255), "cave": (196, 176, 236), "volcano": (150, 120, 116),
               "night": (150, 170, 210), "candy": (255, 250, 252), "sky": (255, 255, 255)}


# --- The path ------------------------------------------------------------

def path_x(Y):
    """x of the path at world height Y: one curve through every section, starting near the middle
    (where the frame's corner buttons leave room) and swinging wider as it climbs."""
    amplitude = 130 * min(1.0, 0.3 + Y / 500)
    return 225 + amplitude * math.sin(2 * math.pi * Y / PERIOD)


def level_positions():
    """{section: {level: (x, y)}}: level centres evenly spaced along the path, y up from the section's
    foot."""
    out = {}
    for s, (first, last) in enumerate(SECTIONS, start=1):
        base = (s - 1) * H
        ys = np.linspace(LEVEL_MARGIN, H - LEVEL_MARGIN, 2000)
        xs = np.array([path_x(base + y) for y in ys])
        arc = np.concatenate([[0], np.cumsum(np.hypot(np.diff(xs), np.diff(ys)))])
        targets = np.linspace(0, arc[-1], last - first + 1)
        out[s] = {first + i: (round(float(np.interp(a, arc, xs)), 1), round(float(np.interp(a, arc, ys)), 1))
                  for i, a in enumerate(targets)}
    return out


def distance_to_path(x, Y):
    """Roughly how far (x, Y) lies from the path's middle line."""
    return min(math.hypot(x - path_x(Y + d), d) for d in range(-60, 61, 6))


# --- Steps ---------------------------------------------------------------

class World:
    """The drawing steps, in drawing order, each with the band of world heights it can touch."""

    def __init__(self):
        self.steps = []

    def add(self, y0, y1, draw):
        self.steps.append((y0, y1, draw))

    def paint_section(self, s):
        lo, hi = (s - 1) * H, s * H

        def paint(ctx, w, h):
            ctx.transform(cairo.Matrix(1, 0, 0, -1, 0, hi))  # world coordinates, Y up
            for y0, y1, draw in self.steps:
                if y1 >= lo - 2 and y0 <= hi + 2:
                    ctx.save()
                    draw(ctx)
                    ctx.restore()
        return canvas.draw(W, H, paint).convert("RGB")


def theme_gradient(pick):
    """A vertical gradient over the whole world: each scene's pair of colours at its foot and head,
    blending into the next scene across the join."""
    g = cairo.LinearGradient(0, 0, 0, WORLD_H)
    for s, theme in enumerate(THEMES):
        foot, head = pick(theme)
        g.add_color_stop_rgb((s * H + 140) / WORLD_H, *rgb(foot))
        g.add_color_stop_rgb(((s + 1) * H - 140) / WORLD_H, *rgb(head))
    return g


def ground(world):
    def draw(ctx):
        ctx.rectangle(-10, -10, W + 20, WORLD_H + 20)
        ctx.set_source(theme_gradient(lambda t: t["ground"]))
        ctx.fill()
    world.add(0, WORLD_H, draw)


def wavy(ctx, top, amp, k1, phase, depth):
    """A region under a gently waving line at height `top`, `depth` deep."""
    ctx.move_to(-10, top - depth)
    for x in range(-10, W + 11, 6):
        ctx.line_to(x, top + amp * math.sin(x * k1 + phase) + amp * 0.4 * math.sin(x * k1 * 2.7 + 2 * phase))
    ctx.line_to(W + 10, top - depth)
    ctx.close_path()


def land_bands(world, rng):
    """Rolling land across every scene, far bands first, coloured by the scene they lie in."""
    bands = []
    for s, theme in enumerate(THEMES):
        for k in range(4):
            top = s * H + 130 + k * 190 + rng.uniform(-30, 30)
            bands.append((top, rng.uniform(14, 30), rng.uniform(0.008, 0.016), rng.uniform(0, 6.28), s))
    for top, amp, k1, phase, s in sorted(bands, key=lambda b: -b[0]):
        far, near = THEMES[s]["land"]
        shade = min(1.0, max(0.0, (top - s * H) / H))

        def draw(ctx, top=top, amp=amp, k1=k1, phase=phase, colour=mix(near, far, shade)):
            wavy(ctx, top, amp, k1, phase, 320)
            g = cairo.LinearGradient(0, top + amp, 0, top - 320)
            g.add_color_stop_rgba(0, *rgb(light(colour, 0.12), 0.95))
            g.add_color_stop_rgba(0.5, *rgb(colour, 0.9))
            g.add_color_stop_rgba(1, *rgb(dark(colour, 0.06), 0.0))
            ctx.set_source(g)
            ctx.fill_preserve()
            ctx.set_source_rgba(*rgb(light(colour, 0.3), 0.55))  # a lit rim along the crest
            ctx.set_line_width(2.5)
            ctx.stroke()
        world.add(top - 330, top + amp * 1.5, draw)


def mottle(world, rng):
    """Soft light and dark patches that keep large areas from looking flat."""
    for s in range(COUNT):
        for _ in range(70):
            x, Y, r = rng.uniform(-20, W + 20), rng.uniform(s * H - 40, (s + 1) * H + 40), rng.uniform(20, 60)
            lighter = rng.random() < 0.5
            alpha = rng.uniform(0.04, 0.09)

            def draw(ctx, x=x, Y=Y, r=r, lighter=lighter, alpha=alpha):
                g = cairo.RadialGradient(x, Y, 0, x, Y, r)
                c = (1, 1, 1) if lighter else (0, 0, 0)
                g.add_color_stop_rgba(0, *c, alpha)
                g.add_color_stop_rgba(1, *c, 0)
                ctx.set_source(g)
                ctx.arc(x, Y, r, 0, 2 * math.pi)
                ctx.fill()
            world.add(Y - r, Y + r, draw)


def ribbon(ctx, points, width, source):
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for k, (x, Y) in enumerate(points):
        (ctx.move_to if k == 0 else ctx.line_to)(x, Y)
    ctx.set_source(source) if isinstance(source, cairo.Pattern) else ctx.set_source_rgba(*source)
    ctx.stroke()


def path(world):
    # From below the first section to the last level, where the path ends under its button: the sky
    # above the map has no path to join, so one running on to the section's top would stop at its edge.
    points = [(path_x(Y), Y) for Y in np.arange(-20, WORLD_H - LEVEL_MARGIN + 1, 5.0)]
    border = theme_gradient(lambda t: (t["edge"], t["edge"]))
    fill = theme_gradient(lambda t: (PATH_COLOUR[t["name"]], PATH_COLOUR[t["name"]]))
    dashes = theme_gradient(lambda t: (t["dash"], t["dash"]))

    def shadow(ctx):
        ctx.translate(0, -3)
        ribbon(ctx, points, 40, (0, 0, 0, 0.18))

    def body(ctx):
        ribbon(ctx, points, 36, border)
        ribbon(ctx, points, 27, fill)
        ctx.set_dash([3, 15])
        ribbon(ctx, points, 6, dashes)
    world.add(0, WORLD_H, shadow)
    world.add(0, WORLD_H, body)


def speckle(world, rng, s, count, colours, radius, avoid_path=30, glow=False):
    """Small marks scattered over scene s (flowers, pebbles, stars, bubbles ...)."""
    for _ in range(count):
        x, Y = rng.uniform(5, W - 5), rng.uniform(s * H + 10, (s + 1) * H - 10)
        if distance_to_path(x, Y) < avoid_path:
            continue
        colour, r = colours[rng.integers(len(colours))], rng.uniform(*radius)

        def draw(ctx, x=x, Y=Y, r=r, colour=colour):
            if glow:
                g = cairo.RadialGradient(x, Y, 0, x, Y, r * 3)
                g.add_color_stop_rgba(0, *rgb(colour, 0.55))
                g.add_color_stop_rgba(1, *rgb(colour, 0))
                ctx.set_source(g)
                ctx.arc(x, Y, r * 3, 0, 2 * math.pi)
                ctx.fill()
            shapes.circle(ctx, x, Y, r)
            ctx.set_source_rgba(*rgb(colour, 0.95))
            ctx.fill()
        world.add(Y - r * 3, Y + r * 3, draw)
