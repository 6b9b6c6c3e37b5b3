// Actions made of actions: sequences, spawns and repeats. Elements start
// when they are reached, so each captures its target's state at that moment.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "platform/action/action.h"

namespace qv {

// Runs its elements one after another; time one element leaves over goes to
// the next, and one large step runs every element it covers, in order.
class Sequence : public FiniteTimeAction {
public:
    // Null elements are refused (null result, log line).
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(std::span<FiniteTimeAction* const> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool isDone() const override { return current_ >= actions_.size(); }
    double timeToNextEvent() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::size_t current_ = 0;
};

// Runs its elements side by side; done when the longest is.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(std::span<FiniteTimeAction* const> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool isDone() const override;
    double timeToNextEvent() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
};

// Runs its inner action `times` times in a row.
class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool isDone() const override { return count_ >= times_; }
    double timeToNextEvent() const override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned count_ = 0;
};

// Runs its inner action again and again until stopped. An inner action of
// zero length runs once per step rather than spinning.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool isDone() const override { return false; }
    double timeToNextEvent() const override;

private:
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace qv
