"""What each scene of the level map has painted into its ground, in world
coordinates (see map_world.py): ponds and streams, the sea from the beach to
the reef, dunes, mesas, frozen lakes, glowing pools, lava, moonlit water, a
chocolate river, cloud banks and a rainbow; then the small marks scattered
over each scene (flowers, shells, bubbles, stars, sprinkles ...).
"""

import math

import cairo
import numpy as np

from . import map_world, shapes
from .map_world import H, W, path_x, ribbon, speckle
from .palette import dark, light, rgb

# The sea runs from the beach's shore up over the whole reef to the desert's shore.
SHORE_LOW, SHORE_HIGH = 2 * H + 470, 4 * H - 120
# Ponds: (scene, height in it, radii, water, rim, glow); each lies beside the path on its wider side.
POOLS = [(0, 430, 62, 34, (110, 190, 240), (90, 150, 90), None),
         (4, 520, 58, 30, (80, 200, 220), (200, 170, 100), None),
         (6, 420, 80, 40, (210, 236, 255), (170, 200, 236), None),
         (7, 250, 44, 22, (120, 250, 250), (70, 50, 130), (120, 250, 250)),
         (7, 600, 44, 22, (120, 250, 250), (70, 50, 130), (120, 250, 250)),
         (9, 450, 84, 40, (40, 70, 130), (26, 40, 80), (250, 240, 190))]
# Rivers across a scene: (scene, height, swing, width, water, bank, highlight).
RIVERS = [(1, 470, 40, 34, (90, 170, 230), (60, 110, 70), (255, 255, 255)),
          (5, 380, 30, 26, (80, 160, 220), (150, 80, 60), (255, 255, 255)),
          (10, 420, 35, 30, (130, 70, 40), (250, 240, 246), (210, 150, 110))]
# Lava streams of the volcano: (height in the scene, phase).
LAVA = [(220, 0), (580, 1)]
LAVA_SCENE = 8


def _pool_at(scene, y, rx, ry):
    Y = scene * H + y
    return side_away_from_path(Y), Y, rx, ry


def _river_y(Y, swing, x):
    return Y + swing * math.sin(x / 70.0)


def _lava_y(Y, phase, x):
    return Y + 50 * math.sin(x / 60.0 + phase)


def under_sea(Y):
    return SHORE_LOW + 10 < Y < SHORE_HIGH - 10


def blocked(x, Y, r):
    """Whether something of radius r standing with its middle at (x, Y) would be in a pond, a river or
    the lava."""
    for scene, y, rx, ry, *_ in POOLS:
        px, pY, rx, ry = _pool_at(scene, y, rx, ry)
        if ((x - px) / (rx + r)) ** 2 + ((Y - pY) / (ry + r)) ** 2 < 1:
            return True
    for scene, y, swing, width, *_ in RIVERS:
        if abs(Y - _river_y(scene * H + y, swing, x)) < width / 2 + 6 + r * 0.8:
            return True
    return any(abs(Y - _lava_y(LAVA_SCENE * H + y, phase, x)) < 34 + r * 0.8 for y, phase in LAVA)


def side_away_from_path(Y, margin=110):
    """An x beside the path at height Y, on its wider side."""
    x = path_x(Y)
    return x - margin - 40 if x > W / 2 else x + margin + 40


def pool(world, x, Y, rx, ry, water, rim, glow=None):
    def draw(ctx):
        if glow:
            g = cairo.RadialGradient(x, Y, 0, x, Y, rx * 1.6)
            g.add_color_stop_rgba(0, *rgb(glow, 0.45))
            g.add_color_stop_rgba(1, *rgb(glow, 0))
            ctx.set_source(g)
            ctx.arc(x, Y, rx * 1.6, 0, 2 * math.pi)
            ctx.fill()
        for scale, colour in ((1.0, rim), (0.86, water)):
            ctx.save()
            ctx.translate(x, Y)
            ctx.scale(rx * scale, ry * scale)
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.restore()
            ctx.set_source_rgb(*rgb(colour))
            ctx.fill()
        for k in range(3):  # ripples of light
            ctx.save()
            ctx.translate(x - rx * 0.2, Y + ry * (0.25 - 0.2 * k))
            ctx.scale(rx * (0.5 - 0.1 * k), ry * 0.12)
            ctx.arc(0, 0, 1, math.pi * 1.1, math.pi * 1.9)
            ctx.restore()
            ctx.set_source_rgba(1, 1, 1, 0.5)
            ctx.set_line_width(2)
            ctx.stroke()
    world.add(Y - ry * 1.7, Y + ry * 1.7, draw)


