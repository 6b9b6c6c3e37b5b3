// The level report's parts: the kinds a level holds as the board built it,
// the bands it reads, which kinds are new to the set, the figures of won
// runs, the CSV's quoting and the rules its summary names.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "report/level_facts.h"
#include "report/report_table.h"

namespace {

using report::Band;
using report::LevelFacts;
using sim::RunRecord;

RunRecord won(int score, int movesLeft) {
    RunRecord r;
    r.result = RunRecord::kWon;
    r.score = score;
    r.movesLeft = movesLeft;
    r.stars = 1;
    return r;
}

RunRecord lost(bool wonWithMoreMoves = false) {
    RunRecord r;
    r.result = RunRecord::kLost;
    r.wonWithMoreMoves = wonWithMoreMoves;
    return r;
}

LevelFacts facts(int number, std::vector<std::string> kinds, std::optional<Band> band = std::nullopt) {
    LevelFacts f;
    f.number = number;
    f.file = "level" + std::to_string(number) + ".tmx";
    f.kinds = std::move(kinds);
    f.band = band;
    return f;
}

TEST_F(BoardTest, TheKindsOfALevelAreWhatTheBoardHolds) {
    // Glass, a locked piece, a stone, a countdown bomb, a virus source, a
    // row piece and a colour bomb; nine rows, six of them shown at once.
    LevelPicture level{{"r~ g% X r@ V", "r= H . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .",
                        ". . . . .", ". . . . .", ". . . . ."},
                       {{"moves", 9}, {"row", 6}, {"num2", 1}, {"num7", 5}}};
    BoardLayer* board = makeBoard(level);
    ASSERT_NE(board, nullptr);
    LevelFacts f = report::levelFacts(*board, "level4.tmx", 4);
    EXPECT_EQ(f.kinds,
              (std::vector<std::string>{"colour-goal", "glass-goal", "stone", "glass", "lock", "virus-source",
                                        "countdown-bomb", "special", "colour-bomb", "scrolling"}));
    EXPECT_EQ(f.rows, 9);
    EXPECT_EQ(f.shownRows, 6);
    EXPECT_EQ(report::goalsText(f.goals), "1 glass, 5 green");
    EXPECT_FALSE(f.band);  // the file names none
}

TEST(ReportBand, ReadsLowDashHighInPercent) {
    EXPECT_EQ(report::parseBand("60-95"), (Band{60, 95}));
    EXPECT_EQ(report::parseBand("0-100"), (Band{0, 100}));
    for (const char* bad : {"", "60", "95-60", "60-101", "-5-10", "60-95%", "a-b", "60 - 95"})
        EXPECT_FALSE(report::parseBand(bad)) << bad;
    Band band{60, 95};
    EXPECT_TRUE(band.holds(0.60));
    EXPECT_TRUE(band.holds(0.95));
    EXPECT_FALSE(band.holds(0.599));
    EXPECT_FALSE(band.holds(0.951));
}

TEST(ReportRows, NewKindsAreThoseNoEarlierLevelHeld) {
    std::vector<report::ReportRow> rows =
        report::makeRows({facts(1, {"colour-goal"}), facts(2, {"colour-goal", "glass"}), facts(3, {"glass"})},
                         {{won(100, 1)}, {won(100, 1)}, {won(100, 1)}});
    EXPECT_EQ(rows[0].newKinds, std::vector<std::string>{"colour-goal"});
    EXPECT_EQ(rows[1].newKinds, std::vector<std::string>{"glass"});
    EXPECT_TRUE(rows[2].newKinds.empty());
}

TEST(ReportRows, WonRunsGiveTheStarMarksAndTheMovesLeft) {
    std::vector<RunRecord> runs = {won(500, 3), won(100, 0), lost(), won(400, 2), won(300, 5), won(200, 1)};
    RunRecord stuck;  // counted apart, in no figure
    stuck.score = 9999;
    runs.push_back(stuck);
    report::ReportRow row = report::makeRows({facts(1, {}, Band{50, 90})}, {runs})[0];
    EXPECT_EQ(row.wonScoreMedian, 300);     // of 100 ... 500
    EXPECT_EQ(row.wonScoreBestFifth, 400);  // four fifths of the won runs score no more
    EXPECT_EQ(row.movesLeftInWins, (std::vector<int>{0, 1, 2, 3, 5}));
    EXPECT_EQ(row.summary.stuck.size(), 1u);
    EXPECT_EQ(row.inBand(), true);  // 5 of 6 played
    EXPECT_FALSE(report::makeRows({facts(1, {})}, {runs})[0].inBand());
    report::ReportRow none = report::makeRows({facts(1, {}, Band{0, 10})}, {{lost()}})[0];
    EXPECT_FALSE(none.wonScoreMedian);
    EXPECT_EQ(none.inBand(), true);
}

TEST(ReportTable, CsvQuotesWhatWouldSplitAField) {
    LevelFacts f = facts(7, {"glass", "lock"});
    f.idea = "A \"locked\" pane, then more";
    f.goals = {{COL_ITEMS_GLASS, 8}, {COL_ITEMS_RED, 12}};
    std::string csv = report::reportCsv(report::makeRows({f}, {{won(100, 1)}}));
    std::string row = csv.substr(csv.find('\n') + 1);
    EXPECT_EQ(row.rfind("7,level7.tmx,\"A \"\"locked\"\" pane, then more\",", 0), 0u) << row;
    EXPECT_NE(row.find(",\"8 glass, 12 red\",glass lock,glass lock,"), std::string::npos) << row;
    // As many fields in every line as in the header, once quoted fields are joined.
    auto fields = [](const std::string& line) {
        int count = 1;
        bool quoted = false;
        for (char c : line.substr(0, line.find('\n'))) {
            if (c == '"') quoted = !quoted;
            if (c == ',' && !quoted) ++count;
        }
        return count;
    };
    EXPECT_EQ(fields(csv), fields(row));
}

TEST(ReportSummary, NamesTheLevelsThatBreakTheRules) {
    auto level = [](int number, int wins, int winsWithMore) {
        std::vector<RunRecord> runs;
        for (int i = 0; i < 100; ++i) runs.push_back(i < wins ? won(100, 1) : lost(i < wins + winsWithMore));
        return std::pair(facts(number, {}, Band{20, 75}), runs);
    };
    // 10: too hard; 11: hard and five more moves help little; 12: hard but they help; 13: easy, out of band.
    std::vector<LevelFacts> levels;
    std::vector<std::vector<RunRecord>> runs;
    for (auto [f, r] : {level(10, 10, 50), level(11, 30, 20), level(12, 30, 30), level(13, 90, 10)}) {
        levels.push_back(f);
        runs.push_back(r);
    }
    report::ReportSettings settings{"greedy", 1, 100, 2, 4.0};
    std::string text = report::reportSummary(settings, report::makeRows(levels, runs));
    EXPECT_NE(text.find("400 in 4.0 s on 2 jobs: 50 plays per second per job"), std::string::npos) << text;
    EXPECT_NE(text.find("in band    2 of 4 levels with a band; outside: 10 (10.0 %), 13 (90.0 %)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("under 15 %: 10 (10.0 %)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("add less than 25 points: 11 (30.0 %)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("hardest    10 (10.0 %), 11 (30.0 %), 12 (30.0 %), 13 (90.0 %)"), std::string::npos)
        << text;
}

}  // namespace
