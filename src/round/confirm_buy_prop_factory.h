// Opens the purchase of three of one booster for gems. See
// ui/dialog_factory.h.
#pragma once

#include "round/confirm_buy_prop_delegate.h"
#include "ui/dialog_factory.h"

using ConfirmBuyPropFactory =
    DialogFactory<struct ConfirmBuyPropDialog, int /*propId*/, ConfirmBuyPropDelegate*>;
