"""Plays two builds of qvtool on the same inputs and compares what they
print, output for output: the check that a change inside the board changes
no result (docs/board-changes.md).

  compare_builds.py OLD_QVTOOL NEW_QVTOOL --out DIR [--runs 300] [--seeds 4] [--single 20] [--generated 60]
                    [--jobs 4]

The inputs: every shipped level, the board's test levels and random levels
(random_levels.py), each played from a few seeds by a sequence of steps
(swaps that make lines, timed swaps, refused swaps, held and cancelled
touches, boosters, pre-round boosters) that the old build chooses; the
board after every third step, the starting board, the board drawn during
the second step of each shipped level's first play, short sim runs of each
bot on every level that is not shipped, and on the shipped ones sim --all
and report with both bots, and single runs of each bot from the first
seeds, whose reports show each run's own score, stars and moves left.
Prints how many outputs are the same and the commands of those that are
not; exits 1 when any differs. --quick is a
small run of every kind, for a test of this script."""

import argparse
import concurrent.futures
import glob
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import zlib

import random_levels

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DIRECTIONS = {"left": (0, -1), "right": (0, 1), "up": (1, 0), "down": (-1, 0)}
COLOUR_BOMB = 4  # the modifier
SHOT_TIMES = ("0.2", "0.6")  # seconds into a step: the swap, then the clearing and the fall


def output(cmd):
    """Exit code, standard output and standard error of a command, with each tree's own root taken out."""
    p = subprocess.run(cmd, capture_output=True, text=True, timeout=1800)
    return re.sub(r'[^"\s]*/assets/', "assets/", f"{p.returncode}\n{p.stdout}\n--stderr--\n{p.stderr}")


def line_swaps(board):
    """The swaps of the window that look as if they make a line (a colour
    bomb with a gem, two specials, or three of a kind): a choice of inputs
    that the board takes more often than not, not a rule of the board."""
    cells = {(c["row"], c["col"]): c for c in board["cells"]}
    bottom, top, columns = board["showBottomRow"], board["showTopRow"], board["columns"]

    def kind(pos, kinds):
        return kinds.get(pos, 0) if 1 <= kinds.get(pos, 0) <= 8 else 0

    def run(kinds, pos, d_row, d_col):
        length, k = 1, kind(pos, kinds)
        for sign in (-1, 1):
            q = (pos[0] + sign * d_row, pos[1] + sign * d_col)
            while bottom <= q[0] < top and kind(q, kinds) == k:
                length += 1
                q = (q[0] + sign * d_row, q[1] + sign * d_col)
        return length

    base = {p: (0 if c["specilElement"] == 20 else c["eleType"]) for p, c in cells.items()}
    found = []
    for (row, col), a in cells.items():
        for name, (d_row, d_col) in DIRECTIONS.items():
            to = (row + d_row, col + d_col)
            b = cells.get(to)
            if not (bottom <= row < top and bottom <= to[0] < top and 0 <= to[1] < columns) or not b:
                continue
            if a["isLock"] or b["isLock"] or not a["canSwap"] or not b["canSwap"]:
                continue
            if COLOUR_BOMB in (a["modifier"], b["modifier"]) or (a["modifier"] and b["modifier"]):
                found.append((row, col, name))
                continue
            kinds = dict(base)
            kinds[(row, col)], kinds[to] = base[to], base[(row, col)]
            if any(kind(p, kinds) and max(run(kinds, p, 0, 1), run(kinds, p, 1, 0)) >= 3 for p in ((row, col), to)):
                found.append((row, col, name))
    return sorted(found)


def play_command(qvtool, item):
    cmd = [qvtool, "play", *item["level"].split(), "--seed", str(item["seed"]), "--json"]
    for booster in item["pre"]:
        cmd += ["--pre-round", str(booster)]
    for step in item["steps"]:
        cmd += step.split(" ", 1)
    return cmd


