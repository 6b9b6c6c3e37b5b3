/*
 * Works as a state machine driven once per frame: frame() hands the current step to perform(),
 * which acts at once or passes drags and swaps to their own methods. The Progress that comes back
 * decides whether the script moves on, lets a frame pass, stays or stops. The step index, start
 * time and drag flag carry a step from one frame to the next, and fail() stores the message that
 * verdict() reads after the run.
 */
#include "app/journey_runner.h"

#include <charconv>
#include <cstdlib>

#include "app/scene_lookup.h"
#include "board/board_layer.h"
#include "board/move_player.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "services/host_callbacks.h"
#include "services/user_data.h"
#include "ui/node_text.h"

namespace {
constexpr int kTouchId = 0;
// A swap waits this long for the board to take a move, and then for it to come to rest.
constexpr double kBoardWaitSeconds = 60;

qv::Director* director() {
    return qv::Director::getInstance();
}

void touch(qv::TouchPhase phase, qv::Vec2 at) {
    director()->getEventDispatcher()->dispatchTouch(phase, kTouchId, at);
}

// "true"/"false" as a bool, whole numbers as an int, other numbers as a float, the rest as text.
qv::Value typedValue(const std::string& text) {
    // Each test must match the whole text: "12" becomes an int, "1e3" the number 1000, and "12abc"
    // stays text. A whole number too big for int fails from_chars and falls through to the
    // floating-point branch.
    if (text == "true" || text == "false") return text == "true";
    int whole = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
    if (ec == std::errc() && end == text.data() + text.size()) return whole;
    char* stop = nullptr;
    double number = std::strtod(text.c_str(), &stop);
    // strtod stops at the end of an empty string too, so without the empty check "" would become
    // 0.
    if (!text.empty() && stop == text.c_str() + text.size()) return number;
    return text;
}

qv::Node* visible(const std::string& name) {
    return scene_lookup::topmostVisible(director()->getRunningScene(), name);
}
}  // namespace

void JourneyRunner::frame(qv::RunControl& run) {
    // Steps that return Next share a frame: expect, expect, tap all run in one call, and the tap's
    // NextFrame ends it. Hold leaves next_ alone, so the same step is performed again on the next
    // frame.
    while (next_ < steps_.size()) {
        const JourneyStep& step = steps_[next_];
        if (!stepStarted_) {
            stepStarted_ = true;
            // Taken once per step, so stepTime() is exactly 0 on the step's first call, which
            // drag() relies on to send Began.
            stepStart_ = director()->getTotalTime();
            swapDragged_ = false;
        }
        Progress progress = perform(step, run);
        if (progress == Progress::Failed) {
            run.finish(1);
            return;
        }
        if (progress == Progress::Hold) return;
        ++next_;
        stepStarted_ = false;
        if (progress == Progress::NextFrame) return;
    }
    run.finish(0);
}

std::string JourneyRunner::verdict() const {
    // A stored failure wins. Steps left over without one mean the run stopped before the script
    // was done, and next_ names the first unfinished line.
    if (!failure_.empty()) return failure_;
    if (next_ < steps_.size())
        return "script line " + std::to_string(steps_[next_].line) + ": the game ended before it";
    return {};
}

double JourneyRunner::stepTime() const {
    return director()->getTotalTime() - stepStart_;
}

JourneyRunner::Progress JourneyRunner::fail(const std::string& what) {
    // Finds the line through next_, so it must be called before frame() moves on.
    failure_ = "script line " + std::to_string(steps_[next_].line) + ": " + what;
    return Progress::Failed;
}

