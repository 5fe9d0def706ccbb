#pragma once
// Where the preferences file lives unless the player passes --prefs.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace larkspin {

// PreferencesPathFrom applied to the XDG_DATA_HOME and HOME environment variables.
std::filesystem::path DefaultPreferencesPath();

// `<xdgDataHome>/larkspin/prefs.sqlite` when xdgDataHome is an absolute path (the XDG base
// directory rules ignore a relative one), else `<home>/.local/share/larkspin/prefs.sqlite`.
// Unset variables are passed as empty; with no home either the path is relative to the working
// directory.
std::filesystem::path PreferencesPathFrom(std::string_view xdgDataHome, std::string_view home);

// With neither variable giving a home the store goes below the working directory, where the
// player would not look for it: "neither HOME nor XDG_DATA_HOME is set; the preferences store
// is <its absolute path>". Nothing when a home is known.
std::optional<std::string> StoreWithoutHomeNotice(std::string_view xdgDataHome, std::string_view home);

// StoreWithoutHomeNotice applied to the environment.
std::optional<std::string> DefaultStoreWithoutHomeNotice();

}  // namespace larkspin
