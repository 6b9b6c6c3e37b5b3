// The video offer: watch asks the owner and the offer stays; close and the
// back key both decline (the owner is told) and the offer slides out.
#include "store/watch_radio_layer.h"

#include <gtest/gtest.h>

#include "store_fixture.h"

namespace {

constexpr int kVideoOfferTag = 4369;

class WatchRadioLayerTest : public StoreTest {
protected:
    WatchRadioLayer* openOffer() { return open(WatchRadioLayer::create(), kVideoOfferTag, 100); }
};

TEST_F(WatchRadioLayerTest, WatchAsksTheOwnerAndTheOfferStaysUnderTheVideo) {
    WatchRadioLayer* offer = openOffer();
    EXPECT_EQ(offer->findByName("btn_watch")->getTag(), WatchRadioLayer::kWatchTag);
    tapNode("btn_watch");
    tapNode("btn_watch");
    advance(1);
    EXPECT_EQ(owner->told, (std::vector<std::string>{"watch", "watch"}));
    EXPECT_TRUE(isOpen(offer));
}

TEST_F(WatchRadioLayerTest, CloseAndTheBackKeyBothDecline) {
    for (bool byKey : {false, true}) {
        owner->told.clear();
        WatchRadioLayer* offer = openOffer();
        if (byKey) {
            pressBack();
            EXPECT_TRUE(logged("buy layer"));
        } else {
            tapNode("btn_close");
        }
        EXPECT_EQ(owner->told, std::vector<std::string>{"declined"}) << byKey;
        EXPECT_EQ(offer->getChildByTag(PopupLayer::kBackdropTag), nullptr);
        pressBack();  // a second decline while it slides out is not heard
        advance(0.5);
        EXPECT_FALSE(isOpen(offer));
        EXPECT_EQ(owner->told.size(), 1u);
    }
}

}  // namespace
