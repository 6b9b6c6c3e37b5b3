// A dialog just made, told whom to report to: the owner sets the delegate
// right after creating it. Null (a dialog that could not be made) stays null.
//
//   return withDelegate(PauseLayer::create(0), this);
#pragma once

template <typename Dialog, typename Owner>
Dialog* withDelegate(Dialog* dialog, Owner* owner) {
    if (dialog) dialog->delegate = owner;
    return dialog;
}
