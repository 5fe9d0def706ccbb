#pragma once
// The GameAnalytics service where there is none to talk to: it keeps its settings in memory and
// counts as started from the frame after it was asked to start.

#include "analytics/game_analytics_service.h"
#include "analytics/service_clock.h"

namespace larkspin {

class MemoryGameAnalytics : public GameAnalyticsService {
 public:
  explicit MemoryGameAnalytics(ServiceClock& clock) : clock_(clock) {}

  void Initialize() override {
    clock_.AtNextFrame([this] { initialized_ = true; });
  }
  GameAnalyticsSettings& Settings() override { return settings_; }
  bool IsInitialized() const { return initialized_; }

 private:
  ServiceClock& clock_;
  GameAnalyticsSettings settings_;
  bool initialized_ = false;
};

}  // namespace larkspin
