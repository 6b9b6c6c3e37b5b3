// The memory a round takes on a phone's screen: level 3 built headless with
// the pictures of the screen's set and its effects drawn, a greedy player
// making twelve moves, and the screen drawn by the software renderer every
// sixth frame of 1/60 s. Reports the process's peak resident memory (what
// /usr/bin/time -v calls the maximum resident set size). Argument: the
// screen's width in pixels (450: the 1x pictures; 1080, a 1080 × 1920
// phone: the 3x ones). Run one argument per process, since the peak is the
// process's: --benchmark_filter=BM_RoundMemory/1080.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <random>
#include <string>

#include "board/board_layer.h"
#include "board/move_player.h"
#include "platform/base/log.h"
#include "platform/io/file_utils.h"
#include "platform/io/picture_sets.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sdl/software_canvas.h"
#include "platform/render/texture_cache.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "sim/sim_bots.h"
#include "sim/sim_run.h"

namespace {

constexpr int kMoves = 12;
constexpr double kFrame = 1.0 / 60;
constexpr double kLongestMove = 60;

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

// Steps frames until the board waits for a move, drawing every sixth one.
bool playOut(const BoardLayer& board, qv::SoftwareCanvas& canvas, int& frame) {
    qv::Director* director = qv::Director::getInstance();
    for (double t = 0; t < kLongestMove; t += kFrame) {
        if (move_player::isAtRest(board)) return true;
        director->step(kFrame);
        if (++frame % 6 == 0)
            qv::renderScene(director->getRunningScene(), canvas.backend(), director->getVisibleSize());
    }
    return false;
}

void BM_RoundMemory(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = width * 16 / 9;
    qv::setLogSink([](const std::string&) {});
    std::filesystem::path data = std::filesystem::temp_directory_path() / "qv-bench-round-memory";
    qv::FileUtils::getInstance()->setWritablePath(data.string());
    int moves = 0;
    for (auto _ : state) {
        qv::Director* director = qv::Director::getInstance();
        director->reset();
        sim::seedGame(3);
        director->setFrameSize(qv::Size(static_cast<float>(width), static_cast<float>(height)));
        qv::TextureCache::getInstance()->setPictureSet(qv::pictureSetFor(static_cast<float>(width) / 450));
        director->runWithScene(qv::Scene::create());
        auto canvas = qv::SoftwareCanvas::create(width, height);
        BoardLayer* board = BoardLayer::createLayer(3);
        if (!canvas || !board) {
            state.SkipWithError("no canvas or no board");
            break;
        }
        director->getRunningScene()->addChild(board);
        board->start();
        std::mt19937_64 rng(3);
        int frame = 0;
        for (moves = 0; moves < kMoves && playOut(*board, *canvas, frame); ++moves) {
            std::vector<sim::Swap> swaps = sim::legalSwaps(*board);
            if (swaps.empty() || board->isGameOver) break;
            sim::Swap swap = sim::chooseSwap(sim::BotKind::Greedy, *board, swaps, rng);
            move_player::dragCell(*board, swap.row, swap.col, swap.direction);
        }
        // The textures give back their copies while the renderer still exists.
        director->reset();
        qv::AutoreleasePool::current().drain();
    }
    state.counters["moves"] = moves;
    state.counters["peak_RSS_MB"] = peakResidentMegabytes();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    qv::setLogSink(nullptr);
}
BENCHMARK(BM_RoundMemory)->Arg(450)->Arg(1080)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
