#pragma once
// One marker element: what one renderer draws for one world marker. The world marker owns it,
// makes it before its first frame and updates it every frame while it is live.

namespace larkspin {

class MarkerRenderer;
class SceneObject;
class WorldMarker;

class MarkerCanvas {
 public:
  virtual ~MarkerCanvas() = default;

  // Stores the indicator and the renderer; a subclass makes its marker object here too.
  virtual void Create(WorldMarker& indicator, MarkerRenderer& renderer);
  // Every frame while the indicator is live.
  virtual void Update() = 0;

  // Both the indicator's and the renderer's visible flags are set.
  bool IsVisible() const;
  // Switches the marker object off, as when its indicator stops being live.
  void Hide();

  WorldMarker* indicator = nullptr;
  MarkerRenderer* renderer = nullptr;
  SceneObject* marker = nullptr;
  // Cleared, the element is left alone by the per-frame update.
  bool active = true;
};

}  // namespace larkspin
