#pragma once
// The outside analytics services as the game's components see them: the GameAnalytics service,
// the social service, and the publisher SDK, which also carries the game's design events. The
// program hands its set over with the scene's services; a scene without one sends nothing and
// starts nothing.

#include <string_view>

#include "analytics/game_analytics_service.h"
#include "analytics/publisher_sdk.h"
#include "analytics/social_service.h"

namespace larkspin {

class AnalyticsServices {
 public:
  virtual ~AnalyticsServices() = default;

  virtual GameAnalyticsService& GameAnalytics() = 0;
  virtual SocialService& Social() = 0;
  virtual PublisherSdk& Publisher() = 0;

  // A design event, through the publisher SDK.
  void TrackDesignEvent(std::string_view eventName, float value) { Publisher().TrackDesignEvent(eventName, value); }
};

}  // namespace larkspin
