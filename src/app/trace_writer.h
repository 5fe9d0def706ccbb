#pragma once
// The run's trace: one JSON object per line, flushed as it is written, so a reader can follow a
// run that is still going or that was killed. Every line has "t" (game seconds), "f" (the frame)
// and "ev" (the kind), then the event's own fields.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "platform/services.h"

namespace larkspin {

class TraceWriter final : public EventReporter {
 public:
  // A string field that holds `secret` (when not empty) is written as "(hidden)", whatever
  // reports it. The writer, or "file: what went wrong".
  static std::variant<std::unique_ptr<TraceWriter>, std::string> Open(
      const std::filesystem::path& file, std::string secret);
  ~TraceWriter() override;
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // Stamps the reports from here on: the frame about to be stepped and its start in game time.
  void SetFrame(std::uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
  }
  void Report(std::string_view kind, std::initializer_list<EventField> fields) override;

 private:
  TraceWriter(std::FILE* file, std::string secret) : file_(file), secret_(std::move(secret)) {}

  std::FILE* file_;
  std::string secret_;
  std::uint64_t frame_ = 0;
  double time_ = 0.0;
};

}  // namespace larkspin
