#pragma once
// Holds its object's world rotation at fixed angles whatever its parents do: a label over a
// customer that must not turn with her.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;

class InverseTransformation : public Component {
 public:
  // Set by the scene file.
  // The world Euler angles the object is held at.
  Vec3 myEulerAngle{0.0f};

  static void Describe(FieldTable<InverseTransformation>& table);

  void OnFixedUpdate() override;
};

}  // namespace larkspin
