// One copy of the game at a time on a store: the second is told which file is in use and by
// which process, and two copies starting together on a damaged store set it aside only once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <barrier>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/open_preferences.h"
#include "platform/storage/scratch_files.h"
#include "platform/storage/sqlite_preferences.h"

namespace larkspin {
namespace {

using testing::HasSubstr;

TEST(StoreLockTest, ASecondOpenIsRefusedNamingTheFileAndTheProcessThatHoldsIt) {
  ScratchDirectory directory;
  const std::filesystem::path path = directory.path() / "prefs.sqlite";
  SqlitePreferences::OpenResult first = SqlitePreferences::Open(path);
  ASSERT_TRUE(first.store) << first.notice;
  first.store->SetInt("TotalCash", 106);

  SqlitePreferences::OpenResult second = SqlitePreferences::Open(path);
  EXPECT_FALSE(second.store);
  EXPECT_TRUE(second.inUse);
  EXPECT_EQ(second.notice, "preferences file " + path.string() + " is in use by process " +
                               std::to_string(getpid()) + " (it holds " + path.string() + ".lock)");
  PreferencesOpenResult game = OpenPreferencesOrMemory(path);
  EXPECT_FALSE(game.store) << "a second copy would play without saving";
  EXPECT_EQ(game.notice, second.notice);

  first.store.reset();
  SqlitePreferences::OpenResult afterwards = SqlitePreferences::Open(path);
  ASSERT_TRUE(afterwards.store) << afterwards.notice;
  EXPECT_EQ(afterwards.notice, "");
  EXPECT_EQ(afterwards.store->GetInt("TotalCash"), 106);
}

std::vector<std::filesystem::path> SetAsideCopies(const std::filesystem::path& directory) {
  std::vector<std::filesystem::path> copies;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
      copies.push_back(entry.path());
  }
  return copies;
}

// Both copies keep what they opened until both have opened, so exactly one of them holds the
// store; the other must not have set aside the store the first had just made.
TEST(StoreLockTest, TwoCopiesStartingOnADamagedStoreSetItAsideOnce) {
  std::mt19937 random(5);
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ScratchDirectory directory;
    const std::filesystem::path path = directory.path() / "prefs.sqlite";
    std::string damaged(4096, '\0');
    for (char& byte : damaged) byte = static_cast<char>(random());
    WriteBytes(path, damaged);

    SqlitePreferences::OpenResult results[2];
    std::barrier start(2);
    std::barrier opened(2);
    std::vector<std::thread> copies;
    for (SqlitePreferences::OpenResult& result : results) {
      copies.emplace_back([&] {
        start.arrive_and_wait();
        result = SqlitePreferences::Open(path);
        if (result.store) result.store->SetInt("TotalCash", 75);
        opened.arrive_and_wait();
      });
    }
    for (std::thread& copy : copies) copy.join();

    const int stores = (results[0].store ? 1 : 0) + (results[1].store ? 1 : 0);
    EXPECT_EQ(stores, 1) << results[0].notice << " / " << results[1].notice;
    EXPECT_TRUE(results[0].inUse != results[1].inUse);
    const std::vector<std::filesystem::path> setAside = SetAsideCopies(directory.path());
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_TRUE(ReadBytes(setAside[0]) == damaged) << "the set-aside copy was altered";
    for (SqlitePreferences::OpenResult& result : results) {
      if (result.inUse) {
        EXPECT_THAT(result.notice, HasSubstr(" is in use by process "));
      }
    }
  }
}

}  // namespace
}  // namespace larkspin
