// Special pieces on their own: what each one's effect reaches, chains into
// other specials, locks and leaves on the way, colour bombs reached by an
// effect, a new special surviving its own wave, becoming special, the points
// and the wait of a firing special, and the effects removed cells leave.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/board_art.h"
#include "board/rules/reach.h"
#include "platform/io/tiled_map.h"
#include "platform/runtime/director.h"
#include "platform/runtime/event_dispatcher.h"
#include "power_pieces_fixture.h"
#include "services/user_data.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const std::vector<std::string> kAroundMiddle = {"g b y o g", "b y g b y", "o g r* b o", "y o% b y b",
                                                "b y o g o"};

TEST_F(SpecialsTest, EachSpecialReachesWhatItShould) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
        int row, col;
        std::vector<std::string> marked;
    } cases[] = {
        {"an explosive blasts its 3 x 3 square; the locked gem in it only loses its lock",
         kAroundMiddle,
         2,
         2,
         {". . . . .", ". x x x .", ". x x x .", ". . x x .", ". . . . ."}},
        {"a row piece sweeps its row; a leaf stops the sweep on its side only",
         {"g b y o g", "b y g b y", "o l g r= o", "y o b y b", "b y o g o"},
         2,
         3,
         {". . . . .", ". . . . .", ". x x x x", ". . . . .", ". . . . ."}},
        {"a row piece sets off the column piece in its row; a locked one only loses its lock",
         {"g b y o g", "b y g b y", "o r= g b| o", "y o b y b", "b y o g o"},
         2,
         1,
         {". . . x .", ". . . x .", "x x x x x", ". . . x .", ". . . x ."}},
        {"a locked special in a sweep does not go off, and the sweep goes on past it",
         {"g b y o g", "b y g b y", "o r= g b|% o", "y o b y b", "b y o g o"},
         2,
         1,
         {". . . . .", ". . . . .", "x x x . x", ". . . . .", ". . . . ."}},
    };
    int level = 1;
    for (const auto& c : cases) {
        board::Grid grid = gridOf({c.rows, {{"moves", 5}}}, level++);
        board::EffectChain chain = chainOn(grid);
        chain.explodeGem(c.row, c.col, REMOVE_DEFAULT);
        EXPECT_THAT(markRows(grid), ElementsAreArray(c.marked)) << c.what;
        for (const board::Piece& piece : grid.pieces) EXPECT_FALSE(piece.isLock) << c.what;
    }
}

TEST_F(SpecialsTest, AColumnPieceSweepsOnlyTheShownRows) {
    // Two rows out of view below the four shown.
    board::Grid grid = gridOf(
        {{"g b y o", "b y g b", "o g r| o", "y o b y", "b y o g", "o g y b"}, {{"moves", 5}, {"row", 4}}});
    ASSERT_EQ(grid.showBottomRow, 2);
    board::EffectChain chain = chainOn(grid);
    chain.explodeGem(3, 2, REMOVE_DEFAULT);
    EXPECT_THAT(markRows(grid), ElementsAre(". . x .", ". . x .", ". . x .", ". . x ."));
    EXPECT_FALSE(grid.at(grid.index(1, 2)).isMarked);
    EXPECT_FALSE(grid.at(grid.index(0, 2)).isMarked);
}

TEST_F(SpecialsTest, AColourBombReachedByAnEffectGoesOffOnALevelColour) {
    // The row piece's sweep reaches the bomb: it goes off on the colour the
    // level draws (here red), unmarked while it charges; the sweep goes on.
    board::Grid grid = gridOf({{"X  r  X  r  X", "r= H  r  X  r", "X  r  X  r  X"}, {{"moves", 5}}});
    int bombId = grid.at(grid.index(1, 1)).id;
    board::EffectChain chain = chainOn(grid, ELE_RED);
    chain.explodeGem(1, 0, REMOVE_DEFAULT);
    ASSERT_EQ(chain.events().size(), 1u);
    EXPECT_EQ(chain.events()[0].kind, board::ChainEvent::ColourBombSetOff);
    EXPECT_EQ(chain.events()[0].slot, grid.index(1, 1));
    EXPECT_EQ(chain.events()[0].colour, ELE_RED);
    EXPECT_EQ(chain.bombsGoingOff(), std::vector<int>{bombId});
    EXPECT_THAT(markRows(grid), ElementsAre(". . . . .", "x . x x x", ". . . . ."));
    // A star for each red in view the sweep has not taken.
    EXPECT_EQ(board::colourBombTargets(grid, ELE_RED).size(), 4u);

    // In play: a line of reds sets the row piece off; the bomb charges on a
    // colour of the level, shoots at its pieces, and goes with its wave.
    BoardLayer* board = startBoard({{"r g g y", "r= H g y", "b r y g"}, {{"moves", 5}, {"color_num", 3}}});
    ASSERT_NE(board, nullptr);
    qv::RefPtr<GemCellEx> bomb = board->safeGetCell(1, 1, true);
    ASSERT_EQ(move_player::dragCell(*board, 0, 0, DRAG_RIGHT), SwapOutcome::Accepted);
    advance(0.25);
    EXPECT_TRUE(board->isColorBombRunning);
    EXPECT_FALSE(bomb->isMarked);  // it charges first
    settle(board);
    EXPECT_GT(played("sounds/14same_normal.ogg"), 0);
    EXPECT_EQ(bomb->getParent(), nullptr);
    EXPECT_FALSE(board->isColorBombRunning);
}

