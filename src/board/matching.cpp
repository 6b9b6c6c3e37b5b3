// Match finding and marking: which cells a removal wave takes and which turn
// into specials instead. Lines are runs of three or more equal kinds 1–8 in
// a row or a column of the visible window; placeholders and empty slots
// break them. Everything here only sets cell flags: the removal itself is
// the cascade's (cascade.cpp), what a firing special hits is power_pieces.cpp's.
#include "board/board_layer.h"
#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"

namespace {

// What a cell offers to a line: its kind, 0 for an empty slot or a placeholder.
int lineKind(const GemCellEx* cell) {
    if (!cell || cell->specilElement == ELE_GAP2_MARK || cell->eleType == ELE_GAP2) return 0;
    return cell->eleType;
}

bool formsLines(int kind) {
    return kind >= ELE_RED && kind <= ELE_BOMB;
}

bool hasSpecial(const GemCellEx* cell) {
    return cell->modifier >= MODIFIER_EXPLOSIVE && cell->modifier <= MODIFIER_HYPERCUBE;
}

}  // namespace

int BoardLayer::lineLength(ComboDirection d) const {
    return d == COMBO_ROW ? columns : showTopRow - showBottomRow;
}

GemCellEx* BoardLayer::lineCell(int line, ComboDirection d, int i) const {
    return d == COMBO_ROW ? safeGetCell(line, i, false) : safeGetCell(showBottomRow + i, line, false);
}

// Calls onRun(first, length, kind) for each run of equal kinds along the line
// (positions counted from the left, or from the bottom of the window) until
// it answers true. With `invincibleBreaks`, a cell turning special in this
// wave ends the run before it and begins the next one.
template <class Fn>
void BoardLayer::forEachRun(int line, ComboDirection d, bool invincibleBreaks, Fn onRun) const {
    int length = lineLength(d);
    int kind = 0, first = 0;
    for (int i = 0; i <= length; ++i) {
        GemCellEx* cell = i < length ? lineCell(line, d, i) : nullptr;
        int k = lineKind(cell);
        bool breaks = invincibleBreaks && cell && cell->isInvincible;
        if (i < length && k == kind && !breaks) continue;
        if (i > 0 && onRun(first, i - first, kind)) return;
        kind = k;
        first = i;
    }
}

bool BoardLayer::findComboInLine(int line, ComboDirection d) const {
    bool found = false;
    forEachRun(line, d, false, [&](int, int length, int kind) {
        found = length >= 3 && formsLines(kind);
        return found;
    });
    return found;
}

bool BoardLayer::findCombo() const {
    for (int row = showBottomRow; row < showTopRow; ++row) {
        if (findComboInLine(row, COMBO_ROW)) return true;
    }
    for (int col = 0; col < columns; ++col) {
        if (findComboInLine(col, COMBO_COLUMN)) return true;
    }
    return false;
}

bool BoardLayer::findCombosIfSwitchGem(GemCellEx* a, GemCellEx* b) {
    if (!a || !b) return false;
    // Only the slots trade places; the cells keep their own row and column.
    std::swap(cells[index(a->row, a->col)], cells[index(b->row, b->col)]);
    bool found = findCombo();
    std::swap(cells[index(a->row, a->col)], cells[index(b->row, b->col)]);
    return found;
}

bool BoardLayer::markComboInLine(int line, ComboDirection d) {
    bool marked = false;
    forEachRun(line, d, false, [&](int first, int length, int kind) {
        if (length < 3 || !formsLines(kind)) return false;
        for (int i = first; i < first + length; ++i) {
            GemCellEx* cell = lineCell(line, d, i);
            cell->isMarked = true;
            if (isUserSwap) cell->removeType = REMOVE_MATCH;
        }
        marked = true;
        return false;
    });
    return marked;
}

bool BoardLayer::markCombo() {
    bool marked = false;
    for (int row = showBottomRow; row < showTopRow; ++row) marked = markComboInLine(row, COMBO_ROW) || marked;
    for (int col = 0; col < columns; ++col) marked = markComboInLine(col, COMBO_COLUMN) || marked;
    return marked;
}

// Tests the three lines of three through (row, col) along (dRow, dCol); the
// last that holds leaves its partners in hintIndexA and hintIndexB.
bool BoardLayer::hasLineThrough(int row, int col, int dRow, int dCol) {
    int t = safeGetCellType(row, col);
    if (t == ELE_NONE || t > ELE_BOMB) return false;
    auto at = [&](int k) { return safeGetCell(row + k * dRow, col + k * dCol, false); };
    static constexpr int kPatterns[3][2] = {{-2, -1}, {-1, 1}, {1, 2}};
    bool found = false;
    for (const auto& pattern : kPatterns) {
        GemCellEx* a = at(pattern[0]);
        GemCellEx* b = at(pattern[1]);
        if (!a || !b || a->eleType != t || b->eleType != t) continue;
        hintIndexA = index(a->row, a->col);
        hintIndexB = index(b->row, b->col);
        found = true;
    }
    return found;
}

bool BoardLayer::hasRowCombo(int row, int col) {
    return hasLineThrough(row, col, 0, 1);
}

bool BoardLayer::hasColumnCombo(int row, int col) {
    return hasLineThrough(row, col, 1, 0);
}

