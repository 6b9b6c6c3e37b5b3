/*
 * Plays one level in a scene that holds the board layer and is also its delegate. The board
 * reports moves, score, collected pieces and a win or loss through that interface, and each report
 * rewrites a label or ends the round. The board starts once the transition into the scene has
 * finished. A win is saved before its banner appears, and after either result the next tap leaves
 * for the level that the report chose.
 */
#include "app/board_window.h"

#include <algorithm>
#include <string>

#include "board/board_layer.h"
#include "board/level_file.h"
#include "platform/base/log.h"
#include "platform/io/file_utils.h"
#include "platform/io/tiled_map.h"
#include "platform/render/texture_cache.h"
#include "platform/runtime/director.h"
#include "platform/runtime/events.h"
#include "platform/scene/label.h"
#include "platform/scene/sprite.h"
#include "services/sound_manager.h"
#include "services/user_data.h"
#include "ui/loading_show_scene.h"

namespace {

// Leaves the round through the loading screen: for a level, or for the map (0).
void leaveFor(int level) {
    qv::Director::getInstance()->replaceScene(LoadingShowScene::scene(level, 0));
}

constexpr const char* kFont = "fonts/Comfortaa-Bold.ttf";
constexpr const char* kBackground = "images/play_bg.jpg";
// Indexed by a goal's type in showGoals, so the order must follow the type values: type 2 prints
// "glass". Type 0 has no name.
const char* const kGoalNames[] = {"",       "stars", "glass", "diamonds", "sea animals", "red",
                                  "orange", "green", "blue",  "yellow",   "pink"};

class BoardWindow : public qv::Scene, public BoardLayerDelegate {
public:
    using Scene::init;
    bool init(int level) {
        if (!Scene::init()) return false;
        board_ = BoardLayer::createLayer(level);
        if (!board_) return false;
        // The level actually played (level 1 when there is no such level) is the one shown and saved.
        level_ = board_->level;
        // Set before the board starts, so that no report of the round is missed.
        board_->delegate = this;
        size_ = qv::Director::getInstance()->getVisibleSize();
        addBackground();
        addChild(board_, 1);
        addLabel("Level " + std::to_string(level_), 30, qv::Vec2(size_.width / 2, size_.height - 38));
        moves_ = addLabel("", 22, qv::Vec2(size_.width * 0.25f, size_.height - 80));
        score_ = addLabel("", 22, qv::Vec2(size_.width * 0.75f, size_.height - 80));
        goals_ = addLabel("", 20, qv::Vec2(size_.width / 2, board_->tiledMap->getPositionY() - 28));
        // The delegate methods write through the label pointers, so these first calls must come
        // after all three labels exist.
        onUpdateMoves();
        onUpdateScores(0);
        showGoals();
        listenForKeys();
        return true;
    }

    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        // The scene can finish entering more than once, for example after another scene covered
        // it. The flag keeps the music and the board from being started again in the middle of a
        // round.
        if (started_) return;
        started_ = true;
        SoundManager::getInstance()->playBackgroundMuisc("sounds/game_play.ogg", true);
        board_->start();
    }

    void onUpdateMoves() override { moves_->setString("Moves " + std::to_string(board_->movesLeft)); }
    void onUpdateScores(int score) override { score_->setString("Score " + std::to_string(score)); }
    // The arguments are ignored: the whole goal line is rebuilt from the board's own list.
    void onCellMoveToCollectPoint(qv::Vec2, COL_ITEMS_TYPE, qv::Sprite*) override { showGoals(); }

    void onBoardLayerGameWin(int score, int stars) override {
        qv::log("level %d won: score %d, %d stars", level_, score, stars);
        recordWin(stars);
        // The next level exists only if its file does. After the last level `next` is 0, which
        // leaveFor takes as the map.
        bool hasNext = qv::FileUtils::getInstance()->isFileExist(level_file::contentName(level_ + 1));
        int next = hasNext ? level_ + 1 : 0;
        endRound("Level complete! " + std::string(static_cast<std::size_t>(stars), '*'), next);
    }
    void onBoardLayerGameOver(int score) override {
        qv::log("level %d lost: score %d", level_, score);
        endRound("Out of moves", level_);
    }

private:
    void addBackground() {
        qv::Texture2D* picture = qv::TextureCache::getInstance()->addImage(kBackground);
        if (!picture) return;  // the cache said what is missing
        qv::Sprite* background = qv::Sprite::createWithTexture(picture);
        background->setAnchorPoint(qv::Vec2(0, 0));
        qv::Size pictureSize = background->getContentSize();
        // Width and height scale separately, so the picture fills the window exactly but may be
        // stretched: a picture 500 wide in a window 450 wide gets 0.9 across, whatever its height
        // needs.
        background->setScale(size_.width / pictureSize.width, size_.height / pictureSize.height);
        addChild(background, 0);
    }

