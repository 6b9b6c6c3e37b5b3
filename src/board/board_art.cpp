#include "board/board_art.h"

#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/action/action_timeline.h"
#include "platform/action/delayed_call.h"
#include "platform/action/instant.h"
#include "platform/base/log.h"
#include "platform/io/file_utils.h"
#include "platform/io/layout_reader.h"
#include "platform/render/sprite_frame_cache.h"
#include "services/sound_manager.h"

namespace board_art {
namespace {

// True the first time a name is missing; the caller logs then. A board
// asks for the same picture dozens of times, and one line says enough.
bool firstMiss(const char* what, const std::string& name) {
    static std::mutex mutex;
    static std::set<std::string> missing;
    std::lock_guard lock(mutex);
    return missing.insert(std::string(what) + name).second;
}

bool drawEffects = true;

// How long an effect's timeline plays, by layout: an effect that is not
// drawn needs only that, and the same few effects come back all round long.
std::optional<double> effectSeconds(const std::string& csbName) {
    static std::mutex mutex;
    static std::unordered_map<std::string, double> known;
    {
        std::lock_guard lock(mutex);
        if (auto it = known.find(csbName); it != known.end()) return it->second;
    }
    // A layout that cannot be read is not remembered: it is asked for (and explained) each time, as when
    // drawn.
    qv::ActionTimeline* timeline = qv::LayoutReader::createTimeline(csbName);
    if (!timeline) return std::nullopt;
    std::lock_guard lock(mutex);
    return known.emplace(csbName, timeline->lengthSeconds()).first->second;
}

// Stands in for an effect that is not drawn: removed, then `done`, when the effect would have ended.
qv::Node* addStandIn(double seconds, qv::Node* parent, qv::Vec2 position, int z, std::function<void()> done) {
    qv::Node* standIn = qv::Node::create();
    standIn->setPosition(position);
    parent->addChild(standIn, z);
    standIn->runAction(
        qv::DelayedCall::create(static_cast<float>(seconds), [standIn, done = std::move(done)] {
            standIn->removeFromParent();
            if (done) done();
        }));
    return standIn;
}

}  // namespace

void loadElementAtlas() {
    qv::SpriteFrameCache* cache = qv::SpriteFrameCache::getInstance();
    if (cache->isSpriteFramesWithFileLoaded(kElementAtlas)) return;
    // The cache explains a failure itself; it is tried once.
    if (firstMiss("atlas", kElementAtlas)) cache->addSpriteFramesWithFile(kElementAtlas);
}

qv::SpriteFrame* elementFrame(const std::string& name) {
    if (qv::SpriteFrame* frame = qv::SpriteFrameCache::getInstance()->findSpriteFrame(name)) return frame;
    if (firstMiss("frame", name)) qv::log("board art: no frame \"%s\" in %s", name.c_str(), kElementAtlas);
    return nullptr;
}

namespace {
PicturesLookedUpOnce* lookedUpOnce = nullptr;  // the innermost one living

qv::SpriteFrame* lookUpPicture(const std::string& file) {
    if (qv::FileUtils::getInstance()->isFileExist(file))
        return qv::findPicture(file, qv::PictureSource::File);
    if (firstMiss("picture", file)) qv::log("board art: no picture \"%s\"", file.c_str());
    return nullptr;
}
}  // namespace

PicturesLookedUpOnce::PicturesLookedUpOnce() : outer_(lookedUpOnce) {
    lookedUpOnce = this;
}

PicturesLookedUpOnce::~PicturesLookedUpOnce() {
    lookedUpOnce = outer_;
}

qv::SpriteFrame* pictureFrame(const std::string& file) {
    if (!lookedUpOnce) return lookUpPicture(file);
    auto [known, isNew] = lookedUpOnce->frames_.try_emplace(file);
    if (isNew) known->second = lookUpPicture(file);
    return known->second.get();
}

qv::Node* loadLayout(const std::string& csbName, bool loop) {
    qv::Node* node = qv::LayoutReader::createNode(csbName);
    if (!node) return nullptr;
    // A loop undrawn is a loop nobody waits for.
    if (loop && !drawEffects) return node;
    if (qv::ActionTimeline* timeline = qv::LayoutReader::createTimeline(csbName)) {
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, loop);
    }
    return node;
}

void setEffectsDrawn(bool drawn) {
    drawEffects = drawn;
}

bool effectsDrawn() {
    return drawEffects;
}

qv::Node* playEffectOnce(const std::string& csbName, qv::Node* parent, qv::Vec2 position, int z,
                         std::function<void()> done) {
    auto missing = [&] {
        if (done) parent->runAction(qv::CallFunc::create(std::move(done)));
        return nullptr;
    };
    if (!drawEffects) {
        std::optional<double> seconds = effectSeconds(csbName);
        if (!seconds) return missing();
        return addStandIn(*seconds, parent, position, z, std::move(done));
    }
    qv::Node* node = qv::LayoutReader::createNode(csbName);
    qv::ActionTimeline* timeline = node ? qv::LayoutReader::createTimeline(csbName) : nullptr;
    if (!timeline) return missing();
    node->setPosition(position);
    parent->addChild(node, z);
    node->runAction(timeline);
    timeline->setLastFrameCallFunc([node, done = std::move(done)] {
        node->removeFromParent();
        if (done) done();
    });
    timeline->gotoFrameAndPlay(0, false);
    return node;
}

void setGlobalDepth(qv::Node* node, float depth) {
    node->setGlobalZOrder(depth);
    for (qv::Node* child : node->getChildren()) setGlobalDepth(child, depth);
}

void playSound(const char* file) {
    if (drawEffects) SoundManager::getInstance()->playEffect(file, false);
}

qv::BitmapLabel* createNumberLabel(const std::string& fontFile, const std::string& text) {
    if (qv::BitmapLabel* label = qv::BitmapLabel::createWithBMFont(fontFile, text)) return label;
    // Without its font the countdown still keeps its number.
    qv::BitmapLabel* label = qv::BitmapLabel::create();
    label->setString(text);
    return label;
}

}  // namespace board_art
