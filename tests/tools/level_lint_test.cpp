// The level checker on board pictures: each broken fixture gives exactly
// its one line, a clean level gives none, and star exits are judged by
// where stars can fall.
#include <gtest/gtest.h>

#include <string>

#include "board_fixture.h"
#include "lint/level_lint.h"

namespace {

// Has to name the level that lint writes with number 1, because the same path is checked and then
// expected at the start of the line.
constexpr const char* kFile = "map/level1.tmx";

// A level that passes: five colours, ordered star scores, moves and a red goal with a red piece placed.
std::map<std::string, int> cleanProperties(const std::map<std::string, int>& changes = {}) {
    std::map<std::string, int> properties = {{"moves", 20},         {"score_one", 1000}, {"score_two", 2000},
                                             {"score_three", 3000}, {"score_max", 4000}, {"color_num", 5},
                                             {"num5", 10}};
    // Replaces a default or adds a new property: {"moves", 0} overwrites 20, while {"row", 6} is
    // added. A default cannot be taken out, only set to another value, as {"num5", 0} does to drop
    // the red goal.
    for (const auto& [name, value] : changes) properties[name] = value;
    return properties;
}

// The first string is the top row, while positions count rows from the bottom, so the red piece
// here is at row 0, column 0.
const std::vector<std::string> kPlain = {". . . .", ". . . .", ". . . .", "r . . ."};

// Changes only settings and objects of the passing level, so that a finding can be traced to the
// change.
LevelPicture plain(const std::map<std::string, int>& changes = {}, std::vector<LevelObject> objects = {}) {
    return {kPlain, cleanProperties(changes), std::move(objects)};
}

// Replaces tile `from` by `to` in the CSV data of one layer of a TMX text.
std::string retile(std::string tmx, const std::string& layer, int from, int to) {
    // Looks for the data only after the layer's name, so other layers keep their tiles. The layer
    // must exist in the text.
    std::size_t at = tmx.find("<data", tmx.find("name=\"" + layer + "\""));
    std::size_t end = tmx.find("</data>", at);
    // Steps past the whole opening tag, whatever attributes it has.
    at = tmx.find('>', at) + 1;
    while (at < end) {
        std::size_t next = tmx.find_first_of(",\n", at);
        // The last number may have no separator before the closing tag; `end` then bounds it.
        if (next == std::string::npos || next > end) next = end;
        // Compares the whole entry, so replacing tile 1 leaves 12 and 41 alone. The empty entry
        // between a comma and a line break matches no number.
        if (tmx.substr(at, next - at) == std::to_string(from)) {
            tmx.replace(at, next - at, std::to_string(to));
            // A replacement of another length moves the closing tag: 9 to 12 shifts it by one
            // character. For a shorter number the unsigned difference wraps, and the addition
            // wraps back to the right place.
            end += std::to_string(to).size() - std::to_string(from).size();
            next = at + std::to_string(to).size();
        }
        at = next + 1;
    }
    return tmx;
}

// Changes the first occurrence only. `from` must occur in the text, since std::string::replace
// throws when given npos as its position.
std::string renamed(std::string tmx, const std::string& from, const std::string& to) {
    return tmx.replace(tmx.find(from), from.size(), to);
}

// Runs the checker on a level text or picture and gives its findings as formatted lines, so the
// tests compare position, severity and message in one string.
class LevelLintTest : public BoardTest {
protected:
    std::vector<std::string> lint(const std::string& tmx) {
        // Each call writes level 1 again, which lets a test go through many fixtures in a loop.
        writeLevelText(1, tmx);
        std::size_t seen = logLines().size();
        // Hands the checker only what was logged since the previous read. If 3 lines were there
        // before and 2 came since, the first call returns those 2 and a second call returns
        // nothing, so messages of an earlier fixture are not blamed on this one. It holds
        // references to locals and must not outlive this call.
        lint::LogReader readLog = [&] {
            std::vector<std::string> lines(logLines().begin() + static_cast<long>(seen), logLines().end());
            seen = logLines().size();
            return lines;
        };
        std::vector<std::string> lines;
        for (const lint::Finding& f : lint::lintLevelFile(kFile, readLog)) {
            lines.push_back(lint::formatFinding(kFile, f));
        }
        return lines;
    }
    std::vector<std::string> lint(const LevelPicture& picture) { return lint(levelTmx(picture)); }

