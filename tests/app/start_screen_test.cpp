// The first screen and the board window together, as a player meets them:
// the shipped levels with the player's progress, a tap on an open level
// plays it, a win is kept and opens the next level, the back key and the
// end of the last level lead back to the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/board_window.h"
#include "app/demo_scene.h"
#include "board/board_layer.h"
#include "platform/runtime/director.h"
#include "platform/scene/label.h"
#include "platform/scene/scroll_view.h"
#include "services/user_data.h"
#include "support/test_support.h"

namespace {

class StartScreenTest : public qv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_EQ(shippedLevelCount(), 160);
    }

    qv::Scene* running() const { return qv::Director::getInstance()->getRunningScene(); }

    void show(qv::Scene* scene) {
        qv::Director::getInstance()->runWithScene(scene);
        advance(0.1);
    }

    template <typename T>
    static T* find(qv::Node* node) {
        if (auto* found = dynamic_cast<T*>(node)) return found;
        for (qv::Node* child : node->getChildren()) {
            if (T* found = find<T>(child)) return found;
        }
        return nullptr;
    }

    // The texts of the level list, top to bottom: the first `count`, and how many there are in all.
    std::vector<std::string> listTexts(std::size_t count, std::size_t* all = nullptr) const {
        std::vector<std::string> texts;
        if (qv::ScrollView* list = find<qv::ScrollView>(running())) {
            for (qv::Node* child : list->getContainer()->getChildren()) {
                if (auto* label = dynamic_cast<qv::Label*>(child)) texts.push_back(label->getString());
            }
        }
        if (all) *all = texts.size();
        if (texts.size() > count) texts.resize(count);
        return texts;
    }

    // Taps the list row of a level, where its name is written.
    void tapLevel(int level) {
        qv::ScrollView* list = find<qv::ScrollView>(running());
        ASSERT_NE(list, nullptr);
        for (qv::Node* child : list->getContainer()->getChildren()) {
            auto* label = dynamic_cast<qv::Label*>(child);
            if (!label || label->getString() != "Level " + std::to_string(level)) continue;
            tap(list->getContainer()->convertToWorldSpace(label->getPosition() + qv::Vec2(40, 0)));
            advance(0.1);
            return;
        }
        FAIL() << "no row for level " << level;
    }

    BoardLayer* board() const { return find<BoardLayer>(running()); }
};

TEST_F(StartScreenTest, AFreshPlayerSeesTheShippedLevelsWithTheFirstOpen) {
    show(createDemoScene());
    std::size_t all = 0;
    EXPECT_EQ(listTexts(6, &all),
              (std::vector<std::string>{"Level 1", "play", "Level 2", "locked", "Level 3", "locked"}));
    EXPECT_EQ(all, 2u * 160);  // a name and a state for each level
    tapLevel(2);
    EXPECT_EQ(board(), nullptr) << "a locked level opened";
    tapLevel(1);
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->level, 1);
}

TEST_F(StartScreenTest, AWinIsKeptAndOpensTheNextLevel) {
    show(createBoardWindowScene(1));
    ASSERT_NE(board(), nullptr);
    board()->delegate->onBoardLayerGameWin(12000, 2);
    UserData* data = UserData::getInstance();
    EXPECT_EQ(data->getLevelStar(1), 2);
    EXPECT_TRUE(data->getLevelIsOpen(1));
    EXPECT_EQ(data->getNextLevel(), 2);
    // A tap plays the next level.
    tap(qv::Vec2(225, 400));
    advance(0.1);
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->level, 2);
    // Back to the list: level 1 shows its stars, level 2 is the one to play.
    pressBack();
    advance(0.1);
    EXPECT_EQ(board(), nullptr);
    EXPECT_EQ(listTexts(5), (std::vector<std::string>{"Level 1", "Level 2", "play", "Level 3", "locked"}));
}

TEST_F(StartScreenTest, AWorseReplayKeepsTheBestStarsAndTheLastLevelLeadsToTheList) {
    UserData* data = UserData::getInstance();
    data->setLevelStar(160, 3);
    data->setLevelOpen(160, true);
    data->setNextLevel(161);
    show(createBoardWindowScene(160));
    ASSERT_NE(board(), nullptr);
    board()->delegate->onBoardLayerGameWin(4000, 1);
    EXPECT_EQ(data->getLevelStar(160), 3);
    EXPECT_EQ(data->getNextLevel(), 161);
    tap(qv::Vec2(225, 400));
    advance(0.1);
    EXPECT_EQ(board(), nullptr);
    EXPECT_NE(find<qv::ScrollView>(running()), nullptr);
}

}  // namespace
