/*
 * Changes node properties over time by writing a start value plus a delta scaled by the progress
 * t. In each tween init stores the goal and the duration, startWithTarget calls the base and then
 * reads the node, and update writes the result. Update therefore depends on a start having run
 * first. Several classes reuse another's update and differ only in how their start works out the
 * delta, so the order of base call and delta matters there.
 */
#include "platform/action/tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/node.h"

namespace qv {
namespace {
// Rounds first, then clamps before the cast: 127.5 gives 128, 300 gives 255, and -10 gives 0
// rather than wrapping.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

DelayTime* DelayTime::create(double duration) {
    return createAutoreleased<DelayTime>(duration);
}

MoveBy* MoveBy::create(double duration, Vec2 delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(double duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration, "MoveBy");
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Worked out from the start each time, so rounding does not add up over steps, and a position
    // set elsewhere meanwhile is overwritten.
    getTarget()->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(double duration, Vec2 position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(double duration, Vec2 position) {
    end_ = position;
    return initWithDuration(duration, "MoveTo");
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base call, which fills start_: going from x 100 to x 40 makes the delta -60.
    delta_ = end_ - start_;
}

ScaleTo* ScaleTo::create(double duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(double duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration, "ScaleTo");
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    getTarget()->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(double duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(double duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}

// Bypasses ScaleTo's start, which would take the factors as final scales. With a starting scale of
// 2 and a factor of 3 the delta is 2 * 3 - 2 = 4, ending at 6.
void ScaleBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // endX_/endY_ hold the factors here.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

RotateBy* RotateBy::create(double duration, float degrees) {
    return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(double duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration, "RotateBy");
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    getTarget()->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::create(double duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(double duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration, "RotateTo");
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // Whole turns are dropped, so 730 becomes 10; updates write the reduced angle, which points
    // the same way.
    start_ = std::fmod(start_, 360.0f);
    delta_ = std::fmod(end_ - start_, 360.0f);
    // The difference is less than a full turn, so one correction is enough: from 350 to 10 it is
    // -340, which becomes 20, and the node ends at 370. Exactly 180 either way is left as it is.
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

FadeTo* FadeTo::create(double duration, uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(double duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration, "FadeTo");
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    getTarget()->setOpacity(toByte(static_cast<float>(start_) + (static_cast<float>(end_) - start_) * t));
}

TintTo* TintTo::create(double duration, uint8_t r, uint8_t g, uint8_t b) {
    return createAutoreleased<TintTo>(duration, Color3B{r, g, b});
}

bool TintTo::init(double duration, Color3B color) {
    end_ = color;
    return initWithDuration(duration, "TintTo");
}

void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    Color3B c = target->getColor();
    start_[0] = c.r, start_[1] = c.g, start_[2] = c.b;
    delta_[0] = end_.r - start_[0], delta_[1] = end_.g - start_[1], delta_[2] = end_.b - start_[2];
}

void TintTo::update(float t) {
    getTarget()->setColor(Color3B{toByte(start_[0] + delta_[0] * t), toByte(start_[1] + delta_[1] * t),
                                  toByte(start_[2] + delta_[2] * t)});
}

TintBy* TintBy::create(double duration, int16_t dr, int16_t dg, int16_t db) {
    return createAutoreleased<TintBy>(duration, dr, dg, db);
}

bool TintBy::init(double duration, int16_t dr, int16_t dg, int16_t db) {
    by_[0] = dr, by_[1] = dg, by_[2] = db;
    // The colour is only a placeholder; startWithTarget replaces the delta made from it.
    return TintTo::init(duration, Color3B{});
}

void TintBy::startWithTarget(Node* target) {
    TintTo::startWithTarget(target);
    // Replaces the delta the base took from end_. Sums outside 0 to 255 are clamped only when
    // written: 200 with 100 added holds at 255 from t = 0.55 on.
    for (int i = 0; i < 3; ++i) delta_[i] = by_[i];
}

BezierBy* BezierBy::create(double duration, const BezierConfig& config) {
    return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(double duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration, "Bezier");
}

void BezierBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierBy::update(float t) {
    // Cubic Bezier from 0 through the control points to the end, relative to the start.
    float u = 1 - t;
    // The curve's own start is zero, so its term is left out. At t = 0.5 the weights are 0.375,
    // 0.375 and 0.125; at t = 1 only the end remains.
    Vec2 p = config_.controlPoint1 * (3 * u * u * t) + config_.controlPoint2 * (3 * u * t * t) +
             config_.endPosition * (t * t * t);
    getTarget()->setPosition(start_ + p);
}

BezierTo* BezierTo::create(double duration, const BezierConfig& config) {
    return createAutoreleased<BezierTo>(duration, config);
}

bool BezierTo::init(double duration, const BezierConfig& config) {
    absolute_ = config;
    return BezierBy::init(duration, config);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // absolute_ is left untouched, so a later start can measure afresh from where the node is
    // then.
    config_ = {absolute_.controlPoint1 - start_, absolute_.controlPoint2 - start_,
               absolute_.endPosition - start_};
}

}  // namespace qv
