// Simulated playthroughs per second on one core: the greedy bot plays a
// 9 × 9 level of 25 moves with stones and glass from its first touch to the
// round's end (five more moves after a loss included), on the real board
// code in virtual time, nothing drawn. Each iteration is one run of the next
// seed, as `qvtool sim --runs N` plays them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/log.h"
#include "sim/sim_run.h"

namespace {

// Two stones of two hits in each corner region, a band of glass across the middle.
std::string writeLevel() {
    std::string squares, elements, glass;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            bool stone = (x == 1 || x == 7) && (y == 1 || y == 7);
            bool glassed = y >= 3 && y <= 5 && x >= 2 && x <= 6;
            squares += "1,";
            elements += stone ? "51," : "0,";
            glass += glassed ? (x % 2 ? "10," : "9,") : "0,";
        }
    }
    for (std::string* layer : {&squares, &elements, &glass}) layer->pop_back();
    auto layer = [](const char* name, const std::string& data) {
        return std::string("<layer name=\"") + name + "\" width=\"9\" height=\"9\"><data encoding=\"csv\">" +
               data + "</data></layer>";
    };
    std::string path = (std::filesystem::temp_directory_path() / "qv-bench-sim.tmx").string();
    std::ofstream(path)
        << "<?xml version=\"1.0\"?><map width=\"9\" height=\"9\" tilewidth=\"64\" tileheight=\"64\">"
           "<properties><property name=\"moves\" type=\"int\" value=\"25\"/>"
           "<property name=\"color_num\" type=\"int\" value=\"5\"/>"
           "<property name=\"score_one\" type=\"int\" value=\"2000\"/>"
           "<property name=\"score_two\" type=\"int\" value=\"6000\"/>"
           "<property name=\"score_three\" type=\"int\" value=\"10000\"/>"
           "<property name=\"num2\" type=\"int\" value=\"15\"/>"
           "<property name=\"num5\" type=\"int\" value=\"20\"/></properties>"
        << layer("bg", squares) << layer("elements", elements) << layer("glass", glass) << "</map>";
    return path;
}

void BM_GreedyPlaythrough(benchmark::State& state) {
    qv::setLogSink([](const std::string&) {});
    sim::SimLevel level{writeLevel(), 0};
    long long seed = 1;
    int won = 0, stuck = 0;
    for (auto _ : state) {
        sim::RunRecord run = sim::playRun(level, seed++, sim::BotKind::Greedy);
        won += run.result == sim::RunRecord::kWon;
        stuck += run.result == sim::RunRecord::kStuck;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
    state.counters["stuck"] = benchmark::Counter(stuck, benchmark::Counter::kAvgIterations);
    qv::setLogSink(nullptr);
}
BENCHMARK(BM_GreedyPlaythrough)->Unit(benchmark::kMillisecond);

}  // namespace
