/*
 * Shows a short waiting screen, then swaps in the next scene. init stores the two numbers that
 * choose the destination, builds and fits the layout and schedules update, which adds up frame
 * time, clears unused pictures from the caches and asks destination() for the scene. decoded_
 * links the two phases: loads started in init fill it while update is counting.
 */
#include "ui/loading_show_scene.h"

#include <string>

#include "platform/base/random.h"
#include "platform/io/layout_reader.h"
#include "platform/render/sprite_frame_cache.h"
#include "platform/render/texture_cache.h"
#include "platform/runtime/director.h"
#include "platform/scene/sprite.h"
#include "services/host_bridge.h"
#include "ui/advertising.h"
#include "ui/height_fit.h"
#include "ui/layout_nodes.h"
#include "ui/scene_holding.h"
#include "ui/scene_routes.h"

namespace {
constexpr const char* kAtlas = "map/elements/elements_re.plist";
constexpr const char* kGlow = "effect/play_effect_fangxiao_daiji.csb";
constexpr float kGlowScale = 2.1f;
// The piece on the frame, by the number drawn: the orange and yellow explosives, the colour bomb.
constexpr const char* kPieces[] = {"play_orange_effect_bg.png", "play_yellow_effect_bg.png",
                                   "play_5xiao.png"};
// The room kept for a native advertisement, in layout units.
constexpr float kAdWidth = 450, kAdHeight = 305.15f, kAdY = 160;
}  // namespace

qv::Scene* LoadingShowScene::scene(int target, int toMenu) {
    return sceneHolding(create(target, toMenu));
}

LoadingShowScene* LoadingShowScene::create(int target, int toMenu) {
    return qv::createAutoreleased<LoadingShowScene>(target, toMenu);
}

bool LoadingShowScene::init(int targetLevel, int goToMenu) {
    if (!Layer::init()) return false;
    target = targetLevel;
    toMenu = goToMenu;
    visibleSize = qv::Director::getInstance()->getVisibleSize();
    qv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlas);
    qv::Node* layout = qv::LayoutReader::createNode(kLayout);
    // The piece goes in before fitChildren, so one added directly under the layout root is fitted
    // along with its siblings.
    if (!layout || !addPiece(layout)) return false;
    addChild(layout);
    scheduleUpdate();
    height_fit::fitChildren(layout, kUnfittedTag);
    reserveNativeAd();
    if (target <= 0) decodeAhead(SceneRoutes::mapPictures());
    return true;
}

void LoadingShowScene::decodeAhead(const std::vector<std::string>& pictures) {
    auto decoded = decoded_;
    for (const std::string& picture : pictures) {
        qv::TextureCache::getInstance()->addImageAsync(picture, [decoded](qv::Texture2D* texture) {
            // Each RefPtr holds a reference, so a finished picture does not count as unused when
            // update clears the texture cache; a failed load arrives as null and is skipped.
            if (texture) decoded->emplace_back(texture);
        });
    }
}

bool LoadingShowScene::addPiece(qv::Node* layout) {
    LayoutNodes nodes("LoadingShowScene", kLayout, layout);
    auto* frame = nodes.need<qv::Sprite>("kuang");
    qv::Node* element = nodes.need("element");
    if (!nodes.ok()) return false;
    // A draw of 2 gives images/2.png for the frame and kPieces[1], the yellow piece.
    int n = qv::SharedRandom::shared().uniformInt(1, 3);
    frame->setTexture("images/" + std::to_string(n) + ".png");
    qv::Sprite* piece = qv::Sprite::createWithSpriteFrameName(kPieces[n - 1]);
    // element is a placeholder that lends the piece its position, scales, parent and draw order;
    // it is hidden even when no piece can be made.
    element->setVisible(false);
    if (!piece) return true;  // the frame cache said which; the screen goes on without it
    piece->setPosition(element->getPosition());
    piece->setScale(element->getScaleX(), element->getScaleY());
    element->getParent()->addChild(piece, element->getLocalZOrder());
    if (qv::Node* glow = qv::LayoutReader::createNode(kGlow)) {
        qv::Size size = piece->getContentSize();
        glow->setPosition(size.width / 2, size.height / 2);
        glow->setScale(kGlowScale);
        piece->addChild(glow);
        if (qv::ActionTimeline* timeline = qv::LayoutReader::createTimeline(kGlow)) {
            glow->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
    }
    return true;
}

void LoadingShowScene::reserveNativeAd() {
    qv::Node* room = qv::Node::create();
    room->setContentSize(qv::Size(kAdWidth, kAdHeight));
    room->setPosition(0, kAdY);
    // The room hangs on this layer, not in the layout, so fitChildren did not reach it; on a
    // canvas 900 high its y goes from 160 to 180.
    height_fit::fitNode(room);
    addChild(room);
    if (getIsShowNative()) showNativeAdOver(room);
}

void LoadingShowScene::update(float dt) {
    elapsed += dt;
    if (elapsed <= kHandOverSeconds) return;
    // Starting again from zero means that, when no scene could be made, the next attempt waits
    // another half second instead of coming on the next frame.
    elapsed = 0;
    qv::TextureCache::getInstance()->removeUnusedTextures();
    qv::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    qv::Scene* next = destination();
    if (!next && target > 0 && toMenu == 0) next = SceneRoutes::menu();  // no round: back to the menu
    if (next) qv::Director::getInstance()->replaceScene(next);
}

qv::Scene* LoadingShowScene::destination() const {
    // target is tested first, so target 0 with toMenu 1 still leads to the map; toMenu counts only
    // for a positive target.
    if (target <= 0) return SceneRoutes::map(target);
    if (toMenu != 0) return SceneRoutes::menu();
    return SceneRoutes::round(target);
}
