"""The layouts of the title screen and the loading screen (our layout format,
docs/layout-format.md), written as JSON next to the pictures they use:

- "ui/mainmenu.json": the title screen. The backdrop (tag 61) is held by its
  bottom edge and keeps its size; every other child of the root is fitted to
  the screen height, so nothing here may reach closer than 45 units to the
  sides (on the tallest phones children grow by 1.25 around their centres).
- "ui/mainmenu_play.json": the play button's timeline, run on the title
  screen's "btn_play_node": "tanchu" pops it in, "tishi" pulses it and rests,
  for ever.
- "ui/mainmenu_biaoti.json": the title's timeline, run on "title_node": it
  drops in and the gems around it pop up one after another.
- "ui/loading_0.json": the loading screen: the frame "kuang" and the place
  "element" where the game puts a piece; the backdrop is tag 173.

Frames are at 60 per second.
"""

import json
import math

ATLAS = "map/elements/elements_re.plist"
FONT = "fonts/Comfortaa-Bold.ttf"
INK = [70, 26, 110]
BACKDROP = "images/mainmenu_bg.jpg"


def sprite(name, picture, position, **more):
    node = {"type": "sprite", "name": name, "picture": picture, "position": list(position)}
    node.update(more)
    return node


def round_button(name, tag, x, y, colour, icons):
    """A round kit button with white icons on it (several: a switch shows one of them)."""
    children = [sprite(icon_name, f"ui/common/icon_{icon}.png", (42, 46)) for icon_name, icon in icons]
    return {"type": "button", "name": name, "tag": tag, "position": [x, y], "scale": 0.86,
            "normal": f"ui/common/btn_round_{colour}.png", "pressed": f"ui/common/btn_round_{colour}_pressed.png",
            "children": children}


def play_node_children():
    return [
        sprite("play_glow", "ui/mainmenu/play_glow.png", (0, 0), additive=True, opacity=150),
        {"type": "button", "name": "btn_play", "tag": 49, "position": [0, 0],
         "normal": "ui/mainmenu/btn_play.png", "pressed": "ui/mainmenu/btn_play_pressed.png"},
    ]


# The gems around the title, kept 45 units clear of the sides at every height (see the note above).
TITLE_GEMS = [("gem_red", "play_red.png", (-136, 62), -14), ("gem_yellow", "play_yellow.png", (138, 64), 12),
              ("gem_blue", "play_blue.png", (-112, -64), 10), ("gem_green", "play_green.png", (116, -60), -10)]


def title_node_children():
    gems = [sprite(name, frame, pos, atlas=ATLAS, rotation=rot)
            for name, frame, pos, rot in TITLE_GEMS]
    return gems + [sprite("title", "ui/mainmenu/title.png", (0, 0)),
                   sprite("tagline", "ui/mainmenu/tagline.png", (0, -64))]


def main_menu():
    return {"layout": 1, "root": {"name": "root", "size": [450, 800], "children": [
        sprite("bg", BACKDROP, (225, 0), tag=61, anchor=[0.5, 0]),
        {"name": "title_node", "position": [225, 600], "children": title_node_children()},
        {"name": "btn_play_node", "position": [225, 372], "children": play_node_children()},
        round_button("btn_sound", 350, 81, 118, "blue", [("sound_on", "sound_on"), ("sound_off", "sound_off")]),
        round_button("btn_music", 356, 177, 118, "blue", [("music_on", "music_on"), ("music_off", "music_off")]),
        round_button("btn_leaderboard", 55, 273, 118, "orange", [("trophy", "trophy")]),
        round_button("Button_1", 16, 369, 118, "purple", [("rate", "rate")]),
    ]}}


# The hint pulse: 90 frames of a breath, stepped every third frame (20 a second is smooth for so
# slow a swell, and a phone then draws a third of the frames), then a rest of 180 frames in which
# the title screen draws nothing new.
PULSE_START, PULSE_FRAMES, PULSE_STEP, PULSE_REST = 31, 90, 3, 180


def _track(node, prop, pop, low, high):
    """The pop-in keys (smooth) and then one stepped breath from low to high and back."""
    keys = [{"frame": f, "value": v, "ease": "sineInOut"} for f, v in pop]
    for f in range(0, PULSE_FRAMES + 1, PULSE_STEP):
        swell = (1 - math.cos(2 * math.pi * f / PULSE_FRAMES)) / 2
        value = low + (high - low) * swell
        value = round(value) if prop == "opacity" else round(value, 4)  # opacity is a whole number
        keys.append({"frame": PULSE_START + f, "value": value, "ease": "hold"})
    keys.append({"frame": PULSE_START + PULSE_FRAMES + PULSE_REST, "value": low})
    return {"node": node, "property": prop, "keyframes": keys}


def play_timeline():
    """tanchu pops the button in; tishi (a hint) pulses it once and rests, and is played in a loop."""
    end = PULSE_START + PULSE_FRAMES + PULSE_REST
    return {"fps": 60, "clips": [{"name": "tanchu", "start": 0, "end": 30},
                                 {"name": "tishi", "start": PULSE_START, "end": end}],
            "tracks": [
                _track("btn_play", "scale", [(0, 0), (22, 1.08), (30, 1)], 1, 1.08),
                _track("play_glow", "opacity", [(0, 0), (30, 150)], 150, 255),
                _track("play_glow", "scale", [(0, 0.6), (30, 1)], 1, 1.12),
            ]}


def title_timeline():
    tracks = [
        {"node": "title", "property": "position", "keyframes": [
            {"frame": 0, "value": [0, 260], "ease": "bounceOut"}, {"frame": 40, "value": [0, 0]}]},
        {"node": "tagline", "property": "opacity", "keyframes": [
            {"frame": 36, "value": 0}, {"frame": 56, "value": 255}]},
    ]
    for i, (name, _, _, _) in enumerate(TITLE_GEMS):
        start = 30 + 8 * i
        tracks.append({"node": name, "property": "scale", "keyframes": [
            {"frame": start, "value": 0, "ease": "backOut"}, {"frame": start + 16, "value": 1}]})
    return {"fps": 60, "tracks": tracks}


def play_animation():
    return {"layout": 1, "root": {"name": "btn_play_node", "children": play_node_children()},
            "timeline": play_timeline()}


def title_animation():
    return {"layout": 1, "root": {"name": "title_node", "children": title_node_children()},
            "timeline": title_timeline()}


def loading():
    return {"layout": 1, "root": {"name": "root", "size": [450, 800], "children": [
        sprite("bg", BACKDROP, (225, 0), tag=173, anchor=[0.5, 0]),
        sprite("kuang", "images/1.png", (225, 470), scale=1.2),
        {"name": "element", "position": [225, 470], "scale": 1.5},
        {"type": "text", "name": "loading_text", "text": "Loading…", "font": FONT, "fontSize": 30,
         "textColor": [255, 255, 255], "outline": {"size": 3, "color": INK}, "align": "center",
         "position": [225, 300]},
    ]}}


def dump(layout):
    return json.dumps(layout, indent=1, ensure_ascii=False) + "\n"


def make(out):
    out.text("ui/mainmenu.json", dump(main_menu()))
    out.text("ui/mainmenu_play.json", dump(play_animation()))
    out.text("ui/mainmenu_biaoti.json", dump(title_animation()))
    out.text("ui/loading_0.json", dump(loading()))
