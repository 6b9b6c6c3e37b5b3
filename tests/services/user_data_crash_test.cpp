// A process killed right after a setter returns keeps the value.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "platform/io/settings_store.h"
#include "services/user_data.h"
#include "support/child_process.h"
#include "support/test_support.h"

namespace {

class UserDataCrashTest : public qv::test::EngineTest {};

TEST_F(UserDataCrashTest, KilledRightAfterASetterReturnsKeepsTheValue) {
    UserData& data = *UserData::getInstance();
    data.initUserData();
    struct Case {
        const char* what;
        // Runs in the child process, while kept runs in the parent after the child is dead.
        std::function<void()> set;
        std::function<bool()> kept;
    };
    // The cases run in order on the same settings, so a later one may overwrite an earlier one:
    // booster 1004 is set to 0 and then to 6 by the full set. Zero is a telling value for it,
    // since the first-run count is 3.
    const Case cases[] = {
        {"gems", [&] { data.setUserGoals(575); }, [&] { return data.getUserGoals() == 575; }},
        {"stars", [&] { data.setLevelStar(9, 3); }, [&] { return data.getLevelStar(9) == 3; }},
        {"spend", [&] { data.setTotalSpendMoney(24.99f); },
         [&] { return data.getTotalSpendMoney() == 24.99f; }},
        {"booster", [&] { data.updatePropInfo(1004, 0); }, [&] { return data.getOnePropInfo(1004) == 0; }},
        {"all boosters",
         [&] {
             data.setPropInfo(PropInfo{9, 8, 7, 6, 5, 4, 3});
         },
         [&] { return data.getOnePropInfo(1001) == 9 && data.getOnePropInfo(2003) == 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qv::test::ChildProcess child([&](const qv::test::ChildProcess::Report& report) {
            c.set();
            // Sent only after the setter has returned. The child then sleeps for good, so it
            // cannot save anything through a normal exit before it is killed.
            report(1);
            for (;;) ::pause();
        });
        ASSERT_EQ(child.next(), 1);
        child.kill();
        qv::SettingsStore::resetInstance();  // read the disk as the next process would
        EXPECT_TRUE(c.kept());
    }
}

}  // namespace
