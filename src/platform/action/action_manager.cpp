#include "platform/action/action_manager.h"

#include <algorithm>
#include <limits>

#include "platform/action/action.h"
#include "platform/base/log.h"
#include "platform/scene/node.h"

namespace qv {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &elements_[it->second];
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &elements_[it->second];
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager::addAction: refused a null action or target");
        return;
    }
    Element* element = find(target);
    if (!element) {
        index_[target] = elements_.size();
        elements_.push_back(Element{RefPtr<Node>(target), {}, paused});
        element = &elements_.back();
    }
    for (const Entry& e : element->actions) {
        if (e.action.get() == action && !e.removed) {
            log("ActionManager::addAction: the action already runs on this target");
            return;
        }
    }
    element->actions.push_back(Entry{RefPtr<Action>(action)});
    action->startWithTarget(target);
}

void ActionManager::stopEntry(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    hasRemoved_ = true;
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    if (Element* element = find(action->getTarget())) {
        for (Entry& e : element->actions) {
            if (e.action.get() == action) stopEntry(e);
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    if (Element* element = find(target)) {
        for (Entry& e : element->actions) stopEntry(e);
    }
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Element* element = find(target)) {
        for (Entry& e : element->actions) {
            if (!e.removed && e.action->getTag() == tag) {
                stopEntry(e);
                break;
            }
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    if (Element* element = find(target)) {
        for (Entry& e : element->actions) {
            if (!e.removed && e.action->getTag() == tag) stopEntry(e);
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    for (Element& element : elements_) {
        for (Entry& e : element.actions) stopEntry(e);
    }
    if (!updating_) compact();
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
    updating_ = true;
    // Only what exists now steps this frame; callbacks may append to both lists.
    std::size_t elementCount = elements_.size();
    for (std::size_t i = 0; i < elementCount; ++i) {
        std::size_t actionCount = elements_[i].actions.size();
        for (std::size_t j = 0; j < actionCount; ++j) {
            // Re-read by index each time: callbacks may grow the vectors.
            if (elements_[i].paused) break;
            Entry& entry = elements_[i].actions[j];
            if (entry.removed) continue;
            RefPtr<Action> action = entry.action;
            action->step(dt);
            Entry& after = elements_[i].actions[j];
            if (!after.removed && action->isDone()) stopEntry(after);
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    // Dropping the last reference to a target may destroy it, and its
    // destructor may stop actions of other nodes; take that in turns.
    while (hasRemoved_) {
        hasRemoved_ = false;
        std::vector<Element> dropped;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < elements_.size(); ++i) {
            Element& element = elements_[i];
            std::erase_if(element.actions, [](const Entry& e) { return e.removed; });
            if (element.actions.empty()) {
                index_.erase(element.target.get());
                dropped.push_back(std::move(element));
            } else {
                if (kept != i) {
                    index_[element.target.get()] = kept;
                    elements_[kept] = std::move(element);
                }
                ++kept;
            }
        }
        if (dropped.empty()) return;
        elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(kept), elements_.end());
        updating_ = true;
        dropped.clear();
        updating_ = false;
    }
}

double ActionManager::timeToNextEvent() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Element& element : elements_) {
        if (element.paused) continue;
        for (const Entry& e : element.actions) {
            if (!e.removed) next = std::min(next, e.action->timeToNextEvent());
        }
    }
    return next;
}

}  // namespace qv
