/*
 * Turns the result of opening the SQLite file into one of three outcomes: no store when the file
 * is in use, the file's store, or a memory store with a longer notice.
 */
#include "platform/storage/open_preferences.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/storage/memory_preferences.h"
#include "platform/storage/sqlite_preferences.h"

namespace larkspin {

PreferencesOpenResult OpenPreferencesOrMemory(const std::filesystem::path& path,
                                              PreferencesProblemListener laterProblems) {
  SqlitePreferences::OpenResult opened = SqlitePreferences::Open(path);
  // Checked first, so a file in use never reaches the memory fallback below.
  if (opened.inUse) return {nullptr, std::move(opened.notice)};
  if (opened.store) {
    opened.store->SetProblemListener(std::move(laterProblems));
    return {std::move(opened.store), std::move(opened.notice)};
  }
  std::string notice = opened.notice + "; progress will not be saved";
  spdlog::warn("{}", notice);
  auto memory = std::make_unique<MemoryPreferences>();
  memory->SetProblemListener(std::move(laterProblems));
  return {std::move(memory), std::move(notice)};
}

}  // namespace larkspin
