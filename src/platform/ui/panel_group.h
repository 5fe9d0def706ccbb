#pragma once
// Fades and switches a part of the UI as a whole: its alpha multiplies the alpha of everything
// below it; while it does not block input, touches pass through its elements to what lies
// behind; while it is not interactable, its buttons ignore clicks.

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class SceneObject;

class PanelGroup : public Component {
 public:
  // Set by the scene file.
  float alpha = 1.0f;
  bool blocksInput = true;
  bool interactable = true;

  static void Describe(FieldTable<PanelGroup>& table);

  // Over the object and its ancestors: the product of the live groups' alphas, and whether every
  // live group lets elements take input.
  static float EffectiveAlpha(const SceneObject& object);
  static bool TakesInput(const SceneObject& object);
};

}  // namespace larkspin
