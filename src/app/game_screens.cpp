#include "app/game_screens.h"

#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"
#include "ui/ui_manager.h"

namespace larkspin {

namespace {

UIManager* SwitchboardOf(const Scene& scene) {
  UIManager* ui = UIManager::instance;
  return ui && &ui->GetScene() == &scene ? ui : nullptr;
}

}  // namespace

SceneCamera* GameMainCamera(Scene& scene) {
  UIManager* ui = SwitchboardOf(scene);
  SceneCamera* main = ui ? ui->MainCamera() : nullptr;
  return main && main->IsLive() ? main : nullptr;
}

// The panel closes itself through its own close button; this does the same from the keyboard.
void ToggleGameSettings(Scene& scene) {
  UIManager* ui = SwitchboardOf(scene);
  if (!ui || !ui->settingsPanel) return;
  if (ui->settingsPanel->ActiveSelf()) {
    ui->settingsPanel->SetActive(false);
  } else {
    ui->OpenSettingsPanel();
  }
}

}  // namespace larkspin
