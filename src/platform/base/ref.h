// Intrusive reference counting with autorelease. Factories hand back objects
// whose one reference sits in the autorelease pool; whoever keeps the object
// retains it, and the pool lets go of its reference once per frame. Not
// thread-safe: reference-counted objects belong to the frame-loop thread.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace qv {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++references_; }
    // Drops one reference; the object deletes itself at zero.
    void release() {
        if (references_ > 1) {
            --references_;
        } else {
            releaseLast();
        }
    }
    // Hands one reference to the current autorelease pool.
    Ref* autorelease();

    int referenceCount() const { return references_; }

    // Number of reference-counted objects alive in the process (leak checks in tests).
    static std::size_t liveCount();

protected:
    Ref();
    // Protected: reference-counted objects live on the heap and die by release().
    virtual ~Ref();

private:
    // The last reference, or one too many: kept out of line, away from the common case.
    void releaseLast();

    int references_ = 1;
};

// Releases its objects once per frame (Director::step) or when drained by hand.
class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Ref* object) { objects_.push_back(object); }
    // Releases every pooled reference; objects autoreleased while draining
    // are released in the same call.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Builds T with `new`, calls `init(args...)`, and hands back an autoreleased
// object, or null (and nothing leaked) when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Owning handle: retains what it holds, releases it when it lets go.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) {  // NOLINT: implicit by design
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    void reset() {
        if (object_) std::exchange(object_, nullptr)->release();
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const = default;

private:
    T* object_ = nullptr;
};

}  // namespace qv
