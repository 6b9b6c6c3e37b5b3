#include "board/rules/swaps.h"

#include <utility>

#include "board/rules/lines.h"

namespace board {
namespace {

const Piece* pieceAt(const Grid& grid, int slot) {
    const Piece& piece = grid.at(slot);
    return piece.empty() ? nullptr : &piece;
}

// The window as the move search looks at it: each square's kind (0 where
// empty) with a border of two empty squares all round, so that a line test
// never looks outside it, and what each piece may take part in.
class SearchWindow {
public:
    explicit SearchWindow(const Grid& grid)
        : width_(grid.columns + 2 * kBorder), rows_(grid.showTopRow - grid.showBottomRow) {
        std::size_t size = static_cast<std::size_t>(width_) * (rows_ + 2 * kBorder);
        kinds_.assign(size, 0);
        traits_.assign(size, 0);
        slots_.assign(size, -1);
        for (int row = 0; row < rows_; ++row) {
            for (int col = 0; col < grid.columns; ++col) {
                const Piece& piece = grid.at(grid.index(grid.showBottomRow + row, col));
                if (piece.empty()) continue;
                int at = padded(row, col);
                slots_[at] = grid.index(grid.showBottomRow + row, col);
                kinds_[at] = static_cast<signed char>(piece.kind);
                const Piece* p = &piece;
                traits_[at] = (canChangePosCell(p, p) ? kExchangeable : 0) |
                              (!piece.isLock && piece.canSwap ? kSwappable : 0) |
                              (piece.modifier != MODIFIER_NONE ? kSpecial : 0) |
                              (piece.kind == ELE_HYPERCUBE ? kColourBomb : 0) |
                              (piece.isColorGem() && piece.role == ELE_NORMAL ? kPlainColour : 0);
            }
        }
    }

    static int padded(int row, int col, int width) { return (row + kBorder) * width + col + kBorder; }
    int padded(int row, int col) const { return padded(row, col, width_); }
    int width() const { return width_; }

    // Whether the two pieces make a move without a line: two specials, or a
    // colour bomb beside a plain gem of a colour; both must be pieces a swap
    // can move (a special turned virus keeps its special, but no swap moves
    // it, and offering it would leave the board without a shuffle and the
    // player without a move).
    bool pairStands(int a, int b) const {
        unsigned char ta = traits_[a], tb = traits_[b];
        if (!(ta & kSwappable) || !(tb & kSwappable)) return false;
        bool specials = (ta & kSpecial) && (tb & kSpecial);
        bool bomb =
            ((ta & kColourBomb) && (tb & kPlainColour)) || ((tb & kColourBomb) && (ta & kPlainColour));
        return specials || bomb;
    }

    // The line test of one pair: with the two exchanged, a line through the
    // square either started on makes the other the piece that moves (the
    // square b started on wins when both hold). The partners are those of
    // the last pattern that held. Pieces of a kind above glass are not
    // exchanged (as the board's own swap of two cells refuses them).
    bool lineAfterSwap(int a, int b, ShowHintData& move) {
        if (!(traits_[a] & kExchangeable) || !(traits_[b] & kExchangeable)) return false;
        bool exchange = kinds_[a] <= ELE_GLASS && kinds_[b] <= ELE_GLASS;
        if (exchange) std::swap(kinds_[a], kinds_[b]);
        bool found = false;
        if (lineThrough(a, move)) {
            move.moveIndex = slotOf(b);
            found = true;
        }
        if (lineThrough(b, move)) {
            move.moveIndex = slotOf(a);
            found = true;
        }
        if (exchange) std::swap(kinds_[a], kinds_[b]);
        return found;
    }

    int slotOf(int at) const { return slots_[at]; }

private:
    static constexpr int kBorder = 2;
    enum : unsigned char {
        kExchangeable = 1,  // the line test may exchange it
        kSwappable = 2,
        kSpecial = 4,
        kColourBomb = 8,
        kPlainColour = 16,
    };

    // A line of three across, else down, through the square; the partners
    // of the last pattern that held go to the move.
    bool lineThrough(int at, ShowHintData& move) const {
        int t = kinds_[at];
        if (t == ELE_NONE || t > ELE_BOMB) return false;
        return lineAlong(at, 1, t, move) || lineAlong(at, width_, t, move);
    }
    bool lineAlong(int at, int step, int t, ShowHintData& move) const {
        bool before2 = kinds_[at - 2 * step] == t, before1 = kinds_[at - step] == t;
        bool after1 = kinds_[at + step] == t, after2 = kinds_[at + 2 * step] == t;
        int first = after1 && after2 ? 1 : before1 && after1 ? -1 : before2 && before1 ? -2 : 0;
        if (!first) return false;
        int second = first == -1 ? 1 : first + 1;
        move.partnerIndexA = slots_[at + first * step];
        move.partnerIndexB = slots_[at + second * step];
        return true;
    }

