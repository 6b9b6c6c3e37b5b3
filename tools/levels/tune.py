#!/usr/bin/env python3
"""The tuning pass: sets each level's moves and star marks from simulated rounds.

    tools/levels/tune.py                 every level of the plan
    tools/levels/tune.py 41 42 50-60     only these
    tools/levels/tune.py --runs 300 --jobs 4 --qvtool build/release/tools/qvtool/qvtool

For each level the greedy bot of `qvtool report` plays 300 rounds (seeds 1
to 300, so the pass gives the same numbers every time) and the moves are
moved until the win rate is as near the row's "target" as whole moves allow.
A round played with more moves than it needs says how it would have gone
with fewer (the moves it had left), and one played on with five more moves
after a loss says roughly how five more would have gone, so most levels
settle in two or three rounds; every candidate is still played for real
before it is chosen. Then the star marks are set from the winning scores at
the chosen moves: two stars above the median, three above what the best
fifth of winning rounds beat. The plan is written back and the level files
made again. Levels whose goals need more or fewer moves than a player
should have are named at the end: change their goals, not the moves.
"""

import argparse
import copy
import json
import os
import shutil
import subprocess
import sys
import tempfile

from level_plan import HERE, PlanError, read_boards, read_plan, write_plan
from level_tmx import level_tmx
from make_levels import MAP
from make_levels import main as make_levels

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
QVTOOL = os.path.join(ROOT, "build", "release", "tools", "qvtool", "qvtool")
MIN_MOVES, MAX_MOVES = 8, 60
MORE_MOVES = 5  # what the out-of-moves offer gives


def level_numbers(words, planned):
    """Level numbers from words such as "41" and "50-60"; every planned level when there are none."""
    numbers = []
    for word in words:
        first, _, last = word.partition("-")
        numbers += range(int(first), int(last or first) + 1)
    missing = [n for n in numbers if n not in planned]
    if missing:
        raise PlanError("tune.py", f"levels {missing} have no row in the plan")
    return numbers or sorted(planned)


def play(levels, boards, moves, args):
    """Plays each level with the moves given; its row of the report's JSON, by level number."""
    with tempfile.TemporaryDirectory(prefix="qv-tune-") as folder:
        shutil.copy(os.path.join(MAP, "level_tiles.tsx"), folder)
        files = []
        for n, m in moves.items():
            level = copy.copy(levels[n])
            level.moves = m
            files.append(os.path.join(folder, f"level{n}.tmx"))
            with open(files[-1], "w", encoding="utf-8") as f:
                f.write(level_tmx(level, boards[level.board]))
        out = os.path.join(folder, "report")
        run = subprocess.run([args.qvtool, "report", *files, "--runs", str(args.runs), "--jobs", str(args.jobs),
                              "--out", out], capture_output=True, text=True)
        if run.returncode != 0 and not os.path.exists(os.path.join(out, "report.json")):
            raise SystemExit(f"tune.py: qvtool report failed: {run.stderr.strip()}")
        with open(os.path.join(out, "report.json"), encoding="utf-8") as f:
            rows = json.load(f)["levels"]
    return {row["level"]: row for row in rows}


def estimates(moves, row):
    """Win rates the row foretells for other moves: fewer from the moves left, five more from the offer."""
    played = row["played"] or 1
    left = row["movesLeftInWins"]
    guess = {moves - k: sum(1 for m in left if m >= k) / played for k in range(0, moves)}
    more = row["winRateWithFiveMoreMoves"]["rate"]
    for k in range(1, MORE_MOVES + 1):
        guess[moves + k] = row["winRate"]["rate"] + (more - row["winRate"]["rate"]) * k / MORE_MOVES
    return guess


class Search:
    """The moves tried for one level, and what the next try should be."""

    def __init__(self, level):
        self.level, self.seen = level, {}

    def learn(self, moves, row):
        self.seen[moves] = row

    def rates(self):
        """Win rates by moves: played ones as they went, others foretold by the nearest round that can."""
        rates = {}
        for m in range(MIN_MOVES, MAX_MOVES + 1):
            above = [s for s in self.seen if s >= m]
            below = [s for s in self.seen if m - MORE_MOVES <= s < m]
            if above:
                rates[m] = estimates(min(above), self.seen[min(above)])[m]
            elif below:
                rates[m] = estimates(max(below), self.seen[max(below)])[m]
        return rates

    def best(self, rates):
        """The moves whose rate is nearest the target; fewer moves when two are as near."""
        return min(rates, key=lambda m: (abs(rates[m] - self.level.target), m))

    def next_moves(self):
        """The moves to play next, or None when the best guess has been played."""
        if not self.seen:
            return self.level.moves if self.level.target is None else min(max(self.level.moves, MIN_MOVES),
                                                                            MAX_MOVES)
        if self.level.target is None:
            return None
        choice = self.best(self.rates())
        return None if choice in self.seen else choice

    def chosen(self):
        if self.level.target is None:
            return self.level.moves, self.seen[self.level.moves]
        moves = self.best({m: r["winRate"]["rate"] for m, r in self.seen.items()})
        return moves, self.seen[moves]


def round_score(value):
    return max(100, int(round(value / 100.0)) * 100)


def star_marks(row):
    """score_one, score_two, score_three, score_max from the winning scores of a row."""
    two, three = row["wonScoreMedian"], row["wonScoreBestFifth"]
    if two is None:
        return None
    two, three = round_score(two), round_score(three)
    three = max(three, two + 100)
    return [round_score(two / 3), two, three, round_score(three * 1.25)]


def main(argv=None):
    parser = argparse.ArgumentParser(description="Sets moves and star marks from simulated rounds.")
    parser.add_argument("levels", nargs="*", help='level numbers or ranges ("41", "50-60"); default: all')
    parser.add_argument("--runs", type=int, default=300, help="rounds per level and try (default: %(default)s)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="worker processes (default: all cores)")
    parser.add_argument("--qvtool", default=QVTOOL, help="the qvtool program (default: %(default)s)")
    parser.add_argument("--rounds", type=int, default=8, help="at most this many tries per level")
    args = parser.parse_args(argv)
    try:
        levels, header = read_plan()
        boards = read_boards()
        numbers = level_numbers(args.levels, levels)
    except PlanError as e:
        print(f"tune.py: {e}", file=sys.stderr)
        return 1
    searches = {n: Search(levels[n]) for n in numbers}
    for attempt in range(1, args.rounds + 1):
        moves = {n: s.next_moves() for n, s in searches.items()}
        moves = {n: m for n, m in moves.items() if m is not None}
        if not moves:
            break
        print(f"tune.py: try {attempt}: {len(moves)} level(s)", file=sys.stderr)
        for n, row in play(levels, boards, moves, args).items():
            searches[n].learn(moves[n], row)
    odd = []
    for n, search in searches.items():
        moves, row = search.chosen()
        level = levels[n]
        level.moves = moves
        marks = star_marks(row)
        if marks:
            level.scores = marks
        rate = row["winRate"]["rate"]
        aim = f"target {100 * level.target:.0f} %" if level.target is not None else "moves kept"
        print(f"level {n}: {moves} moves, win rate {100 * rate:.1f} % ({aim})")
        if level.target is not None and (abs(rate - level.target) > 0.1 or moves in (MIN_MOVES, MAX_MOVES)):
            odd.append(n)
    write_plan(levels, header)
    make_levels([str(n) for n in numbers])
    if odd:
        print(f"tune.py: far from their target or at the edge of {MIN_MOVES}-{MAX_MOVES} moves: {odd}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
