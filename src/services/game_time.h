// Running something later in game time, for the desktop sandboxes that play
// a remote party's part (the host's store and videos, the social network):
// `task` runs on the frame-loop thread once Director::getTotalTime() has
// moved on by `seconds`. It rides on posted tasks, which run even while the
// game is paused, as a real store or network answers over a pause dialog.
#pragma once

#include <functional>

void runAfterGameTime(double seconds, std::function<void()> task);
