/*
 * Steps actions in a fixed order and keeps that order intact while callbacks start and stop
 * actions. A removal has two stages: stopEntry() marks the entry and tells the action at once, and
 * compact() erases marked entries later, when no step is under way. The map owns the elements and
 * `order_` points into it, so an element must leave both together. Emptied map nodes go by way of
 * `dropped_` to `spare_`, from which newElement() takes them again.
 */
#include "platform/action/action_manager.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "platform/action/action.h"
#include "platform/base/log.h"
#include "platform/scene/node.h"

namespace qv {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) {
    auto it = elements_.find(target);
    return it == elements_.end() ? nullptr : &it->second;
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = elements_.find(target);
    return it == elements_.end() ? nullptr : &it->second;
}

// The `paused` argument counts only for a target that has no element yet; a target already known
// keeps its own pause state. An action marked removed but not yet erased doesn't count as running,
// so it can be added again within the same frame.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager::addAction: refused a null action or target");
        return;
    }
    Element* element = find(target);
    if (!element) {
        element = newElement(target, paused);
        order_.push_back(element);
    }
    for (const Entry& e : element->actions) {
        if (e.action.get() == action && !e.removed) {
            log("ActionManager::addAction: the action already runs on this target");
            return;
        }
    }
    // The entry takes its reference first, so the action is already held when it starts.
    element->actions.push_back(Entry{RefPtr<Action>(action)});
    action->startWithTarget(target);
}

ActionManager::Element* ActionManager::newElement(Node* target, bool paused) {
    if (spare_.empty())
        return &elements_.try_emplace(target, Element{RefPtr<Node>(target), {}, paused}).first->second;
    // A map node of an element dropped earlier, with the room its list of actions had.
    ElementNode node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = target;
    Element& element = node.mapped();
    element.target = target;
    element.paused = paused;
    return &elements_.insert(std::move(node)).position->second;
}

// Marks without erasing, so the indexes used by a running update() stay valid. The mark is set
// before stop() is called, so a removal that comes back to this entry from inside stop() returns
// at once and the action is stopped once per entry.
void ActionManager::stopEntry(Element& element, Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    element.hasRemoved = true;
    hasRemoved_ = true;
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    if (Element* element = find(action->getTarget())) {
        for (Entry& e : element->actions) {
            if (e.action.get() == action) stopEntry(*element, e);
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    if (Element* element = find(target)) {
        for (Entry& e : element->actions) stopEntry(*element, e);
    }
    compact();
}

// Stops only the first match in starting order; removeAllActionsByTag() stops the others too.
void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Element* element = find(target)) {
        for (Entry& e : element->actions) {
            if (!e.removed && e.action->getTag() == tag) {
                stopEntry(*element, e);
                break;
            }
        }
    }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    if (Element* element = find(target)) {
        for (Entry& e : element->actions) {
            if (!e.removed && e.action->getTag() == tag) stopEntry(*element, e);
        }
    }
    compact();
}

void ActionManager::removeAllActions() {
    for (Element* element : order_) {
        for (Entry& e : element->actions) stopEntry(*element, e);
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Element* element = find(target)) {
        for (const Entry& e : element->actions) {
            if (!e.removed && e.action->getTag() == tag) return e.action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActions(const Node* target) const {
    const Element* element = find(target);
    if (!element) return 0;
    return static_cast<std::size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                                  [](const Entry& e) { return !e.removed; }));
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(double dt) {
    // Makes each compact() called from a callback return at once, so the removals pile up until
    // the end of this function.
    updating_ = true;
    // Only what exists now steps this frame; callbacks may append to both
    // lists. Nothing is erased before compact(), so the entry's reference
    // keeps each action alive while it steps.
    std::size_t elementCount = order_.size();
    for (std::size_t i = 0; i < elementCount; ++i) {
        Element& element = *order_[i];
        std::size_t actionCount = element.actions.size();
        // The pause state is read before each action, so a callback that pauses its own target
        // also holds back that target's remaining actions in this frame.
        for (std::size_t j = 0; j < actionCount && !element.paused; ++j) {
            // Re-read by index each time: callbacks may grow the vector.
            if (element.actions[j].removed) continue;
            Action* action = element.actions[j].action.get();
            action->step(dt);
            // Looked up again because the step may have grown the vector and moved its entries. If
            // the action was removed during its own step, it has been stopped already.
            Entry& after = element.actions[j];
            if (!after.removed && action->isDone()) stopEntry(element, after);
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    // Releasing an action or the last reference to a target may run
    // destructors that stop actions of other nodes; those wait for the next
    // turn of this loop rather than compacting in the middle of this one.
    if (updating_) return;
    updating_ = true;
    while (hasRemoved_) {
        // Cleared before the pass, so a stop caused by a destructor during it sets the flag again
        // and earns another turn.
        hasRemoved_ = false;
        std::erase_if(order_, [&](Element* element) {
            if (!element->hasRemoved) return false;
            element->hasRemoved = false;
            std::erase_if(element->actions, [](const Entry& e) { return e.removed; });
            if (!element->actions.empty()) return false;
            // Extracting keeps the element's memory and its target reference alive while `order_`
            // is being rearranged; erasing it here could run the target's destructor in the middle
            // of that.
            dropped_.push_back(elements_.extract(element->target.get()));
            return true;
        });
        // Let go of the targets in the order their elements stood; the nodes are kept for new targets.
        for (ElementNode& node : dropped_) node.mapped().target.reset();
        std::move(dropped_.begin(), dropped_.end(), std::back_inserter(spare_));
        dropped_.clear();
    }
    updating_ = false;
}

double ActionManager::timeToNextEvent() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Element* element : order_) {
        // update() doesn't advance a paused target, so its actions have nothing coming due.
        if (element->paused) continue;
        for (const Entry& e : element->actions) {
            if (!e.removed) next = std::min(next, e.action->timeToNextEvent());
        }
    }
    return next;
}

}  // namespace qv
