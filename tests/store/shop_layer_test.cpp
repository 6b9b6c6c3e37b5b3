// The gem shop through its owner and the recording host: each buy button
// asks for its product and the shop stays open; the balance follows the
// answers while it is open; mode 1 dims nothing; close and the back key; a
// layout without a row opens nothing.
#include "store/shop_layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/io/file_utils.h"
#include "services/user_data.h"
#include "store_fixture.h"

namespace {

constexpr int kShopTag = 285282321;

class ShopLayerTest : public StoreTest {
protected:
    // The mode is added to the tag, so a plain shop gets 285282321 and a mode 1 shop 285282322,
    // and both can hang on the owner at once under different tags.
    ShopLayer* openShop(int mode = 0) { return open(ShopLayer::createLayer(mode), kShopTag + mode); }
};

TEST_F(ShopLayerTest, EachBuyButtonAsksForItsProductAndTheShopStaysOpen) {
    // Starts at 2 so that the 0 expected further down proves a reset and not just an untouched
    // default.
    UserData::getInstance()->setdeleteAdd5MovesTimes(2);
    ShopLayer* shop = openShop();
    std::vector<std::string> asked;
    for (const ShopLayer::Row& row : ShopLayer::kRows) {
        auto* button = dynamic_cast<qv::Button*>(shop->findByName(row.button));
        ASSERT_NE(button, nullptr) << row.button;
        EXPECT_EQ(button->getTag(), row.tag);
        EXPECT_EQ(button->getParent()->getName(), row.row);
        tapNode(row.button);
        asked.push_back(std::string("buyItem(") + row.productId + ")");
    }
    // The whole list is compared, so each tap must reach the host exactly once, in the order of
    // the rows, with no other host call in between.
    EXPECT_EQ(host->calls(), asked);
    EXPECT_EQ(owner->told.front(), "buy com.quorvale.gems25");
    EXPECT_EQ(UserData::getInstance()->getdeleteAdd5MovesTimes(), 0);  // a purchase request clears it
    advance(1);
    EXPECT_TRUE(isOpen(shop));
    EXPECT_EQ(UserData::getInstance()->getUserGoals(), 0);  // nothing credited before the host answers
}

TEST_F(ShopLayerTest, TheBalanceFollowsEveryAnswerWithoutReopening) {
    UserData::getInstance()->setUserGoals(10);
    ShopLayer* below = openShop(0);
    ShopLayer* shop = openShop(1);
    EXPECT_EQ(textOf(shop, "text_gems_num"), "10");
    tapNode("btn_buy_2");
    // The answer reaches StoreOwner's listener, which credits 80 to the 10 already there and then
    // sends the gems-changed event. Both open shops must redraw from that one event, so neither
    // may rely on having been the shop that was tapped.
    HostCallbacks::buyItemOk("com.quorvale.gems80");
    EXPECT_EQ(textOf(shop, "text_gems_num"), "90");
    EXPECT_EQ(textOf(below, "text_gems_num"), "90");
    HostCallbacks::buyItemFail("cancelled");
    EXPECT_EQ(textOf(shop, "text_gems_num"), "90");

    shop->RunMoveEndAction();  // one shop going leaves the other listening
    advance(0.5);
    EXPECT_FALSE(isOpen(shop));
    // Two shops were open, but the owner has one listener, so the 25 gems are credited once: 90
    // becomes 115.
    HostCallbacks::buyItemOk("com.quorvale.gems25");
    EXPECT_EQ(textOf(below, "text_gems_num"), "115");
}

TEST_F(ShopLayerTest, OverAnotherDialogTheShopDimsNothingAndClosingLeavesThatDialog) {
    ShopLayer* plain = openShop(0);
    EXPECT_TRUE(plain->getChildByTag(PopupLayer::kBackdropTag)->isVisible());
    ShopLayer* over = openShop(1);
    EXPECT_FALSE(over->getChildByTag(PopupLayer::kBackdropTag)->isVisible());
    // Both shops have a "btn_close", and a lookup by name alone could not say which is meant. The
    // button is therefore found inside the upper shop and tapped by its position.
    tap(scene_lookup::centreOnCanvas(over->findByName("btn_close")));
    advance(0.5);
    EXPECT_FALSE(isOpen(over));
    EXPECT_TRUE(isOpen(plain));
    EXPECT_EQ(plain->getPositionY(), 0);
    EXPECT_TRUE(owner->told.empty());  // close tells nobody
}

TEST_F(ShopLayerTest, TheBackKeyClosesTheShop) {
    ShopLayer* shop = openShop();
    pressBack();
    EXPECT_TRUE(logged("buy layer"));
    // The backdrop goes at once, while the shop itself stays attached until its slide out has run,
    // hence the wait before the next check.
    EXPECT_EQ(shop->getChildByTag(PopupLayer::kBackdropTag), nullptr);
    advance(0.5);
    EXPECT_FALSE(isOpen(shop));
}

TEST_F(ShopLayerTest, ALayoutWithoutARowOpensNothing) {
    std::ifstream in(qv::FileUtils::getInstance()->fullPathForFilename("ui/ui_shop.json"));
    std::stringstream layout;
    layout << in.rdbuf();
    std::string text = layout.str();
    // The quotes are part of the match, which makes it 7 characters long. If the layout no longer
    // holds that name, find gives npos and replace throws, so the test cannot pass on an unchanged
    // layout.
    text.replace(text.find("\"19.99\""), 7, "\"19.90\"");
    std::filesystem::create_directories(dataDir() + "ui");
    std::ofstream(dataDir() + "ui/ui_shop.json") << text;
    // The changed copy must come first in the search order to hide the shipped one. The shipped
    // layout was read before this line for the same reason.
    qv::FileUtils::getInstance()->setSearchPaths({dataDir(), "res", "game_ui"});
    EXPECT_EQ(ShopLayer::createLayer(0), nullptr);
    EXPECT_TRUE(logged("ShopLayer: ui/ui_shop.csb has no node '19.99'"));
}

}  // namespace
