// Which swaps the board takes. A piece may be dragged when it is unlocked,
// not turning special, no obstacle, hole or placeholder, and free to swap;
// the piece it goes to must be unlocked, not turning special and free to
// swap. The pair stands when a colour bomb meets a coloured piece, when two
// specials meet, or when the exchange leaves a line anywhere in the window.
// The move search lists every pair of neighbours that would stand, as the
// hint and the reshuffle ask for them. Nothing here changes the grid.
// Depends on the grid and the line tests.
#pragma once

#include <vector>

#include "board/rules/grid.h"
#include "board/rules/lines.h"

namespace board {

// A touch may select the piece at `slot` (it lies in the window).
bool canSelect(const Grid& grid, int slot);
// The piece may be the other one of a swap.
bool canTakePartInSwap(const Piece* piece);

enum class SwapKind {
    None,         // refused: no line, no pair
    ColourBomb,   // a colour bomb with a coloured piece
    SpecialPair,  // two specials
    Line,         // the exchange makes a line
};
bool isColourBombSwap(const Piece* a, const Piece* b);
bool isSpecialPair(const Piece* a, const Piece* b);

// Judges swaps on one grid as it stands (it looks for lines already there,
// and reads the kinds of the window, once).
class SwapJudge {
public:
    explicit SwapJudge(const Grid& grid);
    // How the swap of the pieces at `a` and `b` would be resolved. The colour
    // bomb is recognised first: a colour bomb with a special of a colour is a
    // colour-bomb swap.
    SwapKind judge(int a, int b) const;
    // Whether exchanging the pieces at `a` and `b` leaves a line anywhere in the window.
    bool makesLine(int a, int b) const;

private:
    // The square of the slot in bits_, or -1 outside the window.
    int squareOf(int slot) const;

    const Grid& grid_;
    bool hasLines_;
    KindBits bits_;  // what each piece offers to a line
};

}  // namespace board

// One move the search found: the slot of the piece that has to move and
// the two it lines up with, or the two pieces of a pair that stands without
// a line (two specials, a colour bomb beside a gem) with moveIndex
// kPairMove. Indexes are board indexes.
struct ShowHintData {
    static constexpr int kPairMove = 1000;
    int moveIndex = -1;
    int partnerIndexA = -1;
    int partnerIndexB = -1;
    bool operator==(const ShowHintData&) const = default;
};

namespace board {

// Every pair of neighbours of the window (each piece with the one to its
// right, then the one above, rows upward, columns from the left) that is a
// move, in that order; a board without moves gives none.
std::vector<ShowHintData> possibleMoves(const Grid& grid);
// The same into `moves` (emptied first), for a caller that keeps one list from search to search.
void possibleMoves(const Grid& grid, std::vector<ShowHintData>& moves);
// The pieces the search may try to exchange for a line (countdown bombs
// are left out: no swap moves them).
bool canChangePosCell(const Piece* a, const Piece* b);

}  // namespace board
