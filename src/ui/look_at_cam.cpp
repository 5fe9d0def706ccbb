#include "ui/look_at_cam.h"

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene_object.h"
#include "ui/ui_manager.h"

namespace larkspin {

void LookAtCam::Describe(FieldTable<LookAtCam>& table) { table.Operation("LookAt", &LookAtCam::LookAt); }

// Calls scheduled on it by the scene's bindings end with it.
void LookAtCam::OnDisable() { CancelAllInvokes(); }

void LookAtCam::LookAt() {
  const UIManager* ui = UIManager::instance;
  if (ui && ui->mainCam) Node().LookAt(ui->mainCam->Node().Position(), kUp);
}

}  // namespace larkspin
