// The simulator's players. Both see the board as a player does and choose
// among the swaps the board would take right now: the random bot uniformly,
// the greedy bot by what a swap visibly does (the length of its lines, the
// specials it makes, the goal pieces and obstacles it reaches, the stars it
// lets fall, the bombs it defuses, soonest first, lower rows first), without
// playing anything ahead. Neither knows what falls next.
// Depends on the board's rules (the swap tests and line runs the board itself uses).
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/board_types.h"

class BoardLayer;

namespace sim {

struct Swap {
    int row = 0, col = 0;  // the cell the finger drags
    DragDirection direction = DRAG_NONE;
    bool operator==(const Swap&) const = default;
};

// Every swap the board would take now, each way round, bottom row first and
// from the left: the dragged cell may be selected and moved, its neighbour
// may take part, and the pair stands (a line anywhere in the window, two
// specials, or a colour bomb with a coloured piece).
std::vector<Swap> legalSwaps(BoardLayer& board);

// What the greedy bot sees in one swap; higher is better.
double greedyValue(BoardLayer& board, const Swap& swap);

enum class BotKind { Random, Greedy };
std::optional<BotKind> botFromName(const std::string& name);
const char* botName(BotKind bot);

// The bot's pick among `moves` (not empty). The random bot draws from `rng`.
Swap chooseSwap(BotKind bot, BoardLayer& board, const std::vector<Swap>& moves, std::mt19937_64& rng);

}  // namespace sim
