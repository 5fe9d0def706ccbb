#pragma once
// The on-screen marker that follows a world object, such as the one over a full stack or over a
// customer's demand. The owner switches it with the visible flag; it is drawn by the renderer
// that IndicatorRendererScript holds, which it registers with when enabled.

#include <string>

#include "platform/core/math.h"
#include "platform/ui/world_marker.h"
#include "ui/indicator_size.h"

namespace larkspin {

template <class T>
class FieldTable;
class CanvasUIOverlay;
class SceneObject;

class IndicatorUI : public WorldMarker {
 public:
  // Set by the scene file, beside the marker's `visible`.
  SceneObject* markerTemplate = nullptr;
  IndicatorSize indicatorSize;

  static void Describe(FieldTable<IndicatorUI>& table);
  void OnEnable() override;
  // A pooled indicator registers and makes its marker at load, hidden until its first frame.
  void OnPooled() override;

  void CreateIndicatorCanvas(MarkerRenderer& renderer) override;

  void ShowIndicator(bool show) { visible = show; }
  bool IsVisible() const { return visible; }
  // Moves the followed object (this indicator's own node) to `pos`, in its parent's space.
  void UpdatePosition(Vec3 pos);
  // The marker's label; dropped before the first frame.
  void UpdateText(const std::string& textValue);

 private:
  void RegisterWithHolder();

  CanvasUIOverlay* indicatorCanvasOnScreen = nullptr;
};

}  // namespace larkspin
