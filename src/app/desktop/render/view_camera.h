#pragma once
// The camera the player sees the scene through.

namespace larkspin {

class Scene;
class SceneCamera;

// The shop's main camera while it is live; otherwise the first live camera in the scene (the
// dummy camera while it glides to a point of interest, a scripted camera move); none in a scene
// without one (the loading screen).
SceneCamera* FindViewCamera(Scene& scene);

}  // namespace larkspin
