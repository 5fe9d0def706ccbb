/*
 * Keeps a cloned UI object over a world object on a canvas. Create clones the template and caches
 * the components that the other methods use, so it has to run before text or placement can take
 * effect. Update then sizes and places the clone while the indicator is visible, and switches it
 * off otherwise.
 */
#include "ui/canvas_ui_overlay.h"

#include "platform/core/instantiate.h"
#include "platform/core/log.h"
#include "platform/ui/marker_renderer.h"
#include "platform/ui/scene_camera.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_node.h"
#include "ui/indicator_ui.h"
#include "ui/on_indicator_script.h"

namespace larkspin {

void CanvasUIOverlay::Create(WorldMarker& owner, MarkerRenderer& drawnBy) {
  MarkerCanvas::Create(owner, drawnBy);
  indicatorUI = dynamic_cast<IndicatorUI*>(&owner);
  // The owner's size replaces one given earlier through SetIndicatorSize; an owner that is not an
  // IndicatorUI leaves that one in place.
  if (indicatorUI) indicatorSize = indicatorUI->indicatorSize;
  if (!infoTemplate) {
    spdlog::warn("indicator '{}': markerTemplate is not set, expected the marker's template; "
                 "nothing is drawn", owner.Object().Path());
    return;
  }
  marker = &Instantiate(*infoTemplate, &drawnBy.Object());
  marker->Node().SetLocalScale(Vec3(1.0f));
  markerNode = marker->GetComponent<UiNode>();
  // PlaceMarker's half-size margins count on a centred pivot.
  if (markerNode) markerNode->SetPivot({0.5f, 0.5f});
  onIndicatorScript = marker->GetComponent<OnIndicatorScript>();
  ApplyStyle();
}

void CanvasUIOverlay::UpdateText(const std::string& textValue) {
  if (onIndicatorScript) onIndicatorScript->UpdateText(textValue);
}

void CanvasUIOverlay::Update() {
  if (!active || !marker) return;
  if (IsVisible()) {
    ApplyStyle();
    PlaceMarker();
  } else if (marker->ActiveSelf()) {
    marker->SetActive(false);
  }
}

// The size is set whatever the template's anchors span.
void CanvasUIOverlay::ApplyStyle() {
  if (!markerNode) return;
  const Vec2 wanted{indicatorSize.width, indicatorSize.height};
  // Size is the anchors' span plus SizeDelta, so the delta makes up the difference: for a wanted
  // width of 40 where the anchors span 100, it becomes -60.
  const Vec2 spanned = markerNode->Size() - markerNode->SizeDelta();
  if (markerNode->SizeDelta() != wanted - spanned) markerNode->SetSizeDelta(wanted - spanned);
}

void CanvasUIOverlay::PlaceMarker() {
  UiRect area = renderer->Rect();
  // Trims half a marker from each side, so a marker that shows fits whole: an area from -400 to
  // 400 with a marker 40 wide becomes -380 to 380.
  area.x += indicatorSize.width * 0.5f;
  area.y += indicatorSize.height * 0.5f;
  area.width -= indicatorSize.width;
  area.height -= indicatorSize.height;

  const SceneCamera* camera = renderer->camera;
  if (!camera) {
    marker->SetActive(false);
    return;
  }
  const Vec3 screen = camera->WorldToScreenPoint(indicator->Node().Position());
  const SceneNode& canvasNode = renderer->Node();
  const Vec3 point = canvasNode.InverseTransformPoint({screen.x, screen.y, 0.0f});
  // A negative depth is behind the camera, where x and y alone could still land inside the area.
  const bool shown = screen.z >= 0.0f && point.x >= area.x && point.x <= area.x + area.width &&
                     point.y >= area.y && point.y <= area.y + area.height;
  marker->SetActive(shown);
  if (shown) marker->Node().SetPosition(canvasNode.TransformPoint({point.x, point.y, 0.0f}));
}

}  // namespace larkspin
