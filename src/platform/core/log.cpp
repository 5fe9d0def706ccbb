/*
 * Keeps its own flag beside spdlog's level, so that ReportLoss can tell when spdlog would swallow
 * a message and write it to stderr instead.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace larkspin {

namespace {
bool loggingEnabled = true;
}

void SetLoggingEnabled(bool enabled) {
  loggingEnabled = enabled;
  spdlog::set_level(enabled ? spdlog::level::info : spdlog::level::off);
}

bool IsLoggingEnabled() { return loggingEnabled; }

void ReportLoss(const std::string& message) {
  if (loggingEnabled) {
    spdlog::error("{}", message);
  } else {
    std::fprintf(stderr, "larkspin: error: %s\n", message.c_str());
  }
}

}  // namespace larkspin
