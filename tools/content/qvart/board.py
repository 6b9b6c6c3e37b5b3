"""Board pieces: the two checkerboard squares, the three frame pieces and the
play background.

Frame pieces are 64 x 64 and drawn one cell outside the playing cells (or in a
hole), so their band hugs the picture's top edge: at rotation 0 the board lies
above the picture. The side is a straight band along the top edge, the inner
corner ("nei", used at the board's convex corners) a quarter disc in the top-left
corner, the outer corner ("wai", a hole's concave corner) an L in the top-left
quarter with a rounded inside. All three are shaded by one function of the
distance from the playing cells, so that they join without a seam in any of
the rotations and combinations the board uses; nothing of a piece lies in a
place another piece also draws (the board shows a hole's pieces only in their
own quarter). Beyond the band a soft shadow falls on the background, which a
hole shows plainly: the squares are dark and nearly opaque, the background
light, so a hole reads as a window onto it.
"""

import math

import cairo
import numpy as np
from PIL import Image

from . import canvas

S = 64
BAND = 9.0  # frame thickness in units
RIM = 1.1  # the dark line on both sides of the band
SHADE = 8.0  # soft shadow beyond the band
FILLET = 6.0
RIM_INNER = np.array([38, 22, 86], np.float32)
RIM_OUTER = np.array([58, 34, 118], np.float32)
BODY = [(0.0, (214, 196, 255)), (0.28, (255, 253, 255)), (0.55, (236, 226, 255)), (1.0, (170, 142, 240))]
SHADOW = np.array([16, 8, 48], np.float32)
SHADOW_ALPHA = 0.55


def _body(t):
    """The band's colour across its width, t = 0 at the board, 1 at the outside."""
    out = np.zeros(t.shape + (3,), np.float32)
    for (t0, c0), (t1, c1) in zip(BODY, BODY[1:]):
        f = np.clip((t - t0) / (t1 - t0), 0, 1)[..., None]
        inside = ((t >= t0) & (t <= t1))[..., None]
        out = np.where(inside, np.array(c0, np.float32) * (1 - f) + np.array(c1, np.float32) * f, out)
    return out


def _frame_from_distance(d, beyond=None):
    """d: distance in units from the playing cells per pixel (inf = nothing here); beyond: signed
    distance past the band's outer edge (by default d - BAND; the outer corner rounds its inside)."""
    d = np.where(np.isfinite(d), d, 1e6)
    beyond = d - BAND if beyond is None else np.where(np.isfinite(beyond), beyond, 1e6)
    band_a = canvas.coverage(beyond)
    rim = np.maximum(canvas.coverage(d - RIM), canvas.coverage(-RIM - beyond))[..., None]
    rim_rgb = np.where(d[..., None] < BAND / 2, RIM_INNER, RIM_OUTER)
    band_rgb = _body(np.clip((d - RIM) / (BAND - 2 * RIM), 0, 1)) * (1 - rim) + rim_rgb * rim
    sh = np.clip(1 - beyond / SHADE, 0, 1) ** 2 * SHADOW_ALPHA
    alpha = band_a + sh * (1 - band_a)
    rgb = (band_rgb * band_a[..., None] + SHADOW * (sh * (1 - band_a))[..., None]) / np.maximum(alpha[..., None], 1e-6)
    out = np.dstack([rgb, alpha[..., None] * 255])
    return Image.fromarray(np.clip(out, 0, 255).round().astype(np.uint8), "RGBA")


def frame_side():
    x, y = canvas.grid(S, S)
    return _frame_from_distance(y)


def frame_corner_inner():
    x, y = canvas.grid(S, S)
    return _frame_from_distance(np.hypot(x, y))


def frame_corner_outer():
    x, y = canvas.grid(S, S)
    d = np.minimum(x, y)
    # past the band: the hole's inside, whose corner is rounded by FILLET around (q, q)
    q = BAND + FILLET
    beyond = np.where(x < q, x, np.where(y < q, y, d)) - BAND
    beyond = np.where((x < q) & (y < q), FILLET - np.hypot(x - q, y - q), beyond)
    outside = (x >= S / 2) | (y >= S / 2)
    return _frame_from_distance(np.where(outside, np.inf, d), np.where(outside, np.inf, beyond))


