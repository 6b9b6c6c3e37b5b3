// Cells: creation, pictures of roles and obstacle states, specials, locks,
// drag gestures and the timing of fall paths.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "board/board_art.h"
#include "board/gem_cell_ex.h"
#include "board/rules/grid.h"
#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "support/test_support.h"

namespace {

using ::testing::ElementsAre;

struct Gesture {
    enum Kind { Down, Drag, End } kind;
    DragDirection direction = DRAG_NONE;
    bool operator==(const Gesture&) const = default;
};

class RecordingDelegate : public GemCellExDelegate {
public:
    void onTouchDown(GemCellEx*) override { gestures.push_back({Gesture::Down}); }
    void onTouchDrag(GemCellEx*, DragDirection d) override { gestures.push_back({Gesture::Drag, d}); }
    void onGemTouchEnded() override { gestures.push_back({Gesture::End}); }
    void onGemRowRemoveModifier(GemCellEx* cell) override { cell->setGemRemoveTypeBaseModifer(); }
    void onCollectStars(GemCellEx*) override { ++starsCollected; }

    std::vector<Gesture> gestures;
    int starsCollected = 0;
};

class GemCellTest : public qv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = qv::Scene::create();
        qv::Director::getInstance()->runWithScene(scene);
    }

    // A cell on the running scene, centred at (200, 300), unscaled on the canvas.
    GemCellEx* placedCell(ELE_TYPE type) {
        GemCellEx* cell = GemCellEx::create(type, 64);
        cell->delegate = &delegate;
        cell->setPosition(200, 300);
        scene->addChild(cell);
        return cell;
    }

    qv::Scene* scene = nullptr;
    RecordingDelegate delegate;
};

TEST_F(GemCellTest, NoCellForNothingAndEveryCellStartsPlain) {
    EXPECT_EQ(GemCellEx::create(ELE_NONE, 64), nullptr);
    GemCellEx* cell = GemCellEx::create(ELE_GREEN, 64);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->eleType, ELE_GREEN);
    EXPECT_EQ(cell->specilElement, ELE_NORMAL);
    EXPECT_EQ(cell->removeType, REMOVE_DEFAULT);
    EXPECT_TRUE(cell->canSwap && cell->canExplode);
    EXPECT_EQ(cell->getPictureName(), "play_green.png");
    // The cell covers one board square whatever its picture's size.
    EXPECT_FLOAT_EQ(cell->getContentSize().width * cell->cellScale, 64);
}

TEST_F(GemCellTest, PicturesByKind) {
    const std::pair<ELE_TYPE, const char*> cases[] = {
        {ELE_RED, "play_red.png"},
        {ELE_YELLOW, "play_yellow.png"},
        {ELE_PINK, "play_pink.png"},
        {ELE_COLOR7, "j7.png"},
        {ELE_BOMB, "play_blue.png"},
        {ELE_HYPERCUBE, "play_blue.png"},
        {ELE_STAR, "star.png"},
        {ELE_LEAF, "game_cell_type_yezi.png"},
        {ELE_GLASS, "game_cell_type_boli2.png"},
        {ELE_VIRUS_MAKER, "game_cell_type_bingdufashengqi.png"},
        {ELE_CLOUD, "cloud1.png"},
        {ELE_STONE, "game_cell_type_yanshi1.png"},
        {ELE_NORMAL, "play_blue.png"},
    };
    for (auto [type, picture] : cases) EXPECT_EQ(GemCellEx::getTexureByEleType(type), picture) << type;
}

TEST_F(GemCellTest, ObstacleStatesChangePicturesOnlyForKnownValues) {
    GemCellEx* stone = GemCellEx::create(ELE_STONE, 64);
    stone->setStoneType(2);
    EXPECT_EQ(stone->getPictureName(), "game_cell_type_yanshi4.png");
    stone->setStoneType(6);
    EXPECT_EQ(stone->stoneType, 6);
    EXPECT_EQ(stone->getPictureName(), "game_cell_type_yanshi4.png");

    GemCellEx* glass = GemCellEx::create(ELE_GLASS, 64);
    glass->setGlassType(3);
    EXPECT_EQ(glass->getPictureName(), "game_cell_type_boli1.png");
    glass->setGlassType(1);
    EXPECT_EQ(glass->getPictureName(), "game_cell_type_boli2.png");

    GemCellEx* cloud = GemCellEx::create(ELE_CLOUD, 64);
    cloud->setDiamondType(2);
    EXPECT_EQ(cloud->getPictureName(), "cloud3.png");
    cloud->hasDiamond = true;
    cloud->setDiamondType(1);
    EXPECT_EQ(cloud->getPictureName(), "cloud2.png");
    cloud->hasDiamond = false;
    cloud->setDiamondType(1);
    EXPECT_EQ(cloud->getPictureName(), "cloud1.png");
}