    // The one line a fixture must give: its start (position and severity) and a part of its message.
    void expectOneLine(const std::vector<std::string>& lines, const std::string& start,
                       const std::string& part) {
        // Fatal, because the lines below read lines[0], which an empty result does not have.
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. A finding with a place has row and column after the path, as in ":0,2: warning: ";
        // one about the whole level goes on with ": error: " at once. An empty `part` matches any
        // message.
        EXPECT_EQ(lines[0].rfind(std::string(kFile) + start, 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(part), std::string::npos) << lines[0];
    }
};

TEST_F(LevelLintTest, ACleanLevelGivesNoLines) {
    // The defaults alone must pass, as most other fixtures are this level with something changed.
    EXPECT_TRUE(lint(plain()).empty());
    // Holes, glass, stones, locks, clouds, a star exit stars can fall to, and a tall map.
    LevelPicture rich{
        {". . . . .", ". X3 . c .", ". # . . .", "r~ . y% C1 .", ". . . . .", "b . . . g", ". . . . ."},
        cleanProperties({{"row", 5}, {"num1", 2}, {"num2", 1}, {"num3", 1}}),
        {LevelObject::at(0, 2, {{"collect_star", 1}})}};
    // The goals ask for no more than the picture holds: num2 wants 1 glass and there is one, on
    // the cell written r~; num3 wants 1 diamond and C1 hides one. The map has 7 rows but "row" is
    // 5, so it is also taller than its window.
    EXPECT_TRUE(lint(rich).empty()) << ::testing::PrintToString(lint(rich));
}

// A fixture must break one rule and satisfy the rest, because expectOneLine accepts exactly one
// finding. That is why some cases carry extra settings: the star exit at column 7 comes with a
// good one at (0, 0), so that the star goal still has an exit, and the sea animal of no size comes
// with a glass, so that the missing-glass rule stays quiet. Keep this in mind when a new rule
// makes an old case give two lines.
TEST_F(LevelLintTest, EachProblemGivesItsLine) {
    // Some expected counts need the pictures read closely. The y~~~ cell counts as one glass, so
    // with r~ the level has 2 against a goal of 3. Tile 7 stands at (3, 1) and (1, 2) but gives
    // one line, placed at the upper one, with "1 more place". With color_num 3, the placed red,
    // orange and green use up all colours, so a goal of 5 pink is an error; with one pink placed
    // and a goal of 1 it is only a warning.
    const struct {
        const char* what;
        LevelPicture picture;
        const char* start;
        const char* part;
    } cases[] = {
        // What the game refuses.
        {"row above the map height", plain({{"row", 6}}),
         ": error: ", "\"row\" is 6 but the map is only 4 rows high"},
        {"element over a hole",
         {{". . . .", "#r . . ."}, cleanProperties()},
         ":0,0: error: ",
         "no board square"},
        // Settings.
        {"no moves", plain({{"moves", 0}}), ": error: ", "no moves"},
        {"scores out of order", plain({{"score_two", 900}}),
         ": error: ", "\"score_two\" (900) must be above \"score_one\" (1000)"},
        {"three stars at two", plain({{"score_three", 2000}, {"score_max", 5000}}),
         ": error: ", "\"score_three\" (2000) must be above \"score_two\" (2000)"},
        {"score bar too short", plain({{"score_max", 2500}}), ": error: ", "\"score_max\" (2500) is below"},
        {"too many colours", plain({{"color_num", 7}}), ": error: ", "\"color_num\" is 7"},
        {"negative colours", plain({{"color_num", -1}}), ": error: ", "\"color_num\" is -1"},
        {"two colours", plain({{"color_num", 2}}), ": warning: ", "fewer than 3 colours"},
        // Tiles and objects.
        {"unknown element tiles",
         {{". $7 . .", ". . . .", ". . $7 .", "r . . ."}, cleanProperties()},
         ":3,1: error: ",
         "tile 7 on layer \"elements\" (here and at 1 more place) is no element"},
        {"bomb_times off a bomb", plain({}, {LevelObject::at(2, 1, {{"bomb_times", 4}})}),
         ":2,1: warning: ", "\"bomb_times\" 4 is set where there is no countdown bomb"},
        {"lock on a hole",
         {{". . #% .", ". . . .", "r . . ."}, cleanProperties()},
         ":2,2: warning: ",
         "a lock on a hole"},
        {"star exit off the board",
         plain({{"num1", 1}},
               {LevelObject::at(0, 0, {{"collect_star", 1}}), LevelObject::at(0, 7, {{"collect_star", 1}})}),
         ": warning: ", "a star exit lies off the board (row 0, column 7)"},
        // Goals.
        {"no goals", {kPlain, cleanProperties({{"num5", 0}})}, ": error: ", "no goals"},
        {"more glass than the level has",
         {{". . . .", ". r~ . y~~~"}, cleanProperties({{"num2", 3}})},
         ": error: ",
         "asks for 3 glass but the level has only 2"},
        {"more diamonds than clouds",
         {{". C1 c .", "r . . ."}, cleanProperties({{"num3", 2}})},
         ": error: ",
         "asks for 2 diamonds but the level hides only 1"},
        {"more sea animals than placed",
         {{". . .", "r~ . ."}, cleanProperties({{"num4", 2}}), {LevelObject::at(0, 0, {{"anima", 1}})}},
         ": error: ",
         "asks for 2 sea animals but the level places 1"},
        {"sea animals without glass", plain({{"num4", 1}}, {LevelObject::at(0, 0, {{"anima", 2}})}),
         ": error: ", "no glass that can break"},
        {"a colour that never falls",
         {{"r o g .", ". . . ."}, cleanProperties({{"color_num", 3}, {"num10", 5}})},
         ": error: ",
         "\"num10\" asks for 5 pink pieces but pink never falls: the placed pieces fill the 3 colours "
         "in play (red, orange, green)"},
        {"a colour only its placed pieces give",
         {{"r o g p", ". . . ."}, cleanProperties({{"color_num", 3}, {"num10", 1}})},
         ": warning: ",
         "pink never falls"},
        {"a colour left to chance", plain({{"color_num", 3}, {"num8", 5}}),
         ": warning: ", "blue (\"num8\") is in play only if the random colours pick it"},
        {"stars without an exit", plain({{"num1", 2}}), ": error: ", "no star exit"},
        {"star exits without stars", plain({}, {LevelObject::at(0, 3, {{"collect_star", 1}})}),
         ":0,3: warning: ", "this star exit is on a level without a star goal"},
        {"no swap in the first window",
         {{"r X r X", "X r X r", "r X r X"}, cleanProperties()},
         ": error: ",
         "in the rows shown at the start (0 to 2) no two neighbouring pieces can be swapped"},
        {"a goal below 0", plain({{"num7", -3}}), ": error: ", "\"num7\" is -3"},
        {"a sea animal of no size",
         {{". . .", "r~ . ."},
          cleanProperties({{"num4", 1}}),
          {LevelObject::area(0, 0, 0, 1, {{"anima", 1}})}},
         ":0,0: error: ",
         "this sea animal is 0 x 64"},
        {"glass the board scrolls away from",
         {{"r~ . .", ". . .", ". . .", ". . .", ". . .", ". . ."},
          cleanProperties({{"num2", 1}, {"row", 2}})},
         ":5,0: warning: ",
         "this glass of the glass goal lies in rows the board scrolls away from"},
        {"glass under a virus source",
         {{". . . .", "r . V~ ."}, cleanProperties()},
         ":0,2: warning: ",
         "this glass never breaks: it lies under a virus source"},
        {"glass on a hole",
         {{". . . .", "r . #~ ."}, cleanProperties()},
         ":0,2: warning: ",
         "this glass never breaks: it lies on a hole"},
    };
    // The score cases show that the order is strict: score_three equal to score_two at 2000 is
    // refused. In the case without a swap, reds and stones alternate over three rows, so no red
    // has another movable piece beside it.
    for (const auto& c : cases) {
        // Names the case in failures raised inside expectOneLine, which reports the same source
        // place for all of them.
        SCOPED_TRACE(c.what);
        expectOneLine(lint(c.picture), c.start, c.part);
    }
}

// With no square at all, other rules may complain too, so only the first line is checked here and
// the number of lines is left open.
TEST_F(LevelLintTest, ABoardOfHolesIsAnError) {
    std::vector<std::string> lines = lint(LevelPicture{{"# #", "# #"}, cleanProperties()});
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind(std::string(kFile) + ": error: every position is a hole", 0), 0u) << lines[0];
}

TEST_F(LevelLintTest, TilesALayerGivesNoMeaningTo) {
    // Two rows of three give six board squares, one glass at (0, 0) and one lock at (0, 2).
    // Turning tile 60 into 41 changes all six squares, hence the position 1,0 of the top left one
    // and "5 more places"; the glass and lock cases change a single tile and name no others.
    std::string tmx = levelTmx({{". . .", "r~ . .%"}, cleanProperties()});
    const struct {
        std::string tmx;
        const char* start;
        const char* part;
    } cases[] = {
        {retile(tmx, "bg", 60, 41), ":1,0: warning: ",
         "tile 41 on layer \"bg\" (here and at 5 more places) is not the board square (tile 60)"},
        {retile(tmx, "glass", 9, 12), ":0,0: warning: ", "tile 12 on layer \"glass\" is not a glass tile"},
        {retile(tmx, "lock", 1, 2), ":0,2: error: ", "tile 2 on layer \"lock\" is not the lock"},
        {renamed(tmx, "name=\"glass\"", "name=\"Glass\""),
         ": warning: ", "layer \"Glass\" is not read by the game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        // Takes the text overload of lint, as these faults are made in the TMX text and not in a
        // picture.
        expectOneLine(lint(c.tmx), c.start, c.part);
    }
}

TEST_F(LevelLintTest, FilesThatCannotBeRead) {
    // The text breaks off inside a tag. Such a file must still give one formatted line rather than
    // end the checker.
    expectOneLine(lint("<map version="), ": error: ", "cannot be read: not valid XML");
    // Calls the checker directly, since lint would first write a file. The log reader returns
    // nothing, so the finding has to come from the absent file itself.
    std::vector<lint::Finding> missing =
        lint::lintLevelFile("map/level161.tmx", [] { return std::vector<std::string>(); });
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].message, "no such level file");
}

