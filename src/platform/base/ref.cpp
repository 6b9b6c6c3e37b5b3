#include "platform/base/ref.h"

#include <algorithm>

#include "platform/base/log.h"

namespace qv {
namespace {
// A plain count: reference-counted objects live on the frame-loop thread, and
// every object made and destroyed would otherwise pay for a locked increment.
std::size_t liveObjects = 0;
}  // namespace

Ref::Ref() {
    ++liveObjects;
}

Ref::~Ref() {
    --liveObjects;
}

void Ref::releaseLast() {
    if (references_ <= 0) {
        log("Ref::release: object %p released more often than retained", static_cast<void*>(this));
        return;
    }
    if (--references_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

std::size_t Ref::liveCount() {
    return liveObjects;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Releasing may run destructors that autorelease further objects; take
    // them in the same drain so nothing outlives the frame it was made in.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
        // The pool fills again every frame: it keeps the room it grew to.
        batch.clear();
        if (objects_.empty()) objects_.swap(batch);
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace qv
