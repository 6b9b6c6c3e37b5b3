// Holds back what is written to stderr while it lives, and writes it out
// again when it goes, less the lines that libraries SDL loads print on their
// own about a missing sound card or display ("ALSA lib ...", "...
// XDG_RUNTIME_DIR is invalid ..."). SDL reports the same failures through
// its errors, which the runner logs once in its own words. Meant for the
// moments SDL starts a subsystem, on the thread that starts it; lines other
// threads write meanwhile are held back too, never lost.
#pragma once

namespace qv {

class LibraryNoiseFilter {
public:
    LibraryNoiseFilter();
    ~LibraryNoiseFilter();
    LibraryNoiseFilter(const LibraryNoiseFilter&) = delete;
    LibraryNoiseFilter& operator=(const LibraryNoiseFilter&) = delete;

private:
    int savedStderr_ = -1;
    int heldBack_ = -1;  // an unnamed temporary file
};

}  // namespace qv
