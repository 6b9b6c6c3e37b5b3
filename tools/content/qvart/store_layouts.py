"""The store's layouts (our layout format, docs/layout-format.md), written as
JSON next to the pictures they use (store_art.py):

- "ui/ui_shop.json": the gem shop. In its panel "bg": the balance
  "text_gems_num" in "Sprite_1", the close button "btn_close" (tag 7) and
  one row per pack, named by its price ("0.99" ... "49.99"), holding the
  pack's picture, its gems, what it gives more than the smallest pack, and
  its buy button "btn_buy_1" ... "btn_buy_6" with the tag the game maps to
  the product. The pack that gives the most gems for the money is marked
  "Best value".
- "ui/ui_bestvalue.json": the best-value offer: in "bg" the close button,
  the place "goods_node" where the game puts the goods, and "time_text".
- "ui/buy_discount_goods_1..5.json": one discounted pack each: its picture,
  its gems, the full price struck through, the discount, and "btn_buy"
  (tag 158) with the discounted price.
- "ui/ui_video.json": the video offer: "btn_watch" (tag 9), "btn_close".
- "ui/sandbox_video.json": the desktop sandbox's stand-in for a video, with
  its "countdown".

Panels are at most 352 wide: on the tallest phones dialogs grow by 1.25 and
must still fit the 450-unit canvas. Prices and gems come from one table,
the same as the game's product table.
"""

import json

FONT = "fonts/Comfortaa-Bold.ttf"
INK = [70, 26, 110]
MUTED = [120, 100, 150]
GREEN = [40, 150, 60]
WHITE = [255, 255, 255]

# The shop's packs: row name (the price), button, tag, gems; the order of the rows from the top.
SHOP = [("0.99", "btn_buy_1", 9, 25), ("2.99", "btn_buy_2", 59, 80), ("4.99", "btn_buy_3", 65, 135),
        ("9.99", "btn_buy_4", 71, 275), ("19.99", "btn_buy_5", 77, 575), ("49.99", "btn_buy_6", 83, 1475)]
# The best-value goods 1..5: gems, discounted price, full price, the pack picture.
GOODS = [(80, "1.99", "2.99", 2), (135, "2.99", "4.99", 3), (275, "4.99", "9.99", 4), (575, "9.99", "19.99", 5),
         (1475, "24.99", "49.99", 6)]


def text(name, words, position, size, colour=INK, **more):
    node = {"type": "text", "name": name, "text": words, "font": FONT, "fontSize": size, "textColor": colour,
            "position": list(position)}
    node.update(more)
    return node


def sprite(name, picture, position, **more):
    node = {"type": "sprite", "name": name, "picture": picture, "position": list(position)}
    node.update(more)
    return node


def button(name, tag, position, colour, size, title, font_size, **more):
    node = {"type": "button", "name": name, "tag": tag, "position": list(position),
            "normal": f"ui/common/btn_{colour}_{size}.png", "pressed": f"ui/common/btn_{colour}_{size}_pressed.png",
            "title": {"text": title, "font": FONT, "fontSize": font_size, "color": WHITE}}
    node.update(more)
    return node


def close_button(position):
    return {"type": "button", "name": "btn_close", "tag": 7, "position": list(position), "scale": 0.8,
            "normal": "ui/common/btn_close.png", "pressed": "ui/common/btn_close_pressed.png"}


def gems_per_dollar(gems, price):
    return gems / float(price)


def shop_row(index, row, best):
    price, button_name, tag, gems = row
    base = gems_per_dollar(SHOP[0][3], SHOP[0][0])
    more = round((gems_per_dollar(gems, price) / base - 1) * 100)
    note = text("note", f"+{more}% more" if more > 0 else "gems", (-66, -17), 15,
                GREEN if more > 0 else MUTED, anchor=[0, 0.5])
    children = [
        sprite("card", "ui/shop/row_best.png" if best else "ui/shop/row.png", (0, 0)),
        # A little smaller than the card, so the fullest chests keep inside its rim.
        sprite("pack", f"ui/shop/pack_{index + 1}.png", (-112, 0), scale=0.92),
        text("amount", f"{gems:,}", (-66, 11), 28, anchor=[0, 0.5]),
        note,
        button(button_name, tag, (94, -1), "green", "s", f"${price}", 22),
    ]
    if best:
        # On the card's top edge beside the pack, not over it: the pack is what it marks.
        children.append(sprite("tag_best", "ui/shop/tag_best.png", (-16, 42), children=[
            text("tag_text", "BEST VALUE", (59, 15), 13, WHITE)]))
    return {"name": price, "position": [176, 540 - 86 * index], "children": children}


