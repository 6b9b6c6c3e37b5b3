"""Board pieces: the two checkerboard squares, the three frame pieces and the
play background.

Frame pieces are 64 x 64 and drawn one cell outside the playing cells (or in a
hole), so their band hugs the picture's top edge: at rotation 0 the board lies
above the picture. The side is a straight band along the top edge, the inner
corner ("nei", used at the board's convex corners) a quarter disc in the top-left
corner, the outer corner ("wai", a hole's concave corner) an L in the top-left
quarter with a rounded inside. All three are shaded from one distance field so
they join without seams at any of the rotations the board uses.
"""

import math

import numpy as np
from PIL import Image, ImageFilter

from . import canvas

S = 64
BAND = 8.0  # frame thickness in units
SHADE = 6.0  # soft shadow beyond the band
FILLET = 6.0
INNER = np.array([255, 252, 255], np.float32)
OUTER = np.array([190, 170, 250], np.float32)


def _frame_from_distance(d):
    """d: distance from the board edge per pixel (inf = nothing here)."""
    h, w = d.shape
    out = np.zeros((h, w, 4), np.float32)
    t = np.clip(d / BAND, 0, 1)[..., None]
    band_rgb = INNER * (1 - t) + OUTER * t
    # a thin darker line right at the board edge gives the band a crisp inner face
    edge = np.clip(1.2 - d, 0, 1)[..., None]
    band_rgb = band_rgb * (1 - 0.35 * edge)
    band_a = np.clip(BAND + 0.5 - d, 0, 1) * (d > -0.5)
    sh = np.clip(1 - (d - BAND) / SHADE, 0, 1) ** 2 * 0.45 * (d >= BAND - 0.5)
    alpha = band_a + sh * (1 - band_a)
    rgb = np.where(alpha[..., None] > 0, (band_rgb * band_a[..., None]) / np.maximum(alpha[..., None], 1e-6), 0)
    out[..., :3] = rgb
    out[..., 3] = alpha * 255
    return Image.fromarray(np.clip(out, 0, 255).round().astype(np.uint8), "RGBA")


def _grid():
    return canvas.grid(S, S)


def frame_side():
    x, y = _grid()
    return _frame_from_distance(y)


def frame_corner_inner():
    x, y = _grid()
    return _frame_from_distance(np.hypot(x, y))


def frame_corner_outer():
    x, y = _grid()
    d = np.minimum(x, y)
    q = BAND + FILLET
    in_fillet = (x >= BAND) & (x <= q) & (y >= BAND) & (y <= q)
    d = np.where(in_fillet, q - np.hypot(x - q, y - q), d)
    d = np.where((x < S / 2) & (y < S / 2), d, np.inf)
    return _frame_from_distance(d)


def tile(odd):
    base = (34, 40, 94) if odd else (46, 54, 118)

    def paint(ctx, w, h):
        import cairo
        ctx.rectangle(0, 0, w, h)
        g = cairo.RadialGradient(w / 2, h / 2, 4, w / 2, h / 2, 46)
        g.add_color_stop_rgba(0, *(c / 255 * 1.12 for c in base), 0.86)
        g.add_color_stop_rgba(1, *(c / 255 for c in base), 0.86)
        ctx.set_source(g)
        ctx.fill()
    return canvas.draw(S, S, paint)


def play_background(w=450, h=800, seed=7):
    """Calm twilight valley: dark enough that the bright pieces stand out."""
    rng = np.random.default_rng(seed)
    k = canvas.scale()
    ys = np.linspace(0, 1, h * k, dtype=np.float32)[:, None]
    top, mid, bottom = np.array([70, 44, 138]), np.array([40, 78, 150]), np.array([26, 30, 78])
    t1 = np.clip(ys / 0.55, 0, 1)[..., None]
    t2 = np.clip((ys - 0.55) / 0.45, 0, 1)[..., None]
    col = top * (1 - t1) + mid * t1
    col = col * (1 - t2) + bottom * t2
    img = np.broadcast_to(col, (h * k, w * k, 3)).astype(np.float32).copy()
    base = Image.fromarray(img.round().astype(np.uint8), "RGB").convert("RGBA")
    # bokeh lights
    bokeh = canvas.blank(w, h)
    import cairo

    def lights(ctx, W, H):
        for _ in range(38):
            x, y = rng.uniform(0, W), rng.uniform(0, H)
            r = rng.uniform(8, 34)
            a = rng.uniform(0.05, 0.16)
            hue = [(1.0, 0.8, 1.0), (0.7, 0.9, 1.0), (1.0, 0.95, 0.7)][int(rng.integers(0, 3))]
            ctx.arc(x, y, r, 0, 2 * math.pi)
            ctx.set_source_rgba(*hue, a)
            ctx.fill()
    bokeh = canvas.blur(canvas.draw(w, h, lights), 3)
    # stars in the upper sky
    def stars(ctx, W, H):
        for _ in range(70):
            x, y = rng.uniform(0, W), rng.uniform(0, H * 0.35) ** 1.0
            ctx.arc(x, y, rng.uniform(0.5, 1.4), 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 1, rng.uniform(0.3, 0.9))
            ctx.fill()
    starfield = canvas.draw(w, h, stars)
    # rolling hills at the bottom, behind the booster bar
    def hills(ctx, W, H):
        for k, (y0, amp, colr, a) in enumerate([(640, 26, (0.2, 0.33, 0.55), 0.9), (700, 22, (0.14, 0.24, 0.44), 1.0),
                                                 (752, 16, (0.1, 0.16, 0.34), 1.0)]):
            ctx.move_to(0, H)
            ph = rng.uniform(0, 6.28)
            for x in range(0, W + 1, 6):
                ctx.line_to(x, y0 + amp * math.sin(x / 70.0 + ph) + amp * 0.4 * math.sin(x / 23.0 + ph * 2))
            ctx.line_to(W, H)
            ctx.close_path()
            ctx.set_source_rgba(*colr, a)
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
            g.add_color_stop_rgba(0, 1, 1, 1, 0.07)
            g.add_color_stop_rgba(1, 1, 1, 1, 0.0)
            ctx.set_source(g)
            ctx.fill()
    land = canvas.draw(w, h, hills)
    land = canvas.blur(land, 0.6)
    out = canvas.stack(base, starfield, bokeh, land)
    return out.convert("RGB")


def make(out):
    out.png("map/elements/tile.png", tile(False))
    out.png("map/elements/tile1.png", tile(True))
    out.png("ui/play_kuang_side.png", frame_side())
    out.png("ui/play_kuang_corner_nei.png", frame_corner_inner())
    out.png("ui/play_kuang_corner_wai.png", frame_corner_outer())
    out.jpg("images/play_bg.jpg", play_background())