    int width_, rows_;
    // Kept from search to search: the hint and the reshuffle ask every second or so.
    static thread_local std::vector<signed char> kinds_;
    static thread_local std::vector<unsigned char> traits_;
    static thread_local std::vector<int> slots_;  // the board index of each square of the window
};

thread_local std::vector<signed char> SearchWindow::kinds_;
thread_local std::vector<unsigned char> SearchWindow::traits_;
thread_local std::vector<int> SearchWindow::slots_;

}  // namespace

bool canSelect(const Grid& grid, int slot) {
    const Piece& piece = grid.at(slot);
    bool obstacleRole = piece.role >= ELE_GAP && piece.role <= ELE_GAP2_MARK;
    // Rows out of view (under the lower background strip) take no part in play.
    bool shown = grid.inWindow(grid.rowOf(slot), grid.colOf(slot));
    return !piece.empty() && shown && !piece.isLock && !piece.isInvincible && !obstacleRole;
}

bool canTakePartInSwap(const Piece* piece) {
    return piece && !piece->isLock && !piece->isInvincible && piece->canSwap;
}

bool isColourBombSwap(const Piece* a, const Piece* b) {
    auto bombWithColour = [](const Piece* bomb, const Piece* other) {
        return bomb->modifier == MODIFIER_HYPERCUBE && other->isColorGem();
    };
    return a && b && (bombWithColour(a, b) || bombWithColour(b, a));
}

bool isSpecialPair(const Piece* a, const Piece* b) {
    return a && b && !a->isLock && !b->isLock && a->hasSpecial() && b->hasSpecial();
}

SwapJudge::SwapJudge(const Grid& grid) : grid_(grid), hasLines_(findCombo(grid)) {}

bool SwapJudge::makesLine(int a, int b) const {
    if (hasLines_) {
        // A line already there may be broken by the swap, or stand.
        Grid swapped = grid_;
        std::swap(swapped.at(a), swapped.at(b));
        return findCombo(swapped);
    }
    // On a board without lines, a line after the exchange runs through one of the two squares.
    SwappedView view(grid_, a, b);
    return view.lineThrough(a) || view.lineThrough(b);
}

SwapKind SwapJudge::judge(int a, int b) const {
    const Piece* first = pieceAt(grid_, a);
    const Piece* second = pieceAt(grid_, b);
    if (!first || !second) return SwapKind::None;
    if (isColourBombSwap(first, second)) return SwapKind::ColourBomb;
    if (isSpecialPair(first, second)) return SwapKind::SpecialPair;
    return makesLine(a, b) ? SwapKind::Line : SwapKind::None;
}

bool canChangePosCell(const Piece* a, const Piece* b) {
    auto movable = [](const Piece* piece) {
        ELE_TYPE role = piece->role;
        return (piece->kind > ELE_NONE && role == ELE_NORMAL) || role == ELE_STAR || role == ELE_LEAF;
    };
    return a && b && !a->isLock && !b->isLock && movable(a) && movable(b);
}

std::vector<ShowHintData> possibleMoves(const Grid& grid) {
    std::vector<ShowHintData> moves;
    moves.reserve(static_cast<std::size_t>(grid.columns) * (grid.showTopRow - grid.showBottomRow) * 2);
    SearchWindow window(grid);
    auto tryPair = [&](int a, int b) {
        ShowHintData move;
        bool found = window.lineAfterSwap(a, b, move);
        if (window.pairStands(a, b)) {
            move = {ShowHintData::kPairMove, window.slotOf(a), window.slotOf(b)};
            found = true;
        }
        if (found) moves.push_back(move);
    };
    int rows = grid.showTopRow - grid.showBottomRow;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < grid.columns; ++col) {
            int a = window.padded(row, col);
            // The right neighbour, then the one above.
            if (col + 1 < grid.columns) tryPair(a, a + 1);
            if (row + 1 < rows) tryPair(a, a + window.width());
        }
    }
    return moves;
}

}  // namespace board
