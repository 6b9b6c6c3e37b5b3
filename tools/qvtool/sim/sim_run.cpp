#include "sim/sim_run.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <random>

#include "board/board_art.h"
#include "board/board_layer.h"
#include "board/move_player.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "platform/render/texture_cache.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"

namespace sim {
namespace {

// Virtual seconds a round may take: far beyond what any move needs (a
// long cascade takes ten), so that only a round that cannot end runs out.
constexpr double kSecondsPerMove = 60;
constexpr double kSecondsBesideMoves = 300;
// One move's cascade, or the start of the round, rests within seconds.
constexpr double kSecondsToRest = 300;
// A board without moves reshuffles within seconds; waiting longer is stuck.
constexpr double kWaitForAMove = 60;
constexpr int kMoreMoves = 5;
constexpr int kFreeSwapsInARow = 100;
// Time jumps between events, as the move player makes them.
constexpr double kMinStep = 1e-4, kMaxStep = 0.1;

// What the board tells the game scene, as far as a run needs it.
class Watcher : public BoardLayerDelegate {
public:
    enum State { kPlaying, kWon, kLost };

    void onBoardLayerGameWin(int score, int stars) override {
        end(kWon, score);
        stars_ = stars;
    }
    void onBoardLayerGameOver(int score) override { end(kLost, score); }
    void onCreateComboEffect(int n) override {
        // The bonus begins: what is left now is what the player saved.
        if (n == 1000 && movesAtGoals_ < 0) movesAtGoals_ = board->movesLeft;
    }

    State state() const { return state_; }
    int score() const { return score_; }
    int stars() const { return stars_; }
    int movesAtGoals() const { return movesAtGoals_ < 0 ? board->movesLeft : movesAtGoals_; }
    void playOn() { state_ = kPlaying; }

    const BoardLayer* board = nullptr;

private:
    void end(State state, int score) {
        if (state_ != kPlaying) return;  // a second report of the same end
        state_ = state;
        score_ = score;
    }

    State state_ = kPlaying;
    int score_ = 0, stars_ = 0, movesAtGoals_ = -1;
};

// The engine and the board of one round; both go when the round does.
class Round {
public:
    Round(const SimLevel& level, long long seed) {
        // Nothing is drawn: effects only take their time, and pictures only give their size. No touch
        // comes: the bot's swaps go to the board itself.
        board_art::setEffectsDrawn(false);
        qv::TextureCache::getInstance()->setDecodeWhenDrawn(true);
        GemCellEx::setTouchesHeard(false);
        qv::Director* director = qv::Director::getInstance();
        director->reset();
        qv::AutoreleasePool::current().drain();
        seedGame(seed);
        director->setFrameSize(qv::Size(450, 800));
        director->runWithScene(qv::Scene::create());
        board_ = BoardLayer::createLayerFromFile(level.file, level.number);
        if (!board_) return;
        watcher_.board = board_;
        director->getRunningScene()->addChild(board_);
        board_->delegate = &watcher_;
        start_ = director->getTotalTime();
    }
    ~Round() {
        qv::Director::getInstance()->reset();
        qv::AutoreleasePool::current().drain();
        board_art::setEffectsDrawn(true);
        qv::TextureCache::getInstance()->setDecodeWhenDrawn(false);
        GemCellEx::setTouchesHeard(true);
    }
    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;

    BoardLayer* board() const { return board_; }
    Watcher& watcher() { return watcher_; }
    double elapsed() const { return qv::Director::getInstance()->getTotalTime() - start_; }

