// Scoring: the tally of what one removal wave removed and the points it is
// worth, the points shown over each removed piece, and the stars a score
// earns.
// Depends on the board's vocabulary only.
#pragma once

#include <array>

#include "board/board_types.h"

namespace board {

// What one removal wave removed; entries 6 and 13 are never fed.
using ScoreTally = std::array<int, 14>;
enum ScoreTallyEntry {
    kMatchCount = 0,  // pieces lined up, at 10 × combo each
    kVirusCount = 1,
    kLeafCount = 2,
    kStoneHitCount = 3,
    kSeaAnimalCount = 4,
    kCloudHitCount = 5,
    kGlassCount = 7,  // glass layers, at 100 × combo each
    kLineRemoveCount = 8,
    kExplosiveRemoveCount = 9,
    kHypercubeRemoveCount = 10,
    kLineFiredCount = 11,
    kExplosiveFiredCount = 12,
};

// The points of the tally for the wave's combo value (1 in the first wave
// of a move), with 30 × combo more from the third wave on.
int reckonScore(const ScoreTally& tally, int combo);
// The points shown over a piece removed for `why` in the wave after `comboCount` waves.
int removalPoints(GemCellRemoveType why, int comboCount);
// The tally entry a piece removed for `why` feeds.
ScoreTallyEntry removalEntry(GemCellRemoveType why);
// 3 above the third threshold, 2 above the second, else 1.
int starsFor(int score, const ConfigMapItem& level);

// The floating label of points over a piece: none for 0 or less; it rises
// 45 units for 100 or more, else 40 over glass and 20 over anything else.
inline bool showsScoreLabel(int points) {
    return points > 0;
}
inline float scoreLabelRise(int points, bool overGlass) {
    return points >= 100 ? 45.0f : overGlass ? 40.0f : 20.0f;
}

}  // namespace board
