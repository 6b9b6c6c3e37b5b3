// Node actions and schedules: thin forwards to the director's action manager
// and scheduler, paused while the node is not in the running scene.
#include "platform/action/action.h"
#include "platform/base/log.h"
#include "platform/runtime/director.h"
#include "platform/scene/node.h"

namespace qv {
namespace {
// The manager is looked up on each call and no pointer to it is kept, so every forward below
// reaches the one the director holds at that moment.
ActionManager* actions() {
    return Director::getInstance()->getActionManager();
}
Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
}  // namespace

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: refused a null action on '%s'", name_.c_str());
        return nullptr;
    }
    // The last argument is the paused state. An action given to a node that is not running is
    // registered at once but paused, and it starts moving when the node enters the scene.
    actions()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actions()->removeAllActionsFromTarget(this);
}

// Unlike the tag forms below, this passes no target: the action pointer alone tells the manager
// what to remove.
void Node::stopAction(Action* action) {
    actions()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actions()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actions()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actions()->numberOfRunningActions(this);
}

void Node::scheduleUpdate(int priority) {
    // The lambda holds a bare `this` and does not keep the node alive, so the schedule must be
    // gone before the node is destroyed. The node is also the target under which
    // unscheduleUpdate() finds it again.
    scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_);
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::schedule(ScheduleCallback callback, double interval, unsigned repeat, double delay,
                    const std::string& key) {
    // The key together with this node names the schedule; unschedule(), isScheduled() and
    // setIdleWhile() must be given the same key to reach it.
    scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::schedule(ScheduleCallback callback, double interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(ScheduleCallback callback, double interval, const std::string& key,
                    std::function<bool()> idleWhile) {
    schedule(std::move(callback), interval, key);
    // Attached by the key and target of the schedule made on the line before, so the two calls
    // must keep this order and use the same key.
    scheduler()->setIdleWhile(key, this, std::move(idleWhile));
}

void Node::setUpdateIdleWhile(std::function<bool(float dt)> idleWhile) {
    scheduler()->setUpdateIdleWhile(this, std::move(idleWhile));
}

void Node::scheduleOnce(ScheduleCallback callback, double delay, const std::string& key) {
    // Interval 0 with 0 repeats means one firing and none after it: a delay of 2 fires once, after
    // two seconds.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
}

}  // namespace qv
