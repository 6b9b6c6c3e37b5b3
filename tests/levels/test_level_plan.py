"""The level plan and its generator (tools/levels): every shipped level file
is byte for byte what its row and board make, one changed row remakes that
level alone, the game reads what the generator writes where it was drawn,
and a mistake in the plan is one line naming its file and line."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LEVELS = os.path.join(ROOT, "tools", "levels")
MAP = os.path.join(ROOT, "assets", "res", "map")
sys.path.insert(0, LEVELS)

import level_plan  # noqa: E402
import make_levels  # noqa: E402
from level_plan import PlanError  # noqa: E402

QVTOOL = os.environ.get("QVTOOL", "qvtool")
HEADER = "\t".join(level_plan.COLUMNS)


def row(number, board, goals="red 10", moves=20, shown="", band="0-100", target="0.50", idea="a test"):
    return "\t".join(str(v) for v in [number, board, 5, moves, goals, shown, 0, band, target, 1000, 2000, 3000,
                                      4000, idea])


class Plan(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.out = os.path.join(self.folder.name, "map")
        os.makedirs(os.path.join(self.folder.name, "boards"))

    def write(self, rows, boards):
        plan = os.path.join(self.folder.name, "plan.tsv")
        with open(plan, "w") as f:
            f.write("\n".join([HEADER] + rows) + "\n")
        with open(os.path.join(self.folder.name, "boards", "test.txt"), "w") as f:
            f.write(boards)
        return plan

    def make(self, plan, *numbers):
        boards = os.path.join(self.folder.name, "boards")
        return make_levels.main(["--plan", plan, "--boards", boards, "--out", self.out, *map(str, numbers)])

    def test_every_shipped_level_is_what_its_row_makes(self):
        self.assertEqual(make_levels.main(["--out", self.out]), 0)
        made = sorted(os.listdir(self.out))
        shipped = sorted(f for f in os.listdir(MAP) if f.startswith("level") and f.endswith(".tmx"))
        self.assertEqual(made, shipped)
        self.assertEqual(len(made), 160)
        for name in made:
            with open(os.path.join(self.out, name), "rb") as a, open(os.path.join(MAP, name), "rb") as b:
                self.assertEqual(a.read(), b.read(), f"{name} differs from its row: run tools/levels/make_levels.py")

    def test_one_changed_row_remakes_that_level_alone(self):
        levels, header = level_plan.read_plan()
        levels[17].moves += 3
        plan = os.path.join(self.folder.name, "plan.tsv")
        level_plan.write_plan(levels, header, plan)
        with open(level_plan.PLAN) as a, open(plan) as b:
            changed = [(x, y) for x, y in zip(a.read().split("\n"), b.read().split("\n")) if x != y]
        self.assertEqual(len(changed), 1)  # the plan is written back as it was, but for that row
        self.assertEqual(make_levels.main(["--plan", plan, "--out", self.out, "17"]), 0)
        self.assertEqual(os.listdir(self.out), ["level17.tmx"])
        with open(os.path.join(self.out, "level17.tmx")) as a, open(os.path.join(MAP, "level17.tmx")) as b:
            diff = [(x, y) for x, y in zip(a.read().split("\n"), b.read().split("\n")) if x != y]
        self.assertEqual(diff, [(f'  <property name="moves" type="int" value="{levels[17].moves}"/>',
                                 f'  <property name="moves" type="int" value="{levels[17].moves - 3}"/>')])

    def test_the_game_reads_each_mark_where_the_board_draws_it(self):
        board = "\n".join(["board marks",
                           ". . * . .",
                           ". r!4 . H .",
                           ". .~A .~A b~~ _",
                           ". . . .# .",
                           ".E . . . ."])
        plan = self.write([row(1, "marks", goals="animal all, star 1, glass all")], board)
        self.assertEqual(self.make(plan), 0)
        shutil.copy(os.path.join(MAP, "level_tiles.tsx"), self.out)
        path = os.path.join(self.out, "level1.tmx")
        lint = subprocess.run([QVTOOL, "lint", path], capture_output=True, text=True, timeout=60)
        self.assertEqual(lint.returncode, 0, lint.stdout)  # the animal, the star exit and the counts hold
        shown = subprocess.run([QVTOOL, "board", path, "--seed", "1", "--json"], capture_output=True, text=True,
                               timeout=60)
        state = json.loads(shown.stdout)
        cells = {(c["row"], c["col"]): c for c in state["cells"]}
        self.assertEqual(cells[(3, 1)]["bombTime"], 4)
        self.assertEqual(cells[(3, 1)]["eleType"], 1)  # red
        self.assertEqual(cells[(3, 3)]["modifier"], 4)  # a colour bomb
        self.assertTrue(cells[(1, 3)]["isLock"])
        self.assertEqual(cells[(4, 2)]["specilElement"], 11)  # the star
        self.assertEqual(cells[(2, 4)]["specilElement"], 14)  # the hole
        self.assertEqual(state["starExits"], [0])
        self.assertEqual(sorted((g["row"], g["col"], g["glassType"]) for g in state["glass"]),
                         [(2, 1, 1), (2, 2, 1), (2, 3, 2)])
        self.assertEqual(state["goals"], [{"type": 1, "count": 1}, {"type": 2, "count": 3},
                                          {"type": 4, "count": 1}])

    def test_a_mistake_is_one_line_naming_its_file_and_line(self):
        board = "board b\n. . .\n. . .\n"
        cases = [
            ([row(1, "b", goals="purple 3")], board, "plan.tsv:2", 'goal "purple 3" must be a kind'),
            ([row(1, "b", goals="red all")], board, "plan.tsv:2", '"all" for glass, diamond, animal'),
            ([row(1, "b", band="60-95", target="0.50")], board, "plan.tsv:2", "hold the target"),
            ([row(1, "b", moves="x")], board, "plan.tsv:2", '"moves" must be a whole number'),
            ([row(1, "b"), row(1, "b")], board, "plan.tsv:3", "level 1 is planned twice"),
            ([row(1, "nowhere")], board, "plan.tsv:2", 'there is no board "nowhere"'),
            ([row(1, "b", shown=5)], board, "plan.tsv:2", '"row" 5 is more than the 2 rows'),
            ([row(1, "b")], "board b\n. . .\n. Q .\n", "test.txt:3", '"Q" is not a cell'),
            ([row(1, "b")], "board b\n. . .\n. .\n", "test.txt:3", "this row has 2 cells, its first 3"),
            ([row(1, "b")], "board b\n.~A .~A\n.~A .\n", "test.txt:1", "not a rectangle"),
            ([row(1, "b")], "board b\n.A .\n. .\n", "test.txt:1", "has no glass over it"),
            ([row(1, "b")], "board b\n_~ .\n", "test.txt:2", "a hole has no square"),
        ]
        for rows, boards, where, message in cases:
            plan = self.write(rows, boards)
            with self.subTest(message):
                with self.assertRaises(PlanError) as caught:
                    levels, _ = level_plan.read_plan(plan)
                    make_levels.planned_files(levels, level_plan.read_boards(os.path.dirname(plan) + "/boards"), [])
                text = str(caught.exception)
                self.assertIn(where + ":", text)
                self.assertIn(message, text)
                self.assertEqual(len(text.splitlines()), 1)

    def test_all_counts_what_the_board_holds(self):
        board = "board b\n.~ V~ C1 c\n.~A .~A C2 .\n"
        levels, _ = level_plan.read_plan(self.write([row(1, "b", goals="glass all, diamond all, animal all")],
                                                    board))
        boards = level_plan.read_boards(os.path.join(self.folder.name, "boards"))
        ((_, text),) = make_levels.planned_files(levels, boards, [])
        # Glass under the virus source never breaks; the empty cloud hides nothing.
        for goal, count in [(2, 3), (3, 2), (4, 1)]:
            self.assertIn(f'<property name="num{goal}" type="int" value="{count}"/>', text)

if __name__ == "__main__":
    unittest.main()
