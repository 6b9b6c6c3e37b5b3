/*
 * Records a won round, reports it, and then shows it. init stores the result and builds the dialog
 * inside one save, and reports to the social session and the host after that save has closed.
 * keepWin leaves two answers for later steps: showRate, used by build and openRatePrompt, and
 * opensNext_, used by reportWin. The entry sequence on the panel then starts the stars, the
 * interstitial and the rate prompt in turn.
 */
#include "round/win_layer.h"

#include <cstdio>
#include <string>

#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/io/layout_reader.h"
#include "round/rate_layer.h"
#include "services/host_bridge.h"
#include "services/user_data.h"
#include "social/gamefacebook.h"
#include "ui/node_text.h"

namespace {
constexpr float kEntrySeconds = 0.24f, kStarsSettle = 0.16f, kBounceDown = 0.07f, kBounceUp = 0.1f,
                kBounceDepth = 10, kRatePromptAfter = 0.5f;
// Wins on levels above this end the loss streak the best-value offer counts.
constexpr int kStreakAbove = 10;
constexpr const char* kStarClip = "animation0";
}  // namespace

WinLayer* WinLayer::create(int score, int level, int stars) {
    return qv::createAutoreleased<WinLayer>(score, level, stars);
}

bool WinLayer::init(int roundScore, int levelNumber, int starCount) {
    if (!BaseLayer::init()) return false;
    score = roundScore;
    level = levelNumber;
    stars = starCount;
    bool built = false;
    {
        // The win first, so that nothing can lose it; with the advertising counter, one save.
        UserData::SaveTogether once;
        // Has to run before build, which passes on the showRate that keepWin works out.
        keepWin();
        built = build();
    }
    // Runs even when the dialog could not be built: the win counts all the same, and only the
    // return value tells the caller there is nothing to show.
    reportWin();
    return built;
}

bool WinLayer::build() {
    DialogStyle style{kLayout, DialogStyle::kUiBackdrop, kDimmingTag, PanelEntry::None};
    if (!initAdvertised(style, kNativeLayout, kAdPlacement, showRate)) return false;
    starNode_ = need("get_star_node");
    qv::Node* scoreText = need("text_curr_score");
    needAll({"btn_next", "btn_close", "btn_retry"});
    // Settles whether the nodes asked for above were found; scoreText and starNode_ are used only
    // past this point.
    if (!finishAdvertised()) return false;
    slideIn();
    setNodeText(scoreText, std::to_string(score));
    return true;
}

void WinLayer::keepWin() {
    UserData* data = UserData::getInstance();
    showRate = RateLayer::countWin(level);
    // Only an improvement is written: 3 stars over a stored 2 replace them, 1 star over a stored 3
    // does not.
    if (data->getLevelStar(level) < stars) data->setLevelStar(level, stars);
    data->setLevelOpen(level, true);
    // Read before setNextLevel can change the answer. It is true only when this win opens the next
    // level, so replaying an old level neither moves the player's progress nor posts a social
    // score again.
    opensNext_ = !data->getLevelIsOpen(level + 1);
    if (opensNext_) data->setNextLevel(level + 1);
    if (level > kStreakAbove) data->setLoseTimes(0);
}

// The social score is the highest level opened; the leaderboard takes the stars of the levels won.
void WinLayer::reportWin() {
    UserData* data = UserData::getInstance();
    // A first win on level 12 posts 13, the level it opened.
    if (opensNext_) GAMEFaceBook::getInstance()->submitScore(level + 1);
    commitLeaderBoard(data->getAllStars(), data->getNextLevel() - 1);
    finishLevel(level);
}

void WinLayer::slideIn() {
    qv::Vec2 home = liftPanelAboveScreen();
    // With the constants above, the stars start at 0.24 seconds, the interstitial is asked for at
    // 0.57, once the bounce is over, and the rate prompt at 1.07.
    panel()->runAction(qv::Sequence::create({
        qv::MoveTo::create(kEntrySeconds, home),
        qv::CallFunc::create([this] { playStars(); }),
        qv::DelayTime::create(kStarsSettle),
        qv::MoveBy::create(kBounceDown, qv::Vec2(0, -kBounceDepth)),
        qv::MoveBy::create(kBounceUp, qv::Vec2(0, kBounceDepth)),
        qv::CallFunc::create([this] { showInterstitial(); }),
        qv::DelayTime::create(kRatePromptAfter),
        qv::CallFunc::create([this] { openRatePrompt(); }),
    }));
}

// Without its layout there are no stars to see; without its timeline they stand in their places.
void WinLayer::playStars() {
    char name[40];
    // The star count picks the layout: 3 stars load "ui/ui_win_xingxing03.csb".
    std::snprintf(name, sizeof name, "ui/ui_win_xingxing0%d.csb", stars);
    qv::Node* animation = qv::LayoutReader::createNode(name);
    if (!animation) return;  // the reader said why
    animation->setPosition(starNode_->getPosition());
    // Added beside starNode_ rather than under it, so the position copied from it means the same
    // place.
    starNode_->getParent()->addChild(animation);
    if (qv::ActionTimeline* timeline = qv::LayoutReader::createTimeline(name)) {
        animation->runAction(timeline);
        timeline->play(kStarClip, false);
    }
}

void WinLayer::openRatePrompt() {
    // The player may have pressed a button during the half second before this call; a dialog on
    // its way out gets no prompt.
    if (!showRate || isClosing()) return;
    if (RateLayer* prompt = RateLayer::create()) addChild(prompt, kRatePromptZ);
}

void WinLayer::onButton(int tag, qv::Button*) {
    // Other tags are ignored here; closing has its own path in onClose.
    if (tag != kNextTag && tag != kRetryTag) return;
    giveScreenBackToBanner();
    if (delegate) {
        if (tag == kNextTag) delegate->onWinLayerNextCopy(this);
        if (tag == kRetryTag) delegate->onWinLayerRetryCopy();
    }
    // Runs with or without a delegate, and the dialog removes itself only when the slide has
    // ended.
    slideOut(panel(), kSlideSeconds, [this] { removeFromParent(); });
}

void WinLayer::onClose() {
    giveScreenBackToBanner();
    if (delegate) delegate->onWinLayerExitCopy();
    slideOut(panel(), kSlideSeconds, [this] { removeFromParent(); });
}

// Tells the round the same as the close button does, but leaves through the base dialog's closing
// action.
void WinLayer::onBack() {
    giveScreenBackToBanner();
    if (delegate) delegate->onWinLayerExitCopy();
    RunMoveEndAction();
}
