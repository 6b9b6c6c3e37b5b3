// The report of qvtool sim: per level, what its runs add up to, as readable
// text or as JSON, with every stuck run's seed, reason and a command line
// that replays it.
#pragma once

#include <string>
#include <vector>

#include "sim/sim_stats.h"

namespace qvtool {

struct SimLevelReport {
    sim::SimLevel level;
    std::string replayArgs;  // how qvtool names the level: "--level 3" or the file
    sim::LevelSummary summary;
};

struct SimSettings {
    sim::BotKind bot = sim::BotKind::Greedy;
    long long seed = 1;
    int runs = 0;
};

std::string simText(const SimSettings& settings, const std::vector<SimLevelReport>& levels);
std::string simJson(const SimSettings& settings, const std::vector<SimLevelReport>& levels);

}  // namespace qvtool
