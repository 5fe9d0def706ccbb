#pragma once
// Draws the on-screen markers of the world markers registered with it, as children of its own
// UI node: `camera` places them, and they keep `margin` canvas units away from every side of
// the node's rectangle. Clearing `visible` hides all of its markers.

#include "platform/core/component.h"
#include "platform/ui/ui_node.h"

namespace larkspin {

template <class T>
class FieldTable;
class SceneCamera;

class MarkerRenderer : public Component {
 public:
  // Set by the scene file.
  bool visible = true;
  SceneCamera* camera = nullptr;
  float margin = 0.0f;

  static void Describe(FieldTable<MarkerRenderer>& table);

  // The rectangle of the UI node on this object, in the node's own space, inset by `margin` on
  // every side; empty without a UI node.
  UiRect Rect() const;
};

}  // namespace larkspin
