// Timed actions. An action is started on a target node and then stepped by
// the action manager; each step consumes time and hands back what it did
// not use once the action is done, so a sequence passes the remainder to
// its next element and no time is lost or gained between elements.
// Depends on: Node.
#pragma once

#include "platform/base/ref.h"

namespace qv {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Captures the target's starting state; called when the action starts.
    virtual void startWithTarget(Node* target);
    // Called when the action is removed from its target, done or not.
    virtual void stop();
    // Advances by dt seconds; returns the part of dt left over after the
    // action finished (0 while it is still running).
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    // Seconds until this action next finishes something (a tween, an element
    // of a sequence); 0 when something is due now. Headless tools use it to
    // jump virtual time ahead without skipping a callback.
    virtual double timeToNextEvent() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isStopped() const { return stopped_; }

private:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
    bool stopped_ = false;
};

// An action of known length.
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }

protected:
    void setDuration(double d) { duration_ = d; }

private:
    double duration_ = 0;
};

// An action that changes its target as a function of progress t in [0, 1].
class IntervalAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    double timeToNextEvent() const override;
    // Applies progress t (0 at the start, 1 at the end; easings may overshoot).
    virtual void update(float t) = 0;
    double getElapsed() const { return elapsed_; }

protected:
    // Refuses (with a log line naming `what`) a negative duration.
    bool initWithDuration(double duration, const char* what);

private:
    double elapsed_ = 0;
    bool done_ = false;
};

// An action that happens at once: completes in the step in which it starts.
class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    double timeToNextEvent() const override { return 0; }

protected:
    virtual void execute() = 0;

private:
    bool done_ = false;
};

}  // namespace qv
