// The game in a real window on a virtual X display (Xvfb), played with a
// real mouse (xdotool): a click on the title screen's play button must take
// the player to the map, through the same input path a player's mouse takes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// A program started with extra environment variables; stopped (SIGTERM) and reaped when it goes.
class Child {
public:
    Child(std::vector<std::string> argv, const std::vector<std::string>& extraEnv,
          const std::string& output) {
        std::vector<std::string> env(extraEnv);
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        std::vector<char*> args, envp;
        for (auto& a : argv) args.push_back(a.data());
        for (auto& e : env) envp.push_back(e.data());
        args.push_back(nullptr), envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (posix_spawnp(&pid_, args[0], &files, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Child() { stop(); }
    bool started() const { return pid_ > 0; }
    // The exit status after SIGTERM, or -1 when it did not exit by itself.
    int stop() {
        if (pid_ <= 0) return status_;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return done();
}

// The play button's place in the title screen's layout (canvas units, y up).
std::pair<float, float> playButtonOnCanvas() {
    rapidjson::Document layout;
    layout.Parse(readFile(std::string(QV_SOURCE_DIR) + "/assets/game_ui/ui/mainmenu.json").c_str());
    for (const auto& child : layout["root"]["children"].GetArray()) {
        if (std::string(child["name"].GetString()) != "btn_play_node") continue;
        return {child["position"][0].GetFloat(), child["position"][1].GetFloat()};
    }
    return {-1, -1};
}

class WindowedTest : public qv::test::EngineTest {};

TEST_F(WindowedTest, AMouseClickOnPlayOpensTheMap) {
    int display = 0;
    std::unique_ptr<Child> xvfb;
    // A display number nobody uses: its lock file is free.
    for (int n = 140 + static_cast<int>(::getpid() % 40); n < 400 && !xvfb; ++n) {
        if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
        display = n;
        xvfb = std::make_unique<Child>(std::vector<std::string>{"Xvfb", ":" + std::to_string(n), "-screen",
                                                                "0", "800x1000x24", "-nolisten", "tcp"},
                                       std::vector<std::string>{}, dataDir() + "xvfb.txt");
    }
    ASSERT_TRUE(xvfb && xvfb->started()) << "Xvfb (scripts/setup installs it) did not start";
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(socket); }, 10s))
        << readFile(dataDir() + "xvfb.txt");
    const std::string displayVar = "DISPLAY=:" + std::to_string(display);

    std::string trace = dataDir() + "trace.jsonl";
    // The window's GL driver is the system's: its allocations are not the game's to answer for.
    Child game({QV_GAME_BINARY, "--size", "450x800", "--data", dataDir() + "game", "--trace", trace},
               {displayVar, "ASAN_OPTIONS=detect_leaks=0"}, dataDir() + "game.txt");
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(waitFor([&] { return readFile(trace).find("\"MainMenuScene\"") != std::string::npos; }, 20s))
        << readFile(dataDir() + "game.txt");
    std::this_thread::sleep_for(1500ms);  // the play button pops in

    auto [x, y] = playButtonOnCanvas();
    ASSERT_GE(x, 0);
    // The window is 450 x 800 pixels: one pixel a canvas unit, y down.
    std::string click = "xdotool search --sync --name '^Quorvale$' mousemove --window %1 " +
                        std::to_string(static_cast<int>(x)) + " " +
                        std::to_string(800 - static_cast<int>(y)) + " click 1 > '" + dataDir() +
                        "xdotool.txt' 2>&1";
    Child clicker({"sh", "-c", "DISPLAY=:" + std::to_string(display) + " timeout 20 " + click}, {},
                  dataDir() + "clicker.txt");
    EXPECT_TRUE(waitFor([&] { return readFile(trace).find("\"MapScene\"") != std::string::npos; }, 20s))
        << readFile(dataDir() + "xdotool.txt") << readFile(dataDir() + "game.txt");
    EXPECT_EQ(game.stop(), 0) << readFile(dataDir() + "game.txt");
}

}  // namespace
