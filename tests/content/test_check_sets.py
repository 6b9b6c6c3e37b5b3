"""Tests of the picture-set checker on trees made on the fly: pictures whose
headers say their size (all the checker reads)."""

import os
import struct
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "content"))

import check_sets  # noqa: E402


def png(w, h):
    return b"\x89PNG\r\n\x1a\n" + struct.pack(">I4sII", 13, b"IHDR", w, h) + b"\x08\x06\x00\x00\x00"


def jpg(w, h):
    app0 = b"\xff\xe0" + struct.pack(">H", 16) + b"JFIF\x00" + bytes(9)
    sof = b"\xff\xc0" + struct.pack(">HBHH", 17, 8, h, w) + bytes(10)
    return b"\xff\xd8" + app0 + sof


class CheckSetsTest(unittest.TestCase):
    def check(self, files, single=frozenset()):
        """files: path under assets -> bytes; the manifest lists ui/a.png and images/b.jpg."""
        with tempfile.TemporaryDirectory() as d:
            manifest = os.path.join(d, "manifest.tsv")
            with open(manifest, "w") as f:
                f.write("# header\nui/a.png\tgame_ui\tfile\ta picture\nimages/b.jpg\tres\tfile\tanother\n"
                        "sounds/c.ogg\tres\tfile\tnot a picture\nframe.png\tres\tframe\tan atlas frame\n")
            for path, data in files.items():
                full = os.path.join(d, "assets", path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "wb") as f:
                    f.write(data)
            return list(check_sets.problems(manifest, os.path.join(d, "assets"), single))

    def whole(self):
        return {"game_ui/ui/a.png": png(10, 4), "game_ui/ui/a@2x.png": png(20, 8), "game_ui/ui/a@3x.png": png(30, 12),
                "res/images/b.jpg": jpg(45, 80), "res/images/b@2x.jpg": jpg(90, 160),
                "res/images/b@3x.jpg": jpg(135, 240)}

    def test_three_sets_of_every_picture_pass(self):
        self.assertEqual(self.check(self.whole()), [])

    def test_each_fault_is_named(self):
        cases = [
            ("game_ui/ui/a@3x.png", None, "game_ui/ui/a@3x.png: missing or not a picture"),
            ("res/images/b@2x.jpg", jpg(90, 161), "res/images/b@2x.jpg: 90x161, not 2 times 45x80"),
            ("game_ui/ui/a@2x.png", b"not a picture", "game_ui/ui/a@2x.png: missing or not a picture"),
            ("res/images/b.jpg", None, "res/images/b.jpg: missing or not a picture"),
        ]
        for path, data, problem in cases:
            files = self.whole()
            if data is None:
                del files[path]
            else:
                files[path] = data
            with self.subTest(path=path):
                self.assertEqual(self.check(files), [problem])

    def test_a_picture_of_one_colour_ships_at_1x_alone(self):
        files = self.whole()
        del files["game_ui/ui/a@2x.png"]
        self.assertEqual(self.check(files, {"ui/a.png"}),
                         ["game_ui/ui/a@3x.png: left over; ui/a.png is one colour and ships at 1x alone"])
        del files["game_ui/ui/a@3x.png"]
        self.assertEqual(self.check(files, {"ui/a.png"}), [])

    def test_a_set_under_another_root_does_not_count(self):
        files = self.whole()
        files["game_ui/images/b@3x.jpg"] = files.pop("res/images/b@3x.jpg")
        self.assertEqual(self.check(files), ["res/images/b@3x.jpg: missing or not a picture"])


if __name__ == "__main__":
    unittest.main()
