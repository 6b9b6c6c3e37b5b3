"""The layouts of a round (our layout format, docs/layout-format.md):

- "ui/play.json": the heads-up display. Three children of the root, each
  fitted to the screen height by the game: "level_target_bar" (level, moves,
  goals, score and stars, pause) along the top, "bottom_bar" (the four
  in-round boosters) along the bottom, and "use_item_bar" (the booster in
  use, confirm and cancel), parked 180 units below the booster bar until a
  booster is used. Everything is placed here in screen units of an 800-unit
  screen and turned into each bar's own space. The top bar turns about its
  goal row, which the flying goals aim for at 6.56/7 of the screen's height
  (750 units); its goal slots are where the game puts them for one to three
  goals, the four-goal row is the layout's own. The top bar stays above
  690/800 of the height and the booster bar below 260/800, where the board
  ends, on every screen.
- "effect/play_effect_gingerbreadman_star.json", "effect/play_effect_baoshi_star.json":
  the bursts where a sea animal and a diamond land on the goal bar; each plays
  once (clip "play") and ends on its last frame.

Frames are at 60 per second.
"""

import json
import math

ATLAS = "map/elements/elements_re.plist"
SHEET = "effect/effects.plist"
FONT = "fonts/Comfortaa-Bold.ttf"
SMALL = "number/number2.fnt"
LARGE = "number/moves.fnt"
INK = [44, 26, 84]
KIT = "ui/common/"

# The top bar: a node of this size whose anchor is its goal row, placed on the goal row.
TOP_SIZE = (778, 136)
GOAL_ROW = (389, 86)  # in the bar's space
GOAL_ROW_ON_SCREEN = (225, 750)
# The other two bars turn about their middles.
BAR_SIZE = (450, 120)
BOOSTER_ROW_Y = 100
PARKED_BELOW = 180
# Where four goals go (screen x), and their scale; one to three are placed by the game.
FOUR_GOALS_X = (124, 191, 258, 325)
FOUR_GOALS_SCALE = 0.6
BOOSTER_X = (56, 169, 281, 394)
# Button tags the game tells the boosters apart by: 1001 to 1004 in that order.
BOOSTER_TAGS = (24, 26, 25, 23)


def on_top_bar(x, y):
    """A screen point as a position in the top bar's space."""
    return [round(x - GOAL_ROW_ON_SCREEN[0] + GOAL_ROW[0], 2), round(y - GOAL_ROW_ON_SCREEN[1] + GOAL_ROW[1], 2)]


def on_bar(x, y, bar_y):
    return [x, round(y - bar_y + BAR_SIZE[1] / 2, 2)]


def sprite(name, picture, position, **more):
    node = {"type": "sprite", "name": name, "picture": picture, "position": list(position)}
    node.update(more)
    return node


def text(name, words, position, size, **more):
    node = {"type": "text", "name": name, "text": words, "font": FONT, "fontSize": size,
            "textColor": [255, 255, 255], "outline": {"size": 2, "color": INK}, "align": "center",
            "position": list(position)}
    node.update(more)
    return node


def number(name, font, words, position, **more):
    node = {"type": "bmtext", "name": name, "font": font, "text": words, "align": "center",
            "position": list(position)}
    node.update(more)
    return node


def round_button(name, tag, position, colour, icon, scale):
    return {"type": "button", "name": name, "tag": tag, "position": list(position), "scale": scale,
            "normal": f"{KIT}btn_round_{colour}.png", "pressed": f"{KIT}btn_round_{colour}_pressed.png",
            "children": [sprite("icon", f"{KIT}icon_{icon}.png", (42, 46))]}


def goal_slot(i, x):
    """A goal: the piece (the game sets its picture), its well beneath it and its count."""
    return sprite(f"play_target_{i}", "star.png", on_top_bar(x, GOAL_ROW_ON_SCREEN[1]), atlas=ATLAS,
                  scale=FOUR_GOALS_SCALE, visible=False, children=[
                      sprite("well", f"{KIT}slot_target.png", (32, 32), z=-1, scale=0.95),
                      number("target_num", SMALL, "0", (58, 6), scale=1.6),
                  ])


def top_bar():
    children = [
        sprite("top_band", "ui/play/hud_top.png", on_top_bar(225, 698 + 90)),
        sprite("moves_plate", "ui/play/plate.png", on_top_bar(55, 750)),
        text("moves_caption", "Moves", on_top_bar(55, 781), 15),
        number("moves_num", LARGE, "0", on_top_bar(55, 743), scale=0.8),
        sprite("score_plate", "ui/play/plate.png", on_top_bar(395, 750)),
        # The score has the plate's width to itself below the pause button: six digits fit.
        text("score_caption", "Score", on_top_bar(376, 781), 13),
        number("score_num", SMALL, "0", on_top_bar(395, 750)),
        number("level_num", SMALL, "~1~", on_top_bar(225, 786)),
        round_button("btn_pause", 296, on_top_bar(427, 777), "purple", "pause", 0.4),
    ]
    for i in range(3):
        at = on_top_bar(369 + 26 * i, 723)
        children.append(sprite(f"star_slot_{i + 1}", f"{KIT}star_small_empty.png", at, scale=0.7))
        children.append(sprite(f"star{i + 1}", f"{KIT}star_small.png", at, scale=0.7, visible=False))
    children += [goal_slot(i + 1, x) for i, x in enumerate(FOUR_GOALS_X)]
    return {"name": "level_target_bar", "size": list(TOP_SIZE),
            "anchor": [GOAL_ROW[0] / TOP_SIZE[0], GOAL_ROW[1] / TOP_SIZE[1]],
            "position": list(GOAL_ROW_ON_SCREEN), "children": children}


