#include "board/rules/scoring.h"

namespace board {
namespace {

constexpr int kComboBonusFrom = 3;
// Points per count of each tally entry; entries 0 and 7 are multiplied by the combo.
constexpr ScoreTally kPoints = {10, 100, 100, 100, 1000, 100, 0, 100, 15, 20, 25, 200, 240, 0};

}  // namespace

int reckonScore(const ScoreTally& tally, int combo) {
    int points = 0;
    for (std::size_t entry = 0; entry < kPoints.size(); ++entry) {
        bool byCombo = entry == kMatchCount || entry == kGlassCount;
        points += tally[entry] * kPoints[entry] * (byCombo ? combo : 1);
    }
    if (combo >= kComboBonusFrom) points += 30 * combo;
    return points;
}

int removalPoints(GemCellRemoveType why, int comboCount) {
    switch (why) {
        case REMOVE_EXPLOSIVE:
            return 20;
        case REMOVE_ROW:
        case REMOVE_COLUMN:
            return 15;
        case REMOVE_HYPERCUBE:
            return 25;
        default:  // a line-up, in the player's own wave or a later one
            return 10 * comboCount + 10;
    }
}

ScoreTallyEntry removalEntry(GemCellRemoveType why) {
    switch (why) {
        case REMOVE_EXPLOSIVE:
            return kExplosiveRemoveCount;
        case REMOVE_ROW:
        case REMOVE_COLUMN:
            return kLineRemoveCount;
        case REMOVE_HYPERCUBE:
            return kHypercubeRemoveCount;
        default:
            return kMatchCount;
    }
}

int starsFor(int score, const ConfigMapItem& level) {
    return score > level.scoreThree ? 3 : score > level.scoreTwo ? 2 : 1;
}

}  // namespace board
