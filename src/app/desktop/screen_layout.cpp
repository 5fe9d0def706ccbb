#include "app/desktop/screen_layout.h"

#include <typeinfo>

#include "platform/ui/canvas.h"
#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"

namespace larkspin {

namespace {

// Runs every frame over the shop's objects, so it looks at each component's exact type (both
// classes are final) rather than casting it. The type records are compared by address: the game
// is one program, so each class has one, and comparing by name would spell out the names of all
// the shop's other components every frame.
void Fit(const SceneNode& node, Vec2 pixels, bool shownOnly) {
  const std::type_info* canvasType = &typeid(Canvas);
  const std::type_info* cameraType = &typeid(SceneCamera);
  for (const SceneNode* child : node.Children()) {
    const SceneObject& object = child->Object();
    if (shownOnly && !object.ActiveInScene()) continue;
    for (const auto& component : object.Components()) {
      const std::type_info* type = &typeid(*component);
      if (type == canvasType) {
        auto& canvas = static_cast<Canvas&>(*component);
        if (canvas.ScreenSize() != pixels) canvas.SetScreenSize(pixels);
      } else if (type == cameraType) {
        static_cast<SceneCamera&>(*component).SetPixelViewport(0.0f, 0.0f, pixels.x, pixels.y);
      }
    }
    Fit(*child, pixels, shownOnly);
  }
}

Vec2 Pixels(PixelSize drawable) {
  return {static_cast<float>(drawable.width), static_cast<float>(drawable.height)};
}

}  // namespace

void FitScreen(Scene& scene, PixelSize drawable) { Fit(scene.RootNode(), Pixels(drawable), false); }

void FitShownScreen(Scene& scene, PixelSize drawable) { Fit(scene.RootNode(), Pixels(drawable), true); }

}  // namespace larkspin
