/*
 * Holds a single surviving instance that starts the social service on creation. If the service is
 * already up, ActivateOrInitialize reports the app start itself and InitCallback never runs, so no
 * design event is sent on that path.
 */
#include "analytics/facebook_manager.h"

#include "analytics/scene_analytics.h"
#include "platform/core/scene.h"

namespace larkspin {

FacebookManager* FacebookManager::instance = nullptr;

FacebookManager::~FacebookManager() {
  if (instance == this) instance = nullptr;
}

void FacebookManager::OnCreate() {
  if (instance) {
    GetScene().Destroy(Object());
    return;
  }
  instance = this;
  GetScene().SurviveSceneLoads(Object());
  AnalyticsServices* services = AnalyticsOf(GetScene().GetServices());
  if (!services) return;
  services->Social().ActivateOrInitialize([this] { InitCallback(); },
                                          [this](bool isGameShown) { OnHideGame(isGameShown); });
}

void FacebookManager::InitCallback() {
  AnalyticsServices* services = AnalyticsOf(GetScene().GetServices());
  // A failed start also ends here, and must report neither the app start nor the event.
  if (!services || !services->Social().IsInitialized()) return;
  services->Social().ActivateApp();
  services->TrackDesignEvent(kInitializedEvent, 0.0f);
}

}  // namespace larkspin
