/*
 * Hands rendering and listening from the main camera to the camera on this object, and back. The
 * scene binds OnMovementStart and OnMovementEnd as operations; the second reverses the first, so
 * they belong in pairs.
 */
#include "ui/event_handler_cam.h"

#include "platform/scene_files/component_registry.h"
#include "platform/ui/scene_camera.h"
#include "platform/core/scene_object.h"
#include "ui/ui_manager.h"

namespace larkspin {

namespace {

// Looked up on each call; without a UIManager or main camera, only the object's own components are
// switched.
SceneObject* MainCameraObject() { return UIManager::instance ? UIManager::instance->mainCam : nullptr; }

}  // namespace

void EventHandlerCam::Describe(FieldTable<EventHandlerCam>& table) {
  table.Operation("OnMovementStart", &EventHandlerCam::OnMovementStart)
      .Operation("OnMovementEnd", &EventHandlerCam::OnMovementEnd);
}

void EventHandlerCam::OnMovementStart() {
  if (SceneObject* main = MainCameraObject()) main->SetActive(false);
  SwitchOwnCamera(true);
}

void EventHandlerCam::OnMovementEnd() {
  if (SceneObject* main = MainCameraObject()) main->SetActive(true);
  SwitchOwnCamera(false);
}

void EventHandlerCam::SwitchOwnCamera(bool on) {
  if (auto* camera = Object().GetComponent<SceneCamera>()) camera->SetEnabled(on);
  if (auto* listener = Object().GetComponent<AudioListener>()) listener->SetEnabled(on);
}

}  // namespace larkspin
