/*
 * Ties a marker element to its indicator and renderer by plain pointers, which Create must set
 * before IsVisible reads them; Hide accepts a marker object that was never made.
 */
#include "platform/ui/marker_canvas.h"

#include "platform/ui/marker_renderer.h"
#include "platform/core/scene_object.h"
#include "platform/ui/world_marker.h"

namespace larkspin {

void MarkerCanvas::Create(WorldMarker& owner, MarkerRenderer& drawnBy) {
  indicator = &owner;
  renderer = &drawnBy;
}

bool MarkerCanvas::IsVisible() const { return indicator->visible && renderer->visible; }

void MarkerCanvas::Hide() {
  if (marker && marker->ActiveSelf()) marker->SetActive(false);
}

}  // namespace larkspin
