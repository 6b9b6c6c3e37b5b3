/*
 * Condenses the records of many rounds into one summary. A single pass tallies counters and
 * gathers scores and moves left; rates, percentiles and averages are worked out from those totals,
 * so they must follow the loop.
 */
#include "sim/sim_stats.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace sim {
namespace {

constexpr double kZ95 = 1.959963984540054;

}  // namespace

// The centre is pulled towards one half, less so as trials grow: 5 of 10 gives 0.5, from about
// 0.237 to 0.763. Without trials a default Rate avoids dividing by zero.
Rate wilsonInterval(int successes, int trials) {
    if (trials <= 0) return {};
    double n = trials, p = successes / n, z2 = kZ95 * kZ95;
    double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    // At the ends the bound is exact: rounding must not make a rate of 0 look above 0.
    double low = successes <= 0 ? 0.0 : std::max(0.0, centre - half);
    double high = successes >= trials ? 1.0 : std::min(1.0, centre + half);
    return {p, low, high};
}

// Nearest rank, so the result is a value that occurred: of ten values, p = 95 gives 9.5, rounded
// up to the tenth. The list must not be empty; summarize checks first.
int percentile(std::vector<int> values, int p) {
    std::sort(values.begin(), values.end());
    auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

LevelSummary summarize(const std::vector<RunRecord>& runs) {
    LevelSummary s;
    s.runs = static_cast<int>(runs.size());
    std::vector<int> movesLeft, scores;
    std::set<std::uint64_t> boards;
    for (const RunRecord& run : runs) {
        boards.insert(run.startingBoard);
        // Stuck runs count towards the distinct boards but not towards played, which every rate
        // and average divides by.
        if (run.result == RunRecord::kStuck) {
            s.stuck.push_back(run);
            continue;
        }
        ++s.played;
        scores.push_back(run.score);
        s.shuffles += run.shuffles;
        s.swaps += run.swapsPlayed;
        if (run.result == RunRecord::kWon) {
            ++s.wins;
            if (run.stars >= 1 && run.stars <= 3) ++s.stars[run.stars - 1];
            movesLeft.push_back(run.movesLeft);
        }
        if (run.wonWithMoreMoves) ++s.winsWithMoreMoves;
        if (run.deadBoard) ++s.deadBoardLosses;
    }
    s.distinctStartingBoards = static_cast<int>(boards.size());
    s.winRate = wilsonInterval(s.wins, s.played);
    // The two counts never overlap: playRun sets wonWithMoreMoves only for lost rounds.
    s.winRateWithMoreMoves = wilsonInterval(s.wins + s.winsWithMoreMoves, s.played);
    if (!movesLeft.empty()) {
        s.movesLeftMedian = percentile(movesLeft, 50);
        s.movesLeftBest5 = percentile(movesLeft, 95);
    }
    if (!scores.empty()) {
        std::array<int, 5> at{};
        for (std::size_t i = 0; i < at.size(); ++i)
            at[i] = percentile(scores, LevelSummary::kScorePercentiles[i]);
        s.scores = at;
    }
    if (s.played > 0) {
        s.shufflesPerRun = static_cast<double>(s.shuffles) / s.played;
        s.swapsPerRun = static_cast<double>(s.swaps) / s.played;
        s.deadBoardLossesPerRun = static_cast<double>(s.deadBoardLosses) / s.played;
    }
    return s;
}

}  // namespace sim
