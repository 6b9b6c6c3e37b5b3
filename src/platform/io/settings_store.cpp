/*
 * Keeps the settings in memory as a map and saves them as one text file with a backup. The
 * constructor loads the main file or, failing that, the backup; setters change only the map and
 * mark it dirty, and flush writes it out. A save fills a temporary file, syncs it, and then moves
 * files by rename, so an interruption at any step leaves a whole old or new state to load. One
 * mutex guards the entries and the dirty mark, a separate one the shared instance.
 */
#include "platform/io/settings_store.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/base/log.h"
#include "platform/io/file_utils.h"
#include "platform/io/settings_text.h"

namespace qv {
namespace {
std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}

// Owns the one shared store. Replacing or resetting it destroys the old object, so a pointer from
// getInstance is good only until then.
std::unique_ptr<SettingsStore>& shared() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

// Gives folders one spelling, so that comparing them in getInstance does not rebuild the store
// over a missing slash. An empty folder becomes "/".
std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// Reads errno as it is now, so it must be called before anything else can change it.
const char* why() {
    return std::strerror(errno);
}
}  // namespace

SettingsStore* SettingsStore::getInstance() {
    std::string folder = withSlash(FileUtils::getInstance()->getWritablePath());
    std::lock_guard lock(sharedMutex());
    auto& store = shared();
    // A changed writable path makes a new store, which loads from the new folder.
    if (!store || store->folder() != folder)
        store = std::make_unique<SettingsStore>(folder, SettingsFiles::platform());
    return store.get();
}

void SettingsStore::resetInstance() {
    std::lock_guard lock(sharedMutex());
    shared().reset();
}

// path_ is built from folder_, so folder_ must stay declared before it in the class. Loading takes
// no lock, as no other thread can know the object yet.
SettingsStore::SettingsStore(const std::string& folder, SettingsFiles& files)
    : files_(files), folder_(withSlash(folder)), path_(folder_ + kFileName) {
    load();
}

// --- Loading ---------------------------------------------------------------

void SettingsStore::load() {
    const std::string temporary = path_ + ".tmp";
    if (files_.exists(temporary)) {
        // A save that never reached its rename: the file it replaced is still whole.
        if (files_.remove(temporary)) {
            log("settings: discarded '%s' left by an interrupted save", temporary.c_str());
        } else {
            log("settings: could not remove '%s' left by an interrupted save: %s", temporary.c_str(), why());
        }
    }
    // Tells a damaged file from a missing one: on a first run neither file exists, both flags stay
    // false and nothing is logged about defaults.
    bool mainCorrupt = false;
    if (loadFrom(path_, mainCorrupt)) return;
    bool backupCorrupt = false;
    // Besides a damaged main file, this covers a save cut off between its two renames, when only
    // the backup is there.
    if (loadFrom(path_ + ".bak", backupCorrupt)) {
        log("settings: restored the settings from the backup '%s.bak'", path_.c_str());
        dirty_ = true;  // the next flush puts a main file back
        return;
    }
    if (mainCorrupt || backupCorrupt) log("settings: nothing readable is left; starting from the defaults");
}

bool SettingsStore::loadFrom(const std::string& path, bool& wasCorrupt) {
    std::optional<std::string> text = files_.read(path);
    if (!text) {
        // A missing file is normal and stays quiet; other reasons are logged. This relies on read
        // leaving errno as the failure set it.
        if (errno != ENOENT) log(LogLevel::Warning, "settings: could not read '%s': %s", path.c_str(), why());
        return false;
    }
    std::string error;
    std::optional<ValueMap> entries = settings_text::parse(*text, &error);
    if (!entries) {
        wasCorrupt = true;
        log("settings: '%s' does not parse (%s)", path.c_str(), error.c_str());
        // Takes the damaged file out of the way. If it stayed, the next save would rename it over
        // the backup, which may be the only good copy.
        moveAside(path);
        return false;
    }
    // Reached only after a full parse, so a failed file leaves the entries as they were.
    entries_ = std::move(*entries);
    return true;
}

void SettingsStore::moveAside(const std::string& path) {
    const std::string aside = path + ".bad";
    if (files_.rename(path, aside)) {
        log("settings: moved it aside to '%s'", aside.c_str());
    } else {
        log("settings: could not move '%s' aside: %s", path.c_str(), why());
    }
}

// --- Saving ----------------------------------------------------------------