TEST_F(GemCellTest, RolesSetTheirState) {
    GemCellEx* virus = GemCellEx::create(ELE_VIRUS, 64);
    virus->setSpecilElement(ELE_VIRUS);
    EXPECT_FALSE(virus->canSwap);
    GemCellEx* stone = GemCellEx::create(ELE_STONE, 64);
    stone->setSpecilElement(ELE_STONE);
    EXPECT_EQ(stone->stoneType, 5);
    GemCellEx* glass = GemCellEx::create(ELE_GLASS, 64);
    glass->setSpecilElement(ELE_GLASS);
    EXPECT_EQ(glass->glassType, 3);
    // The lock picture alone does not lock the cell.
    GemCellEx* pictured = GemCellEx::create(ELE_RED, 64);
    pictured->setSpecilElement(ELE_LOCK);
    EXPECT_NE(pictured->getChildByTag(GemCellEx::kLockPictureTag), nullptr);
    EXPECT_FALSE(pictured->isLock);
}

TEST_F(GemCellTest, LockAddsOnePictureAndUnlockRemovesIt) {
    GemCellEx* cell = GemCellEx::create(ELE_BLUE, 64);
    cell->setIsLock(true);
    cell->setIsLock(true);
    EXPECT_TRUE(cell->isLock);
    EXPECT_EQ(cell->getChildrenCount(), 1u);
    EXPECT_NE(cell->getChildByTag(GemCellEx::kLockPictureTag), nullptr);
    cell->setIsLock(false);
    EXPECT_FALSE(cell->isLock);
    EXPECT_EQ(cell->getChildByTag(GemCellEx::kLockPictureTag), nullptr);
}

TEST_F(GemCellTest, CountdownBombShowsItsCountAndLosesItWhenItBecomesSpecial) {
    GemCellEx* bomb = GemCellEx::create(ELE_GREEN, 64);
    bomb->setSpecilElement(ELE_BOMB);
    EXPECT_EQ(bomb->getPictureName(), "play_bomb_green.png");
    EXPECT_EQ(bomb->bombTime, 10);
    bomb->canSwap = false;  // as a level places it
    ASSERT_NE(bomb->bombTimeLabel, nullptr);
    EXPECT_EQ(bomb->bombTimeLabel->getString(), "10");
    bomb->updateBombTime(4);
    EXPECT_EQ(bomb->bombTimeLabel->getString(), "4");

    bomb->delegate = &delegate;
    bomb->modifier = MODIFIER_ROW_REMOVE;
    bomb->updateTex();
    EXPECT_EQ(bomb->specilElement, ELE_NORMAL);
    EXPECT_EQ(bomb->getChildByTag(GemCellEx::kBombTimeLabelTag), nullptr);
    EXPECT_EQ(bomb->bombTimeLabel, nullptr);
    EXPECT_EQ(bomb->getPictureName(), "play_green_02.png");
    // A special like any other: the player can swap it.
    EXPECT_TRUE(bomb->canSwap);
    // Without a label there is no countdown to change.
    bomb->updateBombTime(7);
    EXPECT_EQ(bomb->bombTime, 4);
}

TEST_F(GemCellTest, SpecialPicturesByColourAndModifier) {
    const struct {
        ELE_TYPE colour;
        GemCellModifier modifier;
        const char* picture;
    } cases[] = {
        {ELE_RED, MODIFIER_EXPLOSIVE, "play_red_effect_bg.png"},
        {ELE_YELLOW, MODIFIER_ROW_REMOVE, "play_yellow_02.png"},
        {ELE_ORANGE, MODIFIER_COLUMN_REMOVE, "play_orange_01.png"},
        {ELE_PINK, MODIFIER_EXPLOSIVE, "play_pink_effect_bg.png"},
        {ELE_BLUE, MODIFIER_HYPERCUBE, "play_5xiao.png"},
        {ELE_COLOR7, MODIFIER_ROW_REMOVE, "j7.png"},  // no special picture of its own
        {ELE_GREEN, MODIFIER_NONE, "play_green.png"},
    };
    for (const auto& c : cases) {
        GemCellEx* cell = GemCellEx::create(c.colour, 64);
        cell->modifier = c.modifier;
        cell->setGemRemoveTypeBaseModifer();
        EXPECT_EQ(cell->getPictureName(), c.picture) << c.colour << "/" << c.modifier;
    }
    GemCellEx* bomb = GemCellEx::create(ELE_RED, 64);
    bomb->modifier = MODIFIER_HYPERCUBE;
    bomb->setGemRemoveTypeBaseModifer();
    EXPECT_EQ(bomb->eleType, ELE_HYPERCUBE);
}

