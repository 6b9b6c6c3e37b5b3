#include "sim/sim_bots.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/board_layer.h"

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

using Position = std::pair<int, int>;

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

bool formsLines(int kind) {
    return kind >= ELE_RED && kind <= ELE_BOMB;
}

bool hasSpecial(const GemCellEx* cell) {
    return cell->modifier != MODIFIER_NONE;
}

bool wanted(const BoardLayer& board, int goal) {
    return std::any_of(board.collectItems.begin(), board.collectItems.end(),
                       [&](const CollectItem& item) { return item.type == goal && item.count > 0; });
}

// The window's cells and what each offers to a line, read once for each
// look at the board (the bots look at every swap of it).
class Window {
public:
    explicit Window(const BoardLayer& board)
        : bottom_(board.showBottomRow),
          rows_(board.showTopRow - board.showBottomRow),
          columns_(board.columns) {
        for (int row = board.showBottomRow; row < board.showTopRow; ++row) {
            for (int col = 0; col < columns_; ++col) {
                const GemCellEx* cell = board.safeGetCell(row, col, false);
                cells_.push_back(cell);
                // Placeholders and empty slots break lines.
                kinds_.push_back(!cell || cell->specilElement == ELE_GAP2_MARK ? ELE_NONE : cell->eleType);
            }
        }
    }
    const GemCellEx* cell(Position p) const { return inside(p) ? cells_[slot(p)] : nullptr; }
    int kind(Position p) const { return inside(p) ? kinds_[slot(p)] : ELE_NONE; }
    int count(int kind) const { return static_cast<int>(std::count(kinds_.begin(), kinds_.end(), kind)); }

private:
    bool inside(Position p) const {
        return p.first >= bottom_ && p.first < bottom_ + rows_ && p.second >= 0 && p.second < columns_;
    }
    std::size_t slot(Position p) const {
        return static_cast<std::size_t>((p.first - bottom_) * columns_ + p.second);
    }

    int bottom_, rows_, columns_;
    std::vector<const GemCellEx*> cells_;
    std::vector<int> kinds_;
};

// The window as it would be with the two cells of a swap exchanged.
class SwappedView {
public:
    SwappedView(const Window& window, Position from, Position to) : window_(window), from_(from), to_(to) {}

    const GemCellEx* at(Position p) const { return window_.cell(swapped(p)); }
    int kindAt(Position p) const { return window_.kind(swapped(p)); }
    // The run of the kind at p along (dRow, dCol), both ways; its cells go to `cells` when given.
    int run(Position p, int dRow, int dCol, std::vector<Position>* cells = nullptr) const {
        int kind = kindAt(p), length = 1;
        if (cells) cells->push_back(p);
        for (int sign : {-1, 1}) {
            for (Position q{p.first + sign * dRow, p.second + sign * dCol}; kindAt(q) == kind;
                 q = {q.first + sign * dRow, q.second + sign * dCol}) {
                ++length;
                if (cells) cells->push_back(q);
            }
        }
        return length;
    }

private:
    Position swapped(Position p) const { return p == from_ ? to_ : p == to_ ? from_ : p; }

    const Window& window_;
    Position from_, to_;
};

// Whether a star stands higher up p's column: clearing p lets it fall towards an exit.
bool starAbove(const SwappedView& view, Position p) {
    for (Position q{p.first + 1, p.second}; const GemCellEx* cell = view.at(q); ++q.first) {
        if (cell->specilElement == ELE_STAR) return true;
    }
    return false;
}

// What a cleared piece at p does besides itself: its goal, its own special,
// its lock, the glass under it, the obstacles beside it, a star it lets fall
// and a countdown bomb it defuses.
double sideValue(const BoardLayer& board, const SwappedView& view, Position p,
                 const std::vector<Position>& cleared) {
    const GemCellEx* cell = view.at(p);
    double value = 0;
    if (wanted(board, BoardLayer::goalKindOf(cell->eleType))) value += kGoalPiece;
    if (wanted(board, COL_ITEMS_STAR) && starAbove(view, p)) value += kGoalPiece;
    if (hasSpecial(cell)) value += kSpecialFires;
    if (cell->specilElement == ELE_BOMB) value += kBombDefused + kBombUrgency / std::max(1, cell->bombTime);
    if (cell->isLock) value += kObstacleHit;
    if (board.safeGetGlass(p.first, p.second))
        value += kObstacleHit + (wanted(board, COL_ITEMS_GLASS) ? kGoalPiece : 0);
    for (Offset o : {Offset{-1, 0}, Offset{1, 0}, Offset{0, 1}, Offset{0, -1}}) {
        Position q{p.first + o.dRow, p.second + o.dCol};
        const GemCellEx* side = view.at(q);
        if (!side || std::binary_search(cleared.begin(), cleared.end(), q)) continue;
        ELE_TYPE role = side->specilElement;
        if (role == ELE_STONE || role == ELE_CLOUD || role == ELE_VIRUS || role == ELE_LEAF)
            value += kObstacleHit;
        if (role == ELE_CLOUD && side->hasDiamond && wanted(board, COL_ITEMS_DIAMOND)) value += kGoalPiece;
    }
    return value;
}

