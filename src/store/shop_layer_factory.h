// Opens the gem shop from a scene: mode 1 shows it without its dimming
// backdrop (over another dialog), any other mode with it. See
// ui/dialog_factory.h.
#pragma once

#include "store/shop_layer_delegate.h"
#include "ui/dialog_factory.h"

using ShopLayerFactory = DialogFactory<struct ShopLayerDialog, int /*mode*/, ShopLayerDelegate*>;
