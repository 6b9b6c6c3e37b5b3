// Opens the prompt to connect to the social network. See
// ui/dialog_factory.h.
#pragma once

#include "social/connect_fb_layer_delegate.h"
#include "ui/dialog_factory.h"

using ConnectFbLayerFactory = DialogFactory<struct ConnectFbLayerDialog, ConnectFbLayerDelegate*>;
