// The test harness: every test gets a fresh director on a 450 × 800 canvas,
// both random sources seeded, the wall clock frozen, the log captured, the
// content of the checkout's assets/ and an empty writable folder of its own.
// `tap`, `drag`, `pressBack`, `advance` and `runUntil` drive the game as a
// player and time would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/geometry.h"

namespace qv {
class Node;
}

namespace qv::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Advances virtual time in frames of 1/60 s (the last one shorter).
    void advance(double seconds);
    // Steps frames until `done` holds; false if `limit` seconds pass first.
    bool runUntil(const std::function<bool()>& done, double limit);
    // Steps frames while real time passes until `done` holds, for work that
    // other threads do (the network, the disk); false after `seconds`.
    bool waitUntil(const std::function<bool()>& done, double seconds = 10);

    void touchBegin(Vec2 p, int id = 0);
    void touchMove(Vec2 p, int id = 0);
    void touchEnd(Vec2 p, int id = 0);
    void tap(Vec2 p);
    // Press at `from`, move to `to` in a few steps, release there.
    void drag(Vec2 from, Vec2 to);
    void pressBack();
    // Taps the middle of the node called `name` somewhere below `under`; a failure when there is none.
    void tapNamed(Node* under, const std::string& name);

    // The test's own writable folder (removed after the test), ending in '/'.
    const std::string& dataDir() const { return dataDir_; }

    // Log lines written since the test began.
    const std::vector<std::string>& logLines() const { return *lines_; }
    bool logged(const std::string& fragment) const;

private:
    std::shared_ptr<std::vector<std::string>> lines_;
    std::string dataDir_;
};

}  // namespace qv::test
