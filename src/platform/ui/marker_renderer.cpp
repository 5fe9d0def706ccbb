/*
 * Exposes the renderer's scene settings and derives its inset rectangle from the UiNode on the
 * same object.
 */
#include "platform/ui/marker_renderer.h"

#include "platform/scene_files/component_registry.h"
#include "platform/ui/scene_camera.h"

namespace larkspin {

void MarkerRenderer::Describe(FieldTable<MarkerRenderer>& table) {
  table.Field("visible", &MarkerRenderer::visible)
      .Field("camera", &MarkerRenderer::camera)
      .Field("margin", &MarkerRenderer::margin);
}

UiRect MarkerRenderer::Rect() const {
  const UiNode* ui = Object().GetComponent<UiNode>();
  if (!ui) return {};
  const UiRect rect = ui->Rect();
  // A 100 x 100 node with a centred pivot and margin 10 gives {-40, -40, 80, 80}.
  return {rect.x + margin, rect.y + margin, rect.width - 2.0f * margin, rect.height - 2.0f * margin};
}

}  // namespace larkspin
