// Runs an application on the desktop: starts SDL (its dummy drivers when
// headless), opens the window or a software surface, installs the TrueType
// text and SDL_mixer sound backends, calls the launch hook, then loops at the
// display's pace: input, one step of the director, drawing when something
// changed. Focus loss and minimising call the background hook, coming back
// the foreground hook. With a screenshot asked for, the loop writes a PNG
// once that much game time has passed (headless: as fast as it can) and ends.
// Depends on SDL2 (in the .cpp only) and the whole engine layer.
#pragma once

#include <string>

#include "platform/desktop/desktop_options.h"

namespace qv {

class Application;

// The process exit status: 0 when the application ended normally.
int runDesktop(Application& app, const DesktopOptions& options, const std::string& windowTitle);

}  // namespace qv
