// qvtool play (LEVEL.tmx | --level N) [--seed N] --swap ROW,COL,DIR [--swap ...] [--json]
//             [--screenshot FILE.png [--after SECONDS]]:
// builds the board headless, starts the round and plays each swap through
// real touches on the engine's dispatcher (press the cell, drag it towards
// DIR, lift), running virtual time until the board waits for the next move
// or the round has ended. Prints what the board told the game scene and
// every sound it played, in order, and the board after each move. With
// --after, the last move runs only that many seconds of play past the
// release and the picture shows it there, effects under way (its report
// stops there too).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/board_layer.h"
#include "board/move_player.h"
#include "board_report.h"
#include "commands.h"
#include "play_recorder.h"
#include "tool_support.h"

namespace qvtool {
namespace {

// Virtual seconds one move may take to come to rest: far beyond any cascade.
constexpr double kMoveTimeLimit = 300;

struct Swap {
    std::string text;  // as given
    int row = 0, col = 0;
    DragDirection direction = DRAG_NONE;
};

std::optional<Swap> parseSwap(const std::string& text, std::string& why) {
    Swap swap{text};
    std::size_t first = text.find(','), second = text.find(',', first + 1);
    std::optional<long long> row, col;
    if (first != std::string::npos && second != std::string::npos) {
        row = parseWholeNumber(text.substr(0, first));
        col = parseWholeNumber(text.substr(first + 1, second - first - 1));
    }
    if (!row || !col || *row < -1'000'000 || *row > 1'000'000 || *col < -1'000'000 || *col > 1'000'000) {
        why = "--swap \"" + text + "\" is not ROW,COL,DIR (for example 3,4,left)";
        return std::nullopt;
    }
    std::optional<DragDirection> direction = move_player::directionFromName(text.substr(second + 1));
    if (!direction) {
        why = "--swap " + text + ": the direction must be left, right, up or down";
        return std::nullopt;
    }
    swap.row = static_cast<int>(*row);
    swap.col = static_cast<int>(*col);
    swap.direction = *direction;
    return swap;
}

// Why no board of this size has this swap's cell, or "".
std::string outsideBoard(const BoardLayer& board, const Swap& swap) {
    if (board.cellInBoard(swap.row, swap.col)) return "";
    char text[160];
    std::snprintf(text, sizeof text,
                  "--swap %s: row %d, column %d is outside the board (%d rows, %d columns)",
                  swap.text.c_str(), swap.row, swap.col, board.rows, board.columns);
    return text;
}

// Why the cell is not in play now, or "". A tall level's window moves down
// as it scrolls, so this is asked when the swap's turn comes.
std::string notShown(const BoardLayer& board, const Swap& swap) {
    if (board.cellInCurShowBoard(swap.row, swap.col)) return "";
    char text[160];
    std::snprintf(text, sizeof text, "--swap %s: row %d is not shown (rows %d to %d are)", swap.text.c_str(),
                  swap.row, board.showBottomRow, board.showTopRow - 1);
    return text;
}

}  // namespace

int runPlay(int argc, char** argv) {
    CLI::App app("Plays swaps on a level headless, as a finger would, and prints what each did.",
                 "qvtool play");
    LevelChoice level;
    std::optional<long long> seed;
    std::vector<std::string> swapTexts;
    bool json = false;
    std::optional<std::string> screenshot;
    std::optional<std::string> afterText;
    addLevelOptions(app, level);
    app.add_option("--seed", seed, "fixes the game's random choices: the same seed, the same round")
        ->check(wholeNumber())
        ->option_text("N");
    app.add_option("--swap", swapTexts,
                   "drags the piece at ROW,COL towards left, right, up or down (repeat for more moves)")
        ->allow_extra_args(false)
        ->option_text("ROW,COL,DIR");
    app.add_flag("--json", json, "prints the report as JSON");
    app.add_option("--screenshot", screenshot, "draws the board after the last move into this PNG file")
        ->option_text("FILE.png");
    app.add_option("--after", afterText, "takes the picture this many seconds into the last move")
        ->option_text("S");
    if (std::optional<int> status = readOptions(app, kPlayUsage, argc, argv)) return *status;

    std::string why;
    std::vector<Swap> swaps;
    for (const std::string& text : swapTexts) {
        std::optional<Swap> swap = parseSwap(text, why);
        if (!swap) return fail("play", why);
        swaps.push_back(*swap);
    }
    if (swaps.empty()) return fail("play", "name at least one --swap ROW,COL,DIR");
    std::optional<double> after;
    if (const std::optional<std::string>& text = afterText) {
        char* end = nullptr;
        after = std::strtod(text->c_str(), &end);
        if (text->empty() || *end != '\0' || !(*after >= 0 && *after <= kMoveTimeLimit))
            return fail("play", "--after \"" + *text + "\" is not a number of seconds from 0 to 300");
        if (!screenshot)
            return fail("play", "--after goes with --screenshot: it says when the picture is taken");
    }

    HeadlessEngine engine(seed);
    ScratchDataFolder data;
    PlayRecorder recorder;
    BoardLayer* board = buildBoard(level, why);
    if (!board) return fail("play", why);
    for (const Swap& swap : swaps) {
        if (std::string problem = outsideBoard(*board, swap); !problem.empty()) return fail("play", problem);
    }
    recorder.watch(board);
    board->start();
    if (!move_player::runUntilAtRest(*board, kMoveTimeLimit)) return fail("play", "the round did not start");
    PlayReport report(*board);
    for (std::size_t i = 0; i < swaps.size(); ++i) {
        const Swap& swap = swaps[i];
        if (std::string problem = notShown(*board, swap); !problem.empty()) return fail("play", problem);
        recorder.clear();
        bool accepted = move_player::dragCell(*board, swap.row, swap.col, swap.direction) ==
                        move_player::SwapOutcome::Accepted;
        // The last move of a picture taken part-way stops where the picture is taken.
        bool partWay = after && i + 1 == swaps.size();
        if (!partWay &&
            !move_player::runUntilAtRest(*board, kMoveTimeLimit, [&] { return recorder.ended(); })) {
            return fail("play", "move " + std::to_string(i + 1) + " (" + swap.text +
                                    ") did not come to rest in " +
                                    std::to_string(static_cast<int>(kMoveTimeLimit)) + " s of play");
        }
        if (partWay) runFrames(*after);
        report.addMove(swap.row, swap.col, swap.direction, accepted, recorder);
    }
    std::vector<std::string> log = takeLog();
    std::string out = json ? report.json(recorder) : report.text(recorder);
    if (screenshot) {
        if (!saveScreenshot(*screenshot, 0, why)) return fail("play", why);
    }
    for (const std::string& line : log) std::fprintf(stderr, "%s\n", line.c_str());
    std::fputs(out.c_str(), stdout);
    return 0;
}

}  // namespace qvtool
