// Star exits no star can reach. Stars come onto the board at the spawn
// points (while the level has a star goal) and where the level places them,
// and move only by falling: straight down, down through holes when
// "move_type" is 0, and diagonally down into a slot that the straight fall
// cannot refill (one below a blocker or a hole the fall does not pass).
// The walk is generous: anything that can be destroyed (stones, clouds,
// viruses, locks) may be gone when the star comes by, and while viruses can
// spread any piece may be one for a while. So an exit it cannot reach is
// one no game can reach, short of the player swapping a star sideways.
// Tall levels are walked window by window, as the board scrolls down: the
// spawn points of each window are the board's own rule's (board::spawnPoints).
#include <algorithm>
#include <deque>

#include "board/board_layer.h"
#include "board/rules/fall.h"
#include "lint/lint_checks.h"

namespace lint {
namespace {

constexpr int kScrollRows = 4;  // rows a scroll reveals at a time

enum class Ground {
    Open,     // a piece that may move, or a slot that may be empty
    Blocker,  // stays put until destroyed
    Fixed,    // never moves and never goes: a virus source
    Hole,
};

Ground groundOf(const board::Piece& cell) {
    if (cell.empty()) return Ground::Open;
    switch (cell.role) {
        case ELE_GAP:
            return Ground::Hole;
        case ELE_VIRUS_MAKER:
            return Ground::Fixed;
        case ELE_STONE:
        case ELE_CLOUD:
        case ELE_VIRUS:
            return Ground::Blocker;
        default:
            return cell.isLock ? Ground::Blocker : Ground::Open;
    }
}

class StarWalk {
public:
    StarWalk(const BoardLayer& board, bool throughHoles)
        : board_(board.grid()),
          exits_(board.starExitIndexes),
          shownRows_(board.configMapItem.row),
          throughHoles_(throughHoles),
          reached_(board_.pieces.size(), false) {
        for (const board::Piece& cell : board_.pieces) {
            ground_.push_back(groundOf(cell));
            if (!cell.empty() && (cell.role == ELE_VIRUS || cell.role == ELE_VIRUS_MAKER))
                virusesSpread_ = true;
        }
    }

    // Whether some star can stand on each exit of the board, in the order of `starExitIndexes`.
    std::vector<bool> exitsReached() {
        std::vector<bool> reached(exits_.size(), false);
        for (int bottom = board_.showBottomRow;; bottom = std::max(0, bottom - kScrollRows)) {
            setWindow(bottom, bottom + shownRows_);
            walkWindow();
            for (std::size_t e = 0; e < reached.size(); ++e) {
                int exit = exits_[e];
                if (inWindow(exit / board_.columns) && reached_[exit]) reached[e] = true;
            }
            if (bottom == 0) break;
        }
        return reached;
    }

private:
    // The window a round shows at this point of its scroll, on the walk's own copy of the grid.
    void setWindow(int bottom, int top) {
        board_.showBottomRow = bottom;
        board_.showTopRow = top;
        spawns_ = board::spawnPoints(board_);
    }

    bool inWindow(int row) const { return row >= board_.showBottomRow && row < board_.showTopRow; }
    Ground at(int row, int col) const { return ground_[board_.index(row, col)]; }
    bool canHold(int row, int col) const {
        return inWindow(row) && col >= 0 && col < board_.columns && at(row, col) != Ground::Hole &&
               at(row, col) != Ground::Fixed;
    }
    bool mayBlock(int row, int col) const {
        Ground g = at(row, col);
        return g == Ground::Blocker || g == Ground::Fixed || (virusesSpread_ && g == Ground::Open);
    }
    bool isSpawn(int row, int col) const {
        int i = board_.index(row, col);
        return std::any_of(spawns_.begin(), spawns_.end(),
                           [&](const CreatCellPosData& p) { return p.index == i; });
    }

