#pragma once
// The base of a component whose object is marked on screen by UI markers. It registers with a
// renderer, asks its subclass for one marker element per registered renderer before its first
// frame, and updates those elements every frame. `visible` is the owner's switch on top of the
// elements' own placement rule; while the component is not live its markers are hidden. A pooled
// marker may make its elements earlier, hidden, so that its first frame in play makes none.

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/marker_canvas.h"

namespace larkspin {

class MarkerRenderer;

class WorldMarker : public Component {
 public:
  bool visible = false;

  ~WorldMarker() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

  // Taken only while no renderer is registered: one indicator is drawn by one renderer. A
  // registration after the first frame makes its element at once.
  void Register(MarkerRenderer& renderer);
  const std::vector<MarkerRenderer*>& Renderers() const { return renderers_; }
  // The element made for `renderer`, or none.
  MarkerCanvas* CanvasFor(const MarkerRenderer& renderer) const;

  // Makes the element for `renderer` and enters it with AddCanvas.
  virtual void CreateIndicatorCanvas(MarkerRenderer& renderer) = 0;

 protected:
  void AddCanvas(MarkerRenderer& renderer, std::unique_ptr<MarkerCanvas> canvas);
  // Makes the element of every renderer registered so far that has none yet, hidden.
  void MakeCanvasesAhead();

 private:
  std::vector<MarkerRenderer*> renderers_;
  std::vector<std::pair<MarkerRenderer*, std::unique_ptr<MarkerCanvas>>> canvases_;
};

}  // namespace larkspin