def river(world, Y, colour, bank, amp, width, highlight):
    points = [(x, _river_y(Y, amp, x)) for x in range(-20, W + 21, 6)]

    def draw(ctx):
        ribbon(ctx, points, width + 10, (*rgb(bank), 1))
        ribbon(ctx, points, width, (*rgb(colour), 1))
        ctx.set_dash([18, 26])
        ribbon(ctx, [(x, y + 4) for x, y in points], 3, (*rgb(highlight), 0.55))
    world.add(Y - amp - width, Y + amp + width, draw)


def sea(world):
    def shore(x, base):
        return base + 18 * math.sin(x / 45.0) + 8 * math.sin(x / 17.0)

    def draw(ctx):
        ctx.move_to(-10, shore(-10, SHORE_LOW))
        for x in range(-10, W + 11, 5):
            ctx.line_to(x, shore(x, SHORE_LOW))
        for x in range(W + 10, -11, -5):
            ctx.line_to(x, shore(x, SHORE_HIGH))
        ctx.close_path()
        g = cairo.LinearGradient(0, SHORE_LOW, 0, SHORE_HIGH)
        g.add_color_stop_rgba(0, *rgb((110, 220, 225), 0.92))
        g.add_color_stop_rgba(0.18, *rgb((50, 170, 210), 0.9))
        g.add_color_stop_rgba(0.6, *rgb((30, 110, 180), 0.9))
        g.add_color_stop_rgba(0.92, *rgb((70, 190, 215), 0.9))
        g.add_color_stop_rgba(1, *rgb((130, 225, 225), 0.92))
        ctx.set_source(g)
        ctx.fill()
        for base, sign in ((SHORE_LOW, 1), (SHORE_HIGH, -1)):  # foam along both shores
            for k, alpha in ((0, 0.9), (14, 0.45), (30, 0.25)):
                for x in range(-10, W + 11, 5):
                    (ctx.move_to if x == -10 else ctx.line_to)(x, shore(x + k * 3, base) + sign * k)
                ctx.set_source_rgba(1, 1, 1, alpha)
                ctx.set_line_width(4 if k == 0 else 2.5)
                ctx.stroke()
    world.add(SHORE_LOW - 30, SHORE_HIGH + 30, draw)

    def rays(ctx):  # light falling through the water
        for k in range(7):
            x = 20 + k * 70
            ctx.move_to(x, SHORE_HIGH - 60)
            ctx.line_to(x + 40, SHORE_HIGH - 60)
            ctx.line_to(x - 60, SHORE_LOW + 200)
            ctx.line_to(x - 110, SHORE_LOW + 200)
            ctx.close_path()
        g = cairo.LinearGradient(0, SHORE_HIGH, 0, SHORE_LOW + 200)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.12)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(g)
        ctx.fill()
    world.add(SHORE_LOW + 190, SHORE_HIGH, rays)


def mesas(world, rng, s):
    for k in range(3):
        Y = s * H + 150 + k * 240 + rng.uniform(-20, 20)
        left = k % 2 == 0
        w, h = rng.uniform(90, 130), rng.uniform(70, 100)
        x0 = -20 if left else W + 20 - w

        def draw(ctx, Y=Y, w=w, h=h, x0=x0):
            top = (200, 100, 70)
            ctx.move_to(x0, Y - 10)
            ctx.line_to(x0 + 10, Y + h)
            ctx.line_to(x0 + w - 10, Y + h)
            ctx.line_to(x0 + w, Y - 10)
            ctx.close_path()
            g = cairo.LinearGradient(0, Y + h, 0, Y - 10)
            g.add_color_stop_rgb(0, *rgb(light(top, 0.1)))
            g.add_color_stop_rgb(1, *rgb(dark(top, 0.25)))
            ctx.set_source(g)
            ctx.fill()
            for band in range(1, 4):  # the rock's layers
                y = Y + h - band * h / 4
                ctx.move_to(x0 + 8, y)
                ctx.line_to(x0 + w - 8, y)
                ctx.set_source_rgba(*rgb(dark(top, 0.35), 0.35))
                ctx.set_line_width(3)
                ctx.stroke()
            ctx.rectangle(x0 + 10, Y + h - 8, w - 20, 8)
            ctx.set_source_rgba(*rgb(light(top, 0.3), 0.9))
            ctx.fill()
        world.add(Y - 20, Y + h + 5, draw)


