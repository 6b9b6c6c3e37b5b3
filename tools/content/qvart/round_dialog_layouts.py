"""The layouts of the dialogs that end, extend or pause a round, sell a
booster and ask for a rating (our layout format, docs/layout-format.md),
built from the dialog kit (ui/common/) so that they look of one piece with
the other dialogs:

- "ui/ui_win.json", "ui/ui_win_native.json": the win. In "bg": the title,
  the three empty star places around "get_star_node" (where the game puts
  the star animation), the score "text_curr_score", and the buttons
  "btn_retry" (321), "btn_next" (319), "btn_close" (7).
- "ui/ui_win_xingxing01..03.json": the star animation of one, two or three
  stars (clip "animation0"), drawn over the empty places: each star drops in,
  overshoots and settles with a flash and a ring, one after the other. Its
  resting state is the stars in their places, so without the timeline they
  simply stand there.
- "ui/ui_lose.json", "ui/ui_lose_native.json": the loss: "ui_nolivesleft_1"
  with "text_level_num", "btn_retry" (321), "btn_close" (7).
- "ui/ui_outofmoves.json": five more moves for 70 gems: "btn_play" (10),
  "btn_giveup" (9) and the balance "text_gems_num".
- "ui/ui_paused.json", "ui/ui_paused_native.json": the pause: "btn_resume"
  (9), "btn_retry" (85), "btn_home" (88), "btn_close" (7), and the switches
  "btn_sound" (86, pictures "sound_on"/"sound_off") and "btn_music" (93,
  "music_on"/"music_off").
- "ui/ui_buydaoju.json": three of a booster for gems: "Sprite_9" holding
  "item_icon", "item_name", "item_describe", "btn_buy" (9) holding
  "text_price", and "ui_nolivesleft_1" holding "text_gems_num" and
  "btn_add_gems" (320); "btn_close" (7).
- "ui/ui_havingfun.json": the rate prompt: "btn_rate" (9), "btn_close" (7).

The native layouts ("_native") hold the same panel, smaller and higher, and
under the root "native_panel": the room the host draws its native
advertisement over (the desktop sandbox draws nothing there, so it shows
its placeholder).

Every panel is a direct child of the root and is fitted to the screen
height by the game (it grows by 1.25 on the tallest phones): at 0.82 the
kit's panels are 352 units wide, so they still fit the 450-unit canvas.
Frames are at 60 per second.
"""

import json

from .round_layouts import KIT, LARGE, SMALL, number, sprite

FONT = "fonts/Comfortaa-Bold.ttf"
INK = [70, 26, 110]
CAPTION = [120, 80, 190]
MUTED = [150, 130, 180]
WHITE = [255, 255, 255]
SHEET = "effect/effects.plist"

PANEL_SCALE = 0.82
# Smaller and higher when the screen shares its lower part with a native advertisement, whose room is
# centred across the screen (it grows about its centre on tall phones, to 425 of the 450 units).
NATIVE_PANEL_SCALE = 0.58
NATIVE_PANEL_Y = 565
NATIVE_ROOM = {"position": [225, 205], "size": [340, 270]}

# Where the stars stand around "get_star_node": the middle one higher and larger.
STAR_PLACES = [(-112, -16, 0.78), (0, 12, 1.0), (112, -16, 0.78)]
# Frames between one star's drop and the next one's.
STAR_STEP = 22
# Where the title ribbon lies on the large panel (600 high) and on the medium one (460 high); the close
# button sits 12 below it at the right, still inside the screen when a tall phone grows the panel by 1.25.
LARGE_RIBBON_Y, MEDIUM_RIBBON_Y = 584, 448
CLOSE_X = 396
# The win's panel, and the rate prompt's over it: their ribbons at the same height.
WIN_PANEL_Y = 410
RATE_PANEL_Y = round(WIN_PANEL_Y + PANEL_SCALE * ((LARGE_RIBBON_Y - 300) - (MEDIUM_RIBBON_Y - 230)))


def text(name, words, position, size, colour=WHITE, outline=INK, outline_size=3, **more):
    node = {"type": "text", "name": name, "text": words, "font": FONT, "fontSize": size, "textColor": list(colour),
            "align": "center", "position": list(position)}
    if outline:
        node["outline"] = {"size": outline_size, "color": list(outline)}
    node.update(more)
    return node


