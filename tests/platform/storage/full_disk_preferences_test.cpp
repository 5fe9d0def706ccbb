// A store on a disk with no room left: SQLite cannot make the shared-memory file it reads
// through, so the store is read as it stands, the player is told the disk is full, and nothing is
// saved or set aside.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "full_disk.h"
#include "platform/storage/scratch_files.h"
#include "platform/storage/sqlite_preferences.h"

namespace larkspin {
namespace {

using testing::HasSubstr;

std::map<std::string, std::string> Listing(const std::filesystem::path& directory) {
  std::map<std::string, std::string> listing;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    if (entry.path().filename() != "filler") listing[entry.path().filename().string()] = ReadBytes(entry.path());
  return listing;
}

TEST(FullDiskPreferencesTest, PlaysFromTheSavedValuesWithoutSavingAndSaysTheDiskIsFull) {
  ScratchDirectory directory;
  const SmallDisk disk(directory.path() / "disk");
  if (!disk.WhyNot().empty()) GTEST_SKIP() << disk.WhyNot();
  const std::filesystem::path path = disk.path() / "prefs.sqlite";
  {
    SqlitePreferences::OpenResult opened = SqlitePreferences::Open(path);
    ASSERT_TRUE(opened.store) << opened.notice;
    opened.store->SetInt("TotalCash", 106);
    opened.store->SetString("ItemUnlocked0", "Unlocked");
  }
  disk.Fill();
  const std::map<std::string, std::string> before = Listing(disk.path());
  ASSERT_FALSE(before.count("prefs.sqlite-shm")) << "a clean close leaves no shared-memory file";

  SqlitePreferences::OpenResult opened = SqlitePreferences::Open(path);

  ASSERT_TRUE(opened.store) << opened.notice;
  EXPECT_THAT(opened.notice, HasSubstr("cannot save to preferences file " + path.string() + ": "));
  EXPECT_THAT(opened.notice, HasSubstr("the disk is full"));
  EXPECT_THAT(opened.notice, HasSubstr("playing from its saved values, and progress will not be saved"));
  EXPECT_EQ(opened.notice.find("damaged"), std::string::npos) << opened.notice;
  EXPECT_EQ(opened.store->GetInt("TotalCash"), 106);
  EXPECT_EQ(opened.store->GetString("ItemUnlocked0"), "Unlocked");
  EXPECT_FALSE(opened.store->IsSaving());
  opened.store->SetInt("TotalCash", 200);
  EXPECT_EQ(opened.store->GetInt("TotalCash"), 200);
  opened.store->Flush();
  opened.store.reset();
  EXPECT_TRUE(Listing(disk.path()) == before) << "the full disk's files changed";
}

}  // namespace
}  // namespace larkspin
