// Boosters on the board, driven by the events the display and the game
// scene send: what each booster of the round reaches, the tip marker and
// target picking, confirming and cancelling and what the count does, a
// confirmation while a move still resolves, boards without a usable
// target, and the pre-round boosters flying in before the round begins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/io/settings_store.h"
#include "platform/io/tiled_map.h"
#include "platform/runtime/director.h"
#include "platform/runtime/event_dispatcher.h"
#include "platform/runtime/events.h"
#include "power_pieces_fixture.h"
#include "services/data_factory.h"
#include "services/user_data.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr const char* kBlastSound = "sounds/effect_destroy_range.ogg";
constexpr const char* kLineSound = "sounds/effect_destroy_line.ogg";
constexpr int kOwned = 5;                   // of every booster, at the start of each test
constexpr int kPreRoundBoosterDepth = 999;  // where the pre-round pictures fly, above the pieces

// Fixture for driving the board purely through dispatcher events, as the display and game scene
// would. SetUp hands out five of each of the seven boosters, so a test reads a use as a drop from
// 5 to 4 and a refusal as an unchanged 5. In the boards below, rows are written from the top down
// while row numbers count from the bottom: in a three-row board, row 2 is the first string.
class BoostersTest : public SpecialsTest {
protected:
    void SetUp() override {
        SpecialsTest::SetUp();
        // Reset after the base class has set up, and again after it has torn down, so the counts
        // one test writes do not reach the next through a shared store instance. The counts below
        // must therefore be written after this line.
        qv::SettingsStore::resetInstance();
        for (int id : {1001, 1002, 1003, 1004, 2001, 2002, 2003})
            UserData::getInstance()->updatePropInfo(id, kOwned);
        countsRedrawn = 0;
        // Tells a booster that was really used from one that was cancelled or skipped: the tests
        // expect one such event for the first and none for the others.
        dispatcher()->addCustomEventListener(BoardLayer::kUpdatePropNumEvent,
                                             [this](qv::EventCustom*) { ++countsRedrawn; });
    }
    void TearDown() override {
        // The ticks of the pre-round boosters are kept in this singleton. A tick left by a test
        // that stopped early would otherwise launch a booster in the next one.
        DataFactoryC::deleteInstance();
        SpecialsTest::TearDown();
        qv::SettingsStore::resetInstance();
    }

    static qv::EventDispatcher* dispatcher() { return qv::Director::getInstance()->getEventDispatcher(); }
    // What the game scene sends when the player taps an owned booster.
    static void choose(int propId) { dispatcher()->dispatchCustomEvent(BoardLayer::kUsePropEvent, propId); }
    // What the display sends from its confirm (1) and cancel (0) buttons.
    static void click(int confirm) {
        dispatcher()->dispatchCustomEvent(BoardLayer::kUsePropClickEvent, confirm);
    }
    static int count(int propId) { return UserData::getInstance()->getOnePropInfo(propId); }

    void tapCell(BoardLayer* board, int row, int col) { tap(canvasPoint(board, row, col)); }
    // Chooses a booster, moves its target to (row, col) by touch and confirms.
    void useOn(BoardLayer* board, int propId, int row, int col) {
        choose(propId);
        // Choosing a booster already picks a first target, and that pick may happen to be the
        // wanted cell. Tapping it then would count as touching the target again, which deselects
        // it, so the tap is sent only when the target has to move.
        if (board->itemTargetGem != board->safeGetCell(row, col, false)) tapCell(board, row, col);
        // A failed ASSERT leaves only this helper: the confirmation is not sent, but the calling
        // test carries on with its own checks.
        ASSERT_EQ(board->itemTargetGem, board->safeGetCell(row, col, false));
        click(1);
    }
    // The pre-round pictures in flight.
    static std::vector<qv::Node*> flights(const BoardLayer* board) {
        std::vector<qv::Node*> found;
        for (qv::Node* child : board->tiledMap->getChildren()) {
            // The depth is the one thing that tells these pictures from the map's other children,
            // so this constant has to match the depth the board gives them.
            if (child->getLocalZOrder() == kPreRoundBoosterDepth) found.push_back(child);
        }
        return found;
    }

