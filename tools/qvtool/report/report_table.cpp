/*
 * Joins each level's facts with the figures of its runs and renders the result three ways.
 * makeRows() builds the rows; reportCsv(), reportJson() and reportSummary() then only read them,
 * so the three outputs agree on the same numbers. Rates are kept as shares from 0 to 1 and become
 * percentages only in the summary text, while bands are whole percentages throughout. A level
 * without played runs keeps its row in the tables but is left out of the summary's rankings and
 * checks.
 */
#include "report/report_table.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "sim/figures_json.h"

namespace report {
namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Below this a level is too hard whatever its band.
constexpr double kLowestWinRate = 0.15;
// Under this, five more moves must add at least kMoreMovesGain.
constexpr double kHardWinRate = 0.40;
// A share of the runs like the two rates above, so 0.25 means 25 percentage points, not a quarter
// more wins.
constexpr double kMoreMovesGain = 0.25;
constexpr std::size_t kExtremes = 5;

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string percent(double rate) {
    return fixed(100 * rate, 1) + " %";
}

std::string joined(const std::vector<std::string>& words, const char* between) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += between;
        text += word;
    }
    return text;
}

// A CSV field, quoted when it holds a comma, a quote or a line end.
std::string csvField(const std::string& text) {
    // Plain text passes through untouched. Otherwise the field is wrapped in quotes and each quote
    // inside is doubled, so 5" wide becomes "5"" wide".
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string optionalText(const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string();
}

// The share is taken of the wins, not of the played runs: 10 three-star wins among 40 wins give
// 0.25 however many runs were lost. Without a win it is 0, which avoids dividing by zero.
double threeStarShare(const ReportRow& row) {
    return row.summary.wins > 0 ? static_cast<double>(row.summary.stars[2]) / row.summary.wins : 0;
}

// A win rate of 0.30 needs at least 0.55 with the extra moves, so 0.50 is reported. A level at
// 0.40 or above is not held to this, and one without played runs is never reported.
bool missesMoreMovesGain(const ReportRow& row) {
    const sim::LevelSummary& s = row.summary;
    return s.played > 0 && s.winRate.rate < kHardWinRate &&
           s.winRateWithMoreMoves.rate < s.winRate.rate + kMoreMovesGain;
}

void strings(Writer& w, const char* key, const std::vector<std::string>& values) {
    w.Key(key);
    w.StartArray();
    for (const std::string& v : values) w.String(v.c_str());
    w.EndArray();
}

void rowJson(Writer& w, const ReportRow& row) {
    const LevelFacts& f = row.facts;
    const sim::LevelSummary& s = row.summary;
    w.StartObject();
    w.Key("level");
    w.Int(f.number);
    w.Key("file");
    w.String(f.file.c_str());
    w.Key("idea");
    w.String(f.idea.c_str());
    for (auto [key, value] :
         {std::pair("columns", f.columns), std::pair("rows", f.rows), std::pair("shownRows", f.shownRows),
          std::pair("colours", f.colours), std::pair("moves", f.moves)}) {
        w.Key(key);
        w.Int(value);
    }
    w.Key("goals");
    w.StartObject();
    for (const CollectItem& goal : f.goals) {
        w.Key(goalName(goal.type));
        w.Int(goal.count);
    }
    w.EndObject();
    strings(w, "kinds", f.kinds);
    strings(w, "newKinds", row.newKinds);
    // The key is written even without a band, as null, so each level object has the same set of
    // top-level keys. inBand below follows the same rule.
    w.Key("band");
    if (f.band) {
        w.StartObject();
        w.Key("low");
        w.Int(f.band->low);
        w.Key("high");
        w.Int(f.band->high);
        w.EndObject();
    } else {
        w.Null();
    }
    w.Key("inBand");
    if (std::optional<bool> in = row.inBand()) {
        w.Bool(*in);
    } else {
        w.Null();
    }
    // The cast makes the count of stuck runs an int like its neighbours. A braced list in a range
    // for needs one element type, so a pair holding a size_t would not compile here.
    for (auto [key, value] :
         {std::pair("runs", s.runs), std::pair("played", s.played),
          std::pair("stuck", static_cast<int>(s.stuck.size())), std::pair("wins", s.wins)}) {
        w.Key(key);
        w.Int(value);
    }
    sim::writeRate(w, "winRate", s.winRate);
    sim::writeRate(w, "winRateWithFiveMoreMoves", s.winRateWithMoreMoves);
    w.Key("stars");
    w.StartArray();
    for (int n : s.stars) w.Int(n);
    w.EndArray();
    sim::writeOptionalInt(w, "movesLeftMedian", s.movesLeftMedian);
    w.Key("scoreTwo");
    w.Int(f.scoreTwo);
    w.Key("scoreThree");
    w.Int(f.scoreThree);
    sim::writeOptionalInt(w, "wonScoreMedian", row.wonScoreMedian);
    sim::writeOptionalInt(w, "wonScoreBestFifth", row.wonScoreBestFifth);
    w.Key("shufflesPerRun");
    w.Double(s.shufflesPerRun);
    w.Key("deadBoardLossesPerRun");
    w.Double(s.deadBoardLossesPerRun);
    w.Key("movesLeftInWins");
    // The format option stays set on the writer until it is changed. It keeps this array, one
    // number per won run, on a single line, and has to be reset after EndArray() or later arrays
    // would be written that way too.
    w.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    w.StartArray();
    for (int n : row.movesLeftInWins) w.Int(n);
    w.EndArray();
    w.SetFormatOptions(rapidjson::kFormatDefault);
    w.EndObject();
}

// Gives text such as "12 (34.5 %), 15 (40.0 %)", or "none", so that a summary line never ends in a
// blank.
std::string levelList(const std::vector<const ReportRow*>& rows) {
    if (rows.empty()) return "none";
    std::string text;
    for (const ReportRow* row : rows) {
        if (!text.empty()) text += ", ";
        text += std::to_string(row->facts.number) + " (" + percent(row->summary.winRate.rate) + ")";
    }
    return text;
}

}  // namespace