def tile(odd):
    """A board square: deep night blue, a touch lighter in the middle, nearly opaque."""
    base = (30, 32, 78) if odd else (40, 44, 100)

    def paint(ctx, w, h):
        ctx.rectangle(0, 0, w, h)
        g = cairo.RadialGradient(w / 2, h / 2, 4, w / 2, h / 2, 46)
        g.add_color_stop_rgba(0, *(c / 255 * 1.15 for c in base), 0.94)
        g.add_color_stop_rgba(1, *(c / 255 for c in base), 0.94)
        ctx.set_source(g)
        ctx.fill()
    return canvas.draw(S, S, paint)


def play_background(w=450, h=800, seed=7):
    """A twilight valley, brightest behind the board, so that holes in it read as holes."""
    rng = np.random.default_rng(seed)

    def sky(ctx, W, H):
        g = cairo.LinearGradient(0, 0, 0, H)
        for stop, colour in ((0, (52, 34, 118)), (0.22, (104, 70, 178)), (0.45, (150, 118, 214)),
                             (0.62, (118, 140, 214)), (0.8, (64, 92, 168)), (1, (30, 36, 90))):
            g.add_color_stop_rgb(stop, *(c / 255 for c in colour))
        ctx.rectangle(0, 0, W, H)
        ctx.set_source(g)
        ctx.fill()
        # a soft glow where the board stands
        glow = cairo.RadialGradient(W / 2, H * 0.5, 20, W / 2, H * 0.5, W * 0.75)
        glow.add_color_stop_rgba(0, 1, 0.9, 1, 0.22)
        glow.add_color_stop_rgba(1, 1, 0.9, 1, 0)
        ctx.rectangle(0, 0, W, H)
        ctx.set_source(glow)
        ctx.fill()

    def lights(ctx, W, H):
        for _ in range(44):
            x, y = rng.uniform(0, W), rng.uniform(0, H * 0.8)
            r = rng.uniform(8, 34)
            a = rng.uniform(0.06, 0.18)
            hue = [(1.0, 0.85, 1.0), (0.75, 0.9, 1.0), (1.0, 0.95, 0.75)][int(rng.integers(0, 3))]
            ctx.arc(x, y, r, 0, 2 * math.pi)
            ctx.set_source_rgba(*hue, a)
            ctx.fill()

    def stars(ctx, W, H):
        for _ in range(80):
            x, y = rng.uniform(0, W), rng.uniform(0, H * 0.3)
            ctx.arc(x, y, rng.uniform(0.5, 1.4), 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 1, rng.uniform(0.3, 0.9))
            ctx.fill()

    def land(ctx, W, H):
        # rolling hills at the bottom, behind the booster bar
        for y0, amp, colour in ((640, 26, (0.26, 0.36, 0.62)), (700, 22, (0.17, 0.25, 0.5)),
                                (752, 16, (0.11, 0.15, 0.36))):
            ctx.move_to(0, H)
            ph = rng.uniform(0, 6.28)
            for x in range(0, W + 1, 3):
                ctx.line_to(x, y0 + amp * math.sin(x / 70.0 + ph) + amp * 0.4 * math.sin(x / 23.0 + ph * 2))
            ctx.line_to(W, H)
            ctx.close_path()
            ctx.set_source_rgb(*colour)
            ctx.fill()
        # soft light rays from the top
        for k in range(5):
            x = 40 + k * 95 + rng.uniform(-20, 20)
            ctx.move_to(x - 18, 0)
            ctx.line_to(x + 18, 0)
            ctx.line_to(x + 90, H * 0.8)
            ctx.line_to(x + 30, H * 0.8)
            ctx.close_path()
            g = cairo.LinearGradient(0, 0, 0, H * 0.8)
            g.add_color_stop_rgba(0, 1, 1, 1, 0.08)
            g.add_color_stop_rgba(1, 1, 1, 1, 0.0)
            ctx.set_source(g)
            ctx.fill()

    base = canvas.draw(w, h, sky)
    bokeh = canvas.blur(canvas.draw(w, h, lights), 3)
    out = canvas.stack(base, canvas.draw(w, h, stars), bokeh, canvas.blur(canvas.draw(w, h, land), 0.6))
    return out.convert("RGB")


def make(out):
    out.png("map/elements/tile.png", tile(False))
    out.png("map/elements/tile1.png", tile(True))
    out.png("ui/play_kuang_side.png", frame_side())
    out.png("ui/play_kuang_corner_nei.png", frame_corner_inner())
    out.png("ui/play_kuang_corner_wai.png", frame_corner_outer())
    out.jpg("images/play_bg.jpg", play_background())
