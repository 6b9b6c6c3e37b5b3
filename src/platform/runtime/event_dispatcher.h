// Delivers touches, keys and named application events to listeners.
// Order: fixed-priority listeners below 0 (lowest first), then listeners
// bound to nodes in scene-graph order (the top-most drawn node first, global
// depth respected), then fixed-priority listeners above 0; ties keep the
// order of registration. A listener bound to a node is inactive while its
// node is not in the running scene or is paused, and goes when the node is
// cleaned up or destroyed. Listeners added during a dispatch join after it;
// listeners removed during a dispatch are not called again.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/events.h"

namespace qv {

class Scene;

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0 (that place belongs to the scene graph).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A fixed-priority (1) listener for a named application event.
    EventListenerCustom* addCustomEventListener(const std::string& name,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node, bool recursive);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(const Node* node);
    void resumeEventListenersForTarget(const Node* node);

    void dispatchCustomEvent(const std::string& name, const Value& payload = Value());
    // Whether a dispatch of that name now would reach anyone (an active listener).
    bool hasCustomEventListeners(const std::string& name) const;
    // Touch input from the platform, in canvas units.
    void dispatchTouch(TouchPhase phase, int touchId, Vec2 location);
    void dispatchKey(KeyCode key, bool pressed);
    // Takes a touch in progress away from every listener that claimed it but
    // `keeper`: each gets onTouchCancelled now and nothing more of it (a
    // scrolling container does this when a touch turns into a drag).
    void cancelTouchForOtherListeners(int touchId, const EventListener* keeper);

    // A disabled dispatcher drops every event.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Called with every named application event before its listeners (empty: nobody is told).
    void setCustomEventObserver(std::function<void(const std::string&, const Value&)> observer) {
        customObserver_ = std::move(observer);
    }

    // The scene whose graph orders node-bound listeners (the running scene).
    void setSceneSource(std::function<Scene*()> source) { sceneSource_ = std::move(source); }

private:
    void add(EventListener* listener);
    bool isActive(const EventListener* listener) const;
    // Active listeners of a type (and name), in delivery order.
    // The active listeners of a type (and name) in dispatch order; with
    // `claimedTouch` 0 or more, only those that claimed that touch.
    std::vector<RefPtr<EventListener>> ordered(EventListener::Type type, const std::string* name,
                                               int claimedTouch = -1) const;
    void finishDispatch();
    void deliverTouch(TouchPhase phase, Touch& touch);

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<RefPtr<EventListener>> pending_;
    // How many listeners (registered, or not yet erased) each node has:
    // most nodes that come and go have none, and need no look through the lists.
    std::unordered_map<const Node*, int> boundNodes_;
    std::map<int, Touch> touches_;
    std::function<Scene*()> sceneSource_;
    std::function<void(const std::string&, const Value&)> customObserver_;
    unsigned nextOrder_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
};

}  // namespace qv
