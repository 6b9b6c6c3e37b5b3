"""qvtool play on boards with obstacles, as a designer checks a level: the
hits and goals a move produces, the bombs' turn that loses the round once,
and a virus that has spread by the time the next move can be made. The
boards are topped by stones, so no new pieces come in and every move's
outcome is known in advance."""

import json
import os
import subprocess
import tempfile
import unittest

from tiled_levels import level_tmx

QVTOOL = os.environ.get("QVTOOL", "qvtool")


class PlayObstacles(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def play(self, rows, *swaps, **properties):
        path = os.path.join(self.folder.name, "level.tmx")
        with open(path, "w") as f:
            f.write(level_tmx(rows, {"row": len(rows), "moves": 5, **properties}))
        args = [QVTOOL, "play", path, "--seed", "3", "--json"]
        for s in swaps:
            args += ["--swap", s]
        run = subprocess.run(args, capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        return json.loads(run.stdout)

    @staticmethod
    def cell(board, row, col):
        return next(c for c in board["cells"] if c["row"] == row and c["col"] == col)

    def test_a_line_up_hits_the_stone_and_frees_the_diamond_beside_it(self):
        # Dragging (1,1) down lines up the greens under a stone and a cloud hiding a diamond.
        out = self.play(["X X X X", "X C1 y p", "g y g b", "y g b r"], "1,1,down", num3=1, num5=9)
        move = out["moves"][0]
        first = [e for e in move["events"] if e.get("file") != "sounds/effect_clear_normal.ogg"][:4]
        self.assertEqual(first, [{"event": "sound", "file": "sounds/effect_clear_stone.ogg"},
                                 {"event": "onCellMoveToCollectPoint", "kind": 3},
                                 {"event": "onUpdateMoves", "movesLeft": 4},
                                 {"event": "onUpdateScores", "score": 230}])  # three greens, two hits
        self.assertEqual(self.cell(move["board"], 2, 0)["stoneType"], 4)
        self.assertEqual(move["goals"], [{"type": 3, "count": 0}, {"type": 5, "count": 9}])

    def test_two_bombs_running_out_together_lose_the_round_once(self):
        out = self.play(["X X X X", "r@1 o b p", "b y g p", "g g b y@1"], "1,2,down", "0,0,up")
        events = out["moves"][0]["events"]
        bombs = [e for e in events if e.get("file") == "sounds/effect_cell_bomb.ogg"]
        self.assertEqual(len(bombs), 2)
        self.assertEqual([e for e in events if e["event"] == "onBoardLayerGameOver"],
                         [{"event": "onBoardLayerGameOver", "score": out["final"]["score"]}])
        self.assertEqual(events[-1]["event"], "onBoardLayerGameOver")
        self.assertEqual(self.cell(out["moves"][0]["board"], 1, 0)["bombTime"], 0)
        self.assertFalse(out["moves"][1]["accepted"])
        self.assertEqual(out["final"]["result"], "lost")

    def test_a_virus_has_spread_when_the_move_is_over(self):
        # The move lines up greens away from the virus source; its neighbour below turns.
        out = self.play(["X X X X", "b o b V", "b y g p", "g g b y"], "1,2,down")
        move = out["moves"][0]
        self.assertIn({"event": "sound", "file": "sounds/effect_bingdu_manyan.ogg"}, move["events"])
        turned = self.cell(move["board"], 1, 3)
        self.assertEqual((turned["eleType"], turned["specilElement"], turned["canSwap"]), (15, 15, False))
        self.assertEqual(out["final"]["result"], "playing")


if __name__ == "__main__":
    unittest.main()
