// Construction, screen layout and lifecycle of the board.
#include "board/board_layer.h"
#include "board/rules/grid.h"

#include <algorithm>

#include "board/board_art.h"
#include "platform/base/log.h"
#include "platform/io/tiled_map.h"
#include "platform/runtime/director.h"
#include "platform/scene/sprite.h"
#include "services/host_bridge.h"

namespace {

constexpr float kDesignHeight = 800;
constexpr float kBoardTopDesignY = 690;  // the visible rows end below this
constexpr float kSideMargin = 20;
constexpr int kBackgroundZOrder = 1;
constexpr float kLowerStripTop = 625;  // picture units from the top of the background
constexpr const char* kBackgroundPicture = "images/play_bg.jpg";

// A horizontal band of a picture, `top` and `height` in picture units from
// its top. A band that would run past the picture's bottom is moved up to
// end there, so that it still covers all it should.
qv::Sprite* pictureBand(qv::SpriteFrame* picture, float top, float height) {
    qv::Sprite* band = qv::Sprite::create();
    if (!picture) return band;
    qv::Size size = picture->getOriginalSize();
    height = std::clamp(height, 0.0f, size.height);
    top = std::clamp(top, 0.0f, size.height - height);
    if (height > 0) {
        qv::Size bandSize(size.width, height);
        band->setSpriteFrame(qv::SpriteFrame::create(
            picture->getTexture(), qv::Rect(qv::Vec2(0, top), bandSize), false, qv::Vec2(), bandSize));
    }
    return band;
}

}  // namespace

BoardLayer* BoardLayer::createLayer(int level) {
    return createLayerFromFile("", level);
}

BoardLayer* BoardLayer::createLayerFromFile(const std::string& file, int level) {
    auto* board = new BoardLayer(level);
    board->levelFile = file;
    if (!board->init()) {
        board->release();
        return nullptr;
    }
    board->autorelease();
    return board;
}

BoardLayer::BoardLayer(int levelNumber) : level(levelNumber), grid_(std::make_unique<board::Grid>()) {
    board_art::loadElementAtlas();
}

BoardLayer::~BoardLayer() = default;

bool BoardLayer::init() {
    if (!Layer::init()) return false;
    isCollectFull = isColorBombRunning = isUseItemMode = isHoldFall = false;
    appLevel = getAppLevel();
    qv::log("appleve:%d", appLevel);
    winSize = qv::Director::getInstance()->getVisibleSize();
    scoreTally.fill(0);
    createTiledMap(level);
    if (!tiledMap) {
        if (levelFile.empty()) qv::log("BoardLayer: no level file to build level %d from", level);
        return false;
    }
    layOutMap();
    addBackgrounds();
    addUseItemTip();
    addUseItemListeners();
    return true;
}

float BoardLayer::mapRestY() const {
    return kMapDesignY * winSize.height / kDesignHeight;
}

void BoardLayer::placeMap() {
    float y = mapRestY();
    tiledMap->setPosition(winSize.width / 2, y);
    float mapWidth = tiledMap->getContentSize().width;
    float byHeight =
        (winSize.height * kBoardTopDesignY / kDesignHeight - y) / (configMapItem.row * kCellSize);
    float byWidth = (winSize.width * 0.5f - kSideMargin) / (mapWidth * 0.5f);
    tiledMap->setScale(std::min(byHeight, byWidth));
}

void BoardLayer::layOutMap() {
    float heightRatio = winSize.height / kDesignHeight;
    placeMap();
    for (qv::Node* child : getChildren()) {
        if (child == tiledMap) continue;
        child->setPositionY(child->getPositionY() * heightRatio);
        child->setScale(child->getScaleX() * heightRatio, child->getScaleY() * heightRatio);
    }
}

void BoardLayer::addBackgrounds() {
    qv::SpriteFrame* picture = board_art::pictureFrame(kBackgroundPicture);
    qv::Size pictureSize = picture ? picture->getOriginalSize() : winSize;
    float scaleX = winSize.width / pictureSize.width;
    float scaleY = winSize.height / pictureSize.height;
    bool hasHiddenRows = showBottomRow > 0;
    float mapY = mapRestY();  // where the shown rows begin, however far the map has scrolled
    float boardTop = mapY + configMapItem.row * kCellSize * tiledMap->getScale();

    float upperHeight = winSize.height - boardTop - (hasHiddenRows ? 1.5f : 4.5f);
    playBgUp = pictureBand(picture, 0, upperHeight / scaleY);
    playBgUp->setScale(scaleX, scaleY);
    playBgUp->setAnchorPoint(qv::Vec2(0, 1));
    playBgUp->setPosition(0, winSize.height);
    addChild(playBgUp, kBackgroundZOrder);

    playBgDown = pictureBand(picture, kLowerStripTop, (mapY - 3) / scaleY);
    playBgDown->setScale(scaleX, scaleY);
    playBgDown->setAnchorPoint(qv::Vec2(0, 0));
    playBgDown->setPosition(0, 0);
    playBgDown->setVisible(hasHiddenRows);
    addChild(playBgDown, kBackgroundZOrder);
}

void BoardLayer::addUseItemTip() {
    useItemTipNode = board_art::loadLayout("ui/play_use_item_tip.csb", true);
    if (!useItemTipNode) return;
    useItemTipNode->setVisible(false);
    tiledMap->addChild(useItemTipNode, kUseItemTipZOrder);
}

// The opening pan (scrolling.cpp) begins on the next frame; the round
// itself begins when the pan and the pre-round boosters are done.
void BoardLayer::start() {
    scheduleOnce([this](float) { cbStartMapMoveAction(); }, 0, kStartMapMoveKey);
}

// The round's clocks: the idle hint every frame, the no-move check every second.
void BoardLayer::startRoundTimers() {
    scheduleUpdate();
    setUpdateIdleWhile([this](float dt) { return !hintComesAfter(dt); });
    schedule([this](float dt) { updateRfresh(dt); }, 1.0, kRefreshScheduleKey,
             [this] { return refreshWaits(); });
}

void BoardLayer::stopRoundTimers() {
    unscheduleUpdate();
    unschedule(kRefreshScheduleKey);
}

void BoardLayer::update(float dt) {
    updateUserSeachCellTime(dt);
}

void BoardLayer::GameOver() {
    stopRoundTimers();
    if (delegate) delegate->onBoardLayerGameOver(score);
}

void BoardLayer::endGame() {
    isGameStart = false;
    stopRoundTimers();
}

// The bought moves must be worth having: a board without moves gets its
// five shuffles again (not one and a second loss), and a bomb that ran out
// counts the five bought moves down again instead of going off at the next
// settle. Bombs still counting keep their count.
void BoardLayer::setResumeGameFromGameLose() {
    isMovesOut = false;
    isGameOver = false;
    refreshCount = 0;
    for (board::Piece& piece : grid_->pieces) {
        if (!piece.empty() && piece.role == ELE_BOMB && piece.bombTime <= 0)
            piece.bombTime = kResumedBombTime;
    }
    showGrid();
    startRoundTimers();
}
