// The table of qvtool report: one row per level, in level order, with what
// the level is (its facts) and how the runs went (the simulator's summary,
// the winning scores that the star marks should split, the band check),
// and the kinds each level brings that no earlier level of the set held.
// Written as CSV (one line per level, for a spreadsheet) and as JSON (the
// same rows, with the moves left of every won run for the tuning pass).
// Depends on the simulator's figures and the level facts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "report/level_facts.h"
#include "sim/sim_stats.h"

namespace report {

struct ReportRow {
    LevelFacts facts;
    sim::LevelSummary summary;
    std::vector<std::string> newKinds;     // kinds first seen in the set at this level
    std::vector<int> movesLeftInWins;      // sorted, one per won run
    std::optional<int> wonScoreMedian;     // half the won runs score more
    std::optional<int> wonScoreBestFifth;  // a fifth of the won runs score more
    // Whether the win rate lies in the level's band; nothing without a band.
    std::optional<bool> inBand() const;
};

struct ReportSettings {
    std::string bot;
    long long seed = 1;
    int runs = 0, jobs = 1;
    double seconds = 0;  // wall-clock time the runs took
};

// The rows of levels in the order given (each level's runs in `runs`, stuck ones included).
std::vector<ReportRow> makeRows(std::vector<LevelFacts> levels,
                                const std::vector<std::vector<sim::RunRecord>>& runs);

std::string reportCsv(const std::vector<ReportRow>& rows);
std::string reportJson(const ReportSettings& settings, const std::vector<ReportRow>& rows);
// What a reader wants first: how many levels sit in their band, the hardest
// and easiest five, the rules a set should keep, and how fast the runs went.
std::string reportSummary(const ReportSettings& settings, const std::vector<ReportRow>& rows);

}  // namespace report
