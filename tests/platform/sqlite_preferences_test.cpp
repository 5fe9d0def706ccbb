// What the on-disk store adds to the shared behaviour: writes that reach the file at once and
// outlive the store.

#include "platform/sqlite_preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/scratch_files.h"
#include "platform/sqlite_handle.h"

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

// A second connection stands in for the game being killed straight after the write.
TEST(SqlitePreferencesTest, EachWriteIsInTheFileWhenTheCallReturns) {
  ScratchDirectory directory;
  const std::filesystem::path path = directory.path() / "prefs.sqlite";
  std::unique_ptr<SqlitePreferences> writer = OpenCleanly(path);
  std::unique_ptr<SqlitePreferences> reader = OpenCleanly(path);
  ASSERT_TRUE(writer && reader);

  writer->SetInt("TotalCash", 10);
  EXPECT_EQ(reader->GetInt("TotalCash"), 10);
  writer->SetString("TotalCash", "spent");
  EXPECT_EQ(reader->GetString("TotalCash"), "spent");
}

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
  ASSERT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  prefs->SetInt("TotalCash", 90);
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

  std::unique_ptr<SqlitePreferences> reopened = OpenCleanly(path);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetInt("TotalCash"), 75);
  EXPECT_FALSE(reopened->HasKey("ItemUnlocked0"));
}

}  // namespace
}  // namespace larkspin
