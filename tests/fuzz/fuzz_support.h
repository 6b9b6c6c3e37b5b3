// What every fuzz target does around one input: a quiet log, no content
// folder to wander into, and the autorelease pool drained afterwards.
#pragma once

namespace qv::fuzz {

// Once per process.
void setUp();
// After each input.
void tidyUp();

}  // namespace qv::fuzz