// Also gives nothing when no run was played, because a rate without runs says nothing about the
// band. Callers therefore have three cases to handle: inside, outside and unknown.
std::optional<bool> ReportRow::inBand() const {
    if (!facts.band || summary.played == 0) return std::nullopt;
    return facts.band->holds(summary.winRate.rate);
}

// Levels and runs are matched by index alone, so runs needs an entry for each level, in the same
// order. The caller has to sort the levels beforehand, since that order decides which level is
// credited with a new kind.
std::vector<ReportRow> makeRows(std::vector<LevelFacts> levels,
                                const std::vector<std::vector<sim::RunRecord>>& runs) {
    std::vector<ReportRow> rows;
    std::set<std::string> seen;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        ReportRow row;
        row.facts = std::move(levels[l]);
        row.summary = sim::summarize(runs[l]);
        for (const std::string& kind : row.facts.kinds) {
            // insert() reports true only the first time a kind turns up in the whole set. If level
            // 1 holds stone and level 2 holds stone and lock, level 2 lists only lock as new.
            if (seen.insert(kind).second) row.newKinds.push_back(kind);
        }
        std::vector<int> wonScores;
        for (const sim::RunRecord& run : runs[l]) {
            // Only won runs feed the two lists; lost and stuck ones still count in the summary,
            // which was made from all the runs.
            if (run.result != sim::RunRecord::kWon) continue;
            row.movesLeftInWins.push_back(run.movesLeft);
            wonScores.push_back(run.score);
        }
        std::sort(row.movesLeftInWins.begin(), row.movesLeftInWins.end());
        // Without a win both optionals stay empty, which the CSV shows as an empty field, and
        // percentile() is not asked about an empty list.
        if (!wonScores.empty()) {
            row.wonScoreMedian = sim::percentile(wonScores, 50);
            row.wonScoreBestFifth = sim::percentile(wonScores, 80);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The header and the field list below are matched by position only, 33 columns each. A new column
// has to go into both at the same place, or the values after it slide under the wrong names.
std::string reportCsv(const std::vector<ReportRow>& rows) {
    std::string text =
        "level,file,idea,columns,rows,shown_rows,colours,moves,goals,kinds,new_kinds,band_low,band_high,"
        "win_rate,win_low,win_high,in_band,win_rate_5_more_moves,runs,distinct_boards,played,stuck,"
        "stars_1,stars_2,stars_3,three_star_share,moves_left_median,score_two,score_three,won_score_median,"
        "won_score_best_fifth,"
        "shuffles_per_run,dead_board_losses_per_run\n";
    for (const ReportRow& row : rows) {
        const LevelFacts& f = row.facts;
        const sim::LevelSummary& s = row.summary;
        std::optional<bool> in = row.inBand();
        std::vector<std::string> fields = {std::to_string(f.number),
                                           f.file,
                                           f.idea,
                                           std::to_string(f.columns),
                                           std::to_string(f.rows),
                                           std::to_string(f.shownRows),
                                           std::to_string(f.colours),
                                           std::to_string(f.moves),
                                           goalsText(f.goals),
                                           joined(f.kinds, " "),
                                           joined(row.newKinds, " "),
                                           f.band ? std::to_string(f.band->low) : "",
                                           f.band ? std::to_string(f.band->high) : "",
                                           fixed(s.winRate.rate, 3),
                                           fixed(s.winRate.low, 3),
                                           fixed(s.winRate.high, 3),
                                           in ? (*in ? "yes" : "no") : "",
                                           fixed(s.winRateWithMoreMoves.rate, 3),
                                           std::to_string(s.runs),
                                           std::to_string(s.distinctStartingBoards),
                                           std::to_string(s.played),
                                           std::to_string(s.stuck.size()),
                                           std::to_string(s.stars[0]),
                                           std::to_string(s.stars[1]),
                                           std::to_string(s.stars[2]),
                                           fixed(threeStarShare(row), 3),
                                           optionalText(s.movesLeftMedian),
                                           std::to_string(f.scoreTwo),
                                           std::to_string(f.scoreThree),
                                           optionalText(row.wonScoreMedian),
                                           optionalText(row.wonScoreBestFifth),
                                           fixed(s.shufflesPerRun, 2),
                                           fixed(s.deadBoardLossesPerRun, 3)};
        std::string line;
        for (const std::string& field : fields) {
            // The level number comes first and is never empty, so an empty line means that no
            // field has been added yet. Later fields may be empty and still get their comma, which
            // keeps the columns aligned.
            if (!line.empty()) line += ',';
            line += csvField(field);
        }
        text += line + "\n";
    }
    return text;
}

std::string reportJson(const ReportSettings& settings, const std::vector<ReportRow>& rows) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.SetIndent(' ', 1);
    w.StartObject();
    w.Key("bot");
    w.String(settings.bot.c_str());
    w.Key("seed");
    w.Int64(settings.seed);
    w.Key("runsPerLevel");
    w.Int(settings.runs);
    w.Key("jobs");
    w.Int(settings.jobs);
    w.Key("seconds");
    w.Double(settings.seconds);
    w.Key("levels");
    w.StartArray();
    for (const ReportRow& row : rows) rowJson(w, row);
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString()) + "\n";
}

