"""Styled text in the game's face (Comfortaa Bold): gradient fill, dark
outline, soft shadow and a gloss band. Used for the bitmap-font glyphs and for
the word pictures (combo words, banners, logo).
"""

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from . import canvas
from .palette import INK

TTF = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"


def font(size):
    return ImageFont.truetype(TTF, size)


def styled(text, size, top, bottom, bold=1, outline=4, shadow=3, ink=INK, gloss=0.35, crop=True):
    """Returns (image, bbox in the uncropped canvas, baseline origin in it); bbox and origin in units.

    Sizes are in units like every picture's; the letters are rendered afresh at the set's pixel size,
    and every set is cut to the box of the 1x picture so that all sets have one size in units."""
    k = canvas.scale()
    f = font(size)
    ascent, descent = f.getmetrics()
    pad = outline + bold + shadow * 3 + 4
    w = int(f.getlength(text)) + 2 * pad + 4
    h = ascent + descent + 2 * pad
    origin = (pad, pad + ascent)
    fk = font(size * k)
    W, H = w * k, h * k
    at = (origin[0] * k, origin[1] * k)

    def mask(stroke):
        m = Image.new("L", (W, H), 0)
        ImageDraw.Draw(m).text(at, text, font=fk, fill=255, anchor="ls", stroke_width=stroke * k, stroke_fill=255)
        return m

    fill_m, outline_m = mask(bold), mask(bold + outline)
    shadow_m = Image.new("L", (W, H), 0)
    if shadow:
        shadow_m.paste(mask(bold + outline + 1), (0, shadow * k))
    zero = Image.new("L", (W, H), 0)
    sh = canvas.blur(Image.merge("RGBA", [zero, zero, zero, shadow_m.point(lambda v: v * 0.55)]), max(1, shadow))
    out_l = Image.new("RGBA", (W, H), tuple(ink) + (0,))
    out_l.putalpha(outline_m)
    cap_top = at[1] - int(fk.getmetrics()[0] * 0.78)
    t = np.clip((np.arange(H, dtype=np.float32) - cap_top) / max(1.0, at[1] - cap_top), 0, 1)[:, None, None]
    grad = np.array(top, np.float32) * (1 - t) + np.array(bottom, np.float32) * t
    grad = np.broadcast_to(grad, (H, W, 3))
    fm = np.asarray(fill_m, np.float32)
    fill = Image.fromarray(np.dstack([grad, fm]).round().astype(np.uint8), "RGBA")
    rows = np.arange(H)[:, None]
    band = (rows >= cap_top) & (rows < cap_top + (at[1] - cap_top) * 0.42)
    gl = Image.fromarray(np.dstack([np.full((H, W, 3), 255, np.float32), np.where(band, fm * gloss, 0)])
                         .round().astype(np.uint8), "RGBA")
    img = canvas.stack(sh, out_l, fill, gl)
    if k == 1:
        box = img.getbbox() or (0, 0, 1, 1)
    else:
        with canvas.pixels_per_unit(1):
            box = styled(text, size, top, bottom, bold, outline, shadow, ink, gloss)[1]
    return (canvas.crop(img, box) if crop else img), box, origin


def word(text, size, top, bottom, **kw):
    return styled(text, size, top, bottom, **kw)[0]
