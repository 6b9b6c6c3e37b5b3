// The board's random and nearest picks of a piece: the reshuffle of a board
// without moves, the plain piece a pre-round booster lands on, the usable
// piece a booster's marker starts on, the piece a leftover move turns
// special in the bonus, the row partner of the cross booster. Each draw is
// given the random source; nothing here draws on its own.
// Depends on the grid.
#pragma once

#include <functional>

#include "board/rules/grid.h"

namespace board {

// A uniform draw from 0 to `range` - 1.
using RandomBelow = std::function<int(int range)>;

// A piece a booster may take: unlocked, a gem of colour 1–7.
inline bool isUsablePiece(const Piece* piece) {
    return piece && !piece->empty() && !piece->isLock && piece->kind >= ELE_RED && piece->kind <= ELE_COLOR7;
}

// Every unlocked plain gem of the whole board (specials among them) trades
// places with a piece drawn from those gems and the colour bombs;
// obstacles, holes, placeholders, stars, leaves, countdown bombs, locked
// gems and glass stay where they are.
void shuffleGems(Grid& grid, const RandomBelow& draw);

// Draws a column, then a row of the `shownRows` from the bottom of the
// window, until the piece there is usable (and without a special when
// asked). Each square is looked at once at most: -1 when none fits.
int drawShownPiece(const Grid& grid, int shownRows, bool withoutSpecial, const RandomBelow& draw);

// The piece a leftover move turns special: drawn at random from the
// window's unlocked plain pieces without a special, else the first such in
// view; -1 when there is none.
int pieceToConvert(const Grid& grid, const RandomBelow& draw);

// The nearest usable piece of the row of `slot`, the left one first at equal distance; -1 when none.
int nearestRowPartner(const Grid& grid, int slot);

}  // namespace board
