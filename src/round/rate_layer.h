// The prompt that asks the player to rate the game in the store, over the
// win dialog every few wins. The win dialog counts wins (countWin) and opens
// the prompt when one is due: every third counted win on levels above 3, or
// every tenth once "setIsRate" is stored true; wins on levels 1 to 3 count
// but never ask. Rate opens the store's rating page through the host and
// leaves the prompt open; close slides it out, the back key too, slower.
// It has no delegate and stores nothing of the answer. Depends on the
// dialog base, the player data and the host bridge.
#pragma once

#include "ui/popup_layer.h"

class RateLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "ui/ui_havingfun.csb";
    static constexpr int kBackdropTag = 16846865;
    static constexpr int kRateTag = 9;

    // One more win counted on `level`: true when the prompt is due (the count then starts again).
    static bool countWin(int level);

    static RateLayer* create();
    bool init() override;

protected:
    void onButton(int tag, qv::Button* button) override;
    void onBack() override;
};
