// The tutorial of a level ("help/guide<N>.json" beside the level's folder)
// checked against the level: a file the game would skip, cell references
// that name no piece (nothing, a position off the board, a hole, an empty
// position), explanations that are not there, and move steps the player
// could not follow: no finger, a finger on pieces that are not neighbours or
// cannot be swapped, or a swap that makes no line with the pieces the level
// itself places (the random fill must not be needed for the tutorial to go
// on). Two touch steps in a row end at the same touch: a warning.
#include <cstdlib>
#include <filesystem>

#include "board/board_layer.h"
#include "board/level_file.h"
#include "lint/lint_checks.h"
#include "platform/io/file_utils.h"
#include "platform/io/guide_file.h"
#include "platform/io/layout_reader.h"
#include "platform/io/tiled_map.h"

namespace lint {
namespace {

constexpr const char* kReferenceForm =
    "a reference is \"_matrixNode_\" with the row digit at position 15 and the column digit at 19, as in "
    "\"_matrixNode_row3col5\"";

// What the level file itself places at a position.
level_file::ElementTile placedAt(const qv::TiledMap& map, const BoardLayer& board, int row, int col) {
    qv::TiledLayer* elements = map.getLayer("elements");
    if (!elements || !board.cellInBoard(row, col)) return {};
    return level_file::decodeElementGid(elements->getTileGIDAt(col, board.rows - 1 - row));
}

class GuideCheck {
public:
    GuideCheck(const LevelUnderCheck& level, std::string shownName)
        : level_(level), board_(*level.board), name_(std::move(shownName)) {}

    void step(const qv::GuideStep& s, int number, bool afterTouchStep) {
        where_ = name_ + ", step " + std::to_string(number) + ": ";
        for (const std::string& reference : s.hilightArea) pieceAt(reference, "a lifted cell");
        if (s.csbFileName &&
            !qv::FileUtils::getInstance()->isFileExist(qv::LayoutReader::layoutFileFor(*s.csbFileName)))
            level_.error(where_ + "there is no layout \"" + *s.csbFileName + "\" to explain the step");
        if (s.shouldTouchGoon) {
            if (afterTouchStep)
                level_.warning(where_ +
                               "a touch step right after another ends at the same touch, unseen; put a move "
                               "step between them or make them one");
            return;
        }
        if (!s.finger) {
            level_.error(
                where_ +
                "a move step needs a finger on the two pieces to swap; without one the game ends it at "
                "a touch (make it a touch step with \"shouldTouchGoon\": \"true\")");
            return;
        }
        checkSwap(*s.finger);
    }

private:
    // The piece a reference names, or null and an error saying why not.
    const GemCellEx* pieceAt(const std::string& reference, const char* what) const {
        std::optional<qv::GuideCell> at = qv::guideCellReference(reference);
        if (!at) {
            level_.error(where_ + what + " \"" + reference + "\" names no cell; " + kReferenceForm);
            return nullptr;
        }
        if (!board_.cellInBoard(at->row, at->col)) {
            level_.error(where_ + format("%s names row %d, column %d, off the board (%d x %d)", what, at->row,
                                         at->col, board_.rows, board_.columns));
            return nullptr;
        }
        const GemCellEx* cell = board_.safeGetCell(at->row, at->col, true);
        const char* why = !cell ? "an empty position" : cell->specilElement == ELE_GAP ? "a hole" : nullptr;
        if (why)
            level_.error(at->row, at->col, where_ + what + " names " + why + ", where there is no piece");
        return why ? nullptr : cell;
    }

