// Scoring and the round's end on the board: points by wave and the combo
// bonus, the stars, the end-of-round bonus (every move left turned into a
// special, every special fired, then the win), and the floating labels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "board/rules/scoring.h"

#include "platform/io/tiled_map.h"
#include "platform/runtime/director.h"
#include "platform/scene/bitmap_label.h"
#include "power_pieces_fixture.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Swapping (2,0) right lines up r r r in column 1; the yellow above them
// then falls into y _ y in the bottom row: a second wave.
const std::vector<std::string> kTwoWaves = {"g b o", "b y o", "r g b", "b r o", "y r y"};

// The kinds of the specials that appear on the board each time the bonus
// turns a move into one.
struct BonusWatch : BoardEvents {
    void onCreateComboEffect(int n) override {
        BoardEvents::onCreateComboEffect(n);
        if (n == 1000) remember();  // what is there before the bonus is not its doing
    }
    void onUpdateMoves() override {
        BoardEvents::onUpdateMoves();
        if (!board->isBonusTime) return;
        made.push_back(remember());
        madeAt.push_back(qv::Director::getInstance()->getTotalTime());
    }
    GemCellModifier remember() {
        GemCellModifier found = MODIFIER_NONE;
        for (const GemCellEx* cell : board->cells) {
            if (cell && cell->modifier != MODIFIER_NONE && seen.insert(cell).second) found = cell->modifier;
        }
        return found;
    }
    std::set<const GemCellEx*> seen;
    std::vector<GemCellModifier> made;
    std::vector<double> madeAt;  // virtual seconds
};

class ScoringTest : public SpecialsTest {
protected:
    // Plays the swap with `watch` as the board's delegate until the round ends.
    void playToTheEnd(BoardLayer* board, BonusWatch& watch, int row, int col, DragDirection d) {
        watch.board = board;
        board->delegate = &watch;
        ASSERT_EQ(move_player::dragCell(*board, row, col, d), SwapOutcome::Accepted);
        ASSERT_TRUE(move_player::runUntilAtRest(*board, 120, [&] { return watch.ended(); }));
    }
};

