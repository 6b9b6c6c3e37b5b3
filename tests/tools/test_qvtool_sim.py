"""qvtool sim as a designer runs it: the same seed gives the same report, and
so does any number of worker processes; a run that cannot end is reported
with its seed and makes the exit status say so; the levels it names; and one
clear line with a non-zero exit for a level it cannot use (its options:
test_qvtool_options)."""

import glob
import json
import os
import subprocess
import tempfile
import unittest

from tiled_levels import level_tmx

QVTOOL = os.environ.get("QVTOOL", "qvtool")
SHIPPED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "res", "map")
LEVEL_KEYS = {"file", "level", "runs", "distinctStartingBoards", "played", "wins", "winsWithFiveMoreMoves",
              "shuffles", "deadBoardLosses", "winRate", "swaps", "swapsPerRun", "stars", "movesLeftInWins", "score", "shufflesPerRun",
              "deadBoardLossesPerRun", "winRateWithFiveMoreMoves", "stuck"}
# Six by six board squares, every gem left to the fill.
OPEN = [". . . . . ."] * 6


class Sim(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def level(self, rows=OPEN, name="level7.tmx", **properties):
        """A level of board squares only, the fill choosing every gem."""
        path = os.path.join(self.folder.name, name)
        with open(path, "w") as f:
            f.write(level_tmx(rows, {"row": len(rows), **properties}))
        return path

    def run_tool(self, *args):
        return subprocess.run([QVTOOL, "sim", *args], capture_output=True, text=True, timeout=120)

    def report(self, *args):
        """The JSON report; stuck runs (the status says so) are part of it."""
        run = self.run_tool(*args, "--json")
        stuck = json.loads(run.stdout)["levels"][0]["stuck"] if run.stdout else None
        self.assertEqual(run.returncode, 1 if stuck else 0, run.stderr)
        return json.loads(run.stdout)

    def test_one_seed_one_report_whatever_the_number_of_workers(self):
        level = self.level(moves=8, num5=12, color_num=5)
        for bot in ("greedy", "random"):
            first = self.report(level, "--runs", "12", "--seed", "5", "--bot", bot)
            self.assertEqual(self.report(level, "--runs", "12", "--seed", "5", "--bot", bot), first)
            self.assertEqual(self.report(level, "--runs", "12", "--seed", "5", "--bot", bot, "--jobs", "3"), first)
            self.assertEqual(first["bot"], bot)
            (summary,) = first["levels"]
            self.assertEqual(set(summary), LEVEL_KEYS)
            self.assertEqual(summary["level"], 7)
            self.assertEqual(summary["runs"], 12)
            self.assertEqual(summary["played"] + len(summary["stuck"]), 12)
            self.assertEqual(sum(summary["stars"].values()), summary["wins"])
            low, rate, high = (summary["winRate"][k] for k in ("low", "rate", "high"))
            self.assertTrue(0 <= low <= rate <= high <= 1)
        other = self.report(level, "--runs", "12", "--seed", "6")
        self.assertNotEqual(other["levels"][0]["score"], first["levels"][0]["score"])

    def test_a_run_that_cannot_end_is_reported_with_its_seed(self):
        # One colour: the refill lines up again and again, so no move comes to rest.
        level = self.level([". . . ."] * 4, moves=5, color_num=1)
        run = self.run_tool(level, "--runs", "2", "--seed", "30", "--jobs", "2", "--json")
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("2 run(s) got stuck", run.stderr)
        (summary,) = json.loads(run.stdout)["levels"]
        self.assertEqual(summary["played"], 0)
        self.assertEqual([s["seed"] for s in summary["stuck"]], [30, 31])
        self.assertIn("did not come to rest", summary["stuck"][0]["reason"])
        self.assertEqual(len(summary["stuck"][0]["swaps"]), 1)
        text = self.run_tool(level, "--runs", "1", "--seed", "30").stdout
        self.assertIn("seed 30:", text)
        self.assertIn(f"replay: qvtool sim {level} --runs 1 --seed 30 --bot greedy", text)
        # The replay names the bot that got stuck, and replays it.
        random = self.run_tool(level, "--runs", "1", "--seed", "30", "--bot", "random", "--json")
        (stuck,) = json.loads(random.stdout)["levels"][0]["stuck"]
        self.assertTrue(stuck["replay"].endswith("--runs 1 --seed 30 --bot random"), stuck["replay"])
        again = subprocess.run(stuck["replay"].replace("qvtool", QVTOOL, 1).split() + ["--json"],
                               capture_output=True, text=True, timeout=120)
        self.assertEqual(json.loads(again.stdout)["levels"][0]["stuck"][0]["swaps"], stuck["swaps"])

    def test_what_the_runs_add_up_to(self):
        # Nothing can ever be swapped: each run loses at its fifth reshuffle,
        # and the five more moves after it are the continuation's, not the run's.
        dead = self.level(["r X g X", "X b X y", "g X r X", "X y X b"], name="dead.tmx", moves=5)
        (summary,) = self.report(dead, "--runs", "3")["levels"]
        self.assertEqual(summary["shufflesPerRun"], 5)
        self.assertEqual(summary["deadBoardLossesPerRun"], 1)
        self.assertEqual(summary["swaps"], 0)
        # A goal no run can meet: a rate of 0, and nothing below it.
        hopeless = self.level(moves=3, num5=500)
        (summary,) = self.report(hopeless, "--runs", "4")["levels"]
        self.assertEqual(summary["winRate"]["rate"], 0)
        self.assertEqual(summary["winRate"]["low"], 0)
        self.assertGreater(summary["winRate"]["high"], 0)
        # Three moves, five more after the loss: every swap of each run counted.
        self.assertEqual(summary["swaps"], 4 * 8)
        self.assertEqual(summary["swapsPerRun"], 8)

    def test_rounds_that_once_never_ended(self):
        # A block of one colour's specials matched again in every wave: these
        # random-bot runs of an open 9 x 9 level with four colours never came to rest.
        level = self.level([". . . . . . . . ."] * 9, moves=30, color_num=4, num5=15, num8=15)
        for seed in ("3248", "5768"):
            summary = self.report(level, "--runs", "1", "--seed", seed, "--bot", "random")["levels"][0]
            self.assertEqual(summary["stuck"], [], seed)

    def test_all_plays_every_shipped_level_in_order(self):
        shipped = len(glob.glob(os.path.join(SHIPPED, "level*.tmx")))
        run = self.run_tool("--all", "--runs", "1", "--json")
        levels = json.loads(run.stdout)["levels"]
        self.assertEqual([l["level"] for l in levels], list(range(1, shipped + 1)))
        one = self.run_tool("--level", "2", "--runs", "1", "--json")
        self.assertEqual(json.loads(one.stdout)["levels"][0]["file"], levels[1]["file"])

    def test_levels_it_cannot_use_give_one_line(self):
        level = self.level(moves=5)
        broken = os.path.join(self.folder.name, "broken.tmx")
        with open(broken, "w") as f:
            f.write("<map")
        cases = [
            (("--runs", "3"), "name one LEVEL.tmx, --level N or --all"),
            (("--level", "999", "--runs", "3"), "there is no map/level999.tmx"),
            ((broken, "--runs", "3"), broken),
        ]
        for args, message in cases:
            run = self.run_tool(*args)
            self.assertNotEqual(run.returncode, 0, args)
            lines = run.stderr.strip().splitlines()
            self.assertEqual(len(lines), 1, run.stderr)
            self.assertTrue(lines[0].startswith("qvtool sim: "), lines[0])
            self.assertIn(message, lines[0])
            self.assertEqual(run.stdout, "")


if __name__ == "__main__":
    unittest.main()
