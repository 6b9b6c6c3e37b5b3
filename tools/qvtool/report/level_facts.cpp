/*
 * Boils a built board down to a plain record for the report. Kind names found in the goals, the
 * cells and the board's height gather in one set, which is then read out in the order of
 * kindNames(), so duplicates vanish and a kind missing from that list is dropped without notice.
 * The band and the idea stay empty when the board has no map.
 */
#include "report/level_facts.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "board/board_layer.h"
#include "platform/io/tiled_map.h"

namespace report {
namespace {

// By COL_ITEMS_TYPE, 1 to 10.
const char* const kGoalNames[] = {"",       "star",  "glass", "diamond", "animal", "red",
                                  "orange", "green", "blue",  "yellow",  "pink"};

// The types from COL_ITEMS_RED up share one kind, while those before it keep their own: a glass
// goal gives "glass-goal", but red and pink goals both give "colour-goal".
std::string goalKind(COL_ITEMS_TYPE type) {
    if (type >= COL_ITEMS_RED) return "colour-goal";
    return std::string(kGoalNames[type]) + "-goal";
}

// The kinds the cells show.
void cellKinds(const BoardLayer& board, std::set<std::string>& kinds) {
    for (std::size_t i = 0; i < board.cells.size(); ++i) {
        // Glass is looked at before the null check, so a place without a cell object still counts
        // its glass. One index serves both containers, so glassCells must be at least as long as
        // cells.
        if (board.glassCells[i]) kinds.insert("glass");
        const GemCellEx* cell = board.cells[i];
        if (!cell) continue;
        if (cell->isLock) kinds.insert("lock");
        switch (cell->specilElement) {
            case ELE_STONE:
                kinds.insert("stone");
                break;
            case ELE_CLOUD:
                kinds.insert("cloud");
                break;
            case ELE_LEAF:
                kinds.insert("leaf");
                break;
            case ELE_VIRUS:
                kinds.insert("virus");
                break;
            case ELE_VIRUS_MAKER:
                kinds.insert("virus-source");
                break;
            case ELE_BOMB:
                kinds.insert("countdown-bomb");
                break;
            default:
                break;
        }
        if (cell->modifier == MODIFIER_HYPERCUBE) {
            kinds.insert("colour-bomb");
        } else if (cell->modifier != MODIFIER_NONE) {
            kinds.insert("special");
        }
    }
}

// A property that is not a string reads as empty text, which parseBand() turns into no band.
std::string stringProperty(const qv::TiledMap& map, const char* name) {
    const qv::Value& value = map.getProperty(name);
    return value.type() == qv::Value::Type::String ? value.asString() : std::string();
}

}  // namespace

const std::vector<std::string>& kindNames() {
    static const std::vector<std::string> kNames = {
        "colour-goal",    "glass-goal", "diamond-goal", "animal-goal", "star-goal", "stone",
        "glass",          "lock",       "cloud",        "leaf",        "virus",     "virus-source",
        "countdown-bomb", "special",    "colour-bomb",  "scrolling"};
    return kNames;
}

std::optional<Band> parseBand(const std::string& text) {
    Band band;
    const char* end = text.data() + text.size();
    // from_chars skips no leading blanks and stops at the first character that cannot belong to
    // the number. For "60-95" it reads 60 and leaves dash on the hyphen; the second call reads 95
    // and has to finish exactly at the end. So "60", "60-", "60-95%" and "95-60" all give nothing.
    auto [dash, lowError] = std::from_chars(text.data(), end, band.low);
    if (lowError != std::errc() || dash == end || *dash != '-') return std::nullopt;
    auto [last, highError] = std::from_chars(dash + 1, end, band.high);
    if (highError != std::errc() || last != end) return std::nullopt;
    if (band.low < 0 || band.low > band.high || band.high > 100) return std::nullopt;
    return band;
}

LevelFacts levelFacts(const BoardLayer& board, const std::string& file, int number) {
    LevelFacts facts;
    facts.file = file;
    facts.number = number;
    facts.columns = board.columns;
    facts.rows = board.rows;
    facts.shownRows = board.configMapItem.row;
    facts.colours = board.colorCount;
    facts.moves = board.configMapItem.moves;
    facts.goals = board.collectItems;
    facts.scoreTwo = board.configMapItem.scoreTwo;
    facts.scoreThree = board.configMapItem.scoreThree;
    std::set<std::string> kinds;
    for (const CollectItem& goal : board.collectItems) kinds.insert(goalKind(goal.type));
    cellKinds(board, kinds);
    if (board.rows > board.configMapItem.row) kinds.insert("scrolling");
    for (const std::string& name : kindNames()) {
        if (kinds.count(name)) facts.kinds.push_back(name);
    }
    if (board.tiledMap) {
        facts.band = parseBand(stringProperty(*board.tiledMap, "band"));
        facts.idea = stringProperty(*board.tiledMap, "idea");
    }
    return facts;
}

const char* goalName(COL_ITEMS_TYPE type) {
    return type >= COL_ITEMS_STAR && type <= COL_ITEMS_PINK ? kGoalNames[type] : "?";
}

std::string goalsText(const std::vector<CollectItem>& goals) {
    std::string text;
    for (const CollectItem& goal : goals) {
        if (!text.empty()) text += ", ";
        text += std::to_string(goal.count) + " " + goalName(goal.type);
    }
    return text;
}

}  // namespace report
