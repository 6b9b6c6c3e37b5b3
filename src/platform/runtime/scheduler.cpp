/*
 * Runs the due per-frame updates and then the due timers each time update is called. Callbacks may
 * change the lists, so removal only marks an entry through drop, and compact erases marked entries
 * once updating_ is false. frame_ and the born of an entry keep what is scheduled during a step
 * out of that step. pausedTargets_ holds the pause state by target, and markPaused copies it into
 * the entries. timeToNextEvent and isIdleFor look ahead without firing anything, using the due
 * times that runTimer uses.
 */
#include "platform/runtime/scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/base/log.h"

namespace qv {
namespace {
// As for actions: a timer this close to due has come due (frame sums are inexact in binary).
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Scheduler::schedule(Callback callback, const void* target, double interval, unsigned repeat,
                         double delay, bool paused, const std::string& key) {
    if (!callback || key.empty()) {
        log("Scheduler::schedule: refused a timer without callback or key");
        return;
    }
    if (interval < 0 || delay < 0) {
        log("Scheduler::schedule: refused negative interval or delay for '%s'", key.c_str());
        return;
    }
    // Comes after the checks, so a refused call leaves the existing timer of this key in place.
    unschedule(key, target);
    Timer timer;
    // try_emplace keeps an entry that exists: `paused` counts only if the target has none,
    // otherwise the new timer takes the target's present state.
    timer.paused = pausedTargets_.try_emplace(target, paused).first->second;
    timer.callback = std::move(callback);
    timer.target = target;
    timer.key = key;
    timer.interval = interval;
    timer.delay = delay;
    timer.repeat = repeat;
    timer.born = frame_;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (Timer& t : timers_) {
        if (!t.removed && t.target == target && t.key == key) drop(t);
    }
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.removed && t.target == target && t.key == key; });
}

// A target has one live update at most; scheduling again gives it a new order, behind others of
// equal priority.
void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
    unscheduleUpdate(target);
    auto u = std::make_unique<Update>();
    u->paused = pausedTargets_.try_emplace(target, paused).first->second;
    u->callback = std::move(callback);
    u->target = target;
    u->priority = priority;
    u->order = nextOrder_++;
    u->born = frame_;
    updates_.push_back(std::move(u));
    std::stable_sort(updates_.begin(), updates_.end(), [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& u : updates_) {
        if (u->target == target) drop(*u);
    }
    if (!updating_) compact();
}

// Every node calls this as it is cleaned up and destroyed; most have nothing scheduled.
void Scheduler::unscheduleAllForTarget(const void* target) {
    for (Timer& t : timers_) {
        if (t.target == target) drop(t);
    }
    for (auto& u : updates_) {
        if (u->target == target) drop(*u);
    }
    // Targets are known by address only, so a later object at the same address must not inherit
    // this pause state.
    pausedTargets_.erase(target);
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (Timer& t : timers_) drop(t);
    for (auto& u : updates_) drop(*u);
    pausedTargets_.clear();
    if (!updating_) compact();
}

void Scheduler::pauseTarget(const void* target) {
    // Recorded even if nothing is scheduled, so that a timer scheduled later starts paused.
    pausedTargets_[target] = true;
    markPaused(target, true);
}

// Every node that enters the scene resumes; most have nothing scheduled, and no entry is made for them.
void Scheduler::resumeTarget(const void* target) {
    if (auto it = pausedTargets_.find(target); it != pausedTargets_.end() && it->second) {
        // The entry stays, now false, and outweighs the `paused` argument of later schedule calls.
        it->second = false;
        markPaused(target, false);
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    return paused(target);
}

bool Scheduler::paused(const void* target) const {
    auto it = pausedTargets_.find(target);
    return it != pausedTargets_.end() && it->second;
}

void Scheduler::markPaused(const void* target, bool paused) {
    for (Timer& t : timers_) {
        if (t.target == target) t.paused = paused;
    }
    for (auto& u : updates_) {
        if (u->target == target) u->paused = paused;
    }
}

void Scheduler::update(double dt) {
    updating_ = true;
    ++frame_;
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Update& u = *updates_[i];
        if (due(u)) u.callback(static_cast<float>(dt));
    }
    // Timers appended by the callbacks below lie past count. Those appended by the updates above
    // lie within it, but due refuses them by their born.
    std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (due(timers_[i])) runTimer(timers_[i], dt);
    }
    updating_ = false;
    compact();
}

