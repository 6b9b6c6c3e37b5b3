"""Writes generated files into assets/ and remembers what was written.

Every file goes to the search-path root its name belongs to (see `root_of`):
board and level content under assets/res, interface content under
assets/game_ui. Pictures are kept in memory too, for the contact sheet.
Output is byte-stable: PNGs carry no metadata, JPEGs no EXIF.
"""

import io
import os

# Pictures under images/ that the board itself draws live beside the board content.
BOARD_IMAGES = {"images/play_bg.jpg", "images/item_waibu_icon_1.png", "images/item_waibu_icon_2.png",
                "images/item_waibu_icon_3.png"}


def root_of(name):
    if name.startswith("ui/"):
        return "game_ui"
    if name.startswith("images/") and name not in BOARD_IMAGES:
        return "game_ui"
    return "res"


class Output:
    def __init__(self, assets_dir):
        self.assets = assets_dir
        self.files = {}  # name -> root
        self.pictures = {}  # name -> PIL image (files)
        self.frames = {}  # atlas frame name -> PIL image

    def path(self, name):
        return os.path.join(self.assets, root_of(name), name)

    def _write(self, name, data):
        if name in self.files:
            raise ValueError(f"{name} written twice")
        p = self.path(name)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "wb") as f:
            f.write(data)
        self.files[name] = root_of(name)

    def png(self, name, img, keep=True):
        buf = io.BytesIO()
        img.save(buf, format="PNG", optimize=True)
        self._write(name, buf.getvalue())
        if keep:
            self.pictures[name] = img

    def jpg(self, name, img, quality=88):
        buf = io.BytesIO()
        img.convert("RGB").save(buf, format="JPEG", quality=quality, optimize=True, progressive=False)
        self._write(name, buf.getvalue())
        self.pictures[name] = img

    def text(self, name, s):
        self._write(name, s.encode("utf-8"))

    def raw(self, name, data):
        self._write(name, data)