def caption(name, words, position, size=22, colour=CAPTION, **more):
    """Ink on the panel's cream."""
    return text(name, words, position, size, colour, outline=None, **more)


def button(name, tag, position, colour, size, children=(), **more):
    node = {"type": "button", "name": name, "tag": tag, "position": list(position),
            "normal": f"{KIT}btn_{colour}_{size}.png", "pressed": f"{KIT}btn_{colour}_{size}_pressed.png",
            "children": list(children)}
    node.update(more)
    return node


def labelled_button(name, tag, position, colour, words, size="m", font_size=30, **more):
    """A pill button with its words on it, centred on the face (which sits 3 units above the middle)."""
    w, h = {"l": (240, 84), "m": (180, 70), "s": (124, 58)}[size]
    return button(name, tag, position, colour, size, [text("label", words, (w / 2, h / 2 + 3), font_size)], **more)


def round_button(name, tag, position, colour, icons, scale=0.9):
    """A round kit button with white icons on it (a switch has two and shows one)."""
    return {"type": "button", "name": name, "tag": tag, "position": list(position), "scale": scale,
            "normal": f"{KIT}btn_round_{colour}.png", "pressed": f"{KIT}btn_round_{colour}_pressed.png",
            "children": [sprite(icon_name, f"{KIT}icon_{icon}.png", (42, 46)) for icon_name, icon in icons]}


def close_button(position):
    return {"type": "button", "name": "btn_close", "tag": 7, "position": list(position),
            "normal": f"{KIT}btn_close.png", "pressed": f"{KIT}btn_close_pressed.png"}


def title(words, top, ribbon="ribbon", size=34):
    """The ribbon across the panel's top edge with the dialog's title on it."""
    return sprite("ribbon", f"{KIT}{ribbon}.png", (215, top), children=[text("title", words, (200, 57), size)])


def gem_balance(name, position, children=()):
    """The player's gems on a dark bar: the gem, and "text_gems_num"."""
    return sprite(name, f"{KIT}bar_gems.png", position, children=[
        sprite("gem", f"{KIT}icon_gem.png", (30, 27), scale=0.72),
        text("text_gems_num", "0", (100, 27), 26, outline_size=2),
    ] + list(children))


def panel(picture, children, native=False, y=420):
    """The dialog's panel "bg": at full size, or made room for a native advertisement beneath it."""
    scale, y = (NATIVE_PANEL_SCALE, NATIVE_PANEL_Y) if native else (PANEL_SCALE, y)
    return sprite("bg", f"{KIT}{picture}.png", (225, y), scale=scale, children=children)


def native_room():
    """Where the host draws its native advertisement; the placeholder shows only where it draws none."""
    w, h = NATIVE_ROOM["size"]
    return {"type": "box", "name": "native_panel", "position": NATIVE_ROOM["position"], "anchor": [0.5, 0.5],
            "size": [w, h], "children": [
                {"type": "image", "name": "placeholder", "picture": f"{KIT}inner_box.png", "position": [w / 2, h / 2],
                 "size": [w, h], "opacity": 70},
                text("placeholder_text", "Advertisement", (w / 2, h / 2), 20, MUTED, outline=None)]}


def dialog(name, bg, native=False):
    children = [bg] + ([native_room()] if native else [])
    return {"layout": 1, "root": {"name": name, "size": [450, 800], "children": children}}


# --- Win ------------------------------------------------------------------

def star_places():
    return [sprite(f"place{k + 1}", f"{KIT}star_big_empty.png", (x, y), scale=s)
            for k, (x, y, s) in enumerate(STAR_PLACES)]


def win(native=False):
    children = [
        title("Level complete!", LARGE_RIBBON_Y, "ribbon_green", 32),
        close_button((CLOSE_X, LARGE_RIBBON_Y - 12)),
        {"name": "get_star_node", "position": [215, 432], "children": star_places()},
        {"type": "image", "name": "score_box", "picture": f"{KIT}inner_box.png", "position": [215, 262],
         "size": [300, 124]},
        caption("score_caption", "Score", (215, 298), 24),
        number("text_curr_score", LARGE, "0", (215, 246)),
        labelled_button("btn_retry", 321, (120, 96), "orange", "Retry", font_size=28, scale=0.95),
        labelled_button("btn_next", 319, (312, 96), "green", "Next", font_size=30, scale=0.95),
    ]
    return dialog("ui_win", panel("panel_large", children, native, y=WIN_PANEL_Y), native)


