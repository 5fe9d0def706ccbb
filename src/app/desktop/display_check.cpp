/*
 * Decides from environment variables alone whether opening a window is worth trying, and words the
 * message for when none can be opened.
 */
#include "app/desktop/display_check.h"

#include <fmt/format.h>

namespace larkspin {

namespace {

bool Named(const EnvironmentLookup& environment, const char* variable) {
  const char* value = environment(variable);
  // A variable set to an empty string counts as not set.
  return value && *value != '\0';
}

}  // namespace

bool DisplayNamed(const EnvironmentLookup& environment) {
  return Named(environment, "DISPLAY") || Named(environment, "WAYLAND_DISPLAY") ||
         Named(environment, "SDL_VIDEODRIVER");
}

std::string NoDisplayMessage(std::string_view why) {
  return fmt::format(
      "larkspin: no display found ({}), so the game cannot open its window.\n"
      "Run it headless instead, e.g.\n"
      "  larkspin --headless --seconds 60 --autoplay\n",
      why);
}

}  // namespace larkspin
