#pragma once
// The game's way in to its preferences: the file when it can be used, memory otherwise, so a
// broken disk never stops play.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/preferences.h"

namespace larkspin {

struct [[nodiscard]] PreferencesOpenResult {
  // Never null.
  std::unique_ptr<Preferences> store;
  // Empty after a clean open; otherwise what happened, for the player or the trace.
  std::string notice;
};

// Falls back to memory, with a warning that progress will not be saved, when the file at `path`
// cannot be opened.
PreferencesOpenResult OpenPreferencesOrMemory(const std::filesystem::path& path);

}  // namespace larkspin
