// The tutorial over a real board: what a step shows (the cover, the lifted
// cells and their locks, the finger sliding between the guided pieces, the
// explanation), that only lifted cells take touches and only the guided swap
// stands, how move steps and touch steps end, the end of the guide (the level
// marked as guided, the scene told, the reward after the third guide only
// while it was never given), and guide files that cannot be used.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/runtime/director.h"
#include "platform/scene/scene_order.h"
#include "services/user_data.h"
#include "tutorial_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Spells a cell the way a guide file names it, row first: ref(1, 3) gives "_matrixNode_row1col3".
// It checks no range, so tests can also name cells that are off the board.
std::string ref(int row, int col) {
    return "_matrixNode_row" + std::to_string(row) + "col" + std::to_string(col);
}

// One step of a guide file; `finger` "" for none.
std::string step(const std::string& touch, const std::string& hilight = "", const std::string& finger = "") {
    // The csb node is in each step. The two optional keys are left out altogether when their
    // argument is "", so such a step has no "hilightArea" rather than an empty one.
    std::string node = "\"csbNode\": {\"fileName\": \"ui/guide_swap.csb\"}";
    // Goes between the brackets as it is, so the caller passes references that are already quoted
    // and separated by commas.
    if (!hilight.empty()) node += ", \"hilightArea\": [" + hilight + "]";
    if (!finger.empty()) node += ", \"finger\": " + finger;
    // The touch value is written in quotes: "true" becomes a JSON string, not the boolean. The
    // test of unusable files writes a bare true by hand for that reason.
    return "{\"stepNode\": {" + node + "}, \"shouldTouchGoon\": \"" + touch + "\"}";
}

// The piece to move goes into "position" and its partner into "endposition". Row 0 is the bottom
// row, so finger(1, 3, 0, 3) points downwards.
std::string finger(int fromRow, int fromCol, int toRow, int toCol) {
    return "{\"position\": \"" + ref(fromRow, fromCol) + "\", \"endposition\": \"" + ref(toRow, toCol) +
           "\"}";
}

std::string quoted(int row, int col) {
    return "\"" + ref(row, col) + "\"";
}

// Level 1's guided swap as it ships: the red at (1, 3) down onto the yellow at (0, 3).
const std::string kGuidedSwap = finger(1, 3, 0, 3);
// Both pieces of the swap are in the list together with (0, 1) and (0, 2). A finger alone lifts
// nothing, so a guided swap can only be made when its cells are listed here too.
const std::string kGuidedCells =
    quoted(0, 1) + ", " + quoted(0, 2) + ", " + quoted(0, 3) + ", " + quoted(1, 3);

// Each test writes or takes a guide file, starts the tutorial over a board, and drives it by taps,
// drags and passing time. It then reads the guide's step index, its children by tag, the draw
// order and the calls its delegate received.
class GuideLayerTest : public TutorialTest {
protected:
    // Level 1's board under a guide of these steps.
    void startWithSteps(const std::vector<std::string>& steps, int level = 1) {
        // The separator is added once something follows the "[": steps a and b grow it from "[" to
        // "[a" to "[a, b", and the last bracket is added on writing. No steps at all would give
        // "[]".
        std::string json = "[";
        for (const std::string& s : steps) json += (json.size() > 1 ? ", " : "") + s;
        // Must come before the start, since the tutorial reads the file when it is created.
        writeContent(GuideLayer::guideFileName(level), json + "]");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(startTutorial(level), nullptr);
    }
    // Where a node is drawn among the others (later is above).
    std::size_t drawnAt(const qv::Node* node) const {
        // Global z order can lift a node out of its place in the tree, so the real drawing list is
        // asked instead of comparing parents and local orders.
        std::vector<qv::DrawItem> order = qv::drawOrder(scene(), false);
        auto found =
            std::find_if(order.begin(), order.end(), [&](const auto& item) { return item.node == node; });
        // A node that is not in the list gets the list's length, a position above every node that
        // is drawn.
        return static_cast<std::size_t>(found - order.begin());
    }
    // Looked up anew at each call, because steps come and go: the finger, for one, is null once
    // its move has been made.
    qv::Node* cover() const { return guide->getChildByTag(GuideLayer::kBlackBgTag); }
    qv::Node* hand() const { return guide->getChildByTag(GuideLayer::kFingerTag); }
    // A cell's position counts from its parent. Converting it through the parent gives a canvas
    // point that can be compared with the finger's position.
    qv::Vec2 onCanvas(const GemCellEx* cell) const {
        return cell->getParent()->convertToWorldSpace(cell->getPosition());
    }
};