def star_animation(count):
    """The stars of a win dropping into their places one after the other."""
    children, tracks = [], []
    for k in range(count):
        x, y, s = STAR_PLACES[k]
        start = 4 + STAR_STEP * k
        star, glow, ring = f"star{k + 1}", f"glow{k + 1}", f"ring{k + 1}"
        children += [
            {"type": "sprite", "name": glow, "atlas": SHEET, "picture": "fx_glow.png", "position": [x, y],
             "scale": 1.1 * s, "opacity": 0, "color": [255, 214, 90], "additive": True},
            {"type": "sprite", "name": ring, "atlas": SHEET, "picture": "fx_ring.png", "position": [x, y],
             "scale": 1.2 * s, "opacity": 0, "color": [255, 236, 150], "additive": True},
            sprite(star, f"{KIT}star_big.png", (x, y), scale=s),
        ]
        tracks += [
            {"node": star, "property": "scale", "keyframes": [
                {"frame": start, "value": 2.4 * s, "ease": "quadIn"}, {"frame": start + 10, "value": 0.86 * s,
                                                                       "ease": "sineOut"},
                {"frame": start + 16, "value": 1.08 * s, "ease": "sineInOut"}, {"frame": start + 22, "value": s}]},
            {"node": star, "property": "opacity", "keyframes": [
                {"frame": start, "value": 0}, {"frame": start + 6, "value": 255}]},
            {"node": star, "property": "rotation", "keyframes": [
                {"frame": start, "value": -50, "ease": "cubicOut"}, {"frame": start + 12, "value": 0}]},
            {"node": glow, "property": "opacity", "keyframes": [
                {"frame": start + 8, "value": 0}, {"frame": start + 11, "value": 240},
                {"frame": start + 40, "value": 0}]},
            {"node": glow, "property": "scale", "keyframes": [
                {"frame": start + 8, "value": 0.4 * s, "ease": "quadOut"}, {"frame": start + 40, "value": 1.1 * s}]},
            {"node": ring, "property": "opacity", "keyframes": [
                {"frame": start + 9, "value": 0}, {"frame": start + 10, "value": 255},
                {"frame": start + 34, "value": 0}]},
            {"node": ring, "property": "scale", "keyframes": [
                {"frame": start + 9, "value": 0.3 * s, "ease": "cubicOut"}, {"frame": start + 34, "value": 1.2 * s}]},
        ]
    end = 4 + STAR_STEP * (count - 1) + 42
    return {"layout": 1, "root": {"name": f"ui_win_xingxing0{count}", "children": children},
            "timeline": {"fps": 60, "duration": end, "clips": [{"name": "animation0", "start": 0, "end": end}],
                         "tracks": tracks}}


# --- Lose ---------------------------------------------------------------

def lose(native=False):
    box = sprite("ui_nolivesleft_1", f"{KIT}inner_box.png", (215, 286), children=[
        # "Level" and the number beside it, the pair centred in the box for a two-digit level.
        caption("level_caption", "Level", (186, 96), 30, anchor=[1, 0.5]),
        caption("text_level_num", "1", (198, 96), 30, anchor=[0, 0.5]),
        caption("failed", "is not done yet.", (170, 50), 22, MUTED),
    ])
    children = [
        title("Out of luck", MEDIUM_RIBBON_Y),
        close_button((CLOSE_X, MEDIUM_RIBBON_Y - 12)),
        box,
        caption("cheer", "Every try makes you better!", (215, 178), 20, MUTED),
        labelled_button("btn_retry", 321, (215, 86), "green", "Try again", "l", 32, scale=0.95),
    ]
    return dialog("ui_lose", panel("panel_medium", children, native), native)


# --- Out of moves ---------------------------------------------------------

def out_of_moves():
    price = [sprite("gem", f"{KIT}icon_gem.png", (118, 38), scale=0.6), text("price", "70", (74, 38), 30)]
    children = [
        title("Out of moves!", MEDIUM_RIBBON_Y, size=32),
        sprite("plus5", "images/item_neibu_icon_4.png", (215, 340), scale=1.1),
        caption("offer", "Get 5 more moves\nand finish the level!", (215, 248), 22, INK),
        gem_balance("gems", (215, 178)),
        labelled_button("btn_giveup", 9, (118, 80), "red", "Give up", font_size=26, scale=0.95),
        button("btn_play", 10, (312, 80), "green", "m", price, scale=0.95),
    ]
    return dialog("ui_outofmoves", panel("panel_medium", children))


