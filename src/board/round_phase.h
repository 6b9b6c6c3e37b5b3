// Where a round stands, as one value: not begun (the board is built, the
// opening pan and the pre-round boosters may be under way), waiting for a
// move, an accepted swap moving, a move resolving (waves, falls, a scroll,
// a colour bomb's sequence), a reshuffle, the moves out and the loss
// pending, the end-of-round bonus, or over. Only a board waiting for a
// move, or one whose accepted swap is still moving, takes a touch; only one
// waiting for a move takes a new swap.
// Depends on nothing.
#pragma once

enum class RoundPhase {
    NotBegun,
    WaitingForMove,
    Swapping,
    Resolving,
    Shuffling,
    MovesOut,
    Bonus,
    Over,
};

// Whether a touch may select a piece (or a booster's target).
inline bool acceptsInput(RoundPhase phase) {
    switch (phase) {
        case RoundPhase::WaitingForMove:
        case RoundPhase::Swapping:
            return true;
        case RoundPhase::NotBegun:
        case RoundPhase::Resolving:
        case RoundPhase::Shuffling:
        case RoundPhase::MovesOut:
        case RoundPhase::Bonus:
        case RoundPhase::Over:
            return false;
    }
    return false;
}

// Whether a new swap may start.
inline bool acceptsSwap(RoundPhase phase) {
    return phase == RoundPhase::WaitingForMove;
}
