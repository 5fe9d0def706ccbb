#include "analytics/events_file_publisher.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/log.h"

namespace larkspin {

EventsFilePublisher::EventsFilePublisher(ServiceClock& clock, std::filesystem::path file)
    : LocalPublisher(clock), file_(std::move(file)) {
  // Without blocking: a pipe with no reader fails the open rather than holding the game.
  fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  std::string problem = fd_ < 0 ? std::strerror(errno) : "";
  struct stat status {};
  if (fd_ >= 0 && (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode))) {
    problem = "not a regular file";
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ < 0) {
    ReportLoss(fmt::format("{}: cannot be opened for appending ({}); design events will not be recorded",
                           file_.string(), problem));
  }
}

EventsFilePublisher::~EventsFilePublisher() {
  if (fd_ >= 0) ::close(fd_);
}

void EventsFilePublisher::TrackDesignEvent(std::string_view eventName, float value) {
  if (fd_ < 0) return;
  nlohmann::ordered_json line;
  line["t"] = Clock().Time();
  line["name"] = std::string(eventName);
  line["value"] = value;
  // An event name that is not valid UTF-8 is written with replacement characters, not dropped.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  // One write call: with O_APPEND the line lands whole at the end or, on a full disk, fails.
  ssize_t wrote = -1;
  do {
    wrote = ::write(fd_, text.data(), text.size());
  } while (wrote < 0 && errno == EINTR);
  if (wrote == static_cast<ssize_t>(text.size())) return;
  const std::string problem = wrote < 0 ? std::strerror(errno) : "only part of a line was written";
  ReportLoss(fmt::format("{}: cannot be written ({}); design events from now on will not be recorded",
                         file_.string(), problem));
  ::close(fd_);
  fd_ = -1;
}

}  // namespace larkspin
