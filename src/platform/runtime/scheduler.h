// Per-frame updates and interval timers. Updates run by priority (lower
// first, then in the order scheduled); timers run after them in the order
// they were scheduled. A timer whose interval is covered several times by
// one step fires that many times, so virtual time stays exact. Scheduling
// and unscheduling from inside a callback is safe; what is scheduled in a
// frame starts counting in the next. Targets are not retained: owners
// unschedule themselves (nodes do so in cleanup and destruction).
// A timer or an update may say when it is idle: while its test holds, its
// call neither starts, stops nor looks at any action, so that simulated
// time may step the actions once over many of its firings
// (Director::stepToNextBusyEvent).
#pragma once

#include <climits>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    using IdleTest = std::function<bool()>;
    using UpdateIdleTest = std::function<bool(float dt)>;  // for a call with this dt
    static constexpr unsigned kRepeatForever = UINT_MAX;

    // Fires after `delay` (or after `interval` when delay is 0), then every
    // `interval`, `repeat` more times (kRepeatForever: until unscheduled).
    // An interval of 0 fires once every frame. Scheduling an existing key
    // of the target again replaces it.
    void schedule(Callback callback, const void* target, double interval, unsigned repeat, double delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);

    // The test under which the target's timer `key`, or its per-frame
    // update, is idle. It may read only what changes in callbacks.
    void setIdleWhile(const std::string& key, const void* target, IdleTest idle);
    void setUpdateIdleWhile(const void* target, UpdateIdleTest idle);

    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void update(double dt);
    // Seconds until the next timer fires; infinity when none waits.
    // Per-frame updates and zero-interval timers are not counted.
    double timeToNextEvent() const;
    // Whether everything an update(dt) now would call is idle.
    bool isIdleFor(double dt) const;

private:
    struct Timer {
        Callback callback;
        IdleTest idle;
        const void* target = nullptr;
        std::string key;
        double interval = 0;
        double delay = 0;
        unsigned repeat = 0;
        unsigned fired = 0;
        double elapsed = 0;  // since the last firing (or since scheduling)
        unsigned born = 0;   // the frame it was scheduled in
        bool removed = false;
        bool paused = false;  // as its target is
    };
    struct Update {
        Callback callback;
        UpdateIdleTest idle;
        const void* target = nullptr;
        int priority = 0;
        unsigned order = 0;
        unsigned born = 0;
        bool removed = false;
        bool paused = false;
    };

    double nextDue(const Timer& t) const { return t.fired == 0 && t.delay > 0 ? t.delay : t.interval; }
    bool paused(const void* target) const;
    bool live(const Timer& t) const { return !t.removed && !t.paused; }
    // Whether the entry was scheduled during the frame now running: it starts counting in the next.
    template <class Entry>
    bool due(const Entry& e) const {
        return !e.removed && !e.paused && !(updating_ && e.born == frame_);
    }
    void markPaused(const void* target, bool paused);
    // Marks the entry removed; the lists are compacted outside update.
    template <class Entry>
    void drop(Entry& e) {
        e.removed = true;
        dropped_ = true;
    }
    // Takes a firing that has come due off the time counted and gives its
    // interval; 0 when none has.
    double takeDueFiring(Timer& t);
    void runTimer(Timer& t, double dt);
    void compact();

    std::deque<Timer> timers_;
    // Each update in a place of its own, so that it may run in place while
    // its callback schedules another (which re-sorts the list).
    std::vector<std::unique_ptr<Update>> updates_;
    std::unordered_map<const void*, bool> pausedTargets_;
    unsigned nextOrder_ = 0;
    unsigned frame_ = 0;  // frames begun
    bool updating_ = false;
    bool dropped_ = false;  // some entry is marked removed
};

}  // namespace qv
