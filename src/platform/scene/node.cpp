/*
 * Keeps the scene tree: a node holds a reference to each child, and a child points back at its
 * parent without one. The children sit in one vector, a sorted run followed by those added or
 * moved since the last sort, and getChildren sorts it on demand. Adding to a running node calls
 * the child's enter hooks; removal calls its exit hook, then cleanup if asked, before letting it
 * go. The hooks walk copies of the list, since the code they call may change it.
 */
#include "platform/scene/node.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/runtime/director.h"

namespace qv {
namespace {
// Grows with each add or reorder under any parent, so of two siblings the one placed later has the
// higher number.
unsigned nextOrderOfArrival = 0;
}

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        // A child that something else still holds outlives this node and must not keep a dangling
        // parent.
        child->parent_ = nullptr;
        child->release();
    }
    // A node released without cleanup may still have schedules or listeners.
    Director* director = Director::getInstance();
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this, false);
}

void Node::addChild(Node* child) {
    if (child) addChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: refused a null child");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: refused '%s', which already has a parent", child->name_.c_str());
        return;
    }
    if (child == this) {
        log("Node::addChild: refused adding a node to itself");
        return;
    }
    // Only the root can match, as a child with a parent was refused above. Adding it would close
    // the tree into a loop, and walks up the parents would never end.
    for (const Node* up = parent_; up; up = up->parent_) {
        if (up == child) {
            log("Node::addChild: refused adding an ancestor as a child");
            return;
        }
    }
    insertChild(child, localZOrder);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the insert, which counts tagged children. A child that has a parent is left
    // alone: the add will be refused, and changing the tag here would put that parent's count out
    // of step.
    if (child && !child->parent_) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child && !child->parent_) child->name_ = name;
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    children_.push_back(child);
    childrenDirty_ = true;
    // taggedChildren_ is the number of children whose tag is not kInvalidTag; detachChild and
    // setTag keep it so.
    if (child->tag_ != kInvalidTag) ++taggedChildren_;
}

bool Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) {
        log("Node::removeChild: the node is not a child of this node");
        return false;
    }
    detachChild(child, cleanup);
    return true;
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its exit hooks, which may drop other references.
    child->retain();
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // Looked up only after the hooks, which still see the child attached. One of them may have
    // removed it already; then there is nothing left to undo here but the extra retain.
    auto it = findChild(child);
    if (it != children_.end()) {
        // What stays of a sorted run is still sorted.
        if (static_cast<std::size_t>(it - children_.begin()) < sortedChildren_) --sortedChildren_;
        children_.erase(it);
        if (child->tag_ != kInvalidTag) --taggedChildren_;
        child->parent_ = nullptr;
        child->release();
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) detachChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) detachChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// A child added or reordered since the last sort is looked for among those
// few; one of the sorted run is found by its place in the order (the
// board's map has hundreds of children).
std::vector<Node*>::iterator Node::findChild(Node* child) {
    auto sortedEnd = children_.begin() + static_cast<std::ptrdiff_t>(sortedChildren_);
    if (auto it = std::find(sortedEnd, children_.end(), child); it != children_.end()) return it;
    auto it = std::lower_bound(children_.begin(), sortedEnd, child, drawnBefore);
    // lower_bound gives the first place not ordered before the child, which may hold another node.
    return it != sortedEnd && *it == child ? it : children_.end();
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    // Usually a few children were added to a sorted list: sort just those and merge them in.
    auto added = children_.begin() + static_cast<std::ptrdiff_t>(sortedChildren_);
    std::sort(added, children_.end(), drawnBefore);
    std::inplace_merge(children_.begin(), added, children_.end(), drawnBefore);
    sortedChildren_ = children_.size();
    childrenDirty_ = false;
}

// The reference is to the live list, so a loop whose body may add or remove children has to copy
// it first.
const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

void Node::setTag(int tag) {
    // The difference is 1 when the node gains a tag, -1 when it loses one and 0 otherwise.
    if (parent_) parent_->taggedChildren_ += (tag != kInvalidTag) - (tag_ != kInvalidTag);
    tag_ = tag;
}

Node* Node::getChildByTag(int tag) const {
    const std::vector<Node*>& children = getChildren();
    // Spares the scan when no child has a tag. A search for kInvalidTag itself goes on and finds
    // the first untagged child.
    if (tag != kInvalidTag && taggedChildren_ == 0) return nullptr;
    for (Node* child : children) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// Searches depth first: a child's whole subtree comes before the next sibling. The node itself is
// not tested.
Node* Node::findByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) return child;
        if (Node* found = child->findByName(name)) return found;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        // The parent has to make the change, so that its list is marked for sorting.
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) {
        log("Node::reorderChild: the node is not a child of this node");
        return;
    }
    // The sorted run ends before the child, whose place changes.
    sortedChildren_ =
        std::min(sortedChildren_, static_cast<std::size_t>(findChild(child) - children_.begin()));
    // Changed only after the search, since findChild relies on the order the run was sorted in.
    // Moving the child at index 2 of five sorted ones leaves a run of two.
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    childrenDirty_ = true;
}

void Node::onEnter() {
    running_ = true;
    resume();
    // Copy: a child's enter hook may add or remove siblings.
    std::vector<RefPtr<Node>> children(getChildren().begin(), getChildren().end());
    for (auto& child : children) {
        // running_ is already true, so a child that a hook removed and added again was entered by
        // addChild; the check avoids a second onEnter.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> children(getChildren().begin(), getChildren().end());
    for (auto& child : children) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    std::vector<RefPtr<Node>> children(getChildren().begin(), getChildren().end());
    for (auto& child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    // Comes after the children's exit, the reverse of onEnter, which resumes this node first.
    pause();
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this, false);
    // Reaches the whole subtree but leaves it attached, so it can be added again, without its
    // former actions and schedules.
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children) child->cleanup();
}

// Halts this node alone; onExit covers a subtree by calling the children's onExit, which pause
// them in turn.
void Node::pause() {
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
    director->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
    director->getEventDispatcher()->resumeEventListenersForTarget(this);
}

}  // namespace qv
