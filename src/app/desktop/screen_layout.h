#pragma once
// Fits a scene's UI and cameras to the drawable: every canvas lays its UI out for the drawable's
// pixels (so hit tests, the HUD and the markers agree on where things are), and every camera's
// viewport is the whole drawable (so the picture and the game's screen points agree).

#include "app/desktop/game_window.h"

namespace larkspin {

class Scene;

// Cheap when nothing changed: a canvas already at the size is not laid out again.
void FitScreen(Scene& scene, PixelSize drawable);
// The same for the objects active in the scene only, which is all a frame needs once the whole
// scene has been fitted to this drawable: a hidden canvas keeps its fit until it shows, and the
// shop's pools hold many hidden objects.
void FitShownScreen(Scene& scene, PixelSize drawable);

}  // namespace larkspin
