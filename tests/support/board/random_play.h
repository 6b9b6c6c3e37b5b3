// What the random-play property tests share: the swaps a board would
// accept, and the check that a board at rest is whole (every slot of the
// window holds exactly one cell at its own position, drawn there and showing
// its piece, no line of three is left, every cell on the map is in the
// board's arrays and the other way round).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "board/board_layer.h"

struct RandomSwap {
    int row, col;
    DragDirection direction;
};

bool isColourBombPair(const GemCellEx* a, const GemCellEx* b);
// Every swap the board would accept, each way round.
std::vector<RandomSwap> legalSwaps(BoardLayer* board);
// The cell a swap from (row, col) towards `d` exchanges with.
GemCellEx* swapPartner(const BoardLayer* board, const RandomSwap& swap);
// `what` names the move in failure messages.
void expectBoardWhole(const BoardLayer* board, const std::string& what);
// Objects alive, not counting what the picture and font caches keep for later boards.
std::size_t liveRefs();
