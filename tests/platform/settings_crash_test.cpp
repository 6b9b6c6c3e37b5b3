// Kills a process in the middle of saving its settings and checks what the
// next process reads: always a whole file, holding either the new values or
// the previous ones, and never less than what a finished flush promised.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/io/settings_store.h"
#include "support/child_process.h"
#include "support/test_support.h"

namespace qv {
namespace {

// Real file operations that stop the process for good after the n-th one.
class StoppingFiles : public SettingsFiles {
public:
    StoppingFiles(int stopAfter, test::ChildProcess::Report report)
        : stopAfter_(stopAfter), report_(std::move(report)) {}
    // Steps are counted from here on (loading the store is not counted).
    void startCounting() { counting_ = true; }

    int create(const std::string& path) override { return step(SettingsFiles::create(path)); }
    bool write(int fd, std::string_view data) override { return step(SettingsFiles::write(fd, data)); }
    bool sync(int fd) override { return step(SettingsFiles::sync(fd)); }
    bool close(int fd) override { return step(SettingsFiles::close(fd)); }
    bool exists(const std::string& path) override { return step(SettingsFiles::exists(path)); }
    bool rename(const std::string& from, const std::string& to) override {
        return step(SettingsFiles::rename(from, to));
    }
    bool syncFolder(const std::string& folder) override { return step(SettingsFiles::syncFolder(folder)); }

private:
    template <class T>
    T step(T result) {
        if (counting_ && ++done_ == stopAfter_) {
            report_(done_);
            for (;;) ::pause();  // wait here for the kill
        }
        return result;
    }

    int stopAfter_;
    test::ChildProcess::Report report_;
    int done_ = 0;
    bool counting_ = false;
};

class SettingsCrashTest : public test::EngineTest {};

TEST_F(SettingsCrashTest, KilledAtEveryStepOfASaveLeavesTheOldOrTheNewFile) {
    // The steps of a save over an existing file: create, write, sync, close
    // the temporary; look for the current file; keep it as the backup;
    // rename the new one in; sync the folder. The new values count from the
    // rename that puts the new file in place.
    constexpr int kSteps = 8;
    constexpr int kRenameIntoPlace = 7;
    for (int stopAfter = 1; stopAfter <= kSteps; ++stopAfter) {
        SCOPED_TRACE(stopAfter);
        {
            SettingsStore first(dataDir());
            first.setInt("n", 1);
            first.setString("note", "old");
            ASSERT_TRUE(first.flush());
        }
        test::ChildProcess child([&](const test::ChildProcess::Report& report) {
            StoppingFiles files(stopAfter, report);
            SettingsStore store(dataDir(), files);
            store.setInt("n", 2);
            store.setString("note", "new");
            files.startCounting();
            store.flush();
            report(-1);  // the save finished without stopping: the step count is wrong
        });
        ASSERT_TRUE(child.started());
        ASSERT_EQ(child.next(), stopAfter);
        child.kill();

        SettingsStore after(dataDir());
        int expected = stopAfter >= kRenameIntoPlace ? 2 : 1;
        EXPECT_EQ(after.getInt("n"), expected);
        EXPECT_EQ(after.getString("note"), expected == 2 ? "new" : "old");
        EXPECT_FALSE(logged("does not parse"));
    }
}

TEST_F(SettingsCrashTest, KilledAtRandomMomentsKeepsEveryFinishedFlush) {
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        int start = SettingsStore(dataDir()).getInt("counter");
        test::ChildProcess child([&](const test::ChildProcess::Report& report) {
            SettingsStore store(dataDir());
            for (int n = start + 1;; ++n) {
                store.setInt("counter", n);
                store.setString("padding", std::string(static_cast<std::size_t>(n % 97) * 40, 'x'));
                if (!store.flush()) ::_exit(2);
                report(n);  // only after flush has returned
            }
        });
        ASSERT_TRUE(child.started());
        int acknowledged = start;
        int waitFor = 1 + static_cast<int>(random() % 20);
        for (int i = 0; i < waitFor; ++i) acknowledged = child.next().value_or(acknowledged);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 400));
        child.kill();
        while (auto more = child.next()) acknowledged = *more;

        int stored = SettingsStore(dataDir()).getInt("counter");
        EXPECT_GE(stored, acknowledged);
        EXPECT_LE(stored, acknowledged + 1);
        EXPECT_FALSE(logged("does not parse"));
    }
}

}  // namespace
}  // namespace qv
