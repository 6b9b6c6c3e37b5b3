"""The layouts of the level map and its level-start dialog (our layout format,
docs/layout-format.md), written as JSON next to the pictures they use:

- "ui/map_1.json" ... "ui/map_12.json": the twelve sections, 450 x 800 each.
  The backdrop is tag 2 (the game stretches it to the screen's height, never
  widens it); the scenery and the level nodes "level_<n>" (with "num_<n>")
  are fitted by the height-fit rule, so they keep their shape and stay on
  the path the backdrop paints. Level nodes are direct children of their
  section (the game hit-tests them in the section's space) and lie wholly
  inside it.
- "ui/map_13.json": the top piece above the last section. The game widens it
  by H / 800 from its left edge, so it is 600 wide: it still covers the
  screen on a tablet (H / 800 = 0.75), and the right part is cut off on tall
  phones.
- "ui/select.json": the frame around the map: "top" (the gem counter
  "gems_bar" with "text_gems_num" and "btn_add_gems", tag 261) and "bottom"
  ("btn_back" 253, "btn_discount" 250, "btn_shop" 251), each a container
  the size of the canvas at (0, 0). The game fits what they hold to the
  screen's height (so the buttons stay in the screen's corners); its clip
  "show4" brings the two containers in from beyond the edges.
- "ui/ui_level.json": the level-start dialog (the nodes and tags of
  SelectReadyLayer).
"""

import json

from . import map_scenery, map_world, mapart

FONT = "fonts/Comfortaa-Bold.ttf"
ATLAS = "map/elements/elements_re.plist"
INK = [70, 26, 110]
NUMBER_FONT = "number/map_number.fnt"
COUNT_FONT = "number/number2.fnt"


def sprite(name, picture, position, **more):
    node = {"type": "sprite", "name": name, "picture": picture, "position": list(position)}
    node.update(more)
    return node


def text(name, words, position, size, colour=(255, 255, 255), outline=INK, outline_size=3, **more):
    node = {"type": "text", "name": name, "text": words, "font": FONT, "fontSize": size,
            "textColor": list(colour), "align": "center", "position": list(position)}
    if outline:
        node["outline"] = {"size": outline_size, "color": list(outline)}
    node.update(more)
    return node


def button(name, tag, position, normal, pressed=None, children=(), **more):
    node = {"type": "button", "name": name, "tag": tag, "position": list(position), "normal": normal,
            "children": list(children)}
    if pressed:
        node["pressed"] = pressed
    node.update(more)
    return node


def round_button(name, tag, position, colour, icon, scale=0.9, children=()):
    return button(name, tag, position, f"ui/common/btn_round_{colour}.png",
                  f"ui/common/btn_round_{colour}_pressed.png",
                  [sprite("icon", f"ui/common/icon_{icon}.png", (42, 46))] + list(children), scale=scale)


# --- Sections ------------------------------------------------------------

def level_node(level, x, y):
    w, h = mapart.LEVEL_BUTTON
    return sprite(f"level_{level}", "images/select_checkpoint1.png", (x, y), z=20, children=[
        {"type": "bmtext", "name": f"num_{level}", "font": NUMBER_FONT, "text": str(level), "align": "center",
         "position": [w / 2, h / 2 + 7]}])  # above the stars across the button's foot


def section(s, positions, scenery):
    children = [sprite("bg", f"images/map_bg_{s}.jpg", (0, 0), tag=2, anchor=[0, 0])]
    for k, (picture, x, y, scale, flip) in enumerate(scenery):
        node = sprite(f"scenery_{k + 1}", picture, (x, y), z=1, anchor=[0.5, 0])
        if scale != 1:
            node["scale"] = scale
        if flip:
            node["flipX"] = True
        children.append(node)
    for level, (x, y) in sorted(positions.items()):
        children.append(level_node(level, x, y))
    return {"layout": 1, "root": {"name": f"map_{s}", "size": [450, 800], "children": children}}


def top_piece():
    w, h = mapart.TOP_PIECE
    return {"layout": 1, "root": {"name": "map_13", "size": [w, h], "children": [
        sprite("top", "images/map_top.png", (0, 0), anchor=[0, 0])]}}


# --- The frame ----------------------------------------------------------

# The frame's round buttons stand in the screen's corners, at this scale; the promotion, when there is
# one, stands over the back button (the map scene places it).
FRAME_BUTTON = 0.8

def frame():
    gems_bar = {"name": "gems_bar", "position": [225, 754], "children": [
        sprite("bar", "ui/common/bar_gems.png", (0, 0)),
        sprite("gem", "ui/common/icon_gem.png", (-82, 2), scale=0.9),
        {"type": "bmtext", "name": "text_gems_num", "font": COUNT_FONT, "text": "0", "align": "center",
         "position": [4, 0], "scale": 1.3},
        button("btn_add_gems", 261, (84, 0), "ui/common/btn_round_green.png",
               "ui/common/btn_round_green_pressed.png",
               [sprite("plus", "ui/common/icon_plus.png", (42, 46))], scale=0.62),
    ]}
    bottom = [
        round_button("btn_back", 253, (44, 48), "blue", "back", FRAME_BUTTON),
        round_button("btn_discount", 250, (406, 130), "red", "discount", FRAME_BUTTON),
        round_button("btn_shop", 251, (406, 48), "orange", "shop", FRAME_BUTTON),
    ]
    return {"layout": 1, "root": {"name": "select", "size": [450, 800], "children": [
        {"name": "top", "size": [450, 800], "children": [gems_bar]},
        {"name": "bottom", "size": [450, 800], "children": bottom},
    ]}, "timeline": frame_timeline()}