double colourBombValue(const BoardLayer& board, const Window& window, const GemCellEx* partner) {
    double each = kPiece + (wanted(board, BoardLayer::goalKindOf(partner->eleType)) ? kGoalPiece : 0);
    return kColourBombSwap + each * window.count(partner->eleType);
}

// The lines the swap makes through the two cells it moves, and the specials they make.
double linesValue(const BoardLayer& board, const SwappedView& view, Position from, Position to) {
    // Reused from call to call: the bot weighs every swap of the board.
    static thread_local std::vector<Position> cleared, across, down;
    cleared.clear();
    double value = 0;
    for (Position p : {from, to}) {
        if (!formsLines(view.kindAt(p))) continue;
        across.clear();
        down.clear();
        int acrossLength = view.run(p, 0, 1, &across), downLength = view.run(p, 1, 0, &down);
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
    for (Position p : cleared) value += kPiece + sideValue(board, view, p, cleared);
    return value;
}

// Whether exchanging the cells at `from` and `to` makes a line through one of them.
bool makesLine(const SwappedView& view, Position from, Position to) {
    for (Position p : {from, to}) {
        if (formsLines(view.kindAt(p)) && (view.run(p, 0, 1) >= 3 || view.run(p, 1, 0) >= 3)) return true;
    }
    return false;
}

GemCellEx* partnerOf(const BoardLayer& board, const Swap& swap) {
    Offset o = offsetOf(swap.direction);
    return board.safeGetCell(swap.row + o.dRow, swap.col + o.dCol, false);
}

double valueOf(const BoardLayer& board, const Window& window, const Swap& swap) {
    const GemCellEx* cell = board.safeGetCell(swap.row, swap.col, false);
    const GemCellEx* other = partnerOf(board, swap);
    if (!cell || !other) return 0;
    double lower = kPerRowUp * (std::min(cell->row, other->row) - board.showBottomRow);
    if (cell->modifier == MODIFIER_HYPERCUBE && BoardLayer::isColorGem(other))
        return colourBombValue(board, window, other) - lower;
    if (other->modifier == MODIFIER_HYPERCUBE && BoardLayer::isColorGem(cell))
        return colourBombValue(board, window, cell) - lower;
    if (hasSpecial(cell) && hasSpecial(other)) return kSpecialPairSwap - lower;
    Position from{cell->row, cell->col}, to{other->row, other->col};
    return linesValue(board, SwappedView(window, from, to), from, to) - lower;
}

}  // namespace

std::vector<Swap> legalSwaps(BoardLayer& board) {
    std::vector<Swap> swaps;
    // Asking the board's own tests leaves its swap flags as they were.
    bool special = board.isSpecialSwap, colourBomb = board.isColorBombSwap;
    // The board takes a swap after which the window holds a line anywhere.
    // On a board without lines (the usual board at rest) such a line must
    // pass through one of the two cells moved, which is quick to look at.
    bool hasLines = board.findCombo();
    Window window(board);
    auto drags = [&](GemCellEx* cell) { return cell && board.isSelectable(cell) && cell->canSwap; };
    for (int row = board.showBottomRow; row < board.showTopRow; ++row) {
        for (int col = 0; col < board.columns; ++col) {
            GemCellEx* cell = board.safeGetCell(row, col, false);
            // Each pair once, with its neighbour to the right and above; either may be the one dragged.
            for (auto [there, back] : {std::pair(DRAG_RIGHT, DRAG_LEFT), std::pair(DRAG_UP, DRAG_DOWN)}) {
                Swap swap{row, col, there};
                GemCellEx* other = partnerOf(board, swap);
                bool forth = drags(cell) && board.canTakePartInSwap(other);
                bool returning = drags(other) && board.canTakePartInSwap(cell);
                if (!forth && !returning) continue;
                Position from{row, col}, to{other->row, other->col};
                bool stands = board.find5Xiao(cell, other) || board.isSpecilAndSpecil(cell, other) ||
                              (hasLines ? board.findCombosIfSwitchGem(cell, other)
                                        : makesLine(SwappedView(window, from, to), from, to));
                if (!stands) continue;
                if (forth) swaps.push_back(swap);
                if (returning) swaps.push_back({other->row, other->col, back});
            }
        }
    }
    board.isSpecialSwap = special;
    board.isColorBombSwap = colourBomb;
    return swaps;
}

double greedyValue(BoardLayer& board, const Swap& swap) {
    return valueOf(board, Window(board), swap);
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
    Window window(board);
    Swap best = moves.front();
    double bestValue = valueOf(board, window, best);
    for (const Swap& swap : moves) {
        double value = valueOf(board, window, swap);
        if (value > bestValue) {
            best = swap;
            bestValue = value;
        }
    }
    return best;
}

}  // namespace sim