def shop():
    best = max(range(len(SHOP)), key=lambda i: gems_per_dollar(SHOP[i][3], SHOP[i][0]))
    balance = sprite("Sprite_1", "ui/common/bar_gems.png", (176, 616), children=[
        sprite("gem", "ui/common/icon_gem.png", (30, 28), scale=0.72),
        text("text_gems_num", "0", (108, 27), 26, WHITE, outline={"size": 2, "color": INK}),
    ])
    children = [sprite("title", "ui/shop/title.png", (176, 676)), close_button((326, 700)), balance]
    children += [shop_row(i, row, i == best) for i, row in enumerate(SHOP)]
    children.append(text("secure", "Paid safely through your app store", (176, 44), 14, MUTED))
    return {"layout": 1, "root": {"name": "root", "size": [450, 800], "children": [
        sprite("bg", "ui/shop/panel.png", (225, 400), children=children)]}}


def best_value():
    return {"layout": 1, "root": {"name": "root", "size": [450, 800], "children": [
        sprite("bg", "ui/bestvalue/panel.png", (225, 420), children=[
            sprite("title", "ui/bestvalue/title.png", (176, 452)),
            close_button((326, 480)),
            text("subtitle", "A special price, just for now", (176, 404), 17, MUTED),
            {"name": "goods_node", "position": [176, 250], "z": 5},
            text("ends", "Offer ends in", (176, 106), 16, MUTED),
            sprite("clock", "ui/common/icon_clock.png", (118, 66), scale=0.7),
            text("time_text", "14:00", (192, 66), 32),
        ])]}}


def goods(number):
    gems, price, full, picture = GOODS[number - 1]
    off = round((1 - float(price) / float(full)) * 100)
    return {"layout": 1, "root": {"name": "goods", "children": [
        sprite("rays", "ui/bestvalue/rays.png", (0, 58), opacity=170, additive=True),
        sprite("pack", f"ui/shop/pack_{picture}.png", (0, 62), scale=1.7),
        sprite("burst", "ui/bestvalue/burst.png", (106, 96), children=[
            text("off", f"-{off}%", (43, 44), 21, WHITE)]),
        text("amount", f"{gems:,} gems", (0, -26), 30),
        # The old price still reads through its line: a thin stroke over larger figures.
        text("old_price", f"${full}", (-92, -82), 22, MUTED, children=[
            sprite("strike", "ui/bestvalue/strike.png", (6 * len(full) + 7, 13), rotation=-8,
                   scale=[len(full) / 6, 1])]),
        button("btn_buy", 158, (40, -82), "orange", "m", f"${price}", 28),
    ]}}


def video():
    return {"layout": 1, "root": {"name": "root", "size": [450, 800], "children": [
        sprite("bg", "ui/video/panel.png", (225, 420), children=[
            sprite("title", "ui/video/title.png", (176, 394)),
            close_button((326, 420)),
            sprite("screen", "ui/video/screen.png", (176, 262)),
            sprite("plus5", "images/item_neibu_icon_4.png", (262, 214), scale=0.62),
            text("message", "Watch a short video and get 5 more moves!", (176, 144), 19, wrap=280,
                 align="center"),
            button("btn_watch", 9, (176, 66), "green", "l", "Watch video", 28, scale=0.9),
        ])]}}


def sandbox_video():
    return {"layout": 1, "root": {"name": "root", "size": [450, 800], "children": [
        {"type": "image", "name": "cover", "picture": "images/sandbox_cover.png", "size": [470, 2600],
         "position": [225, 400]},
        text("label", "Sponsored video", (225, 600), 26, WHITE),
        sprite("advert", "images/sandbox_video.png", (225, 420)),
        sprite("play", "ui/common/icon_play.png", (225, 420), scale=1.6),
        text("countdown", "Your reward in 3 s", (225, 262), 22, WHITE),
        text("note", "Desktop sandbox: no real advertisement", (225, 226), 14, [170, 170, 190]),
    ]}}


def dump(layout):
    return json.dumps(layout, indent=1, ensure_ascii=False) + "\n"


def make(out):
    out.text("ui/ui_shop.json", dump(shop()))
    out.text("ui/ui_bestvalue.json", dump(best_value()))
    for number in range(1, len(GOODS) + 1):
        out.text(f"ui/buy_discount_goods_{number}.json", dump(goods(number)))
    out.text("ui/ui_video.json", dump(video()))
    out.text("ui/sandbox_video.json", dump(sandbox_video()))
