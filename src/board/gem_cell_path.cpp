// A cell's queued fall path and how it is played: straight steps timed by
// their length (one row 0.12 s, one diagonal 0.13 s, steps of a longer path
// 0.09 s each), a landing bounce, then the end callback.
#include <cmath>
#include <vector>

#include "board/gem_cell_ex.h"
#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"

namespace {

double stepTime(std::size_t pathLength, float distance) {
    if (pathLength > 1) return 0.09;
    if (distance == 64) return 0.12;
    if (static_cast<int>(distance) == 90) return 0.13;  // one diagonal step
    return 0.09;
}

}  // namespace

void GemCellEx::addPosToArrayPos(ccPos* p) {
    p->retain();
    movePosArray.push_back(p);
}

void GemCellEx::releasePath() {
    // The path holds both the creator's reference and its own.
    for (ccPos* p : movePosArray) {
        p->release();
        p->release();
    }
    movePosArray.clear();
}

void GemCellEx::runMoveAction(float, qv::FiniteTimeAction* extra) {
    if (movePosArray.empty()) return;
    std::vector<qv::FiniteTimeAction*> steps;
    qv::Vec2 from = getPosition();
    for (ccPos* p : movePosArray) {
        double time = stepTime(movePosArray.size(), from.distance(p->point()));
        moveTime += static_cast<float>(time);
        steps.push_back(qv::MoveTo::create(time, p->point()));
        steps.push_back(qv::DelayTime::create(0));
        from = p->point();
    }
    float s = getScale();
    steps.push_back(qv::ScaleTo::create(0.08, s * 1.15f, s * 0.85f));
    steps.push_back(qv::ScaleTo::create(0.08, s));
    steps.push_back(qv::MoveBy::create(0.08, qv::Vec2(0, 10)));
    steps.push_back(qv::MoveBy::create(0.1, qv::Vec2(0, -10)));
    steps.push_back(qv::CallFunc::create([this](qv::Node* node) { cbMoveEndAction(node, nullptr); }));
    if (extra) steps.push_back(extra);
    qv::Sequence* path = qv::Sequence::create(steps);
    path->setTag(kMovePathActionTag);
    runAction(path);
    releasePath();
}

void GemCellEx::cbMoveEndAction(qv::Node*, void*) {
    if (specilElement == ELE_STAR && delegate) delegate->onCollectStars(this);
    moveTime = 0;
}
