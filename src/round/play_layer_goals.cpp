// The display's goal slots: laid out once for the level's goals (one to
// three at fixed places, four as the layout has them), then counted down
// one step at a time, pulsing, whenever a goal has fallen; a goal at 0 is
// replaced by the done mark. Only decreases are shown.
#include <algorithm>
#include <string>

#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/scene/sprite.h"
#include "round/play_layer.h"
#include "ui/node_text.h"

namespace {
constexpr const char* kDoneMark = "ui/play_yes.png";
constexpr float kCountPeak = 1.2f;
constexpr double kCountHalfPulse = 0.15;

struct SlotPlace {
    float x, y, scale;
};
// The slots of one, two and three goals, in the goal bar's space; four keep the layout's places.
constexpr SlotPlace kOneGoal[] = {{387.6f, 86, 0.7f}};
constexpr SlotPlace kTwoGoals[] = {{338.84f, 86, 0.67f}, {440, 86, 0.67f}};
constexpr SlotPlace kThreeGoals[] = {{293.85f, 86, 0.66f}, {388.5f, 86, 0.66f}, {488.2f, 86, 0.66f}};

const SlotPlace* placesFor(std::size_t goals) {
    switch (goals) {
        case 1:
            return kOneGoal;
        case 2:
            return kTwoGoals;
        case 3:
            return kThreeGoals;
        default:
            return nullptr;
    }
}
}  // namespace

int PlayLayer::getCollectNumByType(const std::vector<CollectItem>& goals, int kind) {
    auto goal =
        std::find_if(goals.begin(), goals.end(), [&](const CollectItem& item) { return item.type == kind; });
    return goal == goals.end() ? -1 : goal->count;
}

void PlayLayer::initCollectNum(const std::vector<CollectItem>& goals) {
    const std::size_t shown = std::min<std::size_t>(goals.size(), kMaxGoalSlots);
    const SlotPlace* places = placesFor(shown);
    for (std::size_t i = 0; i < shown; ++i) {
        qv::Sprite* slot = targetSlots[i];
        if (places) {
            slot->setPosition(places[i].x, places[i].y);
            slot->setScale(places[i].scale);
        }
        slot->setVisible(true);
        slot->setSpriteFrame(getTypeImage(goals[i].type));
        setNodeText(slot->getChildByName("target_num"), std::to_string(goals[i].count));
    }
}

void PlayLayer::updateCollectNum(const std::vector<CollectItem>& goals) {
    if (!targetsReady) {
        initCollectNum(goals);
        targetsReady = true;
    }
    const std::size_t shown = std::min<std::size_t>(goals.size(), kMaxGoalSlots);
    for (std::size_t i = 0; i < shown; ++i) {
        int before = getCollectNumByType(prevCollectItems, goals[i].type);
        if (before != -1 && before > goals[i].count) countDown(i, before, goals[i].count);
    }
    prevCollectItems = goals;
}

// One step: the label pulses, then shows one less; the next step follows
// while the count is still above its target.
void PlayLayer::countDown(std::size_t slot, int from, int to) {
    qv::Node* label = targetSlots[slot]->getChildByName("target_num");
    pulse(label, countScales_[slot], kCountPeak, kCountHalfPulse, [this, slot, label, from, to] {
        if (from - to <= 0) return;
        const int now = from - 1;
        if (now == 0) {
            if (qv::Sprite* done = qv::Sprite::create(kDoneMark)) {
                done->setPosition(label->getPosition());
                label->getParent()->addChild(done);
            }
            label->setVisible(false);
        } else {
            setNodeText(label, std::to_string(now));
        }
        if (now - to > 0 && to >= 0 && label->isVisible()) countDown(slot, now, to);
    });
}
