// Finding and reading content files, and the writable folder for the
// player's data. Content names are relative ("map/level1.tmx") and are
// looked up under the resource root in each search path in turn ("res",
// then "game_ui"); a name may not climb out of the root with "..". Absolute
// paths (files the game wrote itself) are used as they stand.
// Thread-safe: loaders may read files off the frame-loop thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv {

class FileUtils {
public:
    static FileUtils* getInstance();

    // The folder holding the search paths. Default: $<prefix>_ASSETS, else
    // the program's default content folder, else the folder "assets" beside
    // the running program (see app_identity.h).
    void setResourceRoot(const std::string& root);
    std::string getResourceRoot() const;
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;

    // The full path of an existing file, or "" when no search path has it.
    // Content names found once are remembered (content does not move while
    // the game runs; effects played for every cleared piece look theirs up
    // again and again) until the root or the search paths change.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& name) const;
    std::optional<std::string> getStringFromFile(const std::string& name) const;

    // Where the player's data lives, ending in '/'. Default: $<prefix>_DATA,
    // else the desktop's per-user data folder for the program's name
    // ($XDG_DATA_HOME/<name>/, else ~/.local/share/<name>/). Created on demand.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

private:
    FileUtils();
    std::string resolveLocked(const std::string& name) const;
    const std::string& rootLocked() const;

    mutable std::mutex mutex_;
    mutable std::string root_;  // "" until set or first needed
    std::vector<std::string> searchPaths_{"res", "game_ui"};
    mutable std::string writable_;
    mutable bool madeWritable_ = false;
    mutable std::unordered_map<std::string, std::string> found_;
};

}  // namespace qv