    qv::Label* addLabel(const std::string& text, float fontSize, qv::Vec2 at) {
        qv::Label* label = qv::Label::createWithTTF(text, kFont, fontSize);
        label->enableOutline(qv::Color4B{40, 20, 70, 255}, 2);
        label->setPosition(at);
        addChild(label, 2);
        return label;
    }

    void showGoals() {
        std::string text;
        for (const CollectItem& goal : board_->collectItems) {
            // A count below zero is shown as 0. The first goal brings the word "Collect" and later
            // ones a comma, as in "Collect 3 red, 5 blue".
            text += (text.empty() ? "Collect " : ", ") + std::to_string(std::max(goal.count, 0)) + " " +
                    kGoalNames[goal.type];
        }
        goals_->setString(text);
    }

    void listenForKeys() {
        auto* keys = qv::EventListenerKeyboard::create();
        keys->onKeyReleased = [](qv::KeyCode key, qv::Event*) {
            if (key == qv::KeyCode::Back) leaveFor(0);
        };
        qv::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    }

    // One save for the three values, before the win is shown.
    void recordWin(int stars) {
        UserData* data = UserData::getInstance();
        // Groups the setters that follow, so it must be declared before them and live until they
        // are done.
        UserData::SaveTogether together;
        // Replaying a level never lowers what is stored: 1 star after an earlier 3 keeps 3, and
        // winning level 3 when the next level is 10 keeps 10.
        data->setLevelStar(level_, std::max(stars, data->getLevelStar(level_)));
        data->setLevelOpen(level_, true);
        data->setNextLevel(std::max(data->getNextLevel(), level_ + 1));
    }

    // Shows the result; the next tap anywhere plays `nextLevel` (0: back to the map).
    void endRound(const std::string& message, int nextLevel) {
        qv::Label* banner = addLabel(message, 34, qv::Vec2(size_.width / 2, size_.height / 2));
        banner->setTextColor(qv::Color4B{255, 236, 160, 255});
        // A loss passes the current level and a win passes the one after it or 0, so equality with
        // level_ can only mean another try.
        const char* then = nextLevel == 0        ? "Tap to go back to the map"
                           : nextLevel == level_ ? "Tap to play again"
                                                 : "Tap to play the next level";
        addLabel(then, 20, qv::Vec2(size_.width / 2, size_.height / 2 - 44));
        auto* touches = qv::EventListenerTouchOneByOne::create();
        // Together with the `true` returned below, this keeps the tap from reaching the board
        // underneath.
        touches->setSwallowTouches(true);
        touches->onTouchBegan = [this, nextLevel](qv::Touch*, qv::Event*) {
            if (!leaving_) leaveFor(nextLevel);
            leaving_ = true;  // one way out, however often the player taps
            return true;
        };
        // Above the board: the round is over.
        qv::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touches, -1);
        touches_ = touches;
    }

    void onExit() override {
        // A fixed-priority listener is not tied to a node, and its callback holds `this`, so it
        // has to be removed by hand before the scene goes away. The pointer is null when the
        // player leaves before the round has ended.
        if (touches_) qv::Director::getInstance()->getEventDispatcher()->removeEventListener(touches_);
        touches_ = nullptr;
        Scene::onExit();
    }

    int level_ = 0;
    bool started_ = false;
    bool leaving_ = false;
    qv::Size size_;
    BoardLayer* board_ = nullptr;
    qv::Label *moves_ = nullptr, *score_ = nullptr, *goals_ = nullptr;
    qv::EventListener* touches_ = nullptr;
};

}  // namespace

qv::Scene* createBoardWindowScene(int level) {
    return qv::createAutoreleased<BoardWindow>(level);
}
