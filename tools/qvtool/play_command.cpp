// qvtool play (LEVEL.tmx | --level N) [--seed N] --swap ROW,COL,DIR ... [--json]
//             [--screenshot FILE.png [--after SECONDS]]:
// builds the board headless, starts the round and plays each step (swaps,
// held or cancelled touches, boosters: play_steps.h) through real touches
// and the board's own events, running virtual time until the board waits
// for the next move or the round has ended. Prints what the board told the game scene and
// every sound it played, in order, and the board after each move. With
// --after, the last move runs only that many seconds of play past the
// release and the picture shows it there, effects under way (its report
// stops there too).
#include <CLI/CLI.hpp>
#include <algorithm>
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
#include "play_steps.h"
#include "services/data_factory.h"
#include "services/user_data.h"
#include "tool_support.h"

namespace qvtool {
namespace {

// Virtual seconds one move may take to come to rest: far beyond any cascade.
constexpr double kMoveTimeLimit = 300;

// The steps in the order they were given, whatever their options.
std::vector<const CLI::Option*> stepOrder(const CLI::App& app, const std::vector<const CLI::Option*>& steps) {
    std::vector<const CLI::Option*> order;
    for (const CLI::Option* option : app.parse_order()) {
        if (std::find(steps.begin(), steps.end(), option) != steps.end()) order.push_back(option);
    }
    return order;
}

}  // namespace

int runPlay(int argc, char** argv) {
    CLI::App app(
        "Plays swaps (and held, cancelled touches and boosters) on a level headless, as a finger "
        "would, and prints what each did.",
        "qvtool play");
    LevelChoice level;
    std::optional<long long> seed;
    std::vector<std::string> texts[4];
    std::vector<int> preRound;
    bool json = false;
    std::optional<std::string> screenshot;
    std::optional<std::string> afterText;
    addLevelOptions(app, level);
    app.add_option("--seed", seed, "fixes the game's random choices: the same seed, the same round")
        ->check(wholeNumber())
        ->option_text("N");
    const char* help[] = {
        "drags the piece at ROW,COL towards left, right, up or down and lifts the finger; the next step "
        "comes at rest, or S seconds after the release",
        "presses the piece at ROW,COL (and drags it towards DIR) and holds the finger down S seconds",
        "presses the piece at ROW,COL (and drags it towards DIR); then the touch is cancelled",
        "uses a booster of the round (1001 to 1004) on the piece at ROW,COL, or on the one it picks, "
        "and confirms it as the display does"};
    const char* names[] = {"--swap", "--hold", "--cancel", "--booster"};
    const char* forms[] = {"ROW,COL,DIR[,S]", "ROW,COL[,DIR],S", "ROW,COL[,DIR]", "ID[@ROW,COL]"};
    std::vector<const CLI::Option*> stepOptions;
    for (int k = 0; k < 4; ++k) {
        stepOptions.push_back(
            app.add_option(names[k], texts[k], help[k])->allow_extra_args(false)->option_text(forms[k]));
    }
    app.add_option("--pre-round", preRound,
                   "ticks a pre-round booster (2001 to 2003) before the round starts")
        ->allow_extra_args(false)
        ->check(CLI::Range(2001, 2003))
        ->option_text("ID");
    app.add_flag("--json", json, "prints the report as JSON");
    app.add_option("--screenshot", screenshot, "draws the board after the last step into this PNG file")
        ->option_text("FILE.png");
    app.add_option("--after", afterText, "takes the picture this many seconds into the last step")
        ->option_text("S");
    if (std::optional<int> status = readOptions(app, kPlayUsage, argc, argv)) return *status;

    if (screenshot && !isPngName(*screenshot))
        return fail("play",
                    "--screenshot " + *screenshot + ": the picture is written as PNG; name a .png file");
    std::string why;
    std::vector<PlayStep> steps;
    std::size_t taken[4] = {};
    for (const CLI::Option* option : stepOrder(app, stepOptions)) {
        auto k = static_cast<std::size_t>(std::find(stepOptions.begin(), stepOptions.end(), option) -
                                          stepOptions.begin());
        if (taken[k] >= texts[k].size()) continue;
        std::optional<PlayStep> step = parseStep(static_cast<PlayStep::Kind>(k), texts[k][taken[k]++], why);
        if (!step) return fail("play", why);
        steps.push_back(*step);
    }
    if (steps.empty()) return fail("play", "name at least one --swap ROW,COL,DIR (or another step)");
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
    // A new player's data: three of every booster, so that each can be used.
    UserData::getInstance()->initUserData();
    for (int id : preRound) DataFactoryC::getInstance()->setSelectedOneInfo(id, 1);
    PlayRecorder recorder;
    if (screenshot) useScreenshotPictures();
    BoardLayer* board = buildBoard(level, why);
    if (!board) return fail("play", why);
    for (const PlayStep& step : steps) {
        if (std::string problem = outsideBoard(*board, step); !problem.empty()) return fail("play", problem);
    }
    recorder.watch(board);
    board->start();
    if (!move_player::runUntilAtRest(*board, kMoveTimeLimit)) return fail("play", "the round did not start");
    PlayReport report(*board);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const PlayStep& step = steps[i];
        if (std::string problem = notShown(*board, step); !problem.empty()) return fail("play", problem);
        recorder.clear();
        bool accepted = playStep(*board, step);
        // The last step of a picture taken part-way stops where the picture is taken.
        bool partWay = after && i + 1 == steps.size();
        if (partWay) {
            runFrames(*after);
        } else if (step.kind == PlayStep::kSwap && step.seconds && i + 1 < steps.size()) {
            move_player::runFor(*step.seconds);
        } else if (!move_player::runUntilAtRest(*board, kMoveTimeLimit, [&] { return recorder.ended(); })) {
            return fail("play", "step " + std::to_string(i + 1) + " (" + step.option() + " " + step.text +
                                    ") did not come to rest in " +
                                    std::to_string(static_cast<int>(kMoveTimeLimit)) + " s of play");
        }
        report.addStep(step, accepted, recorder);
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
