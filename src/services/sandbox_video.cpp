/*
 * Covers the running scene with a layer that takes the input and shows a countdown, while a
 * separate game-time timer, started by play, removes the layer and reports the reward. The
 * countdown only displays the time left and does not trigger the end.
 */
#include "services/sandbox_video.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/io/layout_reader.h"
#include "platform/runtime/director.h"
#include "platform/scene/label.h"
#include "services/game_time.h"
#include "services/host_callbacks.h"

void SandboxVideo::play(double seconds) {
    // The timer's lambda holds this reference, so the layer is still a live object when the time
    // is up, even if its scene has let go of it. It stays null without a running scene or when
    // create fails.
    qv::RefPtr<SandboxVideo> video;
    if (qv::Scene* scene = qv::Director::getInstance()->getRunningScene()) {
        video = qv::RefPtr<SandboxVideo>(create(seconds));
        if (video) scene->addChild(video.get(), kZOrder);
    }
    // The video's own end, in game time: it rewards even if the scene it covered has gone meanwhile.
    runAfterGameTime(seconds, [video] {
        if (video) video->removeFromParent();
        HostCallbacks::onVideoCompleteCallBack("sandbox video");
    });
}

SandboxVideo* SandboxVideo::create(double seconds) {
    return qv::createAutoreleased<SandboxVideo>(seconds);
}

bool SandboxVideo::init(double seconds) {
    if (!Layer::init()) return false;
    qv::Director* director = qv::Director::getInstance();
    endsAt_ = director->getTotalTime() + seconds;
    auto* touches = qv::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Returning true claims the touch, which together with swallowing keeps it from the scene
    // below.
    touches->onTouchBegan = [](qv::Touch*, qv::Event*) { return true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    auto* keys = qv::EventListenerKeyboard::create();
    keys->onKeyReleased = [](qv::KeyCode, qv::Event* event) { event->stopPropagation(); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    // Without a layout countdown_ stays null, and showSecondsLeft then does nothing.
    if (qv::Node* layout = qv::LayoutReader::createNode(kLayout)) {
        // Authored 800 high; kept at its size and centred on taller or shorter screens.
        layout->setPositionY((director->getVisibleSize().height - 800) / 2);
        addChild(layout);
        countdown_ = layout->findByName("countdown");
    }
    // Sets the text at once, so that the authored text does not show until the first scheduled
    // update.
    showSecondsLeft();
    schedule([this](float) { showSecondsLeft(); }, 0.25, "countdown");
    return true;
}

void SandboxVideo::showSecondsLeft() {
    auto* label = dynamic_cast<qv::Label*>(countdown_);
    if (!label) return;
    double left = std::max(0.0, endsAt_ - qv::Director::getInstance()->getTotalTime());
    // Rounds up, so 4.2 seconds left show as 5 and 0.3 as 1. Taking off 1e-6 first keeps a
    // rounding excess such as 3.0000000001 from showing as 4.
    int seconds = static_cast<int>(std::ceil(left - 1e-6));
    label->setString("Your reward in " + std::to_string(seconds) + " s");
}
