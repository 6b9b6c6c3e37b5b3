// The host's advertising around the game's screens, as the host bridge
// offers it: the interstitial a dialog asks for as it starts to open and
// has shown once it is in, and the native advertisement the host draws over
// a place a layout keeps free for it. Paying players see none of it (the
// bridge's gate). Frame-loop thread only. Depends on the host bridge and
// the player data.
#pragma once

#include "platform/scene/node.h"

class Interstitial {
public:
    // Placements: 22 the win, 99 the loss, 1 the pause.
    explicit Interstitial(int placement) : placement_(placement) {}

    // The dialog starts to open: the pause counter goes back to 0 and the host gets one ready.
    void request();
    // The dialog is in: the one asked for is shown (once; nothing if none was asked for).
    void show();
    bool pending() const { return pending_; }

private:
    int placement_;
    bool pending_ = false;
};

// The host draws its native advertisement over `room`: the rectangle of its
// content size at its origin, on the canvas.
void showNativeAdOver(const qv::Node* room);
// Leaving a screen that may show a native advertisement: where the host
// shows them, the advertisement goes and the banner comes back.
void giveScreenBackToBanner();
