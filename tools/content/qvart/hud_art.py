"""The pictures of the heads-up display over a round ("ui/play/"):

- "hud_top.png", "hud_bottom.png": the bands behind the goals and the booster
  bar. Each is taller than what shows of it: the top band reaches 80 units
  above the top of an 800-unit screen and the bottom band 200 below the
  bottom, so that no gap opens between a band and the screen's edge: not on
  a taller screen (where the display keeps its size and moves apart), nor
  when the confirm/cancel bar stands higher on a short one.
- "plate.png": the lighter inset behind the moves left and behind the score.

Dark and translucent in the violet of the dialog kit, so the round's
background shows through and the bright pieces stay what the eye goes to.
"""

import cairo

from . import canvas, shapes
from .palette import NIGHT, VIOLET, light, rgb

BAND_W = 450
TOP_H, BOTTOM_H = 180, 300  # 100 units show on an 800-unit screen, 150 of the bottom one
RADIUS = 26


def band(top):
    """The top band (its rounded edge at the bottom) or the bottom one (rounded at the top)."""
    def paint(ctx, w, h):
        if top:
            shapes.rounded_rect(ctx, 2, -RADIUS, w - 4, h - 4 + RADIUS, RADIUS)
        else:
            shapes.rounded_rect(ctx, 2, 4, w - 4, h + RADIUS, RADIUS)
        g = cairo.LinearGradient(0, 0, 0, h)
        far, near = (0.0, 1.0) if top else (1.0, 0.0)
        g.add_color_stop_rgba(far, *rgb(NIGHT, 0.78))
        g.add_color_stop_rgba(near, *rgb(light(NIGHT, 0.12), 0.7))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(3)
        ctx.set_source_rgba(*rgb(light(VIOLET, 0.55), 0.95))
        ctx.stroke()
    img = canvas.draw(BAND_W, TOP_H if top else BOTTOM_H, paint)
    return canvas.stack(canvas.shadow(img, 4, (0, 3 if top else -3), 0.5), img)


def plate(w, h):
    def paint(ctx, W, H):
        shapes.rounded_rect(ctx, 2, 2, W - 4, H - 4, 18)
        g = cairo.LinearGradient(0, 0, 0, H)
        g.add_color_stop_rgba(0, *rgb(light(VIOLET, 0.2), 0.55))
        g.add_color_stop_rgba(1, *rgb(VIOLET, 0.35))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.stroke()
    return canvas.draw(w, h, paint)


def make(out):
    out.png("ui/play/hud_top.png", band(top=True))
    out.png("ui/play/hud_bottom.png", band(top=False))
    out.png("ui/play/plate.png", plate(96, 92))