# --- Pause ----------------------------------------------------------------

def paused(native=False):
    row = [("btn_sound", 86, "blue", [("sound_on", "sound_on"), ("sound_off", "sound_off")], "Sound"),
           ("btn_music", 93, "blue", [("music_on", "music_on"), ("music_off", "music_off")], "Music"),
           ("btn_retry", 85, "orange", [("icon", "retry")], "Retry"),
           ("btn_home", 88, "purple", [("icon", "home")], "Home")]
    children = [title("Paused", MEDIUM_RIBBON_Y), close_button((CLOSE_X, MEDIUM_RIBBON_Y - 12)),
                labelled_button("btn_resume", 9, (215, 306), "green", "Resume", "l", 34)]
    for k, (name, tag, colour, icons, words) in enumerate(row):
        x = 80 + 90 * k
        children += [round_button(name, tag, (x, 172), colour, icons),
                     caption(f"caption_{name[4:]}", words, (x, 108), 20)]
    return dialog("ui_paused", panel("panel_medium", children, native), native)


# --- Booster purchase -----------------------------------------------------

def buy_booster():
    price = [sprite("gem", f"{KIT}icon_gem.png", (122, 38), scale=0.6), text("text_price", "50", (76, 38), 30)]
    add = {"type": "button", "name": "btn_add_gems", "tag": 320, "position": [170, 27], "scale": 0.6,
           "normal": f"{KIT}btn_round_green.png", "pressed": f"{KIT}btn_round_green_pressed.png",
           "children": [sprite("plus", f"{KIT}icon_plus.png", (42, 46))]}
    children = [
        sprite("ribbon", f"{KIT}ribbon.png", (215, MEDIUM_RIBBON_Y)),
        text("item_name", "HAMMER BLASTER ", (215, MEDIUM_RIBBON_Y + 9), 28),
        close_button((CLOSE_X, MEDIUM_RIBBON_Y - 12)),
        sprite("Sprite_9", f"{KIT}slot_booster.png", (215, 326), scale=1.35, children=[
            sprite("item_icon", "images/item_neibu_icon_1.png", (46, 46), scale=0.85),
            text("three", "x3", (82, 14), 24, outline_size=2)]),
        caption("item_describe", "Remove any charm or obstacle from \nthe screen.", (215, 220), 19, INK),
        gem_balance("ui_nolivesleft_1", (124, 84), [add]),
        button("btn_buy", 9, (318, 84), "green", "m", price, scale=0.9),
    ]
    return dialog("ui_buydaoju", panel("panel_medium", children))


# --- Rate prompt ------------------------------------------------------------

def having_fun():
    stars = [sprite(f"star{k + 1}", f"{KIT}star_medium.png", (95 + 60 * k, 330 + (8 if k == 2 else 0)),
                    scale=0.75 if k != 2 else 0.9) for k in range(5)]
    children = [title("Having fun?", MEDIUM_RIBBON_Y), close_button((CLOSE_X, MEDIUM_RIBBON_Y - 12))] + stars + [
        caption("ask", "If you enjoy Quorvale, give it\na rating in your app store.\nIt helps us a lot!",
                (215, 224), 21, INK),
        labelled_button("btn_rate", 9, (215, 86), "green", "Rate now", "l", 32, scale=0.95),
    ]
    # Over the win dialog: its ribbon and close button lie exactly on the win's, which wait beneath.
    return dialog("ui_havingfun", panel("panel_medium", children, y=RATE_PANEL_Y))


def dump(layout):
    return json.dumps(layout, indent=1, ensure_ascii=False) + "\n"


def make(out):
    out.text("ui/ui_win.json", dump(win()))
    out.text("ui/ui_win_native.json", dump(win(native=True)))
    for count in (1, 2, 3):
        out.text(f"ui/ui_win_xingxing0{count}.json", dump(star_animation(count)))
    out.text("ui/ui_lose.json", dump(lose()))
    out.text("ui/ui_lose_native.json", dump(lose(native=True)))
    out.text("ui/ui_outofmoves.json", dump(out_of_moves()))
    out.text("ui/ui_paused.json", dump(paused()))
    out.text("ui/ui_paused_native.json", dump(paused(native=True)))
    out.text("ui/ui_buydaoju.json", dump(buy_booster()))
    out.text("ui/ui_havingfun.json", dump(having_fun()))
