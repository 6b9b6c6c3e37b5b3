// The board's own work on a 9 × 9 board: the line search of a board without
// lines, the marking of a board full of lines (fives, fours, a T), one fall
// pass that drops a column and a row and refills them, the search for a
// possible move, and the whole of one swap with a two-wave cascade, and of
// two colour bombs swapped together, played through touches in virtual time,
// drawn with the null renderer after every step.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/board_layer.h"
#include "board/move_player.h"
#include "board/rules/fall.h"
#include "board/rules/lines.h"
#include "board/rules/marking.h"
#include "board/rules/swaps.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/render/render_backend.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"

namespace {

constexpr int kSize = 9;
int gidOf(char letter) {
    switch (letter) {
        case 'r':
            return 41;
        case 'o':
            return 42;
        case 'g':
            return 43;
        case 'b':
            return 44;
        case 'y':
            return 45;
        case 'H':
            return 2;  // colour bomb
        default:
            return 46;  // pink
    }
}

// A 9 × 9 level of plain gems, rows top first, written where the board can read it.
std::string writeLevel(const std::vector<std::string>& rows) {
    std::string tiles, squares;
    for (const std::string& row : rows) {
        for (char letter : row) {
            tiles += std::to_string(gidOf(letter)) + ",";
            squares += "1,";
        }
    }
    tiles.pop_back();
    squares.pop_back();
    std::string path = (std::filesystem::temp_directory_path() / "qv-bench-board.tmx").string();
    std::ofstream(path)
        << "<?xml version=\"1.0\"?><map width=\"9\" height=\"9\" tilewidth=\"64\" tileheight=\"64\">"
           "<properties><property name=\"moves\" type=\"int\" value=\"30\"/>"
           "<property name=\"color_num\" type=\"int\" value=\"6\"/></properties>"
           "<layer name=\"bg\" width=\"9\" height=\"9\"><data encoding=\"csv\">"
        << squares
        << "</data></layer><layer name=\"elements\" width=\"9\" height=\"9\"><data encoding=\"csv\">" << tiles
        << "</data></layer></map>";
    return path;
}

// Four colours in a pattern without three of a kind across or down.
std::vector<std::string> noLines() {
    std::vector<std::string> rows(kSize, std::string(kSize, ' '));
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) rows[r][c] = "rgby"[(r + 2 * c) % 4];
    }
    return rows;
}

// A fresh director and scene with the board of `rows` in it.
BoardLayer* boardOf(const std::vector<std::string>& rows) {
    qv::setLogSink([](const std::string&) {});
    qv::Director* director = qv::Director::getInstance();
    director->reset();
    director->runWithScene(qv::Scene::create());
    qv::Clock::freezeAt(1'800'000'000);
    BoardLayer* board = BoardLayer::createLayerFromFile(writeLevel(rows), 1);
    director->getRunningScene()->addChild(board);
    board->start();
    move_player::runUntilAtRest(*board, 1);  // the round begins on the next frame
    return board;
}

void BM_FindCombo(benchmark::State& state) {
    BoardLayer* board = boardOf(noLines());
    for (auto _ : state) benchmark::DoNotOptimize(board::findCombo(board->grid()));
    qv::Director::getInstance()->reset();
}
BENCHMARK(BM_FindCombo);

// The marking of one match pass: lines, fives, crossings, fours, on a
// fresh copy of the grid each time (81 pieces; part of the figure).
void BM_MarkComboWithBonus(benchmark::State& state) {
    std::vector<std::string> rows = noLines();
    rows[0].replace(0, 5, "ooooo");                // a five across
    for (int r = 2; r < 6; ++r) rows[r][8] = 'p';  // a four down
    rows[7].replace(2, 3, "ppp");                  // a T
    rows[6][3] = rows[5][3] = 'p';
    BoardLayer* board = boardOf(rows);
    const board::Grid start = board->grid();
    for (auto _ : state) {
        board::Grid grid = start;
        board::markCombo(grid, {});
        board::markBonusGemsFive(grid);
        board::markIntersections(grid);
        board::markBonusGemsFour(grid, {});
        benchmark::DoNotOptimize(grid.pieces.data());
    }
    qv::Director::getInstance()->reset();
}
BENCHMARK(BM_MarkComboWithBonus);

// One fall pass after a wave took the middle column and the middle row:
// everything above falls, and eighteen new pieces come in (the plan only,
// on a fresh copy of the grid each time).
void BM_FallPass(benchmark::State& state) {
    BoardLayer* board = boardOf(noLines());
    board::Grid start = board->grid();
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            if (row == 4 || col == 4) start.at(start.index(row, col)) = {};
        }
    }
    board::FallRules rules;
    ELE_TYPE colour = ELE_RED;
    rules.drawColour = [&colour] {
        return colour = colour == ELE_PINK ? ELE_RED : static_cast<ELE_TYPE>(colour + 1);
    };
    rules.wantsStar = [](const board::Grid&) { return false; };
    int id = 1000;
    rules.newId = [&id] { return ++id; };
    for (auto _ : state) {
        board::Grid grid = start;
        std::vector<CreatCellPosData> spawns = board->createCellPosList;
        benchmark::DoNotOptimize(board::fallPass(grid, spawns, rules));
    }
    qv::Director::getInstance()->reset();
}
BENCHMARK(BM_FallPass)->Unit(benchmark::kMicrosecond);

