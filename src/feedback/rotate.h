#pragma once
// Spins a prop about its own vertical axis.

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;

class Rotate : public Component {
 public:
  // Set by the scene file.
  float speed = 20.0f;  // degrees per second

  static void Describe(FieldTable<Rotate>& table);
  void OnUpdate() override;
};

}  // namespace larkspin
