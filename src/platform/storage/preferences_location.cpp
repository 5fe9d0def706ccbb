/*
 * Builds the store's path from two environment variables, with the lookups kept apart from
 * functions that take the values as arguments.
 */
#include "platform/storage/preferences_location.h"

#include <cstdlib>

namespace larkspin {

namespace {

// A null from getenv would be undefined behaviour in a string_view, so an unset variable becomes
// empty; the view points into the environment and holds only while that is unchanged.
std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::filesystem::path DefaultPreferencesPath() {
  return PreferencesPathFrom(Environment("XDG_DATA_HOME"), Environment("HOME"));
}

std::filesystem::path PreferencesPathFrom(std::string_view xdgDataHome, std::string_view home) {
  // An empty path is not absolute, so unset and relative values both fall through to home.
  const std::filesystem::path dataHome(xdgDataHome);
  const std::filesystem::path base =
      dataHome.is_absolute() ? dataHome : std::filesystem::path(home) / ".local" / "share";
  return base / "larkspin" / "prefs.sqlite";
}

std::optional<std::string> StoreWithoutHomeNotice(std::string_view xdgDataHome, std::string_view home) {
  const std::filesystem::path path = PreferencesPathFrom(xdgDataHome, home);
  if (path.is_absolute()) return std::nullopt;
  // With an error code, a failing lookup of the working directory yields an empty path instead of
  // throwing.
  std::error_code ignored;
  return "neither HOME nor XDG_DATA_HOME is set; the preferences store is " +
         std::filesystem::absolute(path, ignored).string();
}

std::optional<std::string> DefaultStoreWithoutHomeNotice() {
  return StoreWithoutHomeNotice(Environment("XDG_DATA_HOME"), Environment("HOME"));
}

}  // namespace larkspin
