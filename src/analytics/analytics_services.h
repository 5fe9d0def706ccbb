#pragma once
// The outside analytics services as the game's components see them. For now only the publisher
// SDK's design events: a name such as "Gameplay:PressUnlocked" and a value. The program hands its
// implementation over with the scene's services; a scene without one sends nothing.

#include <string_view>

namespace larkspin {

class AnalyticsServices {
 public:
  virtual ~AnalyticsServices() = default;
  virtual void TrackDesignEvent(std::string_view eventName, float value) = 0;
};

}  // namespace larkspin
