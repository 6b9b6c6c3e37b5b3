// Gives the scenes that open the social dialogs through factories (the
// level map: the prompt to connect, the day's reward and the no-connection
// notice) the real dialogs; the prompt gets the scene as its delegate, the
// other two tell nobody on the map. The application installs them at
// start; tests may put stand-ins in their place. Frame-loop thread only.
#pragma once

void installSocialDialogs();
