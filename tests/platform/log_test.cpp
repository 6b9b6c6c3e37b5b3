// The log's levels and the helper that reports a failure and returns.
#include <gtest/gtest.h>

#include <optional>

#include "platform/base/log.h"
#include "support/test_support.h"

namespace qv {
namespace {

class LogTest : public test::EngineTest {
protected:
    void TearDown() override {
        setLogLevel(LogLevel::Info);
        EngineTest::TearDown();
    }
};

TEST_F(LogTest, LinesBelowTheChosenLevelAreDropped) {
    log(LogLevel::Debug, "hidden %d", 1);
    log("shown %d", 2);
    setLogLevel(LogLevel::Warning);
    EXPECT_EQ(logLevel(), LogLevel::Warning);
    log("hidden %d", 3);
    log(LogLevel::Warning, "shown %d", 4);
    log(LogLevel::Error, "shown %d", 5);
    setLogLevel(LogLevel::Debug);
    log(LogLevel::Debug, "shown %d", 6);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"shown 2", "shown 4", "shown 5", "shown 6"}));
}

TEST_F(LogTest, AFailureIsReportedAndItsResultHandedBack) {
    auto read = [](bool broken) -> std::optional<int> {
        if (broken) return failed(std::nullopt, "Reader: %s: %s", "a.txt", "broken");
        return 7;
    };
    EXPECT_EQ(read(false), 7);
    EXPECT_TRUE(logLines().empty());
    EXPECT_EQ(read(true), std::nullopt);
    EXPECT_EQ(failed(false, "Reader: %d", 2), false);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Reader: a.txt: broken", "Reader: 2"}));
    // A failure is a warning: it stays when information is hidden, and goes when warnings are.
    setLogLevel(LogLevel::Warning);
    failed(nullptr, "kept");
    setLogLevel(LogLevel::Error);
    failed(nullptr, "dropped");
    EXPECT_EQ(logLines().back(), "kept");
}

}  // namespace
}  // namespace qv
