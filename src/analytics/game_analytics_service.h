#pragma once
// The GameAnalytics service as the game calls it: start it, and fill in the settings record it
// starts from.

#include "analytics/game_analytics_settings.h"

namespace larkspin {

class GameAnalyticsService {
 public:
  virtual ~GameAnalyticsService() = default;

  virtual void Initialize() = 0;
  virtual GameAnalyticsSettings& Settings() = 0;
};

}  // namespace larkspin