def booster(i, x):
    icon = f"images/item_neibu_icon_{i + 1}.png"
    return {"type": "button", "name": f"item{i + 1}", "tag": BOOSTER_TAGS[i],
            "position": on_bar(x, BOOSTER_ROW_Y, BOOSTER_ROW_Y), "scale": 0.84, "normal": icon, "children": [
                number("prop_num", SMALL, "0", (84, 84), scale=1.2, children=[
                    sprite("badge", f"{KIT}badge_count.png", (0, 0), z=-1, scale=0.95)]),
                sprite("img_forever", f"{KIT}badge_plus.png", (84, 84), scale=1.1),
            ]}


def bottom_bar():
    band = sprite("bottom_band", "ui/play/hud_bottom.png", on_bar(225, 150 - 150, BOOSTER_ROW_Y))
    return {"name": "bottom_bar", "size": list(BAR_SIZE), "anchor": [0.5, 0.5],
            "position": [225, BOOSTER_ROW_Y], "children": [band] + [booster(i, x) for i, x in enumerate(BOOSTER_X)]}


def use_item_bar():
    y = BOOSTER_ROW_Y
    return {"name": "use_item_bar", "size": list(BAR_SIZE), "anchor": [0.5, 0.5],
            "position": [225, y - PARKED_BELOW], "visible": False, "children": [
                sprite("use_band", "ui/play/hud_bottom.png", on_bar(225, 150 - 150, y)),
                sprite("item_icon", "images/item_neibu_icon_1.png", on_bar(62, y, y), scale=0.8),
                text("use_hint", "Pick a piece", on_bar(200, y, y), 20),
                round_button("btn_item_ok", 74, on_bar(318, y, y), "green", "check", 0.8),
                round_button("btn_item_close", 166, on_bar(398, y, y), "red", "close", 0.8),
            ]}


def play():
    return {"layout": 1, "root": {"name": "root", "size": [450, 800], "children": [
        top_bar(), bottom_bar(), use_item_bar()]}}


def arrival(name, colour):
    """A goal lands: a glow swells, a ring spreads and six sparks fly out, in about half a second."""
    end = 30
    children = [
        {"type": "sprite", "name": "glow", "atlas": SHEET, "picture": "fx_glow.png", "scale": 0.3, "opacity": 0,
         "color": colour, "additive": True},
        {"type": "sprite", "name": "ring", "atlas": SHEET, "picture": "fx_ring.png", "scale": 0.15,
         "color": colour, "additive": True},
        {"type": "sprite", "name": "flash", "atlas": SHEET, "picture": "fx_flash.png", "scale": 0.1, "opacity": 0,
         "additive": True},
    ]
    tracks = [
        {"node": "glow", "property": "scale", "keyframes": [{"frame": 0, "value": 0.3, "ease": "quadOut"},
                                                            {"frame": end, "value": 0.8}]},
        {"node": "glow", "property": "opacity", "keyframes": [{"frame": 0, "value": 0}, {"frame": 5, "value": 230},
                                                              {"frame": end, "value": 0}]},
        {"node": "ring", "property": "scale", "keyframes": [{"frame": 0, "value": 0.15, "ease": "cubicOut"},
                                                            {"frame": end, "value": 0.75}]},
        {"node": "ring", "property": "opacity", "keyframes": [{"frame": 0, "value": 255}, {"frame": 18, "value": 200},
                                                              {"frame": end, "value": 0}]},
        {"node": "flash", "property": "scale", "keyframes": [{"frame": 0, "value": 0.1, "ease": "backOut"},
                                                             {"frame": 9, "value": 0.5}, {"frame": end, "value": 0.2}]},
        {"node": "flash", "property": "opacity", "keyframes": [{"frame": 0, "value": 0}, {"frame": 3, "value": 255},
                                                               {"frame": end, "value": 0}]},
        {"node": "flash", "property": "rotation", "keyframes": [{"frame": 0, "value": 0}, {"frame": end, "value": 120}]},
    ]
    for k in range(6):
        a = 2 * math.pi * k / 6 + math.pi / 6
        spark = f"spark{k}"
        children.append({"type": "sprite", "name": spark, "atlas": SHEET, "picture": "fx_glow.png", "scale": 0.12,
                         "opacity": 0, "color": colour, "additive": True})
        tracks += [
            {"node": spark, "property": "position", "keyframes": [
                {"frame": 0, "value": [0, 0], "ease": "quadOut"},
                {"frame": end - 2, "value": [round(44 * math.cos(a), 2), round(44 * math.sin(a), 2)]}]},
            {"node": spark, "property": "opacity", "keyframes": [{"frame": 0, "value": 255}, {"frame": 18, "value": 220},
                                                                 {"frame": end - 2, "value": 0}]},
        ]
    return {"layout": 1, "root": {"name": name, "children": children},
            "timeline": {"fps": 60, "duration": end, "clips": [{"name": "play", "start": 0, "end": end}],
                         "tracks": tracks}}


def dump(layout):
    return json.dumps(layout, indent=1, ensure_ascii=False) + "\n"


def make(out):
    out.text("ui/play.json", dump(play()))
    out.text("effect/play_effect_gingerbreadman_star.json",
             dump(arrival("play_effect_gingerbreadman_star", [255, 226, 140])))
    out.text("effect/play_effect_baoshi_star.json", dump(arrival("play_effect_baoshi_star", [150, 230, 255])))