def choose_step(rng, board, moves):
    """One step: mostly a swap that makes a line, sometimes one that cannot, a held or cancelled touch, a booster."""
    bottom, top, columns = board["showBottomRow"], board["showTopRow"], board["columns"]
    place = f"{rng.randrange(bottom, top)},{rng.randrange(columns)}"
    r = rng.random()
    if moves and r < 0.75:
        row, col, direction = rng.choice(moves)
        timed = f",{rng.choice(['0.1', '0.3', '1', '5'])}" if rng.random() < 0.05 else ""
        return f"--swap {row},{col},{direction}{timed}"
    if r < 0.85:
        return f"--swap {place},{rng.choice(list(DIRECTIONS))}"
    if r < 0.9:
        return f"--hold {place},{rng.choice(['0.5', '2', '5'])}"
    if r < 0.93:
        return f"--cancel {place},{rng.choice(list(DIRECTIONS))}"
    booster = rng.choice([1001, 1002, 1003, 1004])
    return f"--booster {booster}@{place}" if booster != 1004 and rng.random() < 0.5 else f"--booster {booster}"


def plan_sequence(qvtool, level, seed, length):
    """The steps of one play, chosen one at a time on the board the old build shows after the last."""
    rng = random.Random(zlib.crc32(f"{level} {seed}".encode()))
    item = {"kind": "play", "level": level, "seed": seed, "steps": [],
            "pre": [] if rng.random() < 0.8 else rng.sample([2001, 2002, 2003], rng.randint(1, 2))}
    shown = subprocess.run([qvtool, "board", *level.split(), "--seed", str(seed), "--json"], capture_output=True,
                           text=True, timeout=600)
    if shown.returncode != 0:
        return None
    board = json.loads(shown.stdout)
    for _ in range(length):
        trial = dict(item, steps=item["steps"] + [choose_step(rng, board, line_swaps(board))])
        played = subprocess.run(play_command(qvtool, trial), capture_output=True, text=True, timeout=600)
        if played.returncode != 0:
            continue  # a step the tool refuses (say, a row out of view): choose another
        item = trial
        report = json.loads(played.stdout)
        board = report["moves"][-1]["board"]
        if report["final"]["result"] != "playing":
            break
    return item


def plan(old, levels, shipped, seeds, single, jobs):
    """Every command to compare, as items (each also names its output)."""
    jobs_wanted = [(level, 7919 * s + 3, random.Random(s).choice([3, 6, 10, 14]))
                   for level in levels + shipped for s in range(1, seeds + 1)]
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        plays = [p for p in pool.map(lambda j: plan_sequence(old, *j), jobs_wanted) if p]
    items, first_seed = [], jobs_wanted[0][1]
    for play in plays:
        items.append(play)
        items += [dict(play, steps=play["steps"][:k]) for k in range(3, len(play["steps"]), 3)]
        items.append({"kind": "board", "level": play["level"], "seed": play["seed"]})
        if play["level"] in shipped and play["seed"] == first_seed and play["steps"]:
            items += [dict(play, kind="shot", steps=play["steps"][:2], after=after) for after in SHOT_TIMES]
    for level in levels:
        items.append({"kind": "sim", "args": [*level.split(), "--runs", "30", "--seed", "1", "--bot", "greedy"]})
        items.append({"kind": "sim", "args": [*level.split(), "--runs", "30", "--seed", "5000", "--bot", "random"]})
    for level in shipped:
        for seed in range(1, single + 1):
            for bot in ("greedy", "random"):
                items.append({"kind": "sim", "args": [*level.split(), "--runs", "1", "--seed", str(seed), "--bot", bot]})
    return items


def command(qvtool, item, shot="SHOT.png"):
    if item["kind"] == "play":
        return play_command(qvtool, item)
    if item["kind"] == "shot":
        return play_command(qvtool, item) + ["--screenshot", shot, "--after", item["after"]]
    if item["kind"] == "board":
        return [qvtool, "board", *item["level"].split(), "--seed", str(item["seed"]), "--json"]
    return [qvtool, "sim", *item["args"], "--json"]


