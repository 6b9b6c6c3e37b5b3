// Tells the loading screen where its routes lead in this build: the level
// map, the main menu, and the round of a level. The program does it once
// before launching; tests do too.
#pragma once

void registerSceneRoutes();