    void checkSwap(const qv::GuideFinger& finger) const {
        const GemCellEx* a = pieceAt(finger.position, "the finger's start");
        const GemCellEx* b = pieceAt(finger.endposition, "the finger's end");
        if (!a || !b) return;
        for (const GemCellEx* cell : {a, b}) {
            if (!board_.cellInCurShowBoard(cell->row, cell->col))
                level_.error(cell->row, cell->col,
                             where_ + "the finger names a piece outside the rows shown");
            else if (!board_.canTakePartInSwap(cell))
                level_.error(
                    cell->row, cell->col,
                    where_ + "the finger names a piece that cannot be swapped (locked or an obstacle)");
        }
        if (std::abs(a->row - b->row) + std::abs(a->col - b->col) != 1) {
            level_.error(a->row, a->col,
                         where_ + format("the finger goes from row %d, column %d to row %d, column %d: not "
                                         "neighbours, so the two can never be swapped",
                                         a->row, a->col, b->row, b->col));
            return;
        }
        if (!standsOnPlacedPieces(*a, *b))
            level_.error(a->row, a->col,
                         where_ +
                             "the finger's swap makes no line with the pieces the level places, so it may "
                             "be refused on some boards; place the pieces of the line in the level");
    }

    // Whether the swap of a and b stands with only the level's own pieces on the board.
    bool standsOnPlacedPieces(const GemCellEx& a, const GemCellEx& b) const {
        level_file::ElementTile ta = placedAt(level_.map, board_, a.row, a.col);
        level_file::ElementTile tb = placedAt(level_.map, board_, b.row, b.col);
        auto bomb = [](const level_file::ElementTile& t) {
            return t.kind == level_file::ElementKind::ColourBomb;
        };
        auto special = [&](const level_file::ElementTile& t) {
            return bomb(t) || t.modifier != MODIFIER_NONE;
        };
        if ((bomb(ta) && tb.colour != ELE_NONE) || (bomb(tb) && ta.colour != ELE_NONE)) return true;
        if (special(ta) && special(tb)) return true;
        // After the swap a's colour stands at b and b's at a.
        auto colourAt = [&](int row, int col) {
            if (row == a.row && col == a.col) return tb.colour;
            if (row == b.row && col == b.col) return ta.colour;
            return placedAt(level_.map, board_, row, col).colour;
        };
        auto lineThrough = [&](int row, int col) {
            ELE_TYPE colour = colourAt(row, col);
            if (colour == ELE_NONE) return false;
            for (auto [dRow, dCol] : {std::pair(0, 1), std::pair(1, 0)}) {
                int length = 1;
                for (int sign : {-1, 1}) {
                    for (int r = row + sign * dRow, c = col + sign * dCol;
                         board_.cellInBoard(r, c) && colourAt(r, c) == colour;
                         r += sign * dRow, c += sign * dCol)
                        ++length;
                }
                if (length >= 3) return true;
            }
            return false;
        };
        return lineThrough(a.row, a.col) || lineThrough(b.row, b.col);
    }

    const LevelUnderCheck& level_;
    const BoardLayer& board_;
    std::string name_;
    std::string where_;
};

}  // namespace

std::string guideFileBeside(const std::string& levelFile) {
    std::filesystem::path level = qv::FileUtils::getInstance()->fullPathForFilename(levelFile);
    std::string stem = level.stem().string();
    if (stem.rfind("level", 0) != 0 || stem.size() == 5 ||
        stem.find_first_not_of("0123456789", 5) != std::string::npos)
        return "";
    std::filesystem::path guide =
        level.parent_path().parent_path() / "help" / ("guide" + stem.substr(5) + ".json");
    std::error_code ec;
    return std::filesystem::is_regular_file(guide, ec) ? guide.string() : "";
}

void checkGuide(const LevelUnderCheck& level, const std::string& guideFile) {
    std::string shown = "help/" + std::filesystem::path(guideFile).filename().string();
    qv::GuideReading reading = qv::readGuideFile(guideFile);
    if (!reading.guide) {
        level.error(shown + ": the game skips this tutorial: " + reading.error);
        return;
    }
    GuideCheck check(level, shown);
    bool afterTouchStep = false;
    for (std::size_t i = 0; i < reading.guide->steps.size(); ++i) {
        const qv::GuideStep& s = reading.guide->steps[i];
        check.step(s, static_cast<int>(i) + 1, afterTouchStep);
        afterTouchStep = s.shouldTouchGoon;
    }
}

}  // namespace lint
