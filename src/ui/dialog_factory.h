// How a scene opens a dialog that another part of the game builds, without
// including it: the dialog's part installs a maker (the application does,
// at start, once the dialog exists); until then, or when the dialog cannot
// be made, create gives null and the scene goes on without the dialog
// (writing one line to say so). The maker sets the dialog's delegate; the
// scene adds the dialog with its own tag and z-order. Each dialog has its
// own factory type, named in a header of its own. Frame-loop thread only.
#pragma once

#include <functional>
#include <utility>

#include "ui/popup_layer.h"

template <typename Dialog, typename... Args>
class DialogFactory {
public:
    using Maker = std::function<PopupLayer*(Args...)>;

    // Empty: no dialog from then on.
    static void install(Maker maker) { maker_ = std::move(maker); }
    static bool isInstalled() { return static_cast<bool>(maker_); }
    static PopupLayer* create(Args... args) { return maker_ ? maker_(args...) : nullptr; }

private:
    static inline Maker maker_;
};
