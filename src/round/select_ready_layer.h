// The level-start dialog: the level's number and goals (read from its level
// file, as the board reads them), the three pre-round boosters with their
// counts, the social button with the day's gift hint, play and close. The
// player ticks boosters to take into the round; the ticks live in
// DataFactoryC, where the board finds them when the round starts (the board
// takes a booster off its count when it lands, never this dialog); one with
// none left is never ticked. A
// booster tap goes to the delegate, which either ticks it back through the
// application event "event_update_selectlayer_item_type" or, with none
// left, replaces this dialog by the purchase. On levels 6, 9 and 15 the
// dialog unlocks one booster the first time and points a finger at it:
// until the player taps it, play, close, the social button and the back
// key do nothing. Closing (button, back key or onMoveEndAction) slides the
// dialog out and clears the ticks; play leaves them for the round. A
// layout that lacks a node the dialog needs makes createLayer give null
// (one log line). Depends on the dialog base, the level files, the social
// session, the player data and the loading screen.
#pragma once

#include <vector>

#include "board/board_types.h"
#include "round/select_ready_layer_delegate.h"
#include "ui/popup_layer.h"

namespace qv {
class EventCustom;
class TiledMap;
}  // namespace qv

class SelectReadyLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "ui/ui_level.csb";
    static constexpr const char* kTickEvent = "event_update_selectlayer_item_type";
    static constexpr const char* kLoginEvent = "event_update_selectlayer_type";
    // Tags the layout gives its buttons.
    static constexpr int kPlayTag = 321, kSocialTag = 30;
    static constexpr int kBoosterTags[] = {111, 113, 115};  // 2001, 2002, 2003
    static constexpr int kFirstBooster = 2001, kBoosterCount = 3;
    // The finger over a booster being introduced is the item's child of this tag.
    static constexpr int kFingerTag = 1231;
    static constexpr int kGoalSlots = 4;

    static SelectReadyLayer* createLayer(int level);
    using PopupLayer::init;
    bool init(int level);

    // Slides out, is removed and clears the ticks (a scene replacing this dialog by another calls it).
    void onMoveEndAction() { RunMoveEndAction(); }

    // The goals of a level map: one record per kind 1 to 10 whose "num<kind>" is above 0.
    static std::vector<CollectItem> getConfigMapValue(const qv::TiledMap& levelMap);
    // The goal picture (a frame of the element atlas) of a kind.
    static const char* getTypeImage(int kind);

    SelectReadyLayerDelegate* delegate = nullptr;
    qv::Size winSize;
    int level = 0;
    bool isGuideLock = false;
    int guideIndex = 0;

protected:
    void onButton(int tag, qv::Button* button) override;
    bool canClose() const override { return !isGuideLock; }
    void onClose() override;
    void onBack() override;
    void onMoveEndCallBack(qv::Node* node, void* data) override;

private:
    bool findNodes();
    void slideIn();
    void showSocialButton(bool loggedIn);
    void showGoals();
    int boosterToIntroduce();
    void showBoosters(int introduced);
    void listenForEvents();
    void onTick(qv::EventCustom* event);
    qv::Node* boosterItem(int propId) const { return items_[propId - kFirstBooster]; }

    qv::Node* socialButton_ = nullptr;
    qv::Node* items_[kBoosterCount] = {};
    qv::Node* goals_[kGoalSlots] = {};
};
