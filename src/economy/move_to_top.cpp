/*
 * Moves a note towards a world point worked out once in AimAtIcon, which also restarts the clock;
 * OnUpdate then advances the clock and closes part of the gap each frame.
 */
#include "economy/move_to_top.h"

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"
#include "ui/ui_manager.h"

namespace larkspin {

void MoveToTop::Describe(FieldTable<MoveToTop>& table) {
  table.Field("currentMoveSpeed", &MoveToTop::currentMoveSpeed)
      .Field("curve", &MoveToTop::curve)
      .Field("scaleCurve", &MoveToTop::scaleCurve)
      .Field("duration", &MoveToTop::duration)
      .Field("move", &MoveToTop::move)
      .Field("offset", &MoveToTop::offset);
}

void MoveToTop::AimAtIcon() {
  currentTime = 0.0f;
  const UIManager* ui = UIManager::instance;
  ui_element_object = ui ? ui->coinTransform : nullptr;
  UIcamera = ui ? ui->MainCamera() : nullptr;
  // Both are needed to work out a target; without them targetPosition keeps its old value and goes
  // unread.
  aimed_ = ui_element_object && UIcamera;
  if (aimed_) targetPosition = UIcamera->ScreenToWorldPoint(ui_element_object->Node().Position() + offset);
}

void MoveToTop::OnUpdate() {
  if (!move) return;
  currentTime += GetScene().DeltaTime() * currentMoveSpeed;
  // Without an icon to aim at the note stays put and still goes out on time.
  if (aimed_) {
    // A share of the distance still left, not of the whole path: at a steady 0.5, a gap of 8
    // becomes 4, then 2.
    const float share = Clamp01(curve.Evaluate(currentTime));
    const Vec3 position = Node().Position();
    Node().SetPosition(position + (targetPosition - position) * share);
  }
  if (currentTime >= 1.0f) Object().SetActive(false);
}

}  // namespace larkspin