TEST_F(SpecialsTest, AColourBombWithNothingOfItsColourInViewStays) {
    // Green is the level's colour, and the only green goes off itself: nothing is left to shoot at.
    board::Grid grid = gridOf({{"X X X", "g= H X", "X X X"}, {{"moves", 5}, {"color_num", 1}}});
    board::EffectChain chain = chainOn(grid, ELE_GREEN);
    chain.explodeGem(1, 0, REMOVE_DEFAULT);
    ASSERT_EQ(chain.events().size(), 1u);
    EXPECT_TRUE(board::colourBombTargets(grid, ELE_GREEN).empty());
    EXPECT_EQ(grid.at(grid.index(1, 1)).kind, ELE_HYPERCUBE);
    EXPECT_FALSE(grid.at(grid.index(1, 1)).isMarked);
}

TEST_F(SpecialsTest, AColourBombReachedTwiceInOneChainGoesOffOnce) {
    // The row's sweep reaches the bomb, then the explosive it sets off does.
    board::Grid grid = gridOf({{"X  X  X  X  X", "r= X  H  r* X", "X  r  X  r  X"}, {{"moves", 5}}});
    board::EffectChain chain = chainOn(grid, ELE_RED);
    chain.explodeGem(1, 0, REMOVE_DEFAULT);
    int setOff = 0;
    for (const board::ChainEvent& event : chain.events())
        setOff += event.kind == board::ChainEvent::ColourBombSetOff;
    EXPECT_EQ(setOff, 1);
    // One star, for the one red the blast did not take.
    EXPECT_EQ(board::colourBombTargets(grid, ELE_RED).size(), 1u);
}

