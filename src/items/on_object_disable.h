#pragma once
// Shows a marker object (a sparkle on the item) for a moment when an item lands.

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;

class OnObjectDisable : public Component {
 public:
  static constexpr float kShowSeconds = 1.5f;

  // Set by the scene file.
  SceneObject* obj = nullptr;

  static void Describe(FieldTable<OnObjectDisable>& table);

  // Shows the marker; a second call within the 1.5 s starts the 1.5 s afresh.
  void ShowObjectOnScreen();

 private:
  void HideObject();
};

}  // namespace larkspin
