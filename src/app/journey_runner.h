// Plays a journey against the running game: before every frame the desktop
// loop asks it for the next lines. Taps, drags, swaps, keys, host reports
// and data writes act and then let a frame pass; waits and `until` hold the
// script while game time runs; checks and screenshots take no time. The
// first line that does not hold ends the run with "script line N: what
// failed". Depends on the engine, the board (swaps), the host callbacks and
// the player data.
#pragma once

#include <string>
#include <vector>

#include "app/journey_script.h"
#include "platform/desktop/desktop_runner.h"

class JourneyRunner {
public:
    explicit JourneyRunner(std::vector<JourneyStep> steps) : steps_(std::move(steps)) {}

    // The desktop loop's driver.
    void frame(qv::RunControl& run);

    // After the run: "" when every line held, else what failed and where.
    std::string verdict() const;

private:
    enum class Progress { Next, NextFrame, Hold, Failed };

    Progress perform(const JourneyStep& step, qv::RunControl& run);
    Progress drag(const JourneyStep& step);
    Progress swap(const JourneyStep& step);
    Progress fail(const std::string& what);
    // Game seconds since the current step began.
    double stepTime() const;

    std::vector<JourneyStep> steps_;
    std::size_t next_ = 0;
    bool stepStarted_ = false;
    double stepStart_ = 0;
    bool swapDragged_ = false;
    std::string failure_;
};
