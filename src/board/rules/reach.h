// The reach of every special and of every pair of specials swapped
// together. A firing special hits each piece in its reach, and a special it
// reaches fires in turn, depth first: an explosive its 3 × 3 square, a row
// piece its row, a column piece its column (both sweeps stopping after a
// leaf), a colour bomb goes off on a colour of the level. A locked piece
// only loses its lock. Two explosives swapped blast a 5 × 5 square around
// each, an explosive with a line piece clears three or four whole rows or
// columns, two colour bombs clear the window without setting off its
// specials. Only marks are set: what they remove is the wave's.
// Depends on the grid and the obstacles' lock rule.
#pragma once

#include <functional>
#include <vector>

#include "board/rules/grid.h"

namespace board {

// What the chain did besides marking, in the order it happened.
struct ChainEvent {
    enum Kind {
        LockRemoved,       // a lock came off the piece at `slot`
        ColourBombSetOff,  // the colour bomb at `slot` goes off on `colour`
    };
    Kind kind;
    int slot;
    ELE_TYPE colour = ELE_NONE;
};

// Whether the colour bomb `bomb` can go off on `colour` now: a colour of a
// gem, a bomb not yet reached in this wave and not already going off.
bool canGoOff(ELE_TYPE colour, const Piece& bomb, const std::vector<int>& bombsGoingOff);

class EffectChain {
public:
    // `drawColour` picks the colour a colour bomb reached by an effect goes
    // off on; `bombsGoingOff` holds the ids of the colour bombs already
    // going off (they do not go off again).
    EffectChain(Grid& grid, std::function<ELE_TYPE()> drawColour, std::vector<int> bombsGoingOff);

    // Hits the piece at (row, col) of the window with an effect of `type`
    // and spreads its own special.
    void explodeGem(int row, int col, GemCellRemoveType type);
    // Fires every marked special of the window, rows upward, columns from the left.
    void markExplosions();
    // The extra line of an explosive swapped with a line piece, through (row, col).
    void desertRowOrColCrush(int row, int col, Axis axis);

    Grid& grid() { return grid_; }
    const std::vector<ChainEvent>& events() const { return events_; }
    const std::vector<int>& bombsGoingOff() const { return bombsGoingOff_; }

private:
    void sweepLine(int row, int col, int dRow, int dCol, GemCellRemoveType type, int from);

    Grid& grid_;
    std::function<ELE_TYPE()> drawColour_;
    std::vector<int> bombsGoingOff_;
    std::vector<ChainEvent> events_;
};

// The pieces of `colour` in the window a colour bomb's stars go to, rows
// upward, columns from the left: removable gems of that colour not yet
// reached or turning special.
std::vector<int> colourBombTargets(const Grid& grid, ELE_TYPE colour);

// A piece made special takes its form: a countdown bomb loses its countdown
// and may be swapped like any special, a colour bomb becomes one in kind.
void takeSpecialForm(Piece& piece);

enum class PairKind {
    None,
    TwoExplosives,     // 1100 points
    TwoLines,          // row or column with row or column: 500
    ExplosiveAndLine,  // 1000
    TwoColourBombs,    // 5000
};
PairKind pairKind(const Piece& first, const Piece& second);
int pairPoints(PairKind kind);
// Marks what the pair at `first` (the dragged piece, at its new square) and
// `second` reaches; the dispatch then fires what is marked (markExplosions).
// Two colour bombs mark the window as already reached, so nothing on it fires.
void reachOfPair(EffectChain& chain, PairKind kind, int first, int second);

}  // namespace board
