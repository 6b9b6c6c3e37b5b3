// A page that plays the game's side of the desktop's sandbox host, for the
// browser test: a level started and a score posted (analytics lines on the
// console), a purchase (confirmed after a while of game time) and a rewarded
// video (watched in game time). It prints what the host reports back, with
// the game time it came at, and then that it is done.
#include <emscripten.h>

#include <string>

#include "platform/base/log.h"
#include "platform/io/settings_store.h"
#include "platform/runtime/director.h"
#include "platform/web/browser.h"
#include "services/desktop_host.h"
#include "services/host_bridge.h"

namespace {
constexpr double kFrame = 1.0 / 60;
int reports = 0;

void frame() {
    qv::Director* director = qv::Director::getInstance();
    director->step(kFrame);
    if (reports == 2 || director->getTotalTime() > 2 * DesktopHost::kVideoLength) {
        qv::log("probe: done");
        emscripten_cancel_main_loop();
    }
}
}  // namespace

int main() {
    qv::setUpBrowser();
    qv::Director* director = qv::Director::getInstance();
    for (const char* name : {"checkpay", "watchvedio"}) {
        director->getEventDispatcher()->addCustomEventListener(
            name, [name, director](qv::EventCustom* event) {
                ++reports;
                qv::log("probe: %s '%s' at %.2f s", name, event->getUserData().asString().c_str(),
                        director->getTotalTime());
            });
    }
    qv::SettingsStore::getInstance()->setBool("host.sandboxVideo", true);
    Host::install(std::make_unique<DesktopHost>());
    startLevel(3);
    commitLeaderBoard(2, 3);
    buyItem("com.quorvale.gems80");
    showVedioAD();
    emscripten_set_main_loop(frame, 0, 1);
}
