// The handful of file operations the settings store is built from, behind a
// seam so that tests can make any one of them fail (a full disk, a folder
// that refuses writes, a rename that does not happen) or stop a process in
// the middle of a save. The default is plain POSIX. A failing operation
// returns false (or -1 / nothing) and leaves errno saying why.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

class SettingsFiles {
public:
    virtual ~SettingsFiles() = default;

    // The shared POSIX implementation.
    static SettingsFiles& posix();
    // The files the shared settings store uses: POSIX unless the platform
    // installs its own (the browser's, whose folder must also reach lasting storage).
    static SettingsFiles& platform();
    static void setPlatform(SettingsFiles* files);

    // The whole file; nothing when it is missing or cannot be read.
    virtual std::optional<std::string> read(const std::string& path);
    virtual bool exists(const std::string& path);
    // Creates or truncates a file for writing (owner read/write only); -1 on failure.
    virtual int create(const std::string& path);
    // Writes all of `data`, retrying short writes.
    virtual bool write(int fd, std::string_view data);
    virtual bool sync(int fd);
    virtual bool close(int fd);
    // Atomically replaces `to` with `from`.
    virtual bool rename(const std::string& from, const std::string& to);
    virtual bool remove(const std::string& path);
    // Makes the folder's entries (creations, renames) durable.
    virtual bool syncFolder(const std::string& folder);
};

}  // namespace qv
