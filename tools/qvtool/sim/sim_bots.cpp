#include "sim/sim_bots.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/board_layer.h"
#include "board/rules/goals.h"
#include "board/rules/lines.h"
#include "board/rules/swaps.h"
#include "sim/bot_window.h"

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

using board::Grid;
using board::Piece;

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

// The greedy bot's view of one decision: the window read once, whether
// each goal kind is still wanted, and the pair weighed last.
class Weigher {
public:
    explicit Weigher(const BoardLayer& board)
        : grid_(board.grid()), window_(grid_), isCleared_(window_.size()) {
        for (int goal = 0; goal <= kLastGoal; ++goal) {
            wanted_[goal] =
                std::any_of(board.collectItems.begin(), board.collectItems.end(),
                            [&](const CollectItem& item) { return item.type == goal && item.count > 0; });
        }
    }

    double valueOf(const Swap& swap) {
        Offset o = offsetOf(swap.direction);
        if (!grid_.inWindow(swap.row, swap.col) || !grid_.inWindow(swap.row + o.dRow, swap.col + o.dCol))
            return 0;
        int from = window_.square(swap.row, swap.col),
            to = window_.square(swap.row + o.dRow, swap.col + o.dCol);
        const Piece* cell = window_.piece(from);
        const Piece* other = window_.piece(to);
        if (!cell || !other) return 0;
        double lower = kPerRowUp * (std::min(swap.row, swap.row + o.dRow) - grid_.showBottomRow);
        if (cell->modifier == MODIFIER_HYPERCUBE && other->isColorGem())
            return colourBombValue(other) - lower;
        if (other->modifier == MODIFIER_HYPERCUBE && cell->isColorGem()) return colourBombValue(cell) - lower;
        if (hasSpecial(cell) && hasSpecial(other)) return kSpecialPairSwap - lower;
        // The moves list a pair each way round one after the other, and its
        // lines weigh the same either way (the same lines, the same pieces
        // cleared, summed in the same order).
        if (!((from == lastFrom_ && to == lastTo_) || (from == lastTo_ && to == lastFrom_))) {
            lastFrom_ = from;
            lastTo_ = to;
            lastValue_ = linesValue(from, to);
        }
        return lastValue_ - lower;
    }

private:
    static constexpr int kLastGoal = COL_ITEMS_PINK;

    bool wanted(int goal) const { return wanted_[goal]; }

    double colourBombValue(const Piece* partner) const {
        double each = kPiece + (wanted(board::goalKindOf(partner->kind)) ? kGoalPiece : 0);
        int count = 0;
        for (int row = grid_.showBottomRow; row < grid_.showTopRow; ++row) {
            for (int col = 0, at = window_.square(row, 0); col < grid_.columns; ++col, ++at)
                count += window_.kind(at) == partner->kind;
        }
        return kColourBombSwap + each * count;
    }

    // The length of the run of `kind` through `at` along `step`; its squares
    // join the cleared ones when it is a line.
    int run(int at, int step, int kind) {
        int first = at, last = at;
        while (window_.kind(first - step) == kind) first -= step;
        while (window_.kind(last + step) == kind) last += step;
        int length = 1 + (last - first) / step;
        if (length >= 3) {
            for (int s = first; s <= last; s += step) {
                if (!isCleared_[s]) cleared_.push_back(s);
                isCleared_[s] = true;
            }
        }
        return length;
    }

    // The lines the swap makes through the two squares it moves, and the specials they make.
    double linesValue(int from, int to) {
        window_.exchange(from, to);
        cleared_.clear();
        double value = 0;
        for (int p : {from, to}) {
            int kind = window_.kind(p);
            if (!board::formsLines(kind)) continue;
            int acrossLength = run(p, 1, kind), downLength = run(p, window_.width(), kind);
            int longest = std::max(acrossLength, downLength);
            if (longest >= 5) {
                value += kLineOfFive;
            } else if (acrossLength >= 3 && downLength >= 3) {
                value += kCrossing;
            } else if (longest == 4) {
                value += kLineOfFour;
            }
        }
        std::sort(cleared_.begin(), cleared_.end());
        for (int p : cleared_) value += kPiece + sideValue(p);
        for (int p : cleared_) isCleared_[p] = false;
        window_.exchange(from, to);
        return value;
    }

