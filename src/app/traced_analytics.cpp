/*
 * Reports each design event to the trace first, then hands it to the wrapped publisher.
 */
#include "app/traced_analytics.h"

namespace larkspin {

void TracedPublisher::TrackDesignEvent(std::string_view eventName, float value) {
  events_.Report("design_event", {{"name", eventName}, {"value", static_cast<double>(value)}});
  inner_.TrackDesignEvent(eventName, value);
}

}  // namespace larkspin