bool SettingsStore::flush() {
    // Held during the file work too, so reads and changes from other threads wait until the save
    // is done.
    std::lock_guard lock(mutex_);
    if (!dirty_) return true;
    // On failure dirty_ stays set, so the next flush tries the whole save again.
    if (!writeTemporary(settings_text::format(entries_)) || !commit()) return false;
    dirty_ = false;
    return true;
}

bool SettingsStore::writeTemporary(const std::string& text) {
    const std::string temporary = path_ + ".tmp";
    int fd = files_.create(temporary);
    if (fd < 0)
        return failed(false, "settings: could not save, creating '%s' failed: %s", temporary.c_str(), why());
    // This local hides the helper failed used just above, so the error path below calls log
    // directly.
    const char* failed = nullptr;
    if (!files_.write(fd, text)) {
        failed = "writing";
    } else if (!files_.sync(fd)) {
        // The data must be on disk before the renames, or a power cut could leave the new name on
        // an incomplete file.
        failed = "syncing";
    }
    // Taken before close, which may overwrite it. The descriptor is closed whatever happened, and
    // a close error counts only if nothing failed earlier.
    int error = errno;
    bool closed = files_.close(fd);
    if (!failed && !closed) {
        failed = "closing";
        error = errno;
    }
    if (!failed) return true;
    log("settings: could not save, %s '%s' failed: %s", failed, temporary.c_str(), std::strerror(error));
    files_.remove(temporary);
    return false;
}

// The order matters: main to backup, temporary to main, then the folder sync. Stopped after the
// first rename, the disk has no main file but a whole backup, and load discards the temporary and
// restores from that backup.
bool SettingsStore::commit() {
    const std::string temporary = path_ + ".tmp";
    const std::string backup = path_ + ".bak";
    // There is no main file on the first save, nor after a save whose second rename failed.
    // Skipping the rename then leaves the existing backup alone.
    if (files_.exists(path_) && !files_.rename(path_, backup)) {
        log("settings: could not save, keeping the previous file as '%s' failed: %s", backup.c_str(), why());
        files_.remove(temporary);
        return false;
    }
    if (!files_.rename(temporary, path_)) {
        // The previous state is whole in the backup, which loading falls back to.
        log("settings: could not save, renaming '%s' into place failed: %s", temporary.c_str(), why());
        files_.remove(temporary);
        return false;
    }
    // The new file is already in place here, but its rename may not outlast a power cut. Returning
    // false keeps the store dirty, so the next flush saves again.
    if (!files_.syncFolder(folder_))
        return failed(false, "settings: saved '%s' but could not sync its folder: %s", path_.c_str(), why());
    return true;
}

// --- Values ----------------------------------------------------------------

const Value* SettingsStore::find(const std::string& key) const {
    // Takes no lock itself: callers hold mutex_ and use the pointer only while they do, since a
    // change to the map could make it stale.
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

bool SettingsStore::has(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return find(key) != nullptr;
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) const {
    std::lock_guard lock(mutex_);
    // The default stands in only for a missing key; a stored value of another type goes through
    // Value's own conversion.
    const Value* v = find(key);
    return v ? v->asBool() : defaultValue;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    const Value* v = find(key);
    return v ? v->asInt() : defaultValue;
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const Value* v = find(key);
    return v ? v->asFloat() : defaultValue;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(mutex_);
    const Value* v = find(key);
    // Returned as a copy, so the caller can use it after the lock is gone.
    return v ? v->asString() : defaultValue;
}

void SettingsStore::set(const std::string& key, Value value) {
    if (key.empty()) {
        log("settings: refused a value with an empty key");
        return;
    }
    std::lock_guard lock(mutex_);
    Value& slot = entries_[key];
    // Setting the value already stored does not mark the store dirty, so repeated sets cost no
    // disk write.
    if (slot == value) return;
    slot = std::move(value);
    dirty_ = true;
}

// This and the setters below only wrap the value; set does the locking, so they must not lock as
// well.
void SettingsStore::setBool(const std::string& key, bool value) {
    set(key, Value(value));
}
void SettingsStore::setInt(const std::string& key, int value) {
    set(key, Value(value));
}
void SettingsStore::setFloat(const std::string& key, float value) {
    set(key, Value(value));
}
void SettingsStore::setString(const std::string& key, const std::string& value) {
    set(key, Value(value));
}

}  // namespace qv