// The fields a piece feeds, and the lock's picture.
void expectShowsAlike(GemCellEx* cell, GemCellEx* reference) {
    EXPECT_EQ(cell->row, reference->row);
    EXPECT_EQ(cell->col, reference->col);
    EXPECT_EQ(cell->eleType, reference->eleType);
    EXPECT_EQ(cell->specilElement, reference->specilElement);
    EXPECT_EQ(cell->modifier, reference->modifier);
    EXPECT_EQ(cell->stoneType, reference->stoneType);
    EXPECT_EQ(cell->isLock, reference->isLock);
    EXPECT_EQ(cell->bombTime, reference->bombTime);
    EXPECT_EQ(cell->canSwap, reference->canSwap);
    EXPECT_EQ(cell->canExplode, reference->canExplode);
    EXPECT_EQ(cell->getChildByTag(GemCellEx::kLockPictureTag) != nullptr,
              reference->getChildByTag(GemCellEx::kLockPictureTag) != nullptr);
}

// The board shows every slot after each change; a cell shown the same piece
// at the same place again changes nothing, but one changed meanwhile by an
// operation of its own must take the piece back in full, though the piece
// looks the same as last time.
TEST_F(GemCellTest, ShowingTheSamePieceAgainUndoesWhatTheCellWasChangedToMeanwhile) {
    board::Piece countdown;
    countdown.kind = ELE_GREEN;
    countdown.role = ELE_BOMB;
    countdown.modifier = MODIFIER_ROW_REMOVE;
    countdown.bombTime = 10;
    countdown.canSwap = false;
    board::Piece red;
    red.kind = ELE_RED;
    board::Piece locked = red;
    locked.isLock = true;
    board::Piece stone;
    stone.kind = stone.role = ELE_STONE;
    stone.stoneType = 3;
    const struct {
        const char* what;
        board::Piece piece;
        std::function<void(GemCellEx*)> change;
        const char* picture;  // after the piece is shown again
    } cases[] = {
        {"a countdown bomb's special takes form", countdown,
         [](GemCellEx* c) { c->setGemRemoveTypeBaseModifer(); }, "play_green_02.png"},
        {"a virus turns in looks only", red,
         [](GemCellEx* c) {
             c->eleType = ELE_VIRUS;
             c->setSpecilElement(ELE_VIRUS);
         },
         "play_red.png"},
        {"the lock is taken off", locked, [](GemCellEx* c) { c->setIsLock(false); }, "play_red.png"},
        {"the stone is shown weaker", stone, [](GemCellEx* c) { c->setStoneType(1); },
         "game_cell_type_yanshi3.png"},
        {"another piece is shown there", red, [&](GemCellEx* c) { c->showPiece(stone, 2, 3); },
         "play_red.png"},
        {"it stood in for a glass elsewhere", red, [](GemCellEx* c) { c->showGlass(0, 5, 6); },
         "play_red.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto shown = [&] {
            GemCellEx* cell = GemCellEx::create(c.piece.kind, 64);
            if (c.piece.role != ELE_NORMAL) cell->setSpecilElement(c.piece.role);
            cell->showPiece(c.piece, 2, 3);
            return cell;
        };
        GemCellEx* reference = shown();
        GemCellEx* cell = shown();
        c.change(cell);
        cell->showPiece(c.piece, 2, 3);
        expectShowsAlike(cell, reference);
        EXPECT_EQ(cell->getPictureName(), c.picture);
        // Shown once more unchanged, it stays as it is; moved, it takes the new place.
        cell->showPiece(c.piece, 2, 3);
        expectShowsAlike(cell, reference);
        cell->showPiece(c.piece, 4, 3);
        EXPECT_EQ(cell->row, 4);
    }
}

