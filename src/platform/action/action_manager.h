// Runs every started action, target by target in the order targets got
// their first action, actions in the order they were started; that order is
// the same on every run, so games replay exactly. Targets are retained while
// they have actions. Actions started or stopped from inside a step are safe:
// new ones begin stepping in the next frame, stopped ones never step again.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/action/action.h"
#include "platform/base/ref.h"
#include "platform/scene/node.h"

namespace qv {

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActions(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(double dt);
    // Seconds until the next running action finishes something; infinity
    // when nothing runs.
    double timeToNextEvent() const;

private:
    struct Entry {
        RefPtr<Action> action;
        bool removed = false;
    };
    struct Element {
        RefPtr<Node> target;
        std::vector<Entry> actions;
        bool paused = false;
        bool hasRemoved = false;  // an entry is marked removed and not yet erased
    };

    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    Element* newElement(Node* target, bool paused);
    void stopEntry(Element& element, Entry& entry);
    void compact();

    // Elements sit in the map's nodes, which never move; `order_` is the stepping order.
    std::unordered_map<const Node*, Element> elements_;
    std::vector<Element*> order_;
    using ElementNode = decltype(elements_)::node_type;
    // Elements taken out by compact(), whose targets it lets go of at the end of its turn.
    std::vector<ElementNode> dropped_;
    // Emptied elements kept for the next new targets: a target with actions costs no allocation.
    std::vector<ElementNode> spare_;
    bool updating_ = false;
    bool hasRemoved_ = false;  // some element has an entry to erase
};

}  // namespace qv
