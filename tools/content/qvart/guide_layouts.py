"""The layouts of the tutorial and of its reward (our layout format,
docs/layout-format.md), written as JSON:

- the explanations the guide files "help/guide1.json" ... "help/guide3.json"
  name, one per step: "ui/guide_swap.json", "ui/guide_four.json" and
  "ui/guide_five.json" show a note under the board while the player makes
  the move the finger shows (the lifted pieces are in the board's two lowest
  rows, so nothing here may rise above y 250); "ui/guide_goal_1.json" ...
  "ui/guide_goal_3.json" are cards read with the whole board dimmed, pointing
  up at the goals in the top bar, and end at a touch;
- "ui/ui_rewards.json": the gem reward after the third tutorial, its panel
  "bg" holding the button "btn_get" (tag 117).

The tutorial fits every direct child of a layout's root to the screen height,
so a note grows by 1.25 around its centre on the tallest phones: each stays
within 360 units of width (the canvas is 450 wide).
"""

import json

ATLAS = "map/elements/elements_re.plist"
FONT = "fonts/Comfortaa-Bold.ttf"
INK = [70, 26, 110]
WHITE = [255, 255, 255]
PANEL = "ui/common/panel_wide.png"
PANEL_SCALE = 0.76  # 440 x 200 → 334 x 152


def text(name, words, position, size, colour=INK, wrap=0, outline=None):
    node = {"type": "text", "name": name, "text": words, "font": FONT, "fontSize": size, "textColor": colour,
            "align": "center", "position": list(position)}
    if wrap:
        node["wrap"] = wrap
    if outline:
        node["outline"] = {"size": 2, "color": outline}
    return node


def piece(name, frame, position, scale):
    return {"type": "sprite", "name": name, "picture": frame, "atlas": ATLAS, "position": list(position),
            "scale": scale}


def note(name, y, title, body, pieces):
    """A cream note at height y: the pieces it speaks of on the left, a title and a few words on the right."""
    children = [{"type": "sprite", "name": "panel", "picture": PANEL, "position": [0, 0], "scale": PANEL_SCALE}]
    # One piece large; a row of them smaller and overlapping, within the note's left 100 units.
    scale = 0.8 if len(pieces) == 1 else 0.52
    step = min(30, 56 / max(1, len(pieces) - 1))
    left = -104 - step * (len(pieces) - 1) / 2
    for i, frame in enumerate(pieces):
        children.append(piece(f"piece_{i + 1}", frame, (round(left + step * i, 1), 0), scale))
    children.append(text("title", title, (48, 36), 22))
    children.append(text("body", body, (48, -16), 16, wrap=204))
    return {"name": name, "position": [225, y], "children": children}


def card(name, y, title, body, pieces):
    """A cream card at height y: the pieces it speaks of on top, a title, then a few lines."""
    children = [{"type": "sprite", "name": "panel", "picture": "ui/common/panel_small.png", "position": [0, 0],
                 "scale": 0.82}]
    step = 48
    for i, frame in enumerate(pieces):
        children.append(piece(f"piece_{i + 1}", frame, (step * (i - (len(pieces) - 1) / 2), 76), 0.7))
    children.append(text("title", title, (0, 26), 24))
    children.append(text("body", body, (0, -44), 17, wrap=260))
    return {"name": name, "position": [225, y], "children": children}


def tap_hint(y):
    return text("tap_hint", "Tap anywhere to play", (225, y), 19, WHITE, outline=INK)


def goal_arrow(y):
    """A white arrow pointing up at the top bar (the kit's back arrow, turned)."""
    return {"type": "sprite", "name": "arrow", "picture": "ui/common/icon_back.png", "position": [225, y],
            "rotation": 90, "scale": 1.1}


def layout(children):
    return {"layout": 1, "root": {"name": "root", "size": [450, 800], "children": children}}


MOVE_NOTES = {
    "ui/guide_swap.json": ("Swap to match!", "Drag the heart down to line up three hearts.",
                           ["play_red.png"] * 3),
    "ui/guide_four.json": ("Four in a row", "Line up four to make a striped piece.",
                           ["play_green.png"] * 3 + ["play_green_02.png"]),
    "ui/guide_five.json": ("Five in a row", "Line up five to make a colour bomb!",
                           ["play_pink.png"] * 2 + ["play_5xiao.png"]),
}

GOAL_NOTES = {
    "ui/guide_goal_1.json": ("Your goal", "Collect the red hearts shown at the top before your moves run out.",
                             ["play_red.png"]),
    "ui/guide_goal_2.json": ("Striped pieces",
                             "Match a striped piece to clear its whole row or column. Now collect the greens "
                             "and yellows shown at the top!",
                             ["play_green_02.png", "play_yellow_01.png"]),
    "ui/guide_goal_3.json": ("Colour bombs",
                             "Swap a colour bomb with any piece to clear every piece of that colour. Now "
                             "collect the oranges and pinks!",
                             ["play_5xiao.png"]),
}


def move_note(name, title, body, pieces):
    return layout([note(name, 132, title, body, pieces)])


# Low on the screen: the round announces the move's combo ("Sweet!") across the middle (y 493) as the card
# appears, and must not hide it.
CARD_Y = 292


def goal_note(name, title, body, pieces):
    return layout([goal_arrow(690), card(name, CARD_Y, title, body, pieces), tap_hint(138)])


def rewards():
    panel = {"type": "sprite", "name": "bg", "picture": "ui/common/panel_small.png", "position": [225, 430],
             "scale": 0.85, "children": [
                 {"type": "sprite", "name": "ribbon", "picture": "ui/common/ribbon.png", "position": [200, 300]},
                 text("title", "Well done!", (200, 306), 26, WHITE, outline=INK),
                 {"type": "sprite", "name": "gem", "picture": "ui/common/gem_big.png", "position": [130, 200],
                  "scale": 0.8},
                 text("amount", "+100", (255, 200), 40, INK),
                 text("body", "You have learned the basics. Here are gems for boosters!", (200, 128), 17,
                      wrap=320),
                 {"type": "button", "name": "btn_get", "tag": 117, "position": [200, 66],
                  "normal": "ui/common/btn_green_m.png", "pressed": "ui/common/btn_green_m_pressed.png",
                  "title": {"text": "Collect", "font": FONT, "fontSize": 26, "color": WHITE}},
             ]}
    return layout([panel])


def node_name(file):
    """The note of "ui/guide_swap.json" is the node "guide_swap" (journeys wait for it by name)."""
    return file.split("/")[-1].removesuffix(".json")


def dump(value):
    return json.dumps(value, indent=1, ensure_ascii=False) + "\n"


def make(out):
    for file, words in MOVE_NOTES.items():
        out.text(file, dump(move_note(node_name(file), *words)))
    for file, words in GOAL_NOTES.items():
        out.text(file, dump(goal_note(node_name(file), *words)))
    out.text("ui/ui_rewards.json", dump(rewards()))
