#include "analytics/fenwold_manager.h"

#include "analytics/analytics_services.h"
#include "platform/core/scene.h"

namespace larkspin {

void FenwoldManager::OnCreate() {
  AnalyticsServices* services = GetScene().GetServices().analytics;
  if (!services || services->Publisher().IsInitialized()) return;
  subscription_ = services->Publisher().SubscribeInitialized([] {});
}

void FenwoldManager::OnDisable() {
  AnalyticsServices* services = GetScene().GetServices().analytics;
  if (!services || subscription_ == 0) return;
  services->Publisher().UnsubscribeInitialized(subscription_);
  subscription_ = 0;
}

}  // namespace larkspin
