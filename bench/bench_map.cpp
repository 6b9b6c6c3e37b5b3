// The level map: building the whole map scene (twelve sections, 160 levels,
// their scenery, the frame), and one frame while the player drags it. A map
// is entered through the loading screen, which lets go of every picture
// nothing holds but has the pictures the map shows first decoded meanwhile
// off the frame loop: that is the real case (3); building with nothing
// decoded ahead (0: the level buttons, stars and frame are decoded on the
// frame loop, the sections' pictures asked for off it), with every picture
// cached (1), or with the layouts to parse too (2) are for comparison. The
// frame is the director's step with the finger moving (the scroll, the
// sections shown, the sparkle), and the same with the walk that lists what
// is drawn. Then the textures the map holds while a finger scrolls it from
// level 1 to the top and back, and the frame in which a section's pictures,
// decoded off the frame loop, land.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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
#include "social/gamefacebook.h"

namespace {

// A phone's screen of that width (450 x 800 takes the pictures drawn at 1 pixel a unit, 720 x 1280 those
// at 2, 1080 x 2400 those at 3), a player 40 levels in who came by the social network today, silent sound,
// data in a folder of its own.
void setUpPlayer(int width = 720) {
    qv::Director* director = qv::Director::getInstance();
    director->reset();
    qv::Size screen = width == 450   ? qv::Size(450, 800)
                      : width == 720 ? qv::Size(720, 1280)
                                     : qv::Size(1080, 2400);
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
    data->setFaceBookLoginTime(GAMEFaceBook::getTimeSecondsNow());  // no prompt to connect covers the map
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

// One frame of 1/60 s; pictures being decoded off the frame loop land by it, as in the headless game.
void frame() {
    qv::TextureCache::getInstance()->waitForDecodes();
    qv::Director::getInstance()->step(1.0 / 60);
}

// A finger moves 600 units across the screen at 1200 units a second (up the map for +1, down for -1),
// lifts, and the map glides to a stop; `each` is called after every frame.
template <typename EachFrame>
void stroke(float direction, qv::ScrollView* view, EachFrame each) {
    qv::EventDispatcher* events = qv::Director::getInstance()->getEventDispatcher();
    qv::Vec2 finger(225, direction > 0 ? 700 : 100);
    events->dispatchTouch(qv::TouchPhase::Began, 0, finger);
    for (int i = 0; i < 30; ++i) {
        finger.y -= 20 * direction;
        events->dispatchTouch(qv::TouchPhase::Moved, 0, finger);
        frame();
        each();
    }
    events->dispatchTouch(qv::TouchPhase::Ended, 0, finger);
    while (view->isScrolling()) {
        frame();
        each();
    }
}

// Every picture file the sections' layouts and the top piece name.
std::vector<std::string> bandPictures() {
    std::vector<std::string> all;
    for (int s = 1; s <= 13; ++s) {  // 13: the top piece
        for (std::string& picture : qv::LayoutReader::picturesOf("ui/map_" + std::to_string(s) + ".csb"))
            all.push_back(std::move(picture));
    }
    return all;
}

// The map entered as from the loading screen (its pictures decoded ahead and held until the first frame
// is done), then scrolled by strokes from level 1 to the top and back. Counters: the most and the least
// memory the cache's textures take meanwhile (TextureCache::memoryBytes), in megabytes. First argument:
// the screen's width (450, 720, 1080: the pictures drawn at 1, 2, 3 pixels a unit). Second: 1 the map as
// it is, keeping only the sections near the view; 0 with every section's pictures held throughout, as a
// map that loads them all with its sections holds them (for comparison).
void BM_MapTextureMemory(benchmark::State& state) {
    setUpPlayer(static_cast<int>(state.range(0)));
    UserData::getInstance()->setScrollViewPosY(0);
    qv::Director* director = qv::Director::getInstance();
    qv::TextureCache* cache = qv::TextureCache::getInstance();
    std::size_t most = 0, least = SIZE_MAX;
    for (auto _ : state) {
        dropPictures();
        std::vector<qv::RefPtr<qv::Texture2D>> everyBand;
        if (!state.range(1)) {
            for (const std::string& picture : bandPictures())
                everyBand.emplace_back(cache->addImage(picture));
        }
        {
            std::vector<qv::RefPtr<qv::Texture2D>> held = decodeAhead();
            director->runWithScene(MapScene::scene(0));
            frame();
        }
        auto* map = dynamic_cast<MapScene*>(director->getRunningScene()->getChildren().front());
        qv::ScrollView* view = map->scrollView;
        auto measure = [&] {
            most = std::max(most, cache->memoryBytes());
            least = std::min(least, cache->memoryBytes());
        };
        measure();
        const float top = view->minContainerOffset().y;
        for (int strokes = 0; strokes < 100 && view->getContentOffset().y > top + 1; ++strokes)
            stroke(1, view, measure);
        const bool reachedTheTop = view->getContentOffset().y <= top + 1;
        for (int strokes = 0; strokes < 100 && view->getContentOffset().y < -1; ++strokes)
            stroke(-1, view, measure);
        const bool cameBack = view->getContentOffset().y >= -1;
        director->reset();
        if (!reachedTheTop || !cameBack)
            state.SkipWithError("the finger did not take the map to the top and back");
    }
    state.counters["most_MB"] = static_cast<double>(most) / 1e6;
    state.counters["least_MB"] = static_cast<double>(least) / 1e6;
}
BENCHMARK(BM_MapTextureMemory)
    ->ArgsProduct({{450, 720, 1080}, {0, 1}})
    ->ArgNames({"width", "near_only"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The frame in which the pictures of the two sections at level 1 land, having been asked for when the view
// came back to them from section 7 (where they had been let go): what the frame loop spends on a band's
// arrival (a set number of rounds: each decodes some megabytes while the clock is stopped). Counters:
// decode_ms, the wall time from asking to every picture decoded off the frame loop (the frame loop meanwhile
// goes on); landed_MB, the textures that land. Argument: the screen's width.
void BM_SectionPicturesLand(benchmark::State& state) {
    setUpPlayer(static_cast<int>(state.range(0)));
    UserData::getInstance()->setScrollViewPosY(0);
    qv::Director* director = qv::Director::getInstance();
    qv::TextureCache* cache = qv::TextureCache::getInstance();
    director->runWithScene(MapScene::scene(0));
    frame();
    auto* map = dynamic_cast<MapScene*>(director->getRunningScene()->getChildren().front());
    qv::ScrollView* view = map->scrollView;
    const float h = director->getVisibleSize().height;
    double decodeSeconds = 0, landedBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        view->setContentOffset(qv::Vec2(0, -6 * h));
        frame();
        frame();
        view->setContentOffset(qv::Vec2(0, 0));  // asks for sections 1 and 2 again
        auto asked = std::chrono::steady_clock::now();
        cache->waitForDecodes();
        decodeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
        const std::size_t before = cache->memoryBytes();  // they enter the cache as they land
        state.ResumeTiming();
        director->step(1.0 / 60);
        state.PauseTiming();
        landedBytes += static_cast<double>(cache->memoryBytes() - before);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["decode_ms"] = decodeSeconds / n * 1e3;
    state.counters["landed_MB"] = landedBytes / n / 1e6;
    director->reset();
}
BENCHMARK(BM_SectionPicturesLand)
    ->Arg(450)
    ->Arg(720)
    ->Arg(1080)
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
