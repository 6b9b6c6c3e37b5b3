// Runs an application on the desktop: starts SDL (its dummy drivers when
// headless), opens the window or a software surface, installs the TrueType
// text and SDL_mixer sound backends, calls the launch hook, then loops at the
// display's pace: input, one step of the director, drawing when something
// changed. Focus loss and minimising call the background hook, coming back
// the foreground hook. With a screenshot asked for, the loop writes a PNG
// once that much game time has passed (headless: as fast as it can) and ends.
// A driver (a scripted journey, a test) is called before every frame and may
// take screenshots and end the run; a headless run with a driver runs in
// virtual time as fast as it can (waiting for pictures being decoded, so
// that they land by the next frame as they would on a phone) and draws only
// for its screenshots. In the browser build the loop is handed to the
// browser, which calls it once per display refresh (platform/web/browser.h):
// there runDesktop never returns, and what its caller holds lives on.
// Depends on SDL2 (in the .cpp only) and the whole engine layer.
#pragma once

#include <functional>
#include <string>

#include "platform/desktop/desktop_options.h"

namespace qv {

class Application;

// What a driver may do between two frames.
class RunControl {
public:
    virtual ~RunControl() = default;
    // Draws the running scene as it is now and writes it as a PNG; false (and a log line) when it cannot.
    virtual bool screenshot(const std::string& path) = 0;
    // Ends the run before the next frame with this exit status.
    virtual void finish(int status) = 0;
};

using FrameDriver = std::function<void(RunControl&)>;

// The process exit status: 0 when the application ended normally.
int runDesktop(Application& app, const DesktopOptions& options, const std::string& windowTitle,
               FrameDriver driver = {});

}  // namespace qv
