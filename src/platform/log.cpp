/*
 * Sets spdlog's level to info or off and remembers the choice for IsLoggingEnabled.
 */
#include "platform/log.h"

namespace larkspin {

namespace {
bool loggingEnabled = true;
}

void SetLoggingEnabled(bool enabled) {
  loggingEnabled = enabled;
  spdlog::set_level(enabled ? spdlog::level::info : spdlog::level::off);
}

bool IsLoggingEnabled() { return loggingEnabled; }

}  // namespace larkspin
