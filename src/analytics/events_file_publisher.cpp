#include "analytics/events_file_publisher.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "platform/log.h"

namespace larkspin {

EventsFilePublisher::EventsFilePublisher(ServiceClock& clock, std::filesystem::path file)
    : LocalPublisher(clock), file_(std::move(file)), out_(file_, std::ios::binary | std::ios::app) {
  if (!out_) spdlog::warn("{}: cannot be opened for appending; design events will not be recorded", file_.string());
}

void EventsFilePublisher::TrackDesignEvent(std::string_view eventName, float value) {
  if (!out_.is_open()) return;
  nlohmann::ordered_json line;
  line["t"] = Clock().Time();
  line["name"] = std::string(eventName);
  line["value"] = value;
  // An event name that is not valid UTF-8 is written with replacement characters, not dropped.
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out_.flush();
  if (!out_) {
    spdlog::warn("{}: cannot be written; design events from now on will not be recorded", file_.string());
    out_.close();
  }
}

}  // namespace larkspin
