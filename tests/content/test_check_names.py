"""Tests of the content-name checker on a small fixture tree: a source tree whose
names all resolve, and one where each kind of mistake appears once."""

import io
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "content"))

import check_names  # noqa: E402

FIXTURE = os.path.join(HERE, "fixture")


def run(tree):
    out = io.StringIO()
    ok = check_names.run(os.path.join(FIXTURE, tree), os.path.join(FIXTURE, "assets"), ["src"],
                         os.path.join(FIXTURE, "ranges.tsv"), os.path.join(FIXTURE, "allow.txt"), out)
    return ok, out.getvalue().splitlines()


class CheckNamesTest(unittest.TestCase):
    def test_good_tree_passes(self):
        ok, lines = run("good")
        self.assertTrue(ok, lines)
        # click, layout, joined, combo, gem, frame, allow-listed picture, raw: comments are not read
        self.assertEqual(lines[-1], "content names: 8 literals checked, 0 problems")

    def test_each_mistake_is_reported_at_its_line(self):
        ok, lines = run("bad")
        self.assertFalse(ok)
        expected = [
            ('src/uses.cpp:1: "sounds/missing.ogg" not found under assets/res or assets/game_ui'),
            ('src/uses.cpp:2: "ui/missing%d.png" with 1: "ui/missing1.png" not found'),
            ('src/uses.cpp:2: "ui/missing%d.png" with 2: "ui/missing2.png" not found'),
            ('src/uses.cpp:3: "ui/unknown%d.png": no range for this pattern'),
            ('src/uses.cpp:4: "sounds/btn_click.ogg" not a frame of map/elements/elements_re.plist'),
            ('src/uses.cpp:5: "blue_gem.png" not found under assets/res or assets/game_ui nor in'),
            ('src/uses.cpp:6: "ui/combo%d%d.png": unsupported format'),
        ]
        self.assertEqual(len(lines), len(expected) + 1, lines)
        for line, want in zip(lines, expected):
            with self.subTest(want=want):
                self.assertTrue(line.startswith(want), line)
        self.assertEqual(lines[-1], "content names: 6 literals checked, 7 problems")

    def test_literal_scanner(self):
        cases = [
            ('f("a.png");', [(1, "a.png")]),
            ('f("a" "b.png");', [(1, "ab.png")]),
            ('f("a"\n  "b.png");', [(1, "ab.png")]),
            ('// "x.png"\nf("y.png");', [(2, "y.png")]),
            ('/* "x.png"\n */ f("y.png");', [(2, "y.png")]),
            (r'f("q\"uote.png");', [(1, r'q\"uote.png')]),
            ("c = '\"'; f(\"z.png\");", [(1, "z.png")]),
            ('f(R"(r.png)");', [(1, "r.png")]),
        ]
        for text, want in cases:
            with self.subTest(text=text):
                self.assertEqual(list(check_names.literals(text)), want)


if __name__ == "__main__":
    unittest.main()
