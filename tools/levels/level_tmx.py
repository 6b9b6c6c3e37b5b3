"""Writes a level of the plan as the Tiled map the game reads (docs/level-format.md).

The text is fixed by the plan row and its board alone: the same row always
gives the same bytes, so a level file can be checked against its row. The
maps keep Tiled's own layout, so a designer can still open one in Tiled to
look at it; the plan stays the place to change it.
"""

from level_plan import ALL, GLASS_GIDS, LOCK_GID, SQUARE_GID, PlanError

TILE = 64
# The map's numbers in the order the game's record lists them.
SETTINGS = ["moves", "move_type", "score_one", "score_two", "score_three", "score_max", "row", "color_num", "stars"]


def _property(name, value, kind="int"):
    return f'  <property name="{name}" type="{kind}" value="{value}"/>'


def _layer(layer_id, name, board, gid_of):
    rows = [",".join(str(gid_of(cell)) for cell in row) for row in board.rows]
    return (f' <layer id="{layer_id}" name="{name}" width="{board.width}" height="{board.height}">\n'
            '  <data encoding="csv">\n' + ",\n".join(rows) + "\n</data>\n </layer>")


def _objects(board):
    """The "object" group's entries: bomb countdowns, star exits, sea animals; in reading order."""
    found = []
    for y, row in enumerate(board.rows):
        for x, cell in enumerate(row):
            if cell.countdown:
                found.append((x, y, 1, 1, "bomb_times", cell.countdown))
            if cell.exit:
                found.append((x, y, 1, 1, "collect_star", 1))
    found += [(x, y, w, h, "anima", 1) for x, y, w, h in board.animals()]
    lines = []
    for number, (x, y, w, h, key, value) in enumerate(found, 1):
        lines += [f'  <object id="{number}" x="{x * TILE}" y="{y * TILE}" width="{w * TILE}" height="{h * TILE}">',
                  "   <properties>", "  " + _property(key, value), "   </properties>", "  </object>"]
    return len(found), lines


def level_tmx(level, board):
    """The .tmx text of a planned level on its board."""
    shown = board.height if level.row is None else level.row
    if shown > board.height:
        raise PlanError(level.where, f'"row" {shown} is more than the {board.height} rows of board "{board.name}"')
    values = {"moves": level.moves, "move_type": level.move_type, "row": shown, "color_num": level.colours,
              "stars": 0, **dict(zip(SETTINGS[2:6], level.scores))}
    for y, row in enumerate(board.rows):
        for x, cell in enumerate(row):
            if cell.animal and not cell.glass:
                raise PlanError(board.where, f'board "{board.name}": the sea animal cell at column {x}, row '
                                             f"{board.height - 1 - y} has no glass over it, so nothing hides it")
    count, objects = _objects(board)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" '
             f'width="{board.width}" height="{board.height}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0" '
             f'nextlayerid="6" nextobjectid="{count + 1}">',
             " <properties>"]
    lines += [_property(name, values[name]) for name in SETTINGS]
    lines += [_property(f"num{kind}", board.count(kind) if n == ALL else n) for kind, n in level.goals.items()]
    # Read by the designer's tools only: the game looks at none of these.
    lines += [_property("band", level.band, "string"), _property("idea", _escape(level.idea), "string")]
    lines += [" </properties>", ' <tileset firstgid="1" source="level_tiles.tsx"/>',
              _layer(1, "bg", board, lambda c: SQUARE_GID if c.square else 0),
              _layer(2, "elements", board, lambda c: c.gid),
              _layer(3, "glass", board, lambda c: GLASS_GIDS.get(c.glass, 0)),
              _layer(4, "lock", board, lambda c: LOCK_GID if c.lock else 0)]
    if objects:
        lines += [' <objectgroup id="5" name="object">', *objects, " </objectgroup>"]
    else:
        lines.append(' <objectgroup id="5" name="object"/>')
    lines.append("</map>")
    return "\n".join(lines) + "\n"


def _escape(text):
    return text.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;").replace(">", "&gt;")