    // Whether the straight fall can leave (row, col) empty: something above it
    // blocks its column below the column's spawn point.
    bool mayBeCutOff(int row, int col) const {
        if (isSpawn(row, col)) return false;
        for (int r = row + 1; inWindow(r); ++r) {
            if (at(r, col) == Ground::Hole) {
                if (!throughHoles_) return true;
                continue;
            }
            if (mayBlock(r, col)) return true;
            if (isSpawn(r, col)) return false;
        }
        return false;
    }

    // The slots a star at (row, col) can fall to in one step.
    std::vector<int> fallsFrom(int row, int col) const {
        std::vector<int> to;
        int below = row - 1;
        if (canHold(below, col)) {
            to.push_back(board_.index(below, col));
        } else if (throughHoles_ && inWindow(below) && at(below, col) == Ground::Hole) {
            int r = below;
            while (inWindow(r) && at(r, col) == Ground::Hole) --r;
            if (canHold(r, col)) to.push_back(board_.index(r, col));
        }
        for (int side : {-1, 1}) {
            if (canHold(below, col + side) && mayBeCutOff(below, col + side)) {
                to.push_back(board_.index(below, col + side));
            }
        }
        return to;
    }

    void walkWindow() {
        std::deque<int> todo;
        auto reach = [&](int i) {
            if (reached_[i]) return;
            reached_[i] = true;
            todo.push_back(i);
        };
        for (int i = 0; i < board_.size(); ++i) {
            const board::Piece& cell = board_.at(i);
            if (!inWindow(i / board_.columns)) continue;
            // Stars carried down from the rows shown before are walked on from where they are.
            if (reached_[i]) todo.push_back(i);
            if (!cell.empty() && cell.role == ELE_STAR) reach(i);
        }
        // With a star goal, a star comes in at a spawn point whenever none is on the board.
        for (const CreatCellPosData& spawn : spawns_) {
            if (ground_[spawn.index] != Ground::Fixed) reach(spawn.index);
        }
        while (!todo.empty()) {
            int i = todo.front();
            todo.pop_front();
            for (int next : fallsFrom(i / board_.columns, i % board_.columns)) reach(next);
        }
    }

    board::Grid board_;
    std::vector<int> exits_;
    int shownRows_;
    std::vector<CreatCellPosData> spawns_;
    bool throughHoles_;
    bool virusesSpread_ = false;
    std::vector<Ground> ground_;
    std::vector<bool> reached_;
};

}  // namespace

void checkStarExits(const LevelUnderCheck& level) {
    const BoardLayer& board = *level.board;
    // Without a star goal no star comes in; the goal checks say so once.
    if (!hasGoal(board, COL_ITEMS_STAR)) return;
    bool throughHoles = board.configMapItem.moveType == 0;
    std::vector<bool> reached = StarWalk(board, throughHoles).exitsReached();
    std::vector<bool> reachedThroughHoles = throughHoles ? reached : StarWalk(board, true).exitsReached();
    for (std::size_t e = 0; e < reached.size(); ++e) {
        if (reached[e]) continue;
        int exit = board.starExitIndexes[e];
        int row = exit / board.columns, col = exit % board.columns;
        Ground ground = groundOf(board.grid().at(exit));
        if (ground == Ground::Hole) {
            level.error(row, col,
                        "this star exit is on a hole, where no star can stand; move it onto a board square");
        } else if (ground == Ground::Fixed) {
            level.error(row, col, "this star exit is under a virus source, which never goes; move it");
        } else if (reachedThroughHoles[e]) {
            level.error(
                row, col,
                format("no star can fall to this star exit: \"move_type\" is %d, so stars do not fall "
                       "through holes; set \"move_type\" to 0 or move the exit",
                       board.configMapItem.moveType));
        } else {
            level.error(
                row, col,
                "no star can fall to this star exit (stars enter at the top of each column and where "
                "they are placed, and only fall: straight down, or diagonally past a blocker); move the "
                "exit under a column stars fall through");
        }
    }
}

}  // namespace lint
