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
// never looks outside it, and what each piece may take part in. One window
// per thread serves every search: the hint and the reshuffle ask every
// second or so, and only the squares inside the border are written again.
class SearchWindow {
public:
    static SearchWindow& of(const Grid& grid) {
        static thread_local SearchWindow window;
        window.fill(grid);
        return window;
    }

    int padded(int row, int col) const { return bits_.padded(row, col); }
    int width() const { return bits_.width(); }
    int slotOf(int at) const { return slots_[at]; }

    // Most pairs of a board are no move, and most of those are told by what
    // the two may take part in and by sets of kinds alone: a quick test
    // that lets through every pair that may be a move.
    // The pair is the square `a` and the one `along` after it: 1 to its right, width() above it.
    bool mayBeMove(int a, int along) const {
        int b = a + along;
        unsigned char both = traits_[a] & traits_[b], either = traits_[a] | traits_[b];
        if ((both & kSwappable) && (either & (kSpecial | kColourBomb))) return true;
        return (both & kExchangeable) && mayLineUp(a, along);
    }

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
        if (!(traits_[a] & traits_[b] & kExchangeable)) return false;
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

private:
    enum : unsigned char {
        kExchangeable = 1,  // the line test may exchange it
        kSwappable = 2,
        kSpecial = 4,
        kColourBomb = 8,
        kPlainColour = 16,
    };

    void fill(const Grid& grid) {
        if (bits_.shapeFor(grid)) {
            // A window of another shape: the border is cleared once, here.
            kinds_.assign(bits_.size(), 0);
            traits_.assign(bits_.size(), 0);
            slots_.assign(bits_.size(), -1);
        }
        // Written through plain pointers: a store of a kind (a char) could
        // otherwise be any of the grid's or the window's fields to the compiler.
        signed char* kinds = kinds_.data();
        unsigned* kindBits = bits_.data();
        unsigned char* traits = traits_.data();
        int* slots = slots_.data();
        int columns = grid.columns, rows = grid.showTopRow - grid.showBottomRow;
        for (int row = 0, slot = grid.index(grid.showBottomRow, 0); row < rows; ++row) {
            for (int col = 0, at = padded(row, 0); col < columns; ++col, ++slot, ++at) {
                const Piece& piece = grid.at(slot);
                bool empty = piece.empty();
                kinds[at] = empty ? 0 : static_cast<signed char>(piece.kind);
                kindBits[at] = empty ? 0 : KindBits::bitOf(piece.kind);
                traits[at] = empty ? 0 : traitsOf(piece);
                slots[at] = empty ? -1 : slot;
            }
        }
    }

    static unsigned char traitsOf(const Piece& piece) {
        const Piece* p = &piece;
        return (canChangePosCell(p, p) ? kExchangeable : 0) |
               (!piece.isLock && piece.canSwap ? kSwappable : 0) |
               (piece.modifier != MODIFIER_NONE ? kSpecial : 0) |
               (piece.kind == ELE_HYPERCUBE ? kColourBomb : 0) |
               (piece.isColorGem() && piece.role == ELE_NORMAL ? kPlainColour : 0);
    }

    // The pair once exchanged (or not, above glass): pairs of one kind are
    // left to the full test.
    bool mayLineUp(int a, int along) const {
        int kindA = kinds_[a], kindB = kinds_[a + along];
        if (kindA <= ELE_GLASS && kindB <= ELE_GLASS) std::swap(kindA, kindB);
        return kindA == kindB || bits_.pairLinesUp(a, along, kindA, kindB);
    }

    // A line of three across, else down, through the square; the partners
    // of the last pattern that held go to the move.
    bool lineThrough(int at, ShowHintData& move) const {
        int t = kinds_[at];
        if (!formsLines(t)) return false;
        return lineAlong(at, 1, t, move) || lineAlong(at, width(), t, move);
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

    std::vector<signed char> kinds_;
    KindBits bits_;  // each square's kind as a bit, for mayLineUp
    std::vector<unsigned char> traits_;
    std::vector<int> slots_;  // the board index of each square of the window
};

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

SwapJudge::SwapJudge(const Grid& grid) : grid_(grid) {
    bits_.shapeFor(grid);
    unsigned* bits = bits_.data();
    for (int row = grid.showBottomRow, slot = grid.index(row, 0); row < grid.showTopRow; ++row) {
        for (int col = 0, at = bits_.padded(row - grid.showBottomRow, 0); col < grid.columns;
             ++col, ++slot, ++at)
            bits[at] = KindBits::bitOf(lineKind(pieceAt(grid, slot)));
    }
    // Only kinds that line up have a bit, one of their own, and the border has none.
    hasLines_ = bits_.anyLine();
}

int SwapJudge::squareOf(int slot) const {
    int row = grid_.rowOf(slot), col = slot - row * grid_.columns;
    return grid_.inWindow(row, col) ? bits_.padded(row - grid_.showBottomRow, col) : -1;
}

bool SwapJudge::makesLine(int a, int b) const {
    if (hasLines_) {
        // A line already there may be broken by the swap, or stand.
        Grid swapped = grid_;
        std::swap(swapped.at(a), swapped.at(b));
        return findCombo(swapped);
    }
    // On a board without lines, a line after the exchange runs through one
    // of the two squares. Two neighbours of one kind change nothing: no line
    // that leaves out the other square, for it would have stood before.
    int first = squareOf(a), second = squareOf(b), along = second - first, width = bits_.width();
    if (first >= 0 && second >= 0 && (along == 1 || along == -1 || along == width || along == -width))
        return bits_.exchangeLinesUp(first, along);
    // Two pieces that are no neighbours in the window.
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

void possibleMoves(const Grid& grid, std::vector<ShowHintData>& moves) {
    moves.clear();
    SearchWindow& window = SearchWindow::of(grid);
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
            if (col + 1 < grid.columns && window.mayBeMove(a, 1)) tryPair(a, a + 1);
            if (row + 1 < rows && window.mayBeMove(a, window.width())) tryPair(a, a + window.width());
        }
    }
}

std::vector<ShowHintData> possibleMoves(const Grid& grid) {
    std::vector<ShowHintData> moves;
    possibleMoves(grid, moves);
    return moves;
}

}  // namespace board
