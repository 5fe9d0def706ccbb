#pragma once
// The marker an IndicatorUI shows on its renderer's canvas: a copy of the indicator's template,
// sized by the indicator and placed every frame over the indicator's object, as long as that
// object is in front of the camera and inside the renderer's area less half the marker's size.
// Elsewhere the marker is hidden; it is never clamped to the edge.

#include <string>

#include "platform/ui/marker_canvas.h"
#include "ui/indicator_size.h"

namespace larkspin {

class IndicatorUI;
class OnIndicatorScript;
class UiNode;

class CanvasUIOverlay : public MarkerCanvas {
 public:
  // Makes the marker from the template set before, under the renderer's node.
  void Create(WorldMarker& owner, MarkerRenderer& drawnBy) override;
  void Update() override;

  void SetMarkerTemplate(SceneObject* markerTemplate) { infoTemplate = markerTemplate; }
  void SetIndicatorSize(IndicatorSize _indicatorSize) { indicatorSize = _indicatorSize; }
  // Dropped when the template has no OnIndicatorScript.
  void UpdateText(const std::string& textValue);

 private:
  void ApplyStyle();
  void PlaceMarker();

  OnIndicatorScript* onIndicatorScript = nullptr;
  SceneObject* infoTemplate = nullptr;
  IndicatorUI* indicatorUI = nullptr;
  UiNode* markerNode = nullptr;
  IndicatorSize indicatorSize;
};

}  // namespace larkspin
