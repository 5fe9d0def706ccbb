#include "app/desktop/screen_layout.h"

#include "platform/ui/canvas.h"
#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"

namespace larkspin {

namespace {

void Fit(const SceneNode& node, Vec2 pixels) {
  for (const SceneNode* child : node.Children()) {
    const SceneObject& object = child->Object();
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->ScreenSize() != pixels) {
      canvas->SetScreenSize(pixels);
    }
    if (auto* camera = object.GetComponent<SceneCamera>()) {
      camera->SetPixelViewport(0.0f, 0.0f, pixels.x, pixels.y);
    }
    Fit(*child, pixels);
  }
}

}  // namespace

void FitScreen(Scene& scene, PixelSize drawable) {
  Fit(scene.RootNode(), {static_cast<float>(drawable.width), static_cast<float>(drawable.height)});
}

}  // namespace larkspin
