"""Writes generated files into assets/ and remembers what was written.

Every file goes to the search-path root its name belongs to (see `root_of`):
board and level content under assets/res, interface content under
assets/game_ui. Output is byte-stable: PNGs carry no metadata, JPEGs no EXIF.

Pictures come in three sets, one per screen density: the generator runs every
picture maker once at each of `SETS` pixels per design unit (canvas.scale()),
and `png`/`jpg` write "name.png" at 1, "name@2x.png" at 2 and "name@3x.png"
at 3. A picture must be exactly k times its 1x size in the set k, so that the
game, which measures pictures in units, finds every set the same size. Texts
(sheets, fonts, particle files) are measured in units too and so are the same
in every set: they are written once, and a maker whose text changes with the
set is an error. Fully transparent pixels take the colour of their nearest
visible neighbours, so that a picture filtered at its edges (scaled, or drawn
at a fraction of a pixel) does not grow a dark fringe. A picture of one
colour throughout (a dimming cover) gains nothing from a denser set and
would only fill memory: it is written at 1x alone, which the game then shows
at every density; `single_set` lists such pictures. The 1x pictures are kept
in memory for the review sheets.
"""

import io
import os

import numpy as np
from PIL import Image

from . import canvas

SETS = (1, 2, 3)

# Pictures under images/ that the board itself draws live beside the board content.
BOARD_IMAGES = {"images/play_bg.jpg", "images/item_waibu_icon_1.png", "images/item_waibu_icon_2.png",
                "images/item_waibu_icon_3.png"}

# How far (in pixels) colour is spread into transparent surroundings: enough for linear filtering.
BLEED = 4


def root_of(name):
    if name.startswith("ui/"):
        return "game_ui"
    if name.startswith("images/") and name not in BOARD_IMAGES:
        return "game_ui"
    return "res"


def variant(name, k):
    """The file name of `name` in the set drawn at k pixels per unit: "a/b.png" -> "a/b@2x.png"."""
    if k == 1:
        return name
    stem, ext = os.path.splitext(name)
    return f"{stem}@{k}x{ext}"


def bleed(img):
    """img with the colour of visible pixels spread into the fully transparent ones around them."""
    a = np.asarray(img, dtype=np.float32)
    alpha = a[:, :, 3] > 0
    if alpha.all() or not alpha.any():
        return img
    h, w = alpha.shape
    rgb = a[:, :, :3] * alpha[..., None]
    filled = alpha.copy()
    for _ in range(BLEED):
        # each step fills the empty pixels next to filled ones with their average
        p_rgb = np.pad(rgb * filled[..., None], ((1, 1), (1, 1), (0, 0)))
        p_w = np.pad(filled.astype(np.float32), 1)
        s_rgb, s_w = np.zeros_like(rgb), np.zeros((h, w), np.float32)
        for dy in (0, 1, 2):
            for dx in (0, 1, 2):
                s_rgb += p_rgb[dy:dy + h, dx:dx + w]
                s_w += p_w[dy:dy + h, dx:dx + w]
        grow = ~filled & (s_w > 0)
        if not grow.any():
            break
        rgb[grow] = s_rgb[grow] / s_w[grow][:, None]
        filled |= grow
    out = a.copy()
    empty = ~alpha
    out[empty, :3] = rgb[empty]
    return Image.fromarray(out.round().astype(np.uint8), "RGBA")


class Output:
    def __init__(self, assets_dir):
        self.assets = assets_dir
        self.files = {}  # name (of the 1x file) -> root
        self.pictures = {}  # name -> PIL image (1x files)
        self.frames = {}  # atlas frame name -> PIL image (1x)
        self.unit_sizes = {}  # picture name -> its size in units
        self.set_bytes = {k: 0 for k in SETS}  # bytes written per set (texts and sounds count to 1x)
        self._texts = {}  # name -> bytes, to hold later sets to the first
        self.single_set = set()  # pictures of one colour, written at 1x only

    def path(self, name, k=1):
        """Where `name` is written in set k: every set of a picture lives under the root of its name."""
        return os.path.join(self.assets, root_of(name), variant(name, k))

    def _write(self, name, data, k=1):
        p = self.path(name, k)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "wb") as f:
            f.write(data)
        self.set_bytes[k] += len(data)

    def _picture(self, name, img, encode):
        k = canvas.scale()
        units = (img.width / k, img.height / k)
        if k == 1:
            if name in self.files:
                raise ValueError(f"{name} written twice")
            self.unit_sizes[name] = units
            self.files[name] = root_of(name)
            if len(img.getcolors(1) or []) == 1:
                self.single_set.add(name)
        elif name not in self.unit_sizes:
            raise ValueError(f"{name} is drawn at {k}x but not at 1x")
        elif units != self.unit_sizes[name]:
            raise ValueError(f"{name} is {img.width}x{img.height} pixels at {k}x, not {k} times its 1x size "
                             f"{self.unit_sizes[name]}: measure and place in units (see canvas.py)")
        elif name in self.single_set:
            return
        self._write(name, encode(img), k)

    def png(self, name, img, keep=True):
        if img.mode == "RGBA":
            img = bleed(img)
        if keep and canvas.scale() == 1:
            self.pictures[name] = img

        def encode(picture):
            buf = io.BytesIO()
            picture.save(buf, format="PNG", optimize=True)
            return buf.getvalue()
        self._picture(name, img, encode)

    def jpg(self, name, img, quality=88):
        if canvas.scale() == 1:
            self.pictures[name] = img

        def encode(picture):
            buf = io.BytesIO()
            picture.convert("RGB").save(buf, format="JPEG", quality=quality, optimize=True, progressive=False)
            return buf.getvalue()
        self._picture(name, img, encode)

    def text(self, name, s):
        self.raw(name, s.encode("utf-8"))

    def raw(self, name, data):
        """A file that is the same in every set: written with the 1x set, checked against it after."""
        if canvas.scale() != 1:
            if self._texts.get(name) != data:
                raise ValueError(f"{name} differs at {canvas.scale()}x: write sizes and places in units")
            return
        if name in self.files:
            raise ValueError(f"{name} written twice")
        self._texts[name] = data
        self.files[name] = root_of(name)
        self._write(name, data)
