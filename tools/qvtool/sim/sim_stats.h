// What the runs of one level add up to: the win rate with its 95 % interval
// (Wilson's, sound for small counts and for rates near 0 or 1), the stars,
// the moves left in won runs (the median and what the best 5 % of runs
// kept, the figure that best predicts how hard players find a level), score
// percentiles, reshuffles and dead-board losses per run, and the win rate
// when a lost run may play on with five more moves. Stuck runs are counted
// apart and left out of every other figure. Percentiles are nearest-rank.
// Depends on nothing but the run records.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "sim/sim_run.h"

namespace sim {

struct Rate {
    double rate = 0, low = 0, high = 0;  // fractions; all 0 without trials
};

struct LevelSummary {
    // Few distinct starting boards make the figures thinner than the runs suggest.
    int distinctStartingBoards = 0;
    int runs = 0, played = 0, wins = 0, winsWithMoreMoves = 0, deadBoardLosses = 0, shuffles = 0;
    long long swaps = 0;  // played, five more moves included
    Rate winRate, winRateWithMoreMoves;
    std::array<int, 3> stars{};  // won runs with 1, 2 and 3 stars
    std::optional<int> movesLeftMedian, movesLeftBest5;
    static constexpr std::array<int, 5> kScorePercentiles = {5, 25, 50, 75, 95};
    std::optional<std::array<int, 5>> scores;  // at kScorePercentiles
    double shufflesPerRun = 0, deadBoardLossesPerRun = 0, swapsPerRun = 0;
    std::vector<RunRecord> stuck;
};

Rate wilsonInterval(int successes, int trials);
// The nearest-rank percentile p (0 < p <= 100) of values (not empty).
int percentile(std::vector<int> values, int p);
LevelSummary summarize(const std::vector<RunRecord>& runs);

}  // namespace sim
