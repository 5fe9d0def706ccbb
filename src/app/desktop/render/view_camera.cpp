#include "app/desktop/render/view_camera.h"

#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"
#include "ui/ui_manager.h"

namespace larkspin {

namespace {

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
  if (UIManager::instance && &UIManager::instance->GetScene() == &scene) {
    if (SceneCamera* main = UIManager::instance->MainCamera(); main && main->IsLive()) return main;
  }
  return FirstLiveCamera(scene.RootNode());
}

}  // namespace larkspin
