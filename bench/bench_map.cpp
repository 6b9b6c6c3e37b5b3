// The level map: building the whole map scene (twelve sections, 160 levels,
// their scenery, the frame), and one frame while the player drags it. A map
// is entered through the loading screen, which lets go of every picture
// nothing holds but has the map's pictures decoded meanwhile off the frame
// loop: that is the real case (3); building with every picture still to
// decode on the frame loop (0), with everything cached (1), or with the
// layouts to parse too (2) are for comparison. The frame is the
// director's step with the finger moving (the scroll, the sections shown,
// the sparkle), and the same with the walk that lists what is drawn.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "menus/map_scene.h"
#include "platform/audio/silent_audio.h"
#include "platform/io/file_utils.h"
#include "platform/io/layout_reader.h"
#include "platform/io/picture_sets.h"
#include "platform/render/sprite_frame_cache.h"
#include "platform/render/texture_cache.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene_order.h"
#include "services/user_data.h"

namespace {

// A phone's screen of that width (720 x 1280 takes the pictures drawn at 2 pixels a unit, 1080 x 2400
// those at 3), a player 40 levels in, silent sound, data in a folder of its own.
void setUpPlayer(int width = 720) {
    qv::Director* director = qv::Director::getInstance();
    director->reset();
    qv::Size screen = width == 720 ? qv::Size(720, 1280) : qv::Size(1080, 2400);
    director->setFrameSize(screen);
    qv::TextureCache::getInstance()->setPictureSet(
        qv::pictureSetFor(screen.width / qv::Director::kDesignWidth));
    qv::AudioEngine::setInstance(std::make_unique<qv::SilentAudioEngine>());
    qv::FileUtils* files = qv::FileUtils::getInstance();
    files->setSearchPaths({"res", "game_ui"});
    auto dir = std::filesystem::temp_directory_path() / "qv-bench-map";
    std::filesystem::create_directories(dir);
    files->setWritablePath(dir.string());
    UserData* data = UserData::getInstance();
    UserData::SaveTogether once;
    data->initUserData();
    for (int level = 1; level <= 40; ++level) {
        data->setLevelOpen(level, true);
        data->setLevelStar(level, 1 + level % 3);
    }
    data->setNextLevel(41);
    data->setScrollViewPosY(-2000);
}

void dropPictures() {
    qv::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    qv::TextureCache::getInstance()->removeUnusedTextures();
}

// Decodes the map's pictures off the frame loop, as the loading screen does, and holds them.
std::vector<qv::RefPtr<qv::Texture2D>> decodeAhead() {
    std::vector<std::string> pictures = MapScene::pictures();
    auto held = std::make_shared<std::vector<qv::RefPtr<qv::Texture2D>>>();
    auto answered = std::make_shared<std::size_t>(0);
    for (const std::string& picture : pictures) {
        qv::TextureCache::getInstance()->addImageAsync(picture, [held, answered](qv::Texture2D* texture) {
            if (texture) held->emplace_back(texture);
            ++*answered;
        });
    }
    while (*answered < pictures.size()) qv::Director::getInstance()->step(0);
    return *held;
}

// First argument: 0 pictures to decode, parsed layouts kept; 1 all cached; 2 all to read; 3 as the
// loading screen leaves it (pictures decoded ahead, layouts parsed). Second: the screen's width.
void BM_BuildMapScene(benchmark::State& state) {
    setUpPlayer(static_cast<int>(state.range(1)));
    const int warmth = static_cast<int>(state.range(0));
    benchmark::DoNotOptimize(MapScene::scene(0));  // parses the layouts once
    qv::Director::getInstance()->step(0);
    for (auto _ : state) {
        state.PauseTiming();
        if (warmth != 1) dropPictures();
        if (warmth == 2) qv::LayoutReader::purgeCache();
        std::vector<qv::RefPtr<qv::Texture2D>> held;
        if (warmth == 3) held = decodeAhead();
        state.ResumeTiming();
        qv::Scene* map = MapScene::scene(0);
        benchmark::DoNotOptimize(map);
        state.PauseTiming();
        qv::Director::getInstance()->step(0);  // drains the pool: the map goes
        state.ResumeTiming();
    }
    qv::Director::getInstance()->reset();
}
BENCHMARK(BM_BuildMapScene)
    ->ArgsProduct({{3, 0, 1, 2}, {720, 1080}})
    ->ArgNames({"warmth", "width"})
    ->Unit(benchmark::kMillisecond);

// Argument 1: with the walk that lists what is drawn.
void BM_ScrollFrame(benchmark::State& state) {
    setUpPlayer();
    qv::Director* director = qv::Director::getInstance();
    director->runWithScene(MapScene::scene(0));
    director->step(1.0 / 60);
    director->step(1.0);  // the frame has come in
    qv::EventDispatcher* events = director->getEventDispatcher();
    qv::Vec2 finger(225, 300);
    events->dispatchTouch(qv::TouchPhase::Began, 0, finger);
    float direction = 1;
    for (auto _ : state) {
        if (finger.y > 700 || finger.y < 100) direction = -direction;
        finger.y += 6 * direction;
        events->dispatchTouch(qv::TouchPhase::Moved, 0, finger);
        director->step(1.0 / 60);
        if (state.range(0)) benchmark::DoNotOptimize(qv::drawOrder(director->getRunningScene(), false));
    }
    events->dispatchTouch(qv::TouchPhase::Ended, 0, finger);
    auto* map = dynamic_cast<MapScene*>(director->getRunningScene()->getChildren().front());
    state.counters["offset"] = map->scrollView->getContentOffset().y;  // the drag moved the map
    director->reset();
}
BENCHMARK(BM_ScrollFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
