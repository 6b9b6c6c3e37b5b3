// Opens the best-value offer from the level map. See ui/dialog_factory.h.
#pragma once

#include "store/best_value_layer_delegate.h"
#include "ui/dialog_factory.h"

using BestValueLayerFactory = DialogFactory<struct BestValueLayerDialog, BestValueLayerDelegate*>;
