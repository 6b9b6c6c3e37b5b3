// Goals the level cannot meet with what it holds: more glass, diamonds or
// sea animals than it has, stars without an exit, colours that never fall.
// Counts come from the board the game built; which colours fall is the
// board's own colour list (placed colours first, in reading order, then
// random ones up to the colour count).
#include <algorithm>
#include <set>

#include "board/board_layer.h"
#include "board/level_file.h"
#include "lint/lint_checks.h"
#include "platform/io/tiled_map.h"

namespace lint {
namespace {

// Both ends of the colour range count, hence the added 1.
constexpr int kColours = ELE_PINK - ELE_RED + 1;

// The table is indexed by the colour's value and must follow the order of ELE_TYPE; index 0 is a
// filler that the range check keeps out of reach.
const char* colourName(ELE_TYPE colour) {
    static const char* const kNames[] = {"", "red", "yellow", "green", "blue", "orange", "pink"};
    return colour >= ELE_RED && colour <= ELE_PINK ? kNames[colour] : "?";
}

// The colours of the pieces the "elements" layer places.
std::set<ELE_TYPE> placedColours(const qv::TiledMap& map) {
    // A set counts a colour once however many pieces have it, so its size can be compared with
    // colorCount. It stays empty when the map has no "elements" layer.
    std::set<ELE_TYPE> colours;
    qv::TiledLayer* elements = map.getLayer("elements");
    if (!elements) return colours;
    for (int x = 0; x < elements->getLayerWidth(); ++x) {
        for (int tileY = 0; tileY < elements->getLayerHeight(); ++tileY) {
            ELE_TYPE colour = level_file::decodeElementGid(elements->getTileGIDAt(x, tileY)).colour;
            if (colour != ELE_NONE) colours.insert(colour);
        }
    }
    return colours;
}

// Counts the cells that pass the given test. Null entries are left out before the test runs, so a
// test may use its cell without checking.
template <class Counts>
int countCells(const BoardLayer& board, Counts counts) {
    return static_cast<int>(std::count_if(board.cells.begin(), board.cells.end(),
                                          [&](const GemCellEx* cell) { return cell && counts(*cell); }));
}

// glassCells and cells share their index, so entry i of one lies at the same position as entry i
// of the other. Glass counts when whyGlassNeverBreaks finds no reason against it.
int breakableGlass(const BoardLayer& board) {
    int count = 0;
    for (std::size_t i = 0; i < board.glassCells.size(); ++i) {
        if (board.glassCells[i] && !whyGlassNeverBreaks(board.cells[i])) ++count;
    }
    return count;
}

// Decides whether a colour goal can be met from two facts: how many colours the level places, and
// which ones stand in the first colorCount entries of the board's list. With too few placed
// colours the rest is chance, which is worth a warning at most; otherwise the list is settled and
// a colour missing from it can be an error.
void checkColourGoal(const LevelUnderCheck& level, const CollectItem& goal) {
    const BoardLayer& board = *level.board;
    ELE_TYPE colour = level_file::goalColour(goal.type);
    const char* name = colourName(colour);
    std::set<ELE_TYPE> placed = placedColours(level.map);
    // The end is held to the list's size, so a colorCount of 6 with a list of 5 stops at 5 and
    // does not run past it.
    auto inPlayEnd =
        board.colorItems.begin() + std::min<std::size_t>(board.colorCount, board.colorItems.size());
    bool falls = std::find(board.colorItems.begin(), inPlayEnd, colour) != inPlayEnd;
    int placedCount = static_cast<int>(placed.size());
    // This case comes before the test of falls because the board at hand shows just one random
    // draw. With 3 colours placed and a colorCount of 5, 2 are left to chance, so an unplaced goal
    // colour may be missing in the next round. When colorCount covers all of kColours nothing can
    // be left out, and no warning is needed.
    if (placedCount < board.colorCount) {
        // The colour list is completed at random: a colour not placed may or may not be drawn.
        if (!placed.count(colour) && board.colorCount < kColours) {
            level.warning(
                format("%s (\"num%d\") is in play only if the random colours pick it: no %s piece is "
                       "placed and %d of the %d colours are left to chance; place a %s piece so that "
                       "it always falls",
                       name, goal.type, name, board.colorCount - placedCount, board.colorCount, name));
        }
        return;
    }
    if (falls) return;
    std::string inPlay;
    for (auto it = board.colorItems.begin(); it != inPlayEnd; ++it) {
        inPlay += std::string(inPlay.empty() ? "" : ", ") + colourName(*it);
    }
    // Nothing of this colour falls, so every piece of it on the board was placed.
    int pieces = countCells(board, [&](const GemCellEx& c) { return c.eleType == colour; });
    std::string why = format("%s never falls: the placed pieces fill the %d colours in play (%s) before it",
                             name, board.colorCount, inPlay.c_str());
    std::string fix = format(
        "place a %s piece earlier in reading order (columns from the left, each from the "
        "top) or raise \"color_num\"",
        name);
    // A goal of 20 with 3 pieces placed cannot be met and is an error. A goal of 3 with 3 placed
    // can still be met, but with no piece to spare, so it is a warning.
    if (goal.count > pieces) {
        std::string placedPieces = pieces == 0 ? "none is placed" : format("only %d are placed", pieces);
        level.error(format("\"num%d\" asks for %d %s pieces but %s, and %s; %s", goal.type, goal.count, name,
                           why.c_str(), placedPieces.c_str(), fix.c_str()));
    } else {
        level.warning(format("%s, so only the placed %s pieces (%d) can count for \"num%d\"; %s", why.c_str(),
                             name, pieces, goal.type, fix.c_str()));
    }
}

// Gives at most one finding for a goal. A star or glass goal that passes its test drops through to
// the last branch, which acts just on types that stand for a colour.
void checkGoal(const LevelUnderCheck& level, const CollectItem& goal) {
    const BoardLayer& board = *level.board;
    if (goal.type == COL_ITEMS_STAR && board.starExitIndexes.empty()) {
        level.error(
            format("\"num1\" asks for %d stars but the level has no star exit; add an object with "
                   "\"collect_star\" 1 where stars should leave",
                   goal.count));
    } else if (goal.type == COL_ITEMS_GLASS && goal.count > breakableGlass(board)) {
        level.error(
            format("\"num2\" asks for %d glass but the level has only %d glass that can break (each "
                   "counts once, when its last layer breaks); lower \"num2\" or add glass",
                   goal.count, breakableGlass(board)));
    } else if (goal.type == COL_ITEMS_DIAMOND) {
        int clouds = countCells(
            board, [](const GemCellEx& c) { return c.specilElement == ELE_CLOUD && c.hasDiamond; });
        if (goal.count > clouds) {
            level.error(
                format("\"num3\" asks for %d diamonds but the level hides only %d (in clouds of tiles 57 "
                       "and 58); lower \"num3\" or add clouds",
                       goal.count, clouds));
        }
    } else if (goal.type == COL_ITEMS_SEA_ANIMAL) {
        // Too few animals is reported ahead of missing glass, so a level with both problems shows
        // the second once the first is mended.
        int animals = static_cast<int>(board.seaAnimalSprites.size());
        if (goal.count > animals) {
            level.error(
                format("\"num4\" asks for %d sea animals but the level places %d (objects with \"anima\" 1 "
                       "or 2); lower \"num4\" or add sea animals",
                       goal.count, animals));
        } else if (breakableGlass(board) == 0) {
            level.error(
                "sea animals are freed when glass breaks, and this level has no glass that can break; add "
                "glass over the sea animals");
        }
    } else if (level_file::goalColour(goal.type) != ELE_NONE) {
        checkColourGoal(level, goal);
    }
}

}  // namespace

// Needs a built board, as it is used without a null check. A level without goals gets that one
// error and returns, so its star exits are not warned about as well.
void checkGoals(const LevelUnderCheck& level) {
    const BoardLayer& board = *level.board;
    if (board.collectItems.empty()) {
        level.error(
            "the level has no goals (\"num1\" to \"num10\" are all 0 or missing), so it can never be won; "
            "set at least one");
        return;
    }
    for (const CollectItem& goal : board.collectItems) checkGoal(level, goal);
    if (!hasGoal(board, COL_ITEMS_STAR)) {
        for (int exit : board.starExitIndexes) {
            // An exit is stored as row times columns plus column: on a board 9 wide, 25 is row 2,
            // column 7.
            level.warning(
                exit / board.columns, exit % board.columns,
                "this star exit is on a level without a star goal (\"num1\"), so no star ever comes "
                "onto the board; set \"num1\" or remove the exit");
        }
    }
}

}  // namespace lint