std::string reportSummary(const ReportSettings& settings, const std::vector<ReportRow>& rows) {
    // These lists point into rows instead of copying them, which works because rows outlives the
    // call. A level can be in several: one at 10 % that reaches 20 % with more moves is both too
    // hard and without enough gain.
    std::vector<const ReportRow*> played, banded, outside, tooHard, noGain;
    std::size_t plays = 0, stuck = 0;
    for (const ReportRow& row : rows) {
        plays += static_cast<std::size_t>(row.summary.runs);
        stuck += row.summary.stuck.size();
        // The totals above this line include levels whose runs were not played through; the lists
        // below leave them out, so a rate without runs cannot rank as the hardest.
        if (row.summary.played == 0) continue;
        played.push_back(&row);
        // Levels without a band go into neither list, so the "of" figure in the summary counts
        // only banded levels that were played.
        if (std::optional<bool> in = row.inBand()) (*in ? banded : outside).push_back(&row);
        if (row.summary.winRate.rate < kLowestWinRate) tooHard.push_back(&row);
        if (missesMoreMovesGain(row)) noGain.push_back(&row);
    }
    std::vector<const ReportRow*> byRate = played;
    // The stable sort keeps levels with equal rates in level order among the hardest. The easiest
    // are read from the back, so there equal rates appear in reverse level order.
    std::stable_sort(byRate.begin(), byRate.end(), [](const ReportRow* a, const ReportRow* b) {
        return a->summary.winRate.rate < b->summary.winRate.rate;
    });
    // With fewer than five played levels both lists shrink to that number, which keeps the
    // iterators in range. Below ten the two lists share levels.
    std::size_t n = std::min(kExtremes, byRate.size());
    std::vector<const ReportRow*> hardest(byRate.begin(), byRate.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<const ReportRow*> easiest(byRate.rbegin(), byRate.rbegin() + static_cast<std::ptrdiff_t>(n));

    // 2000 plays in 10 seconds on 4 jobs give 50. Stuck runs count as plays too, and a time of
    // zero gives 0 rather than a division by zero.
    double perCore = settings.seconds > 0 ? static_cast<double>(plays) / settings.seconds / settings.jobs : 0;
    // The last seed is included in the range: 200 runs from seed 1 use seeds 1 to 200, hence the
    // minus one.
    std::string text = std::to_string(rows.size()) + " levels, " + std::to_string(settings.runs) +
                       " runs each (" + settings.bot + " bot, seeds " + std::to_string(settings.seed) +
                       " to " + std::to_string(settings.seed + settings.runs - 1) + ")\n";
    text += "  plays      " + std::to_string(plays) + " in " + fixed(settings.seconds, 1) + " s on " +
            std::to_string(settings.jobs) + " jobs: " + fixed(perCore, 0) + " plays per second per job\n";
    text += "  in band    " + std::to_string(banded.size()) + " of " +
            std::to_string(banded.size() + outside.size()) +
            " levels with a band; outside: " + levelList(outside) + "\n";
    text += "  hardest    " + levelList(hardest) + "\n";
    text += "  easiest    " + levelList(easiest) + "\n";
    text += "  under " + fixed(100 * kLowestWinRate, 0) + " %: " + levelList(tooHard) + "\n";
    text += "  under " + fixed(100 * kHardWinRate, 0) + " % and five more moves add less than " +
            fixed(100 * kMoreMovesGain, 0) + " points: " + levelList(noGain) + "\n";
    text += "  stuck runs " + std::to_string(stuck) + "\n";
    return text;
}

}  // namespace report
