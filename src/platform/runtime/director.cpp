#include "platform/runtime/director.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/base/log.h"
#include "platform/render/scene_renderer.h"
#include "platform/scene/scene.h"

namespace qv {
namespace {
// As for actions and timers: this close to due has come due.
constexpr double kTimeEpsilon = 1e-6;
// The most idle time passed over at once: a board that only waits still steps.
constexpr double kLongestIdleStretch = 1;
// The director is a singleton, so its thread can live here and keep <thread> out of the header.
std::atomic<std::thread::id> frameThread;
}  // namespace

Director* Director::getInstance() {
    // Deliberately never destroyed: nodes released during static destruction
    // still reach their scheduler and dispatcher.
    static Director* instance = new Director();
    return instance;
}

Director::Director() {
    frameThread.store(std::this_thread::get_id());
    events_.setSceneSource([this] { return running_.get(); });
}

void Director::reset() {
    if (running_) {
        RefPtr<Scene> old = running_;
        running_.reset();
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    next_.reset();
    actions_.removeAllActions();
    scheduler_.unscheduleAll();
    events_.removeAllEventListeners();
    events_.setEnabled(true);
    {
        std::lock_guard lock(postedMutex_);
        posted_.clear();
    }
    paused_ = false;
    animationStopped_ = false;
    totalTime_ = 0;
    frames_ = 0;
    AutoreleasePool::current().drain();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: refused a null scene");
        return;
    }
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    if (sceneObserver_) sceneObserver_(scene);
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: refused a null scene");
        return;
    }
    if (!running_) {
        runWithScene(scene);
        return;
    }
    next_ = scene;
}

void Director::switchScene() {
    RefPtr<Scene> old = running_;
    running_ = next_;
    next_.reset();
    if (old) {
        old->onExit();
        old->cleanup();
        // Destroyed when this frame's pool drains, not in the middle of the frame.
        old->retain();
        old->autorelease();
    }
    if (sceneObserver_) sceneObserver_(running_.get());
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::setFrameSize(Size pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        log("Director::setFrameSize: ignored a window of %gx%g", pixels.width, pixels.height);
        return;
    }
    frameSize_ = pixels;
    visibleSize_ = Size(kDesignWidth, kDesignWidth * pixels.height / pixels.width);
}

void Director::runPostedTasks() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(postedMutex_);
        tasks.swap(posted_);
    }
    for (auto& task : tasks) task();
}

bool Director::hasPostedTasks() {
    std::lock_guard lock(postedMutex_);
    return !posted_.empty();
}

void Director::performOnFrameThread(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(task));
}

bool Director::isOnFrameThread() const {
    return frameThread.load() == std::this_thread::get_id();
}

void Director::step(double dt) {
    if (!(dt >= 0)) {
        log("Director::step: ignored a negative step %g", dt);
        dt = 0;
    }
    stepAfterIdleTime(0, dt);
}

void Director::stepAfterIdleTime(double idleFor, double dt) {
    frameThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    runPostedTasks();
    if (animationStopped_) {
        AutoreleasePool::current().drain();
        return;
    }
    if (!paused_) {
        actions_.update(idleFor + dt);
        scheduler_.update(dt);
    }
    totalTime_ += dt;
    if (next_) switchScene();
    if (renderer_) drawScene();
    ++frames_;
    AutoreleasePool::current().drain();
}

void Director::drawScene() {
    if (renderer_ && running_) renderScene(running_.get(), *renderer_, visibleSize_);
}

double Director::timeToNextEvent() const {
    return std::min(actions_.timeToNextEvent(), scheduler_.timeToNextEvent());
}

double Director::stepToNextEvent(double minStep, double maxStep) {
    double dt = std::clamp(timeToNextEvent(), minStep, maxStep);
    step(dt);
    return dt;
}

double Director::stepToNextBusyEvent(double minStep, double maxStep) {
    if (paused_ || animationStopped_ || hasPostedTasks()) return stepToNextEvent(minStep, maxStep);
    // The schedules run step by step as before; only the actions wait, and
    // none of them falls due meanwhile, so their next event stays where it is.
    const double actionsDue = actions_.timeToNextEvent();
    double idleFor = 0;
    for (;;) {
        double dt =
            std::clamp(std::min(actionsDue - idleFor, scheduler_.timeToNextEvent()), minStep, maxStep);
        bool busy = idleFor + dt + kTimeEpsilon >= actionsDue || !scheduler_.isIdleFor(dt);
        // Far from anything, a whole step is taken now and then all the same.
        if (busy || idleFor + dt >= kLongestIdleStretch) {
            stepAfterIdleTime(idleFor, dt);
            return idleFor + dt;
        }
        scheduler_.update(dt);
        totalTime_ += dt;  // as the schedules see it
        idleFor += dt;
    }
}

}  // namespace qv
