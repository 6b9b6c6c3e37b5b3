// The desktop entry point. Until the window backend exists this runs the
// engine headless for a moment of game time and says so.
#include <cstdio>

#include "platform/runtime/director.h"
#include "platform/scene/scene.h"

int main() {
    std::printf("Quorvale: no window yet; running the headless runtime for one second of game time\n");
    qv::Director* director = qv::Director::getInstance();
    director->runWithScene(qv::Scene::create());
    for (int frame = 0; frame < 60; ++frame) director->step(director->getAnimationInterval());
    director->reset();
    std::printf("Quorvale: headless runtime stepped %d frames\n", 60);
    return 0;
}
