// qvtool sim (LEVEL.tmx | --level N | --all) --runs N [--seed N] [--bot random|greedy] [--jobs N] [--json]:
// a bot plays each level N times headless, on the real board code in
// virtual time, and the report says how the runs went: win rate and its
// spread, stars, moves left, scores, reshuffles, dead boards, what five
// more moves after a loss buy, and every stuck run with its seed. Run i of
// a level plays with seed SEED + i, so a run is replayed by naming its
// seed with --runs 1. --jobs spreads the runs over that many processes;
// the figures are the same whatever their number.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "board/board_layer.h"
#include "board/level_file.h"
#include "commands.h"
#include "platform/base/log.h"
#include "platform/base/ref.h"
#include "platform/io/file_utils.h"
#include "progress_line.h"
#include "sim_jobs.h"
#include "sim_report.h"
#include "tool_support.h"

namespace qvtool {
namespace {

constexpr int kLevelCount = 160;
constexpr long long kMaxRuns = 1'000'000;
// Every run's record is kept until the figures are made.
constexpr std::size_t kMaxRunsInAll = 10'000'000;
constexpr long long kMaxJobs = 256;

struct Options {
    SimSettings settings;
    int jobs = 1;
    bool json = false;
};

// A whole-number option within [low, high]; `fallback` when it is absent.
bool boundedNumber(const Arguments& args, const char* option, long long low, long long high,
                   std::optional<long long> fallback, long long& out, std::string& why) {
    std::optional<long long> value;
    if (!args.number(option, value, why)) return false;
    if (!value) value = fallback;
    if (!value) {
        why = std::string("name ") + option + " N";
        return false;
    }
    if (*value < low || *value > high) {
        why = std::string(option) + " must be from " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    out = *value;
    return true;
}

bool readOptions(const Arguments& args, Options& options, std::string& why) {
    long long runs = 0, seed = 1, jobs = 1;
    if (!boundedNumber(args, "--runs", 1, kMaxRuns, std::nullopt, runs, why) ||
        !boundedNumber(args, "--seed", -(1LL << 47), 1LL << 47, 1, seed, why) ||
        !boundedNumber(args, "--jobs", 1, kMaxJobs, 1, jobs, why))
        return false;
    std::string botName = args.value("--bot").value_or("greedy");
    std::optional<sim::BotKind> bot = sim::botFromName(botName);
    if (!bot) {
        why = "--bot " + botName + ": the bots are random and greedy";
        return false;
    }
    options.settings = {*bot, seed, static_cast<int>(runs)};
    options.jobs = static_cast<int>(jobs);
    options.json = args.has("--json");
    return true;
}

SimLevelReport numberedLevel(int number) {
    std::string file = qv::FileUtils::getInstance()->fullPathForFilename(level_file::contentName(number));
    return {{file, number}, "--level " + std::to_string(number), {}};
}

// The levels named by the arguments, in the order they are reported.
bool readLevels(const Arguments& args, std::vector<SimLevelReport>& levels, std::string& why) {
    std::optional<long long> number;
    if (!args.number("--level", number, why)) return false;
    int sources =
        static_cast<int>(args.positionals().size()) + (number ? 1 : 0) + (args.has("--all") ? 1 : 0);
    if (sources != 1) {
        why = "name one LEVEL.tmx, --level N or --all";
        return false;
    }
    if (args.has("--all")) {
        for (int n = 1; n <= kLevelCount; ++n) {
            if (qv::FileUtils::getInstance()->isFileExist(level_file::contentName(n)))
                levels.push_back(numberedLevel(n));
        }
        if (levels.empty()) why = "no level files (map/level1.tmx ...) in the search paths";
    } else if (number) {
        std::string name = level_file::contentName(static_cast<int>(*number));
        if (*number < 1 || *number > kLevelCount || !qv::FileUtils::getInstance()->isFileExist(name)) {
            why = "--level " + std::to_string(*number) + ": there is no " + name + " in the search paths";
            return false;
        }
        levels.push_back(numberedLevel(static_cast<int>(*number)));
    } else {
        const std::string& given = args.positionals()[0];
        std::string file = levelFileArgument(given);
        levels.push_back({{file, levelNumberOf(file)}, given, {}});
    }
    return !levels.empty();
}

// Each level must make a board before any run starts; the reason is the board's last word.
bool checkLevels(const std::vector<SimLevelReport>& levels, std::string& why) {
    for (const SimLevelReport& level : levels) {
        takeLog();
        BoardLayer* board = BoardLayer::createLayerFromFile(level.level.file, level.level.number);
        if (board) continue;
        std::vector<std::string> lines = takeLog();
        why = level.replayArgs + ": " + (lines.empty() ? "no board can be built from it" : lines.back());
        return false;
    }
    qv::AutoreleasePool::current().drain();
    return true;
}

}  // namespace

int runSim(int argc, char** argv) {
    Arguments args(argc, argv, {"--json", "--all"});
    if (!args.error().empty()) return fail("sim", args.error());
    Options options;
    std::vector<SimLevelReport> levels;
    std::string why;
    if (!readOptions(args, options, why) || !readLevels(args, levels, why)) return fail("sim", why);

    if (levels.size() * options.settings.runs > kMaxRunsInAll)
        return fail("sim",
                    "that is over " + std::to_string(kMaxRunsInAll) + " runs in all; ask for fewer at once");

    HeadlessEngine engine(options.settings.seed);
    ScratchDataFolder data;
    if (!checkLevels(levels, why)) return fail("sim", why);
    // A board logs a line as it is built; runs by the million would keep them all.
    qv::setLogSink([](const std::string&) {});

    std::vector<SimTask> tasks;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        for (int i = 0; i < options.settings.runs; ++i) tasks.push_back({l, options.settings.seed + i});
    }
    std::vector<sim::RunRecord> records;
    std::vector<sim::SimLevel> simLevels;
    for (const SimLevelReport& level : levels) simLevels.push_back(level.level);
    {
        ProgressLine progress("sim", std::vector<std::size_t>(levels.size(), options.settings.runs));
        if (!playTasks(simLevels, tasks, options.settings.bot, options.jobs, records, why,
                       [&](std::size_t t) { progress.runDone(tasks[t].level); }))
            return fail("sim", why);
    }

    std::size_t stuck = 0;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        auto first = records.begin() + static_cast<std::ptrdiff_t>(l * options.settings.runs);
        levels[l].summary = sim::summarize({first, first + options.settings.runs});
        stuck += levels[l].summary.stuck.size();
    }
    std::string out = options.json ? simJson(options.settings, levels) : simText(options.settings, levels);
    std::fputs(out.c_str(), stdout);
    // A stuck run is a fault of the game: the report stands, the status says so.
    if (stuck > 0) return fail("sim", std::to_string(stuck) + " run(s) got stuck; see the report");
    return 0;
}

}  // namespace qvtool
