// How long a round's pictures take to load: what a round of level 3 reads
// (the element and effect sheets, the background, the board squares and
// frame, both number fonts, the booster tip, the colour bomb's star), decoded
// into textures through the engine's caches, as a round asks for them.
// Argument 0: the picture set (1 for a 450-pixel-wide screen, 3 for a
// 1080-pixel-wide phone). Argument 1: 0 warm, the files in the system's file
// cache (a second round); 1 cold, each file dropped from that cache before
// every load (a round after the files were last read long ago). Uploads to
// the renderer come with the first frame drawn and are not counted.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/io/bitmap_font.h"
#include "platform/io/file_utils.h"
#include "platform/io/picture_sets.h"
#include "platform/render/sprite_frame_cache.h"
#include "platform/render/texture_cache.h"

namespace {

const char* const kSheets[] = {"map/elements/elements_re.plist", "effect/effects.plist"};
const char* const kFonts[] = {"number/moves.fnt", "number/number2.fnt"};
const char* const kPictures[] = {
    "images/play_bg.jpg",           "map/elements/tile.png",        "map/elements/tile1.png",
    "ui/play_kuang_side.png",       "ui/play_kuang_corner_nei.png", "ui/play_kuang_corner_wai.png",
    "images/item_neibu_icon_1.png", "effect/fx_target_marker.png",  "other/shootting_star_1.png"};
// The sheets' and the fonts' own pictures.
const char* const kPages[] = {"map/elements/elements_re.png", "effect/effects.png", "number/moves.png",
                              "number/number2.png"};

void emptyCaches() {
    qv::BitmapFont::removeAllFonts();
    qv::SpriteFrameCache::getInstance()->removeAllSpriteFrames();
    qv::TextureCache::getInstance()->removeAllTextures();
}

// Every file a load reads, in the set it reads them from.
std::vector<std::string> filesRead(int set) {
    qv::FileUtils* files = qv::FileUtils::getInstance();
    std::vector<std::string> paths;
    for (const char* name : kSheets) paths.push_back(files->fullPathForFilename(name));
    for (const char* name : kFonts) paths.push_back(files->fullPathForFilename(name));
    for (const char* name : kPictures) paths.push_back(qv::findPictureFile(name, set).path);
    for (const char* name : kPages) paths.push_back(qv::findPictureFile(name, set).path);
    return paths;
}

void dropFromFileCache(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0) continue;
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        close(fd);
    }
}

// Loads everything; false when something could not be read.
bool loadRound(std::size_t& pixels) {
    bool ok = true;
    for (const char* sheet : kSheets)
        ok = qv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet) && ok;
    for (const char* font : kFonts) ok = qv::BitmapFont::load(font) != nullptr && ok;
    for (const char* name : kPictures) ok = qv::TextureCache::getInstance()->addImage(name) != nullptr && ok;
    for (const char* name : kPages) {
        qv::Texture2D* page = qv::TextureCache::getInstance()->getTextureForKey(name);
        ok = page != nullptr && ok;
        if (page) pixels += static_cast<std::size_t>(page->getPixelsWide()) * page->getPixelsHigh();
    }
    for (const char* name : kPictures) {
        if (qv::Texture2D* t = qv::TextureCache::getInstance()->getTextureForKey(name))
            pixels += static_cast<std::size_t>(t->getPixelsWide()) * t->getPixelsHigh();
    }
    return ok;
}

void BM_LoadRoundPictures(benchmark::State& state) {
    const int set = static_cast<int>(state.range(0));
    const bool cold = state.range(1) != 0;
    qv::setLogSink([](const std::string&) {});
    qv::TextureCache::getInstance()->setPictureSet(set);
    std::vector<std::string> paths = filesRead(set);
    std::size_t pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        emptyCaches();
        if (cold) dropFromFileCache(paths);
        pixels = 0;
        state.ResumeTiming();
        if (!loadRound(pixels)) {
            state.SkipWithError("a picture of the round could not be loaded");
            break;
        }
    }
    emptyCaches();
    qv::TextureCache::getInstance()->setPictureSet(1);
    qv::setLogSink(nullptr);
    state.counters["decoded_MB"] = static_cast<double>(pixels) * 4 / 1e6;
}
BENCHMARK(BM_LoadRoundPictures)
    ->ArgNames({"set", "cold"})
    ->ArgsProduct({{1, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
