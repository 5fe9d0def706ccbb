#pragma once
// The menu's Play button, which a player taps to start the shop: runs without a script tap it
// themselves, since nothing else would.

namespace larkspin {

class Scene;

// Where the shop scene keeps its Play button.
inline constexpr const char* kPlayButtonPath = "HUD/Menu/Play";

// Clicks the Play button if the scene has one that takes clicks; answers whether it did.
bool PressPlay(Scene& scene);

}  // namespace larkspin
