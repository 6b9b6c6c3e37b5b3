// A node of the scene graph: a transform, drawing state, children ordered by
// z-order (ties keep insertion order), and the node's actions, schedules and
// event listeners. A node that is not part of the running scene has its
// actions, schedules and listeners paused until it enters; removing a node
// with cleanup stops all of them for its whole subtree.
// Depends on: base (Ref, geometry, colours); the director's scheduler, action
// manager and event dispatcher.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/geometry.h"
#include "platform/base/ref.h"

namespace qv {

class Action;
class RenderContext;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init() { return true; }

    // --- Hierarchy ------------------------------------------------------
    // A node has at most one parent; adding a node that already has one is
    // refused with a log line.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // Returns false (and logs) when `child` is not a child of this node.
    bool removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    Node* getParent() const { return parent_; }
    // Children in drawing order (z-order, then insertion order).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree (not this node) by name.
    Node* findByName(const std::string& name) const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder);
    // A node with a higher global depth is drawn above, and asked for touches
    // before, every node with a lower one, wherever it sits in the tree.
    void setGlobalZOrder(float z) { globalZOrder_ = z; }
    float getGlobalZOrder() const { return globalZOrder_; }

    void setTag(int tag);
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- Transform and look --------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Anchor in fractions of the content size: (0,0) bottom-left, (0.5,0.5) centre.
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // When set, the position names the bottom-left corner whatever the anchor
    // (layers and scenes); the anchor still pivots rotation and scale.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // The x scale; meaningful as "the scale" when both are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    virtual void setContentSize(const Size& size) { size_ = size; }
    const Size& getContentSize() const { return size_; }

    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // 0 to 255. Children are drawn with their parent's opacity multiplied in
    // unless cascading is turned off.
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The same, measured from the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // Clipping: children (and this node's own drawing) are cut to the content
    // rectangle, in world space (used by the scrolling container).
    void setClippingToBounds(bool clip) { clipping_ = clip; }
    bool isClippingToBounds() const { return clipping_; }

    // --- Actions ---------------------------------------------------------
    // Starts `action` on this node; null is refused with a log line.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- Schedules -------------------------------------------------------
    using ScheduleCallback = std::function<void(float)>;
    // Calls update(dt) every frame; lower priorities run first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float) {}
    // Fires every `interval` seconds (0: every frame), `repeat` more times
    // after the first (kRepeatForever: without end), the first after `delay`.
    void schedule(ScheduleCallback callback, double interval, unsigned repeat, double delay,
                  const std::string& key);
    void schedule(ScheduleCallback callback, double interval, const std::string& key);
    // The same, with the test under which a firing is idle: it neither
    // starts, stops nor looks at actions (Scheduler::setIdleWhile).
    void schedule(ScheduleCallback callback, double interval, const std::string& key,
                  std::function<bool()> idleWhile);
    // The test under which update(dt) is idle, likewise.
    void setUpdateIdleWhile(std::function<bool(float dt)> idleWhile);
    void scheduleOnce(ScheduleCallback callback, double delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Pauses and resumes this node's actions, schedules and event listeners.
    void pause();
    void resume();

    // --- Lifecycle -------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions, schedules and listeners of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- Drawing ---------------------------------------------------------
    // Draws this node's own content (not its children); the context holds
    // the world transform and the displayed colour and opacity.
    virtual void draw(RenderContext&) {}

    Node();

protected:
    ~Node() override;

private:
    void insertChild(Node* child, int localZOrder);
    void sortChildren() const;
    void detachChild(Node* child, bool cleanup);
    std::vector<Node*>::iterator findChild(Node* child);
    // Drawing order: z-order, then order of arrival (unique, so no two tie).
    static bool drawnBefore(const Node* a, const Node* b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->orderOfArrival_ < b->orderOfArrival_;
    }

    Node* parent_ = nullptr;
    // In drawing order up to `sortedChildren_`; children added or reordered
    // since the last walk follow in any order until the next one sorts them in.
    mutable std::vector<Node*> children_;
    mutable std::size_t sortedChildren_ = 0;
    mutable bool childrenDirty_ = false;
    // How many children carry a tag: the board asks its map, which has
    // hundreds of children and none tagged, for tags nearly every move.
    int taggedChildren_ = 0;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    float globalZOrder_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchorForPosition_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    Size size_;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = true;
    Color3B color_;
    bool cascadeColor_ = false;
    bool clipping_ = false;
    bool running_ = false;
};

}  // namespace qv