    // Counts the reshuffles as they begin.
    void observe() {
        if (board_->isRefreshing && !wasRefreshing_) ++shuffles_;
        wasRefreshing_ = board_->isRefreshing;
    }
    int shuffles() const { return shuffles_; }

private:
    BoardLayer* board_ = nullptr;
    Watcher watcher_;
    double start_ = 0;
    bool wasRefreshing_ = false;
    int shuffles_ = 0;
};

std::string swapText(const Swap& swap) {
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%s", swap.row, swap.col,
                  move_player::directionName(swap.direction));
    return text;
}

// Plays until the round ends (true), or returns false with the reason in `why`.
bool playToTheEnd(Round& round, BotKind bot, std::mt19937_64& rng, double budget, std::vector<Swap>& swaps,
                  std::string& why) {
    BoardLayer& board = *round.board();
    Watcher& watcher = round.watcher();
    double noMoveSince = -1;
    int freeSwaps = 0, movesBefore = board.movesLeft;
    const std::size_t earlierSwaps = swaps.size();
    for (;;) {
        double left = budget - round.elapsed();
        bool rested = move_player::runUntilAtRest(board, std::min(left, kSecondsToRest), [&] {
            round.observe();
            return watcher.state() != Watcher::kPlaying;
        });
        if (!rested && left <= kSecondsToRest) {
            why = "the round did not end within " + std::to_string(static_cast<int>(budget)) +
                  " s of play (" + std::to_string(swaps.size()) + " swaps made)";
            return false;
        }
        if (!rested) {
            why = swaps.empty() ? std::string("the round did not begin")
                                : "swap " + std::to_string(swaps.size()) + " (" + swapText(swaps.back()) +
                                      ") did not come to rest";
            why += " within " + std::to_string(static_cast<int>(kSecondsToRest)) + " s of play";
            return false;
        }
        if (watcher.state() != Watcher::kPlaying) return true;
        // Every swap the board takes should cost a move; a round whose
        // swaps keep costing nothing can never end.
        freeSwaps = swaps.size() > earlierSwaps && board.movesLeft == movesBefore ? freeSwaps + 1 : 0;
        if (freeSwaps == kFreeSwapsInARow) {
            why = std::to_string(kFreeSwapsInARow) +
                  " swaps in a row took no move (the last: " + swapText(swaps.back()) +
                  "), so the round cannot end";
            return false;
        }
        std::vector<Swap> moves = legalSwaps(board);
        if (moves.empty()) {
            // The board's own check reshuffles a board without moves.
            if (noMoveSince < 0) noMoveSince = round.elapsed();
            if (round.elapsed() - noMoveSince > kWaitForAMove) {
                why = "no move on the board for " + std::to_string(static_cast<int>(kWaitForAMove)) +
                      " s of play, and the round goes on";
                return false;
            }
            qv::Director::getInstance()->stepToNextBusyEvent(kMinStep, kMaxStep);
            round.observe();
            continue;
        }
        noMoveSince = -1;
        Swap swap = chooseSwap(bot, board, moves, rng);
        swaps.push_back(swap);
        movesBefore = board.movesLeft;
        if (move_player::swapCell(board, swap.row, swap.col, swap.direction) !=
            move_player::SwapOutcome::Accepted) {
            why = "the board did not take the swap " + swapText(swap) + " it had to offer";
            return false;
        }
    }
}

}  // namespace

void seedGame(long long seed) {
    qv::Clock::freezeAt(seed);
    qv::Lcg48::shared().seed(seed);
    qv::SharedRandom::shared().seed(static_cast<uint32_t>(seed));
}

std::uint64_t boardFingerprint(const BoardLayer& board) {
    std::uint64_t print = 14695981039346656037ULL;  // FNV-1a
    auto mix = [&](int value) {
        print ^= static_cast<std::uint64_t>(value);
        print *= 1099511628211ULL;
    };
    for (std::size_t i = 0; i < board.cells.size(); ++i) {
        const GemCellEx* cell = board.cells[i];
        const GemCellEx* glass = board.glassCells[i];
        mix(cell ? cell->eleType : -1);
        mix(cell ? cell->specilElement * 8 + cell->modifier + (cell->isLock ? 4096 : 0) : -1);
        mix(glass ? glass->glassType : 0);
    }
    return print;
}

double roundBudgetSeconds(int moves) {
    return kSecondsPerMove * (std::max(0.0, static_cast<double>(moves)) + kMoreMoves) + kSecondsBesideMoves;
}

RunRecord playRun(const SimLevel& level, long long seed, BotKind bot) {
    RunRecord record;
    record.seed = seed;
    Round round(level, seed);
    BoardLayer* board = round.board();
    if (!board) {
        record.stuckReason = "the board could not be built";
        return record;
    }
    record.startingBoard = boardFingerprint(*board);
    double budget = roundBudgetSeconds(board->configMapItem.moves);
    board->start();
    Watcher& watcher = round.watcher();
    std::mt19937_64 rng(static_cast<std::uint64_t>(seed));
    bool ended = playToTheEnd(round, bot, rng, budget, record.swaps, record.stuckReason);
    if (ended) {
        record.result = watcher.state() == Watcher::kWon ? RunRecord::kWon : RunRecord::kLost;
        record.score = watcher.score();
        record.stars = watcher.stars();
        if (record.result == RunRecord::kWon) record.movesLeft = watcher.movesAtGoals();
        // Five reshuffles in a row without a move lose the round.
        record.deadBoard = record.result == RunRecord::kLost && board->refreshCount > 4;
    }
    // The round's own: the continuation's reshuffles would count a dead board's sixth.
    record.shuffles = round.shuffles();
    if (ended && record.result == RunRecord::kLost) {
        // The out-of-moves offer: five more moves on the same board.
        if (board->movesLeft <= std::numeric_limits<int>::max() - kMoreMoves) board->movesLeft += kMoreMoves;
        board->setResumeGameFromGameLose();
        watcher.playOn();
        ended = playToTheEnd(round, bot, rng, budget, record.swaps, record.stuckReason);
        if (!ended) record.stuckReason += " (after five more moves)";
        record.wonWithMoreMoves = ended && watcher.state() == Watcher::kWon;
        if (!ended) record.result = RunRecord::kStuck;
    }
    record.swapsPlayed = static_cast<int>(record.swaps.size());
    if (record.result != RunRecord::kStuck) {
        record.swaps.clear();
        record.stuckReason.clear();
    }
    return record;
}

}  // namespace sim
