"""The level plan: what each of the game's levels is, as a designer edits it.

plan.tsv holds one row per level (tab separated, a header line first, "#"
lines are comments):

    level      the level number; the row makes map/level<N>.tmx
    board      the name of its board picture in boards/*.txt
    colours    colours in play, 3 to 6
    moves      moves the player has (set by the tuning pass, tune.py)
    goals      "red 20, glass 12": the goal kinds of the game (star, glass,
               diamond, animal, red, orange, green, blue, yellow, pink) with counts;
               "glass all", "diamond all" and "animal all" ask for every one the board holds
    row        rows shown at once; empty: the whole board (a taller board scrolls)
    move_type  0: pieces fall through holes; 1: they do not
    band       the win rate the greedy bot should have, in percent: "60-95"
    target     the win rate the tuning pass aims at, inside the band: "0.80";
               "-" keeps the moves as they are (the pass sets only the star marks)
    score_one, score_two, score_three, score_max
               the star marks and the top of the score bar (set by tune.py)
    idea       what the level is about, in a few words

A board picture is a block in one of boards/*.txt: a line "board NAME", then
one line per board row, top row first, one token per cell separated by
spaces, and a blank line (or the file's end) after it. Lines that begin with
"# " are comments. A token is a cell, then its marks:

    .   a board square; the fill puts a random piece there
    _   a hole (no square)
    r o g b y p        a red, orange, green, blue, yellow or pink piece
    r- r| r+           a row-clearing, column-clearing or explosive piece
    H                  a colour bomb
    r!  r!6            a countdown bomb (from 10, or from the number given)
    v V                a virus, a virus source
    S1 ... S5          a stone needing that many hits
    L                  a leaf
    C2 C1 c            a cloud: two layers over a diamond, one layer over a
                       diamond, one layer and empty
    *                  a star
  marks after the cell, in any order:
    ~ ~~ ~~~           glass of one, two or three layers under it
    #                  a lock on it
    E                  a star exit
    A                  part of a sea animal: each block of A cells that touch
                       is one animal, and must be a rectangle

Everything here is Python's standard library only.
"""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
PLAN = os.path.join(HERE, "plan.tsv")
BOARDS = os.path.join(HERE, "boards")

COLUMNS = ["level", "board", "colours", "moves", "goals", "row", "move_type", "band", "target", "score_one",
           "score_two", "score_three", "score_max", "idea"]
# Goal names and the property number ("num<N>") of each.
GOALS = {"star": 1, "glass": 2, "diamond": 3, "animal": 4, "red": 5, "orange": 6, "green": 7, "blue": 8,
         "yellow": 9, "pink": 10}
ALL = "all"  # a count that means every one on the board
COUNTED = ("glass", "diamond", "animal")
COLOURS = "rogbyp"  # the order of the element tiles
SQUARE_GID = 60
GLASS_GIDS = {1: 9, 2: 10, 3: 8}
LOCK_GID = 1
PLAIN = {".": 0, "H": 2, "v": 3, "V": 4, "*": 47, "L": 53, "C2": 57, "C1": 58, "c": 59}
STONES = {f"S{hits}": 53 - hits for hits in range(1, 6)}  # S5 is 48 ... S1 is 52
SPECIALS = {"": 41, "-": 17, "|": 35, "+": 23}
TOKEN = re.compile(r"^(?P<cell>_|\.|H|v|V|\*|L|C2|C1|c|S[1-5]|[rogbyp](?:[-|+]|!\d*)?)(?P<marks>[~#EA]*)$")


class PlanError(Exception):
    """A mistake in the plan or a board, with the file and line it is on."""

    def __init__(self, where, message):
        super().__init__(f"{where}: {message}")