TEST_F(GuideLayerTest, TheFirstStepLiftsItsCellsAboveTheCoverAndSlidesTheFinger) {
    ASSERT_NE(startTutorial(1), nullptr);
    ASSERT_TRUE(guideShowing());
    EXPECT_TRUE(board->getIsGuideShow());
    ASSERT_NE(cover(), nullptr);
    EXPECT_TRUE(cover()->isVisible());
    ASSERT_NE(guide->getChildByTag(GuideLayer::kCsbNodeTag), nullptr);
    for (auto [row, col] : {std::pair(0, 1), std::pair(0, 2), std::pair(0, 3), std::pair(1, 3)})
        EXPECT_GT(drawnAt(board->safeGetCell(row, col, true)), drawnAt(cover())) << row << "," << col;
    // (3, 3) is not among the step's cells and stands for all the pieces left under the cover.
    EXPECT_LT(drawnAt(board->safeGetCell(3, 3, true)), drawnAt(cover()));
    // The explanation is drawn below the lifted cells, so it cannot hide a piece the player has to
    // move.
    EXPECT_LT(drawnAt(guide->getChildByTag(GuideLayer::kCsbNodeTag)),
              drawnAt(board->safeGetCell(0, 1, true)));
    // The finger: its tip on the piece to move, above the lifted cells, sliding to its partner and back.
    ASSERT_NE(hand(), nullptr);
    GemCellEx* from = board->safeGetCell(1, 3, true);
    GemCellEx* to = board->safeGetCell(0, 3, true);
    // Lifting and guiding are two marks: (0, 2) is lifted like the others, but only the finger's
    // two pieces are guide gems. The swap test below depends on that difference.
    EXPECT_TRUE(from->getIsGuideGem() && to->getIsGuideGem());
    EXPECT_FALSE(board->safeGetCell(0, 2, true)->getIsGuideGem());
    EXPECT_EQ(hand()->getAnchorPoint(), qv::Vec2(0, 1));
    EXPECT_FLOAT_EQ(hand()->getScale(), GuideLayer::kFingerScale);
    EXPECT_GT(drawnAt(hand()), drawnAt(from));
    // Taken before any time passes, while the finger still rests on the first piece. One slide
    // later it is at the partner, and after a second one it is back at this point.
    qv::Vec2 start = hand()->getPosition();
    EXPECT_NEAR(start.distance(onCanvas(from)), 0, 0.5);
    advance(GuideLayer::kFingerSlideSeconds);
    EXPECT_NEAR(hand()->getPosition().distance(onCanvas(to)), 0, 0.5);
    advance(GuideLayer::kFingerSlideSeconds);
    EXPECT_NEAR(hand()->getPosition().distance(start), 0, 0.5);
}

TEST_F(GuideLayerTest, OnlyLiftedCellsTakeTouchesAndOnlyTheGuidedSwapStands) {
    ASSERT_NE(startTutorial(1), nullptr);
    GemCellEx* lifted = board->safeGetCell(0, 2, true);
    // A lifted cell's touch goes to the board, which selects the piece, and the guide does not
    // count it as a touch of its own.
    tap(canvasPoint(board, 0, 2));
    EXPECT_EQ(board->selectedGem, lifted);
    EXPECT_FALSE(guide->isTouched);
    tap(canvasPoint(board, 4, 4));  // under the cover: the tutorial takes it
    EXPECT_TRUE(guide->isTouched);
    EXPECT_EQ(board->selectedGem, lifted);
    // Lifted, but not the finger's pieces: nothing moves, not even there and back.
    EXPECT_EQ(move_player::dragCell(*board, 0, 2, DRAG_RIGHT), SwapOutcome::Ignored);
    // (0, 3) is one of the finger's pieces, but its neighbour (0, 2) is not. Both ends have to be
    // guided for the swap to go through.
    EXPECT_EQ(move_player::dragCell(*board, 0, 3, DRAG_LEFT), SwapOutcome::Ignored);
    EXPECT_EQ(move_player::dragCell(*board, 3, 3, DRAG_DOWN), SwapOutcome::Ignored);
    // The refused drags leave no board events behind either.
    EXPECT_THAT(events.lines, IsEmpty());
    // The finger's own swap, either way round.
    EXPECT_EQ(move_player::dragCell(*board, 0, 3, DRAG_UP), SwapOutcome::Accepted);
}

