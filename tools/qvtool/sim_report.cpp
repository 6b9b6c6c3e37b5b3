/*
 * Turns the summaries of a simulation into one string for the caller to print, either as text for
 * people or as a single line of JSON. Both forms walk the levels in the order given and read the
 * same LevelSummary, so a new figure has to be added to levelText and to levelJson. Little is
 * computed here beyond percentages, the seed range and the grouping of repeated swaps. Both forms
 * end a level with its stuck runs and get their command lines from replayCommand.
 */
#include "sim_report.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdarg>
#include <cstdio>

#include "board/move_player.h"
#include "sim/figures_json.h"

namespace qvtool {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The result holds at most 511 characters, as vsnprintf stops at the buffer's size and keeps one
// byte for the end mark. A text without a bound, such as a list of swaps, is therefore joined from
// short pieces with +=.
std::string format(const char* pattern, ...) {
    char text[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

// The fields are fractions, so each is multiplied by 100: 0.5 with bounds 0.237 and 0.763 reads
// "50.0 % (95 % interval 23.7-76.3 %)".
std::string percent(const sim::Rate& r) {
    return format("%.1f %% (95 %% interval %.1f-%.1f %%)", 100 * r.rate, 100 * r.low, 100 * r.high);
}

// The swaps in order, a swap made again and again once with its count.
std::string swapsText(const std::vector<sim::Swap>& swaps) {
    std::string text;
    for (std::size_t i = 0; i < swaps.size();) {
        // Finds the next swap that differs from this one, and i then jumps there. For A A A B the
        // first pass stops at 3 and adds (x3), the second writes B alone. Only neighbours are
        // joined, which keeps the order of play.
        std::size_t same = i + 1;
        while (same < swaps.size() && swaps[same] == swaps[i]) ++same;
        const sim::Swap& s = swaps[i];
        text += format(" %d,%d,%s", s.row, s.col, move_player::directionName(s.direction));
        if (same - i > 1) text += format(" (x%zu)", same - i);
        i = same;
    }
    return text;
}

// The command that plays one stuck run again, as it was played.
std::string replayCommand(const SimSettings& settings, const SimLevelReport& level, long long seed) {
    // Run 0 plays with the seed itself, so --runs 1 from the stuck run's seed repeats just that
    // run. The bot is named even when it is the default, as another may choose other swaps.
    return format("qvtool sim %s --runs 1 --seed %lld --bot %s", level.replayArgs.c_str(), seed,
                  sim::botName(settings.bot));
}

std::string stuckText(const SimSettings& settings, const SimLevelReport& level) {
    std::string text = format("  stuck      %zu run(s), counted apart\n", level.summary.stuck.size());
    for (const sim::RunRecord& run : level.summary.stuck) {
        text += format("    seed %lld: %s\n", run.seed, run.stuckReason.c_str());
        text += "      replay: " + replayCommand(settings, level, run.seed) + "\n";
        text += "      its swaps:" + swapsText(run.swaps) + "\n";
    }
    return text;
}

std::string levelText(const SimSettings& settings, const SimLevelReport& level) {
    const sim::LevelSummary& s = level.summary;
    std::string text = level.level.file + "\n";
    // Run i has seed settings.seed + i, so the last is seed + runs - 1: ten runs from seed 5 end
    // at seed 14.
    text +=
        format("  runs       %d (seeds %lld to %lld) on %d distinct starting boards, %d played to the end\n",
               s.runs, settings.seed, settings.seed + s.runs - 1, s.distinctStartingBoards, s.played);
    text += format("  won        %d: %s\n", s.wins, percent(s.winRate).c_str());
    text += format("  stars      1: %d   2: %d   3: %d\n", s.stars[0], s.stars[1], s.stars[2]);
    // One check covers both values, so the summary must set the median and the best 5 % together;
    // reading an empty optional is undefined.
    if (s.movesLeftMedian) {
        text += format("  moves left in won runs: median %d, best 5 %% of runs %d\n", *s.movesLeftMedian,
                       *s.movesLeftBest5);
    }
    if (s.scores) {
        // The labels below are fixed and follow kScorePercentiles by position, p[2] being the
        // 50th. A change to that array needs one here too, while the JSON takes its names from the
        // array.
        const auto& p = *s.scores;
        text += format("  score      p5 %d   p25 %d   median %d   p75 %d   p95 %d\n", p[0], p[1], p[2], p[3],
                       p[4]);
    }
    text +=
        format("  swaps      %lld played, %.1f per run (five more moves included)\n", s.swaps, s.swapsPerRun);
    text += format("  shuffles   %.2f per run; dead-board losses %.3f per run\n", s.shufflesPerRun,
                   s.deadBoardLossesPerRun);
    text += format("  won with 5 more moves after a loss: %s\n", percent(s.winRateWithMoreMoves).c_str());
    if (!s.stuck.empty()) text += stuckText(settings, level);
    return text;
}

// Writes a key and its value, so the caller must have an object open. The array is written even
// when empty, whereas the text form leaves the section out.
void stuckJson(Writer& w, const SimSettings& settings, const SimLevelReport& level) {
    w.Key("stuck");
    w.StartArray();
    for (const sim::RunRecord& run : level.summary.stuck) {
        w.StartObject();
        w.Key("seed");
        w.Int64(run.seed);
        w.Key("replay");
        w.String(replayCommand(settings, level, run.seed).c_str());
        w.Key("reason");
        w.String(run.stuckReason.c_str());
        w.Key("swaps");
        w.StartArray();
        for (const sim::Swap& s : run.swaps) {
            w.StartArray();
            w.Int(s.row);
            w.Int(s.col);
            w.String(move_player::directionName(s.direction));
            w.EndArray();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
}

void levelJson(Writer& w, const SimSettings& settings, const SimLevelReport& level) {
    const sim::LevelSummary& s = level.summary;
    w.StartObject();
    w.Key("file");
    w.String(level.level.file.c_str());
    w.Key("level");
    w.Int(level.level.number);
    // The pairs must share one type to form a list, which holds for these int counts; swaps is a
    // long long and is written on its own with Int64.
    for (auto [name, value] :
         {std::pair("runs", s.runs), std::pair("distinctStartingBoards", s.distinctStartingBoards),
          std::pair("played", s.played), std::pair("wins", s.wins),
          std::pair("winsWithFiveMoreMoves", s.winsWithMoreMoves), std::pair("shuffles", s.shuffles),
          std::pair("deadBoardLosses", s.deadBoardLosses)}) {
        w.Key(name);
        w.Int(value);
    }
    sim::writeRate(w, "winRate", s.winRate);
    w.Key("stars");
    w.StartObject();
    for (int k = 0; k < 3; ++k) {
        w.Key(format("%d", k + 1).c_str());
        w.Int(s.stars[k]);
    }
    w.EndObject();
    w.Key("movesLeftInWins");
    w.StartObject();
    sim::writeOptionalInt(w, "median", s.movesLeftMedian);
    sim::writeOptionalInt(w, "best5Percent", s.movesLeftBest5);
    w.EndObject();
    w.Key("score");
    // The key is already out, so a value must follow in either case: null stands for a level
    // without scores.
    if (s.scores) {
        w.StartObject();
        for (std::size_t i = 0; i < s.scores->size(); ++i) {
            w.Key(format("p%d", sim::LevelSummary::kScorePercentiles[i]).c_str());
            w.Int((*s.scores)[i]);
        }
        w.EndObject();
    } else {
        w.Null();
    }
    w.Key("swaps");
    w.Int64(s.swaps);
    w.Key("swapsPerRun");
    w.Double(s.swapsPerRun);
    w.Key("shufflesPerRun");
    w.Double(s.shufflesPerRun);
    w.Key("deadBoardLossesPerRun");
    w.Double(s.deadBoardLossesPerRun);
    sim::writeRate(w, "winRateWithFiveMoreMoves", s.winRateWithMoreMoves);
    stuckJson(w, settings, level);
    w.EndObject();
}

}  // namespace

std::string simText(const SimSettings& settings, const std::vector<SimLevelReport>& levels) {
    std::string text = format("%s bot, %d runs per level from seed %lld\n", sim::botName(settings.bot),
                              settings.runs, settings.seed);
    for (const SimLevelReport& level : levels) {
        text += '\n';
        text += levelText(settings, level);
    }
    return text;
}

std::string simJson(const SimSettings& settings, const std::vector<SimLevelReport>& levels) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("bot");
    w.String(sim::botName(settings.bot));
    w.Key("seed");
    w.Int64(settings.seed);
    w.Key("runsPerLevel");
    w.Int(settings.runs);
    w.Key("levels");
    w.StartArray();
    for (const SimLevelReport& level : levels) levelJson(w, settings, level);
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString()) + "\n";
}

}  // namespace qvtool