// Timers live in a deque and are only erased outside update, so `t` stays
// valid while callbacks add, remove or replace timers; one that was removed
// or replaced (the replacement is a new entry) fires no more this frame.
void Scheduler::runTimer(Timer& t, double dt) {
    t.elapsed += dt;
    if (t.interval <= 0 && (t.fired > 0 || t.delay <= 0)) {
        // Every frame: fire once, with the frame's interval.
        double since = t.elapsed;
        t.elapsed = 0;
        // Marked before the call, so isScheduled no longer finds this timer in its last callback.
        // With repeat 2, fired is 0, 1 and then 2 at this check, which makes three calls.
        if (t.repeat != kRepeatForever && t.fired >= t.repeat) drop(t);
        ++t.fired;
        t.callback(static_cast<float>(since));
        return;
    }
    // With interval 0.5 and a step of 1.2 from zero, the callback runs twice, each time given 0.5,
    // and 0.2 stays in elapsed. A callback that unschedules the timer ends the loop.
    while (!t.removed) {
        double due = takeDueFiring(t);
        if (due <= 0) return;
        t.callback(static_cast<float>(due));
        if (!t.removed && t.interval <= 0) {
            t.elapsed = 0;  // the delay of an every-frame timer has passed; it now fires once a frame
            return;
        }
    }
}

double Scheduler::takeDueFiring(Timer& t) {
    double due = nextDue(t);
    // Ten steps of 0.1 add up to slightly less than 1; the tolerance lets a timer of interval 1
    // fire on the tenth step, and the clamp below keeps elapsed from going negative.
    if (t.elapsed + kTimeEpsilon < due) return 0;
    t.elapsed = std::max(0.0, t.elapsed - due);
    if (t.repeat != kRepeatForever && t.fired >= t.repeat) drop(t);
    ++t.fired;
    return due;
}

void Scheduler::compact() {
    if (!dropped_) return;
    std::erase_if(timers_, [](const Timer& t) { return t.removed; });
    std::erase_if(updates_, [](const auto& u) { return u->removed; });
    dropped_ = false;
}

double Scheduler::timeToNextEvent() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Timer& t : timers_) {
        if (!live(t)) continue;
        double due = nextDue(t);
        // An every-frame timer past its delay has no due time to wait for; one still in its delay
        // is counted, as nextDue then gives the delay.
        if (due <= 0) continue;
        next = std::min(next, std::max(0.0, due - t.elapsed));
    }
    return next;
}

bool Scheduler::isIdleFor(double dt) const {
    for (const auto& u : updates_) {
        // An update without a test counts as busy.
        if (!u->removed && !u->paused && !(u->idle && u->idle(static_cast<float>(dt)))) return false;
    }
    for (const Timer& t : timers_) {
        // Uses the tolerance of takeDueFiring, so both agree on what is due. With interval 0.5 and
        // elapsed 0.2, a dt of 0.25 is not enough, while 0.3 is. A zero interval counts as due
        // even during its delay.
        bool due = t.interval <= 0 || t.elapsed + dt + kTimeEpsilon >= nextDue(t);
        if (live(t) && due && !(t.idle && t.idle())) return false;
    }
    return true;
}

// Reaches only timers already scheduled. Scheduling the key again makes a new timer without a
// test, so the test has to be set again.
void Scheduler::setIdleWhile(const std::string& key, const void* target, IdleTest idle) {
    for (Timer& t : timers_) {
        if (!t.removed && t.target == target && t.key == key) t.idle = idle;
    }
}

void Scheduler::setUpdateIdleWhile(const void* target, UpdateIdleTest idle) {
    for (auto& u : updates_) {
        if (!u->removed && u->target == target) u->idle = idle;
    }
}

}  // namespace qv
