#pragma once
// Keeps the main camera at a fixed offset from the player; its orientation is left to the scene
// and the screens that turn it.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;

class CameraFollow : public Component {
 public:
  // Set by the scene file.
  SceneObject* player = nullptr;
  Vec3 offSet{0.0f, 1.0f, -5.0f};

  static void Describe(FieldTable<CameraFollow>& table);

  // Placed after the frame's updates, sequences and tweens: whatever moved the player this frame
  // (its own walk in OnUpdate, a tween) has happened, so the camera never trails a frame behind,
  // whichever of the two components came first in the scene.
  void OnAnimatorMove() override;
};

}  // namespace larkspin
