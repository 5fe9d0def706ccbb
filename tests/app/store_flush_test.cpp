// A scene load saves at once what the store holds: the shop's first values are in the file when
// the load returns, before any frame has run.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "app/headless_options.h"
#include "catalog/game_components.h"
#include "platform/scene_manager.h"
#include "platform/scratch_files.h"
#include "platform/services.h"
#include "platform/sqlite_handle.h"
#include "platform/sqlite_preferences.h"

namespace larkspin {
namespace {

std::map<std::string, std::int64_t> IntsInTheFile(const std::filesystem::path& path) {
  std::map<std::string, std::int64_t> values;
  sqlite3* raw = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  const SqliteDatabase database(raw);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(raw, "SELECT key, value FROM prefs WHERE kind = 1", -1, &statement, nullptr) != SQLITE_OK)
    return values;
  const SqliteStatement select(statement);
  while (sqlite3_step(statement) == SQLITE_ROW)
    values[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] = sqlite3_column_int64(statement, 1);
  return values;
}

TEST(StoreFlushTest, TheShopsFirstValuesAreInTheFileWhenItsLoadReturns) {
  RegisterGameComponents();
  ScratchDirectory directory;
  const std::filesystem::path path = directory.path() / "prefs.sqlite";
  SqlitePreferences::OpenResult opened = SqlitePreferences::Open(path);
  ASSERT_TRUE(opened.store) << opened.notice;
  OwnedServices owned;
  Services services = owned.Get();
  services.preferences = opened.store.get();
  SceneManager manager(DefaultBuildList(), services);

  ASSERT_TRUE(manager.LoadScene(SceneManager::kGameScene).ok) << manager.LastError();

  const std::map<std::string, std::int64_t> firstRun{
      {"TotalCash", 75}, {"RecentUnlockCount", 0}, {"gameTutorial", 0}, {"Sound", 1}, {"Vibration", 1}};
  EXPECT_EQ(IntsInTheFile(path), firstRun);
}

}  // namespace
}  // namespace larkspin
