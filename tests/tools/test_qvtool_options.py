"""What every qvtool verb does with its options: --help prints the verb's
usage on stdout and exits 0; an unknown, misspelt or malformed option is
refused before anything runs, with one line saying what is wrong and the
usage line on stderr, and nothing on stdout."""

import os
import subprocess
import unittest

QVTOOL = os.environ.get("QVTOOL", "qvtool")
VERBS = ("board", "lint", "play", "sim")


def qvtool(*args):
    return subprocess.run([QVTOOL, *args], capture_output=True, text=True, timeout=60)


class Options(unittest.TestCase):
    def refused(self, verb, *args):
        """The one-line reason a verb gives for refusing its options."""
        run = qvtool(verb, *args)
        self.assertEqual(run.returncode, 2, run.stderr)
        self.assertEqual(run.stdout, "")
        reason, usage = run.stderr.splitlines()
        self.assertTrue(reason.startswith(f"qvtool {verb}: "), reason)
        self.assertTrue(usage.startswith(f"usage: qvtool {verb} "), usage)
        return reason

    def test_help_prints_the_usage_and_succeeds(self):
        for verb in VERBS:
            with self.subTest(verb=verb):
                run = qvtool(verb, "--help")
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertIn(f"usage: qvtool {verb} ", run.stdout)
                self.assertEqual(run.stderr, "")
        listing = qvtool("--help")
        self.assertEqual(listing.returncode, 0)
        for verb in VERBS:
            self.assertIn(f"qvtool {verb} ", listing.stdout)
        self.assertNotEqual(qvtool("bored").returncode, 0)

    def test_a_misspelt_option_is_named_with_the_one_meant(self):
        cases = [("board", ["--level", "2", "--seeed", "9"], "--seeed (did you mean --seed?)"),
                 ("play", ["--level", "2", "--swap", "3,4,right", "--jsn"], "--jsn (did you mean --json?)"),
                 ("sim", ["--level", "2", "--runs", "5", "--job", "4"], "--job (did you mean --jobs?)"),
                 ("sim", ["--level", "2", "--runs=5", "--sed=4"], "--sed (did you mean --seed?)"),
                 ("lint", ["--strict", "level1.tmx"], "--strict")]
        for verb, args, said in cases:
            with self.subTest(verb=verb, args=args):
                self.assertIn(f"unknown option {said}", self.refused(verb, *args))

    def test_malformed_and_conflicting_options(self):
        self.assertIn('--seed: expects a whole number, not "x"', self.refused("board", "--level", "1", "--seed", "x"))
        self.assertIn("--seed", self.refused("play", "--level", "1", "--seed", "x", "--swap", "0,0,up"))
        self.assertIn("--runs", self.refused("sim", "--level", "1", "--runs", "0"))
        self.assertIn("--runs is required", self.refused("sim", "--level", "1"))
        self.assertIn("--jobs", self.refused("sim", "--level", "1", "--runs", "2", "--jobs", "300"))
        self.assertIn("--bot", self.refused("sim", "--level", "1", "--runs", "2", "--bot", "clever"))
        self.assertIn("excludes", self.refused("board", "a.tmx", "--level", "1"))
        self.assertIn("excludes", self.refused("sim", "--all", "--level", "1", "--runs", "2"))
        self.assertIn("--seed", self.refused("board", "--level", "1", "--seed", "1", "--seed", "2"))
        self.assertIn("--seed", self.refused("board", "--level", "1", "--seed"))
        self.assertIn("not expected", self.refused("board", "a.tmx", "b.tmx"))

    def test_a_negative_value_is_a_value(self):
        run = qvtool("board", "--level", "1", "--seed", "-3")
        self.assertEqual(run.returncode, 0, run.stderr)
        run = qvtool("play", "--level", "1", "--swap", "-1,0,up")
        self.assertIn("outside the board", run.stderr)


if __name__ == "__main__":
    unittest.main()
