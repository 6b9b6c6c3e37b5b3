// Forward declarations of the SDL types our backend headers mention, so that
// no header other code includes pulls in SDL itself.
#pragma once

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;