// Dragging (2,0) right lines up three reds in column 1; the yellow above
// them falls between two yellows of the bottom row: a second wave.
std::vector<std::string> twoWaves() {
    std::vector<std::string> rows = noLines();
    const char* corner[] = {"gbo", "byo", "rgb", "bro", "yry"};
    for (int r = 0; r < 5; ++r) rows[4 + r].replace(0, 3, corner[r]);
    return rows;
}

// One swap from the touch to the board at rest again, every step drawn;
// the waves it made are counted.
void benchSwapToRest(benchmark::State& state, const std::vector<std::string>& rows, int row, int col,
                     DragDirection direction) {
    qv::NullRenderBackend renderer;
    int waves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BoardLayer* board = boardOf(rows);
        qv::Director::getInstance()->setRenderer(&renderer);
        qv::Lcg48::shared().seed(11);
        int scoreEvents = 0;
        struct Counter : BoardLayerDelegate {
            int* count;
            void onUpdateScores(int) override { ++*count; }
        } counter;
        counter.count = &scoreEvents;
        board->delegate = &counter;
        if (board::findCombo(board->grid())) state.SkipWithError("the board starts with a line");
        state.ResumeTiming();
        move_player::dragCell(*board, row, col, direction);
        if (!move_player::runUntilAtRest(*board, 60)) state.SkipWithError("the board did not come to rest");
        state.PauseTiming();
        waves = scoreEvents;
        qv::Director::getInstance()->setRenderer(nullptr);
        qv::Director::getInstance()->reset();
        state.ResumeTiming();
    }
    state.counters["waves"] = waves;
}

void BM_SwapWithTwoWaveCascade(benchmark::State& state) {
    benchSwapToRest(state, twoWaves(), 2, 0, DRAG_RIGHT);
}
BENCHMARK(BM_SwapWithTwoWaveCascade)->Unit(benchmark::kMicrosecond);

// The move search of a full board: every pair of neighbours tried; on a
// board without moves none is found, on the cascade's board the moves found
// are counted and one of them is chosen at random.
void benchHasPossibleCombos(benchmark::State& state, const std::vector<std::string>& rows) {
    BoardLayer* board = boardOf(rows);
    int move = -1;
    for (auto _ : state) benchmark::DoNotOptimize(board->hasPossibleCombos(&move));
    state.counters["moves"] = static_cast<double>(board::possibleMoves(board->grid()).size());
    qv::Director::getInstance()->reset();
}
void BM_HasPossibleCombos(benchmark::State& state) {
    benchHasPossibleCombos(state, noLines());
}
BENCHMARK(BM_HasPossibleCombos);
void BM_HasPossibleCombosWithMoves(benchmark::State& state) {
    benchHasPossibleCombos(state, twoWaves());
}
BENCHMARK(BM_HasPossibleCombosWithMoves);

// The same search as the rule alone: every move of the board listed, none chosen.
void BM_PossibleMoves(benchmark::State& state) {
    BoardLayer* board = boardOf(noLines());
    for (auto _ : state) benchmark::DoNotOptimize(board::possibleMoves(board->grid()));
    qv::Director::getInstance()->reset();
}
BENCHMARK(BM_PossibleMoves);

// Two colour bombs swapped in the middle of the board: the whole board goes
// at once, refills and cascades.
void BM_TwoColourBombsSwap(benchmark::State& state) {
    std::vector<std::string> rows = noLines();
    rows[4][3] = rows[4][4] = 'H';
    benchSwapToRest(state, rows, 4, 3, DRAG_RIGHT);
}
BENCHMARK(BM_TwoColourBombsSwap)->Unit(benchmark::kMicrosecond);

}  // namespace
