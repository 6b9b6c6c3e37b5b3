// The dialog of a won round: the score and the stars, next level, retry
// and close. Before anything else it keeps the win, in one save, so that
// neither a kill nor a dialog that cannot be built loses it: the best
// stars stay stored, the level is completed, the next one opens (and is
// posted to the social session as the player's score), the wins towards
// the rate prompt are counted and, above level 10, the loss streak of the
// best-value offer ends. Then the host hears of the win (leaderboard,
// analytics). The panel drops in, the stars pop into their places one by
// one, and when a rate prompt is due it opens over the dialog half a second
// after the panel has settled; the plain layout is kept then, so no native
// advertisement sits under the prompt. Carries the host's advertising
// (placement 22). The dialog grants nothing: no gems, no boosters.
#pragma once

#include "round/advertised_dialog.h"
#include "round/win_layer_delegate.h"

class WinLayer : public AdvertisedDialog {
public:
    static constexpr const char* kLayout = "ui/ui_win.csb";
    static constexpr const char* kNativeLayout = "ui/ui_win_native.csb";
    static constexpr int kDimmingTag = 69633;
    static constexpr int kNextTag = 319, kRetryTag = 321;
    static constexpr int kAdPlacement = 22;
    static constexpr int kRatePromptZ = 99;

    static WinLayer* create(int score, int level, int stars);
    using PopupLayer::init;
    bool init(int score, int level, int stars);

    WinLayerDelegate* delegate = nullptr;
    int score = 0;
    int level = 0;
    int stars = 1;
    bool showRate = false;

protected:
    void onButton(int tag, qv::Button* button) override;
    void onClose() override;
    void onBack() override;

private:
    // Kept in the player's data: the stars, the level completed, the next one open, the counters.
    void keepWin();
    bool build();
    // Told to the social session and the host.
    void reportWin();
    void slideIn();
    void playStars();
    void openRatePrompt();

    qv::Node* starNode_ = nullptr;
    bool opensNext_ = false;
};
