// A cell's queued fall path and how it is played: straight steps timed by
// their length (one row 0.12 s, one diagonal 0.13 s, steps of a longer path
// 0.09 s each), a landing bounce, then the end callback.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "board/board_art.h"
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

namespace {

// The timing of a path without its animation: the same steps one after the
// other, each handing what it did not use to the next, as a sequence of
// tweens does (so virtual time runs exactly as for the drawn path), then
// the end callback; the picture is put at the path's end at once.
class PathTiming : public qv::FiniteTimeAction {
public:
    PathTiming(std::vector<double> steps, qv::Vec2 end, std::function<void()> atEnd)
        : steps_(std::move(steps)), end_(end), atEnd_(std::move(atEnd)) {}

    void startWithTarget(qv::Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        target->setPosition(end_);
    }
    double step(double dt) override {
        for (; current_ < steps_.size(); ++current_, elapsed_ = 0) {
            elapsed_ += dt;
            if (elapsed_ + kTimeEpsilon < steps_[current_]) return 0;
            dt = std::max(0.0, elapsed_ - steps_[current_]);
        }
        if (!called_) {
            called_ = true;
            atEnd_();
        }
        return dt;
    }
    bool isDone() const override { return called_; }
    double timeToNextEvent() const override {
        return current_ < steps_.size() ? std::max(0.0, steps_[current_] - elapsed_) : 0;
    }

private:
    // As a tween takes it: a step this close to its end is over.
    static constexpr double kTimeEpsilon = 1e-6;
    std::vector<double> steps_;
    qv::Vec2 end_;
    std::function<void()> atEnd_;
    std::size_t current_ = 0;
    double elapsed_ = 0;
    bool called_ = false;
};

}  // namespace

void GemCellEx::runMoveAction(float, qv::FiniteTimeAction* extra) {
    if (movePosArray.empty()) return;
    // Undrawn (a headless run that draws nothing), only the path's timing plays.
    std::vector<double> timing;
    bool undrawn = !extra && !board_art::effectsDrawn();
    std::vector<qv::FiniteTimeAction*> steps;
    qv::Vec2 from = getPosition();
    for (ccPos* p : movePosArray) {
        double time = stepTime(movePosArray.size(), from.distance(p->point()));
        moveTime += static_cast<float>(time);
        if (undrawn) {
            timing.insert(timing.end(), {time, 0});
        } else {
            steps.push_back(qv::MoveTo::create(time, p->point()));
            steps.push_back(qv::DelayTime::create(0));
        }
        from = p->point();
    }
    if (undrawn) {
        timing.insert(timing.end(), {0.08, 0.08, 0.08, 0.1});  // the landing bounce
        auto* path = new PathTiming(std::move(timing), from, [this] { cbMoveEndAction(this, nullptr); });
        path->autorelease();
        path->setTag(kMovePathActionTag);
        runAction(path);
        releasePath();
        return;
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
