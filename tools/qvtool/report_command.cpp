// qvtool report LEVEL.tmx ... --runs N [--seed N] [--bot random|greedy] [--jobs N] --out DIR:
// the difficulty curve of a level set. Every level is played N times by the
// bot, as qvtool sim plays it (run i with seed SEED + i), and DIR gets the
// table (report.csv, report.json) and its picture (difficulty.png); stdout
// gets the summary: levels in their band, the hardest and easiest five, and
// how fast the runs went. --jobs defaults to the machine's cores.
#include <unistd.h>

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
#include "platform/base/log.h"
#include "platform/base/ref.h"
#include "progress_line.h"
#include "report/difficulty_chart.h"
#include "report/report_table.h"
#include "sim_jobs.h"
#include "tool_support.h"

namespace qvtool {
namespace {

constexpr long long kMaxRuns = 100'000;
constexpr long long kMaxJobs = 256;

struct Options {
    std::vector<std::string> files;
    int runs = 0, jobs = 1;
    long long seed = 1;
    sim::BotKind bot = sim::BotKind::Greedy;
    std::filesystem::path out;
};

int cores() {
    long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return static_cast<int>(std::clamp<long>(n, 1, kMaxJobs));
}

bool numberIn(const Arguments& args, const char* option, long long low, long long high, long long& out,
              std::string& why) {
    std::optional<long long> value;
    if (!args.number(option, value, why)) return false;
    if (!value) return true;
    if (*value < low || *value > high) {
        why = std::string(option) + " must be from " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    out = *value;
    return true;
}

bool readOptions(const Arguments& args, Options& options, std::string& why) {
    long long runs = 0, jobs = cores();
    if (!numberIn(args, "--runs", 1, kMaxRuns, runs, why) ||
        !numberIn(args, "--seed", -(1LL << 47), 1LL << 47, options.seed, why) ||
        !numberIn(args, "--jobs", 1, kMaxJobs, jobs, why))
        return false;
    if (runs == 0) {
        why = "name --runs N";
        return false;
    }
    std::string botName = args.value("--bot").value_or("greedy");
    std::optional<sim::BotKind> bot = sim::botFromName(botName);
    if (!bot) {
        why = "--bot " + botName + ": the bots are random and greedy";
        return false;
    }
    std::optional<std::string> out = args.value("--out");
    if (!out || out->empty()) {
        why = "name --out DIR, the folder for the table and the picture";
        return false;
    }
    if (args.positionals().empty()) {
        why = "name the level files (LEVEL.tmx ...)";
        return false;
    }
    options.files = args.positionals();
    options.runs = static_cast<int>(runs);
    options.jobs = static_cast<int>(jobs);
    options.bot = *bot;
    options.out = *out;
    return true;
}

// The facts of every level, in level order; false with the level's last log line when one cannot be built.
bool readLevels(const std::vector<std::string>& files, std::vector<report::LevelFacts>& levels,
                std::vector<sim::SimLevel>& simLevels, std::string& why) {
    std::vector<std::string> sorted = files;
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return levelNumberOf(a) < levelNumberOf(b);
    });
    for (const std::string& given : sorted) {
        sim::SimLevel level{levelFileArgument(given), levelNumberOf(given)};
        takeLog();
        BoardLayer* board = BoardLayer::createLayerFromFile(level.file, level.number);
        if (!board) {
            std::vector<std::string> lines = takeLog();
            why = given + ": " + (lines.empty() ? "no board can be built from it" : lines.back());
            return false;
        }
        levels.push_back(report::levelFacts(*board, given, level.number));
        simLevels.push_back(level);
        qv::AutoreleasePool::current().drain();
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
    Arguments args(argc, argv, {});
    if (!args.error().empty()) return fail("report", args.error());
    Options options;
    std::string why;
    if (!readOptions(args, options, why)) return fail("report", why);
    std::error_code ec;
    std::filesystem::create_directories(options.out, ec);
    if (ec) return fail("report", options.out.string() + ": " + ec.message());

    HeadlessEngine engine(options.seed);
    ScratchDataFolder data;
    std::vector<report::LevelFacts> facts;
    std::vector<sim::SimLevel> levels;
    if (!readLevels(options.files, facts, levels, why)) return fail("report", why);
    // A board logs a line as it is built; thousands of runs would keep them all.
    qv::setLogSink([](const std::string&) {});

    std::vector<SimTask> tasks;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        for (int i = 0; i < options.runs; ++i) tasks.push_back({l, options.seed + i});
    }
    std::vector<sim::RunRecord> records;
    auto start = std::chrono::steady_clock::now();
    {
        ProgressLine progress("report", std::vector<std::size_t>(levels.size(), options.runs));
        if (!playTasks(levels, tasks, options.bot, options.jobs, records, why,
                       [&](std::size_t t) { progress.runDone(tasks[t].level); }))
            return fail("report", why);
    }
    report::ReportSettings settings{
        sim::botName(options.bot), options.seed, options.runs, options.jobs,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};

    std::vector<std::vector<sim::RunRecord>> runs(levels.size());
    for (std::size_t t = 0; t < tasks.size(); ++t) runs[tasks[t].level].push_back(records[t]);
    std::vector<report::ReportRow> rows = report::makeRows(std::move(facts), runs);
    std::string title = "Win rate per level: " + settings.bot + " bot, " + std::to_string(options.runs) +
                        " runs from seed " + std::to_string(options.seed);
    if (!writeFile(options.out / "report.csv", report::reportCsv(rows), why) ||
        !writeFile(options.out / "report.json", report::reportJson(settings, rows), why) ||
        !report::drawDifficultyChart(rows, title, (options.out / "difficulty.png").string(), why))
        return fail("report", why);
    std::string summary = report::reportSummary(settings, rows);
    std::fputs(summary.c_str(), stdout);
    std::printf("  wrote      %s, report.json, difficulty.png\n", (options.out / "report.csv").c_str());
    std::size_t stuck = 0;
    for (const report::ReportRow& row : rows) stuck += row.summary.stuck.size();
    // A stuck run is a fault of the game: the report stands, the status says so.
    if (stuck > 0)
        return fail("report", std::to_string(stuck) + " run(s) got stuck; qvtool sim replays them");
    return 0;
}

}  // namespace qvtool
