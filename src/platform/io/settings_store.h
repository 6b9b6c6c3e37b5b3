// The key-value settings store: typed bool, int, float and string values
// with get-with-default, set and an explicit flush, kept in "settings.txt"
// in the writable folder (text format in settings_text.h).
//
// What was last flushed is never lost. A flush writes "settings.txt.tmp",
// syncs it, moves the current file to "settings.txt.bak", renames the new
// one into place and syncs the folder, so a crash at any point leaves
// either the new file or the previous one. Loading discards a leftover
// ".tmp", moves a file that does not parse aside to "settings.txt.bad"
// (with a log line) and falls back to the backup, then to defaults. A
// failed flush (full disk, unwritable folder) says so in the log and in its
// result, leaves the previous file readable and is retried by the next one.
// Keys the game does not know are kept. A flush with nothing changed does
// not touch the disk. Depends on: FileUtils (the folder), SettingsFiles.
#pragma once

#include <mutex>
#include <string>

#include "platform/base/value.h"
#include "platform/io/settings_files.h"

namespace qv {

class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.txt";

    // The store of FileUtils' writable folder, loaded on first use and again
    // whenever that folder changes. Do not keep the pointer across such a change.
    static SettingsStore* getInstance();
    // Drops the shared store; the next getInstance reads the folder afresh,
    // as a new process would.
    static void resetInstance();

    // A store over `folder` (ending in '/' or not), loaded at once.
    explicit SettingsStore(const std::string& folder, SettingsFiles& files = SettingsFiles::posix());
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = {}) const;
    bool has(const std::string& key) const;

    // Setting changes memory only; flush() writes. An empty key is refused.
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    // Writes every entry durably; false (and a log line) when it could not.
    bool flush();

    const std::string& folder() const { return folder_; }
    const std::string& path() const { return path_; }

private:
    void load();
    // True when `path` held a well-formed file (now in entries_).
    bool loadFrom(const std::string& path, bool& wasCorrupt);
    void moveAside(const std::string& path);
    bool writeTemporary(const std::string& text);
    bool commit();
    void set(const std::string& key, Value value);
    const Value* find(const std::string& key) const;

    SettingsFiles& files_;
    std::string folder_;
    std::string path_;
    mutable std::mutex mutex_;
    ValueMap entries_;
    bool dirty_ = false;
};

}  // namespace qv
