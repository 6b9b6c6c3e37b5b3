#include "board/rules/fall.h"

#include <algorithm>

namespace board {
namespace {

// Draws of a new colour before a spawn keeps the colour of the one before it
// (a level with one colour can never draw another).
constexpr int kMaxSpawnRedraws = 32;

class Pass {
public:
    Pass(Grid& grid, std::vector<CreatCellPosData>& spawns, const FallRules& rules)
        : grid_(grid), spawns_(spawns), rules_(rules), emptyInColumn_(grid.columns + 2, 0) {
        for (int row = grid_.showBottomRow; row < grid_.showTopRow; ++row) {
            for (int col = 0; col < grid_.columns; ++col) {
                if (grid_.at(grid_.index(row, col)).empty()) ++emptyIn(col);
            }
        }
    }

    FallPass run() {
        bool moved = fallStraight();
        result_.moved = slideDiagonally() || moved;
        for (CreatCellPosData& spawn : spawns_) spawn.count = 1;
        return std::move(result_);
    }

private:
    CreatCellPosData* spawnAt(int slot) {
        auto it = std::find_if(spawns_.begin(), spawns_.end(),
                               [&](const CreatCellPosData& p) { return p.index == slot; });
        return it == spawns_.end() ? nullptr : &*it;
    }
    bool isHoleAt(int row, int col) const {
        const Piece* piece = grid_.shown(row, col);
        return piece && piece->isHole();
    }
    bool isEmptyInWindow(int row, int col) const {
        return grid_.inWindow(row, col) && grid_.at(grid_.index(row, col)).empty();
    }
    // The empty slots of a column in the window; 0 beside the board.
    int& emptyIn(int col) { return emptyInColumn_[static_cast<std::size_t>(col + 1)]; }
    // Only an empty slot lets anything happen: a piece falls, slides or
    // enters only into one. A column with none in it and in its neighbours
    // leaves the scans nothing to do there.
    bool nothingToFallInto(int col) { return emptyIn(col) == 0; }
    bool nothingToSlideInto(int col) { return emptyIn(col - 1) + emptyIn(col) + emptyIn(col + 1) == 0; }

    void step(int id, int row, int col) { result_.steps.push_back({id, row, col}); }
    void moveTo(int from, int row, int col) {
        int to = grid_.index(row, col);
        grid_.at(to) = grid_.at(from);
        grid_.at(from) = {};
        ++emptyIn(grid_.colOf(from));
        --emptyIn(col);
        step(grid_.at(to).id, row, col);
    }

    // A new piece for the empty spawn slot (row, col), placed above the
    // pieces spawned there before it in this pass, never of the same kind as
    // the last one. A star is no colour: recoloured, it would look and line
    // up like a gem, count for a colour goal, and the star the goal needed
    // would be lost.
    void spawn(int row, int col, CreatCellPosData& spawn) {
        Piece piece;
        piece.id = rules_.newId();
        bool star = rules_.wantsStar(grid_);
        if (star) {
            piece.kind = piece.role = ELE_STAR;
            piece.canExplode = false;
        } else {
            ELE_TYPE colour = rules_.drawColour();
            piece.kind = colour == ELE_NONE ? ELE_RED : colour;
        }
        for (int draws = 0; !star && piece.kind == spawn.lastEleType; ++draws) {
            if (draws == kMaxSpawnRedraws) {
                result_.repeatedColour = true;
                break;
            }
            ELE_TYPE colour = rules_.drawColour();
            piece.kind = colour == ELE_NONE ? ELE_RED : colour;
        }
        spawn.lastEleType = piece.kind;
        int slot = grid_.index(row, col);
        grid_.at(slot) = piece;
        --emptyIn(col);
        result_.spawns.push_back({piece.id, slot, row + spawn.count, star});
        for (int r = row + spawn.count - 1; r >= row; --r) step(piece.id, r, col);
        spawn.count += 1;
    }

    // A new piece for the empty slot (row, col) when it is a spawn point.
    bool spawnInto(int row, int col) {
        CreatCellPosData* point = spawnAt(grid_.index(row, col));
        if (point) spawn(row, col, *point);
        return point != nullptr;
    }

