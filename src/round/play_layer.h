// The heads-up display over a round: the level, the moves left (pulsing
// as they change), the score with three stars lighting as it crosses the
// level's thresholds, up to four goals counting down (a met goal shows the
// done mark), the bar of in-round boosters with the count of each, and the
// pause button. Using a booster swaps the booster bar for a confirm/cancel
// bar and darkens the board; confirming or cancelling is sent to the board
// as "event_users_use_prop_click". It is fed by the round and reports its
// buttons to it through PlayLayerDelegate; it never talks to the board.
//
// The layout ("ui/play.csb") is fitted to the screen's height as every
// layout is, with one difference: on a screen taller than 9:16 its bars keep
// their 9:16 size (they would otherwise grow past the 450-unit width) and
// only move apart. fitToWindow() lays it out again after a resize. A layout
// that lacks a node the display needs makes createLayer give null (one log
// line). Depends on the layout nodes, the height fit, the player data, the
// sound manager and the host bridge.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "board/board_types.h"
#include "platform/scene/button.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "round/play_layer_delegate.h"

class PlayLayer : public qv::Layer {
public:
    static constexpr const char* kLayout = "ui/play.csb";
    static constexpr const char* kUsePropClickEvent = "event_users_use_prop_click";
    static constexpr const char* kUpdatePropNumEvent = "event_update_user_prop_num";
    // Button tags of the layout.
    static constexpr int kPauseTag = 296, kConfirmTag = 74, kCancelTag = 166;
    // The dark cover over the board while a booster is in use.
    static constexpr int kOverlayTag = 6;
    // How far the booster bar and the confirm/cancel bar move to trade places.
    static constexpr float kBarTravel = 180;
    static constexpr int kMaxGoalSlots = 4;

    static PlayLayer* createLayer(ConfigMapItem config, int level);
    using Layer::init;
    bool init(const ConfigMapItem& config, int levelNumber);

    void setMovesNum(int moves);
    void setScoresNum(int score);
    // Lays out the goal slots for these goals (once, from the first update).
    void initCollectNum(const std::vector<CollectItem>& goals);
    // Counts down every goal that fell since the last update.
    void updateCollectNum(const std::vector<CollectItem>& goals);
    // The count of the first goal of that kind; -1 when there is none.
    static int getCollectNumByType(const std::vector<CollectItem>& goals, int kind);
    static const char* getTypeImage(int kind);

    // Booster-use mode: entered once the round has sent the booster to the board; left by confirm or cancel.
    void ChangeTypeToUseProp(int propId);
    void EndUserUseProp(int confirm);

    // Every button of the display, at touch-began: the click sound, then what its tag does.
    void onBtnClickCallBack(qv::Ref* button, qv::TouchEventType type);

    // The window's size changed: lays the display out again for it.
    void fitToWindow();

    qv::Size winSize;
    PlayLayerDelegate* delegate = nullptr;
    ConfigMapItem configMapItem;
    std::vector<CollectItem> prevCollectItems;
    int level = 0;
    int moves = 0;
    int score = 0;
    qv::Node* bottomBar = nullptr;
    qv::Node* useItemBar = nullptr;
    qv::Node* movesLabel = nullptr;
    qv::Node* levelLabel = nullptr;
    qv::Node* scoreLabel = nullptr;
    std::array<qv::Node*, 3> starIcons{};
    std::array<qv::Sprite*, kMaxGoalSlots> targetSlots{};
    bool targetsReady = false;
    bool firstMovesSet = true;
    bool isPropMode = false;
    qv::Node* targetBar = nullptr;

private:
    struct DesignPlace {
        qv::Node* node;
        float y, scaleX, scaleY;
    };

    bool findNodes(qv::Node* layout);
    void connect(qv::Button* button);
    void drawPropCounts();
    // Scales the label to `peak` times `base` and back over twice `half` seconds, then runs `then`.
    static void pulse(qv::Node* label, float base, float peak, double half, std::function<void()> then);
    void countDown(std::size_t slot, int from, int to);
    float barShift(const qv::Node* bar) const;

    qv::Button* pauseButton_ = nullptr;
    // The labels' own scales, which their pulses return to (two pulses at once must not leave one grown).
    float movesScale_ = 1, scoreScale_ = 1;
    std::array<float, kMaxGoalSlots> countScales_{};
    qv::Sprite* itemIcon_ = nullptr;
    std::vector<DesignPlace> designPlaces_;  // the layout's own y and scales of the fitted nodes
    std::vector<qv::Button*> propButtons_;   // 1001 to 1004
};
