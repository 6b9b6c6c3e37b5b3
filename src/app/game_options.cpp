/*
 * Binds the options to a local GameOptions, lets CLI11 fill it, and folds the three outcomes into
 * one GameCommandLine: parsed options, help text with status 0, or an error with status 2. It
 * prints nothing itself and leaves output and exit to the caller.
 */
#include "app/game_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace {
constexpr const char* kProgram = "quorvale";
}

GameCommandLine parseGameCommandLine(const std::vector<std::string>& args) {
    GameOptions options;
    CLI::App cli("Quorvale, a match-3 puzzle game", kProgram);
    qv::addDesktopOptions(cli, options.desktop);
    cli.add_option("--level", options.level, "open the round of level N straight away")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    cli.add_option("--seed", options.seed,
                   "fix the game's random choices and its clock: the same seed, the same boards")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--script", options.script, "play a journey against the game (docs/journeys.md)")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    cli.add_option("--trace", options.trace, "write the trace of scenes, dialogs, host calls and data writes")
        ->type_name("FILE|-");
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
        // CallForHelp derives from ParseError, so its handler has to come first, or --help would
        // end as an error with status 2.
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return {{}, 0, cli.help(), false};
    } catch (const CLI::ParseError& error) {
        std::string what = error.what();
        // A CLI11 message can span lines; joining them keeps the problem on one line above the
        // usage.
        std::replace(what.begin(), what.end(), '\n', ' ');
        return {{},
                2,
                std::string(kProgram) + ": " + what + "\nusage: " + kProgram + " [OPTIONS]  (" + kProgram +
                    " --help lists them)\n",
                true};
    }
    return {options, 0, {}, false};
}
