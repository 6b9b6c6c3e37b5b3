"""qvtool play on small boards written for the test: each move's events in
the order the board produced them (delegate calls and sounds), the board
after each move, the round's result, and one clear line and a non-zero exit
for a swap, a direction or a file that cannot be used."""

import json
import os
import subprocess
import tempfile
import unittest

from tiled_levels import level_tmx

QVTOOL = os.environ.get("QVTOOL", "qvtool")

# Dragging (2,0) right lines up three reds in column 1; the yellow above them
# then falls between the two yellows of the bottom row: a second wave.
TWO_WAVES = ["g b o", "b y o", "r g b", "b r o", "y r y"]
MOVE_KEYS = {"swap", "accepted", "events", "score", "movesLeft", "goals", "board"}
EVENTS = {"onUpdateMoves", "onUpdateScores", "onCreateComboEffect", "onCellMoveToCollectPoint",
          "onBoardLayerGameWin", "onBoardLayerGameOver", "onAdd5Moves", "sound"}


class Play(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def level(self, rows=TWO_WAVES, **properties):
        path = os.path.join(self.folder.name, "level1.tmx")
        with open(path, "w") as f:
            f.write(level_tmx(rows, {"row": len(rows), **properties}))
        return path

    def run_tool(self, *args):
        return subprocess.run([QVTOOL, "play", *args], capture_output=True, text=True, timeout=60)

    def steps(self, level, *args):
        """The JSON report of any steps, given as options."""
        run = self.run_tool(level, "--seed", "3", "--json", *args)
        self.assertEqual(run.returncode, 0, run.stderr)
        return json.loads(run.stdout)

    def play(self, level, *swaps):
        args = [level, "--seed", "3", "--json"]
        for s in swaps:
            args += ["--swap", s]
        run = self.run_tool(*args)
        self.assertEqual(run.returncode, 0, run.stderr)
        return json.loads(run.stdout)

    def test_a_cascade_and_its_events_in_order(self):
        out = self.play(self.level(moves=5), "2,0,right")
        self.assertEqual(set(out), {"initial", "moves", "final"})
        move = out["moves"][0]
        self.assertEqual(set(move), MOVE_KEYS)
        self.assertEqual(move["swap"], [2, 0, "right"])
        self.assertTrue(move["accepted"])
        for event in move["events"]:
            self.assertIn(event["event"], EVENTS)
        reports = [e for e in move["events"] if e["event"] != "sound"]
        names = [e["event"] for e in reports]
        self.assertEqual(names[:3], ["onUpdateMoves", "onUpdateScores", "onUpdateScores"])
        self.assertEqual(reports[0]["movesLeft"], 4)
        self.assertEqual([e["score"] for e in reports[1:3]], [30, 90])  # 10 then 20 a piece
        # Each cleared gem sounds as it bursts, after the wave that took it has been scored.
        first_wave = move["events"][move["events"].index(reports[1]) + 1:move["events"].index(reports[2])]
        self.assertEqual(first_wave, [{"event": "sound", "file": "sounds/effect_clear_normal.ogg"}] * 3)
        waves = names.count("onUpdateScores")
        self.assertEqual(move["events"][-1], {"event": "onCreateComboEffect", "combo": waves})
        self.assertEqual(move["movesLeft"], 4)
        self.assertEqual(move["score"], out["final"]["score"])
        self.assertEqual(move["board"]["movesLeft"], 4)
        self.assertEqual(out["final"]["result"], "playing")
        # The board before the move is what qvtool board shows.
        board = subprocess.run([QVTOOL, "board", self.level(moves=5), "--seed", "3", "--json"],
                               capture_output=True, text=True, timeout=60)
        self.assertEqual(out["initial"], json.loads(board.stdout))

    def test_a_refused_swap_plays_its_sound_and_costs_nothing(self):
        out = self.play(self.level(moves=5), "0,0,right", "4,2,up")
        refused, off_the_board = out["moves"]
        self.assertFalse(refused["accepted"])
        self.assertEqual(refused["events"], [{"event": "sound", "file": "sounds/6sound_no_swap.ogg"}])
        self.assertEqual(refused["movesLeft"], 5)
        self.assertEqual(refused["board"]["cells"], out["initial"]["cells"])
        # Top row, dragged upward: no neighbour, nothing happens.
        self.assertFalse(off_the_board["accepted"])
        self.assertEqual(off_the_board["events"], [])

    def test_the_last_move_wins_when_it_meets_the_goals_and_loses_otherwise(self):
        won = self.play(self.level(moves=1, num5=3, score_two=50, score_three=10000), "2,0,right")
        events = won["moves"][0]["events"]
        self.assertEqual([e["kind"] for e in events if e["event"] == "onCellMoveToCollectPoint"], [5, 5, 5])
        self.assertEqual(events[-2], {"event": "onCreateComboEffect", "combo": 1000})
        self.assertEqual(events[-1], {"event": "onBoardLayerGameWin", "score": won["final"]["score"], "stars": 2})
        self.assertEqual(won["moves"][0]["goals"], [{"type": 5, "count": 0}])
        self.assertEqual(won["final"]["result"], "won")

        lost = self.play(self.level(moves=1, num8=30), "2,0,right", "2,1,left")
        events = lost["moves"][0]["events"]
        self.assertEqual(events[-1], {"event": "onBoardLayerGameOver", "score": lost["final"]["score"]})
        self.assertEqual(events[-2]["event"], "onCreateComboEffect")
        self.assertFalse(lost["moves"][1]["accepted"])  # the round is over
        self.assertEqual(lost["final"], {"score": lost["final"]["score"], "movesLeft": 0, "result": "lost"})

    def test_two_colour_bombs_clear_the_board_for_5000_and_one_move(self):
        rows = ["g b o", "b y o", "r H H", "b r o", "y r y"]
        out = self.play(self.level(rows, moves=5), "2,1,right")
        events = out["moves"][0]["events"]
        self.assertEqual(events[0], {"event": "sound", "file": "sounds/sound_destroy_same_same.ogg"})
        self.assertEqual(events[1], {"event": "onUpdateMoves", "movesLeft": 4})
        # 5000 for the pair and 10 for each of the fifteen pieces, bombs included.
        self.assertEqual(events[2], {"event": "onUpdateScores", "score": 5150})
        self.assertNotIn(10, [c["eleType"] for c in out["moves"][0]["board"]["cells"]])  # no colour bomb left

    def test_a_picture_part_way_through_a_move(self):
        rows = ["g b o", "b y o", "r= b* g", "b r o", "y r y"]
        shot = os.path.join(self.folder.name, "shot.png")
        run = self.run_tool(self.level(rows, moves=5), "--seed", "3", "--swap", "2,0,right", "--screenshot", shot,
                            "--after", "0.3", "--json")
        self.assertEqual(run.returncode, 0, run.stderr)
        move = json.loads(run.stdout)["moves"][0]
        # 0.3 s after the release the blast and the three rows' beams are under way; nothing is cleared yet.
        files = [e["file"] for e in move["events"]]
        self.assertEqual(files[0], "sounds/20bomb_line.ogg")
        self.assertEqual(sorted(files[1:]), ["sounds/effect_destroy_line.ogg"] * 3 + ["sounds/effect_destroy_range.ogg"])
        self.assertGreater(os.path.getsize(shot), 10000)
        self.assertIn("--after goes with --screenshot",
                      self.fails_with_one_line(self.level(), "--swap", "2,0,right", "--after", "1"))
        self.assertIn("not a number of seconds",
                      self.fails_with_one_line(self.level(), "--swap", "2,0,right", "--screenshot", shot,
                                               "--after", "soon"))

    def test_plain_output_tells_each_move(self):
        run = self.run_tool(self.level(moves=5), "--seed", "3", "--swap", "2,0,right", "--swap", "0,0,right")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("move 1: 2,0 right, accepted\n  onUpdateMoves movesLeft 4\n", run.stdout)
        self.assertIn("move 2: 0,0 right, not accepted\n  sound sounds/6sound_no_swap.ogg\n", run.stdout)
        self.assertTrue(run.stdout.rstrip().endswith("4 moves left, playing"))

    def fails_with_one_line(self, *args):
        run = self.run_tool(*args)
        self.assertNotEqual(run.returncode, 0)
        self.assertEqual(run.stdout, "")
        self.assertEqual(len(run.stderr.strip().splitlines()), 1, run.stderr)
        return run.stderr

    def test_what_cannot_be_played_is_one_line(self):
        level = self.level(moves=5)
        self.assertIn("at least one --swap", self.fails_with_one_line(level))
        self.assertIn("is not ROW,COL,DIR", self.fails_with_one_line(level, "--swap", "2,0"))
        self.assertIn("is not ROW,COL,DIR", self.fails_with_one_line(level, "--swap", "a,0,left"))
        self.assertIn("left, right, up or down", self.fails_with_one_line(level, "--swap", "2,0,sideways"))
        self.assertIn("outside the board (5 rows, 3 columns)",
                      self.fails_with_one_line(level, "--swap", "2,0,right", "--swap", "5,0,left"))
        self.assertIn("outside the board", self.fails_with_one_line(level, "--swap", "0,-1,up"))
        self.fails_with_one_line(os.path.join(self.folder.name, "missing.tmx"), "--swap", "0,0,up")

    def test_boosters_as_the_display_confirms_them(self):
        out = self.steps(self.level(moves=5), "--booster", "1001@2,1")
        (move,) = out["moves"]
        self.assertEqual(move["step"], "--booster 1001@2,1")
        self.assertTrue(move["accepted"])
        self.assertEqual(move["movesLeft"], 5)  # a booster spends no move
        self.assertGreater(move["score"], 0)
        extra = self.steps(self.level(moves=5), "--booster", "1004")["moves"][0]
        self.assertEqual([e for e in extra["events"] if e["event"] == "onAdd5Moves"], [{"event": "onAdd5Moves"}])
        # A pre-round colour bomb is on the board before the first step.
        ticked = self.steps(self.level(moves=5), "--pre-round", "2003", "--swap", "0,0,right")
        self.assertIn(10, [c["eleType"] for c in ticked["moves"][0]["board"]["cells"]])
        self.assertIn("1001 to 1004", self.fails_with_one_line(self.level(), "--booster", "2001"))

    def test_held_cancelled_and_early_swaps(self):
        # A finger held on the dragged cell while its line goes: the move is
        # played, and the next swap is taken once the finger lifts.
        held = self.steps(self.level(moves=5), "--hold", "2,0,right,3", "--swap", "0,0,right")
        self.assertTrue(held["moves"][0]["accepted"])
        self.assertEqual(held["moves"][0]["movesLeft"], 4)
        cancelled = self.steps(self.level(moves=5), "--cancel", "2,0")
        self.assertEqual(cancelled["moves"][0]["events"], [])
        # A second swap while the first still moves is not taken: one move for both.
        early = self.steps(self.level(moves=5), "--swap", "2,0,right,0.1", "--swap", "0,0,right")
        self.assertEqual([m["accepted"] for m in early["moves"]], [True, False])
        self.assertEqual(early["final"]["movesLeft"], 4)
        self.assertIn("is not ROW,COL[,DIR],SECONDS", self.fails_with_one_line(self.level(), "--hold", "2,0"))

    def test_only_the_result_is_on_stdout(self):
        run = self.run_tool(self.level(moves=5), "--seed", "3", "--swap", "2,0,right")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertTrue(run.stdout.rstrip().endswith("4 moves left, playing"))
        self.assertNotIn("appleve", run.stdout)

    def test_a_row_out_of_view_cannot_be_pressed(self):
        level = self.level(moves=5, row=3)
        self.assertIn("row 0 is not shown (rows 2 to 4 are)", self.fails_with_one_line(level, "--swap", "0,0,up"))


if __name__ == "__main__":
    unittest.main()
