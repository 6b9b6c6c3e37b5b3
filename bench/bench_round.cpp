// The busiest frame of a round: two colour bombs swapped together clear
// the whole board of a level whose goals are every colour, so that every
// cleared piece flies to the goal bar at once, with the bonus banner and a
// combo word on screen over the display. The frame with the most to draw is
// found once; each iteration then builds the round again (untimed), runs up
// to that frame and times it: its update and the building of what it draws
// for a renderer that does not rasterise (the figure the phone's GPU path
// spends on the frame's side), and the same frame drawn by the software
// renderer at 450 x 800 (the headless and screenshot path).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "board/move_player.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/io/file_utils.h"
#include "platform/render/render_backend.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sdl/software_canvas.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene_order.h"
#include "round/game_fight_scene.h"
#include "round/round_effects.h"
#include "ui/scene_holding.h"

namespace {

constexpr int kLevel = 7;
constexpr double kFrame = 1.0 / 60;

// A 9 x 9 level filled at random but for two colour bombs side by side in
// the middle row; every colour is a goal, far from met.
void writeLevel(const std::string& folder) {
    std::ostringstream tiles, squares;
    for (int i = 0; i < 81; ++i) {
        tiles << (i == 40 || i == 41 ? 2 : 0) << (i < 80 ? "," : "");
        squares << 60 << (i < 80 ? "," : "");
    }
    std::filesystem::create_directories(folder + "/map");
    std::ofstream(folder + "/map/level" + std::to_string(kLevel) + ".tmx")
        << "<?xml version=\"1.0\"?><map width=\"9\" height=\"9\" tilewidth=\"64\" "
           "tileheight=\"64\"><properties>"
           "<property name=\"moves\" type=\"int\" value=\"30\"/><property name=\"color_num\" type=\"int\" "
           "value=\"6\"/><property name=\"num5\" type=\"int\" value=\"99\"/><property name=\"num6\" "
           "type=\"int\" value=\"99\"/><property name=\"num7\" type=\"int\" value=\"99\"/><property "
           "name=\"num8\" type=\"int\" value=\"99\"/></properties><layer name=\"bg\" width=\"9\" "
           "height=\"9\">"
           "<data encoding=\"csv\">"
        << squares.str()
        << "</data></layer><layer name=\"elements\" width=\"9\" height=\"9\"><data encoding=\"csv\">"
        << tiles.str() << "</data></layer></map>";
}

// The round with the bombs just swapped and the announcements up; `frames` frames into it.
GameFightScene* roundAfter(int frames) {
    qv::Director* director = qv::Director::getInstance();
    director->reset();
    director->setFrameSize(qv::Size(450, 800));
    qv::Clock::freezeAt(1'800'000'000);
    qv::Lcg48::shared().seed(3);
    qv::SharedRandom::shared().seed(3);
    GameFightScene* round = GameFightScene::create(kLevel);
    director->runWithScene(sceneHolding(round));
    move_player::runUntilAtRest(*round->boardLayer, 5);
    move_player::dragCell(*round->boardLayer, 4, 4, DRAG_RIGHT);
    round->onCreateComboEffect(round_effects::kBonusCombo);
    round->onCreateComboEffect(6);
    for (int i = 0; i < frames; ++i) director->step(kFrame);
    return round;
}

// The frame, counted from the swap, with the most nodes to draw.
int busiestFrame() {
    static const int busiest = [] {
        roundAfter(0);
        qv::Director* director = qv::Director::getInstance();
        std::size_t most = 0;
        int at = 0;
        for (int frame = 0; frame < 180; ++frame) {
            director->step(kFrame);
            std::size_t drawn = qv::drawOrder(director->getRunningScene(), false).size();
            if (drawn > most) most = drawn, at = frame;
        }
        return at;
    }();
    return busiest;
}

const bool kContent = [] {
    qv::setLogSink([](const std::string&) {});
    std::string folder = (std::filesystem::temp_directory_path() / "qv-bench-round").string();
    writeLevel(folder);
    qv::FileUtils::getInstance()->setSearchPaths({folder, "res", "game_ui"});
    return true;
}();

void timeBusiestFrame(benchmark::State& state, qv::RenderBackend& renderer,
                      const std::function<void()>& beforeFrame = {}) {
    const int frame = busiestFrame();
    qv::Director* director = qv::Director::getInstance();
    std::size_t drawn = 0, flying = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameFightScene* round = roundAfter(frame);
        drawn = qv::drawOrder(director->getRunningScene(), false).size();
        flying = 0;
        for (qv::Node* child : round->getChildren())
            flying += child->getLocalZOrder() == round_effects::kFlightZOrder;
        director->setRenderer(&renderer);
        if (beforeFrame) beforeFrame();
        state.ResumeTiming();
        director->step(kFrame);
        state.PauseTiming();
        director->setRenderer(nullptr);
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(drawn);
    state.counters["flying"] = static_cast<double>(flying);  // goal pieces, the banner and the combo word
    state.counters["frame"] = frame;
    director->reset();
}

void BM_BusiestRoundFrameUpdateAndDrawList(benchmark::State& state) {
    qv::NullRenderBackend renderer;
    timeBusiestFrame(state, renderer);
    state.counters["triangles"] =
        static_cast<double>(renderer.triangles) / static_cast<double>(renderer.frames);
}
BENCHMARK(BM_BusiestRoundFrameUpdateAndDrawList)->Unit(benchmark::kMillisecond);

void BM_BusiestRoundFrameSoftwareRendered(benchmark::State& state) {
    auto canvas = qv::SoftwareCanvas::create(450, 800);
    if (!canvas) {
        state.SkipWithError("no software canvas");
        return;
    }
    // Each iteration draws what the last one drew: the backend must not skip it as unchanged.
    timeBusiestFrame(state, canvas->backend(), [&] { canvas->backend().invalidate(); });
}
BENCHMARK(BM_BusiestRoundFrameSoftwareRendered)->Unit(benchmark::kMillisecond);

}  // namespace
