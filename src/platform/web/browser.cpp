#include "platform/web/browser.h"

#include <emscripten.h>

#include <utility>

#include "platform/base/log.h"
#include "platform/io/file_utils.h"
#include "platform/runtime/director.h"
#include "platform/runtime/event_dispatcher.h"
#include "platform/web/web_settings_files.h"

namespace qv {
namespace {
// Where --preload-file puts the content in the page's file system.
constexpr const char* kContentFolder = "/assets";

std::function<bool()>& frameFunction() {
    static std::function<bool()> frame;
    return frame;
}

void callFrame() {
    if (frameFunction()()) return;
    emscripten_cancel_main_loop();
    log("web: the game has ended; leaving the page");
    saveDataFolder();
    // Back past the history entry of our own (page.js) to whatever came before the game.
    EM_ASM(history.go(-2));
}

}  // namespace

void setUpBrowser() {
    FileUtils* files = FileUtils::getInstance();
    files->setResourceRoot(kContentFolder);
    files->setWritablePath(dataFolder());
    useBrowserStorageForSettings();
}

void runInBrowser(std::function<bool()> frame) {
    frameFunction() = std::move(frame);
    // 0 frames per second: at the display's refresh (requestAnimationFrame).
    emscripten_set_main_loop(callFrame, 0, 1);
    __builtin_unreachable();
}

void noteFrameDrawn() {
    static bool noted = false;
    if (noted) return;
    noted = true;
    log("web: first frame drawn %.0f ms after the page began loading", emscripten_get_now());
}

}  // namespace qv

// The browser's back button (page.js).
extern "C" EMSCRIPTEN_KEEPALIVE void qv_back_pressed() {
    qv::EventDispatcher* events = qv::Director::getInstance()->getEventDispatcher();
    events->dispatchKey(qv::KeyCode::Back, true);
    events->dispatchKey(qv::KeyCode::Back, false);
}
