"""qvtool report as a designer runs it: a set of levels gives a table (CSV and
JSON, the same rows in level order) and a PNG picture, the same seed gives
the same table whatever the number of workers, each level's band and the
kinds new to the set are read from the files, a stuck run makes the status
say so, and bad arguments give one line. The progress line of report and
sim shows on a terminal and nowhere else."""

import csv
import json
import os
import pty
import struct
import subprocess
import tempfile
import unittest

from tiled_levels import level_tmx

QVTOOL = os.environ.get("QVTOOL", "qvtool")
OPEN = [". . . . . ."] * 6


def with_band(tmx, band):
    """The level with the designer's "band" property, as the level plan writes it."""
    return tmx.replace("<properties>", f'<properties><property name="band" type="string" value="{band}"/>', 1)


class Report(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def level(self, number, rows=OPEN, band=None, **properties):
        path = os.path.join(self.folder.name, f"level{number}.tmx")
        tmx = level_tmx(rows, {"row": len(rows), "color_num": 5, **properties})
        with open(path, "w") as f:
            f.write(with_band(tmx, band) if band else tmx)
        return path

    def report(self, *args, out="out"):
        out = os.path.join(self.folder.name, out)
        run = subprocess.run([QVTOOL, "report", *args, "--out", out], capture_output=True, text=True, timeout=120)
        return run, out

    def tables(self, out):
        with open(os.path.join(out, "report.csv"), newline="") as f:
            rows = list(csv.DictReader(f))
        with open(os.path.join(out, "report.json")) as f:
            return rows, json.load(f)

    def test_a_set_gives_its_table_and_picture(self):
        glass = [". . . . . .", ". r~ . . r~ .", ". . . . . ."]
        files = [self.level(12, glass, band="0-100", moves=10, num2=2),
                 self.level(3, band="60-95", moves=12, num5=6),
                 self.level(7, band="0-5", moves=12, num5=8)]
        run, out = self.report(*files, "--runs", "6", "--jobs", "2", "--seed", "4")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stderr, "")  # not a terminal: no progress line
        rows, table = self.tables(out)
        self.assertEqual([r["level"] for r in rows], ["3", "7", "12"])
        self.assertEqual([l["level"] for l in table["levels"]], [3, 7, 12])
        self.assertEqual((table["runsPerLevel"], table["seed"], table["jobs"]), (6, 4, 2))
        for row, level in zip(rows, table["levels"]):
            self.assertAlmostEqual(float(row["win_rate"]), level["winRate"]["rate"], places=3)
            self.assertEqual(int(row["played"]) + int(row["stuck"]), 6)
            self.assertEqual(len(level["movesLeftInWins"]), level["wins"])
            self.assertEqual(row["in_band"], "yes" if level["inBand"] else "no")
        self.assertEqual([r["band_low"] + "-" + r["band_high"] for r in rows], ["60-95", "0-5", "0-100"])
        # Level 7 wins most runs of so easy a goal: outside a band of 0-5 %.
        self.assertEqual(rows[1]["in_band"], "no")
        self.assertRegex(run.stdout, r"outside: 7 \(\d+\.\d %\)\n")
        # Kinds new to the set: level 3 brings the colour goal, level 12 the glass.
        self.assertEqual([r["new_kinds"] for r in rows], ["colour-goal", "", "glass-goal glass"])
        with open(os.path.join(out, "difficulty.png"), "rb") as f:
            head = f.read(24)
        self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
        width, height = struct.unpack(">II", head[16:24])
        self.assertGreater(width, 600)
        self.assertGreater(height, 400)
        self.assertIn("plays per second per job", run.stdout)

    def test_one_seed_one_table_whatever_the_number_of_workers(self):
        files = [self.level(1, moves=8, num5=10), self.level(2, moves=6, num7=12)]
        first, out1 = self.report(*files, "--runs", "5", "--jobs", "1", out="one")
        again, out2 = self.report(*files, "--runs", "5", "--jobs", "3", out="three")
        self.assertEqual((first.returncode, again.returncode), (0, 0), first.stderr + again.stderr)
        with open(os.path.join(out1, "report.csv")) as a, open(os.path.join(out2, "report.csv")) as b:
            self.assertEqual(a.read(), b.read())

    def test_a_stuck_run_is_reported_and_fails_the_run(self):
        # One colour: the refill lines up again and again, so no move comes to rest.
        stuck = self.level(5, [". . . ."] * 4, moves=5, color_num=1, num5=3)
        run, out = self.report(stuck, "--runs", "1", "--jobs", "1")
        self.assertEqual(run.returncode, 1)
        self.assertIn("1 run(s) got stuck", run.stderr)
        rows, _ = self.tables(out)
        self.assertEqual(rows[0]["stuck"], "1")

    def test_arguments_it_cannot_use_give_one_line_and_the_usage(self):
        level = self.level(1, moves=5, num5=3)
        broken = os.path.join(self.folder.name, "level9.tmx")
        with open(broken, "w") as f:
            f.write("<map")
        for args, message in [((level,), "--runs is required"),
                              ((level, "--runs", "0"), "--runs"),
                              ((level, "--runs", "2", "--jobz", "2"), "--jobz"),
                              (("--runs", "2"), "LEVEL.tmx is required"),
                              ((broken, "--runs", "2"), broken)]:
            run, _ = self.report(*args)
            self.assertNotEqual(run.returncode, 0, args)
            self.assertEqual(run.stdout, "", args)
            self.assertTrue(run.stderr.startswith("qvtool report: "), run.stderr)
            self.assertIn(message, run.stderr.splitlines()[0])


class Progress(unittest.TestCase):
    """The progress line of sim and report: on a terminal, drawn in place; elsewhere nothing."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.file = os.path.join(self.folder.name, "level1.tmx")
        with open(self.file, "w") as f:
            f.write(level_tmx(OPEN, {"row": 6, "moves": 6, "num5": 8, "color_num": 5}))

    def on_a_terminal(self, *args):
        """What the command writes to stderr when stderr is a terminal (stdout is not)."""
        leader, follower = pty.openpty()
        run = subprocess.Popen([QVTOOL, *args], stdout=subprocess.PIPE, stderr=follower)
        os.close(follower)
        text = b""
        while True:
            try:
                chunk = os.read(leader, 4096)
            except OSError:  # the command has closed its end
                break
            if not chunk:
                break
            text += chunk
        run.communicate(timeout=120)
        os.close(leader)
        self.assertEqual(run.returncode, 0, text)
        return text.decode()

    def test_sim_and_report_show_their_progress_on_a_terminal_only(self):
        out = os.path.join(self.folder.name, "out")
        for verb, args in [("sim", ["sim", self.file, "--runs", "30", "--jobs", "2"]),
                           ("report", ["report", self.file, "--runs", "30", "--jobs", "2", "--out", out])]:
            text = self.on_a_terminal(*args)
            self.assertIn(f"\r\x1b[Kqvtool {verb}: 0 of 1 levels, 0 of 30 runs", text)
            self.assertIn("1 of 1 levels, 30 of 30 runs", text)
            self.assertTrue(text.endswith("\r\x1b[K"), repr(text[-40:]))  # the line is cleared at the end
            quiet = subprocess.run([QVTOOL, *args], capture_output=True, text=True, timeout=120)
            self.assertEqual(quiet.stderr, "", verb)


if __name__ == "__main__":
    unittest.main()
