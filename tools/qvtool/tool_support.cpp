#include "tool_support.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "board/board_layer.h"
#include "platform/base/log.h"
#include "platform/io/file_utils.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sdl/software_canvas.h"
#include "platform/render/texture_cache.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "sim/sim_run.h"

namespace qvtool {
namespace {

std::shared_ptr<std::vector<std::string>> logLines = std::make_shared<std::vector<std::string>>();

}  // namespace

int levelNumberOf(const std::string& file) {
    std::string stem = std::filesystem::path(file).stem().string();
    const std::string prefix = "level";
    if (stem.size() <= prefix.size() || stem.size() > prefix.size() + 4 || stem.rfind(prefix, 0) != 0)
        return 0;
    std::optional<long long> n = parseWholeNumber(stem.substr(prefix.size()));
    return n ? static_cast<int>(*n) : 0;
}

std::string levelFileArgument(const std::string& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? std::filesystem::absolute(file).string() : file;
}

ScratchDataFolder::ScratchDataFolder() {
    std::error_code ec;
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
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

Arguments::Arguments(int argc, char** argv, std::vector<std::string> flags) {
    for (int i = 0; i < argc; ++i) {
        std::string item = argv[i];
        if (item.rfind("--", 0) != 0) {
            positionals_.push_back(item);
            continue;
        }
        bool isFlag = std::find(flags.begin(), flags.end(), item) != flags.end();
        if (isFlag) {
            options_.emplace_back(item, "");
        } else if (i + 1 < argc) {
            options_.emplace_back(item, argv[++i]);
        } else if (error_.empty()) {
            error_ = item + " needs a value";
        }
    }
}

bool Arguments::has(const std::string& option) const {
    return std::any_of(options_.begin(), options_.end(), [&](const auto& o) { return o.first == option; });
}

std::optional<std::string> Arguments::value(const std::string& option) const {
    for (const auto& [name, value] : options_) {
        if (name == option) return value;
    }
    return std::nullopt;
}

std::vector<std::string> Arguments::values(const std::string& option) const {
    std::vector<std::string> found;
    for (const auto& [name, value] : options_) {
        if (name == option) found.push_back(value);
    }
    return found;
}

bool Arguments::number(const std::string& option, std::optional<long long>& out, std::string& why) const {
    std::optional<std::string> text = value(option);
    if (!text) return true;
    out = parseWholeNumber(*text);
    if (!out) why = option + " expects a whole number, not \"" + *text + "\"";
    return out.has_value();
}

HeadlessEngine::HeadlessEngine(std::optional<long long> seed) {
    auto lines = logLines;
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
    return std::exchange(*logLines, {});
}

void runFrames(double seconds) {
    qv::Director* director = qv::Director::getInstance();
    for (double t = 0; t < seconds; t += director->getAnimationInterval()) {
        director->step(director->getAnimationInterval());
    }
}

namespace {
constexpr float kPixelsPerUnit = 2;  // of screenshots
}

bool saveScreenshot(const std::string& path, double seconds, std::string& why) {
    qv::Director* director = qv::Director::getInstance();
    qv::Size canvasSize = director->getVisibleSize();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("SDL does not start: ") + SDL_GetError();
        return false;
    }
    bool saved = false;
    {
        auto canvas = qv::SoftwareCanvas::create(static_cast<int>(canvasSize.width * kPixelsPerUnit),
                                                 static_cast<int>(canvasSize.height * kPixelsPerUnit));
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
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return saved;
}

int fail(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "qvtool %s: %s\n", command.c_str(), message.c_str());
    return 1;
}

BoardLayer* buildBoard(const Arguments& args, std::string& why) {
    std::optional<long long> level;
    if (!args.number("--level", level, why)) return nullptr;
    // A board pictured is drawn with the pictures of the screenshot's density.
    if (args.value("--screenshot"))
        qv::TextureCache::getInstance()->setPictureSet(qv::pictureSetFor(kPixelsPerUnit));
    BoardLayer* board = nullptr;
    if (level) {
        board = BoardLayer::createLayer(static_cast<int>(*level));
    } else if (args.positionals().size() == 1) {
        std::string file = levelFileArgument(args.positionals()[0]);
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
    qv::Director::getInstance()->getRunningScene()->addChild(board);
    return board;
}

}  // namespace qvtool