    int countsRedrawn = 0;
};

// Each case uses row 1, the middle of three. In the third case the cross stands in column 0 with a
// stone to its right in column 1, so its partner is the b in column 2. The expected marks are all
// of column 0 and all of row 1, seven cells in total, the stone among them.
TEST_F(BoostersTest, EachBoosterReachesWhatItShould) {
    const struct {
        const char* what;
        int propId;
        std::vector<std::string> rows;
        int row, col;
        std::vector<std::string> marked;
    } cases[] = {
        {"the hammer on a row piece takes that piece alone",
         1001,
         {"g b y o g", "b y r= b y", "o g b y o"},
         1,
         2,
         {". . . . .", ". . x . .", ". . . . ."}},
        {"the bomb blasts the 3 x 3 square around the piece",
         1002,
         {"g b y o g", "b y r b y", "o g b y o"},
         1,
         2,
         {". x x x .", ". x x x .", ". x x x ."}},
        {"the cross in column 0 takes the nearest usable piece to the right, past a stone",
         1003,
         {"g b y o g", "r X b g y", "o g b y o"},
         1,
         0,
         {"x . . . .", "x x x x x", "x . . . ."}},
        {"the cross with usable pieces on both sides takes the left one",
         1003,
         {"g b y o g", "b y r g y", "o g b y o"},
         1,
         2,
         {". . x . .", "x x x x x", ". . x . ."}},
        {"the cross alone in its row fires only its column",
         1003,
         {"g b y o g", "X X r X X", "o g b y o"},
         1,
         2,
         {". . x . .", ". . x . .", ". . x . ."}},
    };
    int level = 1;
    for (const auto& c : cases) {
        BoardLayer* board = startBoard({c.rows, {{"moves", 5}}}, level++);
        ASSERT_NE(board, nullptr) << c.what;
        useOn(board, c.propId, c.row, c.col);
        // Marked now; the wave takes them after its firing wait.
        EXPECT_THAT(marks(board), ElementsAreArray(c.marked)) << c.what;
        // Every board in the scene hears the same dispatcher events, so a board left over from one
        // case would also answer the next case's choice and confirmation.
        board->removeFromParent();
    }
}

