#pragma once
// The game's way in to its preferences: the file when it can be used, memory otherwise, so a
// broken disk never stops play.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/storage/preferences.h"
#include "platform/storage/sqlite_preferences.h"

namespace larkspin {

struct [[nodiscard]] PreferencesOpenResult {
  // Null only when the file is in use by another copy of the game.
  std::unique_ptr<Preferences> store;
  // Empty after a clean open; otherwise what happened, for the player or the trace.
  std::string notice;
};

// Falls back to memory, with a warning that progress will not be saved, when the file at `path`
// cannot be opened. A file another process holds gives no store: a second copy of the game
// playing without saving would throw away whatever the player does in it, so the program stops
// and says which file and which process. What goes wrong with the store later reaches
// `laterProblems` (the log when none is given); the game may have switched the log off by then.
PreferencesOpenResult OpenPreferencesOrMemory(const std::filesystem::path& path,
                                              PreferencesProblemListener laterProblems = {});

}  // namespace larkspin