def stalagmites(world, rng, s, colour):
    for _ in range(10):
        Y = rng.uniform(s * H + 40, (s + 1) * H - 80)
        x = rng.choice([rng.uniform(-10, 50), rng.uniform(W - 50, W + 10)])
        h, w = rng.uniform(50, 110), rng.uniform(22, 40)

        def draw(ctx, x=x, Y=Y, h=h, w=w):
            ctx.move_to(x - w / 2, Y)
            ctx.curve_to(x - w / 4, Y + h * 0.5, x - 3, Y + h * 0.9, x, Y + h)
            ctx.curve_to(x + 3, Y + h * 0.9, x + w / 4, Y + h * 0.5, x + w / 2, Y)
            ctx.close_path()
            g = cairo.LinearGradient(x - w / 2, 0, x + w / 2, 0)
            g.add_color_stop_rgb(0, *rgb(light(colour, 0.25)))
            g.add_color_stop_rgb(1, *rgb(dark(colour, 0.3)))
            ctx.set_source(g)
            ctx.fill()
        world.add(Y, Y + h, draw)


def lava(world):
    for y, phase in LAVA:
        Y = LAVA_SCENE * H + y
        points = [(x, _lava_y(Y, phase, x)) for x in range(-20, W + 21, 6)]

        def draw(ctx, points=points):
            for width, colour, alpha in ((60, (255, 90, 20), 0.18), (40, (255, 110, 30), 0.3), (26, (60, 20, 20), 1),
                                         (18, (255, 110, 20), 1), (8, (255, 220, 90), 0.9)):
                ribbon(ctx, points, width, (*rgb(colour), alpha))
        world.add(Y - 90, Y + 90, draw)


def cloud_banks(world, rng, s):
    for k in range(5):
        Y = s * H + 60 + k * 160 + rng.uniform(-20, 20)
        puffs = [(x, Y + rng.uniform(-8, 8), rng.uniform(26, 44)) for x in range(-20, W + 40, 46)]

        def draw(ctx, puffs=puffs):
            for dy, colour in ((-6, (200, 214, 245)), (0, (255, 255, 255))):
                for x, y, r in puffs:
                    shapes.circle(ctx, x, y + dy, r)
                ctx.set_source_rgba(*rgb(colour, 0.85))
                ctx.fill()
        world.add(Y - 60, Y + 50, draw)


def rainbow(world, Y):
    colours = [(255, 90, 90), (255, 170, 60), (255, 230, 80), (110, 210, 110), (90, 160, 255), (170, 110, 230)]

    def draw(ctx):
        for k, colour in enumerate(colours):
            ctx.arc(W / 2, Y - 120, 250 - k * 12, math.radians(20), math.radians(160))
            ctx.set_source_rgba(*rgb(colour, 0.55))
            ctx.set_line_width(12)
            ctx.stroke()
    world.add(Y - 130, Y + 140, draw)


def add(world, rng):
    """Every scene's own ground, in order up the map."""
    sea(world)
    mesas(world, rng, 5)
    stalagmites(world, rng, 7, (120, 90, 180))
    lava(world)
    for scene, y, rx, ry, water, rim, glow in POOLS:
        x, Y, rx, ry = _pool_at(scene, y, rx, ry)
        pool(world, x, Y, rx, ry, water, rim, glow)
    for scene, y, swing, width, water, bank, highlight in RIVERS:
        river(world, scene * H + y, water, bank, swing, width, highlight)
    cloud_banks(world, rng, 11)
    rainbow(world, 11 * H + 500)


def scatter(world, rng):
    """The small marks of each scene."""
    marks = [
        ([(255, 90, 110), (255, 230, 90), (255, 255, 255), (250, 150, 220)], (2, 3.5), 140, False),
        ([(120, 180, 90), (230, 90, 80), (250, 230, 120)], (1.5, 3), 90, False),
        ([(255, 255, 255), (250, 190, 170), (230, 200, 150)], (1.5, 3), 110, False),
        ([(255, 255, 255), (200, 240, 255)], (1.5, 3.5), 90, False),
        ([(210, 160, 100), (190, 140, 90)], (1.5, 3), 80, False),
        ([(170, 90, 70), (240, 170, 120)], (1.5, 3), 80, False),
        ([(255, 255, 255), (200, 230, 255)], (1, 2.2), 90, True),
        ([(140, 250, 255), (240, 150, 255)], (1, 2.2), 80, True),
        ([(255, 160, 60), (255, 220, 120)], (1, 2), 80, True),
        ([(255, 250, 200), (200, 255, 160)], (0.8, 1.8), 120, True),
        ([(255, 255, 255), (120, 200, 250), (255, 230, 90), (130, 220, 130)], (1.5, 3), 150, False),
        ([(255, 255, 255), (255, 240, 180)], (1, 2), 80, True),
    ]
    for s, (colours, radius, count, glow) in enumerate(marks):
        speckle(world, rng, s, count, colours, radius, glow=glow)


def build():
    """The whole world's steps, in drawing order."""
    world = map_world.World()
    rng = np.random.default_rng(160)
    map_world.ground(world)
    map_world.land_bands(world, rng)
    map_world.mottle(world, rng)
    add(world, rng)
    scatter(world, rng)
    map_world.path(world)
    return world

