// The game in a web page: what the browser build does differently from the
// desktop one, which it otherwise shares. The content is the packed copy at
// "/assets"; the player's data folder lives in the browser's storage
// (web_settings_files.h); the browser's back button is the back key; sound
// starts with the player's first touch, as browsers require; and the frame
// loop belongs to the browser, which calls it once per display refresh, so
// nothing waits or spins between frames and a hidden page costs nothing.
// Depends on Emscripten and the engine's runtime.
#pragma once

#include <functional>

namespace qv {

// Before the platform opens: content and data folders, the back button, sound.
void setUpBrowser();

// Hands the loop to the browser: `frame` is called once per display refresh
// until it returns false; then the data is saved and the browser goes back
// from the page. Never returns (what the caller holds stays alive).
[[noreturn]] void runInBrowser(std::function<bool()> frame);

// Says in the console when the first frame is drawn, counted from the start of
// the page's loading.
void noteFrameDrawn();

}  // namespace qv