// Whether a line of three or more through the cell, across or down, holds a
// piece that had no special before this wave.
bool BoardLayer::lineThroughHasPlainPiece(const GemCellEx* cell) const {
    static constexpr int kDirections[2][2] = {{0, 1}, {1, 0}};
    int kind = lineKind(cell);
    for (const auto& d : kDirections) {
        auto sameKind = [&](int k) {
            const GemCellEx* c = safeGetCell(cell->row + k * d[0], cell->col + k * d[1], false);
            return c && lineKind(c) == kind ? c : nullptr;
        };
        int from = 0, to = 0;
        while (sameKind(from - 1)) --from;
        while (sameKind(to + 1)) ++to;
        if (to - from + 1 < 3) continue;
        for (int k = from; k <= to; ++k) {
            const GemCellEx* c = sameKind(k);
            if (!hasSpecial(c) || c->isInvincible) return true;
        }
    }
    return false;
}

// A cell that carries a special already fires it first and becomes the new
// one afterwards, when its line has a plain piece. A line made only of
// specials makes none: its specials fire and go. Were each kept as the new
// special, a block of one colour's specials would stay whole and match
// again in every wave, and the cascade would never end.
void BoardLayer::applyModifier(GemCellEx* cell, GemCellModifier m) {
    if (hasSpecial(cell)) {
        if (lineThroughHasPlainPiece(cell)) cell->pendingModifier = m;
        return;
    }
    cell->modifier = m;
    cell->isInvincible = true;
    cell->isNewModifier = true;
}

void BoardLayer::markBonusGemsFive() {
    auto giveColourBomb = [&](GemCellEx* cell) {
        bool hadSpecial = hasSpecial(cell);
        applyModifier(cell, MODIFIER_HYPERCUBE);
        if (!hadSpecial) cell->eleType = ELE_HYPERCUBE;
    };
    for (int row = showBottomRow; row < showTopRow; ++row) {
        forEachRun(row, COMBO_ROW, true, [&](int first, int length, int kind) {
            // The middle cell; of an even run the one right of the middle.
            if (length >= 5 && formsLines(kind)) giveColourBomb(lineCell(row, COMBO_ROW, first + length / 2));
            return false;
        });
    }
    // Downward only a run of exactly five makes a colour bomb.
    for (int col = 0; col < columns; ++col) {
        forEachRun(col, COMBO_COLUMN, true, [&](int first, int length, int kind) {
            if (length == 5 && formsLines(kind)) giveColourBomb(lineCell(col, COMBO_COLUMN, first + 2));
            return false;
        });
    }
}

void BoardLayer::markIntersections() {
    for (int row = showBottomRow; row < showTopRow; ++row) {
        for (int col = 0; col < columns; ++col) {
            GemCellEx* cell = safeGetCell(row, col, false);
            if (cell && cell->isMarked && hasRowCombo(row, col) && hasColumnCombo(row, col)) {
                applyModifier(cell, MODIFIER_EXPLOSIVE);
            }
        }
    }
}

void BoardLayer::markBonusGemsFour() {
    auto markFours = [&](int line, ComboDirection d, GemCellModifier m) {
        forEachRun(line, d, true, [&](int first, int length, int kind) {
            if (length != 4 || !formsLines(kind)) return false;
            // On the third cell, or on the second when the player dragged a cell into it.
            GemCellEx* second = lineCell(line, d, first + 1);
            int secondIndex = index(second->row, second->col);
            bool dragged = isUserSwap && (secondIndex == swapFromIndex || secondIndex == swapToIndex);
            applyModifier(dragged ? second : lineCell(line, d, first + 2), m);
            return false;
        });
    };
    for (int row = showBottomRow; row < showTopRow; ++row) markFours(row, COMBO_ROW, MODIFIER_COLUMN_REMOVE);
    for (int col = 0; col < columns; ++col) markFours(col, COMBO_COLUMN, MODIFIER_ROW_REMOVE);
}

void BoardLayer::markExplosions() {
    for (int row = showBottomRow; row < showTopRow; ++row) {
        for (int col = 0; col < columns; ++col) {
            GemCellEx* cell = safeGetCell(row, col, false);
            if (cell && cell->isMarked && hasSpecial(cell)) {
                explodeGem(row, col, static_cast<GemCellRemoveType>(cell->modifier));
            }
        }
    }
}

bool BoardLayer::isSpecilAndSpecil(GemCellEx* a, GemCellEx* b) {
    if (!a || !b || a->isLock || b->isLock || !hasSpecial(a) || !hasSpecial(b)) return false;
    isSpecialSwap = true;
    return true;
}

bool BoardLayer::find5Xiao(GemCellEx* a, GemCellEx* b) {
    auto bombWithColour = [](const GemCellEx* bomb, const GemCellEx* other) {
        return bomb->modifier == MODIFIER_HYPERCUBE && isColorGem(other);
    };
    isColorBombSwap = a && b && (bombWithColour(a, b) || bombWithColour(b, a));
    return isColorBombSwap;
}

bool BoardLayer::isColorGem(const GemCellEx* cell) {
    return cell && cell->eleType >= ELE_RED && cell->eleType <= ELE_BOMB;
}

void BoardLayer::removeAll() {
    if (!markCombo()) {
        settleBoard();
        return;
    }
    refreshCount = 0;
    isBusy = true;
    hideHint();
    markBonusGemsFive();
    markIntersections();
    markBonusGemsFour();
    markExplosions();
    removeCombo();
    // Only the first wave after a swap counts as the player's own match.
    isUserSwap = false;
}

void BoardLayer::removeCombo() {
    isBusy = true;
    if (isUserSwap) setIsNext(true);
    float delay = beforeExplosiveAction();
    runAction(qv::Sequence::create(
        {qv::DelayTime::create(delay), qv::CallFunc::create([this] { cbBeginExplosiveAction(); })}));
}
