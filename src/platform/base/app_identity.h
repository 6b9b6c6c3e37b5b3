// Who the engine runs for. The engine knows no program by name: the program
// hands it its name, the name stamped into its settings file, the prefix of
// the environment variables that move its folders, and where its content is
// when nothing else says. Set it first thing, before any file is looked up:
// the folders are worked out from it once, on first use.
#pragma once

#include <string>

namespace qv {

struct AppIdentity {
    // The per-user data folder's name ($XDG_DATA_HOME/<name>/).
    std::string name = "Game";
    // The settings file's first line reads "<settingsTag>-settings 1".
    std::string settingsTag = "game";
    // $<prefix>_ASSETS and $<prefix>_DATA, when set, name the content and data
    // folders; "" reads no variable.
    std::string environmentPrefix;
    // The content folder used when the variable is not set and this folder
    // exists; otherwise the folder "assets" beside the running program.
    std::string defaultResourceRoot;
};

void setAppIdentity(AppIdentity identity);
AppIdentity appIdentity();

}  // namespace qv
