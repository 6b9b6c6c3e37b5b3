/*
 * Sets up the engine's process-wide objects for a test, drives them and puts them back. SetUp
 * resets the director and points log, clock, random sources and file access at test values;
 * TearDown undoes the log sink and clock and removes the folder. The stepping methods run frames
 * on the calling thread, whereas touches and keys go straight to the event dispatcher with no
 * frame between them, so a test that needs time to pass must step it itself.
 */
#include "support/test_support.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/io/file_utils.h"
#include "platform/render/texture_cache.h"
#include "platform/runtime/director.h"
#include "platform/scene/node.h"

namespace qv::test {

void EngineTest::SetUp() {
    lines_ = std::make_shared<std::vector<std::string>>();
    // The sink holds its own shared pointer rather than `this`, so the vector lives as long as the
    // sink does.
    auto lines = lines_;
    setLogSink([lines](const std::string& line) { lines->push_back(line); });
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(Size(450, 800));
    Lcg48::shared().seed(12345);
    SharedRandom::shared().seed(12345);
    Clock::freezeAt(1'800'000'000);

    FileUtils* files = FileUtils::getInstance();
    files->setResourceRoot(std::string(QV_SOURCE_DIR) + "/assets");
    files->setSearchPaths({"res", "game_ui"});
    // The seeded sources would give the same folder name in each test, so the name comes from
    // random_device.
    std::random_device entropy;
    auto dir = std::filesystem::temp_directory_path() / ("qv-test-" + std::to_string(entropy()));
    std::filesystem::create_directories(dir);
    dataDir_ = dir.string() + "/";
    files->setWritablePath(dataDir_);
    TextureCache::getInstance()->setPictureSet(1);  // a screen of 450 × 800 pixels
}

void EngineTest::TearDown() {
    Director::getInstance()->reset();
    Clock::set(nullptr);
    setLogSink(nullptr);
    std::error_code ec;
    // The error_code overload reports a failed removal instead of throwing out of TearDown.
    std::filesystem::remove_all(dataDir_, ec);
}

void EngineTest::advance(double seconds) {
    constexpr double frame = 1.0 / 60;
    Director* director = Director::getInstance();
    // The small bound stops rounding leftovers from adding a frame. A call with 0.04 steps 1/60
    // twice and then about 0.0067.
    while (seconds > 1e-9) {
        double dt = std::min(frame, seconds);
        director->step(dt);
        seconds -= dt;
    }
}

bool EngineTest::runUntil(const std::function<bool()>& done, double limit) {
    constexpr double frame = 1.0 / 60;
    for (double t = 0; t <= limit; t += frame) {
        // Asked before the step, so a condition that already holds costs no frame; the check after
        // the loop sees the last step.
        if (done()) return true;
        Director::getInstance()->step(frame);
    }
    return done();
}

bool EngineTest::waitUntil(const std::function<bool()>& done, double seconds) {
    // Real time from steady_clock, as the engine's Clock is frozen. A round steps 1/60 s but
    // sleeps about 1 ms, so virtual time can run well ahead.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Director::getInstance()->step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void EngineTest::touchBegin(Vec2 p, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(TouchPhase::Began, id, p);
}

void EngineTest::touchMove(Vec2 p, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(TouchPhase::Moved, id, p);
}

void EngineTest::touchEnd(Vec2 p, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(TouchPhase::Ended, id, p);
}

void EngineTest::tap(Vec2 p) {
    touchBegin(p);
    touchEnd(p);
}

void EngineTest::drag(Vec2 from, Vec2 to) {
    touchBegin(from);
    constexpr int steps = 4;
    // From 0 to 100 the moves land on 25, 50, 75 and 100.
    for (int i = 1; i <= steps; ++i) touchMove(from + (to - from) * (static_cast<float>(i) / steps));
    touchEnd(to);
}

void EngineTest::pressBack() {
    auto* events = Director::getInstance()->getEventDispatcher();
    events->dispatchKey(KeyCode::Back, true);
    events->dispatchKey(KeyCode::Back, false);
}

void EngineTest::tapNamed(Node* under, const std::string& name) {
    Node* node = under->findByName(name);
    // Ends tapNamed before the null node is used; the calling test continues.
    ASSERT_NE(node, nullptr) << name;
    Size size = node->getContentSize();
    // The middle is taken in the node's own space, (50, 20) for a size of 100 x 40, then converted
    // to the world space that touches use.
    tap(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
}

bool EngineTest::logged(const std::string& fragment) const {
    return std::any_of(lines_->begin(), lines_->end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace qv::test
