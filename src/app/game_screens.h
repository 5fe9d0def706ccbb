#pragma once
// What the front ends ask of the game's screens: the camera the shop shows and its settings
// panel. The game keeps its screen switchboard (UIManager) in a static slot; the window and the
// page reach it only through here.

namespace larkspin {

class Scene;
class SceneCamera;

// The shop's main camera of `scene` while it is live; none otherwise (the loading screen, a
// camera glide, a scene without the switchboard).
SceneCamera* GameMainCamera(Scene& scene);
// Opens the settings panel of `scene`, or closes it when open; nothing in a scene without one.
void ToggleGameSettings(Scene& scene);

}  // namespace larkspin
