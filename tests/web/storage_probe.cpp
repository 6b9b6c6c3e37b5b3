// A page that saves again and again through the game's settings store, for
// the browser test of the player's data: reloaded in the middle of its saves,
// it must find the last whole save every time, never a broken file or a mix.
// It prints what it found, writes "probe.kept" once, then raises
// "probe.count" by one with a save per frame, printing each value saved.
#include <emscripten.h>

#include "platform/base/log.h"
#include "platform/io/settings_store.h"
#include "platform/web/browser.h"

namespace {
constexpr int kSaves = 40;
constexpr int kKept = 42;
int saved = 0;

void saveOne() {
    qv::SettingsStore* store = qv::SettingsStore::getInstance();
    int count = store->getInt("probe.count") + 1;
    store->setInt("probe.count", count);
    store->flush();
    qv::log("probe: saved %d", count);
    if (++saved == kSaves) {
        qv::log("probe: done");
        emscripten_cancel_main_loop();
    }
}
}  // namespace

int main() {
    qv::setUpBrowser();
    qv::SettingsStore* store = qv::SettingsStore::getInstance();
    qv::log("probe: found count=%d kept=%d", store->getInt("probe.count"), store->getInt("probe.kept"));
    store->setInt("probe.kept", kKept);
    store->flush();
    emscripten_set_main_loop(saveOne, 0, 1);
}
