// A scene load saves at once what the store holds: the shop's first values are in the file when
// the load returns, before any frame has run; each frame tells the store how long it lasted.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless_options.h"
#include "catalog/game_components.h"
#include "platform/core/scene_manager.h"
#include "platform/storage/scratch_files.h"
#include "platform/services/services.h"
#include "platform/storage/sqlite_handle.h"
#include "platform/storage/sqlite_preferences.h"
#include "ui/build_list_order.h"

namespace larkspin {
namespace {

// Reads through a second, read-only connection, so it sees only what the store under test has
// committed to the file. If the query cannot be prepared, the map comes back empty and the
// caller's comparison fails.
std::map<std::string, std::int64_t> IntsInTheFile(const std::filesystem::path& path) {
  std::map<std::string, std::int64_t> values;
  sqlite3* raw = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  // Wrapped even when the open failed, since SQLite can hand back a connection along with an
  // error. Declared before the statement's wrapper, so it is destroyed after it.
  const SqliteDatabase database(raw);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(raw, "SELECT key, value FROM prefs WHERE kind = 1", -1, &statement, nullptr) != SQLITE_OK)
    return values;
  const SqliteStatement select(statement);
  // SQLite's text pointer lasts only until the next step, so each key is copied into a std::string
  // at once.
  while (sqlite3_step(statement) == SQLITE_ROW)
    values[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] = sqlite3_column_int64(statement, 1);
  return values;
}

// Hears what the scene manager asks of its store, in order.
class StoreRecorder final : public Preferences {
 public:
  std::vector<std::string> calls;

  void FrameEnded(double seconds) override { calls.push_back(fmt::format("frame {}", seconds)); }
  void Flush() override { calls.push_back("flush"); }

 private:
  std::string Where() const override { return "memory"; }
  std::optional<PreferenceValue> Find(std::string_view key) const override {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }
  // Keeps the value as well as logging the call, so a later Find returns what was written.
  bool Store(std::string_view key, const PreferenceValue& value) override {
    values_.insert_or_assign(std::string(key), value);
    calls.push_back("write " + std::string(key));
    return true;
  }

  // The transparent comparison lets Find search by string_view without building a string.
  std::map<std::string, PreferenceValue, std::less<>> values_;
};

TEST(StoreFlushTest, ALoadFlushesAfterTheNewScenesWritesAndEveryFrameIsTold) {
  RegisterGameComponents();
  StoreRecorder store;
  OwnedServices owned;
  Services services = owned.Get();
  // Set before the manager is built, because the manager is given the services in its constructor.
  services.preferences = &store;
  SceneManager manager(DefaultBuildList(), services);

  ASSERT_TRUE(manager.LoadScene(kGameScene).ok) << manager.LastError();
  ASSERT_FALSE(store.calls.empty());
  // A write made after the flush would be the last entry instead, so this also catches values left
  // unsaved.
  EXPECT_EQ(store.calls.back(), "flush");
  EXPECT_EQ(std::count(store.calls.begin(), store.calls.end(), "write TotalCash"), 1);
  store.calls.clear();
  // 0.25 is exact in binary, so the float widened to double still prints as "0.25"; 0.1f would
  // print a long tail of digits.
  manager.Step(0.25f);
  EXPECT_EQ(store.calls.back(), "frame 0.25");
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

  // The file is read with the store still open and no Step taken, so neither closing the store nor
  // a frame can have done the saving.
  ASSERT_TRUE(manager.LoadScene(kGameScene).ok) << manager.LastError();

  // The whole map is compared, so an extra integer key fails the test as surely as a missing one.
  const std::map<std::string, std::int64_t> firstRun{
      {"TotalCash", 75}, {"RecentUnlockCount", 0}, {"gameTutorial", 0}, {"Sound", 1}, {"Vibration", 1}};
  EXPECT_EQ(IntsInTheFile(path), firstRun);
}

}  // namespace
}  // namespace larkspin