TEST_F(GuideLayerTest, TheMoveShowsTheWholeBoardAndTheTouchStepEndsTheGuide) {
    ASSERT_NE(startTutorial(1), nullptr);
    ASSERT_EQ(move_player::dragCell(*board, 1, 3, DRAG_DOWN), SwapOutcome::Accepted);
    advance(0.3);  // the swap has made its line; the board is clearing it
    ASSERT_TRUE(board->isBusy);
    EXPECT_FALSE(cover()->isVisible());
    EXPECT_EQ(hand(), nullptr);
    EXPECT_EQ(guide->getChildByTag(GuideLayer::kCsbNodeTag), nullptr);
    // Zero puts the cells back into the normal drawing order of the board. The step's list holds
    // references, so the nodes can still be read while the board is clearing them.
    for (const qv::RefPtr<qv::Node>& node : guide->stepNodes) EXPECT_EQ(node->getGlobalZOrder(), 0);
    // The next step appears only after the board has come to rest, and the guide then needs a
    // moment more to show it.
    settle(board);
    advance(0.1);
    // The touch step: the goal, over the dimmed board.
    EXPECT_EQ(guide->stepIndex, 1);
    EXPECT_TRUE(cover()->isVisible());
    EXPECT_NE(guide->getChildByTag(GuideLayer::kCsbNodeTag), nullptr);
    // Read the flag by its value, not its name: it is false while the guide runs and turns true
    // when the guide has ended.
    EXPECT_FALSE(UserData::getInstance()->getIsShouldGuide(1));
    tap(coverPoint());
    advance(0.1);
    EXPECT_FALSE(guideShowing());
    EXPECT_THAT(guideCalls.calls, ElementsAre("end"));
    EXPECT_TRUE(UserData::getInstance()->getIsShouldGuide(1));
    EXPECT_FALSE(board->getIsGuideShow());
}

TEST_F(GuideLayerTest, LiftedCellsKeepTheirLocksAboveTheCoverAndEmptyReferencesAreSkipped) {
    // The last string is row 0, so the locks, marked %, are at (1, 1) in the middle string and at
    // (0, 2) in the last one.
    writeLevel(1, {{"r  g  b  y", "g  b% y  r", "b  y  r% g"}, {{"moves", 9}, {"color_num", 4}}});
    // Four references of which two name a cell: (1, 1) with its lock and (0, 0) without. The bad
    // ones stand between them, so skipping one must not end the list.
    startWithSteps({step("true", quoted(1, 1) + ", " + quoted(7, 7) + ", \"nothing\", " + quoted(0, 0))});
    GemCellEx* locked = board->safeGetCell(1, 1, true);
    qv::Node* lock = locked->getChildByTag(GemCellEx::kLockPictureTag);
    ASSERT_NE(lock, nullptr);
    // The lock is a child with a drawing place of its own. It has to rise along with its cell, or
    // the cover would hide it.
    EXPECT_GT(drawnAt(lock), drawnAt(cover()));
    EXPECT_LT(drawnAt(board->safeGetCell(0, 2, true)->getChildByTag(GemCellEx::kLockPictureTag)),
              drawnAt(cover()));
    EXPECT_EQ(guide->stepNodes.size(), 2u);  // (7, 7) is off the board, "nothing" names nothing
    tap(coverPoint());
    advance(0.1);
    // The end of the step lowers the cells again, so no piece stays above what is drawn later.
    EXPECT_EQ(locked->getGlobalZOrder(), 0);
    EXPECT_FALSE(guideShowing());
}

TEST_F(GuideLayerTest, AGuideOfNoStepsEndsAtTheFirstFrame) {
    // An empty list is a usable file: a guide is made, unlike for a broken file, and it ends as if
    // its last step were done.
    writeContent(GuideLayer::guideFileName(1), "[]");
    BoardLayer* level = BoardLayer::createLayer(1);
    scene()->addChild(level);
    guide = GuideLayer::create(level, 1);
    ASSERT_NE(guide, nullptr);
    // Set before the first frame, since that frame already reports the end.
    guide->delegate = &guideCalls;
    scene()->addChild(guide.get(), 99);
    advance(1.0 / 60);
    EXPECT_FALSE(guideShowing());
    EXPECT_THAT(guideCalls.calls, ElementsAre("end"));
    EXPECT_TRUE(UserData::getInstance()->getIsShouldGuide(1));
}

TEST_F(GuideLayerTest, AStepWithoutLiftedCellsLeavesEveryPieceUnderTheCover) {
    // The finger names two good pieces, so this remains a move step, but no cell is lifted to take
    // the drag. The drag lands on the guide as a touch, which does not end a step of this kind.
    startWithSteps({step("false", "", kGuidedSwap)});
    EXPECT_EQ(move_player::dragCell(*board, 1, 3, DRAG_DOWN), SwapOutcome::Ignored);
    EXPECT_TRUE(guide->isTouched);
    advance(1);
    EXPECT_TRUE(guideShowing());
    EXPECT_EQ(guide->stepIndex, 0);
}

TEST_F(GuideLayerTest, OnlyExactlyTrueEndsAStepAtATouch) {
    // Neither spelling is refused. Both make a move step, so the tap changes nothing and only the
    // swap ends it.
    for (const char* touch : {"True", "yes"}) {
        startWithSteps({step(touch, kGuidedCells, kGuidedSwap)});
        tap(coverPoint());
        advance(0.5);
        EXPECT_EQ(guide->stepIndex, 0) << touch;
        EXPECT_EQ(swap(board, 1, 3, DRAG_DOWN), SwapOutcome::Accepted) << touch;
        advance(0.1);
        EXPECT_FALSE(guideShowing()) << touch;
        // Clears this round away so that the next pass starts its own board and guide.
        endRound();
    }
}

