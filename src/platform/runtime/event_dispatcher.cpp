/*
 * Keeps the registered listeners and hands incoming touches, keys and named events to those that
 * may hear them. Each dispatch raises dispatching_, asks ordered for a sorted snapshot, calls the
 * handlers and ends in finishDispatch. While dispatching_ is above 0, additions wait in pending_
 * and removals only clear registered_, so callbacks may change listeners or dispatch again; the
 * outermost finishDispatch then brings the lists up to date. A touch also has state between
 * events: its positions in touches_ and, in the listeners that accepted its beginning, its id in
 * claimed_.
 */
#include "platform/runtime/event_dispatcher.h"

#include <algorithm>
#include <tuple>

#include "platform/base/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_order.h"

namespace qv {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAutoreleased<EventListenerKeyboard>();
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    return createAutoreleased<EventListenerCustom>(eventName, std::move(callback));
}

// Accepts an empty callback too: dispatchCustomEvent then passes over the listener.
bool EventListenerCustom::init(const std::string& eventName, std::function<void(EventCustom*)> callback) {
    name_ = eventName;
    callback_ = std::move(callback);
    return true;
}

// Clears registered_ on the listeners, so that one still held elsewhere can be added to another
// dispatcher.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// Common end of both add methods, which must set node_ first because the count in boundNodes_ is
// keyed by it. The count goes up at once even for a listener that waits in pending_, so that
// pausing or removing by node finds it there.
void EventDispatcher::add(EventListener* listener) {
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    if (listener->node_) ++boundNodes_[listener->node_];
    (dispatching_ > 0 ? pending_ : listeners_).push_back(RefPtr<EventListener>(listener));
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) {
        log("EventDispatcher: refused a null, unbound or already added listener");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // If the node is not running yet, the listener waits until resumeEventListenersForTarget is
    // called for that node.
    listener->paused_ = !node->isRunning();
    add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_ || priority == 0) {
        log("EventDispatcher: refused a null or already added listener, or priority 0");
        return;
    }
    // A null node_ marks a fixed-priority listener: isActive then asks no node, and ordered groups
    // it by the sign of its priority.
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    add(listener);
}

// Every call makes a new listener, so two calls with one name give two callbacks per event. The
// dispatcher's list holds a reference; the returned pointer serves to remove just this one.
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(name, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    // Inside a dispatch the entry stays in its list, only marked; isActive then refuses it, and
    // the outermost finishDispatch erases it.
    if (dispatching_ == 0) finishDispatch();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    if (!node) return;
    if (boundNodes_.count(node)) {
        // A listener added during the running dispatch is still in pending_, so both lists are
        // searched.
        for (auto* list : {&listeners_, &pending_}) {
            for (auto& l : *list) {
                if (l->node_ == node) l->registered_ = false;
            }
        }
        if (dispatching_ == 0) finishDispatch();
    }
    if (recursive) {
        // The children are visited even if this node has no listeners itself, as theirs are
        // counted under their own pointers.
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    for (auto* list : {&listeners_, &pending_}) {
        for (auto& l : *list) {
            if (l->type_ == EventListener::Type::Custom &&
                static_cast<EventListenerCustom*>(l.get())->name_ == name) {
                l->registered_ = false;
            }
        }
    }
    if (dispatching_ == 0) finishDispatch();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto* list : {&listeners_, &pending_}) {
        for (auto& l : *list) l->registered_ = false;
    }
    if (dispatching_ == 0) finishDispatch();
}

// Marks only listeners already added; one added later takes its state from the node in
// addEventListenerWithSceneGraphPriority. Null is never a key of boundNodes_, so a null node
// changes nothing.
void EventDispatcher::pauseEventListenersForTarget(const Node* node) {
    if (!boundNodes_.count(node)) return;
    for (auto* list : {&listeners_, &pending_}) {
        for (auto& l : *list) {
            if (l->node_ == node) l->paused_ = true;
        }
    }
}

// Lifting the mark does not by itself make a listener active: isActive still asks whether the node
// is running.
void EventDispatcher::resumeEventListenersForTarget(const Node* node) {
    if (!boundNodes_.count(node)) return;
    for (auto* list : {&listeners_, &pending_}) {
        for (auto& l : *list) {
            if (l->node_ == node) l->paused_ = false;
        }
    }
}

bool EventDispatcher::isActive(const EventListener* l) const {
    // registered_ has to be tested before node_ is followed: node_ is not retained, and a snapshot
    // may still hold a listener whose node has gone and removed it.
    if (!l->registered_ || !l->enabled_ || l->paused_) return false;
    return !l->node_ || l->node_->isRunning();
}