def shot_output(qvtool, item):
    """What play prints, and the picture it draws in the middle of the last step."""
    with tempfile.TemporaryDirectory() as folder:
        shot = os.path.join(folder, "shot.png")
        text = output(command(qvtool, item, shot)).replace(folder, "OUT")
        return text + (str(zlib.crc32(open(shot, "rb").read())) if os.path.exists(shot) else "no picture")


def report_output(qvtool, files, runs, bot, jobs):
    """What report prints and writes for a set of levels, but for the time it took and where it wrote."""
    with tempfile.TemporaryDirectory() as out:
        text = output([qvtool, "report", *files, "--runs", str(runs), "--bot", bot, "--jobs", str(jobs),
                       "--out", out]).replace(out, "OUT")
        for name in sorted(os.listdir(out)):
            with open(os.path.join(out, name), "rb") as f:
                data = f.read()
            text += f"\n--{name}--\n" + (str(zlib.crc32(data)) if name.endswith(".png") else data.decode())
    text = re.sub(r"in [0-9.]+ s on (\d+) jobs: \d+ plays per second per job", r"on \1 jobs", text)
    return re.sub(r'"seconds": *[0-9.e+-]+', '"seconds": 0', text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--out", required=True, help="a folder for the random levels and the plan")
    parser.add_argument("--runs", type=int, default=300, help="sim and report runs of each shipped level")
    parser.add_argument("--seeds", type=int, default=4, help="plays of each level")
    parser.add_argument("--single", type=int, default=20, help="single runs of each shipped level and bot")
    parser.add_argument("--generated", type=int, default=60, help="random levels")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--quick", action="store_true")
    args = parser.parse_args()
    old, new = os.path.abspath(args.old), os.path.abspath(args.new)

    shipped_files = sorted(glob.glob(os.path.join(ROOT, "assets/res/map/level*.tmx")),
                           key=lambda f: int(re.search(r"(\d+)\.tmx$", f).group(1)))
    fixtures = sorted(glob.glob(os.path.join(ROOT, "tests/board/levels/*.tmx")))
    generated = random_levels.write_levels(os.path.join(args.out, "levels"), 2 if args.quick else args.generated, 25)
    shipped = [f"--level {n}" for n in range(1, len(shipped_files) + 1)]
    if args.quick:
        shipped, shipped_files, args.seeds, args.runs, args.single = shipped[1:3], shipped_files[1:3], 1, 3, 1
    items = plan(old, fixtures + generated, shipped, args.seeds, args.single, args.jobs)
    with open(os.path.join(args.out, "plan.txt"), "w") as f:
        f.write("".join(json.dumps(item) + "\n" for item in items))

    def compare(item):
        if item["kind"] == "shot":
            return item, shot_output(old, item) == shot_output(new, item)
        return item, output(command(old, item)) == output(command(new, item))
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(compare, items))
    # The shipped set as a whole, each run of every level with both bots.
    sim_all = ["--all"] if not args.quick else shipped[0].split()
    for bot in ("greedy", "random"):
        sim = {"kind": "sim", "args": [*sim_all, "--runs", str(args.runs), "--bot", bot, "--jobs", str(args.jobs)]}
        results.append((sim, output(command(old, sim)) == output(command(new, sim))))
        report = {"kind": "report", "bot": bot, "runs": args.runs}
        results.append((report, report_output(old, shipped_files, args.runs, bot, args.jobs)
                        == report_output(new, shipped_files, args.runs, bot, args.jobs)))

    different = [item for item, same in results if not same]
    print(f"{len(results) - len(different)} of {len(results)} outputs the same "
          f"({len(shipped)} shipped levels, {len(fixtures)} test levels, {len(generated)} random levels)")
    for item in different:
        print("different:", " ".join(command(new, item)) if item["kind"] != "report" else json.dumps(item))
    return 1 if different else 0


if __name__ == "__main__":
    sys.exit(main())
