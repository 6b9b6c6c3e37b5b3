/*
 * Runs a task after a stretch of game time by posting a check that posts itself again until the
 * due time has come.
 */
#include "services/game_time.h"

#include "platform/runtime/director.h"

namespace {
void runAt(double due, std::function<void()> task) {
    qv::Director* director = qv::Director::getInstance();
    director->performOnFrameThread([director, due, task = std::move(task)]() mutable {
        if (director->getTotalTime() >= due) {
            task();
        } else {
            // Moved, not copied: this closure runs once and is finished with the task.
            runAt(due, std::move(task));
        }
    });
}
}  // namespace

void runAfterGameTime(double seconds, std::function<void()> task) {
    runAt(qv::Director::getInstance()->getTotalTime() + seconds, std::move(task));
}
