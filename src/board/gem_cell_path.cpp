// A cell's queued fall path and how it is played: straight steps timed by
// their length (one row 0.12 s, one diagonal 0.13 s, steps of a longer path
// 0.09 s each), a landing bounce, then the end callback.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "board/gem_cell_ex.h"
#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"

namespace {

// A path of one step is timed by its length; a longer one's steps all take the same.
double stepTime(std::size_t pathLength, qv::Vec2 from, qv::Vec2 to) {
    if (pathLength > 1) return 0.09;
    float distance = from.distance(to);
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

// A played path as one action: the moves, the bounce and the end callback
// that a sequence of tweens would play (MoveTo each point, a zero delay
// after each, ScaleTo twice, MoveBy up and down, the callback), stepped with
// the tweens' own arithmetic, so that the picture stands where they would
// put it after every step (a second path begun during a bounce starts from
// there and times its steps by it) and the same times are reported, without
// an action object for every step of every falling piece.
class FallPath : public qv::FiniteTimeAction {
public:
    // The zero delays are left out: taking no time and moving nothing, each
    // hands all of its step on to the next tween, as if it were not there.
    enum class Kind { MoveTo, MoveBy, ScaleTo };
    struct Tween {
        Kind kind;
        double duration;
        qv::Vec2 value;  // the point, the offset, or the scale along x and y
    };

    FallPath(std::vector<Tween> tweens, std::function<void()> atEnd)
        : tweens_(std::move(tweens)), atEnd_(std::move(atEnd)) {
        double total = 0;
        for (const Tween& t : tweens_) total += t.duration;
        setDuration(total);
    }

    void startWithTarget(qv::Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        current_ = 0;
        begin();
    }
    // As a sequence steps its elements: each hands what it did not use to the next.
    double step(double dt) override {
        while (current_ < tweens_.size()) {
            if (!stepTween(dt)) return 0;
            if (++current_ < tweens_.size()) begin();
        }
        if (!called_) {
            called_ = true;
            atEnd_();
            if (isStopped()) return 0;
        }
        return dt;
    }
    bool isDone() const override { return called_; }
    double timeToNextEvent() const override {
        if (current_ >= tweens_.size()) return 0;
        return std::max(0.0, tweens_[current_].duration - elapsed_);
    }

private:
    // As a tween takes it: a step this close to its end is over.
    static constexpr double kTimeEpsilon = 1e-6;

    void begin() {
        elapsed_ = 0;
        qv::Node* node = getTarget();
        const Tween& t = tweens_[current_];
        start_ =
            t.kind == Kind::ScaleTo ? qv::Vec2(node->getScaleX(), node->getScaleY()) : node->getPosition();
        delta_ = t.kind == Kind::MoveBy ? t.value : t.value - start_;
    }
    // The current tween takes dt; true once it is over, with what it did not use left in dt.
    bool stepTween(double& dt) {
        const Tween& t = tweens_[current_];
        elapsed_ += dt;
        bool over = elapsed_ + kTimeEpsilon >= t.duration;
        apply(t.kind, over ? 1.0f : static_cast<float>(elapsed_ / t.duration));
        dt = over ? std::max(0.0, elapsed_ - t.duration) : 0;
        return over;
    }
    void apply(Kind kind, float progress) {
        qv::Vec2 now = start_ + delta_ * progress;
        if (kind == Kind::ScaleTo) {
            getTarget()->setScale(now.x, now.y);
        } else {
            getTarget()->setPosition(now);
        }
    }

    std::vector<Tween> tweens_;
    std::function<void()> atEnd_;
    std::size_t current_ = 0;
    double elapsed_ = 0;
    qv::Vec2 start_, delta_;
    bool called_ = false;
};

}  // namespace

void GemCellEx::runMoveAction(float, qv::FiniteTimeAction* extra) {
    if (movePosArray.empty()) return;
    using Kind = FallPath::Kind;
    std::vector<FallPath::Tween> tweens;
    tweens.reserve(movePosArray.size() + 4);  // each step, then the four of the bounce
    qv::Vec2 from = getPosition();
    for (ccPos* p : movePosArray) {
        double time = stepTime(movePosArray.size(), from, p->point());
        moveTime += static_cast<float>(time);
        tweens.push_back({Kind::MoveTo, time, p->point()});
        from = p->point();
    }
    // The landing bounce.
    float s = getScale();
    tweens.push_back({Kind::ScaleTo, 0.08, {s * 1.15f, s * 0.85f}});
    tweens.push_back({Kind::ScaleTo, 0.08, {s, s}});
    tweens.push_back({Kind::MoveBy, 0.08, {0, 10}});
    tweens.push_back({Kind::MoveBy, 0.1, {0, -10}});
    // Ours until the action manager (or the sequence) holds it: released
    // right after, not through the autorelease pool.
    auto* path = new FallPath(std::move(tweens), [this] { cbMoveEndAction(this, nullptr); });
    qv::FiniteTimeAction* played = path;
    if (extra) played = qv::Sequence::create({path, extra});
    played->setTag(kMovePathActionTag);
    runAction(played);
    path->release();
    releasePath();
}

void GemCellEx::cbMoveEndAction(qv::Node*, void*) {
    if (specilElement == ELE_STAR && delegate) delegate->onCollectStars(this);
    moveTime = 0;
}
