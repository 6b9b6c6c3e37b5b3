// The main menu, the game's first screen: the title, the play button with
// its pop-in and looping pulse, the sound, music, leaderboard and rate
// buttons, and, when the host has one, a promotion of another game. Play
// leads through the loading screen to the level map; the back key asks the
// host to end the application. Built afresh each time the player returns;
// each build preloads the game's sounds, starts the menu music and writes
// the first-run defaults. A layout that lacks a node the menu needs makes
// create give null (one log line). Depends on the loading screen, the
// height fit, the host bridge, the sound manager and the player data.
#pragma once

#include "platform/scene/button.h"
#include "platform/scene/scene.h"
#include "ui/promotion_button.h"

class MainMenuScene : public qv::Layer {
public:
    static constexpr const char* kLayout = "ui/mainmenu.csb";
    // Tags the layout gives its buttons (and the promotion's own).
    static constexpr int kRateTag = 16, kPromotionTag = promotion_button::kTag, kPlayTag = 49,
                         kLeaderboardTag = 55, kMoreTag = 56, kSoundTag = 350, kMusicTag = 356;
    // The layout's child that keeps its size on every screen (the backdrop).
    static constexpr int kUnfittedTag = 61;
    // A child so tagged (a prompt over the menu) keeps the back key from quitting.
    static constexpr int kKeepsBackTag = 123;

    static qv::Scene* scene();
    static MainMenuScene* create();
    bool init() override;

    // Every button: at touch-began, the click sound, then what its tag does.
    void onButtonClickCallBack(qv::Ref* sender, qv::TouchEventType phase);

private:
    bool buildLayout();
    void addPromotion();
    void listenForBack();
    void showSwitch(qv::Node* button, const char* offName, const char* onName, bool off);

    qv::Size visibleSize_;
    qv::Node* layout_ = nullptr;
};
