// The two sequencers of a board, each a small machine ticked every 0.02 s
// that waits for a still board between its steps: the colour bomb's (wait,
// then fire the pieces it made special one wave at a time, or take all it
// hit in one wave, then end) and the end-of-round bonus (wait, fire the
// specials left, turn a leftover move into a special, pause, and once
// nothing is left, report the win). Each keeps its state and the state that
// led into it; the board's ticks (color_bomb.cpp, scoring.cpp) do the work.
// Depends on nothing.
#pragma once

// A state and the one before it.
template <class State>
class SequencerState {
public:
    State state() const { return state_; }
    State previous() const { return previous_; }
    void goTo(State next) {
        previous_ = state_;
        state_ = next;
    }
    // Back to the start, for the next sequence.
    void restart(State first) { state_ = first; }

private:
    State state_{};
    State previous_{};
};

enum class ColourBombStep {
    Start,              // the bomb has handed its targets over
    WaitForStillBoard,  // a few still ticks
    Fire,               // the next special it made, or everything it hit
    Finish,             // nothing left to fire
    End,                // the sequence is over; the board is judged again
};

enum class BonusStep {
    Start,
    WaitForStillBoard,
    FireSpecialsLeft,  // a few per wave; a colour bomb alone
    ConvertMove,       // a leftover move becomes a special worth 2500
    PauseAfterMove,    // half a second after each converted move
    ReportWin,
};

using ColourBombSequence = SequencerState<ColourBombStep>;
using BonusSequence = SequencerState<BonusStep>;
