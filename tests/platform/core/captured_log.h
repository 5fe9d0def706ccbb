#pragma once
// Catches what the game writes to its log while the capture lives; logging is switched on for
// that time (a game scene created by an earlier test may have switched it off).

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/core/log.h"

namespace larkspin::test {

class CapturedLog {
 public:
  CapturedLog()
      : previous_(spdlog::default_logger()), wasEnabled_(IsLoggingEnabled()) {
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(lines_);
    sink->set_pattern("%l: %v");
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("captured", sink));
    SetLoggingEnabled(true);
  }
  ~CapturedLog() {
    spdlog::set_default_logger(previous_);
    SetLoggingEnabled(wasEnabled_);
  }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  std::string Text() const { return lines_.str(); }

 private:
  std::ostringstream lines_;
  std::shared_ptr<spdlog::logger> previous_;
  bool wasEnabled_;
};

}  // namespace larkspin::test
