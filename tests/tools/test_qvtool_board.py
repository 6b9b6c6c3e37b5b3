"""qvtool board on the shipped levels and on broken files: the JSON object
keeps its documented keys, describes the whole board, and a file that cannot
be used gives one line on stderr and a non-zero exit."""

import json
import os
import struct
import subprocess
import tempfile
import unittest

from png_rows import png_rows

QVTOOL = os.environ.get("QVTOOL", "qvtool")
ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

TOP_KEYS = {"level", "file", "rows", "columns", "showBottomRow", "showTopRow", "config", "colorCount", "colors",
            "goals", "movesLeft", "starExits", "spawnPoints", "presetIndexes", "cells", "glass", "frame"}
CONFIG_KEYS = {"moves", "moveType", "scoreOne", "scoreTwo", "scoreThree", "scoreMax", "row", "colorNum", "stars"}
CELL_KEYS = {"row", "col", "eleType", "specilElement", "modifier", "isLock", "canSwap", "canExplode", "bombTime",
             "stoneType", "diamondType", "hasDiamond", "visible"}


def qvtool(*args):
    return subprocess.run([QVTOOL, "board", *args], capture_output=True, text=True, timeout=60)


class BoardJson(unittest.TestCase):
    def board(self, *args):
        run = qvtool(*args, "--json")
        self.assertEqual(run.returncode, 0, run.stderr)
        return json.loads(run.stdout)

    def test_every_shipped_level_describes_its_whole_board(self):
        for level in (1, 2, 3):
            with self.subTest(level=level):
                board = self.board("--level", str(level), "--seed", "11")
                self.assertTrue(TOP_KEYS <= board.keys(), TOP_KEYS - board.keys())
                self.assertTrue(CONFIG_KEYS <= board["config"].keys())
                self.assertEqual(board["level"], level)
                self.assertEqual(board["file"], f"map/level{level}.tmx")
                self.assertEqual(len(board["cells"]), board["rows"] * board["columns"])
                for cell in board["cells"]:
                    self.assertTrue(CELL_KEYS <= cell.keys())
                indexes = [c["row"] * board["columns"] + c["col"] for c in board["cells"]]
                self.assertEqual(indexes, sorted(indexes))
                self.assertEqual(board["colorCount"], board["config"]["colorNum"])
                self.assertTrue(board["goals"])
                for goal in board["goals"]:
                    # A colour goal must be a colour in play, or the level cannot be won.
                    if goal["type"] >= 5:
                        colour = [1, 5, 3, 4, 2, 6][goal["type"] - 5]
                        self.assertIn(colour, board["colors"][:board["colorCount"]])
                self.assertGreater(board["frame"]["pieces"], 0)

    def test_a_seed_fixes_the_board(self):
        first = self.board("--level", "2", "--seed", "5")
        again = self.board(os.path.join(ROOT, "assets/res/map/level2.tmx"), "--seed", "5")
        other = self.board("--level", "2", "--seed", "6")
        self.assertEqual(first["cells"], again["cells"])
        self.assertNotEqual(first["cells"], other["cells"])


class BoardText(unittest.TestCase):
    def test_the_grid_shows_every_row(self):
        run = qvtool("--level", "3", "--seed", "2")
        self.assertEqual(run.returncode, 0, run.stderr)
        lines = run.stdout.splitlines()
        self.assertIn("map/level3.tmx: level 3, 9 columns x 9 rows", lines[0])
        self.assertEqual(lines[-1].split()[0], "0")
        self.assertEqual(lines[-1].split()[1:3], ["#", "#"])


class Screenshot(unittest.TestCase):
    def test_the_board_is_drawn_into_a_png(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "board.png")
            run = qvtool(os.path.join(ROOT, "tests/board/levels/obstacles.tmx"), "--seed", "4", "--screenshot", path)
            self.assertEqual(run.returncode, 0, run.stderr)
            with open(path, "rb") as f:
                data = f.read()
            self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(struct.unpack(">II", data[16:24]), (900, 1600))
            self.assertGreater(len(data), 50000)  # pictures, not an empty canvas
            # The whole scene, background and all: no band of the window is left black.
            rows = png_rows(data)
            for y in (10, 800, 1400, 1590):
                self.assertGreater(max(sum(pixel) for pixel in rows[y]), 60, f"row {y} is black")

    def test_a_picture_is_written_as_png_only(self):
        run = qvtool("--level", "1", "--screenshot", "board.jpg")
        self.assertEqual(run.returncode, 1)
        self.assertIn("name a .png file", run.stderr)
        self.assertFalse(os.path.exists("board.jpg"))

    def test_an_unwritable_path_fails(self):
        run = qvtool("--level", "1", "--screenshot", "/nonexistent-folder/board.png")
        self.assertNotEqual(run.returncode, 0)
        self.assertEqual(len(run.stderr.strip().splitlines()), 1, run.stderr)


class UnusableFiles(unittest.TestCase):
    def fails_with_one_line(self, *args):
        run = qvtool(*args)
        self.assertNotEqual(run.returncode, 0)
        self.assertEqual(run.stdout, "")
        self.assertEqual(len(run.stderr.strip().splitlines()), 1, run.stderr)
        return run.stderr

    def test_broken_and_missing_files(self):
        with tempfile.TemporaryDirectory() as folder:
            broken = os.path.join(folder, "level5.tmx")
            with open(broken, "w") as f:
                f.write("<map version=")
            self.assertIn("level5.tmx", self.fails_with_one_line(broken))
            short = os.path.join(folder, "short.tmx")
            with open(short, "w") as f:
                f.write('<?xml version="1.0"?><map width="3" height="2" tilewidth="64" tileheight="64">'
                        '<properties><property name="row" type="int" value="9"/></properties></map>')
            self.assertIn("cannot show 9 rows", self.fails_with_one_line(short))
        self.fails_with_one_line(os.path.join(ROOT, "no_such_level.tmx"))

    def test_bad_arguments(self):
        self.assertIn("name one LEVEL.tmx or --level N", self.fails_with_one_line())
        # No level 161 (the last is 160): an error, not level 1's board under its name.
        self.assertIn("--level 161: there is no map/level161.tmx", self.fails_with_one_line("--level", "161"))


if __name__ == "__main__":
    unittest.main()
