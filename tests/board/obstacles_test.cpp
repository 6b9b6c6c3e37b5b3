// Obstacles in a removal wave: who hits whom (line-ups hit their neighbours,
// pieces taken by an effect do not), stones and clouds losing a level per
// hit, glass breaking with its effect by strength, and locks coming off.
// Boards topped by stones get no new pieces, so what follows a move is
// known in advance.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/rules/obstacles.h"
#include "board/rules/reach.h"
#include "obstacle_fixture.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

constexpr const char* kStoneSound = "sounds/effect_clear_stone.ogg";
constexpr const char* kGlassSound = "sounds/effect_clear_glass.ogg";
constexpr const char* kLockSound = "sounds/effect_clear_lock.ogg";

TEST_F(ObstacleTest, AStoneBetweenTwoClearedGemsLosesTwoLevels) {
    // Dragging (0,3) left makes an L around the stone: the red below it and the red right of it go.
    struct Case {
        int appLevel;
        int effects;
    };
    for (Case c : {Case{20, 2}, Case{10, 0}}) {
        SCOPED_TRACE(c.appLevel);
        BoardLayer* board = startBoard({{"g y r b", "b X r g", "r r y r"}, {{"moves", 5}}});
        ASSERT_NE(board, nullptr);
        board->appLevel = c.appLevel;
        int sounds = played(kStoneSound);
        firstWave(board, 0, 3, DRAG_LEFT);
        EXPECT_EQ(at(board, 1, 1)->stoneType, 3);
        EXPECT_EQ(at(board, 1, 1)->getPictureName(), "game_cell_type_yanshi3.png");
        // Its two hits showed the effects of a stone with five, then four hits left.
        EXPECT_EQ(
            showing(board->tiledMap, "play_effect_yanshi5") + showing(board->tiledMap, "play_effect_yanshi4"),
            c.effects);
        EXPECT_EQ(played(kStoneSound) - sounds, c.effects);
        EXPECT_EQ(events.only("score")[0], "score 240");  // four gems at 10, two hits at 100
        settle(board);
        board->removeFromParent();
        events.lines.clear();
    }
}

