// What the random-play property tests share: the swaps a board would take
// (each way round), and the checks that a board at rest is whole and that
// a board left nothing behind when it went.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "play_fixture.h"

struct Swap {
    int row, col;
    DragDirection direction;
};

// Every swap the board would accept, each way round.
std::vector<Swap> legalSwaps(BoardLayer* board);
// A colour bomb and a coloured gem: a swap that stands without a line.
bool isColourBombPair(const GemCellEx* a, const GemCellEx* b);
// The cell a swap moves the pressed cell onto.
GemCellEx* swapPartner(BoardLayer* board, const Swap& s);

class RandomPlayTest : public PlayTest {
protected:
    // The board is whole: every slot of the window holds exactly one cell, at
    // its own position and drawn there, no line is left, and every cell on the
    // map is in the board's arrays. `what` names the move for the failure message.
    void expectWhole(BoardLayer* board, const std::string& what);
    // Objects alive, not counting what the picture and font caches keep for later boards.
    static std::size_t liveRefs();
};
