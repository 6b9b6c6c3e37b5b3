/*
 * Builds actions out of other actions: one after another, side by side, or over and over. Each
 * composite holds references to its inner actions, starts them on its own target and steps them
 * itself, so the action manager sees a single action. Time left over by a finished inner action
 * goes on to the next one or back to the caller. An inner step may run a callback that stops the
 * composite, which is why isStopped() is checked after each one.
 */
#include "platform/action/composite.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/log.h"

namespace qv {
namespace {
// Looks at the whole list before copying it, so a refused list leaves `out` unchanged.
bool collect(std::span<FiniteTimeAction* const> in, std::vector<RefPtr<FiniteTimeAction>>& out,
             const char* what) {
    for (FiniteTimeAction* action : in) {
        if (!action) {
            log("%s: refused a null element", what);
            return false;
        }
    }
    out.assign(in.begin(), in.end());
    return true;
}
}  // namespace

// Straight from the list: no copy of it is made on the way.
Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createAutoreleased<Sequence>(std::span<FiniteTimeAction* const>(actions.begin(), actions.size()));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(std::span<FiniteTimeAction* const>(actions));
}

bool Sequence::init(std::span<FiniteTimeAction* const> actions) {
    if (!collect(actions, actions_, "Sequence")) return false;
    double total = 0;
    for (auto& a : actions_) total += a->getDuration();
    setDuration(total);
    return true;
}

// Only the first element starts now. The others start when their turn comes and so capture the
// state their predecessors left on the target.
void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

void Sequence::stop() {
    FiniteTimeAction::stop();
    // Earlier elements have finished and later ones haven't started, so only the current one is
    // told. After the last element `current_` equals the size and there is nobody to tell.
    if (current_ < actions_.size()) actions_[current_]->stop();
}

// With elements of 0.2 s and 0.3 s, a step of 0.25 s finishes the first, gets 0.05 s back and
// spends it on the second in the same call. An empty sequence hands the whole step back.
double Sequence::step(double dt) {
    while (current_ < actions_.size()) {
        // Hold the element: its callback may stop this sequence and drop it.
        RefPtr<FiniteTimeAction> element = actions_[current_];
        double left = element->step(dt);
        // Must come before the move to the next element, or a stopped sequence would start another
        // one.
        if (isStopped()) return 0;
        if (!element->isDone()) return 0;
        dt = left;
        if (++current_ < actions_.size()) actions_[current_]->startWithTarget(getTarget());
    }
    return dt;
}

double Sequence::timeToNextEvent() const {
    return current_ < actions_.size() ? actions_[current_]->timeToNextEvent() : 0;
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createAutoreleased<Spawn>(std::span<FiniteTimeAction* const>(actions.begin(), actions.size()));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(std::span<FiniteTimeAction* const>(actions));
}

bool Spawn::init(std::span<FiniteTimeAction* const> actions) {
    if (!collect(actions, actions_, "Spawn")) return false;
    double longest = 0;
    for (auto& a : actions_) longest = std::max(longest, a->getDuration());
    setDuration(longest);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    FiniteTimeAction::stop();
    for (auto& a : actions_) {
        // A finished element needs no stop; only those still running are told.
        if (!a->isDone()) a->stop();
    }
}

double Spawn::step(double dt) {
    // The element that finishes last decides what is left. For elements of 0.2 s and 0.5 s, a step
    // of 0.6 s leaves 0.4 s and 0.1 s, and 0.1 s is returned.
    double left = dt;
    // This copy holds references, so the elements outlive a callback that stops the spawn and
    // drops it.
    auto elements = actions_;
    for (auto& a : elements) {
        if (a->isDone()) continue;
        left = std::min(left, a->step(dt));
        if (isStopped()) return 0;
    }
    return isDone() ? left : 0;
}

bool Spawn::isDone() const {
    // True for an empty list, so an empty spawn is done at once and step() returns all of its
    // time.
    return std::all_of(actions_.begin(), actions_.end(), [](const auto& a) { return a->isDone(); });
}

double Spawn::timeToNextEvent() const {
    double next = std::numeric_limits<double>::infinity();
    for (auto& a : actions_) {
        if (!a->isDone()) next = std::min(next, a->timeToNextEvent());
    }
    // Infinity here means that no unfinished element set a time, which is reported as due now.
    return std::isinf(next) ? 0 : next;
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: refused a null action");
        return false;
    }
    inner_ = action;
    times_ = times;
    setDuration(action->getDuration() * times);
    return true;
}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    count_ = 0;
    // With zero times the inner action never starts, and step() passes all its time on.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    FiniteTimeAction::stop();
    if (!isDone()) inner_->stop();
}

// Repeating 0.2 s three times, a step of 0.5 s completes two rounds and puts 0.1 s into the third.
double Repeat::step(double dt) {
    while (count_ < times_) {
        double left = inner_->step(dt);
        if (isStopped() || !inner_->isDone()) return 0;
        dt = left;
        // Each round starts afresh from the state the last one left on the target. After the final
        // round the inner action isn't restarted.
        if (++count_ < times_) inner_->startWithTarget(getTarget());
    }
    return dt;
}

double Repeat::timeToNextEvent() const {
    return isDone() ? 0 : inner_->timeToNextEvent();
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) {
        log("RepeatForever: refused a null action");
        return false;
    }
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    Action::stop();
    inner_->stop();
}

double RepeatForever::step(double dt) {
    // An inner action without length may return all of its time, so the loop would never end; it
    // gets one round per step instead.
    bool zeroLength = inner_->getDuration() <= 0;
    for (;;) {
        double left = inner_->step(dt);
        if (isStopped() || !inner_->isDone()) return 0;
        // Restarted before the return below, so the next step finds a running action even when
        // this one ended exactly on a round.
        inner_->startWithTarget(getTarget());
        if (zeroLength || left <= 0) return 0;
        dt = left;
    }
}

double RepeatForever::timeToNextEvent() const {
    return inner_->timeToNextEvent();
}

}  // namespace qv