TEST_F(SpecialsTest, ANewSpecialIsNotTakenByTheWaveThatMadeIt) {
    // Dragging (2,2) down lines up five reds with an explosive among them:
    // the colour bomb made in the middle is inside the blast.
    BoardLayer* board = startBoard({{"b g y o b", "g y r b y", "r r* g r r", "y b o y g"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(swapToFiring(board, 2, 2, DRAG_DOWN), SwapOutcome::Accepted);
    GemCellEx* made = board->safeGetCell(1, 2, true);
    EXPECT_TRUE(made->isInvincible);
    EXPECT_FALSE(made->isExploded);
    EXPECT_TRUE(board->safeGetCell(2, 2, true)->isExploded);  // the blast did reach round it
    settle(board);
    EXPECT_EQ(cellsOf(board, ELE_HYPERCUBE).size(), 1u);
}

TEST_F(SpecialsTest, BecomingSpecialUnlocksThenShowsThePictureThenTheAura) {
    // Dragging (1,0) down makes four reds across, the locked one third: it
    // becomes the line's column piece.
    BoardLayer* board = startBoard({{"r b g b", "y r r% r"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    GemCellEx* cell = board->safeGetCell(0, 2, true);
    ASSERT_EQ(move_player::dragCell(*board, 1, 0, DRAG_DOWN), SwapOutcome::Accepted);
    ASSERT_TRUE(runUntil([&] { return !cell->isLock; }, 1));
    EXPECT_EQ(cell->modifier, MODIFIER_COLUMN_REMOVE);
    EXPECT_EQ(cell->getChildByTag(GemCellEx::kLockPictureTag), nullptr);
    EXPECT_THAT(effectsPlayed(), Contains("sounds/effect_create_special.ogg"));
    EXPECT_NE(cell->getChildByName("play_effect_hecheng"), nullptr);
    advance(0.15);
    EXPECT_EQ(cell->getPictureName(), "play_red.png");
    EXPECT_EQ(cell->getChildByTag(BoardLayer::kIdleAuraTag), nullptr);
    advance(0.1);
    EXPECT_EQ(cell->getPictureName(), "play_red_01.png");
    qv::Node* aura = cell->getChildByTag(BoardLayer::kIdleAuraTag);
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->getName(), "play_effect_hengshuxiao_daiji");
    EXPECT_FLOAT_EQ(aura->getRotation(), 90);  // a column piece's aura runs up and down
    advance(0.3);
    EXPECT_EQ(cell->getChildByName("play_effect_hecheng"), nullptr);  // the creation effect has ended
    EXPECT_NE(cell->getChildByTag(BoardLayer::kIdleAuraTag), nullptr);
}

TEST_F(SpecialsTest, NoIdleAuraUpToApplicationLevelTen) {
    for (int appLevel : {10, 11}) {
        useAppLevel(appLevel);
        BoardLayer* board = startBoard({{"b g y", "g r* b", "y H g"}, {{"moves", 5}}}, appLevel);
        ASSERT_NE(board, nullptr);
        for (auto [row, col] : {std::pair(1, 1), std::pair(0, 1)}) {
            bool hasAura = board->safeGetCell(row, col, true)->getChildByTag(BoardLayer::kIdleAuraTag);
            EXPECT_EQ(hasAura, appLevel > 10) << appLevel;
        }
        board->removeFromParent();
    }
}

TEST_F(SpecialsTest, AFiringSpecialScoresAndTheWaveWaitsForItsEffect) {
    const struct {
        const char* what;
        const char* bottomRow;
        const char* sound;
        const char* effect;
        const char* score;
    } cases[] = {
        // Three in the row at 15 (the sweep takes them), the line at 200.
        {"row piece", "r b r=", "sounds/effect_destroy_line.ogg", "play_effect_hengxiao_red", "score 245"},
        // A red at 10, four at 20 in the blast, the blast at 240.
        {"explosive", "r b r*", "sounds/effect_destroy_range.ogg", "play_effect_3X3baozha", "score 330"},
    };
    int level = 1;
    for (const auto& c : cases) {
        events.lines.clear();
        BoardLayer* board = startBoard({{"g b y", "y r g", c.bottomRow}, {{"moves", 5}}}, level++);
        ASSERT_NE(board, nullptr) << c.what;
        qv::RefPtr<GemCellEx> special = board->safeGetCell(0, 2, true);
        ASSERT_EQ(move_player::dragCell(*board, 1, 1, DRAG_DOWN), SwapOutcome::Accepted) << c.what;
        advance(0.2 + 0.3);
        EXPECT_THAT(effectsPlayed(), Contains(c.sound)) << c.what;
        qv::Node* effect = board->tiledMap->getChildByName(c.effect);
        ASSERT_NE(effect, nullptr) << c.what;
        EXPECT_EQ(effect->getGlobalZOrder(), 1) << c.what;  // drawn above the board
        EXPECT_EQ(board->safeGetCell(0, 2, true), special.get())
            << c.what << ": removed before its effect showed";
        advance(0.04);
        EXPECT_EQ(board->safeGetCell(0, 2, true), nullptr) << c.what;
        settle(board);
        ASSERT_FALSE(events.only("score").empty()) << c.what;
        EXPECT_EQ(events.only("score")[0], c.score) << c.what;
        board->removeFromParent();
    }
}

TEST_F(SpecialsTest, ARemovedCellLeavesItsEffectAndGoesWhenItEnds) {
    const struct {
        const char* token;
        int appLevel;
        const char* effect;  // null: none, and the cell goes at once
        const char* sound;
    } cases[] = {
        {"r", 20, "play_effect_yuansuxiaochu_red", "sounds/effect_clear_normal.ogg"},
        {"o", 20, "play_effect_yuansuxiaochu_purple", "sounds/effect_clear_normal.ogg"},
        {"p", 20, "play_effect_yuansuxiaochu_pink", "sounds/effect_clear_normal.ogg"},
        {"l", 20, "play_effect_tielian", "sounds/effect_clear_normal.ogg"},
        {"v", 20, "play_effect_bingduxiaochu", "sounds/effect_bingdu_destroy.ogg"},
        {"c1", 11, "play_effect_cloud", "sounds/effect_clear_normal.ogg"},
        {"c1", 10, nullptr, "sounds/effect_clear_normal.ogg"},
        {"H", 20, nullptr, nullptr},
    };
    int level = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        useAppLevel(c.appLevel);
        // The hammer takes the piece in the middle; stones keep anything from falling into its square.
        BoardLayer* board =
            startBoard({{"X X X", std::string("X ") + c.token + " X"}, {{"moves", 5}}}, level++);
        ASSERT_NE(board, nullptr);
        qv::RefPtr<GemCellEx> cell = board->safeGetCell(0, 1, true);
        std::size_t soundsBefore = effectsPlayed().size();
        UserData::getInstance()->updatePropInfo(1001, 1);
        qv::EventDispatcher* dispatcher = qv::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchCustomEvent(BoardLayer::kUsePropEvent, 1001);
        tap(canvasPoint(board, 0, 1));
        dispatcher->dispatchCustomEvent(BoardLayer::kUsePropClickEvent, 1);
        advance(0.05);  // the piece has shrunk away
        std::vector<std::string> all = effectsPlayed();
        std::vector<std::string> sounds(all.begin() + static_cast<long>(soundsBefore), all.end());
        std::erase_if(sounds,
                      [](const std::string& s) { return s.find("clear_stone") != std::string::npos; });
        EXPECT_EQ(sounds, c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
        if (!c.effect) {
            EXPECT_EQ(cell->getParent(), nullptr);
        } else {
            EXPECT_NE(board->tiledMap->getChildByName(c.effect), nullptr);
            advance(0.15);
            EXPECT_NE(cell->getParent(), nullptr);
            advance(0.3);
            EXPECT_EQ(cell->getParent(), nullptr);
            EXPECT_EQ(board->tiledMap->getChildByName(c.effect), nullptr);
        }
        settle(board);
        board->removeFromParent();
    }
}

// Removal bursts must be over before the board comes to rest (0.69 s after
// the cells go at the soonest); the others are short and lively too.
TEST_F(SpecialsTest, EveryEffectLayoutPlaysOnceToItsLastFrame) {
    std::vector<std::pair<std::string, double>> effects = {
        {"play_effect_hecheng", 0.5},         {"play_effect_3X3baozha", 0.5},
        {"play_effect_tongsexiaochu01", 0.5}, {"play_effect_daojishi_quanping_baozha", 0.8},
        {"play_effect_tielian", 0.5},         {"play_effect_bingduxiaochu", 0.5},
        {"play_effect_cloud", 0.5},
    };
    for (const char* colour : {"red", "yellow", "green", "blue", "purple", "pink"}) {
        effects.push_back({std::string("play_effect_hengxiao_") + colour, 0.5});
        effects.push_back({std::string("play_effect_yuansuxiaochu_") + colour, 0.45});
    }
    qv::Node* parent = qv::Node::create();
    scene()->addChild(parent);
    for (const auto& [name, limit] : effects) {
        bool ended = false;
        qv::RefPtr<qv::Node> effect = board_art::playEffectOnce("effect/" + name + ".csb", parent, qv::Vec2(),
                                                                0, [&ended] { ended = true; });
        ASSERT_NE(effect.get(), nullptr) << name;
        advance(limit);
        EXPECT_TRUE(ended) << name << " lasts longer than " << limit << " s";
        EXPECT_EQ(effect->getParent(), nullptr) << name;
    }
    for (const char* aura : {"play_effect_fangxiao_daiji", "play_effect_hengshuxiao_daiji"}) {
        qv::Node* node = board_art::loadLayout(std::string("effect/") + aura + ".csb", true);
        ASSERT_NE(node, nullptr) << aura;
        parent->addChild(node);
        advance(3);
        EXPECT_EQ(node->getParent(), parent) << aura << " should loop";
    }
    EXPECT_THAT(logLines(), IsEmpty());
}

// A headless run that draws nothing plays an effect as an empty node that
// ends when the drawn effect would: what waits for it waits the same time.
TEST_F(SpecialsTest, AnEffectNotDrawnBuildsNothingAndEndsWhenTheDrawnOneWould) {
    const std::string name = "effect/play_effect_3X3baozha.csb";
    qv::Node* parent = qv::Node::create();
    scene()->addChild(parent);
    auto secondsToEnd = [&](bool drawn, std::size_t& children) {
        board_art::setEffectsDrawn(drawn);
        bool ended = false;
        qv::RefPtr<qv::Node> effect =
            board_art::playEffectOnce(name, parent, qv::Vec2(10, 20), 3, [&ended] { ended = true; });
        board_art::setEffectsDrawn(true);
        if (!effect) return -1.0;
        children = effect->getChildren().size();
        EXPECT_EQ(effect->getPosition(), qv::Vec2(10, 20));
        double seconds = 0;
        for (; !ended && seconds < 5; seconds += 0.01) advance(0.01);
        EXPECT_EQ(effect->getParent(), nullptr);
        return seconds;
    };
    std::size_t drawnChildren = 0, standInChildren = 99;
    double drawn = secondsToEnd(true, drawnChildren), notDrawn = secondsToEnd(false, standInChildren);
    EXPECT_GT(drawn, 0.1);
    EXPECT_NEAR(notDrawn, drawn, 0.011);
    // Played again, it lasts as long as it did the first time.
    EXPECT_EQ(secondsToEnd(false, standInChildren), notDrawn);
    EXPECT_GT(drawnChildren, 0u);
    EXPECT_EQ(standInChildren, 0u);
}

}  // namespace
