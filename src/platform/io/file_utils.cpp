#include "platform/io/file_utils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/base/app_identity.h"
#include "platform/base/log.h"

namespace fs = std::filesystem;

namespace qv {
namespace {
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// The writable folder as an absolute path, ending in '/': the files the game
// writes there are named by absolute paths, which are read as they stand
// (a relative name would be looked for among the content instead).
std::string writableFolder(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return withSlash(ec ? path : absolute.lexically_normal().string());
}

// The value of $<prefix>_<what>, or "" when there is no prefix or the variable is not set.
std::string environment(const AppIdentity& identity, const char* what) {
    if (identity.environmentPrefix.empty()) return {};
    const char* value = std::getenv((identity.environmentPrefix + "_" + what).c_str());
    return value ? value : "";
}

std::string defaultRoot() {
    AppIdentity identity = appIdentity();
    if (std::string env = environment(identity, "ASSETS"); !env.empty()) return env;
    std::error_code ec;
    if (!identity.defaultResourceRoot.empty() && fs::is_directory(identity.defaultResourceRoot, ec))
        return identity.defaultResourceRoot;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("assets") : (exe.parent_path() / "assets").string();
}

// The desktop's per-user data folder: $XDG_DATA_HOME/<name>/, else ~/.local/share/<name>/.
std::string defaultWritable() {
    AppIdentity identity = appIdentity();
    if (std::string env = environment(identity, "DATA"); !env.empty()) return writableFolder(env);
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    fs::path base;
    if (dataHome && *dataHome) {
        base = dataHome;
    } else if (home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        std::error_code ec;
        base = fs::temp_directory_path(ec);
    }
    return withSlash((base / identity.name).string());
}

// A content name must stay inside the resource root.
bool climbsOut(const std::string& name) {
    for (const auto& part : fs::path(name)) {
        if (part == "..") return true;
    }
    return false;
}

// In blocks rather than byte by byte: a level is read again for every round the simulator plays.
std::optional<std::vector<uint8_t>> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> data;
    char block[16384];
    do {
        in.read(block, sizeof block);
        data.insert(data.end(), block, block + in.gcount());
    } while (in);
    if (in.bad()) return std::nullopt;
    return data;
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() = default;

void FileUtils::setResourceRoot(const std::string& root) {
    std::lock_guard lock(mutex_);
    root_ = root;
    found_.clear();
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard lock(mutex_);
    return rootLocked();
}

const std::string& FileUtils::rootLocked() const {
    if (root_.empty()) root_ = defaultRoot();
    return root_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard lock(mutex_);
    searchPaths_ = paths;
    found_.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

std::string FileUtils::resolveLocked(const std::string& name) const {
    if (name.empty()) return {};
    std::error_code ec;
    if (name.front() == '/') return fs::is_regular_file(name, ec) ? name : std::string();
    if (auto known = found_.find(name); known != found_.end()) return known->second;
    if (climbsOut(name))
        return failed(std::string(), "FileUtils: refused '%s', which climbs out of the resource folder",
                      name.c_str());
    for (const std::string& search : searchPaths_) {
        fs::path candidate = fs::path(rootLocked()) / search / name;
        if (fs::is_regular_file(candidate, ec)) return found_[name] = candidate.string();
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return resolveLocked(name);
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    auto data = readWhole(path);
    if (!data) return failed(data, "FileUtils: could not read '%s'", path.c_str());
    return data;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    auto data = getDataFromFile(name);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard lock(mutex_);
    writable_ = writableFolder(path);
    madeWritable_ = false;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard lock(mutex_);
    if (writable_.empty()) writable_ = defaultWritable();
    // Asked for on every settings read: the folder is made once, not looked at each time.
    if (!madeWritable_) {
        std::error_code ec;
        fs::create_directories(writable_, ec);
        if (ec)
            log("FileUtils: could not create the data folder '%s': %s", writable_.c_str(),
                ec.message().c_str());
        madeWritable_ = !ec;
    }
    return writable_;
}

}  // namespace qv
