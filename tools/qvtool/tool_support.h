// What qvtool's subcommands share: reading their options (CLI11), a headless engine with
// fixed seeds, log capture (a failure is one line), and building a board
// from a level file or a level number.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class BoardLayer;
namespace qv {
class Scene;
}  // namespace qv
namespace CLI {
class App;
class Validator;
}  // namespace CLI

namespace qvtool {

// A whole number written in full ("12", "-3"), or nothing.
std::optional<long long> parseWholeNumber(const std::string& text);

// Checks that an option's value is a whole number (see parseWholeNumber).
CLI::Validator wholeNumber();

// Reads a verb's options (`app` declares them; `usage` is the verb's usage
// line without "qvtool "). `--help` prints the verb's help on stdout; an
// unknown, misspelt or malformed option prints one line saying what is
// wrong and the usage line on stderr. The exit status in those cases, and
// nothing when the options are sound and the verb goes on.
std::optional<int> readOptions(CLI::App& app, const char* usage, int argc, char** argv);

// The level a verb works on: a LEVEL.tmx positional or --level N.
struct LevelChoice {
    std::string file;
    std::optional<long long> number;
};
// Declares LEVEL.tmx and --level on `app`, one excluding the other.
void addLevelOptions(CLI::App& app, LevelChoice& choice);

// A headless engine for the life of a command: log lines are kept (see
// takeLog) and, with a seed, the clock and both random sources are fixed.
// When it ends, the scene and everything it holds are freed.
class HeadlessEngine {
public:
    explicit HeadlessEngine(std::optional<long long> seed);
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;
};
// Log lines written since the engine started (or the last call), and forgets them.
std::vector<std::string> takeLog();
// Runs `seconds` of game time in frames, as the window would.
void runFrames(double seconds);
// Pictures loaded from now on come from the set a screenshot draws with, so
// that a board pictured is as sharp as the picture: call it before building.
void useScreenshotPictures();
// Draws the running scene into a PNG at two pixels per canvas unit, after
// `seconds` of game time (so that looping effects are under way). False,
// with the reason in `why`, when it cannot.
bool saveScreenshot(const std::string& path, double seconds, std::string& why);

// The player's own data is never read or written: for its life the game
// uses a fresh data folder of this process's own, removed afterwards.
class ScratchDataFolder {
public:
    ScratchDataFolder();
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

private:
    std::filesystem::path path_;
    std::string previous_;
};

// Whether a picture's file name ends in ".png" (the only kind written).
bool isPngName(const std::string& path);

// Prints "qvtool <command>: <message>" on stderr; returns the exit status for failures.
int fail(const std::string& command, const std::string& message);

// The level number in a file name such as "level12.tmx"; 0 when it has none.
int levelNumberOf(const std::string& file);
// A level file as the board reads it: a file on disk as it stands (made
// absolute), anything else as a content name ("map/level3.tmx").
std::string levelFileArgument(const std::string& file);

// What the round's scene draws behind the board, over the whole window.
void addBackdrop(qv::Scene* scene);

// Builds the board of the chosen level: the file, or --level N through the
// search paths (a level that is not there is a failure). Null on failure
// (the reason in `why`). The board is the running scene's child.
BoardLayer* buildBoard(const LevelChoice& choice, std::string& why);

}  // namespace qvtool
