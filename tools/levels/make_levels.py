#!/usr/bin/env python3
"""Makes the game's level files from the level plan (level_plan.py tells its format).

    tools/levels/make_levels.py            every planned level into assets/res/map/
    tools/levels/make_levels.py 17 18      only levels 17 and 18
    tools/levels/make_levels.py --check    lists the level files that differ from their rows (exit 1)
    tools/levels/make_levels.py --out DIR  writes into DIR instead

A mistake in the plan or a board is one line naming the file and line, and
nothing is written.
"""

import argparse
import os
import sys

from level_plan import HERE, PLAN, BOARDS, PlanError, read_boards, read_plan
from level_tmx import level_tmx

MAP = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "res", "map"))


def planned_files(levels, boards, numbers):
    """(level number, file text) of the levels asked for, all of them when `numbers` is empty."""
    wanted = numbers or sorted(levels)
    texts = []
    for n in wanted:
        if n not in levels:
            raise PlanError(PLAN, f"level {n} has no row")
        level = levels[n]
        if level.board not in boards:
            raise PlanError(level.where, f'there is no board "{level.board}" in {BOARDS}')
        texts.append((n, level_tmx(level, boards[level.board])))
    return texts


def main(argv=None):
    parser = argparse.ArgumentParser(description="Makes the level files from the level plan.")
    parser.add_argument("levels", nargs="*", type=int, help="level numbers (default: every planned level)")
    parser.add_argument("--plan", default=PLAN, help="the plan table (default: %(default)s)")
    parser.add_argument("--boards", default=BOARDS, help="the folder of board pictures (default: %(default)s)")
    parser.add_argument("--out", default=MAP, help="where the level files go (default: %(default)s)")
    parser.add_argument("--check", action="store_true", help="write nothing; list files that differ from the plan")
    args = parser.parse_args(argv)
    try:
        levels, _ = read_plan(args.plan)
        texts = planned_files(levels, read_boards(args.boards), args.levels)
    except PlanError as e:
        print(f"make_levels: {e}", file=sys.stderr)
        return 1
    stale = []
    if not args.check:
        os.makedirs(args.out, exist_ok=True)
    for n, text in texts:
        path = os.path.join(args.out, f"level{n}.tmx")
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                stale.append(path)
            continue
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    if args.check:
        for path in stale:
            print(f"make_levels: {path} differs from its row in the plan; run tools/levels/make_levels.py")
        return 1 if stale else 0
    print(f"make_levels: wrote {len(texts)} level file{'s' if len(texts) != 1 else ''} into {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