// Star exits: `E` marks where the exit object lies; stars come in at the top of each column.
TEST_F(LevelLintTest, StarExitsAreJudgedByWhereStarsCanFall) {
    // Builds the object that marks an exit; the star goal is set separately in starLevel.
    auto exitAt = [](int row, int col) { return LevelObject::at(row, col, {{"collect_star", 1}}); };
    // Turns the red goal off and asks for one star, so the pictures need no red piece and the exit
    // alone decides the result. moveType is passed on as "move_type".
    auto starLevel = [&](std::vector<std::string> rows, LevelObject exit, int moveType = 0) {
        return LevelPicture{
            std::move(rows), cleanProperties({{"num1", 1}, {"num5", 0}, {"move_type", moveType}}), {exit}};
    };
    // The cases come in contrasting groups. The same walled column with a hole at (1, 0) lets a
    // star through with move_type 0 and stops it with 1. With move_type 1 and a hole at (2, 1), a
    // star can still come down column 0 and slip diagonally into column 1 below the hole. A full
    // row of virus sources closes the exit, yet a star placed under that row, at (1, 0), reaches
    // (0, 1).
    const struct {
        const char* what;
        LevelPicture picture;
        const char* line;  // "" when the exit is reachable
    } cases[] = {
        {"straight down", starLevel({". .", ". .", ". ."}, exitAt(0, 1)), ""},
        // Column 0 is walled off by virus sources; the pieces right of them can be swapped.
        {"down through a hole", starLevel({". V . .", "# V . .", ". V . ."}, exitAt(0, 0)), ""},
        {"a hole the fall does not pass", starLevel({". V . .", "# V . .", ". V . ."}, exitAt(0, 0), 1),
         ":0,0: error: no star can fall to this star exit: \"move_type\" is 1"},
        {"diagonally past a hole the fall does not pass",
         starLevel({". .", ". #", ". .", ". ."}, exitAt(0, 1), 1), ""},
        {"past stones, which break", starLevel({". .", "X X", ". ."}, exitAt(0, 0)), ""},
        {"under a row of virus sources", starLevel({". . .", "V V V", ". . ."}, exitAt(0, 1)),
         ":0,1: error: no star can fall to this star exit ("},
        {"on a hole", starLevel({". .", ". #"}, exitAt(0, 1)), ":0,1: error: this star exit is on a hole"},
        {"from a placed star over a closed column",
         starLevel({". . .", "V V V", "S . .", ". . ."}, exitAt(0, 1)), ""},
        {"in the hidden rows of a tall level",
         LevelPicture{{". .", ". .", ". .", ". .", ". ."},
                      cleanProperties({{"num1", 1}, {"num5", 0}, {"row", 3}}),
                      {exitAt(0, 0)}},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = lint(c.picture);
        if (std::string(c.line).empty()) {
            EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
        } else {
            // `line` already holds position, severity and the start of the message, so no further
            // part is asked for.
            expectOneLine(lines, c.line, "");
        }
    }
}

// A level with a tutorial: red, red, yellow, blue along the bottom and a red
// above the yellow, so the finger's swap (1, 2) down lines up three reds
// whatever the fill draws; a hole at (2, 1).
std::string guided(const std::string& hilight, const std::string& finger, const std::string& more = "") {
    // Builds the JSON text by joining strings: `hilight` is a list of names already in quotes, and
    // `more` must bring its own leading comma to add further steps.
    std::string node = "\"hilightArea\": [" + hilight + "]";
    // An empty finger leaves the key out altogether, which is how the case without a finger is
    // made.
    if (!finger.empty()) node += ", \"finger\": " + finger;
    return "[{\"stepNode\": {" + node + "}, \"shouldTouchGoon\": \"false\"}" + more + "]";
}

// Takes the short cell names: "row1col2" and "row0col2" give the position _matrixNode_row1col2 and
// the endposition _matrixNode_row0col2.
std::string fingerFrom(const char* from, const char* to) {
    return std::string("{\"position\": \"_matrixNode_") + from + "\", \"endposition\": \"_matrixNode_" + to +
           "\"}";
}

// Most cases keep the board and spoil one part of the guide that the first case shows to be
// accepted, so the finding belongs to that part.
TEST_F(LevelLintTest, EachProblemOfTheTutorialGivesItsLine) {
    // Top row first: the red at (1, 2) moved down trades places with the yellow at (0, 2) and
    // joins the reds at (0, 0) and (0, 1).
    const std::vector<std::string> board = {". . . .", ". # . .", ". . r .", "r r y b"};
    const std::string lifted = R"("_matrixNode_row0col0", "_matrixNode_row0col1", "_matrixNode_row1col2")";
    const std::string swap = fingerFrom("row1col2", "row0col2");
    // Begins with a comma because guided pastes it behind its first step. Unlike that step, this
    // one ends at a touch and shows a layout.
    const std::string goal =
        R"(, {"stepNode": {"csbNode": {"fileName": "ui/guide_goal_1.csb"}}, "shouldTouchGoon": "true"})";
    // `picture` stays empty except in the locked-piece case, and an empty one means the shared
    // board. There the red at (1, 2) is locked, so the swap fails at the finger's starting cell.
    const struct {
        const char* what;
        std::string guide;
        const char* start;
        const char* part;
        std::vector<std::string> picture;
    } cases[] = {
        {"a guide that can be followed", guided(lifted, swap, goal), "", ""},
        {"not a guide",
         "[{\"stepNode\": ", ": error: ", "help/guide1.json: the game skips this tutorial: not valid JSON"},
        {"a reference naming nothing", guided("\"_matrixNode_r1\"", swap),
         ": error: ", "step 1: a lifted cell \"_matrixNode_r1\" names no cell"},
        {"off the board", guided("\"_matrixNode_row5col0\"", swap), ": error: ", "off the board (4 x 4)"},
        {"a hole", guided("\"_matrixNode_row2col1\"", swap), ":2,1: error: ", "a lifted cell names a hole"},
        {"no explanation",
         R"([{"stepNode": {"csbNode": {"fileName": "ui/nothing.csb"}}, "shouldTouchGoon": "true"}])",
         ": error: ", "there is no layout \"ui/nothing.csb\""},
        {"a move step without a finger", guided(lifted, ""), ": error: ", "a move step needs a finger"},
        {"a finger between far pieces", guided(lifted, fingerFrom("row1col2", "row0col0")),
         ":1,2: error: ", "not neighbours"},
        {"a swap the placed pieces make no line with", guided(lifted, fingerFrom("row0col0", "row1col0")),
         ":0,0: error: ", "makes no line with the pieces the level places"},
        {"a locked piece",
         guided(lifted, swap),
         ":1,2: error: ",
         "cannot be swapped",
         {". . . .", ". # . .", ". . r% .", "r r y b"}},
        {"two touch steps in a row",
         R"([{"stepNode": {}, "shouldTouchGoon": "true"}, {"stepNode": {}, "shouldTouchGoon": "true"}])",
         ": warning: ", "step 2: a touch step right after another ends at the same touch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written before the level is checked, replacing the guide of the previous case, so lint
        // finds the guide that belongs to this round.
        writeContent("help/guide1.json", c.guide);
        std::vector<std::string> lines =
            lint(LevelPicture{c.picture.empty() ? board : c.picture, cleanProperties()});
        // An empty start marks the guide that must pass without any line.
        if (std::string(c.start).empty()) {
            EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
        } else {
            expectOneLine(lines, c.start, c.part);
        }
    }
}

}  // namespace
