"""The game's fonts: the shipped TrueType face and the two bitmap number fonts.

The TrueType font (Comfortaa, SIL Open Font License, from Debian's
fonts-comfortaa) is copied unchanged with its licence into fonts/. The bitmap
fonts are rendered from it in the AngelCode BMFont text format: a bright
gradient fill, a dark outline and a soft shadow so numbers read over the board.
Because the licence reserves the font's name, the bitmap faces carry our own
names. "number/number2.fnt" is the small face (countdowns, counters),
"number/moves.fnt" the large one (moves, floating scores).
"""

import gzip

from PIL import Image, ImageFont

from . import atlas, canvas, text

TTF_SOURCE = text.TTF
TTF_NAME = "fonts/Comfortaa-Bold.ttf"
LICENCE_SOURCE = "/usr/share/doc/fonts-comfortaa/OFL.txt.gz"
# Every character the game writes with the number fonts: counts, "~12~" level
# labels, "+5", "x3", times "13:30", prices "0.99" and "$", percentages.
CHARSET = " !$%+,-./0123456789:x~"

FACES = {
    "number/number2": dict(face="QuorvaleNumbersSmall", size=18, bold=1, outline=2, shadow=1,
                           top=(255, 255, 255), bottom=(190, 236, 255)),
    "number/map_number": dict(face="QuorvaleNumbersMap", size=22, bold=1, outline=3, shadow=1,
                              top=(255, 255, 255), bottom=(255, 236, 190)),
    # also the floating scores, drawn over pieces, effects and the background alike: a pale top
    # and a thick dark outline keep them legible on light and dark
    "number/moves": dict(face="QuorvaleNumbersLarge", size=60, bold=2, outline=6, shadow=3,
                         top=(255, 252, 214), bottom=(255, 176, 30)),
}


def make_face(out, name, style):
    font = ImageFont.truetype(TTF_SOURCE, style["size"])
    ascent, descent = font.getmetrics()
    o = style["outline"] + style["bold"]
    base = ascent + o
    line_height = ascent + descent + 2 * o
    glyphs, info = {}, {}
    for ch in CHARSET:
        img, box, origin = text.styled(ch, style["size"], style["top"], style["bottom"], bold=style["bold"],
                                       outline=style["outline"], shadow=style["shadow"], crop=True)
        key = f"{ord(ch):05d}"
        top_of_line = origin[1] - base
        info[key] = dict(xoffset=box[0] - origin[0], yoffset=box[1] - top_of_line,
                         xadvance=round(font.getlength(ch) + o * 0.8))
        if ch == " ":
            img = canvas.blank(1, 1)
            info[key].update(xoffset=0, yoffset=0)
        glyphs[key] = img
    page, rects = atlas.pack(glyphs, width=128 if style["size"] < 40 else 512, extrude=False)
    page_file = name.split("/")[-1] + ".png"
    page_w, page_h = (int(v) for v in canvas.size(page))
    lines = [
        f'info face="{style["face"]}" size={style["size"]} bold=1 italic=0 charset="" unicode=1 stretchH=100 '
        f'smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline={o}',
        f"common lineHeight={line_height} base={base} scaleW={page_w} scaleH={page_h} pages=1 packed=0",
        f'page id=0 file="{page_file}"',
        f"chars count={len(CHARSET)}",
    ]
    for key in sorted(rects):
        x, y, w, h = rects[key]
        i = info[key]
        if key == f"{ord(' '):05d}":
            w = h = 0
        lines.append(f"char id={int(key)} x={x} y={y} width={w} height={h} xoffset={i['xoffset']} "
                     f"yoffset={i['yoffset']} xadvance={i['xadvance']} page=0 chnl=15")
    lines.append("kernings count=0")
    out.png(name + ".png", page)
    out.text(name + ".fnt", "\n".join(lines) + "\n")


def make(out):
    with open(TTF_SOURCE, "rb") as f:
        out.raw(TTF_NAME, f.read())
    with gzip.open(LICENCE_SOURCE, "rb") as f:
        out.raw("fonts/OFL.txt", f.read())
    for name, style in FACES.items():
        make_face(out, name, style)


def render(fnt_text, page, string, scale=1.0):
    """Lays out text with a generated .fnt, as the game would (for the review pictures)."""
    chars, base = {}, 0
    for line in fnt_text.splitlines():
        parts = line.split()
        if not parts:
            continue
        kv = dict(p.split("=", 1) for p in parts[1:] if "=" in p)
        if parts[0] == "char":
            chars[chr(int(kv["id"]))] = {k: int(v) for k, v in kv.items() if k != "id"}
        elif parts[0] == "common":
            base = int(kv["lineHeight"])
    width = sum(chars[c]["xadvance"] for c in string) + 20
    img = canvas.blank(width, base + 20)
    x = 10
    for c in string:
        g = chars[c]
        if g["width"]:
            crop = page.crop((g["x"], g["y"], g["x"] + g["width"], g["y"] + g["height"]))
            img.alpha_composite(crop, dest=(x + g["xoffset"], 10 + g["yoffset"]))
        x += g["xadvance"]
    if scale != 1.0:
        img = img.resize((max(1, round(img.width * scale)), max(1, round(img.height * scale))), Image.LANCZOS)
    return img
