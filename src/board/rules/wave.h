// The removal pass of one wave, over the marks the match pass and the
// effects left: pieces turning into their new specials, the side effects of
// each cleared gem (the glass under it breaks; unless an effect took it, the
// viruses and leaves beside it go and the stones and clouds beside it take
// a hit), then every marked piece of the board goes, unless it turns into
// its pending special, only loses its lock, or is an obstacle that takes a
// hit. The tally books what went. What happened comes back in order, for
// the board to show: effects, labels, goal items, pieces leaving.
// Depends on the grid, the obstacles, the goals and the scoring.
#pragma once

#include <vector>

#include "board/rules/grid.h"
#include "board/rules/scoring.h"

namespace board {

struct WaveEvent {
    enum Kind {
        TakeFormSoon,  // the piece turns into its special shortly
        GlassCracked,  // the glass lost a layer; `value` is how many it had
        StoneHit,      // the stone took a hit; `value` is the hits it had left
        LockRemoved,   // the lock came off the piece
        Label,         // `value` points shown over the piece
        Goal,          // the piece (or glass) counts for goal kind `value` (0: none)
        Gone,          // the piece (or glass) leaves: it shrinks away first unless `value` is 0
    };
    Kind kind;
    int id;  // the piece or glass
    int value = 0;
};

struct WaveResult {
    std::vector<WaveEvent> events;
    bool virusDestroyed = false;
    bool glassDestroyed = false;  // the sea animals are to be looked at
};

// The removal pass of the wave that follows `comboCount` waves of this move.
WaveResult removalWave(Grid& grid, ScoreTally& tally, int comboCount);
// The end of a wave: no piece is marked, turning special or reached any more.
void resetInvincibleStatus(Grid& grid);

}  // namespace board
