/*
 * Keeps one line of level and run counts on the terminal and redraws it in place. runDone() raises
 * the counters and asks for a redraw, which draw() drops when the last one is too recent; the
 * first line and the one for the last run are let through regardless. Without a terminal the
 * counting goes on unseen.
 */
#include "progress_line.h"

#include <unistd.h>

#include <cstdio>
#include <numeric>

namespace qvtool {
namespace {

// Often enough to look alive, rarely enough to cost nothing.
constexpr auto kRedrawEvery = std::chrono::milliseconds(200);

std::string duration(double seconds) {
    // Rounds to the nearest second before the unit is chosen, so 59.6 becomes "1 min 00 s". From
    // an hour on the seconds are dropped: 3725 gives "1 h 02 min".
    long s = static_cast<long>(seconds + 0.5);
    char text[32];
    if (s >= 3600) {
        std::snprintf(text, sizeof text, "%ld h %02ld min", s / 3600, s / 60 % 60);
    } else if (s >= 60) {
        std::snprintf(text, sizeof text, "%ld min %02ld s", s / 60, s % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld s", s);
    }
    return text;
}

}  // namespace

// runsDone_ and runs_ are built from the member runsPerLevel_, since the parameter has been moved
// from; this needs runsPerLevel_ to stay declared before them.
ProgressLine::ProgressLine(std::string verb, std::vector<std::size_t> runsPerLevel)
    : verb_(std::move(verb)),
      runsPerLevel_(std::move(runsPerLevel)),
      runsDone_(runsPerLevel_.size(), 0),
      runs_(std::accumulate(runsPerLevel_.begin(), runsPerLevel_.end(), std::size_t{0})),
      shown_(::isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()) {
    draw(true);
}

ProgressLine::~ProgressLine() {
    // The report follows on a clean line.
    if (shown_) std::fputs("\r\033[K", stderr);
}

void ProgressLine::runDone(std::size_t level) {
    if (level >= runsDone_.size()) return;
    ++done_;
    if (++runsDone_[level] == runsPerLevel_[level]) ++levelsDone_;
    draw(false);
}

std::string ProgressLine::text() const {
    std::string line = "qvtool " + verb_ + ": " + std::to_string(levelsDone_) + " of " +
                       std::to_string(runsPerLevel_.size()) + " levels, " + std::to_string(done_) + " of " +
                       std::to_string(runs_) + " runs";
    if (done_ == 0 || done_ == runs_) return line;
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // Assumes the remaining runs take as long as the average so far: 10 of 40 runs in 20 s leave
    // 20 * 30 / 10 = 60 s. The return above keeps done_ from being 0 here.
    double left = elapsed * static_cast<double>(runs_ - done_) / static_cast<double>(done_);
    return line + ", about " + duration(left) + " left";
}

void ProgressLine::draw(bool force) {
    if (!shown_) return;
    auto now = std::chrono::steady_clock::now();
    if (!force && done_ != runs_ && now - lastDrawn_ < kRedrawEvery) return;
    lastDrawn_ = now;
    std::fprintf(stderr, "\r\033[K%s", text().c_str());
    std::fflush(stderr);
}

}  // namespace qvtool