class Cell:
    """One board position as the picture draws it."""

    def __init__(self, where, token):
        match = TOKEN.match(token)
        if not match:
            raise PlanError(where, f'"{token}" is not a cell (see the list at the top of level_plan.py)')
        self.cell, marks = match.group("cell"), match.group("marks")
        self.glass = marks.count("~")
        self.lock = "#" in marks
        self.exit = "E" in marks
        self.animal = "A" in marks
        if self.glass > 3 or any(marks.count(m) > 1 for m in "#EA"):
            raise PlanError(where, f'"{token}" repeats a mark (at most three "~" and one of "#", "E", "A")')
        if self.cell == "_" and marks:
            raise PlanError(where, f'"{token}": a hole has no square to carry marks')
        self.gid, self.countdown = element_gid(self.cell)

    @property
    def square(self):
        return self.cell != "_"


def element_gid(cell):
    """The "elements" tile of a cell, and a countdown bomb's count (0: none given)."""
    if cell == "_":
        return 0, 0
    if cell in PLAIN:
        return PLAIN[cell], 0
    if cell in STONES:
        return STONES[cell], 0
    colour = COLOURS.index(cell[0])
    if cell[1:2] == "!":
        return 11 + colour, int(cell[2:] or 0)
    return SPECIALS[cell[1:]] + colour, 0


class Board:
    """A board picture: rows of cells, the top row first."""

    def __init__(self, name, where, rows):
        self.name, self.where, self.rows = name, where, rows
        self.height, self.width = len(rows), len(rows[0])

    def count(self, goal):
        """How many of a goal kind the board holds: breakable glass, hidden diamonds or sea animals."""
        cells = [cell for row in self.rows for cell in row]
        if goal == GOALS["glass"]:
            return sum(1 for c in cells if c.glass and c.cell != "V")
        if goal == GOALS["diamond"]:
            return sum(1 for c in cells if c.cell in ("C1", "C2"))
        return len(self.animals())

    def animals(self):
        """Each sea animal as (left column, top row from the top, width, height) in cells."""
        seen, found = set(), []
        for y, row in enumerate(self.rows):
            for x, cell in enumerate(row):
                if not cell.animal or (x, y) in seen:
                    continue
                block, todo = set(), [(x, y)]
                while todo:
                    cx, cy = todo.pop()
                    if (cx, cy) in block or not (0 <= cy < self.height and 0 <= cx < self.width):
                        continue
                    if not self.rows[cy][cx].animal:
                        continue
                    block.add((cx, cy))
                    todo += [(cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)]
                seen |= block
                xs, ys = [p[0] for p in block], [p[1] for p in block]
                left, top, w, h = min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1
                if len(block) != w * h:
                    raise PlanError(self.where, f'board "{self.name}": the sea animal at column {left} is '
                                                "not a rectangle of A cells")
                found.append((left, top, w, h))
        return found


def read_boards(folder=BOARDS):
    """Every board picture in the folder's .txt files, by name."""
    boards = {}
    for file in sorted(f for f in os.listdir(folder) if f.endswith(".txt")):
        path = os.path.join(folder, file)
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        name, start, rows = None, 0, []

        def finish():
            if name is None:
                return
            where = f"{path}:{start}"
            if not rows:
                raise PlanError(where, f'board "{name}" has no rows')
            for line, row in rows:
                if len(row) != len(rows[0][1]):
                    raise PlanError(f"{path}:{line}", f'board "{name}": this row has {len(row)} cells, its '
                                                      f"first {len(rows[0][1])}")
            if name in boards:
                raise PlanError(where, f'board "{name}" is drawn twice (also at {boards[name].where})')
            boards[name] = Board(name, where, [row for _, row in rows])

        for number, line in enumerate(lines, 1):
            text = line.strip()
            if text.startswith("# ") or text == "#":
                continue
            if text.startswith("board "):
                finish()
                name, start, rows = text[len("board "):].strip(), number, []
            elif not text:
                finish()
                name, rows = None, []
            elif name is None:
                raise PlanError(f"{path}:{number}", 'a board row outside a board (start one with "board NAME")')
            else:
                rows.append((number, [Cell(f"{path}:{number}", token) for token in text.split()]))
        finish()
    return boards


