// Runs of qvtool sim spread over worker processes: each worker is a fork of
// the tool that is handed one run at a time, and the next as soon as it
// writes the line of a finished run into its pipe, so that no worker idles
// while another still has a block to play. The records come back in the
// order of the runs: the figures do not depend on how many workers played
// them. A worker that dies
// names the run it was playing.
// Depends on the simulator library and POSIX (fork, pipes, poll).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sim/sim_run.h"

namespace qvtool {

struct SimTask {
    std::size_t level = 0;  // index into the levels
    long long seed = 0;
};

// Called with a task's index as soon as its run has finished (in no fixed order).
using TaskDone = std::function<void(std::size_t task)>;

// Plays every task, in this process when `jobs` is 1; `records` follow the
// tasks' order. False, the reason in `why`, when a worker died.
bool playTasks(const std::vector<sim::SimLevel>& levels, const std::vector<SimTask>& tasks, sim::BotKind bot,
               int jobs, std::vector<sim::RunRecord>& records, std::string& why, const TaskDone& onDone = {});

// Plays `runs` runs of every level, run i with seed `seed + i`, over `jobs`
// processes, with a progress line for `verb` on a terminal; the records of
// level l in runs[l], in seed order. Every board's log line is dropped from
// here on. False, the reason in `why`, when a worker died or when that is
// more runs than can be kept.
bool playLevels(const std::vector<sim::SimLevel>& levels, int runs, long long seed, sim::BotKind bot,
                int jobs, const std::string& verb, std::vector<std::vector<sim::RunRecord>>& records,
                std::string& why);

// One record as one line of text (without its end), and back.
std::string encodeRecord(const sim::RunRecord& record);
bool decodeRecord(const std::string& line, sim::RunRecord& record);

}  // namespace qvtool