TEST_F(GemCellTest, DragDirectionsPassTheThresholdAtFifteenUnits) {
    const struct {
        qv::Vec2 move;
        DragDirection expected;
    } cases[] = {
        {{14, 0}, DRAG_NONE},  {{15, 0}, DRAG_RIGHT},  {{-14, 3}, DRAG_NONE},    {{-15, 3}, DRAG_LEFT},
        {{2, 14}, DRAG_NONE},  {{2, 15}, DRAG_UP},     {{0, -14.9f}, DRAG_NONE}, {{0, -15}, DRAG_DOWN},
        {{20, 20}, DRAG_NONE}, {{-30, 30}, DRAG_NONE}, {{0, 0}, DRAG_NONE},
    };
    GemCellEx* cell = placedCell(ELE_RED);
    for (const auto& c : cases) {
        delegate.gestures.clear();
        qv::Vec2 down(190, 295);
        touchBegin(down);
        touchMove(down + c.move);
        touchEnd(down + c.move);
        EXPECT_THAT(delegate.gestures, ElementsAre(Gesture{Gesture::Down}, Gesture{Gesture::Drag, c.expected},
                                                   Gesture{Gesture::End}))
            << c.move.x << "," << c.move.y;
    }
    EXPECT_EQ(cell->touchBeginPos, qv::Vec2(22, 27));
}

TEST_F(GemCellTest, DragIsMeasuredFromTheTouchDownPointInTheCellsOwnUnits) {
    GemCellEx* cell = placedCell(ELE_RED);
    cell->setScale(0.5f);  // the picture now spans 32 canvas units
    touchBegin({200, 300});
    touchMove({207, 300});     // 14 of the cell's own units
    touchMove({207.5f, 300});  // 15
    touchMove({200, 300});     // back at the start
    EXPECT_THAT(delegate.gestures,
                ElementsAre(Gesture{Gesture::Down}, Gesture{Gesture::Drag, DRAG_NONE},
                            Gesture{Gesture::Drag, DRAG_RIGHT}, Gesture{Gesture::Drag, DRAG_NONE}));
}

TEST_F(GemCellTest, TouchesOutsideTheCellOrWithoutOwnerAreNotClaimed) {
    GemCellEx* cell = placedCell(ELE_RED);
    tap({232, 332});  // the top-right corner is still on the cell
    tap({233, 300});
    EXPECT_THAT(delegate.gestures, ElementsAre(Gesture{Gesture::Down}, Gesture{Gesture::End}));
    cell->delegate = nullptr;
    tap({200, 300});
    EXPECT_EQ(delegate.gestures.size(), 2u);
}

TEST_F(GemCellTest, FallStepTimesFollowThePathShape) {
    const struct {
        std::vector<qv::Vec2> path;
        float moveTime;
    } cases[] = {
        {{{200, 236}}, 0.12f},              // one row down
        {{{264, 236}}, 0.13f},              // one diagonal step
        {{{200, 268}}, 0.09f},              // half a row
        {{{200, 236}, {200, 172}}, 0.18f},  // two rows: 0.09 each
    };
    for (const auto& c : cases) {
        GemCellEx* cell = placedCell(ELE_RED);
        for (qv::Vec2 p : c.path) {
            ccPos* point = ccPos::create(p);
            cell->addPosToArrayPos(point);
            EXPECT_EQ(point->referenceCount(), 2);
        }
        cell->runMoveAction();
        EXPECT_NEAR(cell->moveTime, c.moveTime, 1e-6);
        EXPECT_EQ(cell->getMovePosCount(), 0);
        advance(c.moveTime + 1e-6);
        EXPECT_EQ(cell->getPosition(), c.path.back());
    }
}

TEST_F(GemCellTest, PathEndsWithABounceThenTheEndCallback) {
    GemCellEx* star = placedCell(ELE_STAR);
    star->setSpecilElement(ELE_STAR);
    star->addPosToArrayPos(ccPos::create({200, 236}));
    star->runMoveAction();
    // 0.12 s of fall, then 0.34 s of bounce before the end callback.
    advance(0.12 + 0.08);
    EXPECT_NEAR(star->getScaleX(), 1.15f * star->cellScale, 1e-4);
    EXPECT_NEAR(star->getScaleY(), 0.85f * star->cellScale, 1e-4);
    advance(0.25);
    EXPECT_EQ(delegate.starsCollected, 0);
    EXPECT_GT(star->moveTime, 0);
    advance(0.02);
    EXPECT_EQ(delegate.starsCollected, 1);
    EXPECT_EQ(star->moveTime, 0);
    EXPECT_EQ(star->getPosition(), qv::Vec2(200, 236));
}

