/*
 * Chooses the camera a frame is drawn through: GameMainCamera's answer first, then a search down
 * the scene tree.
 */
#include "app/desktop/render/view_camera.h"

#include "app/game_screens.h"
#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"

namespace larkspin {

namespace {

// Depth first, a parent before its children; an inactive object is skipped with everything below
// it.
SceneCamera* FirstLiveCamera(const SceneNode& node) {
  for (SceneNode* child : node.Children()) {
    const SceneObject& object = child->Object();
    if (!object.ActiveInScene()) continue;
    if (auto* camera = object.GetComponent<SceneCamera>(); camera && camera->IsLive()) return camera;
    if (SceneCamera* found = FirstLiveCamera(*child)) return found;
  }
  return nullptr;
}

}  // namespace

SceneCamera* FindViewCamera(Scene& scene) {
  if (SceneCamera* main = GameMainCamera(scene)) return main;
  return FirstLiveCamera(scene.RootNode());
}

}  // namespace larkspin
