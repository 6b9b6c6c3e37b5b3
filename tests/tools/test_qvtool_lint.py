"""qvtool lint as a designer runs it: clean levels print nothing on stdout and
pass, each problem is one "FILE:ROW,COL: error: ..." line, errors fail the
run and warnings alone do not, and --help says how positions are counted."""

import os
import re
import subprocess
import tempfile
import unittest

QVTOOL = os.environ.get("QVTOOL", "qvtool")
ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVEL1 = os.path.join(ROOT, "assets/res/map/level1.tmx")
LINE = re.compile(r"^(?P<file>[^:]+)(:(?P<row>\d+),(?P<col>\d+))?: (?P<severity>error|warning): .+$")


def lint(*args):
    return subprocess.run([QVTOOL, "lint", *args], capture_output=True, text=True, timeout=60)


def variant(folder, name, replacements):
    """Level 1 with some of its text replaced, written into `folder` next to its tileset."""
    with open(LEVEL1) as f:
        text = f.read()
    for old, new in replacements:
        assert old in text, old
        text = text.replace(old, new)
    tileset = os.path.join(ROOT, "assets/res/map/level_tiles.tsx")
    text = text.replace('source="level_tiles.tsx"', f'source="{tileset}"')
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write(text)
    return path


class Lint(unittest.TestCase):
    def test_clean_levels_print_only_the_summary(self):
        run = lint(LEVEL1, os.path.join(ROOT, "tests/board/levels/obstacles.tmx"))
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertEqual(run.stdout, "")
        self.assertEqual(run.stderr.strip(), "qvtool lint: 2 files, 0 errors, 0 warnings")

    def test_errors_fail_and_warnings_alone_pass(self):
        with tempfile.TemporaryDirectory() as folder:
            broken = variant(folder, "broken.tmx", [('name="moves" type="int" value="25"',
                                                     'name="moves" type="int" value="0"'),
                                                    ("0,41,41,45,43,44,0", "0,41,41,7,43,44,0")])
            warned = variant(folder, "warned.tmx", [('name="lock"', 'name="locks"')])
            run = lint(broken, warned)
            self.assertEqual(run.returncode, 1, run.stderr)
            lines = run.stdout.splitlines()
            self.assertEqual(len(lines), 3, run.stdout)
            for line in lines:
                self.assertRegex(line, LINE)
            self.assertEqual(lines[0], f'{broken}: error: no moves: "moves" is 0; set it to the moves the player has')
            # Tile 7 in the bottom row of the file, fourth column: board row 0, column 3.
            self.assertTrue(lines[1].startswith(f"{broken}:0,3: error: tile 7 "), lines[1])
            self.assertTrue(lines[2].startswith(f'{warned}: warning: layer "locks"'), lines[2])
            self.assertIn("2 files, 2 errors, 1 warning", run.stderr)
            self.assertEqual(lint(warned).returncode, 0)

    def test_usage(self):
        help_text = lint("--help")
        self.assertEqual(help_text.returncode, 0)
        self.assertIn("row 0 is the bottom row", help_text.stdout)
        no_files = lint()
        self.assertNotEqual(no_files.returncode, 0)
        self.assertEqual(len(no_files.stderr.strip().splitlines()), 1)
        missing = lint("no_such_level.tmx")
        self.assertEqual(missing.returncode, 1)
        self.assertEqual(missing.stdout, "no_such_level.tmx: error: no such level file\n")


if __name__ == "__main__":
    unittest.main()