TEST_F(ObstacleTest, AStoneGoesAtItsLastHitAndItsEffectSaysSo) {
    // The same L as above; a stone with one hit left stands left of its top red.
    BoardLayer* board = startBoard({{"X X X X", "g X1 r b", "b X2 r g", "r r y r"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    board->appLevel = 20;
    qv::RefPtr<GemCellEx> last = at(board, 2, 1);
    firstWave(board, 0, 3, DRAG_LEFT);
    EXPECT_EQ(at(board, 1, 1), nullptr);  // two hits on a stone with two left
    EXPECT_EQ(at(board, 2, 1), nullptr);
    EXPECT_EQ(showing(board->tiledMap, "play_effect_yanshi1"), 2);
    EXPECT_EQ(showing(board->tiledMap, "play_effect_yanshi2"), 1);
    advance(0.1);
    EXPECT_EQ(last->getParent(), nullptr);
    settle(board);
    EXPECT_THAT(picture(board), Not(Contains(testing::HasSubstr("X1"))));
}

TEST_F(ObstacleTest, AnEffectBreaksTheGlassUnderItsPieceButALineUpAlsoHitsTheStoneBeside) {
    // Dragging (4,2) down lines up three reds with a column piece among them;
    // its sweep takes the glassed red beside the stone.
    BoardLayer* exploded = startBoard({{"b y r", "r r| g", "b g y", "X r~ g", "g y r"}, {{"moves", 5}}}, 1);
    ASSERT_NE(exploded, nullptr);
    firstWave(exploded, 4, 2, DRAG_DOWN);
    EXPECT_EQ(exploded->safeGetGlass(1, 1), nullptr);
    EXPECT_EQ(at(exploded, 1, 0)->stoneType, 5);

    // Dragging (0,2) left lines up the column of reds: their glass breaks and the stone beside is hit.
    BoardLayer* lined = startBoard({{"X X X", "b r~ y", "X r~ g", "g y r"}, {{"moves", 5}}}, 2);
    ASSERT_NE(lined, nullptr);
    firstWave(lined, 0, 2, DRAG_LEFT);
    EXPECT_EQ(lined->safeGetGlass(2, 1), nullptr);
    EXPECT_EQ(lined->safeGetGlass(1, 1), nullptr);
    EXPECT_EQ(at(lined, 1, 0)->stoneType, 4);
    EXPECT_EQ(at(lined, 3, 0)->stoneType, 5);  // not next to any of them
}

TEST_F(ObstacleTest, GlassOfThreeLayersShowsNoEffectAtItsFirstHit) {
    BoardLayer* board = startBoard({{"X X X", "b g y", "y r~~~ b", "g b y"}, {{"moves", 5}, {"num2", 1}}});
    ASSERT_NE(board, nullptr);
    qv::RefPtr<GemCellEx> glass = board->safeGetGlass(1, 1);
    EXPECT_EQ(glass->getPictureName(), "game_cell_type_boli2.png");
    struct Hit {
        int layersLeft;
        const char* picture;
        int effects;
    };
    int sounds = 0;
    for (Hit hit :
         {Hit{2, "game_cell_type_boli1.png", 0}, Hit{1, "game_cell_type_boli2.png", 1}, Hit{0, "", 1}}) {
        SCOPED_TRACE(hit.layersLeft);
        ASSERT_NE(at(board, 1, 1), nullptr);  // a piece fell or slid onto the glass
        hammer(board, 1, 1);
        advance(0.02);
        EXPECT_EQ(showing(board->tiledMap, "play_effect_ice"), hit.effects);
        EXPECT_EQ(played(kGlassSound), sounds += hit.effects);
        if (hit.layersLeft > 0) {
            EXPECT_EQ(glass->glassType, hit.layersLeft);
            EXPECT_EQ(glass->getPictureName(), hit.picture);
        } else {
            EXPECT_EQ(board->safeGetGlass(1, 1), nullptr);
        }
        settle(board);
    }
    EXPECT_EQ(glass->getParent(), nullptr);
    EXPECT_THAT(events.only("collect"), ElementsAre("collect 2"));
}

TEST_F(ObstacleTest, CloudsLoseALayerPerHitAndAHiddenDiamondCountsItsGoal) {
    // The cloud sits over the greens that dragging (1,1) down lines up.
    struct Case {
        const char* cloud;
        const char* left;  // what stands there after the hit ("" when it went)
        const char* picture;
        std::vector<std::string> collected;
    };
    const Case cases[] = {
        {"C2", "C1", "cloud2.png", {}},
        {"C1", "", "", {"collect 3"}},
        {"c1", "", "", {}},
    };
    int level = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cloud);
        events.lines.clear();
        BoardLayer* board = startBoard(
            {{"X X X", std::string("b ") + c.cloud + " y", "g y g", "y g b"}, {{"moves", 5}, {"num3", 2}}},
            level++);
        ASSERT_NE(board, nullptr);
        qv::RefPtr<GemCellEx> cloud = at(board, 2, 1);
        firstWave(board, 1, 1, DRAG_DOWN);
        // The hit adds 100 to the three gems' 30: a freed diamond's 500 is only shown.
        EXPECT_EQ(events.only("score")[0], "score 130");
        EXPECT_EQ(events.only("collect"), c.collected);
        if (*c.left) {
            EXPECT_EQ(picture(board)[1], std::string("b ") + c.left + " y");
            EXPECT_EQ(cloud->getPictureName(), c.picture);
        } else {
            EXPECT_EQ(at(board, 2, 1), nullptr);
            advance(0.6);  // its removal effect
            EXPECT_EQ(cloud->getParent(), nullptr);
        }
        settle(board);
        board->removeFromParent();
    }
}

TEST_F(ObstacleTest, ALineUpUnlocksItsLockedPieceAndRemovesTheRest) {
    BoardLayer* board = startBoard({{"b g y", "y g r", "r r% b"}, {{"moves", 5}, {"num5", 10}}});
    ASSERT_NE(board, nullptr);
    qv::RefPtr<GemCellEx> locked = at(board, 0, 1);
    firstWave(board, 1, 2, DRAG_DOWN);
    EXPECT_EQ(at(board, 0, 1), locked.get());
    EXPECT_FALSE(locked->isLock);
    EXPECT_EQ(locked->getChildByTag(GemCellEx::kLockPictureTag), nullptr);
    EXPECT_EQ(showing(board->tiledMap, "play_effect_lock"), 1);
    EXPECT_EQ(played(kLockSound), 1);
    // The two others went and count; the unlocked one does not.
    EXPECT_THAT(events.only("collect"), ElementsAre("collect 5", "collect 5"));
    EXPECT_EQ(events.only("score")[0], "score 20");
    settle(board);
    EXPECT_EQ(showing(board->tiledMap, "play_effect_lock"), 0);  // removed at its last frame
}

TEST_F(ObstacleTest, ALockedLeafKeepsItsLockButGoesByContact) {
    BoardLayer* board = startBoard({{"X X X", "b l% y", "y g r", "r r b"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    board::Grid grid = board->grid();
    board::Piece& leaf = grid.at(grid.index(2, 1));
    EXPECT_FALSE(board::removeLock(leaf));
    EXPECT_TRUE(leaf.isLock);
    // An effect reaching it does no more than that.
    board::EffectChain chain(grid, [] { return ELE_RED; }, {});
    chain.explodeGem(2, 1, REMOVE_EXPLOSIVE);
    EXPECT_TRUE(leaf.isLock);
    EXPECT_FALSE(leaf.isMarked);
    EXPECT_TRUE(chain.events().empty());  // no lock came off: no effect, no sound

    // The green under it goes in a line-up, and the leaf with it.
    BoardLayer* contact = startBoard({{"X X X", "b l% y", "g y g", "r g r"}, {{"moves", 5}}}, 2);
    ASSERT_NE(contact, nullptr);
    firstWave(contact, 0, 1, DRAG_UP);
    EXPECT_EQ(at(contact, 2, 1), nullptr);
    EXPECT_EQ(played(kLockSound), 0);
}

}  // namespace
