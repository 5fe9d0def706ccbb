#include "ui/loading_manager.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "ui/build_list_order.h"

namespace larkspin {

void LoadingManager::OnStart() { StartSequence("LoadYourAsyncScene", LoadYourAsyncScene()); }

Sequence LoadingManager::LoadYourAsyncScene() {
  SceneManager* manager = GetScene().Manager();
  if (!manager) {
    spdlog::warn("{}: LoadingManager: the scene was not opened by a scene manager, so the game scene is not loaded",
                 Object().Path());
    co_return;
  }
  // A refused or failed load has been reported by the manager; it counts as done.
  const SceneLoad load = manager->LoadSceneAsync(kGameScene);
  while (!load.IsDone()) co_await NextFrame();
}

}  // namespace larkspin
