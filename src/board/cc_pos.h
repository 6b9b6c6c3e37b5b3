// A point held by a reference-counted object: one step of a cell's queued
// fall path. `create` hands back one reference owned by the caller (not
// autoreleased); the path that queues the point takes a second one.
#pragma once

#include "platform/base/geometry.h"
#include "platform/base/ref.h"

class ccPos : public qv::Ref {
public:
    static ccPos* create(qv::Vec2 point) { return new ccPos(point); }

    explicit ccPos(qv::Vec2 point) : x(point.x), y(point.y) {}
    qv::Vec2 point() const { return {x, y}; }

    float x = 0;
    float y = 0;

protected:
    ~ccPos() override = default;
};
