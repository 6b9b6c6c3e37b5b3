// The booster purchase: each booster's picture, name (and its scale),
// description and price, an id it does not know, the balance, buy and more
// gems told and the offer left open, and close telling the owner only for a
// pre-round booster while the back key tells nobody; and in a round, too few
// gems opening the store over it and the gems bought showing on it.
#include "round/confirm_buy_prop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "platform/render/texture_cache.h"
#include "platform/scene/sprite.h"
#include "services/host_callbacks.h"
#include "services/user_data.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ConfirmBuyPropTest : public DialogTest {};

TEST_F(ConfirmBuyPropTest, EachBoosterShowsItsPictureNameDescriptionAndPrice) {
    struct Case {
        int propId;
        const char* picture;  // null: the layout's own
        const char* name;
        float nameScale;
        const char* description;
        const char* price;
    };
    // Booster 3001 shares its name and description with 1001 but costs 60 instead of 50, so the
    // price has to follow the id and not the name.
    const Case cases[] = {
        {1001, "images/item_neibu_icon_1.png", "HAMMER BLASTER ", 1,
         "Remove any charm or obstacle from \nthe screen.", "50"},
        {1002, "images/item_neibu_icon_2.png", "ROW & COLUMN BLASTER ", 0.7f,
         "Crush the row & column elements on \nthe screen.", "100"},
        {1003, "images/item_neibu_icon_3.png", "BOMB BLASTER", 1, "Crush the elements around the \ntarget.",
         "70"},
        {1004, "images/item_neibu_icon_4.png", "EXTRA MOVES", 1, "Get 5 extra moves.", "250"},
        {2001, "images/item_waibu_icon_1.png", "ROW & COLUMN BLASTER ", 0.7f,
         "Crush the row & column elements on \nthe screen.", "60"},
        {2002, "images/item_waibu_icon_2.png", "BOMB BLASTER", 1, "Crush the elements around the \ntarget.",
         "60"},
        {2003, "images/item_waibu_icon_3.png", "COLOR BOMB BLASTER", 0.7f,
         "Destroys all the same color candies \non the screen.", "60"},
        {3001, nullptr, "HAMMER BLASTER ", 1, "Remove any charm or obstacle from \nthe screen.", "60"},
    };
    // Below the 250 asked for booster 1004, whose offer must still open and show its price: the
    // balance does not decide whether an offer can be shown.
    UserData::getInstance()->setUserGoals(120);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.propId);
        ConfirmBuyProp* offer = show(ConfirmBuyProp::createLayer(c.propId));
        ASSERT_NE(offer, nullptr);
        auto* icon = dynamic_cast<qv::Sprite*>(offer->findByName("item_icon"));
        // The check compares texture pointers, not pixels, and so relies on the cache handing out
        // one texture for each path.
        qv::Texture2D* expected = qv::TextureCache::getInstance()->addImage(
            c.picture ? c.picture : "images/item_neibu_icon_1.png");  // the layout's own is 1001's
        EXPECT_EQ(icon->getTexture(), expected);
        EXPECT_EQ(textOf("item_name"), c.name);
        EXPECT_FLOAT_EQ(offer->findByName("item_name")->getScale(), c.nameScale);
        EXPECT_EQ(textOf("item_describe"), c.description);
        EXPECT_EQ(textOf("text_price"), c.price);
        EXPECT_EQ(textOf("text_gems_num"), "120");
    }
}

TEST_F(ConfirmBuyPropTest, BuyAndMoreGemsLeaveItOpenCloseTellsOnlyForAPreRoundBoosterTheBackKeyNever) {
    ConfirmBuyProp* offer = show(ConfirmBuyProp::createLayer(1003));
    advance(0.5);
    press("btn_buy");
    press("btn_add_gems");
    // The two answers arrive in the order of the presses, and the first carries the booster's id,
    // which tells the owner what to sell.
    EXPECT_THAT(answers.told, ElementsAre("confirm buy 1003", "more gems"));
    EXPECT_FALSE(offer->isClosing());

    struct Case {
        int propId;
        const char* button;  // null: the back key
        std::vector<std::string> told;
    };
    // The same button is tried on an in-round and a pre-round booster, then the back key on the
    // pre-round one, so a difference in what is told comes down to either the id or the way of
    // closing.
    for (const Case& c :
         {Case{1003, "btn_close", {}}, Case{2002, "btn_close", {"confirm close"}}, Case{2002, nullptr, {}}}) {
        SCOPED_TRACE(std::to_string(c.propId) + (c.button ? " close" : " back key"));
        answers.told.clear();
        // The reference keeps the layer alive after it leaves the scene, so that its parent can
        // still be read at the end of the case.
        qv::RefPtr<ConfirmBuyProp> closing(show(ConfirmBuyProp::createLayer(c.propId)));
        advance(0.5);
        c.button ? press(c.button) : pressBack();
        EXPECT_EQ(answers.told, c.told);
        // Checked before any time passes: the backdrop is gone already, while the layer itself has
        // another quarter of a second to leave.
        EXPECT_EQ(closing->getChildByTag(ConfirmBuyProp::kBackdropTag), nullptr);  // at once
        advance(0.25);
        EXPECT_EQ(closing->getParent(), nullptr);
    }
}

TEST_F(ConfirmBuyPropTest, InARoundTooFewGemsOpenTheStoreOverItAndTheGemsBoughtShowOnIt) {
    // Only the offer is named here. The store is not, and the test asks just whether the round
    // requested it.
    TestRound::real().insert("ConfirmBuyProp");
    // With none of booster 1002 in stock, clicking it in the round leads to the purchase offer.
    UserData::getInstance()->updatePropInfo(1002, 0);
    TestRound* round = play(threeInARowLevel(5));
    round->onPlayLayerPropClick(1002);
    auto* offer = dynamic_cast<ConfirmBuyProp*>(round->getChildByTag(GameFightScene::kConfirmBuyPropTag));
    ASSERT_NE(offer, nullptr);
    // The round is the owner here, so the buy press goes to it and not to the fixture's answers,
    // which is why that list must be empty at the end.
    EXPECT_EQ(offer->delegate, round);
    advance(0.5);
    press("btn_buy");
    EXPECT_EQ(round->asked.back(), "ShopLayer");
    EXPECT_FALSE(offer->isClosing());
    HostCallbacks::buyItemOk("com.quorvale.gems135");
    // Read straight after the purchase callback, with no time advanced, so the open offer has to
    // be refreshed within that call.
    EXPECT_EQ(textOf("text_gems_num"), std::to_string(UserData::getInstance()->getUserGoals()));
    EXPECT_THAT(answers.told, IsEmpty());
}

}  // namespace
