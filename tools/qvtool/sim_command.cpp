// qvtool sim (LEVEL.tmx | --level N | --all) --runs N [--seed N] [--bot random|greedy] [--jobs N] [--json]:
// a bot plays each level N times headless, on the real board code in
// virtual time, and the report says how the runs went: win rate and its
// spread, stars, moves left, scores, reshuffles, dead boards, what five
// more moves after a loss buy, and every stuck run with its seed. Run i of
// a level plays with seed SEED + i, so a run is replayed by naming its
// seed with --runs 1. --jobs spreads the runs over that many processes;
// the figures are the same whatever their number.
#include <CLI/CLI.hpp>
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
#include "platform/render/texture_cache.h"
#include "sim_jobs.h"
#include "sim_report.h"
#include "tool_support.h"

namespace qvtool {
namespace {

constexpr int kLevelCount = 160;
constexpr long long kMaxRuns = 1'000'000;
constexpr long long kMaxJobs = 256;

struct Options {
    LevelChoice level;
    bool all = false;
    long long runs = 0;
    long long seed = 1;
    std::string bot = "greedy";
    long long jobs = 1;
    bool json = false;
};

void declareOptions(CLI::App& app, Options& options) {
    addLevelOptions(app, options.level);
    CLI::Option* all = app.add_flag("--all", options.all, "every level of the game, 1 to 160");
    all->excludes("LEVEL.tmx")->excludes("--level");
    app.add_option("--runs", options.runs, "how many rounds the bot plays of each level")
        ->required()
        ->check(wholeNumber())
        ->check(CLI::Range(1LL, kMaxRuns))
        ->option_text("N");
    app.add_option("--seed", options.seed, "the seed of the first run; run i plays with SEED + i (default 1)")
        ->check(wholeNumber())
        ->check(CLI::Range(-(1LL << 47), 1LL << 47))
        ->option_text("N");
    app.add_option("--bot", options.bot, "the player: random or greedy (default)")
        ->check(CLI::IsMember({"random", "greedy"}))
        ->option_text("random|greedy");
    app.add_option("--jobs", options.jobs, "worker processes that share the runs (default 1)")
        ->check(wholeNumber())
        ->check(CLI::Range(1LL, kMaxJobs))
        ->option_text("N");
    app.add_flag("--json", options.json, "prints the report as JSON");
}

SimLevelReport numberedLevel(int number) {
    std::string file = qv::FileUtils::getInstance()->fullPathForFilename(level_file::contentName(number));
    return {{file, number}, "--level " + std::to_string(number), {}};
}

// The levels named by the arguments, in the order they are reported.
bool readLevels(const Options& options, std::vector<SimLevelReport>& levels, std::string& why) {
    const std::optional<long long>& number = options.level.number;
    if (!options.all && !number && options.level.file.empty()) {
        why = "name one LEVEL.tmx, --level N or --all";
        return false;
    }
    if (options.all) {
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
        const std::string& given = options.level.file;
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
    CLI::App app("A bot plays each level many times headless and the report says how the runs went.",
                 "qvtool sim");
    Options options;
    declareOptions(app, options);
    if (std::optional<int> status = readOptions(app, kSimUsage, argc, argv)) return *status;
    std::vector<SimLevelReport> levels;
    std::string why;
    if (!readLevels(options, levels, why)) return fail("sim", why);
    SimSettings settings{*sim::botFromName(options.bot), options.seed, static_cast<int>(options.runs)};

    HeadlessEngine engine(settings.seed);
    ScratchDataFolder data;
    // Nothing is drawn, the level check's board included: pictures only give their size.
    qv::TextureCache::getInstance()->setDecodeWhenDrawn(true);
    if (!checkLevels(levels, why)) return fail("sim", why);
    std::vector<sim::SimLevel> simLevels;
    for (const SimLevelReport& level : levels) simLevels.push_back(level.level);
    std::vector<std::vector<sim::RunRecord>> records;
    if (!playLevels(simLevels, settings.runs, settings.seed, settings.bot, static_cast<int>(options.jobs),
                    "sim", records, why))
        return fail("sim", why);

    std::size_t stuck = 0;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        levels[l].summary = sim::summarize(records[l]);
        stuck += levels[l].summary.stuck.size();
    }
    std::string out = options.json ? simJson(settings, levels) : simText(settings, levels);
    std::fputs(out.c_str(), stdout);
    // A stuck run is a fault of the game: the report stands, the status says so.
    if (stuck > 0) return fail("sim", std::to_string(stuck) + " run(s) got stuck; see the report");
    return 0;
}

}  // namespace qvtool
