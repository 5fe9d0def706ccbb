#pragma once
// The analytics services on a machine without the real ones: GameAnalytics and the social
// service keep their state in memory and answer at the next frame; the publisher SDK is the
// derived class's. The program calls Update once per frame, after the scene's step.

#include "analytics/analytics_services.h"
#include "analytics/memory_game_analytics.h"
#include "analytics/memory_social_service.h"
#include "analytics/service_clock.h"

namespace larkspin {

class LocalAnalytics : public AnalyticsServices {
 public:
  MemoryGameAnalytics& GameAnalytics() override { return gameAnalytics_; }
  MemorySocialService& Social() override { return social_; }

  // `frameTime` unscaled: the services' time runs on while the game is paused.
  void Update(float frameTime) { clock_.Advance(frameTime); }

 protected:
  LocalAnalytics() = default;
  ServiceClock& Clock() { return clock_; }

 private:
  ServiceClock clock_;
  MemoryGameAnalytics gameAnalytics_{clock_};
  MemorySocialService social_{clock_};
};

}  // namespace larkspin