class Level:
    """One row of the plan."""

    def __init__(self, where, fields):
        self.where = where
        values = dict(zip(COLUMNS, fields))
        self.number = self.whole(values, "level", 1)
        self.board = values["board"]
        self.colours = self.whole(values, "colours", 1)
        self.moves = self.whole(values, "moves", 1)
        self.goals = self.read_goals(values["goals"])
        self.row = self.whole(values, "row", 1) if values["row"] else None
        self.move_type = self.whole(values, "move_type", 0)
        self.band = values["band"]
        self.target = None if values["target"] == "-" else self.fraction(values, "target")
        self.scores = [self.whole(values, k, 0) for k in ("score_one", "score_two", "score_three", "score_max")]
        self.idea = values["idea"]
        match = re.fullmatch(r"(\d+)-(\d+)", self.band)
        aim = 100 * self.target if self.target is not None else int(match[1]) if match else 0
        if not match or not int(match[1]) <= aim <= int(match[2]) <= 100:
            raise PlanError(where, f'band "{self.band}" must read LOW-HIGH in percent and hold the target')

    def whole(self, values, column, lowest):
        text = values[column]
        if not re.fullmatch(r"-?\d+", text) or int(text) < lowest:
            raise PlanError(self.where, f'"{column}" must be a whole number from {lowest}, not "{text}"')
        return int(text)

    def fraction(self, values, column):
        text = values[column]
        if not re.fullmatch(r"[01]?\.\d+|[01]", text) or float(text) > 1:
            raise PlanError(self.where, f'"{column}" must be a fraction from 0 to 1, not "{text}"')
        return float(text)

    def read_goals(self, text):
        goals = {}
        for part in filter(None, (p.strip() for p in text.split(","))):
            words = part.split()
            countable = len(words) == 2 and words[0] in GOALS and (
                (words[1].isdigit() and int(words[1]) >= 1) or (words[1] == ALL and words[0] in COUNTED))
            if not countable:
                raise PlanError(self.where, f'goal "{part}" must be a kind ({", ".join(GOALS)}) and a count '
                                            f'("{ALL}" for {", ".join(COUNTED)})')
            goals[GOALS[words[0]]] = words[1] if words[1] == ALL else int(words[1])
        if not goals:
            raise PlanError(self.where, "a level needs at least one goal")
        return dict(sorted(goals.items()))

    def row_text(self):
        """The row as plan.tsv holds it."""
        goals = ", ".join(f"{name} {self.goals[n]}" for name, n in GOALS.items() if n in self.goals)
        values = [self.number, self.board, self.colours, self.moves, goals, "" if self.row is None else self.row,
                  self.move_type, self.band, "-" if self.target is None else f"{self.target:.2f}", *self.scores, self.idea]
        return "\t".join(str(v) for v in values)


def read_plan(path=PLAN):
    """The plan's rows by level number, and the lines before the first row (its header and comments)."""
    levels, header = {}, []
    with open(path, encoding="utf-8") as f:
        lines = f.read().rstrip("\n").split("\n")
    for number, line in enumerate(lines, 1):
        where = f"{path}:{number}"
        if line.startswith("#") or line.split("\t")[0] == "level":
            if levels:
                raise PlanError(where, "comments and the header go above the rows")
            header.append(line)
            continue
        fields = line.split("\t")
        if len(fields) != len(COLUMNS):
            raise PlanError(where, f"a row has {len(COLUMNS)} tab-separated fields ({', '.join(COLUMNS)}), "
                                   f"this one {len(fields)}")
        level = Level(where, fields)
        if level.number in levels:
            raise PlanError(where, f"level {level.number} is planned twice")
        levels[level.number] = level
    return levels, header


def write_plan(levels, header, path=PLAN):
    """Writes the plan back, rows in level order (the tuning pass changes numbers only)."""
    text = "\n".join(header + [levels[n].row_text() for n in sorted(levels)]) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
