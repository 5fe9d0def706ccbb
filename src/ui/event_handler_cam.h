#pragma once
// Swaps the main camera for the camera on its own object around a scripted camera movement
// bound to it in the scene. Unlike the dummy camera's swap, the main camera's object goes
// inactive meanwhile, follow camera and all.

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;

class EventHandlerCam : public Component {
 public:
  static void Describe(FieldTable<EventHandlerCam>& table);

  void OnMovementStart();
  void OnMovementEnd();

 private:
  void SwitchOwnCamera(bool on);
};

}  // namespace larkspin
