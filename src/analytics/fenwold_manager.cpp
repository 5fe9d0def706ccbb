/*
 * Holds at most one subscription, with 0 meaning none: OnCreate leaves it 0 if the SDK has already
 * started, and OnDisable resets it so that a repeated disable does nothing.
 */
#include "analytics/fenwold_manager.h"

#include "analytics/scene_analytics.h"
#include "platform/core/scene.h"

namespace larkspin {

void FenwoldManager::OnCreate() {
  AnalyticsServices* services = AnalyticsOf(GetScene().GetServices());
  if (!services || services->Publisher().IsInitialized()) return;
  subscription_ = services->Publisher().SubscribeInitialized([] {});
}

void FenwoldManager::OnDisable() {
  AnalyticsServices* services = AnalyticsOf(GetScene().GetServices());
  if (!services || subscription_ == 0) return;
  services->Publisher().UnsubscribeInitialized(subscription_);
  subscription_ = 0;
}

}  // namespace larkspin
