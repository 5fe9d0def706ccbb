#include "ui/ui_manager.h"

#include "platform/component_registry.h"
#include "platform/scene_camera.h"
#include "platform/scene_object.h"

namespace larkspin {

UIManager* UIManager::instance = nullptr;

UIManager::~UIManager() {
  if (instance == this) instance = nullptr;
}

void UIManager::Describe(FieldTable<UIManager>& table) {
  table.Field("mainCam", &UIManager::mainCam)
      .Field("coinTransform", &UIManager::coinTransform)
      .Field("coinAnime", &UIManager::coinAnime);
}

void UIManager::OnCreate() { instance = this; }

SceneCamera* UIManager::MainCamera() const { return mainCam ? mainCam->GetComponent<SceneCamera>() : nullptr; }

}  // namespace larkspin