    // Through the holes below a piece into the first free slot under them.
    bool fallThroughHoles(int row, int col) {
        int target = row - 1;
        if (!isHoleAt(target, col)) return false;
        while (isHoleAt(target, col)) --target;
        if (!isEmptyInWindow(target, col)) return false;
        int id = grid_.at(grid_.index(row, col)).id;
        for (int r = row - 1; r > target; --r) step(id, r, col);
        moveTo(grid_.index(row, col), target, col);
        return true;
    }

    // Each column from the left, top to bottom; after each fall the column is looked at again from its top.
    bool fallStraight() {
        bool moved = false;
        for (int col = 0; col < grid_.columns; ++col) {
            if (nothingToFallInto(col)) continue;
            int row = grid_.showTopRow - 1;
            while (row >= grid_.showBottomRow) {
                int slot = grid_.index(row, col);
                const Piece& piece = grid_.at(slot);
                if (piece.empty()) {
                    if (spawnInto(row, col)) {
                        moved = true;
                        continue;  // the new piece may fall further
                    }
                    --row;
                    continue;
                }
                bool fell = false;
                if (isCanMove(&piece)) {
                    if (isEmptyInWindow(row - 1, col)) {
                        moveTo(slot, row - 1, col);
                        fell = true;
                    } else if (rules_.moveType == 0) {
                        fell = fallThroughHoles(row, col);
                    }
                }
                if (fell) {
                    moved = true;
                    row = grid_.showTopRow - 1;
                } else {
                    --row;
                }
            }
        }
        return moved;
    }

    // One slide of the piece at (row, col): down-left, down, or down-right,
    // where the right neighbour falls straight into the slot when it can.
    // `nextCol` is the column the scan goes on with.
    bool slide(int row, int col, int& nextCol) {
        int slot = grid_.index(row, col);
        nextCol = col == 0 ? 0 : col - 1;
        if (isEmptyInWindow(row - 1, col - 1)) {
            moveTo(slot, row - 1, col - 1);
        } else if (isEmptyInWindow(row - 1, col)) {
            moveTo(slot, row - 1, col);
        } else if (isEmptyInWindow(row - 1, col + 1)) {
            if (isCanMove(grid_.shown(row, col + 1))) {
                moveTo(grid_.index(row, col + 1), row - 1, col + 1);
                nextCol = col;
            } else {
                moveTo(slot, row - 1, col + 1);
            }
        } else {
            return false;
        }
        return true;
    }

    // Each column from the left, top to bottom; after a slide the scan goes
    // back to the row above in the column to the left.
    bool slideDiagonally() {
        bool moved = false;
        int col = 0, row = grid_.showTopRow - 1;
        while (col < grid_.columns) {
            if (row < grid_.showBottomRow || nothingToSlideInto(col)) {
                ++col;
                row = grid_.showTopRow - 1;
                continue;
            }
            int slot = grid_.index(row, col);
            const Piece& piece = grid_.at(slot);
            if (piece.empty()) {
                if (spawnInto(row, col)) {
                    moved = true;
                    continue;
                }
                --row;
                continue;
            }
            int nextCol = col;
            if (isCanMove(&piece) && slide(row, col, nextCol)) {
                moved = true;
                col = nextCol;
                row = std::min(row + 1, grid_.showTopRow - 1);
            } else {
                --row;
            }
        }
        return moved;
    }

    Grid& grid_;
    std::vector<CreatCellPosData>& spawns_;
    const FallRules& rules_;
    FallPass result_;
    std::vector<int> emptyInColumn_;
};

}  // namespace

std::vector<CreatCellPosData> spawnPoints(const Grid& grid) {
    std::vector<CreatCellPosData> points;
    for (int col = 0; col < grid.columns; ++col) {
        for (int row = grid.showTopRow - 1; row >= grid.showBottomRow; --row) {
            const Piece& piece = grid.at(grid.index(row, col));
            if (piece.empty()) continue;
            if (piece.role == ELE_GAP) continue;
            points.push_back({grid.index(row, col), 1, ELE_NONE});
            break;
        }
    }
    return points;
}

bool isCanMove(const Piece* piece) {
    if (!piece || piece->empty() || piece->isLock) return false;
    if (piece->isColorGem() || piece->kind == ELE_HYPERCUBE) return true;
    ELE_TYPE role = piece->role;
    return role == ELE_BOMB || role == ELE_STAR || role == ELE_LEAF || role == ELE_LOCK;
}

FallPass fallPass(Grid& grid, std::vector<CreatCellPosData>& spawns, const FallRules& rules) {
    return Pass(grid, spawns, rules).run();
}

}  // namespace board