// The tweens a played path stands for, on a node of their own: the moves
// with their times, a zero delay after each, the bounce, then `atEnd`.
qv::FiniteTimeAction* tweensOfPath(const qv::Node& node,
                                   const std::vector<std::pair<double, qv::Vec2>>& moves,
                                   std::function<void()> atEnd) {
    std::vector<qv::FiniteTimeAction*> steps;
    for (auto [time, to] : moves) {
        steps.push_back(qv::MoveTo::create(time, to));
        steps.push_back(qv::DelayTime::create(0));
    }
    float s = node.getScale();
    steps.push_back(qv::ScaleTo::create(0.08, s * 1.15f, s * 0.85f));
    steps.push_back(qv::ScaleTo::create(0.08, s));
    steps.push_back(qv::MoveBy::create(0.08, qv::Vec2(0, 10)));
    steps.push_back(qv::MoveBy::create(0.1, qv::Vec2(0, -10)));
    steps.push_back(qv::CallFunc::create(std::move(atEnd)));
    return qv::Sequence::create(steps);
}

// A fall can begin while the last one's bounce still plays (a star reaches
// its exit and the pieces above it fall on): the path starts from where the
// bounce has the picture, and a row that is no longer exactly one row away
// takes the time of a longer path's step. Step for step, in even frames and
// in the jumps a headless run makes, the picture stands where the tweens of
// the same paths put theirs, and the end comes in the same step.
TEST_F(GemCellTest, APathBegunDuringABounceMovesAsItsTweensWould) {
    qv::Director* director = qv::Director::getInstance();
    // Drawn or not (a headless run draws nothing), the path moves the same.
    for (bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "undrawn");
        board_art::setEffectsDrawn(drawn);
        GemCellEx* star = placedCell(ELE_STAR);
        star->setSpecilElement(ELE_STAR);
        qv::Sprite* tweened = qv::Sprite::create();
        tweened->setPosition(star->getPosition());
        tweened->setScale(star->getScale());
        scene->addChild(tweened);
        int tweenEnds = 0;
        delegate.starsCollected = 0;
        auto countEnd = [&tweenEnds] { ++tweenEnds; };
        auto stepBoth = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                if (i % 2) {
                    director->stepToNextEvent(1e-4, 0.1);
                } else {
                    director->step(0.007);
                }
                ASSERT_EQ(star->getPosition(), tweened->getPosition()) << "after step " << i;
                ASSERT_EQ(star->getScaleX(), tweened->getScaleX()) << "after step " << i;
                ASSERT_EQ(star->getScaleY(), tweened->getScaleY()) << "after step " << i;
                ASSERT_EQ(delegate.starsCollected, tweenEnds) << "after step " << i;
            }
        };

        star->addPosToArrayPos(ccPos::create({200, 236}));
        star->runMoveAction();
        tweened->runAction(tweensOfPath(*tweened, {{0.12, {200, 236}}}, countEnd));
        director->step(0.12 + 0.16 + 0.08 +
                       0.06);  // the fall, the squash, the rise and most of the drop back
        ASSERT_EQ(star->getPosition(), tweened->getPosition());
        ASSERT_GT(star->getPositionY(), 236 + 1);

        star->addPosToArrayPos(ccPos::create({200, 172}));
        star->runMoveAction();
        EXPECT_NEAR(star->moveTime, 0.12 + 0.09, 1e-6) << "one row, but not from the slot itself";
        tweened->runAction(tweensOfPath(*tweened, {{0.09, {200, 172}}}, countEnd));
        stepBoth(60);
        EXPECT_EQ(delegate.starsCollected, 2);
        EXPECT_EQ(star->getNumberOfRunningActions(), 0u);
    }
    board_art::setEffectsDrawn(true);
}

TEST_F(GemCellTest, ACellDestroyedWithAQueuedPathFreesItsPoints) {
    GemCellEx::create(ELE_RED, 64);  // the atlas and its pictures stay cached from here on
    qv::AutoreleasePool::current().drain();
    std::size_t before = qv::Ref::liveCount();
    {
        GemCellEx* cell = GemCellEx::create(ELE_RED, 64);
        cell->retain();
        cell->addPosToArrayPos(ccPos::create({0, 0}));
        cell->addPosToArrayPos(ccPos::create({0, 64}));
        qv::AutoreleasePool::current().drain();
        cell->release();
    }
    qv::AutoreleasePool::current().drain();
    EXPECT_EQ(qv::Ref::liveCount(), before);
}

}  // namespace
