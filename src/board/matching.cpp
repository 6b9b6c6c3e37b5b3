// The match pass, run each time the board has come to rest: the lines of
// the window are marked (rules/marking.h), the specials they make are
// given out, the specials in them fire (rules/reach.h), and the removal
// wave starts after the firing effects; or, when nothing lines up, the
// board settles (cascade.cpp).
#include "board/board_layer.h"
#include "board/rules/marking.h"
#include "board/rules/reach.h"
#include "platform/action/delayed_call.h"

board::EffectChain BoardLayer::effectChain() {
    return board::EffectChain(
        *grid_, [this] { return getColorFromColorItems(); }, bombsGoingOff_);
}

// What the chain did besides its marks, in order: locks that came off,
// colour bombs an effect set off.
void BoardLayer::showChain(const board::EffectChain& chain) {
    for (const board::ChainEvent& event : chain.events()) {
        int id = grid_->at(event.slot).id;
        if (event.kind == board::ChainEvent::LockRemoved) {
            lockRemovedEffect(pictureOf(id));
        } else {
            startColourBomb(event.colour, 0, id);
        }
    }
    showGrid();
}

void BoardLayer::markExplosions() {
    board::EffectChain chain = effectChain();
    chain.markExplosions();
    showChain(chain);
}

void BoardLayer::removeAll() {
    board::PlayerSwap swap{isUserSwap, swapFromIndex, swapToIndex};
    int longestRun = board::markCombo(*grid_, swap);
    if (!longestRun) {
        settleBoard();
        return;
    }
    refreshCount = 0;
    isBusy = true;
    hideHint();
    board::markSpecials(*grid_, swap, longestRun);
    showGrid();
    markExplosions();
    removeCombo();
    // Only the first wave after a swap counts as the player's own match.
    isUserSwap = false;
}

void BoardLayer::removeCombo() {
    isBusy = true;
    if (isUserSwap) setIsNext(true);
    float delay = beforeExplosiveAction();
    runAction(qv::DelayedCall::create(delay, [this] { cbBeginExplosiveAction(); }));
}
