#include "sim/sim_bots.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/board_layer.h"
#include "board/rules/goals.h"
#include "board/rules/lines.h"
#include "board/rules/swaps.h"

namespace sim {
namespace {

// What the greedy bot weighs; one cleared piece is worth 1.
constexpr double kPiece = 1;
constexpr double kLineOfFour = 6;   // makes a row or column piece
constexpr double kCrossing = 8;     // makes an explosive
constexpr double kLineOfFive = 15;  // makes a colour bomb
constexpr double kGoalPiece = 3;
constexpr double kSpecialFires = 4;
constexpr double kObstacleHit = 3;
// A countdown bomb cleared: the more, the nearer it is to going off.
constexpr double kBombDefused = 3, kBombUrgency = 12;
constexpr double kColourBombSwap = 10;  // plus every piece of the colour
constexpr double kSpecialPairSwap = 20;
constexpr double kPerRowUp = 0.001;  // lower rows first: what falls after them is fresh

using board::Axis;
using board::Grid;
using board::Piece;
using board::SwappedView;

struct Offset {
    int dRow, dCol;
};

Offset offsetOf(DragDirection d) {
    switch (d) {
        case DRAG_LEFT:
            return {0, -1};
        case DRAG_RIGHT:
            return {0, 1};
        case DRAG_UP:
            return {1, 0};
        case DRAG_DOWN:
            return {-1, 0};
        default:
            return {0, 0};
    }
}

bool hasSpecial(const Piece* piece) {
    return piece->modifier != MODIFIER_NONE;
}

bool wanted(const BoardLayer& board, int goal) {
    return std::any_of(board.collectItems.begin(), board.collectItems.end(),
                       [&](const CollectItem& item) { return item.type == goal && item.count > 0; });
}

// How many pieces of the window offer `kind` to a line.
int countInWindow(const Grid& grid, int kind) {
    SwappedView view(grid);
    int count = 0;
    for (int row = grid.showBottomRow; row < grid.showTopRow; ++row) {
        for (int col = 0; col < grid.columns; ++col) count += view.kindAt(row, col) == kind;
    }
    return count;
}

// Whether a star stands higher up the column of (row, col): clearing it lets the star fall towards an exit.
bool starAbove(const SwappedView& view, int row, int col) {
    for (int r = row + 1; const Piece* piece = view.at(r, col); ++r) {
        if (piece->role == ELE_STAR) return true;
    }
    return false;
}

// What a cleared piece at `slot` does besides itself: its goal, its own
// special, its lock, the glass under it, the obstacles beside it, a star it
// lets fall and a countdown bomb it defuses.
double sideValue(const BoardLayer& board, const Grid& grid, const SwappedView& view, int slot,
                 const std::vector<int>& cleared) {
    int row = grid.rowOf(slot), col = grid.colOf(slot);
    const Piece* cell = view.at(row, col);
    double value = 0;
    if (wanted(board, board::goalKindOf(cell->kind))) value += kGoalPiece;
    if (wanted(board, COL_ITEMS_STAR) && starAbove(view, row, col)) value += kGoalPiece;
    if (hasSpecial(cell)) value += kSpecialFires;
    if (cell->role == ELE_BOMB) value += kBombDefused + kBombUrgency / std::max(1, cell->bombTime);
    if (cell->isLock) value += kObstacleHit;
    if (!grid.glass[slot].empty()) value += kObstacleHit + (wanted(board, COL_ITEMS_GLASS) ? kGoalPiece : 0);
    for (Offset o : {Offset{-1, 0}, Offset{1, 0}, Offset{0, 1}, Offset{0, -1}}) {
        const Piece* side = view.at(row + o.dRow, col + o.dCol);
        if (!side ||
            std::binary_search(cleared.begin(), cleared.end(), grid.index(row + o.dRow, col + o.dCol)))
            continue;
        ELE_TYPE role = side->role;
        if (role == ELE_STONE || role == ELE_CLOUD || role == ELE_VIRUS || role == ELE_LEAF)
            value += kObstacleHit;
        if (role == ELE_CLOUD && side->hasDiamond && wanted(board, COL_ITEMS_DIAMOND)) value += kGoalPiece;
    }
    return value;
}

double colourBombValue(const BoardLayer& board, const Grid& grid, const Piece* partner) {
    double each = kPiece + (wanted(board, board::goalKindOf(partner->kind)) ? kGoalPiece : 0);
    return kColourBombSwap + each * countInWindow(grid, partner->kind);
}

// The lines the swap makes through the two cells it moves, and the specials they make.
double linesValue(const BoardLayer& board, const Grid& grid, int from, int to) {
    SwappedView view(grid, from, to);
    // Reused from call to call: the bot weighs every swap of the board.
    static thread_local std::vector<int> cleared, across, down;
    cleared.clear();
    double value = 0;
    for (int p : {from, to}) {
        if (!board::formsLines(view.kindAt(grid.rowOf(p), grid.colOf(p)))) continue;
        across.clear();
        down.clear();
        int acrossLength = view.run(p, Axis::Row, &across), downLength = view.run(p, Axis::Column, &down);
        int longest = std::max(acrossLength, downLength);
        if (longest >= 5) {
            value += kLineOfFive;
        } else if (acrossLength >= 3 && downLength >= 3) {
            value += kCrossing;
        } else if (longest == 4) {
            value += kLineOfFour;
        }
        for (const auto* line : {&across, &down}) {
            if (line->size() >= 3) cleared.insert(cleared.end(), line->begin(), line->end());
        }
    }
    std::sort(cleared.begin(), cleared.end());
    cleared.erase(std::unique(cleared.begin(), cleared.end()), cleared.end());
    for (int p : cleared) value += kPiece + sideValue(board, grid, view, p, cleared);
    return value;
}

// The pair weighed last and what its lines are worth: the moves list a pair
// each way round one after the other, and its lines weigh the same either
// way (the same lines, the same pieces cleared, summed in the same order).
struct LastLines {
    int from = -1, to = -1;
    double value = 0;
    bool holds(int a, int b) const { return (a == from && b == to) || (a == to && b == from); }
};

const Piece* partnerOf(const Grid& grid, const Swap& swap) {
    Offset o = offsetOf(swap.direction);
    return grid.shown(swap.row + o.dRow, swap.col + o.dCol);
}

double valueOf(const BoardLayer& board, const Grid& grid, const Swap& swap, LastLines& last) {
    const Piece* cell = grid.shown(swap.row, swap.col);
    const Piece* other = partnerOf(grid, swap);
    if (!cell || !other) return 0;
    Offset o = offsetOf(swap.direction);
    int from = grid.index(swap.row, swap.col), to = grid.index(swap.row + o.dRow, swap.col + o.dCol);
    double lower = kPerRowUp * (std::min(swap.row, swap.row + o.dRow) - grid.showBottomRow);
    if (cell->modifier == MODIFIER_HYPERCUBE && other->isColorGem())
        return colourBombValue(board, grid, other) - lower;
    if (other->modifier == MODIFIER_HYPERCUBE && cell->isColorGem())
        return colourBombValue(board, grid, cell) - lower;
    if (hasSpecial(cell) && hasSpecial(other)) return kSpecialPairSwap - lower;
    if (!last.holds(from, to)) last = {from, to, linesValue(board, grid, from, to)};
    return last.value - lower;
}

}  // namespace

std::vector<Swap> legalSwaps(BoardLayer& board) {
    std::vector<Swap> swaps;
    const board::Grid& grid = board.grid();
    board::SwapJudge judge(grid);
    auto drags = [&](int slot) { return board::canSelect(grid, slot) && grid.at(slot).canSwap; };
    for (int row = grid.showBottomRow; row < grid.showTopRow; ++row) {
        for (int col = 0; col < grid.columns; ++col) {
            int slot = grid.index(row, col);
            // Each pair once, with its neighbour to the right and above; either may be the one dragged.
            for (auto [there, back] : {std::pair(DRAG_RIGHT, DRAG_LEFT), std::pair(DRAG_UP, DRAG_DOWN)}) {
                Swap swap{row, col, there};
                const Piece* other = partnerOf(grid, swap);
                if (!other) continue;
                Offset o = offsetOf(there);
                int otherSlot = grid.index(row + o.dRow, col + o.dCol);
                bool forth = drags(slot) && board::canTakePartInSwap(other);
                bool returning = drags(otherSlot) && board::canTakePartInSwap(grid.shown(row, col));
                if (!forth && !returning) continue;
                if (judge.judge(slot, otherSlot) == board::SwapKind::None) continue;
                if (forth) swaps.push_back(swap);
                if (returning) swaps.push_back({row + o.dRow, col + o.dCol, back});
            }
        }
    }
    return swaps;
}

double greedyValue(BoardLayer& board, const Swap& swap) {
    LastLines none;
    return valueOf(board, board.grid(), swap, none);
}

std::optional<BotKind> botFromName(const std::string& name) {
    if (name == "random") return BotKind::Random;
    if (name == "greedy") return BotKind::Greedy;
    return std::nullopt;
}

const char* botName(BotKind bot) {
    return bot == BotKind::Random ? "random" : "greedy";
}

Swap chooseSwap(BotKind bot, BoardLayer& board, const std::vector<Swap>& moves, std::mt19937_64& rng) {
    if (bot == BotKind::Random) return moves[rng() % moves.size()];
    // The first of the best: the moves come bottom row first.
    const board::Grid& grid = board.grid();
    Swap best = moves.front();
    LastLines last;
    double bestValue = valueOf(board, grid, best, last);
    for (const Swap& swap : moves) {
        double value = valueOf(board, grid, swap, last);
        if (value > bestValue) {
            best = swap;
            bestValue = value;
        }
    }
    return best;
}

}  // namespace sim
