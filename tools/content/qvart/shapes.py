"""Path builders for cairo: the gem silhouettes and the common rounded shapes.

Each function adds a closed path to ctx centred on (cx, cy) with radius-like size r;
the caller fills or strokes it. Silhouettes are chosen so that every gem colour
also has its own outline (players who cannot tell colours apart can still match).
"""

import math


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def rounded_polygon(ctx, points, radius):
    """Closed polygon through points with every corner rounded by radius."""
    n = len(points)
    ctx.new_sub_path()
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        cosang = (v1[0] * v2[0] + v1[1] * v2[1]) / (l1 * l2)
        ang = math.acos(max(-1.0, min(1.0, cosang)))
        d = min(radius / math.tan(ang / 2), l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * d, p1[1] + v1[1] / l1 * d)
        b = (p1[0] + v2[0] / l2 * d, p1[1] + v2[1] / l2 * d)
        if i == 0:
            ctx.move_to(*a)
        else:
            ctx.line_to(*a)
        ctx.curve_to(
            a[0] + (p1[0] - a[0]) * 0.55, a[1] + (p1[1] - a[1]) * 0.55,
            b[0] + (p1[0] - b[0]) * 0.55, b[1] + (p1[1] - b[1]) * 0.55,
            b[0], b[1],
        )
    ctx.close_path()


def regular(ctx, cx, cy, r, sides, rotation_deg=-90, corner=4):
    pts = []
    for i in range(sides):
        a = math.radians(rotation_deg + 360.0 * i / sides)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    rounded_polygon(ctx, pts, corner)


def star(ctx, cx, cy, r_out, r_in, points=5, corner=2.5, rotation_deg=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation_deg + 180.0 * i / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    rounded_polygon(ctx, pts, corner)


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def heart(ctx, cx, cy, r):
    ctx.new_sub_path()
    top = cy - r * 0.42
    ctx.move_to(cx, cy + r * 0.92)
    ctx.curve_to(cx - r * 0.35, cy + r * 0.62, cx - r * 1.02, cy + r * 0.18, cx - r * 1.0, top + r * 0.02)
    ctx.curve_to(cx - r * 0.98, cy - r * 1.08, cx - r * 0.12, cy - r * 1.02, cx, top)
    ctx.curve_to(cx + r * 0.12, cy - r * 1.02, cx + r * 0.98, cy - r * 1.08, cx + r * 1.0, top + r * 0.02)
    ctx.curve_to(cx + r * 1.02, cy + r * 0.18, cx + r * 0.35, cy + r * 0.62, cx, cy + r * 0.92)
    ctx.close_path()


def drop(ctx, cx, cy, r):
    """A water drop, point up."""
    ctx.new_sub_path()
    bottom_c = cy + r * 0.28
    br = r * 0.68
    ctx.move_to(cx, cy - r)
    ctx.curve_to(cx + r * 0.2, cy - r * 0.62, cx + br, cy - r * 0.28, cx + br, bottom_c)
    ctx.arc(cx, bottom_c, br, 0, math.pi)
    ctx.curve_to(cx - br, cy - r * 0.28, cx - r * 0.2, cy - r * 0.62, cx, cy - r)
    ctx.close_path()


def cloud(ctx, cx, cy, r, puffs):
    """Union of circles given as (dx, dy, rr) in units of r, plus a flat base."""
    for dx, dy, rr in puffs:
        circle(ctx, cx + dx * r, cy + dy * r, rr * r)


def leaf(ctx, cx, cy, r, angle_deg=-35):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(angle_deg))
    ctx.new_sub_path()
    ctx.move_to(-r, 0)
    ctx.curve_to(-r * 0.5, -r * 0.78, r * 0.5, -r * 0.7, r, 0)
    ctx.curve_to(r * 0.5, r * 0.7, -r * 0.5, r * 0.78, -r, 0)
    ctx.close_path()
    ctx.restore()


# Silhouette of each gem colour: (builder, size factor) so all read as equally large.
def gem_path(ctx, colour, cx, cy, r):
    if colour == "red":
        heart(ctx, cx, cy + r * 0.04, r * 1.0)
    elif colour == "yellow":
        regular(ctx, cx, cy + r * 0.2, r * 1.26, 3, -90, r * 0.3)
    elif colour == "green":
        rounded_rect(ctx, cx - r * 0.84, cy - r * 0.84, r * 1.68, r * 1.68, r * 0.3)
    elif colour == "blue":
        drop(ctx, cx, cy - r * 0.02, r * 1.02)
    elif colour == "orange":
        regular(ctx, cx, cy, r * 0.98, 6, 0, r * 0.18)
    elif colour == "pink":
        circle(ctx, cx, cy, r * 0.9)
    elif colour == "violet":
        regular(ctx, cx, cy + r * 0.05, r * 0.98, 5, -90, r * 0.2)
    else:
        raise ValueError(colour)
