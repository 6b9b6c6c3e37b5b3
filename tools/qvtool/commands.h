// The subcommands of qvtool; each takes the arguments after its name and
// returns the process's exit status. The usage lines are shown by
// `qvtool` alone, by each verb's --help and under an option it refuses.
#pragma once

namespace qvtool {

inline constexpr const char* kBoardUsage =
    "board (LEVEL.tmx | --level N) [--seed N] [--json] [--screenshot FILE.png]";
inline constexpr const char* kLintUsage = "lint LEVEL.tmx ...";
inline constexpr const char* kPlayUsage =
    "play (LEVEL.tmx | --level N) [--seed N] [--pre-round ID] (--swap ROW,COL,DIR[,S] | --hold "
    "ROW,COL[,DIR],S | "
    "--cancel ROW,COL[,DIR] | --booster ID[@ROW,COL]) ... [--json] [--screenshot FILE.png [--after S]]";
inline constexpr const char* kSimUsage =
    "sim (LEVEL.tmx | --level N | --all) --runs N [--seed N] [--bot random|greedy] [--jobs N] [--json]";

inline constexpr const char* kReportUsage =
    "report LEVEL.tmx ... --runs N --out DIR [--seed N] [--bot random|greedy] [--jobs N]";

int runBoard(int argc, char** argv);
int runLint(int argc, char** argv);
int runPlay(int argc, char** argv);
int runSim(int argc, char** argv);
int runReport(int argc, char** argv);

}  // namespace qvtool
