// The round's layout on phones and tablets, from 4:3 to 9:21, and after the
// window is resized with the round on screen: the display's top bar stays
// above the board and its booster bar below it, every button and number
// stays on the screen, and the goals sit where the flying pieces land.
#include <gtest/gtest.h>

#include "platform/io/tiled_map.h"
#include "platform/runtime/director.h"
#include "round/round_effects.h"
#include "round_fixture.h"

namespace {

struct Box {
    float left, bottom, right, top;
};

Box worldBox(const qv::Node* node) {
    qv::Size size = node->getContentSize();
    qv::Vec2 a = node->convertToWorldSpace(qv::Vec2(0, 0));
    qv::Vec2 b = node->convertToWorldSpace(qv::Vec2(size.width, size.height));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

class RoundLayoutTest : public RoundTest {
protected:
    static LevelPicture nineByNine() {
        LevelPicture level{std::vector<std::string>(9, ". . . . . . . . ."), {{"moves", 20}}};
        level.properties = {{"moves", 20}, {"num5", 10}, {"num6", 10}, {"num7", 10}, {"num8", 10}};
        return level;
    }

    // What must hold on any screen; `where` names the screen in the failures.
    void expectFits(TestRound* round, const std::string& where) {
        const qv::Size window = qv::Director::getInstance()->getVisibleSize();
        PlayLayer* hud = round->playLayer;
        BoardLayer* board = round->boardLayer;
        const float boardBottom = board->tiledMap->getPositionY();
        const float boardTop = boardBottom + board->configMapItem.row * 64 * board->tiledMap->getScale();
        EXPECT_NEAR(boardBottom, 260 * window.height / 800, 0.01f) << where;
        EXPECT_GE(worldBox(hud->targetBar->getChildByName("top_band")).bottom, boardTop) << where;
        EXPECT_LE(worldBox(hud->bottomBar->getChildByName("bottom_band")).top, boardBottom) << where;
        std::vector<qv::Node*> shown = {hud->movesLabel, hud->scoreLabel, hud->levelLabel,
                                        hud->targetBar->getChildByName("btn_pause")};
        for (int i = 1; i <= 4; ++i)
            shown.push_back(hud->bottomBar->getChildByName("item" + std::to_string(i)));
        for (qv::Sprite* slot : hud->targetSlots) shown.push_back(slot);
        for (qv::Node* node : shown) {
            Box box = worldBox(node);
            EXPECT_GE(box.left, 0) << where << " " << node->getName();
            EXPECT_LE(box.right, window.width) << where << " " << node->getName();
            EXPECT_GE(box.bottom, 0) << where << " " << node->getName();
            EXPECT_LE(box.top, window.height) << where << " " << node->getName();
        }
        // The goals' row is where the pieces fly to.
        qv::Vec2 goals = hud->targetBar->convertToWorldSpace(hud->targetSlots[0]->getPosition());
        EXPECT_NEAR(goals.y, round_effects::flightTarget(window).y, 0.5f) << where;
    }
};

TEST_F(RoundLayoutTest, TheDisplayHoldsAroundTheBoardOnPhonesAndTablets) {
    for (qv::Size pixels :
         {qv::Size(600, 700), qv::Size(768, 1024), qv::Size(720, 1280), qv::Size(1080, 2400)}) {
        qv::Director::getInstance()->setFrameSize(pixels);
        TestRound* round = play(nineByNine());
        ASSERT_NE(round, nullptr);
        expectFits(round, std::to_string(int(pixels.width)) + "x" + std::to_string(int(pixels.height)));
    }
}

TEST_F(RoundLayoutTest, AResizedWindowLaysTheRoundOutAgain) {
    qv::Director::getInstance()->setFrameSize(qv::Size(720, 1280));
    TestRound* round = play(nineByNine());
    round->playLayer->ChangeTypeToUseProp(1001);
    advance(0.2);
    for (qv::Size pixels : {qv::Size(768, 1024), qv::Size(600, 700), qv::Size(1080, 2400)}) {
        qv::Director::getInstance()->setFrameSize(pixels);
        advance(1.0 / 60);
        std::string where =
            "resized to " + std::to_string(int(pixels.width)) + "x" + std::to_string(int(pixels.height));
        EXPECT_EQ(round->winSize, qv::Director::getInstance()->getVisibleSize()) << where;
        // In booster mode the confirm bar is up below the board and the booster bar out of sight.
        PlayLayer* hud = round->playLayer;
        const float boardBottom = round->boardLayer->tiledMap->getPositionY();
        for (const char* name : {"btn_item_ok", "btn_item_close", "item_icon"}) {
            Box box = worldBox(hud->useItemBar->getChildByName(name));
            EXPECT_GE(box.bottom, 0) << where << " " << name;
            EXPECT_LE(box.top, boardBottom) << where << " " << name;
        }
        EXPECT_LT(worldBox(hud->bottomBar->getChildByName("bottom_band")).top, 0) << where;
        hud->EndUserUseProp(0);
        advance(0.2);
        expectFits(round, where);
        round->playLayer->ChangeTypeToUseProp(1001);
        advance(0.2);
    }
}

}  // namespace
