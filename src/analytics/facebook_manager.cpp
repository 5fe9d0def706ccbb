#include "analytics/facebook_manager.h"

#include "analytics/analytics_services.h"
#include "platform/scene.h"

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
  AnalyticsServices* services = GetScene().GetServices().analytics;
  if (!services) return;
  SocialService& social = services->Social();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  social.Initialize([this] { InitCallback(); }, [this](bool isGameShown) { OnHideGame(isGameShown); });
}

void FacebookManager::InitCallback() {
  AnalyticsServices* services = GetScene().GetServices().analytics;
  if (!services || !services->Social().IsInitialized()) return;
  services->Social().ActivateApp();
  services->TrackDesignEvent(kInitializedEvent, 0.0f);
}

}  // namespace larkspin
