/*
 * Turns combo counts and collected goals into short-lived sprites on the scene, each driven by its
 * own action sequence and removed at the end of it. Nothing is remembered between calls: the combo
 * word still showing is found again through its tag on the scene. Combos go through a lookup of
 * sound and picture, then either a new word or the one on screen. Goals take one of two flights,
 * the board's own sprite or a freshly made piece, and both share the same curve and finish in a
 * callback that reports the landing.
 */
#include "round/round_effects.h"

#include <algorithm>

#include "board/board_types.h"
#include "platform/action/composite.h"
#include "platform/action/ease.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/base/ref.h"
#include "platform/io/layout_reader.h"
#include "platform/scene/particle_system.h"
#include "round/goal_pictures.h"
#include "services/sound_manager.h"

namespace round_effects {
namespace {
constexpr float kDesignHeight = 800;
constexpr float kAnnouncementY = 493.333f;  // on an 800-unit screen
constexpr double kFadeIn = 0.15, kHold = 0.77, kFadeOut = 0.15;
constexpr float kWidestWordScale = 0.9f;  // "ui/combo10.png" is the longest word
constexpr const char* kBonusBanner = "ui/play_text_bonustime.png";
constexpr const char* kLandedSound = "sounds/game_targets_arrived.ogg";
constexpr float kTargetHeight = 6.56f / 7;
constexpr float kLeastSwing = 200;
constexpr float kFlyingScale = 0.5f;
constexpr int kTrailCapacity = 500, kTrailZOrder = 10;
constexpr const char* kSeaAnimalTrail = "particle/play_particle_gingerbreadman_fly.plist";
constexpr const char* kDiamondTrail = "particle/play_particle_baioshi_fly.plist";
constexpr const char* kSeaAnimalBurst = "effect/play_effect_gingerbreadman_star.csb";
constexpr const char* kDiamondBurst = "effect/play_effect_baoshi_star.csb";
// Where each trail's batch goes in its picture; the trails' own emitters bring them back to the middle.
const qv::Vec2 kSeaAnimalTrailAt(-60, -300), kDiamondTrailAt(-20, -260);

void playSound(const char* file) {
    SoundManager::getInstance()->playEffect(file, false);
}

// Fades the word in, holds it and fades it out; then it goes.
void runAnnouncement(qv::Node* word) {
    // The whole run lasts 0.15 + 0.77 + 0.15 = 1.07 seconds. Within that time a newer combo can
    // still find the word by its tag; after the removal it gets a new one.
    word->runAction(qv::Sequence::create({qv::FadeIn::create(kFadeIn), qv::DelayTime::create(kHold),
                                          qv::FadeOut::create(kFadeOut), qv::RemoveSelf::create()}));
}

// Gives back a fully transparent sprite already added to the scene, so the caller has to run the
// announcement on it or it stays there unseen. The height follows the window without a cap while
// the size stops at 1: a window 1000 high puts the word at y 616.7 at its normal size, one 600
// high at y 370 and 0.75 of it.
qv::Sprite* newAnnouncement(qv::Node* scene, const std::string& picture, qv::Size window, int tag) {
    qv::Sprite* word = qv::Sprite::create(picture);
    if (!word) return nullptr;  // the cache said which picture is missing
    const float fit = window.height / kDesignHeight;
    word->setPosition(window.width / 2, kAnnouncementY * fit);
    // They grow with the screen up to their 9:16 size: on a taller screen the
    // bonus banner and the longest word would outgrow the 450-unit width.
    const float grow = std::min(fit, 1.0f);
    word->setScale(word->getScaleX() * grow, word->getScaleY() * grow);
    word->setOpacity(0);
    scene->addChild(word, kFlightZOrder, tag);
    return word;
}

void addTrail(qv::Sprite* picture, const char* file, qv::Vec2 at) {
    qv::ParticleSystem* trail = qv::ParticleSystem::create(file);
    // A batch draws its particles with one texture, so it is made with the trail's own. Being a
    // child of the picture, it moves, scales and disappears with it.
    qv::ParticleBatchNode* batch =
        qv::ParticleBatchNode::createWithTexture(trail->getTexture(), kTrailCapacity);
    batch->addChild(trail);
    batch->setPosition(at);
    picture->addChild(batch, kTrailZOrder);
}

// Plays a burst layout once where a piece landed; without the layout or its timeline, nothing.
void burstAt(qv::Node* scene, const char* layout, qv::Vec2 at) {
    qv::Node* burst = qv::LayoutReader::createNode(layout);
    // Both parts are loaded before anything joins the scene, because only the timeline's last
    // frame removes the burst; without a timeline it would stay.
    qv::ActionTimeline* timeline = burst ? qv::LayoutReader::createTimeline(layout) : nullptr;
    if (!timeline) return;  // the reader said why
    burst->setPosition(at);
    scene->addChild(burst, kArrivalZOrder);
    burst->runAction(timeline);
    timeline->setLastFrameCallFunc([burst] { burst->removeFromParent(); });
    timeline->gotoFrameAndPlay(0, false);
}

// Multiplies the x scales from the node up through its ancestors, so a sprite at 0.5 on a parent
// at 0.8 gives 0.4. The y scales are not looked at, which presumes uniform scaling.
float worldScale(const qv::Node* node) {
    float scale = 1;
    for (; node; node = node->getParent()) scale *= node->getScaleX();
    return scale;
}

// The curve starts wherever the sprite stands when the action begins; the start given here only
// shapes the control point, which serves as both inner points of the curve.
qv::BezierTo* pathTo(qv::Vec2 from, qv::Vec2 to) {
    qv::Vec2 control = flightControlPoint(from, to);
    return qv::BezierTo::create(kFlightSeconds, qv::BezierConfig{control, control, to});
}

// The board's own picture of a sea animal flies: taken into the scene where
// it is on screen, it swells, waits, then shrinks away along the arc.
void flySeaAnimal(qv::Node* scene, qv::Vec2 from, qv::Sprite* picture, qv::Vec2 to,
                  std::function<void()> landed) {
    // Has to be read while the picture still hangs under its old parents, since their scales
    // count.
    const float scale = worldScale(picture);
    // Keeps the sprite alive between leaving its old parent, which may hold the last reference,
    // and joining the scene.
    qv::RefPtr<qv::Sprite> hold(picture);
    picture->removeFromParent();
    picture->setAnchorPoint(qv::Vec2(0.5f, 0.5f));
    picture->setPosition(from);
    picture->setScale(scale);
    picture->setGlobalZOrder(1);
    scene->addChild(picture, kFlightZOrder);
    addTrail(picture, kSeaAnimalTrail, kSeaAnimalTrailAt);
    // The two steps take 0.24 + 0.56 = 0.8 seconds, the same as the arc they run beside. From a
    // scale of 0.7 the picture has swelled to 0.91, peaks at 1.001 here and ends at 0.15, which is
    // absolute and not relative to its start.
    auto* shrink = qv::Sequence::create(
        {qv::ScaleTo::create(0.24, scale * 1.3f * 1.1f), qv::ScaleTo::create(0.56, 0.15f)});
    auto* arc = qv::Ease::create(pathTo(from, to), qv::Easing::SineIn);
    picture->runAction(qv::Sequence::create({qv::ScaleBy::create(0.5, 1.3f), qv::DelayTime::create(0.2),
                                             qv::Spawn::create({shrink, arc}),
                                             qv::CallFunc::create([scene, picture, landed] {
                                                 playSound(kLandedSound);
                                                 burstAt(scene, kSeaAnimalBurst, picture->getPosition());
                                                 picture->removeFromParent();
                                                 landed();
                                             })}));
}
}  // namespace

const char* comboSound(int combo) {
    switch (combo) {
        case 3:
            return "sounds/effect_combo_good.ogg";
        case 4:
            return "sounds/effect_combo_great.ogg";
        case 5:
            return "sounds/effect_combo_sweet.ogg";
        case 6:
            return "sounds/effect_combo_delicious.ogg";
        case 7:
            return "sounds/effect_combo_perfect.ogg";
        case 8:
            return "sounds/effect_combo_excellent.ogg";
        case 9:
            return "sounds/effect_combo_amazing.ogg";
        case kBonusCombo:
            return "sounds/bonus_time3.ogg";
        default:
            return combo > 9 ? "sounds/effect_combo_unbelievable.ogg" : "";
    }
}

std::string comboPicture(int combo) {
    // Tested before the cap below, which would otherwise turn 1000 into the picture for 10. That
    // cap gives a combo of 12 the same word as 10.
    if (combo == kBonusCombo) return kBonusBanner;
    if (combo < 3) return "";
    return "ui/combo" + std::to_string(combo > 9 ? 10 : combo) + ".png";
}

void announceCombo(qv::Node* scene, int combo, qv::Size window) {
    if (combo <= 2) return;
    playSound(comboSound(combo));
    const std::string picture = comboPicture(combo);
    qv::Node* shown = scene->getChildByTag(kComboTag);
    if (combo == kBonusCombo) {
        if (shown) shown->removeFromParent();
        // The banner carries no combo tag, so a later combo does not find it and take it over.
        if (qv::Sprite* banner = newAnnouncement(scene, picture, window, qv::Node::kInvalidTag))
            runAnnouncement(banner);
        return;
    }
    // The old actions are stopped first because their sequence ends by removing the word, which
    // would cut the new announcement short. The size is left alone, so a word that began as combo
    // 4 and becomes 10 does not get the reduction for the longest word.
    if (auto* word = dynamic_cast<qv::Sprite*>(shown)) {
        // The word on screen says the newer combo, where it is and as large as it is, from its fade-in.
        word->stopAllActions();
        word->setTexture(picture);
        runAnnouncement(word);
        return;
    }
    qv::Sprite* word = newAnnouncement(scene, picture, window, kComboTag);
    if (!word) return;
    if (combo > 9) word->setScale(word->getScaleX() * kWidestWordScale, word->getScaleY() * kWidestWordScale);
    runAnnouncement(word);
}

qv::Vec2 flightTarget(qv::Size window) {
    return {window.width * 0.5f, window.height * kTargetHeight};
}

// With a start of (100, 300) and an end of (225, 749.7), dx is 125 and is raised to 200, giving
// (425, 412.4). A piece starting right of the target swings out to the left instead, and one
// straight below it counts as going right.
qv::Vec2 flightControlPoint(qv::Vec2 from, qv::Vec2 to) {
    float dx = to.x - from.x;
    const float dy = to.y - from.y;
    if (dx >= 0 && dx < kLeastSwing) {
        dx = kLeastSwing;
    } else if (dx < 0 && dx > -kLeastSwing) {
        dx = -kLeastSwing;
    }
    return {to.x + dx, from.y + dy * 0.25f};
}

void flyGoal(qv::Node* scene, qv::Vec2 from, int kind, qv::Sprite* picture, qv::Size window,
             std::function<void()> landed) {
    const qv::Vec2 to = flightTarget(window);
    // Other kinds ignore the picture, and a sea animal without one flies as an ordinary piece.
    if (kind == COL_ITEMS_SEA_ANIMAL && picture) {
        flySeaAnimal(scene, from, picture, to, std::move(landed));
        return;
    }
    qv::Sprite* piece = qv::Sprite::createWithSpriteFrameName(goal_pictures::frameOf(kind));
    if (!piece) piece = qv::Sprite::create();  // nothing to see, but the count still comes down on time
    const float fit = window.height / kDesignHeight;
    piece->setPosition(from);
    // Unlike the words, pieces keep growing on taller windows: 0.625 at a height of 1000.
    piece->setScale(kFlyingScale * fit);
    scene->addChild(piece, kFlightZOrder);
    const bool diamond = kind == COL_ITEMS_DIAMOND;
    std::vector<qv::FiniteTimeAction*> steps;
    if (diamond) {
        addTrail(piece, kDiamondTrail, kDiamondTrailAt);
        // The bob leaves the diamond 5 units above its start, and the arc continues from there.
        steps = {qv::MoveBy::create(0.1, qv::Vec2(0, -5)), qv::MoveBy::create(0.1, qv::Vec2(0, 10)),
                 qv::DelayTime::create(0.15)};
    }
    steps.push_back(pathTo(from, to));
    steps.push_back(qv::CallFunc::create([scene, piece, diamond, landed] {
        landed();
        playSound(kLandedSound);
        // The burst needs the piece's final position, so the piece is removed only afterwards.
        if (diamond) burstAt(scene, kDiamondBurst, piece->getPosition());
        piece->removeFromParent();
    }));
    piece->runAction(qv::Sequence::create(steps));
}

}  // namespace round_effects
