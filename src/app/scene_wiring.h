// Tells the loading screen where its routes lead in this build: the level
// map, the main menu, and the round of a level; and gives the scenes the
// makers of the dialogs they open through factories (the booster purchase
// the map opens). The program does it once before launching; tests do too.
#pragma once

void registerSceneRoutes();
