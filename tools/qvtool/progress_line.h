// The one line of progress that qvtool sim and report keep up to date on
// stderr while they play: levels and runs done and the time left, drawn
// again in place at most a few times a second. It shows only on a terminal;
// when stderr goes to a file or a pipe it writes nothing at all.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace qvtool {

class ProgressLine {
public:
    // `verb` names the command ("sim"); `runsPerLevel` is how many runs each level has.
    ProgressLine(std::string verb, std::vector<std::size_t> runsPerLevel);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // One run of the level at index `level` has finished.
    void runDone(std::size_t level);

private:
    std::string text() const;
    void draw(bool force);

    std::string verb_;
    std::vector<std::size_t> runsPerLevel_, runsDone_;
    std::size_t levelsDone_ = 0, runs_ = 0, done_ = 0;
    bool shown_ = false;
    std::chrono::steady_clock::time_point start_, lastDrawn_;
};

}  // namespace qvtool
