/*
 * Serves the tool's commands: it checks and parses their arguments, runs the engine headless,
 * builds boards and saves pictures of them. A command reads its options first, then keeps a
 * HeadlessEngine alive while it works, because that constructor routes the log into logLines and
 * starts the scene buildBoard adds to. Board and picture failures come back as null or false with
 * the reason in a string, often the last line from takeLog, which the command can pass to fail.
 */
#include "tool_support.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "board/board_layer.h"
#include "board/level_file.h"
#include "platform/base/log.h"
#include "platform/io/file_utils.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sdl/software_canvas.h"
#include "platform/render/texture_cache.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "sim/sim_run.h"

namespace qvtool {
namespace {

// The log sink holds its own reference, so the lines outlive this global if something still logs
// while the program ends. takeLog swaps the contents and not the pointer, so both sides keep using
// one vector.
std::shared_ptr<std::vector<std::string>> logLines = std::make_shared<std::vector<std::string>>();

// A verb's help: its usage line, then its options with what each takes.
class HelpFormatter : public CLI::Formatter {
public:
    explicit HelpFormatter(std::string usage) : usage_(std::move(usage)) {}
    std::string make_usage(const CLI::App*, std::string) const override {
        return "usage: qvtool " + usage_ + "\n";
    }
    // What an option takes, as its declaration names it ("N", "FILE.png").
    std::string make_option_opts(const CLI::Option* option) const override {
        return option->get_option_text().empty() ? "" : " " + option->get_option_text();
    }

private:
    std::string usage_;
};

// How many single-letter edits turn `a` into `b`.
std::size_t editDistance(const std::string& a, const std::string& b) {
    // One row of the Levenshtein table: after pass i, row[j] is the distance from the first i
    // letters of a to the first j of b. Swapped letters count as two edits, so "--sede" is 2 away
    // from "--seed".
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The option of `app` nearest to a misspelt name, or "".
std::string nearestOption(const CLI::App& app, const std::string& name) {
    std::string nearest;
    std::size_t best = 3;  // a closer name than this is a slip of the finger
    for (const CLI::Option* option : app.get_options()) {
        for (const std::string& known : option->get_lnames()) {
            std::size_t distance = editDistance(name, "--" + known);
            if (distance < best) best = distance, nearest = "--" + known;
        }
    }
    return nearest;
}

// "unknown option --seeed (did you mean --seed?)" for the first argument
// that looks like an option and names none of `app`'s; "" when there is
// none. Looked for before anything else, so that the value of a misspelt
// option is not taken for a level file.
std::string unknownOption(const CLI::App& app, int argc, char** argv) {
    bool valueNext = false;  // the argument is the value of the option before it
    for (int i = 0; i < argc; ++i) {
        std::string argument = argv[i];
        // Passes over values, file names and negative numbers such as -5. The exchange clears the
        // flag as it is read, so it covers one argument.
        if (std::exchange(valueNext, false) || argument.size() < 2 || argument[0] != '-' ||
            parseWholeNumber(argument))
            continue;
        std::string name = argument.substr(0, argument.find('='));
        const CLI::Option* option = app.get_option_no_throw(name);
        if (!option) {
            std::string nearest = nearestOption(app, name);
            return "unknown option " + name + (nearest.empty() ? "" : " (did you mean " + nearest + "?)");
        }
        // A flag takes no value, and --seed=7 carries its own (name 6 characters, argument 8), so
        // only a bare --seed makes the next argument a value.
        valueNext = option->get_type_size() != 0 && name.size() == argument.size();
    }
    return "";
}
}  // namespace

CLI::Validator wholeNumber() {
    // CLI11 takes an empty answer as accepted and other text as the error. Negative numbers pass,
    // so limits need a Range check beside this one.
    return CLI::Validator(
        [](std::string& text) {
            return parseWholeNumber(text) ? std::string() : "expects a whole number, not \"" + text + "\"";
        },
        "N");
}

// Returns a status when the command should end at once, 0 after help and 2 for bad arguments, and
// nothing when it may go on. argv must start after the command's name, since every entry is
// parsed.
std::optional<int> readOptions(CLI::App& app, const char* usage, int argc, char** argv) {
    app.formatter(std::make_shared<HelpFormatter>(usage));
    app.set_help_flag("-h,--help", "prints this help");
    // "qvtool sim" gives "sim"; a name without a space stays whole, as npos + 1 is 0.
    std::string command = app.get_name().substr(app.get_name().find(' ') + 1);
    auto refuse = [&](const std::string& what) {
        std::fprintf(stderr, "qvtool %s: %s\nusage: qvtool %s\n", command.c_str(), what.c_str(), usage);
        return 2;
    };
    if (std::string unknown = unknownOption(app, argc, argv); !unknown.empty()) return refuse(unknown);
    try {
        // CLI11 takes the arguments last first.
        std::vector<std::string> arguments(argv, argv + argc);
        std::reverse(arguments.begin(), arguments.end());
        app.parse(arguments);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its handler has to stand first, or --help would
        // be refused with status 2.
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& error) {
        return refuse(error.what());
    }
    return std::nullopt;
}

void addLevelOptions(CLI::App& app, LevelChoice& choice) {
    CLI::Option* file = app.add_option("LEVEL.tmx", choice.file, "a level file");
    CLI::Option* number = app.add_option("--level", choice.number, "a level of the game (map/levelN.tmx)")
                              ->check(wholeNumber())
                              ->option_text("N");
    // Naming both is refused by the parser, but naming neither is not: buildBoard tests for that
    // itself.
    file->excludes(number);
}

int levelNumberOf(const std::string& file) {
    std::string stem = std::filesystem::path(file).stem().string();
    const std::string prefix = "level";
    // At most four characters may follow the prefix, which keeps the number within int.
    // "map/level12.tmx" gives 12; "level", "level12b" and "level12345" give 0.
    if (stem.size() <= prefix.size() || stem.size() > prefix.size() + 4 || stem.rfind(prefix, 0) != 0)
        return 0;
    std::optional<long long> n = parseWholeNumber(stem.substr(prefix.size()));
    return n ? static_cast<int>(*n) : 0;
}

std::string levelFileArgument(const std::string& file) {
    std::error_code ec;
    // A file found from the working directory becomes absolute, another name is returned
    // unchanged. With ec, a path that cannot be examined counts as no file instead of throwing.
    return std::filesystem::is_regular_file(file, ec) ? std::filesystem::absolute(file).string() : file;
}

ScratchDataFolder::ScratchDataFolder() {
    std::error_code ec;
    // The process id keeps tools running side by side apart. The sim workers, forked later, share
    // this folder and leave through _exit, which skips the destructor, so a finished worker does
    // not remove it under the others.
    path_ = std::filesystem::temp_directory_path(ec) / ("qvtool-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_, ec);
    previous_ = qv::FileUtils::getInstance()->getWritablePath();
    qv::FileUtils::getInstance()->setWritablePath(path_.string());
}

ScratchDataFolder::~ScratchDataFolder() {
    qv::FileUtils::getInstance()->setWritablePath(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::optional<long long> parseWholeNumber(const std::string& text) {
    long long n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be used up: "-5" passes, while "", "12x", "+5" and numbers beyond long
    // long do not.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

HeadlessEngine::HeadlessEngine(std::optional<long long> seed) {
    auto lines = logLines;
    // Set first, so that lines logged while the engine starts are kept too; the destructor
    // likewise removes the sink last.
    qv::setLogSink([lines](const std::string& line) { lines->push_back(line); });
    if (seed) sim::seedGame(*seed);
    qv::Director* director = qv::Director::getInstance();
    director->setFrameSize(qv::Size(450, 800));
    director->runWithScene(qv::Scene::create());
}

HeadlessEngine::~HeadlessEngine() {
    qv::Director::getInstance()->reset();
    qv::AutoreleasePool::current().drain();
    qv::setLogSink(nullptr);
}

std::vector<std::string> takeLog() {
    // Also empties the store, so a call before some work makes the next one return just that
    // work's lines.
    return std::exchange(*logLines, {});
}

void runFrames(double seconds) {
    qv::Director* director = qv::Director::getInstance();
    // Advances in fixed steps without waiting for the clock. The last frame may overrun: at an
    // interval of 0.25, 0.6 seconds take three frames, and 0 seconds take none.
    for (double t = 0; t < seconds; t += director->getAnimationInterval()) {
        director->step(director->getAnimationInterval());
    }
}

namespace {
constexpr float kPixelsPerUnit = 2;  // of screenshots
}

void useScreenshotPictures() {
    qv::TextureCache::getInstance()->setPictureSet(qv::pictureSetFor(kPixelsPerUnit));
}

bool saveScreenshot(const std::string& path, double seconds, std::string& why) {
    qv::Director* director = qv::Director::getInstance();
    // In scene units: at kPixelsPerUnit pixels each, 450 x 800 units give a canvas of 900 x 1600
    // pixels.
    qv::Size canvasSize = director->getVisibleSize();
    // SDL's software renderer draws into memory: it needs no video driver.
    auto canvas = qv::SoftwareCanvas::create(static_cast<int>(canvasSize.width * kPixelsPerUnit),
                                             static_cast<int>(canvasSize.height * kPixelsPerUnit));
    bool saved = false;
    if (canvas) {
        runFrames(seconds);
        qv::renderScene(director->getRunningScene(), canvas->backend(), canvasSize);
        saved = qv::savePng(canvas->readPixels(), path);
        // The textures give back their copies while the renderer still exists.
        director->reset();
        qv::AutoreleasePool::current().drain();
    }
    std::vector<std::string> lines = takeLog();
    if (!saved) why = lines.empty() ? "the picture could not be drawn" : lines.back();
    return saved;
}

// Hands back status 1, so a command can end with "return fail(...)"; readOptions uses 2 for
// arguments it refuses.
int fail(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "qvtool %s: %s\n", command.c_str(), message.c_str());
    return 1;
}

// On success the board is already a child of the running scene, in front of the backdrop, so a
// HeadlessEngine must exist. On failure the result is null and why is set. A number wins over a
// file.
BoardLayer* buildBoard(const LevelChoice& choice, std::string& why) {
    BoardLayer* board = nullptr;
    if (choice.number) {
        // A designer asking for a level that is not there is told so, not shown level 1.
        std::string name = level_file::contentName(static_cast<int>(*choice.number));
        // The limits are tested on the long long and before the lookup: 4294967297 cast to int is
        // 1 and would otherwise find level 1.
        if (*choice.number < 1 || *choice.number > 100000 ||
            !qv::FileUtils::getInstance()->isFileExist(name)) {
            why = "--level " + std::to_string(*choice.number) + ": there is no " + name +
                  " in the search paths";
            return nullptr;
        }
        board = BoardLayer::createLayer(static_cast<int>(*choice.number));
    } else if (!choice.file.empty()) {
        std::string file = levelFileArgument(choice.file);
        board = BoardLayer::createLayerFromFile(file, levelNumberOf(file));
    } else {
        why = "name one LEVEL.tmx or --level N";
        return nullptr;
    }
    if (!board) {
        // The last line says what finally stopped the build.
        std::vector<std::string> lines = takeLog();
        why = lines.empty() ? "no board could be built" : lines.back();
        return nullptr;
    }
    qv::Scene* scene = qv::Director::getInstance()->getRunningScene();
    addBackdrop(scene);
    scene->addChild(board, 1);
    return board;
}

// What the round's scene draws behind the board: the play background over
// the whole window (the board itself covers only the bands above and below it).
void addBackdrop(qv::Scene* scene) {
    qv::Texture2D* picture = qv::TextureCache::getInstance()->addImage("images/play_bg.jpg");
    if (!picture) return;
    qv::Sprite* backdrop = qv::Sprite::createWithTexture(picture);
    backdrop->setAnchorPoint(qv::Vec2(0, 0));
    qv::Size size = qv::Director::getInstance()->getVisibleSize();
    qv::Size pictureSize = backdrop->getContentSize();
    // Width and height scale apart, so the picture fills the window whatever its proportions: 900
    // x 1600 in 450 x 800 gives 0.5 each. The test keeps an empty picture from dividing by zero.
    if (pictureSize.width > 0 && pictureSize.height > 0)
        backdrop->setScale(size.width / pictureSize.width, size.height / pictureSize.height);
    scene->addChild(backdrop, 0);
}

bool isPngName(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // Case is ignored, so "shot.PNG" passes. tolower needs a value in the range of unsigned char,
    // hence the parameter's type.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png";
}

}  // namespace qvtool
