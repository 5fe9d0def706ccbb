#pragma once
// Fits a scene's UI and cameras to the drawable: every canvas lays its UI out for the drawable's
// pixels (so hit tests, the HUD and the markers agree on where things are), and every camera's
// viewport is the whole drawable (so the picture and the game's screen points agree).

#include "app/desktop/game_window.h"

namespace larkspin {

class Scene;

// Cheap when nothing changed: a canvas already at the size is not laid out again.
void FitScreen(Scene& scene, PixelSize drawable);

}  // namespace larkspin
