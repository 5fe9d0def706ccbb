#pragma once
// The publisher SDK on the desktop: each design event becomes one line of JSON at the end of a
// file, written through at once so that nothing is lost when the program stops:
//
//   {"t":12.5,"name":"Gameplay:PressUnlocked","value":0.0}
//
// `t` is the run's time in seconds at the frame the event was sent. A file that cannot be opened
// or written (or is not a regular file: a pipe would hold the game) is reported once, even with
// the log switched off (ReportLoss), and the events from then on are dropped: play goes on.

#include <filesystem>
#include <string_view>

#include "analytics/local_publisher.h"

namespace larkspin {

class EventsFilePublisher : public LocalPublisher {
 public:
  static constexpr std::string_view kFileName = "events.jsonl";

  // Appends to `file`, which may already hold the events of earlier runs.
  EventsFilePublisher(ServiceClock& clock, std::filesystem::path file);

  ~EventsFilePublisher() override;
  EventsFilePublisher(const EventsFilePublisher&) = delete;
  EventsFilePublisher& operator=(const EventsFilePublisher&) = delete;

  void TrackDesignEvent(std::string_view eventName, float value) override;

 private:
  std::filesystem::path file_;
  // -1 once the file is given up.
  int fd_ = -1;
};

}  // namespace larkspin
