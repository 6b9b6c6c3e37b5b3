// Rounds under test: the real game scene with the real board and display,
// a recording host and silent audio, on a level drawn as a picture. The
// dialogs the round opens are stand-ins that remember what they were made
// with, unless a test asks for the real ones; and a test can make any of
// them fail to open, as a dialog whose layout is broken does. The
// application events the round sends are recorded in order.
//
//   TestRound* round = play({{"r g r", "b r b"}, {{"moves", 5}}});
//   swap(round, 0, 1, DRAG_UP);
//   EXPECT_EQ(round->playLayer->moves, 4);
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "play_fixture.h"
#include "round/game_fight_scene.h"
#include "services/recording_host.h"
#include "ui/popup_layer.h"

// A dialog in place of a real one: what it was made with, how often the
// round refreshed its gems; it closes as every dialog does.
class StandInDialog : public PopupLayer {
public:
    static StandInDialog* create(const std::string& what, std::vector<int> args);
    using PopupLayer::init;
    bool init(const std::string& what, std::vector<int> args);
    void updateGoals() override { ++gemRefreshes; }

    std::string what;
    std::vector<int> args;
    int gemRefreshes = 0;
};

class TestRound : public GameFightScene {
public:
    // Dialogs whose factory gives null.
    static std::set<std::string>& missing();
    // Dialogs the round's own factory makes ("WinLayer"), in place of a stand-in.
    static std::set<std::string>& real();

    // Every dialog asked for, in order: "BuyLayer", "WinLayer 5000 3".
    std::vector<std::string> asked;
    // The stand-in under that key, or null.
    StandInDialog* dialog(int tag) const { return dynamic_cast<StandInDialog*>(getChildByTag(tag)); }
    // The draw order of the child under that key; -1 without one.
    int drawOrderOf(int tag) const;

protected:
    qv::Node* makeWinLayer(int score, int stars) override {
        return standIn("WinLayer", {score, stars},
                       [=, this] { return GameFightScene::makeWinLayer(score, stars); });
    }
    qv::Node* makeLoseLayer(int score) override {
        return standIn("LoseLayer", {score, level},
                       [=, this] { return GameFightScene::makeLoseLayer(score); });
    }
    qv::Node* makePauseLayer() override {
        return standIn("PauseLayer", {}, [this] { return GameFightScene::makePauseLayer(); });
    }
    qv::Node* makeConfirmBuyProp(int propId) override {
        return standIn("ConfirmBuyProp", {propId},
                       [=, this] { return GameFightScene::makeConfirmBuyProp(propId); });
    }
    qv::Node* makeBuyLayer() override {
        return standIn("BuyLayer", {}, [this] { return GameFightScene::makeBuyLayer(); });
    }
    qv::Node* makeWatchRadioLayer() override { return standIn("WatchRadioLayer", {}); }
    qv::Node* makeShopLayer() override { return standIn("ShopLayer", {}); }
    qv::Node* makeSelectReadyLayer() override { return standIn("SelectReadyLayer", {level}); }
    qv::Node* makeNoConnect() override { return standIn("NoConnect", {}); }
    qv::Node* makeFbRewardLayer() override { return standIn("FbRewardLayer", {}); }
    qv::Node* makeGuideLayer() override { return standIn("GuideLayer", {level}); }
    qv::Node* makeGuideRewardLayer() override { return standIn("GuideRewardLayer", {}); }
    void closeSelectReadyLayer(qv::Node* dialog) override;

private:
    // The stand-in, or null when missing, or what `made` makes when the dialog is real.
    qv::Node* standIn(const char* what, std::vector<int> args, const std::function<qv::Node*()>& made = {});
};

class RoundTest : public PlayTest {
protected:
    // A level number without a tutorial.
    static constexpr int kLevel = 7;

    void SetUp() override;
    void TearDown() override;

    // Writes the level and opens its round as the running scene, run until the board waits for a move.
    // A test may play a round of its own kind, derived from TestRound.
    template <typename Round = TestRound>
    Round* play(const LevelPicture& picture, int level = kLevel) {
        writeLevel(level, picture);
        auto* round = qv::createAutoreleased<Round>(level);
        if (round) run(round);
        return round;
    }
    // A swap as a finger makes it; time runs until the board is at rest or the round has ended.
    SwapOutcome swap(TestRound* round, int row, int col, DragDirection d);
    // A swap as a finger makes it that meets the level's goals; time runs until the bonus begins.
    bool swapIntoTheBonus(TestRound* round, int row, int col, DragDirection d, double limit = 60);
    // Runs time until the round is lost (waits on its offer) or won; false after `limit` seconds.
    bool runUntilDecided(TestRound* round, double limit = 60);
    // The application events sent since the test began: "name" or "name payload".
    std::vector<std::string> eventsNamed(const std::string& name) const;

    RecordingHost* host = nullptr;
    std::vector<std::string> appEvents;

private:
    void run(TestRound* round);
};

// Five moves, red lines waiting: a swap of the middle column makes one line of three.
LevelPicture threeInARowLevel(int moves, std::map<std::string, int> more = {});
