// The level's numbers, and the map shapes the game refuses: the rules are
// the loader's own (level_file); only the words are the checker's.
#include "board/level_file.h"
#include "lint/lint_checks.h"
#include "platform/io/tiled_map.h"

namespace lint {
namespace {

// Both ends count, hence the + 1. This relies on the gem colours being consecutive values from
// ELE_RED to ELE_PINK.
constexpr int kMaxColours = ELE_PINK - ELE_RED + 1;  // the gem colours a level can use

// Tells a property that is missing from one written as 0, which a plain number cannot show.
bool isSet(const qv::TiledMap& map, const char* property) {
    return !map.getProperty(property).isNull();
}

// Picks the words for a fault findUnusable has already found; it does not decide whether there is
// one. The order matters: each branch relies on the earlier ones having failed, and the last takes
// it for granted that the window is higher than the map.
void reportWindowOutsideMap(const LevelUnderCheck& level) {
    int columns = static_cast<int>(level.map.getMapSize().width);
    int rows = static_cast<int>(level.map.getMapSize().height);
    int shown = level_file::readConfigMapItem(level.map).row;
    if (columns < 1 || rows < 1) {
        level.error(
            format("the map is %d x %d tiles; a board needs at least one row and one column", columns, rows));
    } else if (shown < 1) {
        // Catches negative values, since a "row" of 0 stands for 9 rows.
        level.error(format("\"row\" is %d; set it to the number of rows shown at once (0 shows 9)", shown));
    } else if (!isSet(level.map, "row") || level_file::intProperty(level.map, "row") == 0) {
        // Without this case the designer would read of a 9 they never wrote. A map 7 rows high
        // with no "row" is told that 9 rows are shown and to set "row" to 7.
        level.error(
            format("\"row\" is not set, so 9 rows are shown, but the map is only %d rows high; "
                   "set \"row\" to %d or add rows to the map",
                   rows, rows));
    } else {
        level.error(format(
            "\"row\" is %d but the map is only %d rows high; lower \"row\" to %d or add rows to the map",
            shown, rows, rows));
    }
}

// Star scores must rise strictly, while "score_max" may equal "score_three". Scores of 1000, 1000
// and 3000 with a maximum of 3000 give one error, for the second star. Each pair is compared on
// its own, so one wrong number can give two errors.
void checkScores(const LevelUnderCheck& level, const ConfigMapItem& config) {
    if (config.scoreOne >= config.scoreTwo) {
        level.error(
            format("\"score_two\" (%d) must be above \"score_one\" (%d): two stars must need more points "
                   "than one",
                   config.scoreTwo, config.scoreOne));
    }
    if (config.scoreTwo >= config.scoreThree) {
        level.error(
            format("\"score_three\" (%d) must be above \"score_two\" (%d): three stars must need more "
                   "points than two",
                   config.scoreThree, config.scoreTwo));
    }
    if (config.scoreMax < config.scoreThree) {
        level.error(
            format("\"score_max\" (%d) is below \"score_three\" (%d): the score bar would end before the "
                   "third star; raise \"score_max\"",
                   config.scoreMax, config.scoreThree));
    }
}

}  // namespace

// Every problem the loader's rule returns becomes one error, in the order returned. This needs
// only the map, so it works when the board is null.
void checkUsable(const LevelUnderCheck& level) {
    for (const level_file::Unusable& problem : level_file::findUnusable(level.map)) {
        if (problem.kind == level_file::Unusable::Kind::WindowOutsideMap) {
            reportWindowOutsideMap(level);
        } else if (problem.kind == level_file::Unusable::Kind::ObjectNumber) {
            // The object index counts from 0, and the message counts from 1.
            level.error(
                "object " + std::to_string(problem.object + 1) + " of the \"object\" layer has an " +
                problem.field +
                " that is no finite number within the map, so the game refuses the level; fix it in Tiled");
        } else {
            level.error(
                problem.row, problem.col,
                "this element has no board square under it, so the game refuses the level; add a \"bg\" "
                "tile here or remove the element");
        }
    }
}

// Works on the settings as the loader reads them, so its defaults are already in place when the
// values are compared. The board is not touched.
void checkSettings(const LevelUnderCheck& level) {
    ConfigMapItem config = level_file::readConfigMapItem(level.map);
    // Zero and negative moves are both errors; only the wording depends on whether the file states
    // the property.
    if (config.moves <= 0) {
        level.error(
            isSet(level.map, "moves")
                ? format("no moves: \"moves\" is %d; set it to the moves the player has", config.moves)
                : std::string("no moves: \"moves\" is missing; set it to the moves the player has"));
    }
    checkScores(level, config);
    // 0 passes silently because it keeps the default of 5 colours. Negative numbers and those
    // above kMaxColours are errors, 1 and 2 only a warning, and 3 up to kMaxColours give nothing.
    if (config.colorNum < 0 || config.colorNum > kMaxColours) {
        level.error(
            format("\"color_num\" is %d; use 1 to %d colours (0 keeps 5)", config.colorNum, kMaxColours));
    } else if (config.colorNum == 1 || config.colorNum == 2) {
        level.warning(
            format("\"color_num\" is %d: with fewer than 3 colours the new pieces keep lining up, "
                   "and a move may never come to rest (qvtool sim reports such runs as stuck)",
                   config.colorNum));
    }
}

}  // namespace lint
