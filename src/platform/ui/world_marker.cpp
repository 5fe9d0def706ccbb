/*
 * Keeps the marker elements made for the registered renderer and passes the component's update and
 * disable on to them. The subclass builds each element in CreateIndicatorCanvas and must enter it
 * through AddCanvas, or CanvasFor will not find it.
 */
#include "platform/ui/world_marker.h"

#include "platform/ui/marker_renderer.h"

namespace larkspin {

WorldMarker::~WorldMarker() = default;

void WorldMarker::Register(MarkerRenderer& renderer) {
  if (!renderers_.empty()) return;
  renderers_.push_back(&renderer);
  // Before the start, OnStart makes the element; once started, it has to be made here.
  if (IsStarted()) CreateIndicatorCanvas(renderer);
}

void WorldMarker::OnStart() {
  // Elements already made by MakeCanvasesAhead are kept, not made twice.
  for (MarkerRenderer* renderer : renderers_)
    if (!CanvasFor(*renderer)) CreateIndicatorCanvas(*renderer);
}

void WorldMarker::MakeCanvasesAhead() {
  for (MarkerRenderer* renderer : renderers_) {
    if (CanvasFor(*renderer)) continue;
    CreateIndicatorCanvas(*renderer);
    // Looked up again because CreateIndicatorCanvas returns nothing and a subclass may have
    // entered no element.
    if (MarkerCanvas* made = CanvasFor(*renderer)) made->Hide();
  }
}

void WorldMarker::OnUpdate() {
  for (const auto& [renderer, canvas] : canvases_) canvas->Update();
}

void WorldMarker::OnDisable() {
  for (const auto& [renderer, canvas] : canvases_) canvas->Hide();
}

MarkerCanvas* WorldMarker::CanvasFor(const MarkerRenderer& renderer) const {
  for (const auto& [drawnBy, canvas] : canvases_)
    if (drawnBy == &renderer) return canvas.get();
  return nullptr;
}

void WorldMarker::AddCanvas(MarkerRenderer& renderer, std::unique_ptr<MarkerCanvas> canvas) {
  canvases_.emplace_back(&renderer, std::move(canvas));
}

}  // namespace larkspin
