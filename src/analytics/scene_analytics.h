#pragma once
// Where the game's components find the outside analytics services: beside the scene's platform
// services, put there by the program. A set without them (scenes made without a program) sends
// nothing.

#include "analytics/analytics_services.h"
#include "platform/services/services.h"

namespace larkspin {

inline AnalyticsServices* AnalyticsOf(const Services& services) { return services.upper.Get<AnalyticsServices>(); }
inline void ProvideAnalytics(Services& services, AnalyticsServices* analytics) {
  services.upper.Set<AnalyticsServices>(analytics);
}

}  // namespace larkspin
