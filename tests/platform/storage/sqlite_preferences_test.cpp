// What the on-disk store adds to the shared behaviour: writes that reach the file within a tenth
// of a second of play, or at once when flushed, and outlive the store.

#include "platform/storage/sqlite_preferences.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/storage/scratch_files.h"
#include "platform/storage/sqlite_handle.h"

namespace larkspin {
namespace {

std::unique_ptr<SqlitePreferences> OpenCleanly(const std::filesystem::path& path) {
  SqlitePreferences::OpenResult opened = SqlitePreferences::Open(path);
  EXPECT_TRUE(opened.store);
  EXPECT_EQ(opened.notice, "");
  return std::move(opened.store);
}

TEST(SqlitePreferencesTest, ValuesSurviveReopening) {
  ScratchDirectory directory;
  const std::filesystem::path path = directory.path() / "prefs.sqlite";
  {
    std::unique_ptr<SqlitePreferences> prefs = OpenCleanly(path);
    ASSERT_TRUE(prefs);
    prefs->SetInt("TotalCash", 1250);
    prefs->SetFloat("Volume", 0.8f);
    prefs->SetString("FirstTime", "no");
  }
  std::unique_ptr<SqlitePreferences> reopened = OpenCleanly(path);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetInt("TotalCash"), 1250);
  EXPECT_EQ(reopened->GetFloat("Volume"), 0.8f);
  EXPECT_EQ(reopened->GetString("FirstTime"), "no");
}

// What the file itself holds for `key`, as another program (or the game after a crash) reads it.
std::optional<std::int64_t> IntInTheFile(const std::filesystem::path& path, const char* key) {
  sqlite3* raw = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  const SqliteDatabase database(raw);
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(raw, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr), SQLITE_OK);
  const SqliteStatement select(statement);
  sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  if (sqlite3_step(statement) != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(statement, 0);
}

// Another connection holding the write lock stands in for a disk slow to take a commit.
class SlowDisk {
 public:
  explicit SlowDisk(const std::filesystem::path& path) {
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    database_.reset(raw);
    EXPECT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void CatchUp() { EXPECT_EQ(sqlite3_exec(database_.get(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK); }

 private:
  SqliteDatabase database_;
};

TEST(SqlitePreferencesTest, AFlushPutsEveryWriteInTheFile) {
  ScratchDirectory directory;
  const std::filesystem::path path = directory.path() / "prefs.sqlite";
  std::unique_ptr<SqlitePreferences> prefs = OpenCleanly(path);
  ASSERT_TRUE(prefs);
  for (std::int32_t cash = 77; cash <= 99; cash += 2) prefs->SetInt("TotalCash", cash);
  prefs->SetInt("RecentUnlockCount", 3);
  prefs->Flush();
  EXPECT_EQ(IntInTheFile(path, "TotalCash"), 99);
  EXPECT_EQ(IntInTheFile(path, "RecentUnlockCount"), 3);
}

// Frames go on while the disk is busy, reading what was just written; once a write is
// StoreWriter's 0.1 s of game time old, the frame that would make it older waits for the file.
struct FramePace {
  const char* name;
  double frameTime;
};

void PrintTo(const FramePace& value, std::ostream* out) { *out << value.name; }

class StoreDurabilityTest : public testing::TestWithParam<FramePace> {};

TEST_P(StoreDurabilityTest, FramesDoNotWaitForTheDiskUntilAWriteIsATenthOfASecondOld) {
  const double frameTime = GetParam().frameTime;
  ScratchDirectory directory;
  const std::filesystem::path path = directory.path() / "prefs.sqlite";
  std::unique_ptr<SqlitePreferences> prefs = OpenCleanly(path);
  ASSERT_TRUE(prefs);
  prefs->SetInt("TotalCash", 75);
  prefs->Flush();

  SlowDisk disk(path);
  prefs->SetInt("TotalCash", 77);
  // The frames in which a crash would take the write with it, when a crash may take only what
  // is younger than 0.1 s: their ends come before 0.1 s minus one frame.
  double age = 0.0;
  int framesBeforeTheBound = 0;
  while (age + 2 * frameTime < 0.1 - 1e-9) {
    prefs->FrameEnded(frameTime);
    age += frameTime;
    ++framesBeforeTheBound;
    EXPECT_EQ(prefs->GetInt("TotalCash"), 77);
  }
  EXPECT_EQ(IntInTheFile(path, "TotalCash"), 75) << "the frames waited for the disk";
  disk.CatchUp();
  // SQLite's retry after a busy file comes a few milliseconds later; the frame waits for it.
  prefs->FrameEnded(frameTime);
  EXPECT_EQ(IntInTheFile(path, "TotalCash"), 77)
      << "a write " << age + frameTime << " s old at the frame's end, after " << framesBeforeTheBound
      << " frames, is not in the file";
  EXPECT_TRUE(prefs->IsSaving());
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, StoreDurabilityTest,
                         testing::Values(FramePace{"At120", 1.0 / 120}, FramePace{"At60", 1.0 / 60},
                                         FramePace{"At30", 1.0 / 30}, FramePace{"At20", 0.05}),
                         [](const testing::TestParamInfo<FramePace>& pace) { return pace.param.name; });

TEST(SqlitePreferencesTest, CreatesMissingDirectories) {
  ScratchDirectory directory;
  const std::filesystem::path path = directory.path() / "share" / "larkspin" / "prefs.sqlite";
  ASSERT_TRUE(OpenCleanly(path));
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

// Another connection holding the write lock stands in for any write that fails: a full disk,
// a file made read-only, another program's long transaction.
TEST(SqlitePreferencesTest, AfterAFailedWriteValuesLiveInMemoryAndTheFileIsLeftAsItWas) {
  ScratchDirectory directory;
  const std::filesystem::path path = directory.path() / "prefs.sqlite";
  std::unique_ptr<SqlitePreferences> prefs = OpenCleanly(path);
  ASSERT_TRUE(prefs);
  std::vector<std::string> notices;
  prefs->SetProblemListener([&](const std::string& notice) { notices.push_back(notice); });
  prefs->SetInt("TotalCash", 75);
  prefs->SetInt("Sound", 1);

  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  const SqliteDatabase otherProgram(raw);
  prefs->Flush();
  ASSERT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  prefs->SetInt("TotalCash", 90);
  // The commit gives up once the file has stayed locked past its wait.
  prefs->Flush();
  ASSERT_EQ(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  // The lock is gone, but a file that missed a write would no longer match any moment of play.
  prefs->SetString("ItemUnlocked0", "Unlocked");
  prefs->SetInt("TotalCash", 40);

  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].rfind("cannot save preference 'TotalCash' to " + path.string() + ": ", 0), 0u)
      << notices[0];
  EXPECT_NE(notices[0].find("progress from now on will not be saved"), std::string::npos);
  EXPECT_FALSE(prefs->IsSaving());
  EXPECT_EQ(prefs->GetInt("TotalCash"), 40);
  EXPECT_EQ(prefs->GetString("ItemUnlocked0"), "Unlocked");
  EXPECT_EQ(prefs->GetInt("Sound"), 1);

  prefs->Flush();
  EXPECT_EQ(notices.size(), 1u);
  prefs.reset();
  std::unique_ptr<SqlitePreferences> reopened = OpenCleanly(path);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetInt("TotalCash"), 75);
  EXPECT_FALSE(reopened->HasKey("ItemUnlocked0"));
}

}  // namespace
}  // namespace larkspin