// Returns references, so a listener in the snapshot outlives its removal during the dispatch.
// `name` may be given only with Type::Custom and `claimedTouch` only with Type::TouchOneByOne,
// because the casts below rely on it.
std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Type type, const std::string* name,
                                                            int claimedTouch) const {
    std::vector<RefPtr<EventListener>> result;
    bool anyBound = false;
    for (const auto& l : listeners_) {
        if (l->type_ != type || !isActive(l.get())) continue;
        if (name && static_cast<const EventListenerCustom*>(l.get())->name_ != *name) continue;
        if (claimedTouch >= 0) {
            const auto& claimed = static_cast<const EventListenerTouchOneByOne*>(l.get())->claimed_;
            if (std::find(claimed.begin(), claimed.end(), claimedTouch) == claimed.end()) continue;
        }
        anyBound = anyBound || l->node_;
        result.push_back(l);
    }
    // Ranking walks the whole scene: only worth it when there is an order to find.
    if (result.size() < 2) return result;
    std::vector<const Node*> bound;
    std::vector<std::size_t> ranks;
    if (anyBound && sceneSource_) {
        for (const auto& l : result) {
            if (l->node_) bound.push_back(l->node_);
        }
        // Sorted by address merely to drop duplicates and to allow the binary search below;
        // ranks[i] belongs to bound[i].
        std::sort(bound.begin(), bound.end());
        bound.erase(std::unique(bound.begin(), bound.end()), bound.end());
        // Without a scene, ranks stays empty and node-bound listeners keep place 0, which leaves
        // them in the order of registration.
        if (Scene* scene = sceneSource_()) ranks = touchPriorityRanks(scene, bound);
    }
    // Each listener's place is looked up once, not at every comparison of the sort.
    struct Keyed {
        // Compared left to right: group, place, registration. Fixed priority -5 gives (0, -5, n),
        // a node of rank 3 gives (1, 3, n) and fixed priority 1 gives (2, 1, n), so they are
        // called in that order.
        std::tuple<int, long long, unsigned> key;
        EventListener* listener;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(result.size());
    for (const auto& l : result) {
        // Group: 0 = negative fixed, 1 = scene graph, 2 = positive fixed.
        int group = l->node_ ? 1 : (l->fixedPriority_ < 0 ? 0 : 2);
        long long place = l->fixedPriority_;  // 0 for the scene graph's listeners
        if (l->node_ && !ranks.empty()) {
            auto it = std::lower_bound(bound.begin(), bound.end(), l->node_);
            place = static_cast<long long>(ranks[static_cast<std::size_t>(it - bound.begin())]);
        }
        keyed.push_back({std::tuple(group, place, l->order_), l.get()});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    // Overwriting an entry may drop the snapshot's reference to a listener that comes later in
    // keyed; the raw pointer stays good because listeners_ still holds it.
    for (std::size_t i = 0; i < keyed.size(); ++i) result[i] = keyed[i].listener;
    return result;
}

void EventDispatcher::finishDispatch() {
    if (dispatching_ > 0) return;
    // Pending listeners join first, so that one added and removed within the same dispatch is
    // erased below like the rest.
    for (auto& l : pending_) listeners_.push_back(std::move(l));
    pending_.clear();
    std::vector<RefPtr<EventListener>> removed;
    std::erase_if(listeners_, [&](RefPtr<EventListener>& l) {
        if (l->registered_) return false;
        // With two listeners on a node, the first erasure leaves a count of 1 and the second
        // removes the key, so no entry stays behind for an address that another node may get
        // later.
        if (l->node_ && --boundNodes_[l->node_] == 0) boundNodes_.erase(l->node_);
        removed.push_back(std::move(l));
        return true;
    });
    // Released last: a listener's callback captures may own nodes whose
    // destruction calls back into this dispatcher.
    removed.clear();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, const Value& payload) {
    if (!enabled_) return;
    // Told before dispatching_ goes up: in an outermost dispatch, a listener that the observer
    // adds is already in listeners_ when ordered looks, and hears this event.
    if (customObserver_) customObserver_(name, payload);
    EventCustom event(name, payload);
    ++dispatching_;
    for (auto& l : ordered(EventListener::Type::Custom, &name)) {
        // An earlier callback may have removed, disabled or paused this listener since the
        // snapshot was taken.
        if (!isActive(l.get())) continue;
        auto* custom = static_cast<EventListenerCustom*>(l.get());
        event.currentTarget_ = l->node_;
        if (custom->callback_) custom->callback_(&event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    finishDispatch();
}

// Listeners in pending_ are not counted, which matches a nested dispatch: ordered does not look
// there either.
bool EventDispatcher::hasCustomEventListeners(const std::string& name) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const RefPtr<EventListener>& l) {
        return l->type_ == EventListener::Type::Custom && isActive(l.get()) &&
               static_cast<const EventListenerCustom*>(l.get())->name_ == name;
    });
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    Event event(Event::Type::Keyboard);
    ++dispatching_;
    for (auto& l : ordered(EventListener::Type::Keyboard, nullptr)) {
        if (!isActive(l.get())) continue;
        auto* keyboard = static_cast<EventListenerKeyboard*>(l.get());
        event.currentTarget_ = l->node_;
        // A listener without the wanted handler is passed over, and the event goes on to the next.
        auto& handler = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        if (handler) handler(key, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    finishDispatch();
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, Vec2 location) {
    if (!enabled_) return;
    if (phase == TouchPhase::Began) {
        Touch touch;
        touch.id_ = touchId;
        touch.location_ = touch.previous_ = touch.start_ = location;
        touches_[touchId] = touch;
    } else {
        auto it = touches_.find(touchId);
        if (it == touches_.end()) return;  // a move or end without a beginning
        // After a beginning at (10, 10) and a move to (14, 10), previous_ is (10, 10) and getDelta
        // gives (4, 0).
        it->second.previous_ = it->second.location_;
        it->second.location_ = location;
    }
    // Handlers get a copy, since the entry may be erased before or during delivery.
    Touch touch = touches_[touchId];
    // Gone before delivery: if an end handler calls cancelTouchForOtherListeners for this touch,
    // it finds no entry and does nothing.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touches_.erase(touchId);
    ++dispatching_;
    deliverTouch(phase, touch);
    --dispatching_;
    finishDispatch();
}

// Follows the stored order of listeners_, not the dispatch order. The entry in touches_ stays, so
// the keeper can go on receiving the touch; a null keeper spares nobody.
void EventDispatcher::cancelTouchForOtherListeners(int touchId, const EventListener* keeper) {
    auto it = touches_.find(touchId);
    if (it == touches_.end()) return;
    Touch touch = it->second;
    Event event(Event::Type::Touch);
    ++dispatching_;
    for (auto& l : std::vector<RefPtr<EventListener>>(listeners_)) {
        if (l.get() == keeper || l->type_ != EventListener::Type::TouchOneByOne) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l.get());
        auto& claimed = listener->claimed_;
        if (std::find(claimed.begin(), claimed.end(), touchId) == claimed.end()) continue;
        // The claim goes before the callback, and also for an inactive listener, which gets no
        // call; a later move then finds no claim.
        std::erase(claimed, touchId);
        event.currentTarget_ = listener->node_;
        if (isActive(listener) && listener->onTouchCancelled) listener->onTouchCancelled(&touch, &event);
    }
    --dispatching_;
    finishDispatch();
}

void EventDispatcher::deliverTouch(TouchPhase phase, Touch& touch) {
    Event event(Event::Type::Touch);
    int id = touch.id_;
    // Only the listeners that claimed a touch hear how it goes on.
    int claimedBy = phase == TouchPhase::Began ? -1 : id;
    for (auto& l : ordered(EventListener::Type::TouchOneByOne, nullptr, claimedBy)) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l.get());
        auto& claimed = listener->claimed_;
        // Looked up at each listener's turn, because an earlier handler may have taken the claim
        // away through cancelTouchForOtherListeners.
        bool claims = std::find(claimed.begin(), claimed.end(), id) != claimed.end();
        if (phase != TouchPhase::Began && claims &&
            (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)) {
            // Done before the isActive check, so that a listener disabled by an earlier handler in
            // this loop does not keep the id of a finished touch.
            std::erase(claimed, id);
        }
        if (!isActive(listener)) continue;
        event.currentTarget_ = listener->node_;
        if (phase == TouchPhase::Began) {
            // An empty onTouchBegan counts as declining. A listener that declines cannot swallow
            // the touch, but its stopPropagation still ends the round.
            if (!listener->onTouchBegan || !listener->onTouchBegan(&touch, &event)) {
                if (event.isStopped()) break;
                continue;
            }
            // A listener that removed itself in onTouchBegan gets no claim; having returned true,
            // it can still swallow the touch below.
            if (listener->registered_) claimed.push_back(id);
        } else {
            if (!claims) continue;
            auto& handler = phase == TouchPhase::Moved   ? listener->onTouchMoved
                            : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                         : listener->onTouchCancelled;
            if (handler) handler(&touch, &event);
        }
        // Reached only by a listener that accepted the touch. If it swallows a beginning, the
        // listeners behind it are not offered the touch and so cannot claim it.
        if (listener->swallow_ || event.isStopped()) break;
    }
}

}  // namespace qv