def frame_timeline():
    """show4: the gem counter slides down from above the screen, the buttons rise from below it."""
    tracks = [{"node": part, "property": "position", "keyframes": [
        {"frame": 0, "value": [0, rise]}, {"frame": 6, "value": [0, rise], "ease": "backOut"},
        {"frame": 30, "value": [0, 0]}]} for part, rise in (("top", 140), ("bottom", -160))]
    return {"fps": 60, "clips": [{"name": "show4", "start": 0, "end": 30}], "tracks": tracks}


# --- The level-start dialog -----------------------------------------------

DIALOG_SCALE = 0.82
# The goal panel: the game places one to three goals about the middle of a panel this wide, so the
# panel's middle is put on the dialog's middle, and its box and four goals centred on it.
GOAL_PANEL = (383, 120)
GOAL_SPACING = 91
GOAL_X = [GOAL_PANEL[0] / 2 + GOAL_SPACING * (k - 1.5) for k in range(4)]
BOOSTER_X = [95, 215, 335]


def goal_slot(k, x):
    return sprite(f"target{k}", "play_red.png", (x, 62), atlas=ATLAS, children=[
        {"type": "bmtext", "name": "num_text", "font": COUNT_FONT, "text": "0", "align": "center",
         "position": [56, 8], "scale": 1.25}])


def goal_panel():
    middle = [GOAL_PANEL[0] / 2, GOAL_PANEL[1] / 2]
    box = {"type": "image", "name": "goals_box", "picture": "ui/common/inner_box.png", "position": middle,
           "size": [370, 118]}
    return {"name": "target_panel", "position": [215, 428], "anchor": [0.5, 0.5], "size": list(GOAL_PANEL),
            "children": [box] + [goal_slot(k + 1, x) for k, x in enumerate(GOAL_X)]}


def booster_item(k, x):
    return button(f"select_item{k}", 109 + 2 * k, (x, 252), "ui/common/slot_booster.png", scale=1.12, children=[
        sprite("icon", f"images/item_waibu_icon_{k}.png", (46, 46), scale=0.82),
        sprite("img_add", "ui/common/badge_plus.png", (78, 16), scale=1.1),
        text("item_num", "3", (76, 18), 24),
        sprite("selected_gou", "ui/common/checkbox_checked.png", (80, 78), scale=0.7),
    ])


def social_button():
    return button("btn_fb", 30, (112, 84), "ui/common/btn_blue_m.png", "ui/common/btn_blue_m_pressed.png", [
        sprite("friends", "ui/common/icon_friends.png", (34, 37), scale=0.8),
        text("logout", "Connect", (104, 37), 22),
        text("login", "Log out", (104, 37), 22),
        sprite("icon_gift", "ui/common/gift_big.png", (172, 64), scale=0.34),
    ], scale=0.9)


def level_dialog():
    # Scaled so that it still fits across a tall phone's screen, where the height fit makes it 1.25 times larger.
    bg = sprite("bg", "ui/common/panel_large.png", (225, 410), scale=DIALOG_SCALE, children=[
        sprite("ribbon", "ui/common/ribbon.png", (215, 584)),
        # "Level" and the number beside it, the pair centred on the ribbon for a two-digit level.
        text("title", "Level", (240, 592), 36, anchor=[1, 0.5]),
        text("text_level_num", "1", (252, 592), 36, anchor=[0, 0.5]),
        button("btn_close", 7, (396, 572), "ui/common/btn_close.png", "ui/common/btn_close_pressed.png"),
        text("goals_title", "Goals", (215, 508), 24, colour=(120, 80, 190), outline=None),
        goal_panel(),
        text("boosters_title", "Boosters", (215, 334), 24, colour=(120, 80, 190), outline=None),
    ] + [booster_item(k + 1, x) for k, x in enumerate(BOOSTER_X)] + [
        text("hint", "Tap a booster to take it into the level", (215, 172), 17, colour=(150, 130, 180),
             outline=None),
        social_button(),
        button("btn_play", 321, (298, 84), "ui/common/btn_green_m.png", "ui/common/btn_green_m_pressed.png",
               [text("play", "Play", (90, 37), 32)], scale=1.05),
    ])
    return {"layout": 1, "root": {"name": "ui_level", "size": [450, 800], "children": [bg]}}


def dump(layout):
    return json.dumps(layout, indent=1, ensure_ascii=False) + "\n"


def make(out):
    positions = map_world.level_positions()
    for s in range(1, 13):
        out.text(f"ui/map_{s}.json", dump(section(s, positions[s], map_scenery.place(s))))
    out.text("ui/map_13.json", dump(top_piece()))
    out.text("ui/select.json", dump(frame()))
    out.text("ui/ui_level.json", dump(level_dialog()))
