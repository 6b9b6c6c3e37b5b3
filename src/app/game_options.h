// The game's command line: the desktop options (window, headless runs,
// screenshots, folders) and the game's own: --level N straight into a round,
// --script FILE to play a journey, --trace FILE|- to write the trace, and
// --seed N to fix the game's random choices (so that a journey's swaps meet
// the same board every time).
// Unknown or malformed options give one line saying what is wrong and a
// usage line; --help lists everything. Built on CLI11.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/desktop_options.h"

struct GameOptions {
    qv::DesktopOptions desktop;
    int level = 0;  // 0: start on the main menu
    std::optional<long long> seed;
    std::string script;
    std::string trace;
};

struct GameCommandLine {
    std::optional<GameOptions> options;  // empty: print `output` and end with `exitStatus`
    int exitStatus = 0;
    std::string output;
    bool outputIsError = false;
};

// `args` without the program's name.
GameCommandLine parseGameCommandLine(const std::vector<std::string>& args);
