// The director: runs one scene at a time, owns the scheduler, the action
// manager and the event dispatcher, and advances everything by one
// `step(dt)` of virtual time. Nothing here reads the wall clock; the
// desktop loop calls step at 60 Hz and tests and tools call it as fast as
// they like. The design canvas is 450 units wide; its visible height
// follows the window's aspect.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "platform/action/action_manager.h"
#include "platform/base/geometry.h"
#include "platform/base/ref.h"
#include "platform/runtime/event_dispatcher.h"
#include "platform/runtime/scheduler.h"

namespace qv {

class RenderBackend;
class Scene;

class Director {
public:
    static constexpr float kDesignWidth = 450;

    // The process-wide director; never destroyed (see reset()).
    static Director* getInstance();

    // Ends the running scene and clears every schedule, action, listener,
    // pending scene and posted task: a clean slate for tests and shutdown.
    void reset();

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actions_; }
    EventDispatcher* getEventDispatcher() { return &events_; }

    // Starts the first scene at once.
    void runWithScene(Scene* scene);
    // The new scene takes over at the end of the current (or next) step;
    // the old one exits then and is destroyed when that frame's pool drains.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }

    // The window size in pixels; the canvas stays 450 wide.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return {}; }
    Size getWinSize() const { return visibleSize_; }

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    // While paused, actions and schedules stand still; touches, keys and
    // posted tasks are still delivered.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // The frame loop's animation, stopped while the application is in the
    // background: a step then runs posted tasks only; no time passes and
    // nothing is drawn. Apart from pause(), which the game itself uses, so
    // coming back never resumes a game the player had paused.
    void stopAnimation() { animationStopped_ = true; }
    void startAnimation() { animationStopped_ = false; }
    bool isAnimationStopped() const { return animationStopped_; }

    // The screen's density in dots per inch, as the platform reports it (160 until it does).
    void setScreenDpi(int dpi) { screenDpi_ = dpi; }
    int getScreenDpi() const { return screenDpi_; }

    // Called with each scene as it starts running, the first one and every
    // replacement (empty: nobody is told).
    void setSceneObserver(std::function<void(Scene*)> observer) { sceneObserver_ = std::move(observer); }

    // One frame: posted tasks, actions, schedules, a pending scene change,
    // drawing (when a renderer is set), then the autorelease pool drains.
    void step(double dt);
    // Drawing only (the desktop loop draws after stepping).
    void drawScene();
    void setRenderer(RenderBackend* renderer) { renderer_ = renderer; }
    RenderBackend* getRenderer() const { return renderer_; }

    // Seconds of virtual time until the next action or timer is due
    // (infinity if none; per-frame updates are not counted).
    double timeToNextEvent() const;
    // Steps to the next due event, but at least `minStep` and at most
    // `maxStep`; returns the time stepped. Headless tools use this to run
    // minutes of play in milliseconds with callbacks in the same order.
    double stepToNextEvent(double minStep, double maxStep);
    // What calling stepToNextEvent again and again would do up to the first
    // step in which an action falls due or a schedule that is not idle
    // runs (Scheduler::setIdleWhile): the schedules run step by step as
    // they would, the actions are stepped once over the whole time.
    // Returns the time stepped.
    double stepToNextBusyEvent(double minStep, double maxStep);

    double getTotalTime() const { return totalTime_; }
    unsigned long long getFrameCount() const { return frames_; }

    // Thread-safe: runs `task` on the frame-loop thread at the start of the next step.
    void performOnFrameThread(std::function<void()> task);
    // Whether the caller is on the frame-loop thread: the one that steps the
    // director (before the first step, the one that made it).
    bool isOnFrameThread() const;

private:
    Director();
    void switchScene();
    void runPostedTasks();
    bool hasPostedTasks();
    // A step of `dt` after `idleFor` seconds the scheduler has run already
    // and the actions have not.
    void stepAfterIdleTime(double idleFor, double dt);

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    RenderBackend* renderer_ = nullptr;
    Size frameSize_{450, 800};
    Size visibleSize_{450, 800};
    double interval_ = 1.0 / 60;
    double totalTime_ = 0;
    unsigned long long frames_ = 0;
    bool paused_ = false;
    bool animationStopped_ = false;
    int screenDpi_ = 160;
    std::function<void(Scene*)> sceneObserver_;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace qv