    // Whether a star stands higher up the column of `at`: clearing it lets the star fall towards an exit.
    bool starAbove(int at) const {
        for (int s = at + window_.width(); const Piece* piece = window_.piece(s); s += window_.width()) {
            if (piece->role == ELE_STAR) return true;
        }
        return false;
    }

    // What a cleared piece at `at` does besides itself: its goal, its own
    // special, its lock, the glass under it, the obstacles beside it, a star
    // it lets fall and a countdown bomb it defuses.
    double sideValue(int at) const {
        const Piece* cell = window_.piece(at);
        double value = 0;
        if (wanted(board::goalKindOf(cell->kind))) value += kGoalPiece;
        if (wanted(COL_ITEMS_STAR) && starAbove(at)) value += kGoalPiece;
        if (hasSpecial(cell)) value += kSpecialFires;
        if (cell->role == ELE_BOMB) value += kBombDefused + kBombUrgency / std::max(1, cell->bombTime);
        if (cell->isLock) value += kObstacleHit;
        if (!grid_.glass[window_.slotOf(at)].empty())
            value += kObstacleHit + (wanted(COL_ITEMS_GLASS) ? kGoalPiece : 0);
        int width = window_.width();
        for (int side : {at - width, at + width, at + 1, at - 1}) {
            const Piece* piece = window_.piece(side);
            if (!piece || isCleared_[side]) continue;
            ELE_TYPE role = piece->role;
            if (role == ELE_STONE || role == ELE_CLOUD || role == ELE_VIRUS || role == ELE_LEAF)
                value += kObstacleHit;
            if (role == ELE_CLOUD && piece->hasDiamond && wanted(COL_ITEMS_DIAMOND)) value += kGoalPiece;
        }
        return value;
    }

    const Grid& grid_;
    BotWindow window_;
    bool wanted_[kLastGoal + 1];
    std::vector<int> cleared_;     // the squares the pair weighed clears, sorted, each once
    std::vector<char> isCleared_;  // by square: whether it is one of them
    int lastFrom_ = -1, lastTo_ = -1;
    double lastValue_ = 0;
};

}  // namespace

std::vector<Swap> legalSwaps(BoardLayer& board) {
    std::vector<Swap> swaps;
    const board::Grid& grid = board.grid();
    board::SwapJudge judge(grid);
    BotWindow window(grid);
    // What each square's piece may do in a swap, asked once.
    enum : unsigned char { kDrags = 1, kTakesPart = 2 };
    std::vector<unsigned char> may(window.size());
    for (int row = grid.showBottomRow; row < grid.showTopRow; ++row) {
        for (int col = 0; col < grid.columns; ++col) {
            int at = window.square(row, col);
            const Piece* piece = window.piece(at);
            bool drags = board::canSelect(grid, window.slotOf(at)) && piece->canSwap;
            may[at] = (drags ? kDrags : 0) | (board::canTakePartInSwap(piece) ? kTakesPart : 0);
        }
    }
    for (int row = grid.showBottomRow; row < grid.showTopRow; ++row) {
        for (int col = 0; col < grid.columns; ++col) {
            int at = window.square(row, col);
            // Each pair once, with its neighbour to the right and above; either may be the one dragged.
            for (auto [there, back] : {std::pair(DRAG_RIGHT, DRAG_LEFT), std::pair(DRAG_UP, DRAG_DOWN)}) {
                Offset o = offsetOf(there);
                int other = window.square(row + o.dRow, col + o.dCol);
                if (!window.piece(other)) continue;
                bool forth = (may[at] & kDrags) && (may[other] & kTakesPart);
                bool returning = (may[other] & kDrags) && (may[at] & kTakesPart);
                if (!forth && !returning) continue;
                if (judge.judge(window.slotOf(at), window.slotOf(other)) == board::SwapKind::None) continue;
                if (forth) swaps.push_back({row, col, there});
                if (returning) swaps.push_back({row + o.dRow, col + o.dCol, back});
            }
        }
    }
    return swaps;
}

double greedyValue(BoardLayer& board, const Swap& swap) {
    return Weigher(board).valueOf(swap);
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
    Weigher weigher(board);
    Swap best = moves.front();
    double bestValue = weigher.valueOf(best);
    for (const Swap& swap : moves) {
        double value = weigher.valueOf(swap);
        if (value > bestValue) {
            best = swap;
            bestValue = value;
        }
    }
    return best;
}

}  // namespace sim
