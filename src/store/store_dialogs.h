// Gives the scenes that open the store's dialogs through factories (the
// level map: the shop and the best-value offer) the real dialogs, each with
// the scene as its delegate. The application installs them at start; tests
// may put stand-ins in their place. Frame-loop thread only.
#pragma once

void installStoreDialogs();