JourneyRunner::Progress JourneyRunner::perform(const JourneyStep& step, qv::RunControl& run) {
    using Kind = JourneyStep::Kind;
    switch (step.kind) {
        case Kind::TapNode: {
            qv::Node* node = visible(step.name);
            if (!node) return fail("no visible node '" + step.name + "' to tap");
            // The point is worked out before the first touch, so the node is not read again once
            // handlers have run.
            qv::Vec2 at = scene_lookup::centreOnCanvas(node);
            touch(qv::TouchPhase::Began, at);
            touch(qv::TouchPhase::Ended, at);
            return Progress::NextFrame;
        }
        case Kind::TapPoint:
            touch(qv::TouchPhase::Began, step.from);
            touch(qv::TouchPhase::Ended, step.from);
            return Progress::NextFrame;
        case Kind::Drag:
            return drag(step);
        case Kind::Swap:
            return swap(step);
        case Kind::KeyBack:
            director()->getEventDispatcher()->dispatchKey(qv::KeyCode::Back, true);
            director()->getEventDispatcher()->dispatchKey(qv::KeyCode::Back, false);
            return Progress::NextFrame;
        case Kind::Wait:
            // The small tolerance keeps floating-point rounding in the elapsed time from costing
            // an extra frame.
            return stepTime() >= step.seconds - 1e-9 ? Progress::Next : Progress::Hold;
        case Kind::Until:
            // Visibility is tested before the deadline, so a node that shows up in the last frame
            // still passes, and 0 seconds means one immediate look.
            if (visible(step.name)) return Progress::Next;
            if (stepTime() >= step.seconds)
                return fail("no visible node '" + step.name + "' within " + std::to_string(step.seconds) +
                            " s");
            return Progress::Hold;
        case Kind::Expect:
            return visible(step.name) ? Progress::Next : fail("expected a visible node '" + step.name + "'");
        case Kind::ExpectNot:
            return visible(step.name) ? fail("did not expect a visible node '" + step.name + "'")
                                      : Progress::Next;
        case Kind::ExpectText: {
            std::string text;
            qv::Node* node = visible(step.name);
            if (!node || !nodeText(node, text)) return fail("expected a visible text '" + step.name + "'");
            if (text == step.value) return Progress::Next;
            return fail("'" + step.name + "' shows '" + text + "', not '" + step.value + "'");
        }
        case Kind::Screenshot:
            return run.screenshot(step.name) ? Progress::Next
                                             : fail("could not write the screenshot " + step.name);
        case Kind::HostPay:
            HostCallbacks::buyItemOk(step.name);
            return Progress::NextFrame;
        case Kind::HostPayFailed:
            HostCallbacks::buyItemFail("journey: the purchase failed");
            return Progress::NextFrame;
        case Kind::HostVideoDone:
            HostCallbacks::onVideoCompleteCallBack("journey: the video was watched");
            return Progress::NextFrame;
        case Kind::Data:
            UserData::getInstance()->setStoredValue(step.name, typedValue(step.value));
            return Progress::NextFrame;
    }
    return Progress::Next;
}

JourneyRunner::Progress JourneyRunner::drag(const JourneyStep& step) {
    double t = stepTime();
    // For 0.2 seconds from (100,100) to (200,100): Began at t = 0, Moved to (125,100) at t = 0.05,
    // and once t reaches 0.2, Moved and Ended at the target in one frame. A duration of 0 still
    // takes two frames, since the first only sends Began.
    if (t == 0) {
        touch(qv::TouchPhase::Began, step.from);
        return Progress::Hold;
    }
    float done = step.seconds > 0 ? static_cast<float>(std::min(1.0, t / step.seconds)) : 1.0f;
    touch(qv::TouchPhase::Moved, step.from + (step.to - step.from) * done);
    if (done < 1) return Progress::Hold;
    touch(qv::TouchPhase::Ended, step.to);
    return Progress::NextFrame;
}

JourneyRunner::Progress JourneyRunner::swap(const JourneyStep& step) {
    BoardLayer* board = scene_lookup::findBoard(director()->getRunningScene());
    if (!board) return fail("no board in the running scene to swap on");
    // stepTime() runs from the start of the step, so one limit covers both waits; swapDragged_
    // only picks the message.
    if (stepTime() > kBoardWaitSeconds) {
        return fail(swapDragged_ ? "the board did not come to rest after the swap"
                                 : "the board did not wait for a move");
    }
    // The swap that ends the round leaves the board busy with its bonus, or stopped.
    if (swapDragged_ && (board->isBonusTime || board->isGameOver)) return Progress::Next;
    // Serves both halves of the step: before the drag it waits until the board can take the swap,
    // after it until the effects are over.
    if (!move_player::isAtRest(*board)) return Progress::Hold;
    if (swapDragged_) return Progress::Next;
    if (move_player::dragCell(*board, step.row, step.col, step.direction) ==
        move_player::SwapOutcome::Ignored) {
        return fail("the board took no swap at " + std::to_string(step.row) + " " + std::to_string(step.col));
    }
    swapDragged_ = true;
    return Progress::Hold;
}
