"""The browser build's content packages (tools/build/pack_web_content.py):
the content holds every file at 1x, which any screen may fall back on, the
2x package adds each picture's 2x file, and no page gets the 3x files."""

import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
sys.path.insert(0, str(ROOT / "tools" / "build"))

import pack_web_content  # noqa: E402


class PackagesTest(unittest.TestCase):
    def packages_of(self, names):
        with tempfile.TemporaryDirectory() as folder:
            for name in names:
                path = Path(folder, name)
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_bytes(b"x")
            return pack_web_content.packages(Path(folder))

    def test_each_file_goes_where_its_density_says(self):
        chosen = self.packages_of([
            "res/map/level1.tmx", "res/sounds/click.ogg", "game_ui/ui/dialog.json",
            "game_ui/images/gem.png", "game_ui/images/gem@2x.png", "game_ui/images/gem@3x.png",
            "game_ui/images/flat.png",  # at 1x alone
            "game_ui/images/sharp.png", "game_ui/images/sharp@3x.png",  # no 2x: a 2x page keeps its 1x
            "res/map/elements/elements_re.plist", "res/map/elements/elements_re@2x.png",
            "res/map/elements/elements_re.png", "game_ui/images/a@b.png",
        ])
        self.assertEqual(chosen, {
            "quorvale-content": sorted([
                "game_ui/images/a@b.png", "game_ui/images/flat.png", "game_ui/images/gem.png",
                "game_ui/images/sharp.png", "game_ui/ui/dialog.json", "res/map/elements/elements_re.plist",
                "res/map/elements/elements_re.png", "res/map/level1.tmx", "res/sounds/click.ogg"]),
            "quorvale-pictures-2x": ["game_ui/images/gem@2x.png", "res/map/elements/elements_re@2x.png"],
        })

    def test_the_shipped_content_is_packed_whole(self):
        chosen = pack_web_content.packages(ROOT / "assets")
        shipped = {p.relative_to(ROOT / "assets").as_posix() for p in (ROOT / "assets").rglob("*") if p.is_file()}
        packed = {name for names in chosen.values() for name in names}
        self.assertEqual(shipped - packed, {name for name in shipped if "@3x." in name})
        self.assertTrue(any(name.endswith("@2x.png") for name in chosen["quorvale-pictures-2x"]))
        self.assertIn("res/map/level1.tmx", chosen["quorvale-content"])


if __name__ == "__main__":
    unittest.main()
