"""Drawing surface shared by every picture maker.

Vector shapes are drawn with cairo, soft effects (blur, glow, shadow) with PIL.
A `Layer` is a PIL RGBA image (straight alpha); `draw(w, h, fn)` runs a cairo
drawing function and hands back a layer. Depends on python3-cairo,
python3-pil, python3-numpy.

Every size, position, radius and offset handed to these helpers is in design
units. The generator draws each picture three times, at 1, 2 and 3 pixels per
unit (`pixels_per_unit`), and the helpers turn units into pixels, so a maker
written with them gets its three sets without knowing about them. A maker
that works on pixels itself (numpy fields, PIL text) asks `scale()` or uses
`grid` and `coverage`; one that measures a picture asks `size`, not
`img.width`.
"""

import contextlib
import math

import cairo
import numpy as np
from PIL import Image, ImageFilter

_scale = 1


@contextlib.contextmanager
def pixels_per_unit(k):
    """Everything drawn inside is drawn at k pixels per design unit."""
    global _scale
    previous, _scale = _scale, k
    try:
        yield
    finally:
        _scale = previous


def scale():
    """Pixels per design unit of the set being drawn."""
    return _scale


def size(img):
    """A picture's size in design units."""
    return img.width / _scale, img.height / _scale


def draw(w, h, paint):
    """Run paint(ctx, w, h) on a fresh transparent cairo surface (w x h units); return a PIL RGBA image."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w) * _scale, int(h) * _scale)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    ctx.scale(_scale, _scale)
    paint(ctx, w, h)
    surface.flush()
    return to_pil(surface)


def grid(w, h):
    """(xs, ys): the unit coordinates of the pixel centres of a w x h unit picture, for numpy fields."""
    ys, xs = np.mgrid[0:int(h) * _scale, 0:int(w) * _scale].astype(np.float32)
    return (xs + 0.5) / _scale, (ys + 0.5) / _scale


def coverage(d):
    """Antialiased coverage (0..1) of a shape from its signed distance field in units (inside < 0)."""
    return np.clip(0.5 - d * _scale, 0, 1)


def to_pil(surface):
    w, h = surface.get_width(), surface.get_height()
    stride = surface.get_stride()
    buf = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride)[:, : w * 4]
    bgra = buf.reshape(h, w, 4).astype(np.float32)
    alpha = bgra[:, :, 3:4]
    safe = np.where(alpha > 0, alpha, 1.0)
    rgb = np.clip(bgra[:, :, 2::-1] * 255.0 / safe, 0, 255)  # cairo stores premultiplied BGRA
    out = np.concatenate([rgb, alpha], axis=2).round().astype(np.uint8)
    return Image.fromarray(out, "RGBA")


def blank(w, h, colour=(0, 0, 0, 0)):
    return Image.new("RGBA", (int(w) * _scale, int(h) * _scale), colour)


def _px(v):
    return int(round(v * _scale))


def over(base, layer, at=(0, 0)):
    """Alpha-composite layer onto base (in place) at the given offset in units; returns base."""
    base.alpha_composite(layer, dest=(int(at[0]) * _scale, int(at[1]) * _scale))
    return base


def centre(base, layer, dy=0):
    """Alpha-composite layer onto the middle of base (in place), dy units lower; returns base."""
    base.alpha_composite(layer, dest=((base.width - layer.width) // 2, (base.height - layer.height) // 2 + _px(dy)))
    return base


def crop(img, box):
    """The part of img inside box (x0, y0, x1, y1), in units."""
    return img.crop(tuple(int(v) * _scale for v in box))


def bbox(img):
    """The smallest box (x0, y0, x1, y1) in whole units that holds everything img shows."""
    x0, y0, x1, y1 = img.getbbox() or (0, 0, _scale, _scale)
    return x0 // _scale, y0 // _scale, math.ceil(x1 / _scale), math.ceil(y1 / _scale)


def stack(*layers):
    """Composite same-sized layers bottom to top into a new image."""
    out = Image.new("RGBA", layers[0].size)
    for layer in layers:
        out.alpha_composite(layer)
    return out


def blur(layer, radius):
    """Gaussian blur on premultiplied data so transparent edges do not turn dark."""
    a = np.asarray(layer, dtype=np.float32) / 255.0
    pre = a.copy()
    pre[:, :, :3] *= a[:, :, 3:4]
    chans = [Image.fromarray((pre[:, :, i] * 255).round().astype(np.uint8)) for i in range(4)]
    chans = [np.asarray(c.filter(ImageFilter.GaussianBlur(radius * _scale)), dtype=np.float32) / 255 for c in chans]
    out = np.stack(chans, axis=2)
    alpha = out[:, :, 3:4]
    out[:, :, :3] = np.where(alpha > 1e-4, out[:, :, :3] / np.maximum(alpha, 1e-4), 0)
    return Image.fromarray((np.clip(out, 0, 1) * 255).round().astype(np.uint8), "RGBA")


def tint(layer, colour, opacity=1.0):
    """Same alpha as layer, every pixel painted in colour; alpha scaled by opacity."""
    a = np.asarray(layer, dtype=np.float32)
    out = np.empty_like(a)
    out[:, :, 0], out[:, :, 1], out[:, :, 2] = colour[0], colour[1], colour[2]
    out[:, :, 3] = a[:, :, 3] * opacity
    return Image.fromarray(out.round().astype(np.uint8), "RGBA")


def shadow(layer, radius=2.5, offset=(0, 2), opacity=0.45, colour=(10, 8, 30)):
    """A soft drop shadow of layer's silhouette, same size as layer."""
    s = blur(tint(layer, colour, opacity), radius)
    out = Image.new("RGBA", layer.size)
    out.alpha_composite(s, dest=(_px(offset[0]), _px(offset[1])))
    return out


def glow(layer, colour, radius=4, opacity=0.9, passes=1):
    out = Image.new("RGBA", layer.size)
    g = blur(tint(layer, colour, opacity), radius)
    for _ in range(passes):
        out.alpha_composite(g)
    return out


def opacity(layer, factor):
    a = np.asarray(layer).copy()
    a[:, :, 3] = (a[:, :, 3].astype(np.float32) * factor).round().astype(np.uint8)
    return Image.fromarray(a, "RGBA")


def mask_with(layer, mask):
    """Keep layer only where mask is opaque (alpha multiplied)."""
    a = np.asarray(layer).astype(np.float32)
    m = np.asarray(mask).astype(np.float32)[:, :, 3] / 255.0
    a[:, :, 3] *= m
    return Image.fromarray(a.round().astype(np.uint8), "RGBA")


def fit(img, w, h):
    """Scale img to fit inside w x h units (keeping aspect) and centre it on a w x h canvas."""
    W, H = int(w) * _scale, int(h) * _scale
    s = min(W / img.width, H / img.height)
    nw, nh = max(1, round(img.width * s)), max(1, round(img.height * s))
    small = img.resize((nw, nh), Image.LANCZOS)
    out = blank(w, h)
    out.alpha_composite(small, dest=((W - nw) // 2, (H - nh) // 2))
    return out
