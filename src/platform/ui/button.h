#pragma once
// A UI button: a click or tap inside its rectangle fires `onClick`, provided the button is live,
// interactable, and no panel group above it switches input off.

#include "platform/core/component.h"
#include "platform/core/scene_event.h"

namespace larkspin {

template <class T>
class FieldTable;

class Button : public Component {
 public:
  // Set by the scene file.
  bool interactable = true;
  SceneEvent onClick;

  static void Describe(FieldTable<Button>& table);

  bool AcceptsClicks() const;
  // A click reaching the button; answers whether it fired.
  bool Click();
  // The same, as an operation that scene events and scripts can bind.
  void ClickFromEvent() { Click(); }
};

}  // namespace larkspin
