// What the on-disk store adds to the shared behaviour: writes that reach the file at once and
// outlive the store.

#include "platform/sqlite_preferences.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/scratch_files.h"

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

}  // namespace
}  // namespace larkspin
