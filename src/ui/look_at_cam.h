#pragma once
// Turns its object to face the main camera, when a scene binding asks it to (a label over a
// machine, say), keeping world up up.

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;

class LookAtCam : public Component {
 public:
  static void Describe(FieldTable<LookAtCam>& table);

  void OnDisable() override;

  void LookAt();
};

}  // namespace larkspin