TEST_F(BoostersTest, TheHammerLeavesTheRestOfTheRowAndFiresNothing) {
    BoardLayer* board = startBoard({{"g b r= o g", "b y g b y", "o g b y o"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    std::vector<GemCellEx*> before;
    // The pieces are remembered by pointer, so the later comparison shows that the four neighbours
    // are the same objects and not new pieces of the same colour.
    for (int col = 0; col < 5; ++col) before.push_back(board->safeGetCell(2, col, false));
    useOn(board, 1001, 2, 2);
    settle(board);
    for (int col : {0, 1, 3, 4}) EXPECT_EQ(board->safeGetCell(2, col, false), before[col]) << col;
    EXPECT_NE(board->safeGetCell(2, 2, false), before[2]);
    EXPECT_EQ(played(kLineSound), 0);
    // One event of 10 points stands for the single piece taken. A fired row, or a match made by
    // the refill, would add to the list and fail here.
    EXPECT_THAT(events.only("score"), ElementsAre("score 10"));
}

TEST_F(BoostersTest, ConfirmingTakesOneOffTheCountAndCancellingKeepsIt) {
    BoardLayer* board = startBoard({{"g b y o g", "b y r b y", "o g b y o"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);

    // No cell is touched here: the board has to find a target by itself as soon as the booster is
    // chosen.
    choose(1002);
    GemCellEx* target = board->itemTargetGem;
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(board->useItemTipNode->isVisible());
    EXPECT_EQ(board->useItemTipNode->getPosition(), target->getPosition());
    EXPECT_EQ(target->getGlobalZOrder(), 1);  // above the display's dimming
    click(0);
    EXPECT_FALSE(board->isUseItemMode);
    EXPECT_FALSE(board->useItemTipNode->isVisible());
    EXPECT_EQ(board->itemTargetGem, nullptr);
    EXPECT_EQ(target->getGlobalZOrder(), 0);
    EXPECT_EQ(count(1002), kOwned);
    EXPECT_EQ(countsRedrawn, 0);
    EXPECT_THAT(marks(board), ElementsAre(". . . . .", ". . . . .", ". . . . ."));

    useOn(board, 1002, 1, 2);
    // The count drops at the confirmation itself, before the wave has run. The sound is checked
    // only after settling because the blast comes later.
    EXPECT_EQ(count(1002), kOwned - 1);
    EXPECT_EQ(countsRedrawn, 1);
    EXPECT_FALSE(board->useItemTipNode->isVisible());
    settle(board);
    EXPECT_EQ(played(kBlastSound), 1);

    click(1);  // a second confirmation without a booster chosen uses nothing
    EXPECT_EQ(count(1002), kOwned - 1);
    EXPECT_TRUE(logged("without a booster chosen"));

    // None left (the scene should not have offered it): no free blast, no negative count.
    UserData::getInstance()->updatePropInfo(1002, 0);
    // Choosing and aiming still work with a count of 0. The refusal comes at the confirmation, so
    // the count is checked there and no wave may start.
    useOn(board, 1002, 1, 2);
    EXPECT_EQ(count(1002), 0);
    EXPECT_FALSE(board->isBusy);
    EXPECT_TRUE(logged("booster 1002: none left to use"));
}

TEST_F(BoostersTest, ATouchMovesTheMarkerAndTouchingTheTargetAgainDeselectsIt) {
    BoardLayer* board = startBoard({{"g b y o g", "b y r b y", "o g b y o"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    choose(1001);
    GemCellEx* first = board->itemTargetGem;
    ASSERT_NE(first, nullptr);
    // The first target is the board's own pick, so a different cell is worked out from it: row 1
    // if the pick is in row 0, otherwise row 0 of the same column. With three rows this can never
    // be the picked cell itself.
    GemCellEx* other = board->safeGetCell(first->row == 0 ? 1 : 0, first->col, false);

    tapCell(board, other->row, other->col);
    EXPECT_EQ(board->itemTargetGem, other);
    EXPECT_EQ(board->selectedGem, other);
    EXPECT_EQ(board->useItemTipNode->getPosition(), other->getPosition());
    EXPECT_EQ(other->getGlobalZOrder(), 1);
    // The raised drawing order must follow the marker. Without this step back to 0, every piece
    // touched on the way would stay above the dimming.
    EXPECT_EQ(first->getGlobalZOrder(), 0);

    // Deselected, but the marker still shows where the booster will go.
    tapCell(board, other->row, other->col);
    EXPECT_EQ(board->selectedGem, nullptr);
    EXPECT_EQ(board->itemTargetGem, other);
    // No swap in this mode.
    EXPECT_EQ(move_player::dragCell(*board, 1, 1, DRAG_RIGHT), SwapOutcome::Ignored);
    click(0);
}

TEST_F(BoostersTest, WithoutTheMarkerLayoutABoosterStillWorks) {
    writeContent("ui/play_use_item_tip.json", "not a layout");  // found before the game's own
    BoardLayer* board = startBoard({{"g b y o g", "b y r b y", "o g b y o"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    // Makes sure the broken layout really left the board without a marker. The steps below then
    // prove that choosing, moving the target and confirming all cope with a null node.
    ASSERT_EQ(board->useItemTipNode, nullptr);
    useOn(board, 1002, 1, 2);
    EXPECT_THAT(marks(board), ElementsAre(". x x x .", ". x x x .", ". x x x ."));
    EXPECT_EQ(count(1002), kOwned - 1);
}

TEST_F(BoostersTest, FiveMovesShowsNoMarkerAndStartsNoWave) {
    BoardLayer* board = startBoard({{"g b y o g", "b y r b y", "o g b y o"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    choose(1004);
    // This booster does enter the mode, so a confirmation is still needed, but it has no target.
    // The missing target must not be taken for the case where a booster is skipped because no
    // piece is usable.
    EXPECT_TRUE(board->isUseItemMode);
    EXPECT_FALSE(board->useItemTipNode->isVisible());
    EXPECT_EQ(board->itemTargetGem, nullptr);
    tapCell(board, 1, 2);  // a touch picks nothing either
    EXPECT_EQ(board->itemTargetGem, nullptr);
    click(1);
    EXPECT_FALSE(board->isBusy);
    EXPECT_THAT(events.lines, ElementsAre("add5"));
    EXPECT_EQ(count(1004), kOwned - 1);
    // A wave fires after a wait, so one started by mistake would not show at once. A further
    // second gives it time to appear in the events.
    advance(1);
    EXPECT_THAT(events.lines, ElementsAre("add5"));
}

TEST_F(BoostersTest, ABoosterSpendsNoMoveTicksNoBombAndSpreadsNoVirus) {
    BoardLayer* board =
        startBoard({{"g b y o g y", "b y g b y o", "o y b o X v", "b@3 o y g X X"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    GemCellEx* bomb = board->safeGetCell(0, 0, false);
    // The target is in the top row, so the square is cut to six cells: rows 2 and 3, columns 3 to
    // 5. The bomb in row 0 and the virus in row 1 are outside it, and any change to them would
    // come from the end of a move, not from the blast.
    useOn(board, 1002, 3, 4);
    settle(board);
    EXPECT_EQ(board->movesLeft, 5);
    EXPECT_THAT(events.only("moves"), IsEmpty());
    EXPECT_EQ(board->safeGetCell(0, 0, false), bomb);
    EXPECT_EQ(bomb->bombTime, 3);
    EXPECT_EQ(cellsOf(board, ELE_VIRUS).size(), 1u);
}

TEST_F(BoostersTest, AConfirmationDuringAMoveWaitsForTheBoardToBeStill) {
    // The swap lines up the three reds of the bottom row; the top-left piece stays out of it.
    BoardLayer* board = startBoard({{"g b y o g", "b y r b y", "o g b r r"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    // The reference keeps the piece alive after the board lets go of it, so its parent can still
    // be asked for and its address cannot be reused by the piece that replaces it.
    qv::RefPtr<GemCellEx> target = board->safeGetCell(2, 0, false);
    ASSERT_EQ(move_player::dragCell(*board, 1, 2, DRAG_DOWN), SwapOutcome::Accepted);
    advance(0.1);  // in the middle of the swap's movement
    useOn(board, 1001, 2, 0);
    // The confirmation is only held at this point: nothing is marked and nothing is paid until the
    // swap and its matches are over.
    EXPECT_EQ(count(1001), kOwned);
    EXPECT_FALSE(target->isMarked);
    settle(board);
    advance(0.05);  // the booster's wait notices the still board
    settle(board);
    EXPECT_EQ(count(1001), kOwned - 1);
    EXPECT_EQ(target->getParent(), nullptr);
    EXPECT_NE(board->safeGetCell(2, 0, false), target.get());
    // The swap alone spent a move, from 5 to 4. A second entry would mean that the held booster
    // had been counted as a move too.
    EXPECT_THAT(events.only("moves"), ElementsAre("moves 4"));
}

TEST_F(BoostersTest, ABoosterConfirmedAsTheRoundIsLostIsKept) {
    BoardLayer* board = startBoard({{"g b y o g", "b y r b y", "o g b r r"}, {{"moves", 1}}});
    ASSERT_NE(board, nullptr);
    // This swap spends the only move, so the round is lost while the booster confirmed below is
    // still waiting for the board to be still. The wait must end without using it or charging for
    // it.
    ASSERT_EQ(move_player::dragCell(*board, 1, 2, DRAG_DOWN), SwapOutcome::Accepted);
    advance(0.1);
    choose(1002);
    click(1);
    settle(board);
    EXPECT_THAT(events.only("lose"), ::testing::SizeIs(1));
    EXPECT_EQ(count(1002), kOwned);
    EXPECT_TRUE(logged("the round is decided"));
}

TEST_F(BoostersTest, WithoutAUsablePieceTheBoosterIsSkippedAndKept) {
    // Only stones and locked gems in view.
    BoardLayer* board = startBoard({{"X r% X", "b% X g%"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    choose(1001);
    EXPECT_FALSE(board->useItemTipNode->isVisible());
    EXPECT_EQ(board->itemTargetGem, nullptr);
    // The mode was entered without a target, so the confirmation arrives with a null target and
    // must be dropped before the count is touched.
    click(1);
    EXPECT_EQ(count(1001), kOwned);
    EXPECT_EQ(countsRedrawn, 0);
    EXPECT_FALSE(board->isBusy);
    EXPECT_TRUE(logged("booster 1001: no piece to use it on"));
}

TEST_F(BoostersTest, TheBombOnAStoneLeavesNoSpecialInIt) {
    BoardLayer* board = startBoard({{"g b y o g", "b y X3 b y", "o g b y o"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    GemCellEx* stone = board->safeGetCell(1, 2, false);
    useOn(board, 1002, 1, 2);
    EXPECT_THAT(marks(board), ElementsAre(". x x x .", ". x x x .", ". x x x ."));
    settle(board);
    // The stone is worn down and not replaced: the same object stays in the cell and goes from X3
    // to a stoneType of 2.
    ASSERT_EQ(board->safeGetCell(1, 2, false), stone);
    EXPECT_EQ(stone->stoneType, 2);
    // The blast is centred on this cell, so a special left behind at the centre would end up
    // inside a stone that is still standing.
    EXPECT_EQ(stone->modifier, MODIFIER_NONE);
}

TEST_F(BoostersTest, TheBoardStopsListeningWhenItGoes) {
    BoardLayer* board = startBoard({{"g b y", "b y g"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    // An unknown id makes a listening board write a log line. That gives the test something to
    // look for after the board has gone, when the same event must leave the log as it was.
    choose(5000);
    EXPECT_TRUE(logged("booster 5000 is not one of the round's"));
    board->removeFromParent();
    advance(0.1);  // the board is released with the frame's pool
    size_t linesBefore = logLines().size();
    choose(5000);
    click(1);
    EXPECT_EQ(logLines().size(), linesBefore);
}

// --- Pre-round boosters ---------------------------------------------------

TEST_F(BoostersTest, WithoutATickedBoosterTheRoundBeginsAtOnce) {
    // Unlike the tests above, these call start() themselves, because the ticks have to be set
    // before it runs. With nothing ticked, one frame is enough for the round to begin.
    BoardLayer* board = makeBoard({{"g b y", "b y g"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    board->start();
    advance(1.0 / 60);
    EXPECT_TRUE(board->isGameStart);
    EXPECT_THAT(flights(board), IsEmpty());
}

TEST_F(BoostersTest, TwoBoostersDrawingTheSamePieceFlyInAndTheLastToLandDecides) {
    // One plain piece in view: both boosters must draw it.
    BoardLayer* board = makeBoard({{"X X X", "X X r"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    GemCellEx* piece = board->safeGetCell(0, 2, false);
    DataFactoryC::getInstance()->setSelectedOneInfo(2001, 1);
    DataFactoryC::getInstance()->setSelectedOneInfo(2003, 1);
    board->start();
    advance(1.0 / 60);
    std::vector<qv::Node*> inFlight = flights(board);
    ASSERT_EQ(inFlight.size(), 2u);
    // The piece lies in the right half: from half the map's width to its right.
    float halfWidth = board->tiledMap->getContentSize().width / 2;
    // One frame of the flight has already passed, so the start is compared with a margin of 20
    // units and not exactly.
    EXPECT_NEAR(inFlight[0]->getPositionX(), piece->getPositionX() + halfWidth, 20);
    EXPECT_EQ(inFlight[0]->getGlobalZOrder(), 1);
    // The ticks are cleared at take-off, not at landing, so they cannot launch the same boosters
    // again in a later round.
    for (int id : {2001, 2002, 2003}) EXPECT_EQ(DataFactoryC::getInstance()->getSelectedOne(id), 0);

    advance(0.9);
    // About 0.92 seconds have passed and the pictures are still flying, so the round must wait.
    // The next step brings it to about 1.07 seconds, when both have landed and play may begin.
    EXPECT_FALSE(board->isGameStart);
    advance(0.15);
    EXPECT_TRUE(board->isGameStart);
    EXPECT_THAT(flights(board), IsEmpty());
    // The modifier is set on landing, while the piece's type changes only after the creation
    // effect. That is why the type is checked 0.3 seconds later.
    EXPECT_EQ(piece->modifier, MODIFIER_HYPERCUBE);
    advance(0.3);  // the creation effect, then the new picture
    EXPECT_EQ(piece->eleType, ELE_HYPERCUBE);
    // Both boosters are paid for, although they landed on one piece and only the special of 2003
    // remains. The booster that was not ticked keeps its count.
    EXPECT_EQ(count(2001), kOwned - 1);
    EXPECT_EQ(count(2002), kOwned);
    EXPECT_EQ(count(2003), kOwned - 1);
}

TEST_F(BoostersTest, APreRoundBoosterFromTheLeftMakesItsSpecial) {
    BoardLayer* board = makeBoard({{"X X X X", "r X X X"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    DataFactoryC::getInstance()->setSelectedOneInfo(2002, 1);
    board->start();
    advance(1.0 / 60);
    ASSERT_EQ(flights(board).size(), 1u);
    // The piece is in the left half, so the picture comes in from the left and starts near x = 0,
    // again with a margin for the first frame.
    EXPECT_NEAR(flights(board)[0]->getPositionX(), 0, 20);
    advance(1.3);
    EXPECT_EQ(board->safeGetCell(0, 0, false)->modifier, MODIFIER_EXPLOSIVE);
}

TEST_F(BoostersTest, APreRoundBoosterWithoutAPlainPieceIsKeptAndTheRoundBegins) {
    // One gem is locked and the other is already a special, so neither counts as plain and there
    // is nothing to draw.
    BoardLayer* board = makeBoard({{"X r%", "r= X"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    DataFactoryC::getInstance()->setSelectedOneInfo(2002, 1);
    board->start();
    advance(1.0 / 60);
    EXPECT_TRUE(board->isGameStart);
    EXPECT_THAT(flights(board), IsEmpty());
    EXPECT_EQ(count(2002), kOwned);
    // The tick is dropped even though the booster was not used, so it does not carry over to the
    // next round, while the count stays at 5.
    EXPECT_EQ(DataFactoryC::getInstance()->getSelectedOne(2002), 0);
    EXPECT_TRUE(logged("pre-round booster 2002: no plain piece in view"));
}

TEST_F(BoostersTest, APreRoundBoosterNotOwnedCannotBeTickedNorLandFree) {
    BoardLayer* board = makeBoard({{"X X X X", "r X X X"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    UserData::getInstance()->updatePropInfo(2002, 0);
    DataFactoryC::getInstance()->setSelectedOneInfo(2002, 1);
    // Ticking one booster checks the count, so with none owned the tick is refused.
    EXPECT_EQ(DataFactoryC::getInstance()->getSelectedOne(2002), 0);
    // Ticked while one was owned, spent before the round began.
    PropInfo ticked;
    *ticked.forId(2002) = 1;
    // Setting the whole selection at once gets past that check and leaves a tick with nothing
    // behind it. The start of the round therefore has to look at the count again.
    DataFactoryC::getInstance()->setSelected(ticked);
    board->start();
    // Longer than a whole flight, so a booster launched by mistake would have landed and changed
    // the piece by now.
    advance(1.3);
    EXPECT_TRUE(board->isGameStart);
    EXPECT_THAT(flights(board), IsEmpty());
    EXPECT_EQ(board->safeGetCell(0, 0, false)->modifier, MODIFIER_NONE);
    EXPECT_EQ(count(2002), 0);
    EXPECT_EQ(DataFactoryC::getInstance()->getSelectedOne(2002), 0);
}

}  // namespace