TEST_F(ScoringTest, EachWaveScoresByItsComboAndTheThirdAddsABonus) {
    // Swapping (2,1) left lines up three reds in column 0; the green that
    // falls in makes g g g across the bottom, and what falls after it b b b.
    BoardLayer* board = startBoard(
        {{"y o p o", "p g o y", "o y p p", "g o p y", "y r o p", "r b b o", "r g g b"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(swap(board, 2, 1, DRAG_LEFT), SwapOutcome::Accepted);
    std::vector<std::string> scores = events.only("score");
    ASSERT_GE(scores.size(), 3u);
    // Three at 10, three at 20, three at 30 and a bonus of 3 × 30.
    EXPECT_THAT(std::vector<std::string>(scores.begin(), scores.begin() + 3),
                ElementsAre("score 30", "score 90", "score 270"));
}

TEST_F(ScoringTest, GlassBrokenInALaterWaveScoresByItsCombo) {
    // The second wave takes y y y along the bottom, the left one on glass.
    BoardLayer* board = startBoard({{"g b o", "b y o", "r g b", "b r o", "y~ r y"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(swap(board, 2, 0, DRAG_RIGHT), SwapOutcome::Accepted);
    // Three at 10; then three at 20 and the glass at 100 x 2.
    EXPECT_THAT(events.only("score"), ElementsAre("score 30", "score 290"));
}

TEST_F(ScoringTest, StarsNeedMoreThanEachThreshold) {
    const struct {
        int score;
        const char* win;
    } cases[] = {
        {301, "win 301 3"}, {300, "win 300 2"}, {201, "win 201 2"}, {200, "win 200 1"}, {50, "win 50 1"}};
    ConfigMapItem level;
    level.scoreOne = 100;
    level.scoreTwo = 200;
    level.scoreThree = 300;
    for (const auto& c : cases) {
        EXPECT_EQ("win " + std::to_string(c.score) + " " + std::to_string(board::starsFor(c.score, level)),
                  c.win);
    }
    // In play: a level won with 130 points, whose second star needs more than 130.
    BoardLayer* board = startBoard({{"b g y", "y g r", "r r b"},
                                    {{"moves", 1}, {"num5", 3}, {"score_two", 130}, {"score_three", 5000}}});
    ASSERT_NE(board, nullptr);
    BonusWatch watch;
    playToTheEnd(board, watch, 1, 2, DRAG_DOWN);
    EXPECT_EQ(watch.lines.back(),
              "win " + std::to_string(board->score) + " " + std::to_string(board->score > 130 ? 2 : 1));
}

TEST_F(ScoringTest, TheBonusTurnsEveryMoveLeftIntoASpecialAndFiresThemAllBeforeTheWin) {
    // On a level that is a multiple of five the moves become explosives,
    // on any other level row or column pieces.
    for (int level : {4, 5}) {
        BoardLayer* board = startBoard({kTwoWaves, {{"moves", 4}, {"num5", 3}}}, level);
        ASSERT_NE(board, nullptr);
        BonusWatch watch;
        playToTheEnd(board, watch, 2, 0, DRAG_RIGHT);
        std::vector<std::string> lines = watch.lines;
        auto bonus = std::find(lines.begin(), lines.end(), "combo 1000");
        ASSERT_NE(bonus, lines.end()) << level;
        std::vector<std::string> movesAfter;
        for (auto it = bonus; it != lines.end(); ++it) {
            if (it->rfind("moves", 0) == 0) movesAfter.push_back(*it);
        }
        EXPECT_THAT(movesAfter, ElementsAre("moves 2", "moves 1", "moves 0")) << level;
        ASSERT_EQ(watch.made.size(), 3u) << level;
        for (GemCellModifier made : watch.made) {
            if (level == 5) {
                EXPECT_EQ(made, MODIFIER_EXPLOSIVE) << level;
            } else {
                EXPECT_TRUE(made == MODIFIER_ROW_REMOVE || made == MODIFIER_COLUMN_REMOVE) << level;
            }
        }
        EXPECT_EQ(lines.back(), "win " + std::to_string(board->score) + " 3") << level;
        EXPECT_GE(board->score, 3 * 2500) << level;
        for (const GemCellEx* cell : board->cells) EXPECT_EQ(cell->modifier, MODIFIER_NONE) << level;
        EXPECT_FALSE(board->isScheduled(BoardLayer::kBonusScheduleKey)) << level;
        board->removeFromParent();
    }
}

TEST_F(ScoringTest, EachMoveTheBonusConvertsGetsItsOwnPause) {
    BoardLayer* board = startBoard({kTwoWaves, {{"moves", 6}, {"num5", 3}}}, 4);
    ASSERT_NE(board, nullptr);
    BonusWatch watch;
    playToTheEnd(board, watch, 2, 0, DRAG_RIGHT);
    ASSERT_EQ(watch.madeAt.size(), 5u);
    for (std::size_t i = 1; i < watch.madeAt.size(); ++i)
        EXPECT_NEAR(watch.madeAt[i] - watch.madeAt[i - 1], 0.5, 0.03) << i;
    // Each conversion took a piece of its own: five specials, none drawn twice.
    for (GemCellModifier made : watch.made) EXPECT_NE(made, MODIFIER_NONE);
}

TEST_F(ScoringTest, GoalsMetWithTheLastMoveFireWhatIsLeftAndWin) {
    BoardLayer* board =
        startBoard({{"g b o y", "b y o g=", "r g b y", "b r o b", "y r y o"}, {{"moves", 1}, {"num5", 3}}});
    ASSERT_NE(board, nullptr);
    BonusWatch watch;
    playToTheEnd(board, watch, 2, 0, DRAG_RIGHT);
    auto bonus = std::find(watch.lines.begin(), watch.lines.end(), "combo 1000");
    ASSERT_NE(bonus, watch.lines.end());
    EXPECT_THAT(std::vector<std::string>(bonus, watch.lines.end()),
                Not(Contains(testing::StartsWith("moves"))));
    EXPECT_THAT(watch.lines, Not(Contains(testing::StartsWith("lose"))));
    EXPECT_THAT(effectsPlayed(), Contains("sounds/effect_destroy_line.ogg"));  // the row piece went off
    EXPECT_EQ(watch.lines.back(), "win " + std::to_string(board->score) + " 3");
}

TEST_F(ScoringTest, AColourBombWithNothingToHitDoesNotHoldTheBonusBack) {
    // Swapping (1,1) down lines up r r r* along the bottom; the blast takes
    // the green that came up. Stones stop every refill, so the board keeps
    // a colour bomb and not one coloured piece for it.
    BoardLayer* board =
        startBoard({{"X X X X X", "X r X X X", "r g r* X H"},
                    {{"moves", 1}, {"num5", 3}, {"score_two", 50000}, {"score_three", 100000}}});
    ASSERT_NE(board, nullptr);
    BonusWatch watch;
    playToTheEnd(board, watch, 1, 1, DRAG_DOWN);
    EXPECT_THAT(watch.lines, Contains("combo 1000"));
    EXPECT_EQ(watch.lines.back(), "win " + std::to_string(board->score) + " 1");
    EXPECT_EQ(cellsOf(board, ELE_HYPERCUBE).size(), 1u);  // it had nothing to go off on
}

TEST_F(ScoringTest, AScoreLabelFloatsUpByItsSizeAndGoes) {
    const struct {
        int points;
        bool onGlass;
        float rise;  // 0: no label at all
    } cases[] = {{100, false, 45}, {2500, false, 45}, {99, true, 40},
                 {15, false, 20},  {0, false, 0},     {-10, false, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(board::showsScoreLabel(c.points), c.rise > 0) << c.points;
        if (c.rise > 0) {
            EXPECT_FLOAT_EQ(board::scoreLabelRise(c.points, c.onGlass), c.rise) << c.points;
        }
    }
    // In play: dragging (1,2) down lines up the reds of the bottom row, one of them on glass.
    BoardLayer* board = startBoard({{"b g y", "y g r", "r r~ b"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(move_player::dragCell(*board, 1, 2, DRAG_DOWN), SwapOutcome::Accepted);
    auto labels = [&] {
        std::vector<qv::RefPtr<qv::BitmapLabel>> found;
        for (qv::Node* child : board->tiledMap->getChildren()) {
            if (auto* label = dynamic_cast<qv::BitmapLabel*>(child)) found.emplace_back(label);
        }
        return found;
    };
    ASSERT_TRUE(runUntil([&] { return !labels().empty(); }, 1));
    std::vector<qv::RefPtr<qv::BitmapLabel>> shown = labels();
    std::map<std::string, int> texts;
    std::vector<float> from;
    for (const auto& label : shown) {
        ++texts[label->getString()];
        EXPECT_FLOAT_EQ(label->getScale(), 0.38f);
        EXPECT_EQ(label->getLocalZOrder(), 20);
        from.push_back(label->getPositionY());
    }
    // Three reds at 10, the glass at 100.
    EXPECT_EQ(texts, (std::map<std::string, int>{{"10", 3}, {"100", 1}}));
    advance(0.25);  // faded in and risen
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i]->getOpacity(), 255);
        float rise = shown[i]->getString() == "100" ? 45 : 20;
        EXPECT_FLOAT_EQ(shown[i]->getPositionY(), from[i] + rise) << shown[i]->getString();
    }
    advance(0.26);
    for (const auto& label : shown) EXPECT_EQ(label->getParent(), nullptr);
}

}  // namespace
