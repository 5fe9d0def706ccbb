// A preferences file that cannot be read as our store is moved aside untouched and replaced.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/storage/scratch_files.h"
#include "platform/storage/sqlite_handle.h"
#include "platform/storage/sqlite_preferences.h"

namespace larkspin {
namespace {

using testing::HasSubstr;

// The bytes of a sound store holding a few hundred keys, built at `workFile`.
std::string StoreBytes(const std::filesystem::path& workFile) {
  {
    // The inner scope closes the store before the bytes are read. SQLite may keep recent writes in
    // a separate log until the last connection closes, and the main file alone would then lack
    // keys.
    SqlitePreferences::OpenResult opened = SqlitePreferences::Open(workFile);
    EXPECT_TRUE(opened.store) << opened.notice;
    for (int i = 0; i < 200; ++i) opened.store->SetInt("Key" + std::to_string(i), i);
  }
  return ReadBytes(workFile);
}

std::string DatabaseBytes(const std::filesystem::path& workFile, const char* sql) {
  sqlite3* raw = nullptr;
  EXPECT_EQ(sqlite3_open(workFile.c_str(), &raw), SQLITE_OK);
  const SqliteDatabase database(raw);
  EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  // The database is still open here, but a new SQLite database uses a rollback journal by default,
  // so committed statements are already in the main file.
  return ReadBytes(workFile);
}

// The fixed seed gives the same 3000 bytes on every run. The path is unused and is there only to
// fit the makeBytes signature.
std::string RandomBytes(const std::filesystem::path&) {
  std::mt19937 random(7);
  std::string bytes(3000, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// The header at the start survives the cut, so SQLite still recognises a database but finds pages
// missing.
std::string TruncatedStore(const std::filesystem::path& workFile) {
  const std::string bytes = StoreBytes(workFile);
  return bytes.substr(0, bytes.size() / 2);
}

// Scribbles over the key index on the last page: the schema still reads, so only the
// integrity check notices.
std::string ScribbledStore(const std::filesystem::path& workFile) {
  std::string bytes = StoreBytes(workFile);
  // Forty bytes replace forty, so the file keeps its length and does not look truncated.
  bytes.replace(bytes.size() - 2048, 40, std::string(40, 'x'));
  return bytes;
}

std::string WrongTableLayout(const std::filesystem::path& workFile) {
  return DatabaseBytes(workFile, "CREATE TABLE prefs (name TEXT, data BLOB)");
}

// A healthy database that is simply not ours; its contents must come through the move as intact as
// those of a broken store.
std::string SomeoneElsesDatabase(const std::filesystem::path& workFile) {
  return DatabaseBytes(workFile, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('hi')");
}

// The reason is a fragment that the notice shown to the player must contain.
struct DamagedCase {
  const char* name;
  std::string (*makeBytes)(const std::filesystem::path& workFile);
  const char* reason;
};

void PrintTo(const DamagedCase& damaged, std::ostream* out) { *out << damaged.name; }

class PreferencesFileTest : public testing::Test {
 protected:
  // Must stay declared before path, whose initializer uses it; members are initialized in
  // declaration order.
  ScratchDirectory directory;
  std::filesystem::path path = directory.path() / "prefs.sqlite";

  // The set-aside files themselves, leaving out the companions moved along with them.
  std::vector<std::filesystem::path> SetAsideCopies() const {
    const std::regex setAsideName(R"(prefs\.sqlite\.damaged-[0-9]{8}T[0-9]{6}Z)");
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
      // regex_match needs the whole name to fit, so prefs.sqlite.damaged-20240309T070503Z counts
      // while the same name ending in -wal does not.
      if (std::regex_match(entry.path().filename().string(), setAsideName)) {
        copies.push_back(entry.path());
      }
    }
    return copies;
  }

  // Takes ownership of the store so that it can close it and open the file a second time. Key1 is
  // one of the keys StoreBytes writes, so finding it would mean old contents had leaked into the
  // new store.
  void ExpectFreshStoreThatPersists(std::unique_ptr<SqlitePreferences> store) {
    EXPECT_FALSE(store->HasKey("Key1"));
    store->SetInt("TotalCash", 5);
    store.reset();
    SqlitePreferences::OpenResult second = SqlitePreferences::Open(path);
    ASSERT_TRUE(second.store) << second.notice;
    // An empty notice shows that the replacement is itself sound and is not set aside in turn.
    EXPECT_EQ(second.notice, "");
    EXPECT_EQ(second.store->GetInt("TotalCash"), 5);
  }
};

// The parameter is added here and not in the base, so that plain TEST_F tests can share the same
// helpers.
class DamagedSqlitePreferencesTest : public PreferencesFileTest,
                                     public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSqlitePreferencesTest, MovesTheFileAsideUntouchedAndStartsAfresh) {
  // The bytes are built under another name and then written to the real path, so no companion of
  // the work file lies beside the damaged one.
  const std::string damaged = GetParam().makeBytes(directory.path() / "work.sqlite");
  WriteBytes(path, damaged);

  SqlitePreferences::OpenResult opened = SqlitePreferences::Open(path);

  ASSERT_TRUE(opened.store) << opened.notice;
  const std::vector<std::filesystem::path> copies = SetAsideCopies();
  ASSERT_EQ(copies.size(), 1u);
  // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes.
  EXPECT_TRUE(ReadBytes(copies[0]) == damaged) << "the set-aside copy was altered";
  EXPECT_THAT(opened.notice, HasSubstr(path.string() + " was damaged"));
  EXPECT_THAT(opened.notice, HasSubstr("moved it to " + copies[0].string()));
  EXPECT_THAT(opened.notice, HasSubstr(GetParam().reason));
  ExpectFreshStoreThatPersists(std::move(opened.store));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSqlitePreferencesTest,
    testing::Values(DamagedCase{"RandomBytes", RandomBytes, "file is not a database"},
                    DamagedCase{"TruncatedStore", TruncatedStore, "malformed"},
                    DamagedCase{"ScribbledStore", ScribbledStore, "integrity check failed"},
                    DamagedCase{"WrongTableLayout", WrongTableLayout,
                                "table prefs has columns (name TEXT, data BLOB) where (key TEXT "
                                "NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, value) was expected"},
                    DamagedCase{"SomeoneElsesDatabase", SomeoneElsesDatabase,
                                "without a prefs table"}),
    [](const testing::TestParamInfo<DamagedCase>& testCase) { return testCase.param.name; });

// An empty file holds nothing worth keeping, but a store of ours is never empty: it was cut
// short, so the player hears why the progress is gone.
TEST_F(PreferencesFileTest, EmptyFileBecomesTheStoreWithoutBeingMovedAside) {
  // SQLite accepts a zero-length file as a new database and raises no error, so only the notice
  // tells this case from a first start.
  WriteBytes(path, "");

  SqlitePreferences::OpenResult opened = SqlitePreferences::Open(path);

  ASSERT_TRUE(opened.store) << opened.notice;
  EXPECT_EQ(opened.notice, "preferences file " + path.string() + " was empty; started afresh in it");
  EXPECT_TRUE(SetAsideCopies().empty());
  ExpectFreshStoreThatPersists(std::move(opened.store));
}

}  // namespace
}  // namespace larkspin
