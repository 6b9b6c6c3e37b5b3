// Tweens: actions that move a node property from its value at the start to
// a target over a duration. "To" actions aim at an absolute value, "By"
// actions at the start value plus a delta. A negative duration is refused
// (create returns null and logs).
#pragma once

#include "platform/action/action.h"
#include "platform/base/color.h"
#include "platform/base/geometry.h"

namespace qv {

class DelayTime : public IntervalAction {
public:
    static DelayTime* create(double duration);
    bool init(double duration) { return initWithDuration(duration, "DelayTime"); }
    void update(float) override {}
};

class MoveBy : public IntervalAction {
public:
    static MoveBy* create(double duration, Vec2 delta);
    bool init(double duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    Vec2 start_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(double duration, Vec2 position);
    bool init(double duration, Vec2 position);
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float scaleX, float scaleY);
    bool init(double duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the starting scale.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double duration, float scale);
    static ScaleBy* create(double duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
};

class RotateBy : public IntervalAction {
public:
    static RotateBy* create(double duration, float degrees);
    bool init(double duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float start_ = 0;
    float delta_ = 0;
};

// Turns the short way round to the target angle.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(double duration, float degrees);
    bool init(double duration, float degrees);
    void startWithTarget(Node* target) override;

private:
    float end_ = 0;
};

class FadeTo : public IntervalAction {
public:
    static FadeTo* create(double duration, uint8_t opacity);
    bool init(double duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    uint8_t start_ = 255;
    uint8_t end_ = 255;
};

struct FadeIn {
    static FadeTo* create(double duration) { return FadeTo::create(duration, 255); }
};

struct FadeOut {
    static FadeTo* create(double duration) { return FadeTo::create(duration, 0); }
};

class TintTo : public IntervalAction {
public:
    static TintTo* create(double duration, uint8_t r, uint8_t g, uint8_t b);
    bool init(double duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Color3B end_;
    float start_[3] = {255, 255, 255};
    float delta_[3] = {0, 0, 0};
};

class TintBy : public TintTo {
public:
    static TintBy* create(double duration, int16_t dr, int16_t dg, int16_t db);
    bool init(double duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;

private:
    int16_t by_[3] = {0, 0, 0};
};

// A cubic Bezier path: from the start through two control points to the end.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Control points and end relative to the starting position.
class BezierBy : public IntervalAction {
public:
    static BezierBy* create(double duration, const BezierConfig& config);
    bool init(double duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig config_;
    Vec2 start_;
};

// Control points and end in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(double duration, const BezierConfig& config);
    bool init(double duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;

private:
    BezierConfig absolute_;
};

}  // namespace qv
