/*
 * Checks that settings written to disk survive restarts, interrupted saves and failing file
 * operations. Tests build a SettingsStore on the fixture's data folder, change values in memory,
 * flush them, and then open a second store on the same folder to see what a new process would
 * read. A save goes through settings.txt.tmp, and the file it replaces stays behind as
 * settings.txt.bak. Faults come either from a FaultyFiles object handed to the store or from files
 * placed in the folder by hand, which has to happen before the store is built because it reads the
 * disk at construction.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/io/file_utils.h"
#include "platform/io/settings_store.h"
#include "support/test_support.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The real file operations, except that one chosen operation fails (as on a
// full disk) and every operation is counted.
class FaultyFiles : public SettingsFiles {
public:
    // Renames are picked by number because one save does two of them: the first keeps the previous
    // file, the second puts the new one in place. The number counts from the last time `renames`
    // was zero, so a test resets that counter before it arms the fault.
    std::string failing;  // "create", "write", "sync", "close", "rename:1", "rename:2", "syncFolder", "read"
    int reads = 0, creates = 0, renames = 0;

    std::optional<std::string> read(const std::string& path) override {
        ++reads;
        if (failing == "read") return fail<std::optional<std::string>>(EACCES, std::nullopt);
        return SettingsFiles::read(path);
    }
    int create(const std::string& path) override {
        ++creates;
        if (failing == "create") return fail(EACCES, -1);
        return SettingsFiles::create(path);
    }
    bool write(int fd, std::string_view data) override {
        // A full disk takes part of the data, then refuses the rest.
        if (failing != "write") return SettingsFiles::write(fd, data);
        // Half of the data really lands on disk, so the store is left with a partial temporary
        // file to clean up and not merely with an error code.
        SettingsFiles::write(fd, data.substr(0, data.size() / 2));
        return fail(ENOSPC, false);
    }
    bool sync(int fd) override { return failing == "sync" ? fail(EIO, false) : SettingsFiles::sync(fd); }
    bool close(int fd) override {
        // The real close runs even when a failure is to be reported; otherwise the descriptor
        // would stay open for the rest of the test run.
        bool closed = SettingsFiles::close(fd);
        return failing == "close" ? fail(EIO, false) : closed;
    }
    bool rename(const std::string& from, const std::string& to) override {
        // Counted before the comparison, so the first rename after a reset is "rename:1", not
        // "rename:0".
        ++renames;
        if (failing == "rename:" + std::to_string(renames)) return fail(EXDEV, false);
        return SettingsFiles::rename(from, to);
    }
    bool syncFolder(const std::string& folder) override {
        return failing == "syncFolder" ? fail(EIO, false) : SettingsFiles::syncFolder(folder);
    }

private:
    // Sets errno as a failing system call would and hands back the caller's failure value: -1,
    // false or an empty optional. The read override names T itself, because std::nullopt alone
    // would deduce the wrong type.
    template <class T>
    static T fail(int error, T result) {
        errno = error;
        return result;
    }
};

class SettingsStoreTest : public test::EngineTest {
protected:
    std::string file(const std::string& suffix = "") const { return dataDir() + "settings.txt" + suffix; }
    // The temporary stream is closed at the end of the statement, so the text is complete on disk
    // when this returns. Binary mode keeps line ends exactly as given.
    void writeFile(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // What a process starting now would read.
    int storedInt(const std::string& key) { return SettingsStore(dataDir()).getInt(key, -1); }
};

// An absent key yields the caller's default, or false when getBool is given none. A stored int
// converts on reading: 3 is true as a bool and 3.0f as a float. An empty key is reported in the
// log.
TEST_F(SettingsStoreTest, GettersFallBackToTheirDefaultsAndConvertLeniently) {
    SettingsStore store(dataDir());
    EXPECT_FALSE(store.getBool("music"));
    EXPECT_TRUE(store.getBool("music", true));
    EXPECT_EQ(store.getInt("nextlevel", 1), 1);
    EXPECT_EQ(store.getFloat("spent", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("name", "nobody"), "nobody");
    store.setInt("count", 3);
    EXPECT_TRUE(store.getBool("count"));
    EXPECT_EQ(store.getFloat("count"), 3.0f);
    EXPECT_TRUE(store.has("count"));
    EXPECT_FALSE(store.has("music"));
    store.setInt("", 5);
    EXPECT_TRUE(logged("empty key"));
}

// The inner scope ends the first store before the second is opened, so the values can only come
// from the file. The string holds a space and a percent sign, which would break the line format if
// written without escaping.
TEST_F(SettingsStoreTest, FlushedValuesAreWhatTheNextProcessReads) {
    {
        SettingsStore store(dataDir());
        store.setBool("music", true);
        store.setInt("usergoals", -7);
        store.setFloat("1setTotalSpendMoney", 3.98f);
        store.setString("who", "a b%c");
        ASSERT_TRUE(store.flush());
    }
    SettingsStore again(dataDir());
    EXPECT_TRUE(again.getBool("music"));
    EXPECT_EQ(again.getInt("usergoals"), -7);
    EXPECT_EQ(again.getFloat("1setTotalSpendMoney"), 3.98f);
    EXPECT_EQ(again.getString("who"), "a b%c");
}

// Entries this run never touches are carried over by a save; dropping them would lose data written
// by another version of the game.
TEST_F(SettingsStoreTest, KeepsEntriesItWasNotAskedAbout) {
    writeFile(file(), "game-settings 1\nint fromAnOlderVersion 4\nstring note hi\nend 2\n");
    SettingsStore store(dataDir());
    store.setInt("usergoals", 1);
    ASSERT_TRUE(store.flush());
    SettingsStore again(dataDir());
    EXPECT_EQ(again.getInt("fromAnOlderVersion"), 4);
    EXPECT_EQ(again.getString("note"), "hi");
    EXPECT_EQ(again.getInt("usergoals"), 1);
}

// The first save has no previous file to keep; the second moves the state with n = 1 to .bak and
// leaves n = 2 in the main file. The temporary file must be gone afterwards, and other users of
// the system get no read permission.
TEST_F(SettingsStoreTest, EachSaveKeepsThePreviousFileAsBackup) {
    SettingsStore store(dataDir());
    store.setInt("n", 1);
    ASSERT_TRUE(store.flush());
    store.setInt("n", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_NE(readFile(file()).find("int n 2"), std::string::npos);
    EXPECT_NE(readFile(file(".bak")).find("int n 1"), std::string::npos);
    EXPECT_FALSE(fs::exists(file(".tmp")));
    EXPECT_EQ(fs::status(file()).permissions() & fs::perms::others_read, fs::perms::none);
}

TEST_F(SettingsStoreTest, TouchesTheDiskOnlyForChangesAndReadsItOnce) {
    FaultyFiles files;
    SettingsStore store(dataDir(), files);
    // Taken after construction, so the final comparison shows that neither flushing nor the
    // hundred lookups read the disk again, however many reads loading needs.
    int readsAtLoad = files.reads;
    store.setInt("n", 1);
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(store.flush());
    store.setInt("n", 1);  // the same value again
    ASSERT_TRUE(store.flush());
    for (int i = 0; i < 100; ++i) EXPECT_EQ(store.getInt("n"), 1);
    // Three flushes, one file created: the second had nothing pending, and the third followed a
    // set that left the value as it was.
    EXPECT_EQ(files.creates, 1);
    EXPECT_EQ(files.reads, readsAtLoad);
}

TEST_F(SettingsStoreTest, LeftoverTemporaryFileIsDiscarded) {
    {
        SettingsStore store(dataDir());
        store.setInt("n", 1);
        ASSERT_TRUE(store.flush());
    }
    // The leftover is complete and would parse, yet it must not win: a temporary file that was
    // never renamed belongs to a save that did not finish, so the main file's 1 stands.
    writeFile(file(".tmp"), "game-settings 1\nint n 2\nend 1\n");
    EXPECT_EQ(storedInt("n"), 1);
    EXPECT_FALSE(fs::exists(file(".tmp")));
    EXPECT_TRUE(logged("interrupted save"));
}

// Without its end line the main file counts as damaged even though its one entry is readable. Its
// bytes are kept under .bad, and the value comes from the backup: 1, not 2.
TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndTheBackupLoaded) {
    writeFile(file(".bak"), "game-settings 1\nint n 1\nend 1\n");
    writeFile(file(), "game-settings 1\nint n 2\n");  // cut off
    SettingsStore store(dataDir());
    EXPECT_EQ(store.getInt("n"), 1);
    EXPECT_TRUE(logged("does not parse (line 2: cut off before the end line)"));
    EXPECT_TRUE(logged("restored the settings from the backup"));
    EXPECT_EQ(readFile(file(".bad")), "game-settings 1\nint n 2\n");
    // The next save puts a main file back even with nothing changed.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(storedInt("n"), 1);
}

// With both files damaged, both are moved aside, to .bad and .bak.bad, and the store still works
// with the callers' defaults.
TEST_F(SettingsStoreTest, NothingReadableMeansDefaults) {
    writeFile(file(), "garbage");
    writeFile(file(".bak"), "\x01\x02");
    SettingsStore store(dataDir());
    EXPECT_EQ(store.getInt("nextlevel", 1), 1);
    EXPECT_TRUE(logged("starting from the defaults"));
    EXPECT_TRUE(fs::exists(file(".bad")));
    EXPECT_TRUE(fs::exists(file(".bak.bad")));
}

TEST_F(SettingsStoreTest, MissingMainFileFallsBackToTheBackup) {
    // A crash between keeping the backup and renaming the new file in.
    writeFile(file(".bak"), "game-settings 1\nint n 1\nend 1\n");
    EXPECT_EQ(storedInt("n"), 1);
}

// Walks a save through a failure at each of its steps. Every case starts from a flushed n = 1,
// fails while saving n = 2, then saves again without the fault. The value in memory stays 2
// throughout, so the retry needs no new set.
TEST_F(SettingsStoreTest, FailedSaveIsReportedLeavesThePreviousFileAndIsRetried) {
    struct Case {
        const char* failing;
        const char* logLine;
        int visibleAfterFailure;  // what the next process reads
    };
    // Up to the second rename a new process still reads 1. A failing folder sync comes after the
    // new file is in place, so 2 is already visible, but flush still returns false because the
    // rename may not outlast a power cut.
    const Case cases[] = {
        {"create", "creating", 1},
        {"write", "writing", 1},
        {"sync", "syncing", 1},
        {"close", "closing", 1},
        {"rename:1", "keeping the previous file", 1},
        {"rename:2", "renaming", 1},
        {"syncFolder", "could not sync its folder", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        // All cases share one folder, so it is emptied first; otherwise a main or backup file from
        // the case before could supply the value.
        fs::remove_all(dataDir());
        fs::create_directories(dataDir());
        FaultyFiles files;
        SettingsStore store(dataDir(), files);
        store.setInt("n", 1);
        ASSERT_TRUE(store.flush());

        // The first flush may already have counted renames; from zero, "rename:1" and "rename:2"
        // refer to the save under test.
        files.renames = 0;
        files.failing = c.failing;
        store.setInt("n", 2);
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(logged(c.logLine));
        // Checked before storedInt, whose store would itself delete a leftover temporary file and
        // hide one left by the failed save.
        EXPECT_FALSE(fs::exists(file(".tmp")));
        EXPECT_EQ(storedInt("n"), c.visibleAfterFailure);
        EXPECT_EQ(store.getInt("n"), 2);

        files.failing.clear();
        files.renames = 0;
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(storedInt("n"), 2);
    }
}

// Provokes the failure with the real file operations: a folder sits where the temporary file
// should go, so it can be neither opened for writing nor removed as a file. The previous value 1
// stays readable.
TEST_F(SettingsStoreTest, RefusalFromTheSystemFailsCleanly) {
    SettingsStore store(dataDir());
    store.setInt("n", 1);
    ASSERT_TRUE(store.flush());
    fs::create_directory(file(".tmp"));  // the system now refuses to create the temporary file
    store.setInt("n", 2);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(logged("could not save, creating"));
    EXPECT_EQ(SettingsStore(dataDir()).getInt("n"), 1);
    EXPECT_TRUE(logged("could not remove"));
}

// A read error says nothing about the contents, which may be intact, so the file keeps its name.
// Only a file that was read and did not parse is moved aside.
TEST_F(SettingsStoreTest, UnreadableFileIsReportedNotMovedAside) {
    writeFile(file(), "game-settings 1\nint n 1\nend 1\n");
    FaultyFiles files;
    files.failing = "read";
    SettingsStore store(dataDir(), files);
    EXPECT_EQ(store.getInt("n", -1), -1);
    EXPECT_TRUE(logged("could not read"));
    EXPECT_TRUE(fs::exists(file()));
}

TEST_F(SettingsStoreTest, SharedStoreFollowsTheWritableFolder) {
    SettingsStore::getInstance()->setInt("n", 5);
    ASSERT_TRUE(SettingsStore::getInstance()->flush());
    EXPECT_EQ(SettingsStore::getInstance()->path(), file());

    std::string other = dataDir() + "other/";
    fs::create_directories(other);
    // Changing the writable folder makes getInstance serve that folder's settings; the new one is
    // empty, hence the default -1.
    FileUtils::getInstance()->setWritablePath(other);
    EXPECT_EQ(SettingsStore::getInstance()->getInt("n", -1), -1);

    FileUtils::getInstance()->setWritablePath(dataDir());
    SettingsStore::getInstance()->setInt("n", 6);  // not flushed
    // Resetting drops the unsaved 6 without writing it, so the next instance reads the flushed 5.
    SettingsStore::resetInstance();
    EXPECT_EQ(SettingsStore::getInstance()->getInt("n"), 5);
}

}  // namespace
}  // namespace qv