TEST_F(GuideLayerTest, TwoTouchStepsInARowEndAtTheSameTouch) {
    // The single tap below takes the index from 0 past 1 to 2. It stops there because the third
    // step has cells and a finger, and so waits for its swap.
    startWithSteps({step("true"), step("true"), step("false", kGuidedCells, kGuidedSwap)});
    advance(0.2);
    EXPECT_EQ(guide->stepIndex, 0);
    tap(coverPoint());
    advance(0.1);
    EXPECT_EQ(guide->stepIndex, 2);  // the move step: it waits for the move
    tap(coverPoint());
    advance(0.2);
    EXPECT_EQ(guide->stepIndex, 2);
}

TEST_F(GuideLayerTest, TheRewardFollowsTheThirdGuideOnlyWhileItWasNeverGiven) {
    struct Case {
        int level;
        bool given;
        std::vector<std::string> calls;
    };
    // Level 3 without the reward is the one case that offers it, and the offer comes before the
    // end is told. Levels 1 and 2 never do, even with the reward still open.
    for (const Case& c : {Case{3, false, {"reward", "end"}}, Case{3, true, {"end"}}, Case{1, false, {"end"}},
                          Case{2, false, {"end"}}}) {
        // Set for each case, as the flag is stored user data and not part of the guide.
        UserData::getInstance()->setGuideReward(c.given);
        startWithSteps({step("true")}, c.level);
        tap(coverPoint());
        advance(0.1);
        EXPECT_EQ(guideCalls.calls, c.calls) << "level " << c.level << (c.given ? ", given" : "");
        endRound();
    }
}

TEST_F(GuideLayerTest, AMoveStepWithoutTwoPiecesToSwapEndsAtATouch) {
    // The first three have ends that are no neighbours: (1, 3) and (1, 5), for example, are two
    // columns apart. The last names no cells at all.
    for (const std::string& badFinger : {finger(1, 3, 9, 9), finger(1, 3, 1, 5), finger(8, 3, 0, 3),
                                         std::string(R"({"position": "here", "endposition": "there"})")}) {
        // The step asks for a move that cannot be made. If it kept waiting, the player would be
        // stuck under the cover, so a touch ends it.
        startWithSteps({step("false", kGuidedCells, badFinger)});
        EXPECT_TRUE(logged("shows no two pieces to swap; it ends at a touch instead")) << badFinger;
        tap(coverPoint());
        advance(0.1);
        EXPECT_FALSE(guideShowing()) << badFinger;
        endRound();
    }
}

TEST_F(GuideLayerTest, AGuideFileThatCannotBeUsedSkipsTheTutorial) {
    struct Case {
        int level;
        const char* json;  // null: no file
    };
    // In turn: no file at all, JSON that breaks off, an object where the list of steps belongs,
    // and a step with an empty node and a boolean in place of the string.
    for (const Case& c : {Case{4, nullptr}, Case{1, "[{\"stepNode\": "}, Case{2, "{\"steps\": []}"},
                          Case{3, "[{\"stepNode\": {}, \"shouldTouchGoon\": true}]"}}) {
        if (c.json) writeContent(GuideLayer::guideFileName(c.level), c.json);
        BoardLayer* level = BoardLayer::createLayer(1);
        // Counted after the board is made, so the one line expected below comes from the guide
        // alone.
        std::size_t before = logLines().size();
        EXPECT_EQ(GuideLayer::create(level, c.level), nullptr) << c.level;
        ASSERT_EQ(logLines().size(), before + 1);
        EXPECT_THAT(logLines().back(), ::testing::HasSubstr("the tutorial is skipped"));
        // A skipped tutorial does not count as seen.
        EXPECT_FALSE(UserData::getInstance()->getIsShouldGuide(c.level));
    }
}

TEST_F(GuideLayerTest, TheBackKeyDoesNothingWhileTheTutorialShows) {
    ASSERT_NE(startTutorial(1), nullptr);
    int keysBelow = 0;
    auto* keys = qv::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](qv::KeyCode, qv::Event*) { ++keysBelow; };
    // Listening at the board's place in the scene puts this listener below the guide. A count of 0
    // shows that the guide keeps the key to itself.
    qv::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, board);
    pressBack();
    advance(0.1);
    EXPECT_EQ(keysBelow, 0);
    EXPECT_TRUE(guideShowing());
    EXPECT_EQ(guide->stepIndex, 0);
    EXPECT_TRUE(cover()->isVisible());
}

}  // namespace
