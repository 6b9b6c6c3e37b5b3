// Tells the loading screen where its routes lead in this build: the level
// map, the main menu, and (until the round scene exists) the board window
// for a round. The program does it once before launching; tests do too.
#pragma once

void registerSceneRoutes();
