// The subcommands of qvtool; each takes the arguments after its name and
// returns the process's exit status.
#pragma once

namespace qvtool {

int runBoard(int argc, char** argv);
int runLint(int argc, char** argv);
int runPlay(int argc, char** argv);
int runSim(int argc, char** argv);
int runReport(int argc, char** argv);

}  // namespace qvtool
