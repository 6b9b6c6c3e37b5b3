// qvtool report LEVEL.tmx ... --runs N --out DIR [--seed N] [--bot random|greedy] [--jobs N]:
// the difficulty curve of a level set. Every level is played N times by the
// bot, as qvtool sim plays it (run i with seed SEED + i), and DIR gets the
// table (report.csv, report.json) and its picture (difficulty.png); stdout
// gets the summary: levels in their band, the hardest and easiest five, and
// how fast the runs went. --jobs defaults to the machine's cores.
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "board/board_layer.h"
#include "commands.h"
#include "platform/base/ref.h"
#include "report/difficulty_chart.h"
#include "report/report_table.h"
#include "sim_jobs.h"
#include "tool_support.h"

namespace qvtool {
namespace {

constexpr long long kMaxRuns = 1'000'000;
constexpr long long kMaxJobs = 256;

long long cores() {
    return std::clamp<long long>(::sysconf(_SC_NPROCESSORS_ONLN), 1, kMaxJobs);
}

struct Options {
    std::vector<std::string> files;
    long long runs = 0, seed = 1, jobs = cores();
    std::string bot = "greedy";
    std::string out;
};

void declareOptions(CLI::App& app, Options& options) {
    app.add_option("LEVEL.tmx", options.files, "the level files of the set")->required();
    app.add_option("--runs", options.runs, "how many rounds the bot plays of each level")
        ->required()
        ->check(wholeNumber())
        ->check(CLI::Range(1LL, kMaxRuns))
        ->option_text("N");
    app.add_option("--out", options.out, "the folder for report.csv, report.json and difficulty.png")
        ->required()
        ->option_text("DIR");
    app.add_option("--seed", options.seed, "the seed of the first run; run i plays with SEED + i (default 1)")
        ->check(wholeNumber())
        ->check(CLI::Range(-(1LL << 47), 1LL << 47))
        ->option_text("N");
    app.add_option("--bot", options.bot, "the player: random or greedy (default)")
        ->check(CLI::IsMember({"random", "greedy"}))
        ->option_text("random|greedy");
    app.add_option("--jobs", options.jobs,
                   "worker processes that share the runs (default: the machine's cores)")
        ->check(wholeNumber())
        ->check(CLI::Range(1LL, kMaxJobs))
        ->option_text("N");
}

// The facts of every level, in level order, from its board; false with the
// board's last word when one cannot be built.
bool readLevels(const std::vector<std::string>& files, std::vector<report::LevelFacts>& levels,
                std::vector<sim::SimLevel>& simLevels, std::string& why) {
    std::vector<std::string> sorted = files;
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return levelNumberOf(a) < levelNumberOf(b);
    });
    for (const std::string& given : sorted) {
        BoardLayer* board = buildBoard({given, std::nullopt}, why);
        if (!board) {
            why = given + ": " + why;
            return false;
        }
        levels.push_back(report::levelFacts(*board, given, levelNumberOf(given)));
        simLevels.push_back({levelFileArgument(given), levelNumberOf(given)});
        board->removeFromParent();
    }
    return true;
}

bool writeFile(const std::filesystem::path& path, const std::string& text, std::string& why) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (out.flush()) return true;
    why = path.string() + ": cannot be written";
    return false;
}

}  // namespace

int runReport(int argc, char** argv) {
    CLI::App app("Plays a level set many times and draws its difficulty curve: a table and a picture.",
                 "qvtool report");
    Options options;
    declareOptions(app, options);
    if (std::optional<int> status = readOptions(app, kReportUsage, argc, argv)) return *status;
    std::filesystem::path out = options.out;
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) return fail("report", options.out + ": " + ec.message());
    const int runs = static_cast<int>(options.runs), jobs = static_cast<int>(options.jobs);
    sim::BotKind bot = *sim::botFromName(options.bot);
    std::string why;

    HeadlessEngine engine(options.seed);
    ScratchDataFolder data;
    std::vector<report::LevelFacts> facts;
    std::vector<sim::SimLevel> levels;
    if (!readLevels(options.files, facts, levels, why)) return fail("report", why);
    std::vector<std::vector<sim::RunRecord>> records;
    auto start = std::chrono::steady_clock::now();
    if (!playLevels(levels, runs, options.seed, bot, jobs, "report", records, why))
        return fail("report", why);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report::ReportSettings settings{options.bot, options.seed, runs, jobs, seconds};

    std::vector<report::ReportRow> rows = report::makeRows(std::move(facts), records);
    std::string title = "Win rate per level: " + settings.bot + " bot, " + std::to_string(runs) +
                        " runs from seed " + std::to_string(options.seed);
    if (!writeFile(out / "report.csv", report::reportCsv(rows), why) ||
        !writeFile(out / "report.json", report::reportJson(settings, rows), why) ||
        !report::drawDifficultyChart(rows, title, (out / "difficulty.png").string(), why))
        return fail("report", why);
    std::string summary = report::reportSummary(settings, rows);
    std::fputs(summary.c_str(), stdout);
    std::printf("  wrote      %s, report.json, difficulty.png\n", (out / "report.csv").c_str());
    std::size_t stuck = 0;
    for (const report::ReportRow& row : rows) stuck += row.summary.stuck.size();
    // A stuck run is a fault of the game: the report stands, the status says so.
    if (stuck > 0)
        return fail("report", std::to_string(stuck) + " run(s) got stuck; qvtool sim replays them");
    return 0;
}

}  // namespace qvtool
