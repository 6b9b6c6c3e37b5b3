"""The social dialogs' layouts (our layout format, docs/layout-format.md),
written as JSON next to the pictures they use (social_art.py). Each holds
its panel "bg" at the root, and the buttons the game finds by name inside it:

- "ui/ui_connect_facebook.json": the prompt to connect: "btn_connect"
  (tag 9) and "btn_close" (tag 7), the friends' faces, what connecting
  brings, and the day's gift for it.
- "ui/ui_rewards_diamond.json": the day's reward: "btn_get" (tag 117) under
  the heap of five gems.
- "ui/ui_nowifi.json": the notice that the network could not be reached:
  "btn_ok" (tag 1365) and "btn_close" (tag 7).

Panels are 352 wide (see social_art.py); texts are wrapped to 290; the close
buttons sit no further right than 326, so that they stay inside the screen
on the tallest phones.
"""

import json

from . import text as lettering

FONT = "fonts/Comfortaa-Bold.ttf"
INK = [70, 26, 110]
MUTED = [120, 100, 150]
GREEN = [40, 150, 60]
WHITE = [255, 255, 255]
CENTRE = 176  # the middle of a 352-wide panel
WRAP = 290


def text(name, words, position, size, colour=INK, **more):
    node = {"type": "text", "name": name, "text": words, "font": FONT, "fontSize": size, "textColor": colour,
            "position": list(position), "align": "center"}
    node.update(more)
    return node


def sprite(name, picture, position, **more):
    node = {"type": "sprite", "name": name, "picture": picture, "position": list(position)}
    node.update(more)
    return node


def button(name, tag, position, colour, title, **more):
    node = {"type": "button", "name": name, "tag": tag, "position": list(position),
            "normal": f"ui/common/btn_{colour}_l.png", "pressed": f"ui/common/btn_{colour}_l_pressed.png",
            "title": {"text": title, "font": FONT, "fontSize": 30, "color": WHITE}, "scale": 0.9}
    node.update(more)
    return node


def close_button(position):
    return {"type": "button", "name": "btn_close", "tag": 7, "position": list(position), "scale": 0.8,
            "normal": "ui/common/btn_close.png", "pressed": "ui/common/btn_close_pressed.png"}


def icon_and_words(name, icon, words, y, size, colour):
    """A small icon followed by a line of words, the pair centred on the panel."""
    icon_width, gap = 56 * 0.66, 8
    width = icon_width + gap + lettering.font(size).getlength(words)
    left = CENTRE - width / 2
    return {"name": name, "position": [CENTRE, y], "children": [
        sprite("icon", icon, (round(left + icon_width / 2 - CENTRE, 1), 0), scale=0.66),
        text("words", words, (round(left + icon_width + gap - CENTRE, 1), 0), size, colour, anchor=[0, 0.5],
             align="left"),
    ]}


def dialog(panel, centre_y, children):
    return {"layout": 1, "root": {"name": "root", "size": [450, 800], "children": [
        sprite("bg", f"ui/social/{panel}", (225, centre_y), children=children)]}}


def connect():
    return dialog("panel_connect.png", 420, [
        sprite("title", "ui/social/title_connect.png", (CENTRE - 4, 414)),
        close_button((326, 462)),
        sprite("friends", "ui/social/friends.png", (CENTRE, 324)),
        text("message", "See how far your friends have come on the map, and race them to the top!",
             (CENTRE, 222), 19, wrap=WRAP),
        icon_and_words("gift", "ui/common/icon_gem.png", "Daily gift: +5 gems", 158, 17, GREEN),
        button("btn_connect", 9, (CENTRE, 78), "blue", "Connect"),
    ])


def reward():
    return dialog("panel_reward.png", 420, [
        sprite("title", "ui/social/title_reward.png", (CENTRE, 382)),
        sprite("gems", "ui/social/gems.png", (CENTRE, 262)),
        text("amount", "+5", (252, 200), 40, WHITE, outline={"size": 4, "color": INK}),
        text("message", "Thanks for connecting! Here are 5 gems for today.", (CENTRE, 146), 19,
             wrap=WRAP),
        button("btn_get", 117, (CENTRE, 70), "green", "Collect"),
    ])


def no_connection():
    return dialog("panel_nowifi.png", 420, [
        sprite("title", "ui/social/title_nowifi.png", (CENTRE - 8, 346)),
        close_button((326, 390)),
        sprite("no_signal", "ui/social/no_signal.png", (CENTRE, 250)),
        text("message", "Your friends could not be reached. Check your connection and try again.",
             (CENTRE, 150), 18, MUTED, wrap=WRAP),
        button("btn_ok", 1365, (CENTRE, 66), "orange", "OK"),
    ])


def dump(layout):
    return json.dumps(layout, indent=1, ensure_ascii=False) + "\n"


def make(out):
    out.text("ui/ui_connect_facebook.json", dump(connect()))
    out.text("ui/ui_rewards_diamond.json", dump(reward()))
    out.text("ui/ui_nowifi.json", dump(no_connection()))
