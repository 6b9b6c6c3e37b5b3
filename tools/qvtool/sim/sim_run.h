// One simulated round: a level built headless from its file, started and
// played by a bot through the board's own touch handlers (the move player),
// virtual time jumping from one due action or timer to the next, nothing
// drawn and no sound played. A lost round plays on once with five more
// moves, as the out-of-moves offer lets a player do. A round that does not
// end within a generous budget of virtual time is stuck: a bug to find.
// The same level, seed and bot always play the same round.
// Depends on the board, the move player and the bots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/sim_bots.h"

class BoardLayer;

namespace sim {

struct SimLevel {
    std::string file;  // the level file as the board reads it
    int number = 0;    // the level number the board is told (0: none)
};

struct RunRecord {
    enum Result { kWon, kLost, kStuck };
    long long seed = 0;
    Result result = kStuck;
    int score = 0;                    // when the round first ended
    int stars = 0;                    // won rounds: 1 to 3
    int movesLeft = 0;                // won rounds: the moves left when the goals were met
    int shuffles = 0;                 // reshuffles of a board without moves in the round itself
    int swapsPlayed = 0;              // swaps the bot made, five more moves included
    bool deadBoard = false;           // lost because no move was left on the board
    bool wonWithMoreMoves = false;    // lost, then won with five more moves
    std::uint64_t startingBoard = 0;  // a fingerprint of the board as the round began
    std::string stuckReason;          // stuck runs: what did not end
    std::vector<Swap> swaps;          // stuck runs: the swaps made until then
    bool operator==(const RunRecord&) const = default;
};

// Seeds the game's clock and random sources as qvtool's other commands do,
// so that `qvtool play --seed N` replays what a run of seed N saw.
void seedGame(long long seed);

// A fingerprint of what lies on the board: equal boards, equal prints.
std::uint64_t boardFingerprint(const BoardLayer& board);

// The virtual seconds a round of a level with `moves` moves may take before
// it is stuck (five more moves included); finite for any "moves".
double roundBudgetSeconds(int moves);

// Plays one round of `level` with `bot`. The director is reset before and after.
RunRecord playRun(const SimLevel& level, long long seed, BotKind bot);

}  // namespace sim
