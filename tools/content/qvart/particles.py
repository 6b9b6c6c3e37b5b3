"""Particle textures and the particle files the game names.

A particle file is an XML property list with our own keys (docs/particle-format.md).
Three are named by the game: the sparkling trail of a flying sea animal, the
trail of a flying diamond, and the twinkle over the current level on the map.
Textures: a soft round glow, a four-point twinkle and a bubble, white so that
the file's colours tint them.
"""

import math

import cairo

from . import canvas, shapes


def soft_dot(size=32):
    def paint(ctx, w, h):
        g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, w / 2)
        g.add_color_stop_rgba(0, 1, 1, 1, 1)
        g.add_color_stop_rgba(0.35, 1, 1, 1, 0.6)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(g)
        ctx.paint()
    return canvas.draw(size, size, paint)


def twinkle(size=32):
    def paint(ctx, w, h):
        c = w / 2
        shapes.star(ctx, c, c, c - 1, c * 0.16, 4, 0.5, -90)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    img = canvas.draw(size, size, paint)
    return canvas.stack(canvas.glow(img, (255, 255, 255), 2, 0.8), img)


def bubble(size=32):
    def paint(ctx, w, h):
        c = w / 2
        shapes.circle(ctx, c, c, c - 2)
        ctx.set_source_rgba(1, 1, 1, 0.18)
        ctx.fill_preserve()
        ctx.set_line_width(2)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.stroke()
        ctx.arc(c, c, c * 0.6, math.radians(200), math.radians(250))
        ctx.stroke()
    return canvas.draw(size, size, paint)


def _colour(r, g, b, a):
    return f"{r:g},{g:g},{b:g},{a:g}"


# name -> settings; keys as documented, colours "r,g,b,a" in 0..1.
# The game attaches the two flight trails far from their pictures: at (-60, -300)
# in the 128-unit sea-animal picture and at (-20, -260) in the 64-unit diamond
# picture. Their emitters ("sourceX", "sourceY") bring the trail back to the
# picture's centre. The map's sparkle is placed at (-60, -360) in the 62-unit level button; its emitter
# sits at the button's centre.
FILES = {
    "particle/play_particle_gingerbreadman_fly.plist": {
        "texture": "particle/bubble.png", "maxParticles": 60, "emissionRate": 40.0, "duration": -1.0,
        "life": 0.7, "lifeVar": 0.25, "angle": 270.0, "angleVar": 40.0, "speed": 40.0, "speedVar": 20.0,
        "gravityX": 0.0, "gravityY": 60.0, "sourceX": 124.0, "sourceY": 364.0, "sourceVarX": 18.0, "sourceVarY": 18.0,
        "startSize": 16.0, "startSizeVar": 8.0, "endSize": 6.0, "endSizeVar": 2.0,
        "startColor": _colour(0.75, 0.95, 1, 0.95), "startColorVar": _colour(0.1, 0.05, 0, 0.05),
        "endColor": _colour(0.55, 0.85, 1, 0), "endColorVar": _colour(0, 0, 0, 0),
        "spinStart": 0.0, "spinStartVar": 0.0, "spinEnd": 0.0, "spinEndVar": 0.0, "additive": False,
    },
    "particle/play_particle_baioshi_fly.plist": {
        "texture": "particle/twinkle.png", "maxParticles": 80, "emissionRate": 70.0, "duration": -1.0,
        "life": 0.5, "lifeVar": 0.2, "angle": 270.0, "angleVar": 60.0, "speed": 30.0, "speedVar": 15.0,
        "gravityX": 0.0, "gravityY": -20.0, "sourceX": 52.0, "sourceY": 292.0, "sourceVarX": 10.0, "sourceVarY": 10.0,
        "startSize": 18.0, "startSizeVar": 8.0, "endSize": 4.0, "endSizeVar": 2.0,
        "startColor": _colour(0.7, 0.95, 1, 1), "startColorVar": _colour(0.2, 0.05, 0, 0),
        "endColor": _colour(0.3, 0.7, 1, 0), "endColorVar": _colour(0, 0, 0, 0),
        "spinStart": 0.0, "spinStartVar": 45.0, "spinEnd": 180.0, "spinEndVar": 90.0, "additive": True,
    },
    "other/play_effect_particle_star.plist": {
        "texture": "particle/twinkle.png", "maxParticles": 30, "emissionRate": 16.0, "duration": -1.0,
        "life": 1.2, "lifeVar": 0.4, "angle": 90.0, "angleVar": 180.0, "speed": 12.0, "speedVar": 8.0,
        "gravityX": 0.0, "gravityY": 0.0, "sourceX": 91.0, "sourceY": 391.0, "sourceVarX": 32.0, "sourceVarY": 32.0,
        "startSize": 14.0, "startSizeVar": 6.0, "endSize": 26.0, "endSizeVar": 6.0,
        "startColor": _colour(1, 0.95, 0.6, 1), "startColorVar": _colour(0, 0.05, 0.2, 0),
        "endColor": _colour(1, 0.85, 0.3, 0), "endColorVar": _colour(0, 0, 0, 0),
        "spinStart": 0.0, "spinStartVar": 90.0, "spinEnd": 90.0, "spinEndVar": 45.0, "additive": True,
    },
}


def plist(settings):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key in sorted(settings):
        v = settings[key]
        lines.append(f"    <key>{key}</key>")
        if isinstance(v, bool):
            lines.append("    <true/>" if v else "    <false/>")
        elif isinstance(v, int):
            lines.append(f"    <integer>{v}</integer>")
        elif isinstance(v, float):
            lines.append(f"    <real>{v:g}</real>")
        else:
            lines.append(f"    <string>{v}</string>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def make(out):
    out.png("particle/spark.png", soft_dot())
    out.png("particle/twinkle.png", twinkle())
    out.png("particle/bubble.png", bubble())
    for name in sorted(FILES):
        out.text(name, plist(FILES[name]))
