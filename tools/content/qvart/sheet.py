"""Review pictures (not shipped): the labelled contact sheet of every picture
and atlas frame, and a mock board at phone scale.

The mock board places the frame pieces by the same rules the board uses
(sides, board corners, edge gaps and hole quarters), so a seam or a wrong
rotation in the frame art shows here first.
"""

import math
import random

from PIL import Image, ImageDraw, ImageFont

from . import canvas

LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def contact_sheet(pictures, path, cell=132, cols=12):
    font = ImageFont.truetype(LABEL_FONT, 10)
    names = sorted(pictures)
    rows = (len(names) + cols - 1) // cols
    lh = 26
    sheet = Image.new("RGBA", (cols * cell, rows * (cell + lh)), (36, 38, 64, 255))
    d = ImageDraw.Draw(sheet)
    for i, name in enumerate(names):
        x, y = (i % cols) * cell, (i // cols) * (cell + lh)
        # checker behind each picture so transparency shows
        for cy in range(0, cell - 8, 12):
            for cx in range(0, cell - 8, 12):
                if (cx // 12 + cy // 12) % 2 == 0:
                    d.rectangle([x + 4 + cx, y + 4 + cy, x + 4 + cx + 11, y + 4 + cy + 11], fill=(52, 54, 84, 255))
        img = pictures[name]
        if img.width > cell - 8 or img.height > cell - 8:
            img = canvas.fit(img.convert("RGBA"), cell - 8, cell - 8)
        sheet.alpha_composite(img.convert("RGBA"), dest=(x + 4 + (cell - 8 - img.width) // 2, y + 4 + (cell - 8 - img.height) // 2))
        label = name if len(name) <= 24 else name[:11] + "…" + name[-12:]
        size = pictures[name].size
        d.text((x + 4, y + cell - 2), label, font=font, fill=(235, 235, 245, 255))
        d.text((x + 4, y + cell + 10), f"{size[0]}x{size[1]}", font=font, fill=(160, 165, 190, 255))
    sheet.convert("RGB").save(path, optimize=True)


# --- mock board -------------------------------------------------------------

def _frame_pieces(is_gap, rows, cols):
    """Yields (picture key, row, col, rotation, quarter) following the board's frame rules; a hole's
    pieces come with the quarter (dx, dy, y up) they alone show, others with None."""
    def gap(r, c):
        return r < 0 or c < 0 or r >= rows or c >= cols or is_gap(r, c)
    corners = [(0, 0, -1, -1, 90), (0, cols - 1, -1, 1, 0), (rows - 1, 0, 1, -1, 180), (rows - 1, cols - 1, 1, 1, 270)]
    for r, c, dr, dc, rot in corners:
        if not gap(r, c):
            yield "nei", r + dr, c + dc, rot, None
    edges = [  # (cells along the edge, outward step, side rotation, before rotation, after rotation)
        ([(rows - 1, c) for c in range(cols)], (1, 0), 180, 270, 180),
        ([(0, c) for c in range(cols)], (-1, 0), 0, 0, 90),
        ([(r, 0) for r in range(rows)], (0, -1), 90, 180, 90),
        ([(r, cols - 1) for r in range(rows)], (0, 1), 270, 270, 0),
    ]
    for cells, (dr, dc), side, before, after in edges:
        for i, (r, c) in enumerate(cells):
            if not gap(r, c):
                yield "side", r + dr, c + dc, side, None
                continue
            if i > 0 and not gap(*cells[i - 1]):
                yield "nei", r + dr, c + dc, before, None
            if i < len(cells) - 1 and not gap(*cells[i + 1]):
                yield "nei", r + dr, c + dc, after, None
    quarters = [  # (horizontal dc, vertical dr, both-gaps, h gap, v gap, both pieces)
        (-1, -1, ("nei", 270), ("side", 180), ("side", 270), ("wai", 270)),
        (1, -1, ("nei", 180), ("side", 180), ("side", 90), ("wai", 180)),
        (-1, 1, ("nei", 0), ("side", 0), ("side", 270), ("wai", 0)),
        (1, 1, ("nei", 90), ("side", 0), ("side", 90), ("wai", 90)),
    ]
    for r in range(rows):
        for c in range(cols):
            if not is_gap(r, c):
                continue
            for dc, dr, both_gap, h_gap, v_gap, both_piece in quarters:
                hg, vg, diag = gap(r, c + dc), gap(r + dr, c), gap(r + dr, c + dc)
                pick = None
                if hg and vg:
                    pick = None if diag else both_gap
                elif hg:
                    pick = h_gap
                elif vg:
                    pick = v_gap
                else:
                    pick = both_piece
                if pick:
                    yield pick[0], r, c, pick[1], (dc, dr)


def mock_board(files, frames, path, small_font, large_font, seed=3):
    """A 9 x 9 round at the size a phone shows it (450 x 800 units, 2 pixels per unit)."""
    rng = random.Random(seed)
    rows = cols = 9
    holes = {(4, 4), (0, 0), (8, 3), (8, 4), (8, 5), (3, 8)}
    colours = ["red", "yellow", "green", "blue", "orange", "pink"]
    board_px = cols * 64
    big = Image.new("RGBA", (board_px + 256, board_px + 256), (0, 0, 0, 0))
    off = 128

    def at(r, c):  # top-left pixel of cell (r, c), rows counted from the bottom
        return off + c * 64, off + (rows - 1 - r) * 64

    for r in range(rows):
        for c in range(cols):
            if (r, c) in holes:
                continue
            tile = files["map/elements/tile.png" if (c + (rows - 1 - r)) % 2 == 0 else "map/elements/tile1.png"]
            big.alpha_composite(tile, dest=at(r, c))
    pieces = {"side": files["ui/play_kuang_side.png"], "nei": files["ui/play_kuang_corner_nei.png"],
              "wai": files["ui/play_kuang_corner_wai.png"]}
    for key, r, c, rot, quarter in _frame_pieces(lambda r, c: (r, c) in holes, rows, cols):
        piece = pieces[key].rotate(-rot, resample=Image.BICUBIC)
        x, y = at(r, c)
        if quarter:
            qx, qy = (32 if quarter[0] > 0 else 0), (0 if quarter[1] > 0 else 32)
            piece, x, y = piece.crop((qx, qy, qx + 32, qy + 32)), x + qx, y + qy
        big.alpha_composite(piece, dest=(x, y))
    specials = {(2, 2): "play_red_02.png", (5, 6): "play_blue_01.png", (6, 1): "play_green_effect_bg.png",
                (1, 6): "play_5xiao.png", (7, 7): "play_bomb_yellow.png", (3, 3): "game_cell_type_yanshi2.png",
                (5, 2): "game_cell_type_yanshi4.png", (2, 5): "cloud3.png", (6, 4): "cloud2.png",
                (7, 2): "game_cell_type_bingdu.png", (0, 8): "game_cell_type_bingdufashengqi.png",
                (4, 7): "star.png", (1, 1): "game_cell_type_yezi.png"}
    glass = {(1, 3), (1, 4), (2, 3), (2, 4), (6, 7)}
    locks = {(4, 2), (5, 5)}
    for r in range(rows):
        for c in range(cols):
            if (r, c) in holes:
                continue
            if (r, c) in glass:
                big.alpha_composite(frames["game_cell_type_boli1.png" if c == 3 else "game_cell_type_boli2.png"], dest=at(r, c))
            name = specials.get((r, c), f"play_{rng.choice(colours)}.png")
            big.alpha_composite(frames[name], dest=at(r, c))
            if (r, c) in locks:
                big.alpha_composite(frames["game_cell_state_lock.png"], dest=at(r, c))
    # the countdown as the game writes it (centre of the cell, scale 1.5) and a floating score (scale 0.38)
    for (r, c), text, font, scale in (((7, 7), "7", small_font, 1.5), ((5, 3), "120", large_font, 0.38)):
        label = font(text, scale)
        x, y = at(r, c)
        big.alpha_composite(label, dest=(x + 32 - label.width // 2, y + 32 - label.height // 2))
    bg = files["images/play_bg.jpg"].convert("RGBA").resize((900, 1600), Image.BICUBIC)
    scale = (450 * 0.5 - 20) / (cols * 32)
    k = scale * 2
    small = big.resize((round(big.width * k), round(big.height * k)), Image.LANCZOS)
    cx = 450 * 2 / 2
    bottom = 1600 - 260 * 2
    bg.alpha_composite(small, dest=(round(cx - (off + board_px / 2) * k), round(bottom - (off + board_px) * k)))
    bg.convert("RGB").save(path, optimize=True)


def mock_screens(files, frames, board_path, path, small_font, large_font):
    """The round with its heads-up display, and a level-start dialog over it, from the kit."""
    from . import text
    k = 2  # pixels per unit
    screen = Image.open(board_path).convert("RGBA")

    def put(img, x, y, scale=1.0, into=None):
        into = into or screen
        im = img.resize((max(1, round(img.width * scale * k)), max(1, round(img.height * scale * k))), Image.LANCZOS)
        into.alpha_composite(im, dest=(round(x * k - im.width / 2), round(y * k - im.height / 2)))

    p = "ui/common/"
    put(files[p + "bar_top.png"], 225, 78)
    put(text.word("Level 12", 22, (255, 255, 255), (210, 220, 255), outline=2, shadow=1), 70, 30)
    put(large_font("25"), 70, 78, 0.7)
    put(text.word("moves", 16, (255, 240, 200), (255, 200, 120), outline=2, shadow=1), 70, 112)
    for i, (frame, count) in enumerate([("play_red.png", "12"), ("game_cell_type_boli2.png", "8"), ("diamond.png", "3")]):
        x = 190 + i * 78
        put(files[p + "slot_target.png"], x, 70, 0.8)
        put(frames[frame], x, 68, 0.72)
        put(small_font(count), x + 20, 92, 1.0)
    for i in range(3):
        put(files[p + ("star_small.png" if i < 2 else "star_small_empty.png")], 190 + i * 28, 126, 0.7)
    put(large_font("4820"), 330, 126, 0.4)
    put(files[p + "bar_bottom.png"], 225, 742)
    for i in range(4):
        x = 70 + i * 103
        put(files[f"images/item_neibu_icon_{i + 1}.png"], x, 740, 0.85)
        put(files[p + ("badge_count.png" if i != 2 else "badge_plus.png")], x + 30, 712)
        if i != 2:
            put(small_font(str(i + 1)), x + 30, 712)
    left = screen.copy()
    # the level-start dialog over the round
    dlg = screen.copy()
    dlg.alpha_composite(files["ui/help_black_bg.png"].resize((900, 2200)).crop((0, 0, 900, 1600)))
    put(files[p + "panel_large.png"], 225, 420, into=dlg)
    put(files[p + "ribbon.png"], 225, 150, into=dlg)
    put(text.word("Level 12", 34, (255, 255, 255), (255, 220, 230), outline=3, shadow=2), 225, 143, into=dlg)
    put(files[p + "btn_close.png"], 405, 162, into=dlg)
    put(files[p + "inner_box.png"], 225, 290, into=dlg)
    put(text.word("Goals", 20, (120, 80, 200), (90, 50, 170), outline=0, shadow=0), 225, 232, into=dlg)
    for i, frame in enumerate(["play_red.png", "game_cell_type_boli2.png", "diamond.png"]):
        put(frames[frame], 120 + i * 105, 295, 0.9, into=dlg)
        put(small_font(["12", "8", "3"][i]), 150 + i * 105, 322, 1.2, into=dlg)
    put(text.word("Boosters", 20, (120, 80, 200), (90, 50, 170), outline=0, shadow=0), 225, 380, into=dlg)
    for i in range(3):
        x = 120 + i * 105
        put(files[f"images/item_waibu_icon_{i + 1}.png"] if i < 2 else files["images/item_icon_lock.png"], x, 440, 0.9,
            into=dlg)
        if i == 0:
            put(files[p + "tick.png"], x + 28, 466, 0.8, into=dlg)
            put(files["ui/finger.png"], x + 60, 500, 0.7, into=dlg)
    put(files[p + "btn_green_l.png"], 225, 600, into=dlg)
    put(text.word("Play", 32, (255, 255, 255), (230, 255, 230), outline=3, shadow=1), 225, 596, into=dlg)
    out = Image.new("RGB", (1800, 1600))
    out.paste(left.convert("RGB"), (0, 0))
    out.paste(dlg.convert("RGB"), (900, 0))
    out.resize((1350, 1200), Image.LANCZOS).save(path, optimize=True)


def _colour(v):
    return [float(x) for x in v.split(",")]


def particle_preview(files, settings, path, seed=5):
    """Runs each particle file for two seconds by the documented rules and draws the last frame.

    Trails move their emitter along an arc, as a flying goal does; the map twinkle stays put.
    """
    import numpy as np
    rng = np.random.default_rng(seed)
    names = sorted(settings)
    panel_w, panel_h = 300, 300
    out = Image.new("RGBA", (panel_w * len(names), panel_h), (28, 30, 70, 255))
    for i, name in enumerate(names):
        st = settings[name]
        tex = files[st["texture"]]
        moving = "fly" in name
        parts, t, acc = [], 0.0, 0.0
        dt = 1 / 60
        while t < 2.0:
            ex = 60 + 180 * (t / 2.0) if moving else 150
            ey = 240 - 170 * math.sin(math.pi * t / 2.0 * 0.9) if moving else 150
            acc += st["emissionRate"] * dt
            while acc >= 1 and len(parts) < st["maxParticles"]:
                acc -= 1
                a = math.radians(st["angle"] + rng.uniform(-1, 1) * st["angleVar"])
                sp = st["speed"] + rng.uniform(-1, 1) * st["speedVar"]
                life = max(0.05, st["life"] + rng.uniform(-1, 1) * st["lifeVar"])
                s0 = max(0, st["startSize"] + rng.uniform(-1, 1) * st["startSizeVar"])
                s1 = s0 if st["endSize"] == -1 else max(0, st["endSize"] + rng.uniform(-1, 1) * st["endSizeVar"])
                c0 = [min(1, max(0, c + rng.uniform(-1, 1) * v)) for c, v in zip(_colour(st["startColor"]), _colour(st["startColorVar"]))]
                c1 = [min(1, max(0, c + rng.uniform(-1, 1) * v)) for c, v in zip(_colour(st["endColor"]), _colour(st["endColorVar"]))]
                r0 = st["spinStart"] + rng.uniform(-1, 1) * st["spinStartVar"]
                r1 = st["spinEnd"] + rng.uniform(-1, 1) * st["spinEndVar"]
                parts.append(dict(x=ex + rng.uniform(-1, 1) * st["sourceVarX"], y=ey - rng.uniform(-1, 1) * st["sourceVarY"],
                                  vx=sp * math.cos(a), vy=-sp * math.sin(a), age=0.0, life=life, s0=s0, s1=s1,
                                  c0=c0, c1=c1, r0=r0, r1=r1))
            if len(parts) >= st["maxParticles"]:
                acc = 0
            for p in parts:
                p["vx"] += st["gravityX"] * dt
                p["vy"] -= st["gravityY"] * dt
                p["x"] += p["vx"] * dt
                p["y"] += p["vy"] * dt
                p["age"] += dt
            parts = [p for p in parts if p["age"] < p["life"]]
            t += dt
        layer = Image.new("RGBA", (panel_w, panel_h), (0, 0, 0, 0))
        for p in parts:
            f = p["age"] / p["life"]
            size = max(1, round(p["s0"] + (p["s1"] - p["s0"]) * f))
            col = [p["c0"][j] + (p["c1"][j] - p["c0"][j]) * f for j in range(4)]
            sprite = tex.resize((size, size), Image.LANCZOS).rotate(-(p["r0"] + (p["r1"] - p["r0"]) * f))
            a = np.asarray(sprite).astype(np.float32)
            a[..., :3] *= np.array(col[:3])
            a[..., 3] *= col[3]
            layer.alpha_composite(Image.fromarray(a.round().astype(np.uint8), "RGBA"),
                                  dest=(round(p["x"] - size / 2), round(p["y"] - size / 2)))
        out.alpha_composite(layer, dest=(i * panel_w, 0))
        ImageDraw.Draw(out).text((i * panel_w + 6, 4), name, font=ImageFont.truetype(LABEL_FONT, 11), fill=(230, 230, 240))
    out.convert("RGB").save(path, optimize=True)
